#include "sim/MatchSession.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "match/GameManage.h"
#include "scenes/GameScreen.h"
#include "scenes/Screens.h"
#include "sim/AutoPlayer.h"

namespace tw::sim {

namespace {
// An arbitrary moment (2024-01-01 UTC) the pinned clock counts from.
constexpr double kPinnedEpoch = 1704067200.0;
}  // namespace

double MatchSession::utcForSeed(uint32_t seed) {
    // Half a millisecond in, so the millisecond part reads back as seed % 1000 whatever the rounding.
    return kPinnedEpoch + static_cast<double>(seed / 1000u) + (static_cast<double>(seed % 1000u) + 0.5) / 1000.0;
}

std::unique_ptr<MatchSession> MatchSession::open(Setup setup, std::string& error) {
    std::unique_ptr<MatchSession> s(new MatchSession());
    s->setup_ = std::move(setup);
    const SimRequest& rq = s->setup_.request;
    eng::Time::setUtcOverride(utcForSeed(rq.seed));
    s->engine_ = std::make_unique<eng::Engine>();
    eng::Engine& e = *s->engine_;
    e.random().initState(rq.seed);

    if (s->setup_.window) {
        if (!eng::RenderSystem::addWindowed(e, *s->setup_.window, error)) {
            if (error.empty()) error = "no display";
            return nullptr;
        }
    } else {
        eng::RenderSystem::addVisibilityOnly(e, s->setup_.viewWidth, s->setup_.viewHeight);
        eng::Input::get().setScreenSize(
            {static_cast<float>(s->setup_.viewWidth), static_cast<float>(s->setup_.viewHeight)});
    }

    scenes::registerScreens(e);
    MatchRequest m;
    m.biome = rq.biome;
    m.levelId = rq.levelId;
    m.level = rq.level;
    PaddleData loadout;
    loadout.runeIds = rq.loadout;
    m.loadout = loadout;
    scenes::setNextMatch(m);
    if (!e.loadSceneNow("Game") || !GameManage::instance()) {
        error = "the Game screen could not be built";
        return nullptr;
    }

    eng::Input& in = eng::Input::get();
    switch (s->setup_.driver) {
        case Driver::Bot: eng::createObject("AutoPlayer").addComponent<AutoPlayer>(); break;
        case Driver::Replay: in.startReplay(s->setup_.replay); break;
        case Driver::Person: break;
    }
    if (s->setup_.record) in.startRecording();
    s->started_ = std::chrono::steady_clock::now();
    return s;
}

MatchSession::~MatchSession() {
    engine_.reset();
    eng::Time::setUtcOverride(-1.0);
}

GameManage* MatchSession::match() const { return GameManage::instance(); }

AutoPlayer* MatchSession::bot() const { return engine_ ? engine_->findObjectOfType<AutoPlayer>() : nullptr; }

void MatchSession::step(double dt) {
    engine_->step(dt);
    ++frames_;
}

std::string MatchSession::outcome() const {
    const GameManage* gm = match();
    if (!gm) return "lost";
    std::string o = matchOutcome(*gm);
    if (o.empty() && engine_->time().timeAsDouble() >= setup_.request.maxSeconds) o = "timeout";
    return o;
}

SimResult MatchSession::result(std::string result) const {
    SimResult r;
    if (const GameManage* gm = match()) {
        r = SimResult::of(*gm, setup_.request, std::move(result));
    } else {
        r.biome = setup_.request.biome;
        r.levelId = setup_.request.levelId;
        r.seed = setup_.request.seed;
        r.loadout = setup_.request.loadout;
        r.result = std::move(result);
    }
    r.gameSeconds = engine_->time().timeAsDouble();
    r.frames = frames_;
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    return r;
}

SimResult MatchSession::runBot(const SimRequest& request) {
    Setup setup;
    setup.request = request;
    std::string error;
    std::unique_ptr<MatchSession> s = open(std::move(setup), error);
    if (!s) {
        SimResult r;
        r.biome = request.biome, r.levelId = request.levelId, r.seed = request.seed, r.loadout = request.loadout;
        r.result = "lost";
        return r;
    }
    std::string o;
    while ((o = s->outcome()).empty()) s->step(1.0 / 60.0);
    return s->result(o);
}

SimResult MatchSession::runReplay(const SimRequest& request, eng::InputRecording input, int viewWidth, int viewHeight) {
    Setup setup;
    setup.request = request;
    setup.driver = Driver::Replay;
    setup.replay = std::move(input);
    setup.viewWidth = viewWidth;
    setup.viewHeight = viewHeight;
    std::string error;
    std::unique_ptr<MatchSession> s = open(std::move(setup), error);
    if (!s) return {};
    eng::Input& in = eng::Input::get();
    std::string o;
    while ((o = s->outcome()).empty() && !in.replayFinished()) s->step(in.nextReplayDelta());
    return s->result(o.empty() ? "timeout" : o);
}

}  // namespace tw::sim
