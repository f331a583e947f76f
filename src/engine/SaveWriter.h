// Saves written on a worker thread: flushing a file to the disk takes 1 to 12 ms while other
// programs write, longer than a frame can spare. The game's thread hands over the whole text; the
// worker writes it as writeAtomic does (temp file, flush, rename), so a crash still leaves the old
// file or the new one. A save of a file that is still waiting is replaced by the newer one: the
// newest text is the one that must land.
//
// Only the window's real-time loop turns this on; headless runs, the simulation and the tests
// write at once, as they always did, so they behave the same every time.
#pragma once

#include <string>

namespace eng::files {

// Whether writeSoon hands saves to the worker.
void setSavesInBackground(bool on);
bool savesInBackground();
// Replaces the file with the text atomically: at once (the result of writeAtomic), or handed to
// the worker (true; a failure is logged by reportSaves and remembered for saveFailed).
bool writeSoon(const std::string& path, std::string text);
// Waits until every handed-over save is on the disk or has failed, and logs the failures. False
// when a save of any file failed since the last call.
bool finishSaves();
// Logs the failures of the saves the worker has finished; once a frame, it waits for nothing.
void reportSaves();
// Whether the newest save of the file that the worker finished failed (the caller writes again).
bool saveFailed(const std::string& path);

}  // namespace eng::files
