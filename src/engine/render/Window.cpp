#include "engine/render/Window.h"

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/render/GpuProbe.h"
#include "engine/platform/SdlEvents.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace eng {

IntRect Window::letterbox(int w, int h) {
    if (w <= 0 || h <= 0) return {0, 0, 0, 0};
    const float aspect = static_cast<float>(w) / static_cast<float>(h);
    int vw = w, vh = h;
    if (aspect > kWidestAspect) vw = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * kWidestAspect)));
    if (aspect < kNarrowestAspect) vh = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) / kNarrowestAspect)));
    return {(w - vw) / 2, (h - vh) / 2, vw, vh};
}

namespace {
// The display a window at this place would show on: the one holding enough of its top edge to be
// grabbed (at least a title bar's worth), or none.
int displayShowing(const IntRect& r) {
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect b{};
        if (SDL_GetDisplayBounds(i, &b) != 0) continue;
        const IntRect top = IntRect{r.x, r.y, r.w, std::min(r.h, 64)}.intersect({b.x, b.y, b.w, b.h});
        if (top.w >= std::min(r.w, 100) && top.h >= std::min(r.h, 32)) return i;
    }
    return -1;
}

// Where the window opens: the place asked for when a screen shows it, else centred on the first
// screen; never larger than the screen's usable area (its aspect kept).
IntRect openingPlace(const WindowOptions& o) {
    IntRect r{o.x, o.y, std::max(64, o.width), std::max(64, o.height)};
    int display = o.x == WindowOptions::kCentered || o.y == WindowOptions::kCentered ? -1 : displayShowing(r);
    const bool placed = display >= 0;
    if (!placed) display = 0;
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(display, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        const float fit = std::min({1.f, static_cast<float>(usable.w) / static_cast<float>(r.w),
                                    static_cast<float>(usable.h) / static_cast<float>(r.h)});
        r.w = std::max(64, static_cast<int>(static_cast<float>(r.w) * fit));
        r.h = std::max(64, static_cast<int>(static_cast<float>(r.h) * fit));
    }
    if (!placed) {
        r.x = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display));
        r.y = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(display));
    }
    return r;
}

void setIcon(SDL_Window* w, const std::string& relative) {
    if (relative.empty()) return;
    const std::string path = files::dataPath() + "/" + relative;
    SDL_Surface* icon = IMG_Load(path.c_str());
    if (!icon) {
        log::warning("The window has no icon: {} cannot be read ({})", path, IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(w, icon);
    SDL_FreeSurface(icon);
}
}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& o, std::string& error) {
    // The mouse also produces finger events, so one input path serves mouse and touch.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Without a display SDL falls back to drivers that show nothing; a window there would run
    // unseen until killed.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy" || driver.empty()) {
        error = "no display (SDL found only its '" + driver + "' video driver, which shows nothing)";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<Window> w(new Window());
    const IntRect place = openingPlace(o);
    w->window_ = SDL_CreateWindow(o.title.c_str(), place.x, place.y, place.w, place.h,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->window_) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w->window_, 135, 240);
    setIcon(w->window_, o.icon);
    w->noteWindowedPlace();
    // A software GL would spend most of a core showing what we already drew: with no GPU the
    // window's own surface shows it. A renderer asked for by name (SDL_RENDER_DRIVER) is obeyed.
    PresentPath path = o.present;
    if (path == PresentPath::Auto) path = (SDL_GetHint(SDL_HINT_RENDER_DRIVER) || !gpu::noGpuDevice()) ? PresentPath::Renderer : PresentPath::Surface;
    if (path == PresentPath::Renderer && !w->openRenderer(o, error)) return nullptr;
    // SDL's own software renderer would only add a copy on top of the surface.
    if (path == PresentPath::Renderer && o.present == PresentPath::Auto && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) &&
        (gpu::isSoftwareGl(w->renderer_) || w->rendererName_ == "software")) {
        log::info("No GPU renderer here ({}): showing frames through the window surface", w->rendererName_);
        SDL_DestroyRenderer(w->renderer_);
        w->renderer_ = nullptr;
        path = PresentPath::Surface;
    }
    if (path == PresentPath::Surface) {
        std::string why;
        if (w->surface_.open(w->window_, why)) {
            w->rendererName_ = "window surface";
        } else {
            log::warning("The window surface cannot show frames ({}); using a renderer", why);
            if (!w->openRenderer(o, error)) return nullptr;
        }
    }
    if (o.fullscreen) w->setFullscreen(true);
    w->refreshSize();
    log::info("Window {} x {} points, drawing {} x {} pixels, shown through the {}{}", w->winW_, w->winH_, w->drawW_,
              w->drawH_, w->renderer_ ? w->rendererName_ + " renderer" : w->rendererName_, w->vsync_ ? ", vsync on" : ", vsync off");
    Window* raw = w.get();
    w->listener_ = SdlEvents::addListener([raw](const SDL_Event& e) {
        if (e.type == SDL_WINDOWEVENT && e.window.windowID == SDL_GetWindowID(raw->window_) &&
            (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED ||
             e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)) {
            raw->refreshSize();
            raw->noteWindowedPlace();
        } else if (e.type == SDL_WINDOWEVENT && e.window.windowID == SDL_GetWindowID(raw->window_) &&
                   (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED)) {
            // The display may have thrown the window's pixels away: send them all again.
            raw->surface_.invalidate();
            raw->wholeDue_ = true;
        } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && e.key.repeat == 0) {
            raw->setFullscreen(!raw->fullscreen());
        }
    });
    return w;
}

