#include "engine/SaveWriter.h"

#include "engine/Files.h"
#include "engine/Log.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace eng::files {

namespace {

struct Save {
    std::string path;
    std::string text;
    WriteFault fault = WriteFault::None;
};

// One for the process: the last saves must reach the disk however the game ends, so its
// destructor (at exit) writes what is still waiting before the thread goes.
class Writer {
public:
    ~Writer() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    // True when it replaced a save of the same file that was still waiting.
    bool hand(Save s) {
        bool replaced = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            auto same = std::find_if(waiting_.begin(), waiting_.end(), [&](const Save& w) { return w.path == s.path; });
            if (same != waiting_.end()) {
                *same = std::move(s);
                replaced = true;
            } else {
                waiting_.push_back(std::move(s));
            }
            if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
        }
        wake_.notify_one();
        return replaced;
    }

    // Waits for the queue to empty; the errors since the last take, and whether any failed.
    bool finish(std::vector<std::string>& errors) {
        std::unique_lock<std::mutex> lock(mutex_);
        idle_.wait(lock, [this] { return waiting_.empty() && !busy_; });
        errors.swap(errors_);
        const bool ok = !failedSinceFinish_;
        failedSinceFinish_ = false;
        return ok;
    }

    void takeErrors(std::vector<std::string>& out) {
        std::lock_guard<std::mutex> lock(mutex_);
        out.swap(errors_);
    }

    bool failed(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        return failed_.count(path) > 0;
    }

private:
    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        while (true) {
            wake_.wait(lock, [this] { return stop_ || !waiting_.empty(); });
            // At exit the waiting saves are written first.
            if (waiting_.empty()) return;
            Save s = std::move(waiting_.front());
            waiting_.pop_front();
            busy_ = true;
            lock.unlock();
            std::string error;
            const bool ok = detail::writeAtomicQuietly(s.path, s.text, s.fault, error);
            lock.lock();
            busy_ = false;
            if (ok) {
                failed_.erase(s.path);
            } else {
                failed_.insert(s.path);
                errors_.push_back(std::move(error));
                failedSinceFinish_ = true;
            }
            if (waiting_.empty()) idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<Save> waiting_;
    bool busy_ = false;
    bool stop_ = false;
    std::vector<std::string> errors_;
    std::set<std::string> failed_;
    bool failedSinceFinish_ = false;
    std::thread thread_;
};

Writer& writer() {
    static Writer w;
    return w;
}

bool background = false;

void logAll(const std::vector<std::string>& errors) {
    for (const std::string& e : errors) log::error("{}", e);
}

}  // namespace

void setSavesInBackground(bool on) {
    // Turned off, the saves already handed over land before the next one is written at once.
    if (!on && background) finishSaves();
    background = on;
}

bool savesInBackground() { return background; }

bool writeSoon(const std::string& path, std::string text) {
    if (!background) return writeAtomic(path, text);
    if (!writer().hand({path, std::move(text), detail::writeFault()})) detail::countAtomicWrite();
    return true;
}

bool finishSaves() {
    if (!background) return true;
    std::vector<std::string> errors;
    const bool ok = writer().finish(errors);
    logAll(errors);
    return ok;
}

void reportSaves() {
    if (!background) return;
    std::vector<std::string> errors;
    writer().takeErrors(errors);
    logAll(errors);
}

bool saveFailed(const std::string& path) { return background && writer().failed(path); }

}  // namespace eng::files
