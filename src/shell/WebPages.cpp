#include "shell/WebPages.h"

#include "engine/Files.h"
#include "engine/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace tw::WebPages {

namespace {
std::function<bool(const std::string&)>& opener() {
    static std::function<bool(const std::string&)> fn;
    return fn;
}

bool startsWithNoCase(const std::string& s, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i) {
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    }
    return true;
}

// Printable ASCII without spaces, quotes or angle brackets: what a well-formed address needs,
// and nothing a shell or a browser could read as a second argument.
bool plainAddress(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u > 0x20 && u < 0x7f && c != '"' && c != '\'' && c != '<' && c != '>' && c != '\\' && c != '`';
    });
}

bool endsWith(const std::string& s, std::string_view end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// A bare file name of one of the kinds of page we ship: a page or a text, nothing the desktop's
// opener would run (a script, a .desktop entry).
bool shippedName(const std::string& s) {
    if (s.empty() || s.front() == '.') return false;
    if (!endsWith(s, ".html") && !endsWith(s, ".txt")) return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
    });
}

// The resolved path, when it exists.
std::optional<std::string> resolved(const std::string& path) {
    char buf[PATH_MAX];
    if (!realpath(path.c_str(), buf)) return std::nullopt;
    return std::string(buf);
}
std::string percentEncodePath(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (char c : path) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += hex[u >> 4];
            out += hex[u & 15];
        }
    }
    return out;
}
}  // namespace

Kind classify(const std::string& address, std::string& url) {
    url.clear();
    if (!plainAddress(address)) return Kind::Refused;
    for (const char* scheme : {"https://", "http://"}) {
        const size_t n = std::char_traits<char>::length(scheme);
        if (startsWithNoCase(address, scheme) && address.size() > n && address[n] != '/') {
            url = address;
            return Kind::Web;
        }
    }
    if (shippedName(address) && address.find("..") == std::string::npos) {
        const std::string path = eng::files::dataPath() + "/" + address;
        if (!eng::files::exists(path)) return Kind::Refused;
        // A link in the data folder must not lead out of it, to a file we never shipped.
        const std::optional<std::string> page = resolved(path);
        const std::optional<std::string> folder = resolved(eng::files::dataPath());
        if (!page || !folder || page->rfind(*folder + "/", 0) != 0) return Kind::Refused;
        url = "file://" + percentEncodePath(*page);
        return Kind::Shipped;
    }
    return Kind::Refused;
}

bool open(const std::string& address) {
    std::string url;
    if (classify(address, url) == Kind::Refused) {
        eng::log::warning("Refusing to open '{}': only http(s) addresses and pages shipped with the game are opened", address);
        return false;
    }
    if (opener()) return opener()(url);
    if (SDL_OpenURL(url.c_str()) != 0) {
        eng::log::warning("Could not open {}: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

void setOpenerForTests(std::function<bool(const std::string& url)> fn) { opener() = std::move(fn); }

}  // namespace tw::WebPages
