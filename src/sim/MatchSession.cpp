/*
 * Runs one match on an engine of its own. open pins the clock and the random state to the seed,
 * loads the Game scene and attaches the input driver; runBot, runReplay and runRecorded then
 * alternate step with outcome, and result turns the final state into figures. The match and the
 * input are reached through GameManage::instance() and Input::get(), not through session members.
 * A session from open therefore has a loaded scene but no frame stepped yet.
 */
#include "sim/MatchSession.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "match/GameManage.h"
#include "scenes/GameScreen.h"
#include "scenes/Screens.h"
#include "sim/AutoPlayer.h"
#include "sim/InvariantWatch.h"

#include <thread>

namespace tw::sim {

namespace {
// An arbitrary moment (2024-01-01 UTC) the pinned clock counts from.
constexpr double kPinnedEpoch = 1704067200.0;
}  // namespace

// Seed 12345 gives 12 whole seconds and 345.5 milliseconds after the epoch. The largest 32-bit
// seed adds under 50 days, so the sum stays far within a double's millisecond precision.
double MatchSession::utcForSeed(uint32_t seed) {
    // Half a millisecond in, so the millisecond part reads back as seed % 1000 whatever the rounding.
    return kPinnedEpoch + static_cast<double>(seed / 1000u) + (static_cast<double>(seed % 1000u) + 0.5) / 1000.0;
}

std::unique_ptr<MatchSession> MatchSession::open(Setup setup, std::string& error) {
    std::unique_ptr<MatchSession> s(new MatchSession());
    s->setup_ = std::move(setup);
    // Must refer to the session's copy, because the parameter has just been moved from.
    const SimRequest& rq = s->setup_.request;
    s->engine_ = std::make_unique<eng::Engine>(s->setup_.caches);
    eng::Engine& e = *s->engine_;
    // Clock and random state are set before the scene loads, so whatever is drawn or timed while
    // the level is built already follows the seed.
    e.time().setUtcOverride(utcForSeed(rq.seed));
    e.random().initState(rq.seed);
    if (rq.check) e.addSystem<InvariantWatch>();

    if (s->setup_.window) {
        if (!eng::RenderSystem::addWindowed(e, *s->setup_.window, error)) {
            // Keeps the promise that a null session comes with a reason, even if the window code
            // gave none.
            if (error.empty()) error = "no display";
            return nullptr;
        }
    } else {
        eng::RenderSystem::addVisibilityOnly(e, s->setup_.viewWidth, s->setup_.viewHeight);
    }

    scenes::registerScreens(e);
    MatchRequest m;
    m.biome = rq.biome;
    m.levelId = rq.levelId;
    m.level = rq.level;
    PaddleData loadout;
    loadout.runeIds = rq.loadout;
    m.loadout = loadout;
    // The scene load takes only a name, so the request has to be handed over before it.
    scenes::setNextMatch(m);
    // A load that reports success still counts as failed without a GameManage, since outcome would
    // call such a match lost.
    if (!e.loadSceneNow("Game") || !GameManage::instance()) {
        error = "the Game screen could not be built";
        return nullptr;
    }

    eng::Input& in = eng::Input::get();
    // Playback and recording both start here, after the scene is built and before the first step,
    // so a replay's input lines up with the frames it was recorded on.
    switch (s->setup_.driver) {
        case Driver::Bot: eng::createObject("AutoPlayer").addComponent<AutoPlayer>().setSeed(rq.seed, rq.bot); break;
        case Driver::Replay: in.startReplay(s->setup_.replay); break;
        case Driver::Person: break;
    }
    if (s->setup_.record) in.startRecording();
    // Taken last, so wallSeconds leaves out the time spent building the match.
    s->started_ = std::chrono::steady_clock::now();
    return s;
}

// The engine goes first, while setup_ and its share of the cache store still exist.
MatchSession::~MatchSession() { engine_.reset(); }

GameManage* MatchSession::match() const { return GameManage::instance(); }

AutoPlayer* MatchSession::bot() const { return engine_ ? engine_->findObjectOfType<AutoPlayer>() : nullptr; }

void MatchSession::step(double dt) {
    engine_->step(dt);
    ++frames_;
}

// The match's own verdict goes before the time limit, so a win on the very frame the limit is
// reached stays a win. The limit is measured in engine time, not wall time. A vanished GameManage
// reads as lost, which also ends the loops that wait for a non-empty outcome.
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
        // Without a match only the request is known; copying it still tells which level and seed
        // the result belongs to.
        r.biome = setup_.request.biome;
        r.levelId = setup_.request.levelId;
        r.seed = setup_.request.seed;
        r.loadout = setup_.request.loadout;
        r.result = std::move(result);
    }
    // These fields are filled after the branch because the assignment from SimResult::of replaces
    // the whole struct. Without request.check there is no watch, and violations is left as it was.
    if (const InvariantWatch* w = engine_->getSystem<InvariantWatch>()) r.violations = w->violations();
    r.gameSeconds = engine_->time().timeAsDouble();
    r.frames = frames_;
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    return r;
}

