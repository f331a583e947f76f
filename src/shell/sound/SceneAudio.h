// A piece of music: an intro played once and a loop that repeats after it without a gap. The
// clips are synthesised the first time they are asked for (a piece takes a few tens of
// milliseconds), so start-up pays only for the pieces it plays.
#pragma once

#include "engine/audio/AudioClip.h"

#include <functional>
#include <mutex>
#include <string>

namespace tw {

class SceneAudio {
public:
    using Builder = std::function<void(eng::ClipRef& intro, eng::ClipRef& loop)>;
    SceneAudio(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}
    SceneAudio(const SceneAudio&) = delete;
    SceneAudio& operator=(const SceneAudio&) = delete;

    const std::string& name() const { return name_; }
    // Played once.
    const eng::ClipRef& intro() const {
        ensure();
        return intro_;
    }
    // Repeated after the intro; its end runs on into its start.
    const eng::ClipRef& loop() const {
        ensure();
        return loop_;
    }
    bool built() const { return static_cast<bool>(intro_); }

private:
    void ensure() const {
        std::call_once(once_, [this] { build_(intro_, loop_); });
    }
    std::string name_;
    Builder build_;
    mutable std::once_flag once_;
    mutable eng::ClipRef intro_, loop_;
};

}  // namespace tw
