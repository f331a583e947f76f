/*
 * Turns each show request into a timed state plus a queue of events. show(), finish() and the
 * readiness check in beginFrame() only append to pending_; beginFrame() then hands the queue to
 * the listeners in order, so no callback runs inside show(). An empty showing_ means that no video
 * plays, and the time left is worked out from the start time instead of being counted down. Until
 * initialize() has run there are no placements, and a show ends as Failed.
 */
#include "engine/ads/LocalRewardedVideo.h"

#include "engine/Log.h"

#include <algorithm>
#include <cstdlib>

namespace eng::ads {

const char* resultName(ShowResult r) {
    switch (r) {
        case ShowResult::Failed: return "failed";
        case ShowResult::Skipped: return "skipped";
        case ShowResult::Finished: return "finished";
    }
    // Reached only by a value outside the enumerators, which reads as a failure.
    return "failed";
}

std::optional<Outcome> outcomeFromName(std::string_view name) {
    if (name == "play") return Outcome::Play;
    if (name == "finish") return Outcome::AlwaysFinish;
    if (name == "skip") return Outcome::AlwaysSkip;
    if (name == "fail") return Outcome::AlwaysFail;
    if (name == "never") return Outcome::NeverReady;
    return std::nullopt;
}

RewardedVideoService& service() { return LocalRewardedVideo::get(); }

LocalRewardedVideo::LocalRewardedVideo() {
    // Read once, at construction, so a later setOutcome() overrides it. Unset, empty or
    // unrecognised text leaves outcome_ at Play.
    if (const char* env = std::getenv("TARNWICK_REWARDED_VIDEO"); env && *env) {
        if (std::optional<Outcome> o = outcomeFromName(env)) {
            outcome_ = *o;
        } else {
            log::warning("Rewarded video: TARNWICK_REWARDED_VIDEO={} is not play, finish, skip, fail or never; videos play", env);
        }
    }
}

LocalRewardedVideo::~LocalRewardedVideo() = default;

// Looked up on each call and not cached, so a new current engine gets a service of its own.
LocalRewardedVideo& LocalRewardedVideo::get() {
    Engine& e = Engine::current();
    if (auto* s = e.getSystem<LocalRewardedVideo>()) return *s;
    return e.addSystem<LocalRewardedVideo>();
}

LocalRewardedVideo* LocalRewardedVideo::find() {
    if (!Engine::exists()) return nullptr;
    return Engine::current().getSystem<LocalRewardedVideo>();
}

// readyAt and showStartedAt_ are both times on this clock.
double LocalRewardedVideo::now() const { return Engine::current().time().unscaledTimeAsDouble(); }

void LocalRewardedVideo::setPresenter(std::unique_ptr<VideoPresenter> presenter) {
    // A swap during a video closes the old overlay and opens the new one. The countdown carries
    // on, because its start time is kept here and not in the presenter.
    if (presenter_ && isShowing()) presenter_->close();
    presenter_ = std::move(presenter);
    if (presenter_ && isShowing()) presenter_->open(*this);
}

void LocalRewardedVideo::initialize(const std::string& gameId, bool testMode, std::vector<std::string> placements) {
    if (initialized_) return;
    initialized_ = true;
    gameId_ = gameId;
    testMode_ = testMode;
    const double t = now();
    for (std::string& id : placements) {
        // Empty and repeated ids are dropped: "a", "", "a" gives one placement. An empty id could
        // not be shown, since an empty showing_ means that nothing plays.
        if (id.empty() || placement(id)) continue;
        placements_.push_back({std::move(id), t + loadSeconds, false});
    }
    log::info("Rewarded video: local service for '{}'{}, {} placement(s)", gameId_, testMode_ ? " (test mode)" : "",
              placements_.size());
}

// The pointer leads into placements_ and holds until that vector grows, which only initialize()
// does.
LocalRewardedVideo::Placement* LocalRewardedVideo::placement(std::string_view id) {
    for (auto& p : placements_) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

const LocalRewardedVideo::Placement* LocalRewardedVideo::placement(std::string_view id) const {
    for (const auto& p : placements_) {
        if (p.id == id) return &p;
    }
    return nullptr;
}

bool LocalRewardedVideo::isReady(std::string_view id) const {
    if (!initialized_ || outcome_ == Outcome::NeverReady || isShowing()) return false;
    const Placement* p = placement(id);
    return p && now() >= p->readyAt;
}

void LocalRewardedVideo::show(std::string_view id) {
    const std::string name(id);
    // Also taken while another video plays: the new request gets an Error and then Failed, and the
    // running video is not disturbed.
    if (!isReady(id)) {
        pending_.push_back({Pending::Kind::Error, fmt::format("No video ready for placement '{}'", name)});
        pending_.push_back({Pending::Kind::Finished, name, ShowResult::Failed});
        return;
    }
    switch (outcome_) {
        case Outcome::AlwaysFail:
            pending_.push_back({Pending::Kind::Error, fmt::format("Video for placement '{}' failed to play", name)});
            pending_.push_back({Pending::Kind::Finished, name, ShowResult::Failed});
            // A forced outcome uses up the video too. With loadSeconds at 0.5, a show at 10.0
            // makes the placement ready again from 10.5.
            reload(id);
            return;
        // showing_ stays empty on this path, so the presenter is not opened and isShowing() never
        // turns true.
        case Outcome::AlwaysSkip:
        case Outcome::AlwaysFinish:
            pending_.push_back({Pending::Kind::Started, name});
            pending_.push_back(
                {Pending::Kind::Finished, name, outcome_ == Outcome::AlwaysSkip ? ShowResult::Skipped : ShowResult::Finished});
            reload(id);
            return;
        case Outcome::Play:
        // isReady() has already turned NeverReady away; it is listed to complete the switch.
        case Outcome::NeverReady:
            break;
    }
    // The name and start time are set before open(), so the presenter can already ask for
    // secondsLeft().
    showing_ = name;
    showStartedAt_ = now();
    pending_.push_back({Pending::Kind::Started, name});
    if (presenter_) presenter_->open(*this);
}

double LocalRewardedVideo::secondsLeft() const {
    if (!isShowing()) return 0.0;
    // With videoSeconds at 5, a video started at 12.0 has 3.0 left at 14.0; a late frame at 18.0
    // gives 0, not -1.
    return std::max(0.0, videoSeconds - (now() - showStartedAt_));
}

void LocalRewardedVideo::skip() {
    if (isShowing()) finish(ShowResult::Skipped);
}

void LocalRewardedVideo::finish(ShowResult r) {
    const std::string id = std::move(showing_);
    // A moved-from string has no guaranteed content, so it is cleared by hand. Doing this before
    // close() means that a skip() made from there finds no video and cannot end it twice.
    showing_.clear();
    if (presenter_) presenter_->close();
    reload(id);
    pending_.push_back({Pending::Kind::Finished, id, r});
}

void LocalRewardedVideo::reload(std::string_view id) {
    if (Placement* p = placement(id)) {
        p->readyAt = now() + loadSeconds;
        // Lets beginFrame() queue Ready once more when the new load is done.
        p->announced = false;
    }
}

void LocalRewardedVideo::beginFrame() {
    // Checked first, so the end of a video is queued ahead of any Ready held back while it played.
    if (isShowing() && secondsLeft() <= 0.0) finish(ShowResult::Finished);
    if (initialized_ && outcome_ != Outcome::NeverReady && !isShowing()) {
        const double t = now();
        for (auto& p : placements_) {
            if (!p.announced && t >= p.readyAt) {
                p.announced = true;
                pending_.push_back({Pending::Kind::Ready, p.id});
            }
        }
    }
    if (pending_.empty()) return;
    // Listeners may show another video or add and remove listeners from their callbacks.
    delivering_.swap(pending_);
    // A show() made by a callback appends to pending_, not to the vector walked here, so its
    // events wait for the next frame.
    for (const Pending& p : delivering_) deliver(p);
    delivering_.clear();
}

void LocalRewardedVideo::deliver(const Pending& p) {
    if (p.kind == Pending::Kind::Finished) log::info("Rewarded video for '{}' {}", p.text, resultName(p.result));
    // Callbacks may add and remove listeners: walk the ones present now, skip removed ones, and
    // hold each listener alive while it runs.
    inCallbacks_ = true;
    // With the count fixed, a listener added by a callback first hears the next event. Indices are
    // used because an added listener may move the vector's storage.
    const size_t n = listeners_.size();
    for (size_t i = 0; i < n; ++i) {
        if (listeners_[i].first == 0) continue;
        const std::shared_ptr<const Listener> l = listeners_[i].second;
        switch (p.kind) {
            case Pending::Kind::Ready:
                if (l->onReady) l->onReady(p.text);
                break;
            case Pending::Kind::Error:
                if (l->onError) l->onError(p.text);
                break;
            case Pending::Kind::Started:
                if (l->onStarted) l->onStarted(p.text);
                break;
            case Pending::Kind::Finished:
                if (l->onFinished) l->onFinished(p.text, p.result);
                break;
        }
    }
    inCallbacks_ = false;
    // Erasing waits until the walk is over, since it would shift the entries still to be visited.
    std::erase_if(listeners_, [](const auto& e) { return e.first == 0; });
}

ListenerToken LocalRewardedVideo::addListener(Listener listener) {
    // Tokens start at 1, which leaves 0 free to mark a removed entry.
    const ListenerToken t = nextToken_++;
    listeners_.emplace_back(t, std::make_shared<const Listener>(std::move(listener)));
    return t;
}

void LocalRewardedVideo::removeListener(ListenerToken token) {
    if (token == 0) return;
    for (auto& e : listeners_) {
        if (e.first == token) e.first = 0;
    }
    // During callbacks the entry is only marked, and deliver() erases it afterwards.
    if (!inCallbacks_) std::erase_if(listeners_, [](const auto& e) { return e.first == 0; });
}

size_t LocalRewardedVideo::listenerCount() const {
    // Marked entries are left out, so the count is right inside a callback too.
    return static_cast<size_t>(std::count_if(listeners_.begin(), listeners_.end(), [](const auto& e) { return e.first != 0; }));
}

}  // namespace eng::ads
