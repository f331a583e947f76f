// What a match is given before it starts: the request (which level, which loadout) and the
// scene settings, the references and tuning values the Game screen's builder hands the match
// controller. Kept apart from the controller so the builders and tools that only fill them in
// need not see the match's workings.
#pragma once

#include "core/LevelData.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "engine/render/Sprite.h"
#include "profile/PaddleData.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class GameObject;
struct Tile;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace eng

namespace tw {

class Background;
class FloatingPoints;
class PredictorPoolLink;

// What a match is asked to play when no screen flow hands over a message bag (the play command,
// tools, tests): a level of the catalogue (or a generated one for id -1), optionally a level
// given directly and a loadout instead of the profile's active paddle.
struct MatchRequest {
    int levelId = 1;
    BiomeType biome = BiomeType::Fire;
    // When set, played instead of the catalogue's level (small fixture levels in tests).
    std::optional<LevelData> level;
    // When set, used instead of the profile's active paddle (the simulator's --loadout).
    std::optional<PaddleData> loadout;
    // False: the screen has no guide, so no hint stops the play (simulations, tests).
    bool withGuide = true;
};

// The references and tuning values the scene builder hands the match before its first frame;
// the match reads them and changes none but paddles.
struct MatchSceneSettings {
    eng::Template hexPrefab;
    eng::Template ballPrefab;
    // Where balls rest on the paddle: a child of the first paddle.
    eng::Ref<eng::GameObject> ballSpawnLocation;
    // The grid object: engine grid + HexGrid; every block is its child.
    eng::Ref<eng::GameObject> gridInstance;
    // The paddle objects; the scene gives one, the additional-paddle skill appends a second.
    std::vector<eng::Ref<eng::GameObject>> paddles;
    // Particle effect attached to every element block.
    eng::Template hexParticle;
    eng::Template bossBattlePrefab;
    eng::Ref<Background> background;
    // The one-shot barrier below the paddle.
    eng::Template FallOutBarrier;
    // A paddle like the scene's, for the additional-paddle skill.
    eng::Template paddlePrefab;
    // The read-outs; all but EssenceText may be absent.
    eng::Ref<eng::ui::Text> ScoreText, EssenceText, LivesText, ComboText, TimeText;
    // The heart beside the lives read-out, full while a life is left (may be absent).
    eng::Ref<eng::ui::Image> LivesHeart;
    eng::Sprite heartFull, heartEmpty;
    // Where the points made float up from the field (may be absent).
    eng::Ref<FloatingPoints> floatingPoints;
    eng::Ref<eng::GameObject> pauseMenu, LosePanel, WinPanel, pauseButton;
    // The drag tip template and the panel it is shown on.
    eng::Template dragTipPrefab;
    eng::Ref<eng::GameObject> WorldCanvasPanel;
    // Skill actors (their behaviour comes with the skills, a layer above the match).
    eng::Template fireBlastPrefab, poisonSprayPrefab, bouncePredictorPrefab;
    // The engine's pool of bounce predictors (made from bouncePredictorPrefab); none: no
    // predictions.
    PredictorPoolLink* bouncePredictors = nullptr;
    // The skill icons' pop-in, which the opening sequence waits for; none: no icons.
    std::function<eng::Routine()> popIcons;
    // The fog: a tile layer filled with blackTile over the field, made under the grid.
    eng::Template shadowFogPrefab;
    std::shared_ptr<const eng::Tile> blackTile;
    // The end-of-level countdown number (a UI text) and where it is shown.
    eng::Template countDownPrefab;
    eng::Ref<eng::GameObject> CountDownHolder;
    // The level title on the lose and win panels; may be absent.
    eng::Ref<eng::ui::Text> loseLevelLabel, winLevelLabel;
    // The two continue offers on the lose panel.
    eng::Ref<eng::GameObject> rewardedButton, coinsContinueButton;
    // Game seconds the end waits for leftover drops to reach the paddle before it banks them.
    float maxEssencePullSeconds = 4.f;
    // Asked-for match when no message bag says otherwise.
    std::optional<MatchRequest> request;
    // Without the screen flow (tools, tests): how this scene starts a match of its own again
    // (the same level, or the next).
    std::function<void(const MatchRequest&)> playLevel;
    // Says a conversation line and waits until it is done, instead of the guide (tests). Without
    // it the live guide says it with her happy face; with no guide at all the conversations are
    // skipped but still marked seen and still rewarded.
    std::function<eng::Routine(std::string text)> guideSaysHappy;
};

}  // namespace tw
