// The skill tree's paddle selector: pages through the player's paddles (shown as numbered skill
// sets) with a left and a right button, keeps the paddle shown active, and past the last paddle
// offers a new one for coins. PaddleSelection is the edited-paddle holder the skill bars and the
// biome path read.
//
// The pages walk the profile's paddle ids in ascending order, so a hand-edited save whose ids have
// gaps (0, 1, 5) still reaches every paddle; with ids 0 to n-1, page n is paddle n.
#pragma once

#include "core/DataTypes.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"

#include <vector>

namespace eng {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace eng

namespace tw {

struct PaddleData;

class PaddleSelection : public eng::Behaviour {
public:
    // The edited paddle's id.
    int paddleId = 0;
    // Set when paddleId changes; the biome path clears it once it has redrawn.
    bool updatedId = false;

    // Starts on the profile's active paddle (no change reported).
    void awake() override;
    // Edits another paddle (updatedId is set only when the id differs).
    void setPaddleId(int id);

    // The lists of the profile's paddle under paddleId; empty ones when there is no such paddle.
    const std::vector<BiomeType>& getBranchesPurchased() const;
    const std::vector<PowerUps>& getRuneIds() const;
    const std::vector<PowerUps>& getSkillAvailable() const;

private:
    const PaddleData& paddle() const;
};

class PaddleSelector : public eng::Behaviour {
public:
    // The price of a new paddle, and the higher one once the player has more than two.
    static constexpr int kPaddleCost = 3600;
    static constexpr int kPaddleCostMany = 4800;
    // The page that sells a new paddle.
    static constexpr int kBuyPage = -1;

    // ---- Scene settings
    eng::Ref<eng::ui::Text> paddleName;
    eng::Ref<eng::ui::Button> left, right;
    // Its first child carries the screen's PaddleSelection.
    eng::Ref<eng::GameObject> content;
    eng::Ref<eng::GameObject> realPaddle, buyPaddle;
    // The buy page's price label ("3600 coins") and its buy button, tappable while affordable.
    eng::Ref<eng::ui::Text> buyPrice;
    eng::Ref<eng::ui::Button> buyButton;

    // ---- State
    // The paddle shown, or kBuyPage.
    int currentPaddleId = 0;
    eng::Ref<PaddleSelection> paddleSelection;
    // Fixed when the selector starts: a paddle bought here does not raise it until next time.
    int paddleCost = kPaddleCost;

    // The price of a paddle for a player who owns that many.
    static int priceFor(int paddlesOwned) { return paddlesOwned > 2 ? kPaddleCostMany : kPaddleCost; }

    void start() override;
    void update() override;

    // Button actions: the next and the previous page (wrapping through the buy page), and buying.
    void RightClicked();
    void LeftClicked();
    // Takes the price and adds a paddle, which is then shown; nothing without enough coins.
    void OnBuyPaddleClicked();
    // Shows the page of currentPaddleId; a paddle page makes that paddle active.
    void showPage();

private:
    // Moves delta pages round the ring of paddles and the buy page.
    void stepPage(int delta);
    // The profile's paddle ids, ascending.
    std::vector<int> paddleIds() const;
};

}  // namespace tw
