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
    rects_.reserve(kMaxRects + 1);
    return true;
}

SDL_Surface* SurfacePresenter::surface() {
    // SDL makes a new surface after a resize; the old pointer is then gone.
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (s != last_ || !s || s->w != lastW_ || s->h != lastH_) {
        last_ = s;
        lastW_ = s ? s->w : 0;
        lastH_ = s ? s->h : 0;
        valid_ = false;
        direct_ = s && (s->format->format == SDL_PIXELFORMAT_RGB888 || s->format->format == SDL_PIXELFORMAT_ARGB8888);
    }
    return s;
}

void SurfacePresenter::size(int& w, int& h) const { SDL_GetWindowSizeInPixels(window_, &w, &h); }

void SurfacePresenter::copyRows(const Image& frame, IntRect view, int y0, int y1) {
    SDL_Surface* s = last_;
    auto* base = static_cast<uint8_t*>(s->pixels);
    if (direct_) {
        for (int y = y0; y < y1; ++y) {
            std::memcpy(base + static_cast<size_t>(view.y + y) * static_cast<size_t>(s->pitch) + static_cast<size_t>(view.x) * 4,
                        frame.row(y), static_cast<size_t>(view.w) * 4);
        }
        return;
    }
    const int bpp = s->format->BytesPerPixel;
    SDL_ConvertPixels(view.w, y1 - y0, SDL_PIXELFORMAT_ARGB8888, frame.row(y0), frame.width() * 4, s->format->format,
                      base + static_cast<size_t>(view.y + y0) * static_cast<size_t>(s->pitch) + static_cast<size_t>(view.x * bpp),
                      s->pitch);
}

void SurfacePresenter::sendAll(IntRect view, const Image& frame) {
    SDL_Surface* s = last_;
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
    copyRows(frame, view, 0, view.h);
    SDL_UpdateWindowSurface(window_);
    lastRows_ = s->h;
}

void SurfacePresenter::present(const Image& frame, IntRect view, Image* capture) {
    SDL_Surface* s = surface();
    if (!s || frame.empty()) return;
    // The frame must fit the surface where the letterbox puts it.
    view.w = std::min(view.w, frame.width());
    view.h = std::min(view.h, frame.height());
    if (view.x < 0 || view.y < 0 || view.x + view.w > s->w || view.y + view.h > s->h || view.w <= 0 || view.h <= 0) return;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    if (!valid_ || !(view == lastView_) || !direct_) {
        sendAll(view, frame);
    } else if (sendWhole_ > 0) {
        --sendWhole_;
        copyRows(frame, view, 0, view.h);
        const SDL_Rect all{view.x, view.y, view.w, view.h};
        SDL_UpdateWindowSurfaceRects(window_, &all, 1);
        lastRows_ = view.h;
    } else {
        // Compare band by band with what the surface shows; copy and list the bands that differ.
        rects_.clear();
        lastRows_ = 0;
        auto* base = static_cast<const uint8_t*>(s->pixels);
        const size_t rowBytes = static_cast<size_t>(view.w) * 4;
        for (int y0 = 0; y0 < view.h; y0 += kBandRows) {
            const int y1 = std::min(view.h, y0 + kBandRows);
            bool differs = false;
            for (int y = y0; y < y1 && !differs; ++y) {
                const uint8_t* shown = base + static_cast<size_t>(view.y + y) * static_cast<size_t>(s->pitch) + static_cast<size_t>(view.x) * 4;
                differs = std::memcmp(shown, frame.row(y), rowBytes) != 0;
            }
            if (!differs) continue;
            copyRows(frame, view, y0, y1);
            lastRows_ += y1 - y0;
            const int top = view.y + y0;
            if (!rects_.empty() && rects_.back().y + rects_.back().h == top) {
                rects_.back().h += y1 - y0;
            } else if (static_cast<int>(rects_.size()) < kMaxRects) {
                rects_.push_back({view.x, top, view.w, y1 - y0});
            } else {
                SDL_Rect& r = rects_.back();
                r.h = view.y + y1 - r.y;
            }
        }
        if (!rects_.empty()) SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size()));
        if (lastRows_ * 4 > view.h * 3) sendWhole_ = kWholeFrames;
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    valid_ = true;
    lastView_ = view;
    if (capture) {
        capture->resize(s->w, s->h);
        if (SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_ARGB8888, capture->pixels(),
                              s->w * 4) != 0) {
            log::warning("Could not read the window back: {}", SDL_GetError());
        }
    }
}

}  // namespace eng