SimRequest MatchSession::requestOf(const SessionFile& f) {
    SimRequest r;
    r.biome = f.biome;
    r.levelId = f.levelId;
    r.loadout = f.loadout;
    r.seed = f.seed;
    // A recorded session runs as long as its input; its own end decides.
    r.maxSeconds = 1e12;
    return r;
}

void MatchSession::pace(std::chrono::steady_clock::time_point frameStart, double dt) const {
    const eng::RenderSystem* rs = engine_->getSystem<eng::RenderSystem>();
    // Vsync paces the frames that were shown; other frames sleep to their length.
    if (rs && rs->window() && rs->window()->vsync() && rs->drewLastFrame()) return;
    const auto budget = std::chrono::duration<double>(dt);
    const auto spent = std::chrono::steady_clock::now() - frameStart;
    // With dt at 1/60 s, a frame that took 6 ms sleeps about 10.7 ms. An overlong frame returns at
    // once, and its excess is not taken off later frames.
    if (spent < budget) std::this_thread::sleep_for(budget - spent);
}

std::optional<SimResult> MatchSession::runBot(const SimRequest& request, std::string& error,
                                              std::shared_ptr<eng::ContextStore> caches) {
    Setup setup;
    setup.request = request;
    setup.caches = std::move(caches);
    std::unique_ptr<MatchSession> s = open(std::move(setup), error);
    if (!s) return std::nullopt;
    std::string o;
    while ((o = s->outcome()).empty()) s->step(1.0 / 60.0);
    return s->result(o);
}

std::optional<SimResult> MatchSession::runReplay(const SessionFile& session, bool windowed, std::string& error) {
    Setup setup;
    setup.request = requestOf(session);
    setup.driver = Driver::Replay;
    setup.replay = session.input;
    setup.viewWidth = session.viewWidth;
    setup.viewHeight = session.viewHeight;
    if (windowed) {
        eng::WindowOptions w;
        w.width = session.viewWidth;
        w.height = session.viewHeight;
        w.title = "Tarnwick (replay)";
        setup.window = w;
    }
    std::unique_ptr<MatchSession> s = open(std::move(setup), error);
    if (!s) return std::nullopt;
    eng::Input& in = eng::Input::get();
    std::string o;
    // The time limit from requestOf is out of reach, so apart from the match ending, only
    // exhausted input or a quit stops the loop. Both leave the outcome empty, and the result then
    // says timeout.
    while ((o = s->outcome()).empty() && !in.replayFinished() && !s->engine().quitRequested()) {
        const auto frameStart = std::chrono::steady_clock::now();
        // The step length comes from the replay, not from the clock, so a slow machine plays the
        // same frames, only later.
        const double dt = in.nextReplayDelta();
        s->step(dt);
        if (windowed) s->pace(frameStart, dt);
    }
    return s->result(o.empty() ? "timeout" : o);
}

bool MatchSession::runRecorded(const SessionFile& header, const eng::WindowOptions& window, const std::string& path,
                               const std::function<void(const SimResult&)>& onEnd, std::string& error) {
    Setup setup;
    setup.request = requestOf(header);
    setup.driver = Driver::Person;
    setup.window = window;
    setup.record = true;
    std::unique_ptr<MatchSession> s = open(std::move(setup), error);
    if (!s) return false;
    eng::Engine& e = s->engine();
    eng::Input& in = eng::Input::get();
    SessionFile file = header;
    file.build = SessionFile::thisBuild();
    // Touches are fractions of the game view, so its size is part of what the recording means.
    file.viewWidth = static_cast<int>(in.screenSize().x);
    file.viewHeight = static_cast<int>(in.screenSize().y);

    bool written = false;
    // Recording stops before the save so that the file holds the input. written is set even when
    // saving fails, which keeps the loop from finishing twice, and onEnd still gets the result.
    auto finish = [&](const std::string& outcome) {
        file.input = in.stopRecording();
        const SimResult r = s->result(outcome);
        if (!file.save(path)) error = "cannot write " + path;
        written = true;
        if (onEnd) onEnd(r);
    };
    // The first frame's step is one target frame, not the time spent starting up.
    double delta = 1.0 / 60.0;
    auto last = std::chrono::steady_clock::now();
    while (!e.quitRequested()) {
        const auto frameStart = std::chrono::steady_clock::now();
        s->step(delta);
        if (!written) {
            const std::string o = s->outcome();
            if (!o.empty()) finish(o);
        }
        s->pace(frameStart, 1.0 / 60.0);
        const auto now = std::chrono::steady_clock::now();
        // Measured from loop end to loop end, so the pacing sleep counts towards the next step.
        delta = std::chrono::duration<double>(now - last).count();
        last = now;
    }
    if (!written) finish("timeout");
    // Success is judged by the error text alone, so callers must pass in an empty string.
    return error.empty();
}

}  // namespace tw::sim
