// One process at a time in a folder: an exclusive lock on a lock file inside it (flock), held while
// this object lives. The kernel lets go when the process ends, however it ends, so a game that
// crashed or was killed never locks the player out; programs the game starts (the web page
// opener) do not inherit it.
#pragma once

#include <string>

namespace eng {

class FolderLock {
public:
    enum class State {
        Held,         // this process has the folder
        InUse,        // another process holds it
        Unavailable,  // the lock file cannot be made (see error)
    };
    // The lock file inside a locked folder.
    static constexpr const char* kFileName = "tarnwick.lock";

    // Tries once to take the folder's lock, without waiting.
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State state() const { return state_; }
    // The process that holds the folder, as it wrote itself into the lock file (0 when unknown).
    long holder() const { return holder_; }
    // Why the lock file cannot be made, when Unavailable.
    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    long holder_ = 0;
    std::string error_;
};

}  // namespace eng
