#include "engine/input/InputRecording.h"

#include "engine/Files.h"

#include <fmt/format.h>

#include <charconv>
#include <optional>
#include <sstream>
#include <string_view>

namespace eng {

namespace {
constexpr std::string_view kHeader = "tarnwick-input 1";

std::string_view typeName(PointerEventType t) {
    switch (t) {
        case PointerEventType::Down: return "down";
        case PointerEventType::Move: return "move";
        case PointerEventType::Up: return "up";
        case PointerEventType::Cancel: return "cancel";
        case PointerEventType::KeyDown: return "keydown";
        case PointerEventType::KeyUp: return "keyup";
        case PointerEventType::Wheel: return "wheel";
    }
    return "?";
}

bool parseType(std::string_view s, PointerEventType& t) {
    if (s == "down") t = PointerEventType::Down;
    else if (s == "move") t = PointerEventType::Move;
    else if (s == "up") t = PointerEventType::Up;
    else if (s == "cancel") t = PointerEventType::Cancel;
    else if (s == "keydown") t = PointerEventType::KeyDown;
    else if (s == "keyup") t = PointerEventType::KeyUp;
    else if (s == "wheel") t = PointerEventType::Wheel;
    else return false;
    return true;
}

// Shortest text that reads back to the same double.
std::string num(double v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
std::string num(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
}  // namespace

std::string InputRecording::toText() const {
    std::string out(kHeader);
    out += '\n';
    for (size_t i = 0; i < frameDeltas.size();) {
        size_t j = i;
        while (j < frameDeltas.size() && frameDeltas[j] == frameDeltas[i]) ++j;
        out += fmt::format("frames {} {}\n", num(frameDeltas[i]), j - i);
        i = j;
    }
    for (const RecordedEvent& r : events) {
        const PointerEvent& e = r.event;
        out += fmt::format("{} {} {}", typeName(e.type), r.frame, num(r.time));
        if (e.isKey()) {
            out += fmt::format(" {}\n", keyName(e.key()));
        } else if (e.type == PointerEventType::Wheel) {
            out += fmt::format(" {} {}\n", num(e.position.x), num(e.position.y));
        } else {
            out += fmt::format(" {} {} {}\n", e.pointer, num(e.position.x), num(e.position.y));
        }
    }
    return out;
}

bool InputRecording::fromText(const std::string& text, std::string& error) {
    frameDeltas.clear();
    events.clear();
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    bool headerSeen = false;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (!headerSeen) {
            if (line != kHeader) {
                error = fmt::format("line {}: expected \"{}\"", lineNo, kHeader);
                return false;
            }
            headerSeen = true;
            continue;
        }
        std::istringstream ls(line);
        std::string word;
        ls >> word;
        if (word == "frames") {
            double dt = 0.0;
            long long count = 0;
            if (!(ls >> dt >> count) || dt < 0.0 || count < 0 || count > 100000000) {
                error = fmt::format("line {}: expected \"frames <seconds> <count>\"", lineNo);
                return false;
            }
            frameDeltas.insert(frameDeltas.end(), static_cast<size_t>(count), dt);
            continue;
        }
        RecordedEvent r;
        if (!parseType(word, r.event.type)) {
            error = fmt::format("line {}: unknown entry \"{}\"", lineNo, word);
            return false;
        }
        long long frame = 0, pointer = 0;
        if (r.event.isKey()) {
            std::string name;
            const std::optional<Key> key = (ls >> frame >> r.time >> name) ? keyFromName(name) : std::nullopt;
            if (!key || frame < 0) {
                error = fmt::format("line {}: expected \"{} <frame> <time> <key>\" with a known key", lineNo, word);
                return false;
            }
            pointer = static_cast<long long>(*key);
        } else if (r.event.type == PointerEventType::Wheel) {
            if (!(ls >> frame >> r.time >> r.event.position.x >> r.event.position.y) || frame < 0) {
                error = fmt::format("line {}: expected \"wheel <frame> <time> <dx> <dy>\"", lineNo);
                return false;
            }
        } else if (!(ls >> frame >> r.time >> pointer >> r.event.position.x >> r.event.position.y) || frame < 0) {
            error = fmt::format("line {}: expected \"{} <frame> <time> <pointer> <x> <y>\"", lineNo, word);
            return false;
        }
        r.frame = frame;
        r.event.pointer = pointer;
        if (!events.empty() && events.back().frame > r.frame) {
            error = fmt::format("line {}: events must be in frame order", lineNo);
            return false;
        }
        events.push_back(r);
    }
    if (!headerSeen) {
        error = fmt::format("line {}: expected \"{}\"", lineNo + 1, kHeader);
        return false;
    }
    return true;
}

bool InputRecording::save(const std::string& path) const { return files::writeAtomic(path, toText()); }

bool InputRecording::load(const std::string& path, std::string& error) {
    auto text = files::readText(path);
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

}  // namespace eng
