// Shows frames through the window's own surface (SDL's framebuffer: shared memory on X11), with
// no renderer and no GL at all. Only the rectangles the renderer drew again are sent to the
// display (and copied, unless the frame was drawn in the surface itself); a match changes a ball,
// a paddle and a clock, not the whole picture. Used where the only GL would be a software one.
#pragma once

#include "engine/render/Image.h"
#include "engine/render/Painter.h"

#include <SDL.h>

#include <string>
#include <vector>

namespace eng {

class SurfacePresenter {
public:
    // Opens the window's surface (false with SDL's reason in error).
    bool open(SDL_Window* window, std::string& error);
    // The surface's size in pixels (the drawable area).
    void size(int& w, int& h) const;
    // Puts frame at view (drawable pixels) and sends the changed rectangles (frame pixels), or
    // everything when the surface does not hold the last frame; fills capture, when given, with
    // the whole drawable area as shown.
    void present(const Image& frame, IntRect view, Image* capture, const std::vector<IntRect>& changed);
    // Where a frame at view can be drawn straight into the surface, saving a copy per frame: its
    // first pixel, when the surface holds 32-bit pixels the frame's way, needs no lock and the
    // view spans whole rows; else null. Valid until the window is resized.
    uint32_t* frameMemory(IntRect view);
    // The next present repaints and sends everything (the window was resized, shown or uncovered).
    void invalidate() { valid_ = false; }
    bool valid() const { return valid_; }

private:
    SDL_Surface* surface();
    void copy(const Image& frame, IntRect view, IntRect part);
    void sendAll(IntRect view, const Image& frame, bool inPlace);

    SDL_Window* window_ = nullptr;
    SDL_Surface* last_ = nullptr;
    int lastW_ = 0, lastH_ = 0;
    IntRect lastView_;
    bool valid_ = false;
    bool direct_ = false;  // the surface is XRGB/ARGB8888: rows are copied as they are
    std::vector<SDL_Rect> rects_;
};

}  // namespace eng
