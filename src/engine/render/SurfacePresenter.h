// Shows frames through the window's own surface (SDL's framebuffer: shared memory on X11), with
// no renderer and no GL at all. Only the bands of rows that differ from what the surface already
// holds are copied and sent to the display; a match changes a ball, a paddle and a clock, not the
// whole picture. Where most of the picture changes frame after frame the comparing would cost
// more than it saves: the whole frame is then sent for a while without it. Used where the only
// GL would be a software one.
#pragma once

#include "engine/render/Image.h"
#include "engine/render/Painter.h"

#include <SDL.h>

#include <string>
#include <vector>

namespace eng {

class SurfacePresenter {
public:
    // Rows compared and sent together; a band is one update rectangle.
    static constexpr int kBandRows = 8;
    // Past this many separate rectangles the rest go as one.
    static constexpr int kMaxRects = 32;
    // Frames sent whole, without comparing, after one in which most rows changed.
    static constexpr int kWholeFrames = 30;

    // Opens the window's surface (false with SDL's reason in error).
    bool open(SDL_Window* window, std::string& error);
    // The surface's size in pixels (the drawable area).
    void size(int& w, int& h) const;
    // Puts frame at view (drawable pixels) and sends what changed; fills capture, when given,
    // with the whole drawable area as shown.
    void present(const Image& frame, IntRect view, Image* capture);
    // The next present repaints and sends everything (the window was resized, shown or uncovered).
    void invalidate() { valid_ = false; }
    // Rows sent by the last present (benchmarks, tests).
    int lastRowsSent() const { return lastRows_; }

private:
    SDL_Surface* surface();
    void copyRows(const Image& frame, IntRect view, int y0, int y1);
    void sendAll(IntRect view, const Image& frame);

    SDL_Window* window_ = nullptr;
    SDL_Surface* last_ = nullptr;
    int lastW_ = 0, lastH_ = 0;
    IntRect lastView_;
    bool valid_ = false;
    bool direct_ = false;  // the surface is XRGB/ARGB8888: rows are copied as they are
    std::vector<SDL_Rect> rects_;
    int lastRows_ = 0;
    int sendWhole_ = 0;
};

}  // namespace eng
