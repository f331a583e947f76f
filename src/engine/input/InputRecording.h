// A recorded session's input: every pointer, key and wheel event with the frame it arrived in and
// its real time, and the real length of every frame, so a replay steps the same frames with the
// same touches and keys. Stored as a small text file:
//   tarnwick-input 1
//   frames <dt> <count>            run of <count> frames lasting <dt> real seconds each
//   down|move|up|cancel <frame> <time> <pointer> <x> <y>
//   keydown|keyup <frame> <time> <key>     a key by its name (Key.h)
//   wheel <frame> <time> <dx> <dy>         wheel steps, where the mouse pointer is
// x and y are fractions of the screen (0..1, origin bottom-left), so a replay in a window of
// another size lands on the same spots.
#pragma once

#include "engine/Math.h"
#include "engine/input/Key.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class LineReader;

// Keys and the wheel travel in the pointers' queue, so that a replay keeps their order.
enum class PointerEventType : uint8_t { Down, Move, Up, Cancel, KeyDown, KeyUp, Wheel };

struct PointerEvent {
    PointerEventType type = PointerEventType::Down;
    // Which pointer: the mouse, one finger, or a synthesised one; kept apart by this key. For a
    // key event, the Key.
    int64_t pointer = 0;
    // Fraction of the screen, origin bottom-left. For a wheel event, the steps turned (x to the
    // right, y away from the player).
    Vector2 position;

    bool isKey() const { return type == PointerEventType::KeyDown || type == PointerEventType::KeyUp; }
    Key key() const { return static_cast<Key>(pointer); }
};

struct RecordedEvent {
    int64_t frame = 0;  // frames since recording began (0: the first recorded frame)
    double time = 0.0;  // real seconds since recording began
    PointerEvent event;
};

class InputRecording {
public:
    // Real length of each frame, in order.
    std::vector<double> frameDeltas;
    // Events in arrival order.
    std::vector<RecordedEvent> events;

    // The text form.
    std::string toText() const;
    // Parses the text form; on a bad line returns false and says where in error.
    bool fromText(const std::string& text, std::string& error);
    // Parses the text form from the reader's current line (its header) to the end of the text,
    // for files that carry a recording after a header of their own.
    bool read(LineReader& in, std::string& error);
    // Writes the file atomically; false on failure.
    bool save(const std::string& path) const;
    // Reads a file; false with a message naming the file and line on failure.
    bool load(const std::string& path, std::string& error);
};

}  // namespace eng
