/*
 * Walks the player through their paddles and sells new ones. start reads the active paddle, finds
 * the PaddleSelection and fixes the price, then showPage draws the page for currentPaddleId. The
 * arrows move currentPaddleId round the ring and call showPage, which on a paddle page passes the
 * id on to the PaddleSelection and the profile. PaddleSelection holds an id rather than a paddle
 * and looks it up in the profile at each call, so its lists follow changes made there.
 */
#include "profile/PaddleSelector.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "profile/MasterPlayerData.h"

#include <algorithm>
#include <string>

namespace tw {

// ---- PaddleSelection

void PaddleSelection::awake() {
    if (const MasterPlayerData* p = MasterPlayerData::instance()) paddleId = p->getActivePaddleId();
}

void PaddleSelection::setPaddleId(int id) {
    if (id == paddleId) return;
    paddleId = id;
    updatedId = true;
}

// A missing profile or paddle yields a static empty record, so the returned reference stays valid
// after the call.
const PaddleData& PaddleSelection::paddle() const {
    static const PaddleData kNone;
    const MasterPlayerData* p = MasterPlayerData::instance();
    const PaddleData* found = p ? p->getPaddles().find(paddleId) : nullptr;
    return found ? *found : kNone;
}

const std::vector<BiomeType>& PaddleSelection::getBranchesPurchased() const { return paddle().branchesPurchased; }
const std::vector<PowerUps>& PaddleSelection::getRuneIds() const { return paddle().runeIds; }
const std::vector<PowerUps>& PaddleSelection::getSkillAvailable() const { return paddle().skillAvailable; }

// ---- PaddleSelector

std::vector<int> PaddleSelector::paddleIds() const {
    std::vector<int> ids;
    if (const MasterPlayerData* p = MasterPlayerData::instance()) {
        for (const auto& [id, paddle] : p->getPaddles()) ids.push_back(id);
    }
    // The map lists paddles in the order they were added, while the page ring and
    // OnBuyPaddleClicked need them ascending.
    std::sort(ids.begin(), ids.end());
    return ids;
}

void PaddleSelector::start() {
    const MasterPlayerData* profile = MasterPlayerData::instance();
    currentPaddleId = profile ? profile->getActivePaddleId() : 0;
    if (!paddleSelection) {
        eng::Transform* first = content && !content->transform().children().empty() ? content->transform().children().front() : nullptr;
        if (first) paddleSelection = first->gameObject().getComponent<PaddleSelection>();
        if (!paddleSelection) eng::log::error("PaddleSelector: no PaddleSelection under its content; the pages change nothing");
    }
    paddleCost = priceFor(profile ? static_cast<int>(profile->getPaddles().size()) : 0);
    showPage();
}

void PaddleSelector::update() {
    // The buy button reads as out of reach while the coins fall short; the purchase checks anyway.
    if (eng::ui::Button* b = buyButton.get()) {
        const MasterPlayerData* p = MasterPlayerData::instance();
        b->setInteractable(p && p->getCoins() >= paddleCost);
    }
}

void PaddleSelector::showPage() {
    const bool buyPage = currentPaddleId == kBuyPage;
    if (eng::GameObject* g = realPaddle.get()) g->setActive(!buyPage);
    if (eng::GameObject* g = buyPaddle.get()) g->setActive(buyPage);
    if (buyPage) {
        if (eng::ui::Text* t = paddleName.get()) t->setText("New Skill Set");
        if (eng::ui::Text* t = buyPrice.get()) t->setText(std::to_string(paddleCost) + " coins");
        return;
    }
    if (PaddleSelection* s = paddleSelection.get()) s->setPaddleId(currentPaddleId);
    MasterPlayerData* p = MasterPlayerData::instance();
    // Skipped when the paddle is already active, since setActivePaddle asks for a save each time.
    if (p && p->getActivePaddleId() != currentPaddleId) p->setActivePaddle(currentPaddleId);
    // Ids start at 0 and the label at 1: paddle 0 is "Skill Set 1".
    if (eng::ui::Text* t = paddleName.get()) t->setText("Skill Set " + std::to_string(currentPaddleId + 1));
}

void PaddleSelector::RightClicked() { stepPage(1); }

void PaddleSelector::LeftClicked() { stepPage(-1); }

void PaddleSelector::stepPage(int delta) {
    // The pages in a ring: every paddle, then the buy page, then the first paddle again.
    std::vector<int> pages = paddleIds();
    pages.push_back(kBuyPage);
    const int n = static_cast<int>(pages.size());
    const auto at = std::find(pages.begin(), pages.end(), currentPaddleId);
    // A paddle that is gone counts as the buy page.
    const int i = at == pages.end() ? n - 1 : static_cast<int>(at - pages.begin());
    // In C++ the remainder of a negative number is not positive, hence the added n. Paddles 0 and
    // 1 make n = 3; going left from paddle 0, -1 % 3 is -1, plus 3 is 2, the buy page.
    currentPaddleId = pages[static_cast<size_t>(((i + delta) % n + n) % n)];
    showPage();
}

void PaddleSelector::OnBuyPaddleClicked() {
    MasterPlayerData* p = MasterPlayerData::instance();
    // The coins are taken first; if they fall short, no paddle is added.
    if (!p || !p->subtractCoins(paddleCost)) return;
    p->addPaddle();
    // The new paddle has the largest id: one step left of the buy page shows it.
    currentPaddleId = kBuyPage;
    // stepPage reads the ids afresh, so the ring already holds the new paddle.
    LeftClicked();
}

}  // namespace tw
