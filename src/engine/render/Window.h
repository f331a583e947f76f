// The desktop window: portrait, resizable, high-DPI aware, F11 toggles fullscreen, vsync where
// the driver has it. The frame we draw is shown 1:1 in the letterboxed game view: its aspect is
// kept between kNarrowestAspect and 9:16 and the rest of the window is black.
//
// It is shown through an SDL renderer (a texture on the GPU) where there is a GPU, and through
// the window's own surface where any GL would be a software one (see GpuProbe.h).
#pragma once

#include "engine/Math.h"
#include "engine/render/Image.h"
#include "engine/render/Painter.h"
#include "engine/render/SurfacePresenter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

// How frames reach the screen.
enum class PresentPath {
    Auto,      // a renderer on a real GPU, else the window surface
    Surface,   // the window's surface, no renderer
    Renderer,  // an SDL renderer (accelerated if there is one)
};

struct WindowOptions {
    static constexpr int kCentered = INT32_MIN;

    int width = 540;
    int height = 960;
    // The top-left corner's place on the desktop; centred when not given or when no screen shows
    // that place now (a monitor since unplugged). A window larger than its screen is shrunk to fit.
    int x = kCentered;
    int y = kCentered;
    bool fullscreen = false;
    bool vsync = true;
    PresentPath present = PresentPath::Auto;
    std::string title = "Tarnwick";
    // The window's icon, a PNG under the packed-data folder; none when it cannot be read.
    std::string icon = "art/app/icon.png";
};

// Where the window is when it is not fullscreen, and whether it is fullscreen now: what a next
// start needs to open it the same way.
struct WindowPlacement {
    int x = 0, y = 0, width = 0, height = 0;
    bool fullscreen = false;
};

class Window {
public:
    // Widest and narrowest game views (width / height); beyond them the view is letterboxed.
    static constexpr float kWidestAspect = 9.f / 16.f;
    static constexpr float kNarrowestAspect = 0.45f;

    ~Window();
    // Opens the window; null with a reason when there is no display or no renderer.
    static std::unique_ptr<Window> open(const WindowOptions& o, std::string& error);
    // The game view inside a drawable area of w x h pixels.
    static IntRect letterbox(int w, int h);

    // The game view in drawable pixels.
    IntRect viewRect() const { return view_; }
    int drawableWidth() const { return drawW_; }
    int drawableHeight() const { return drawH_; }
    // Whether presenting waits for the display (as the renderer reports it; the loop checks).
    bool vsync() const { return vsync_; }
    // The display's refresh rate in Hz (60 when it does not say).
    int refreshRate() const { return refreshRate_; }
    // True when frames go through the window surface instead of a renderer.
    bool surfacePath() const { return !renderer_; }
    // The way frames are shown ("opengl", "software", "window surface"...), for logs and bug reports.
    const std::string& rendererName() const { return rendererName_; }
    bool fullscreen() const;
    void setFullscreen(bool on);
    // Whether a window manager frames the window (none on a bare X server).
    bool hasWindowManager() const;
    WindowPlacement placement() const;
    // Recomputes the sizes (the window calls it on resize events).
    void refreshSize();

    // Window coordinates (SDL points, origin top-left) to screen pixels (origin bottom-left).
    Vector2 windowToScreen(Vector2 p) const;
    // Window-relative 0..1 coordinates (finger events) to screen pixels.
    Vector2 normalizedToScreen(Vector2 n) const;

    // Where the frame can be drawn in place in the window's surface (see SurfacePresenter), or null.
    uint32_t* frameMemory() { return renderer_ ? nullptr : surface_.frameMemory(view_); }
    // Shows the frame in the game view; only the rectangles changed (frame pixels) need be sent.
    void present(const Image& frame, const std::vector<IntRect>& changed);
    // Whether the window must be sent the whole frame, changed or not (it was resized, shown or
    // uncovered and may have lost its pixels).
    bool wholeFrameDue() const { return wholeDue_ || (!renderer_ && !surface_.valid()); }
    // Makes the next present also copy what the window shows into out (tests).
    void captureNextPresent(Image* out) { capture_ = out; }
    bool capturePending() const { return capture_ != nullptr; }

    SDL_Window* sdlWindow() const { return window_; }

private:
    Window() = default;
    bool openRenderer(const WindowOptions& o, std::string& error);
    // Follows the window's place while it is not fullscreen.
    void noteWindowedPlace();
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    SurfacePresenter surface_;
    int texW_ = 0, texH_ = 0;
    int winW_ = 0, winH_ = 0;
    int drawW_ = 0, drawH_ = 0;
    IntRect view_;
    // The window's place while not fullscreen, kept through fullscreen to go back to.
    IntRect windowed_;
    // Fullscreen was made by sizing the window to the screen (no window manager did it).
    bool fullscreenByHand_ = false;
    bool vsync_ = false;
    int refreshRate_ = 60;
    std::string rendererName_;
    int listener_ = 0;
    Image* capture_ = nullptr;
    bool wholeDue_ = true;
};

}  // namespace eng
