// Opens a page in the player's browser. Only http and https addresses are opened, and a page
// (.html) or text (.txt) shipped in the packed-data folder, named by its bare file name, whose
// resolved path stays inside that folder; anything else (another scheme, a path, another kind
// of file, a link out of the folder, spaces or control characters) is refused and logged, so a
// hand-edited settings file cannot make the game launch a program or open a local file.
#pragma once

#include <functional>
#include <string>

namespace tw::WebPages {

enum class Kind { Refused, Web, Shipped };

// What an address is, and the URL that would be opened for it (empty when refused).
Kind classify(const std::string& address, std::string& url);
// Opens the address; false (logged) when it is refused or the system cannot open it.
bool open(const std::string& address);
// Replaces the system's opener (tests); an empty function restores it.
void setOpenerForTests(std::function<bool(const std::string& url)> opener);

}  // namespace tw::WebPages
