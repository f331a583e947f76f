/*
 * Puts finished frames into the window's SDL surface and has SDL show either all of it or just the
 * changed rectangles. present() first calls surface(), which notices a replaced surface and clears
 * valid_; copy() and sendAll() then work on last_, so they rely on that call. Everything is sent
 * while valid_ is false or when the view differs from the last one; otherwise the changed list is
 * enough. A frame drawn at the address from frameMemory() needs no copying.
 */
#include "engine/render/SurfacePresenter.h"

#include "engine/Log.h"

#include <algorithm>
#include <cstring>

namespace eng {

bool SurfacePresenter::open(SDL_Window* window, std::string& error) {
    window_ = window;
    // Without this SDL would show the surface through a renderer of its own, GL included.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!surface()) {
        error = SDL_GetError();
        return false;
    }
    rects_.reserve(128);
    return true;
}

SDL_Surface* SurfacePresenter::surface() {
    // SDL makes a new surface after a resize; the old pointer is then gone.
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    // The size is compared as well, since a new surface could be allocated at the old address. A
    // null surface also clears valid_, so whatever surface comes next is repainted whole.
    if (s != last_ || !s || s->w != lastW_ || s->h != lastH_) {
        last_ = s;
        lastW_ = s ? s->w : 0;
        lastH_ = s ? s->h : 0;
        valid_ = false;
        direct_ = s && (s->format->format == SDL_PIXELFORMAT_RGB888 || s->format->format == SDL_PIXELFORMAT_ARGB8888);
    }
    return s;
}

uint32_t* SurfacePresenter::frameMemory(IntRect view) {
    SDL_Surface* s = surface();
    // Rows must lie exactly w * 4 bytes apart, because a frame drawn here is one block without
    // gaps between its rows.
    if (!s || !direct_ || SDL_MUSTLOCK(s) || s->pitch != s->w * 4) return nullptr;
    if (view.x != 0 || view.w != s->w || view.y < 0 || view.h <= 0 || view.y + view.h > s->h) return nullptr;
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(view.y) * static_cast<size_t>(s->pitch));
}

void SurfacePresenter::size(int& w, int& h) const { SDL_GetWindowSizeInPixels(window_, &w, &h); }

void SurfacePresenter::copy(const Image& frame, IntRect view, IntRect part) {
    SDL_Surface* s = last_;
    auto* base = static_cast<uint8_t*>(s->pixels);
    const int bpp = s->format->BytesPerPixel;
    uint8_t* to = base + static_cast<size_t>(view.y + part.y) * static_cast<size_t>(s->pitch) + static_cast<size_t>((view.x + part.x) * bpp);
    const uint32_t* from = frame.row(part.y) + part.x;
    // Rows go one by one since the pitch covers the whole surface: a part 10 pixels wide moves 40
    // bytes, then both pointers skip to their next row.
    if (direct_) {
        for (int y = 0; y < part.h; ++y) {
            std::memcpy(to + static_cast<size_t>(y) * static_cast<size_t>(s->pitch), from + static_cast<size_t>(y) * static_cast<size_t>(frame.width()),
                        static_cast<size_t>(part.w) * 4);
        }
        return;
    }
    SDL_ConvertPixels(part.w, part.h, SDL_PIXELFORMAT_ARGB8888, from, frame.width() * 4, s->format->format, to, s->pitch);
}

void SurfacePresenter::sendAll(IntRect view, const Image& frame, bool inPlace) {
    SDL_Surface* s = last_;
    const Uint32 black = SDL_MapRGB(s->format, 0, 0, 0);
    if (inPlace) {
        // Only the bars above and below: the frame is already there.
        const SDL_Rect above{0, 0, s->w, view.y}, below{0, view.y + view.h, s->w, s->h - view.y - view.h};
        // For a surface 600 rows high and a view at y 100, 400 high, each bar is 100 rows. There
        // are no side bars, as frameMemory() accepts only views of full width.
        if (above.h > 0) SDL_FillRect(s, &above, black);
        if (below.h > 0) SDL_FillRect(s, &below, black);
    } else {
        SDL_FillRect(s, nullptr, black);
        copy(frame, view, {0, 0, view.w, view.h});
    }
    SDL_UpdateWindowSurface(window_);
}

void SurfacePresenter::present(const Image& frame, IntRect view, Image* capture, const std::vector<IntRect>& changed) {
    SDL_Surface* s = surface();
    if (!s || frame.empty()) return;
    // The frame must fit the surface where the letterbox puts it.
    view.w = std::min(view.w, frame.width());
    view.h = std::min(view.h, frame.height());
    if (view.x < 0 || view.y < 0 || view.x + view.w > s->w || view.y + view.h > s->h || view.w <= 0 || view.h <= 0) return;
    // Equal sizes matter as well as the address: a frame wider than the view would have its rows
    // in other places than the surface's.
    const bool inPlace = frame.pixels() == frameMemory(view) && frame.width() == view.w && frame.height() == view.h;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    if (!valid_ || !(view == lastView_)) {
        sendAll(view, frame, inPlace);
    } else {
        rects_.clear();
        for (const IntRect& r : changed) {
            // Clipped in frame pixels, then shifted by the view for SDL: with view.y 40, a part at
            // y 10 is sent from row 50.
            const IntRect part = r.intersect({0, 0, view.w, view.h});
            if (part.empty()) continue;
            if (!inPlace) copy(frame, view, part);
            rects_.push_back({view.x + part.x, view.y + part.y, part.w, part.h});
        }
        if (!rects_.empty()) SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    valid_ = true;
    lastView_ = view;
    // Read from the surface, not the frame, so the black bars are included.
    if (capture) {
        capture->resize(s->w, s->h);
        if (SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_ARGB8888, capture->pixels(),
                              s->w * 4) != 0) {
            log::warning("Could not read the window back: {}", SDL_GetError());
        }
    }
}

}  // namespace eng
