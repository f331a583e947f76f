#include "sim/SessionFile.h"

#include "engine/Files.h"

#include <fmt/format.h>

#include <charconv>
#include <sstream>

namespace tw::sim {

namespace {
constexpr std::string_view kHeader = "tarnwick-session 1";
constexpr std::string_view kInputHeader = "tarnwick-input";

template <class T>
bool parseNumber(std::istringstream& in, T& out) {
    std::string word;
    if (!(in >> word)) return false;
    const char* end = word.data() + word.size();
    auto r = std::from_chars(word.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}
}  // namespace

std::string SessionFile::thisBuild() { return "tarnwick " TW_VERSION; }

std::string SessionFile::toText() const {
    std::string out(kHeader);
    out += '\n';
    out += fmt::format("build {}\n", build);
    out += fmt::format("seed {}\n", seed);
    out += fmt::format("level {} {}\n", enumName(biome), levelId);
    out += "loadout";
    for (PowerUps p : loadout) out += ' ' + enumName(p);
    out += '\n';
    out += fmt::format("view {} {}\n", viewWidth, viewHeight);
    out += input.toText();
    return out;
}

bool SessionFile::fromText(const std::string& text, std::string& error) {
    *this = SessionFile{};
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    bool headerSeen = false, seedSeen = false, levelSeen = false;
    size_t inputAt = std::string::npos;
    size_t offset = 0;
    auto fail = [&](std::string_view what) {
        error = fmt::format("line {}: {}", lineNo, what);
        return false;
    };
    while (std::getline(lines, line)) {
        ++lineNo;
        const size_t lineStart = offset;
        offset += line.size() + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (!headerSeen) {
            if (line != kHeader) return fail(fmt::format("expected \"{}\"", kHeader));
            headerSeen = true;
            continue;
        }
        if (line.rfind(kInputHeader, 0) == 0) {
            inputAt = lineStart;
            break;
        }
        std::istringstream in(line);
        std::string key;
        in >> key;
        if (key == "build") {
            std::getline(in >> std::ws, build);
        } else if (key == "seed") {
            if (!parseNumber(in, seed)) return fail("the seed is not a whole number");
            seedSeen = true;
        } else if (key == "level") {
            std::string biomeName;
            in >> biomeName;
            const std::optional<BiomeType> b = enumFromName<BiomeType>(biomeName);
            if (!b) return fail(fmt::format("unknown biome \"{}\"", biomeName));
            biome = *b;
            if (!parseNumber(in, levelId)) return fail("the level id is not a whole number");
            levelSeen = true;
        } else if (key == "loadout") {
            std::string name;
            while (in >> name) {
                const std::optional<PowerUps> p = enumFromName<PowerUps>(name);
                if (!p || *p == PowerUps::Placeholder) return fail(fmt::format("unknown skill \"{}\"", name));
                loadout.push_back(*p);
            }
        } else if (key == "view") {
            if (!parseNumber(in, viewWidth) || !parseNumber(in, viewHeight) || viewWidth < 1 || viewHeight < 1 ||
                viewWidth > 16384 || viewHeight > 16384) {
                return fail("the view must be its width and height in pixels");
            }
        } else {
            return fail(fmt::format("unknown entry \"{}\"", key));
        }
    }
    if (!headerSeen) return fail(fmt::format("expected \"{}\"", kHeader));
    if (!seedSeen || !levelSeen) return fail("the header needs a seed and a level");
    if (inputAt == std::string::npos) return fail("no input recording follows the header");
    std::string inputError;
    if (!input.fromText(text.substr(inputAt), inputError)) {
        error = fmt::format("the input recording that starts on line {}: {}", lineNo, inputError);
        return false;
    }
    return true;
}

bool SessionFile::save(const std::string& path) const { return eng::files::writeAtomic(path, toText()); }

bool SessionFile::load(const std::string& path, std::string& error) {
    const std::optional<std::string> text = eng::files::readText(path);
    if (!text) {
        error = fmt::format("{}: cannot be read", path);
        return false;
    }
    std::string why;
    if (!fromText(*text, why)) {
        error = fmt::format("{}: {}", path, why);
        return false;
    }
    return true;
}

}  // namespace tw::sim
