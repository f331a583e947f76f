// On Linux the ALSA sound library writes its complaints (no sound card, an unknown device) straight
// to the terminal, whoever opens it: SDL does when the game opens its sound. This hands them to
// our log instead, as information lines: the log file keeps them, the console stays quiet (the
// mixer itself warns, once, when no device opens). Elsewhere it does nothing.
#pragma once

namespace eng::platform {

// Installs the hand-over if the library is there; call before SDL's audio starts. Safe to call
// more than once.
void routeSoundLibraryMessagesToLog();

}  // namespace eng::platform
