/*
 * Turns a recorded session into text and back. save writes what toText builds; load and fromText
 * both end in read, which checks each line and stops at the first bad one with a message. The
 * writer and the reader must agree on the header, the entry names and the order of the fields, so
 * a change to one needs the same change in the other. read fills the object in place, so after a
 * failure it holds whatever was parsed before the bad line.
 */
#include "engine/input/InputRecording.h"

#include "engine/Files.h"
#include "engine/input/LineReader.h"

#include <fmt/format.h>

#include <charconv>
#include <optional>
#include <string_view>

namespace eng {

namespace {
// Compared as a whole line, number included, so a file with any other number is refused.
constexpr std::string_view kHeader = "tarnwick-input 1";
// Far beyond a real recording (some 18 hours at 60 frames a second, an hour's stall), far below
// what would exhaust memory or overflow the replay's wait: a file is outside data.
constexpr int64_t kMaxFrames = 4000000;
constexpr double kMaxFrameSeconds = 3600.0;

// These words go into the file and parseType must know each of them, or a saved recording would
// not load.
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
    // Reached only by a value outside the enum.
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
    // For an unknown word the function has already returned false and left t as it was.
    return true;
}

// Shortest text that reads back to the same double.
std::string num(double v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminating zero, so the length comes from r.ptr.
    return std::string(buf, r.ptr);
}
// A separate overload, because widening to double would spell out the float's rounding: 0.1f is
// written as 0.1, not 0.10000000149011612.
std::string num(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
}  // namespace

std::string InputRecording::toText() const {
    std::string out(kHeader);
    out += '\n';
    // Joins runs of equal lengths: 0.016, 0.016, 0.02 become "frames 0.016 2" and "frames 0.02 1".
    // Only exactly equal values join, so no precision is lost.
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
            // A cancel takes this branch too, with its unused fields as zeros: "cancel 12 0.2 0 0
            // 0".
            out += fmt::format(" {} {} {}\n", e.pointer, num(e.position.x), num(e.position.y));
        }
    }
    return out;
}

bool InputRecording::fromText(const std::string& text, std::string& error) {
    LineReader in(text);
    // Steps onto the first line, because read expects the reader to stand on the header already.
    in.next();
    return read(in, error);
}

bool InputRecording::read(LineReader& in, std::string& error) {
    // Emptied first, so loading into a used object replaces its contents instead of adding to
    // them.
    frameDeltas.clear();
    events.clear();
    if (in.line() != kHeader) return in.fail(error, fmt::format("expected \"{}\"", kHeader));
    while (in.next()) {
        std::string_view word;
        in.word(word);
        if (word == "frames") {
            double dt = 0.0;
            int64_t count = 0;
            // A negative count must be refused here, since it is converted to an unsigned size
            // below.
            if (!in.number(dt) || !in.number(count) || dt < 0.0 || count < 0) {
                return in.fail(error, "expected \"frames <seconds> <count>\"");
            }
            if (dt > kMaxFrameSeconds) return in.fail(error, fmt::format("a frame lasts at most {} seconds", kMaxFrameSeconds));
            // Compares with the room left instead of adding, so a huge count cannot overflow. With
            // 3,999,990 frames read, a count of 10 still fits and 11 is refused.
            if (count > kMaxFrames - static_cast<int64_t>(frameDeltas.size())) {
                return in.fail(error, fmt::format("a recording holds at most {} frames", kMaxFrames));
            }
            frameDeltas.insert(frameDeltas.end(), static_cast<size_t>(count), dt);
            continue;
        }
        RecordedEvent r;
        if (!parseType(word, r.event.type)) return in.fail(error, fmt::format("unknown entry \"{}\"", word));
        bool ok = in.number(r.frame) && in.number(r.time) && r.frame >= 0;
        if (r.event.isKey()) {
            std::string_view name;
            // The name is read only if the frame and time were good, so any failure on the line
            // ends as an empty key and gives the one message below.
            const std::optional<Key> key = ok && in.word(name) ? keyFromName(name) : std::nullopt;
            if (!key) return in.fail(error, fmt::format("expected \"{} <frame> <time> <key>\" with a known key", word));
            // The file holds the key's name and memory its number, so renumbering the Key enum
            // does not break saved files.
            r.event.pointer = static_cast<int64_t>(*key);
        } else if (r.event.type == PointerEventType::Wheel) {
            ok = ok && in.number(r.event.position.x) && in.number(r.event.position.y);
            if (!ok) return in.fail(error, "expected \"wheel <frame> <time> <dx> <dy>\"");
        } else {
            ok = ok && in.number(r.event.pointer) && in.number(r.event.position.x) && in.number(r.event.position.y);
            if (!ok) return in.fail(error, fmt::format("expected \"{} <frame> <time> <pointer> <x> <y>\"", word));
        }
        // The replay takes events from the front and stops at the first one not yet due, so an
        // event out of order would be played late. Several events in the same frame are fine.
        if (!events.empty() && events.back().frame > r.frame) return in.fail(error, "events must be in frame order");
        events.push_back(r);
    }
    return true;
}

bool InputRecording::save(const std::string& path) const { return files::writeAtomic(path, toText()); }

bool InputRecording::load(const std::string& path, std::string& error) {
    // The lambda parses into this object and passes the parser's message back through why.
    return readTextFile(path, [this](const std::string& text, std::string& why) { return fromText(text, why); }, error);
}

}  // namespace eng
