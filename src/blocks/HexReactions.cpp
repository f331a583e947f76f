// The element reactions of a block: poison and its spread, vines and their growth steps, the
// quaking hit and the type switch. Neighbours come from the ring helpers and the point query.
#include "blocks/Hex.h"

#include "blocks/BlockBall.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace tw {

// ---- Poison

void Hex::poison(int attemptNumber) {
    // The first call infects; a call on a block already poisoned can only pass the poison on. The
    // attempt number bounds that chain: with a limit of 3, a call with 0 may hop through poisoned
    // blocks as 1, 2 and 3, and the one holding 3 goes no further. A healthy block ends the chain
    // by taking the poison.
    if (!isPoisoned) {
        if (eng::SpriteRenderer* r = bodyRenderer()) r->color = kPoisonTint;
        isPoisoned = true;
        if (gameObject().activeInHierarchy()) poisonDeath = startCoroutine(onDeathAfterPoison(kPoisonDeathDelay));
        return;
    }
    if (paddleHas(PowerUps::PoisonPoisonSpread) && attemptNumber + 1 <= kMaxPoisonAttempts &&
        getHexType() != HexType::Earth) {
        spreadPoison(attemptNumber + 1);
    }
}

void Hex::spreadPoison(int attemptNumber) {
    HexRingBuffer<eng::Vector3> ring;
    HexRingBuffer<Hex*> found;
    getHexRingInWorldPos(1, transform().localPosition(), ring);
    getHexesFrom(ring, found);
    // The random index below needs at least one block.
    if (found.empty()) return;
    Hex* next = found[static_cast<size_t>(eng::random().range(0, static_cast<int>(found.size())))];
    next->poison(attemptNumber);
}

eng::Routine Hex::onDeathAfterPoison(float seconds) {
    co_await eng::WaitForSeconds{seconds};
    // Another cause may have started the death during the wait; the flag keeps it from starting
    // twice.
    if (!dying) {
        dying = true;
        startDeathAnimThenDestroy();
    }
}

// ---- Vines

void Hex::grow(float percentChance, Hex* vineOrigin) {
    (void)percentChance;
    // Layers mark the growth steps. Starting from 0, the first step makes this 1 and gives the
    // blocks it reaches layer 2; the next makes it 2, so just those blocks spread, giving layer 3.
    // A step that reaches nothing leaves no block for the next one to grow from.
    if (vineOrigin == this) currentVineLayer += 1;
    if (!prevVineLayer) {
        prevVineLayer.emplace();
        growOnSurrounding(vineChance, this, currentVineLayer, *prevVineLayer);
        return;
    }
    // Only the outer edge (the blocks the last step reached) grows further. What this step
    // reaches is appended behind the first n, so this walk does not see it.
    const size_t n = prevVineLayer->size();
    // Goes by index because the calls append to this same vector, which may move its storage and
    // would break iterators.
    for (size_t i = 0; i < n; ++i) {
        Hex* edge = (*prevVineLayer)[i].get();
        if (!edge || edge->vineLayer != currentVineLayer) continue;
        edge->growOnSurrounding(vineChance, this, edge->vineLayer, *prevVineLayer);
    }
}

void Hex::growOnSurrounding(float percentChance, Hex* vineOrigin, int currentLayer, std::vector<eng::Ref<Hex>>& reached) {
    if (gameObject().isDestroying()) return;
    HexRingBuffer<eng::Vector3> ring;
    getHexRingInWorldPos(1, transform().localPosition(), ring);
    for (const eng::Vector3& p : ring) {
        // Each cell of the ring gets its own roll, made before the lookup, so empty cells use one
        // up too.
        if (eng::random().value() > percentChance) continue;
        Hex* h = getHexAt(p);
        if (h && h->checkCanGrow()) {
            h->addVines(vineOrigin);
            h->vineLayer = currentLayer + 1;
            reached.emplace_back(h);
        }
    }
}

// Refusing vined blocks also keeps a block next to two edges from being listed twice or having its
// layer overwritten.
bool Hex::checkCanGrow() const { return !isVined && !isElement(getHexType()); }

void Hex::addVines(Hex* vineOrigin) {
    if (eng::SpriteRenderer* r = bodyRenderer()) r->color = kVineTint;
    isVined = true;
    vineOriginHex = vineOrigin;
}

// ---- Quaking hit

bool Hex::quakingHit(const BlockBall& ball) {
    const eng::Vector3 here = transform().position();
    const eng::Vector2 dir = getDirection(here, ball.ballPosition());
    const eng::Vector2 beyond = eng::Vector2(here) + dir * getGridScaleMag();
    // The first choice is the block one grid step along the line between ball and block; if that
    // spot is empty, a random neighbour takes the damage instead. The result is false when there
    // is no neighbour either.
    Hex* target = getHexAt(beyond);
    if (!target) {
        HexRingBuffer<eng::Vector3> ring;
        HexRingBuffer<Hex*> found;
        getHexRingInWorldPos(1, transform().localPosition(), ring);
        for (const eng::Vector3& p : ring) {
            if (Hex* h = getHexAt(p)) found.push_back(h);
        }
        if (found.empty()) return false;
        target = found[static_cast<size_t>(eng::random().range(0, static_cast<int>(found.size())))];
    }
    target->removeHealth(1);
    return true;
}

// ---- Type switch

void Hex::switchHexType(HexType type) {
    setHexType(type);
    // Set after the type, so this health stands whatever setHexType does to it.
    if (type == HexType::Growth) setHealth(kGrowthSwitchHealth);
}

}  // namespace tw
