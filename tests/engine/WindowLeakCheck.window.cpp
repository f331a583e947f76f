// The one leak-checker switch of the engine's window test program (every *.window.cpp under
// tests/engine links into it; keep exactly one definition here).
//
// SDL opens the X11 libraries (D-Bus, the GL driver) itself and closes them again at shutdown, so
// what they still hold then shows as leaks from modules that are gone and cannot be told apart
// from ours by name. The leak checker is off for this window program only; every headless test
// program runs with it.
extern "C" int __lsan_is_turned_off() { return 1; }