bool Window::openRenderer(const WindowOptions& o, std::string& error) {
    Uint32 rflags = SDL_RENDERER_ACCELERATED;
    if (o.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
    renderer_ = SDL_CreateRenderer(window_, -1, rflags);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error = SDL_GetError();
        return false;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        rendererName_ = info.name ? info.name : "";
    }
    return true;
}

namespace {
int displayRefreshRate(SDL_Window* window) {
    SDL_DisplayMode mode{};
    if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
    return 60;
}
}  // namespace

Window::~Window() {
    if (listener_) SdlEvents::removeListener(listener_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (window_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }

void Window::setFullscreen(bool on) {
    if (on == fullscreen()) return;
    if (on) {
        noteWindowedPlace();
        // A window manager makes a fullscreen window the screen's size, and gives it its old
        // place back after. Without one nobody does, yet SDL reports the screen's size at once,
        // and the picture came out too big for the window: there the window is sized and placed
        // by hand, both ways.
        fullscreenByHand_ = !hasWindowManager();
        SDL_Rect b{};
        if (fullscreenByHand_ && SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &b) == 0) {
            SDL_SetWindowPosition(window_, b.x, b.y);
            SDL_SetWindowSize(window_, b.w, b.h);
        }
    }
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        log::warning("Fullscreen could not be switched {}: {}", on ? "on" : "off", SDL_GetError());
    }
    if (!on && fullscreenByHand_ && !windowed_.empty()) {
        SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
        SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }
    refreshSize();
}

bool Window::hasWindowManager() const {
    // Decorations are the window manager's: a framed window has one. Where SDL cannot tell
    // (not X11), the platform's own compositor does the window manager's part.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) return true;
    return top > 0 || left > 0 || bottom > 0 || right > 0;
}

void Window::noteWindowedPlace() {
    if (fullscreen()) return;
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.w, &windowed_.h);
}

WindowPlacement Window::placement() const {
    // A window manager places a new window's frame where it is asked to: the frame's corner is
    // what gives the same place again (without one there is no frame, and no difference).
    int top = 0, left = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) != 0) top = left = 0;
    return {windowed_.x - left, windowed_.y - top, windowed_.w, windowed_.h, fullscreen()};
}

void Window::refreshSize() {
    wholeDue_ = true;
    refreshRate_ = displayRefreshRate(window_);
    SDL_GetWindowSize(window_, &winW_, &winH_);
    if (!renderer_) {
        surface_.size(drawW_, drawH_);
        surface_.invalidate();
    } else if (SDL_GetRendererOutputSize(renderer_, &drawW_, &drawH_) != 0) {
        drawW_ = winW_;
        drawH_ = winH_;
    }
    view_ = letterbox(drawW_, drawH_);
}

Vector2 Window::windowToScreen(Vector2 p) const {
    const float sx = winW_ > 0 ? static_cast<float>(drawW_) / static_cast<float>(winW_) : 1.f;
    const float sy = winH_ > 0 ? static_cast<float>(drawH_) / static_cast<float>(winH_) : 1.f;
    const float x = p.x * sx - static_cast<float>(view_.x);
    const float y = p.y * sy - static_cast<float>(view_.y);
    return {x, static_cast<float>(view_.h) - y};
}

Vector2 Window::normalizedToScreen(Vector2 n) const {
    const float x = n.x * static_cast<float>(drawW_) - static_cast<float>(view_.x);
    const float y = n.y * static_cast<float>(drawH_) - static_cast<float>(view_.y);
    return {x, static_cast<float>(view_.h) - y};
}

void Window::present(const Image& frame, const std::vector<IntRect>& changed) {
    if (frame.empty()) return;
    const bool whole = wholeDue_;
    wholeDue_ = false;
    if (!renderer_) {
        if (whole) surface_.invalidate();
        surface_.present(frame, view_, capture_, changed);
        capture_ = nullptr;
        return;
    }
    bool fresh = whole;
    if (!texture_ || texW_ != frame.width() || texH_ != frame.height()) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, frame.width(), frame.height());
        texW_ = frame.width();
        texH_ = frame.height();
        if (!texture_) {
            log::error("The window cannot show the frame: {}", SDL_GetError());
            return;
        }
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
        fresh = true;
    }
    if (fresh) {
        SDL_UpdateTexture(texture_, nullptr, frame.pixels(), frame.width() * 4);
    } else {
        for (const IntRect& r : changed) {
            const SDL_Rect part{r.x, r.y, r.w, r.h};
            SDL_UpdateTexture(texture_, &part, frame.pixels() + static_cast<size_t>(r.y) * static_cast<size_t>(frame.width()) + r.x,
                              frame.width() * 4);
        }
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const SDL_Rect dst{view_.x, view_.y, frame.width(), frame.height()};
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
    if (capture_) {
        capture_->resize(drawW_, drawH_);
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, capture_->pixels(), drawW_ * 4) != 0) {
            log::warning("Could not read the window back: {}", SDL_GetError());
        }
        capture_ = nullptr;
    }
    SDL_RenderPresent(renderer_);
}

}  // namespace eng
