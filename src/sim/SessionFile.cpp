/*
 * Turns a recorded session into text and back. toText writes a fixed first line, one keyed line
 * per header entry and then the input recording's own text; fromText walks the same layout with
 * one LineReader and passes it on to the recording. A key added to one of the two must be added to
 * the other, since unknown keys are refused. save and load only add the file access.
 */
#include "sim/SessionFile.h"

#include "engine/Files.h"
#include "engine/input/LineReader.h"

#include <fmt/format.h>

namespace tw::sim {

namespace {
// Must match the whole first line, number included, while kInputHeader is just a prefix and leaves
// the rest of its line to the recording.
constexpr std::string_view kHeader = "tarnwick-session 1";
constexpr std::string_view kInputHeader = "tarnwick-input";
}  // namespace

std::string SessionFile::thisBuild() { return "tarnwick " TW_VERSION; }

std::string SessionFile::toText() const {
    std::string out(kHeader);
    out += '\n';
    out += fmt::format("build {}\n", build);
    out += fmt::format("seed {}\n", seed);
    out += fmt::format("level {} {}\n", enumName(biome), levelId);
    out += "loadout";
    // An empty loadout leaves the bare key, which fromText reads back as no skills.
    for (PowerUps p : loadout) out += ' ' + enumName(p);
    out += '\n';
    out += fmt::format("view {} {}\n", viewWidth, viewHeight);
    // Has to come last, because fromText stops looking for header entries at the input's first
    // line.
    out += input.toText();
    return out;
}

// Starts from defaults, so entries missing from the text do not keep old values. A failure leaves
// whatever was read up to then, so the object should not be used after false.
bool SessionFile::fromText(const std::string& text, std::string& error) {
    *this = SessionFile{};
    eng::LineReader in(text);
    if (!in.next() || in.line() != kHeader) return in.fail(error, fmt::format("expected \"{}\"", kHeader));
    bool seedSeen = false, levelSeen = false, inputSeen = false;
    while (in.next()) {
        // Checked before any word is taken, so the recording receives its header line unread.
        if (in.line().starts_with(kInputHeader)) {
            inputSeen = true;
            break;
        }
        std::string_view key;
        in.word(key);
        if (key == "build") {
            // Takes the rest of the line, as the build text itself contains a space.
            build = std::string(in.rest());
        } else if (key == "seed") {
            if (!in.number(seed)) return in.fail(error, "the seed is not a whole number");
            seedSeen = true;
        } else if (key == "level") {
            std::string_view biomeName;
            in.word(biomeName);
            const std::optional<BiomeType> b = enumFromName<BiomeType>(biomeName);
            if (!b) return in.fail(error, fmt::format("unknown biome \"{}\"", biomeName));
            biome = *b;
            if (!in.number(levelId)) return in.fail(error, "the level id is not a whole number");
            levelSeen = true;
        } else if (key == "loadout") {
            std::string_view name;
            while (in.word(name)) {
                const std::optional<PowerUps> p = enumFromName<PowerUps>(name);
                // Placeholder is a name the enum knows but not a skill a loadout may hold.
                if (!p || *p == PowerUps::Placeholder) return in.fail(error, fmt::format("unknown skill \"{}\"", name));
                loadout.push_back(*p);
            }
        } else if (key == "view") {
            if (!in.number(viewWidth) || !in.number(viewHeight) || viewWidth < 1 || viewHeight < 1 || viewWidth > 16384 ||
                viewHeight > 16384) {
                return in.fail(error, "the view must be its width and height in pixels");
            }
        } else {
            return in.fail(error, fmt::format("unknown entry \"{}\"", key));
        }
    }
    // Entries may come in any order; build, loadout and view may be absent and then keep their
    // defaults.
    if (!seedSeen || !levelSeen) return in.fail(error, "the header needs a seed and a level");
    if (!inputSeen) return in.fail(error, "no input recording follows the header");
    // The same reader goes on, so a bad input line is named by its line in the file.
    return input.read(in, error);
}

bool SessionFile::save(const std::string& path) const { return eng::files::writeAtomic(path, toText()); }

bool SessionFile::load(const std::string& path, std::string& error) {
    return eng::readTextFile(path, [this](const std::string& text, std::string& why) { return fromText(text, why); },
                             error);
}

}  // namespace tw::sim
