// Keeps the reference program's ball in play for bench/match_cost.sh: reads its 640 x 480 window
// through Xlib, finds the ball (a bright green sphere) in the lower field and the paddle (yellow)
// on its row, and moves the pointer through XTest so the paddle stays under the ball; a click now
// and then launches a ball resting on the paddle. The paddle follows relative pointer motion, so
// the tracker steers by the difference it sees, never by absolute positions.
// Usage: match_cost_tracker WINDOW_ID SECONDS   (prints how often it saw the ball and the balls
// lost, read from the column of spare paddles at the left)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {
// The field of the reference program's window, in its pixels.
constexpr int kFieldLeft = 40, kFieldRight = 600;
constexpr int kBallTop = 290, kBallBottom = 445;
constexpr int kPaddleTop = 438, kPaddleBottom = 465;
// The column of spare paddles (one per life left).
constexpr int kLivesLeft = 3, kLivesRight = 33, kLivesTop = 360, kLivesBottom = 480;
// Paddle centres the walls allow; asking for more only drifts the pointer.
constexpr int kPaddleMin = 68, kPaddleMax = 572;

struct Rgb {
    int r, g, b;
};
Rgb rgbAt(XImage* img, int x, int y) {
    const unsigned long p = XGetPixel(img, x, y);
    return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
}
bool ballPixel(Rgb c) { return c.g > c.r + 45 && c.g > 130 && c.b < c.g; }
// The paddle's gold, redder than the olive field around it.
bool paddlePixel(Rgb c) { return c.r > 140 && c.r > c.g + 18 && c.b < 80; }

// Gold pixels in the column of spare paddles: fewer when a ball is lost.
int livesGold(XImage* img) {
    int n = 0;
    for (int y = kLivesTop; y < kLivesBottom && y < img->height; ++y) {
        for (int x = kLivesLeft; x < kLivesRight; ++x) n += paddlePixel(rgbAt(img, x, y)) ? 1 : 0;
    }
    return n;
}

// Mean x of the pixels in a band that pass the test; -1 when none do.
template <class Test>
int meanX(XImage* img, int top, int bottom, Test test) {
    long sum = 0, n = 0;
    for (int y = top; y < bottom && y < img->height; y += 2) {
        for (int x = kFieldLeft; x < kFieldRight && x < img->width; ++x) {
            if (test(rgbAt(img, x, y))) {
                sum += x;
                ++n;
            }
        }
    }
    return n >= 3 ? static_cast<int>(sum / n) : -1;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WINDOW_ID SECONDS\n", argv[0]);
        return 2;
    }
    const Window win = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
    const double seconds = std::atof(argv[2]);
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "tracker: no display\n");
        return 1;
    }
    using clock = std::chrono::steady_clock;
    const auto start = clock::now();
    auto lastClick = start - std::chrono::seconds(10);
    bool pressed = false;
    long frames = 0, seen = 0;
    int lost = 0, gold = -1;
    while (std::chrono::duration<double>(clock::now() - start).count() < seconds) {
        XImage* img = XGetImage(dpy, win, 0, 0, 640, 480, AllPlanes, ZPixmap);
        if (img) {
            ++frames;
            const int ball = meanX(img, kBallTop, kBallBottom, ballPixel);
            const int paddle = meanX(img, kPaddleTop, kPaddleBottom, paddlePixel);
            const int g = livesGold(img);
            XDestroyImage(img);
            // A spare paddle is about 40 gold pixels; smaller changes are its shine.
            if (gold >= 0 && g < gold - 25) ++lost;
            if (gold < 0 || g < gold - 25 || g > gold + 25) gold = g;
            if (ball >= 0) ++seen;
            if (ball >= 0 && paddle >= 0) {
                const int delta = std::clamp(ball, kPaddleMin, kPaddleMax) - paddle;
                // Part of the way each time: the game shows the move a frame or two later.
                if (std::abs(delta) > 2) XTestFakeRelativeMotionEvent(dpy, delta * 2 / 3, 0, CurrentTime);
            }
        }
        // The game reads the button's state once a frame, so a click is held for a few of them.
        const auto now = clock::now();
        if (!pressed && now - lastClick > std::chrono::milliseconds(1500)) {
            XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
            pressed = true;
            lastClick = now;
        } else if (pressed && now - lastClick > std::chrono::milliseconds(150)) {
            XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
            pressed = false;
        }
        XFlush(dpy);
        std::this_thread::sleep_for(std::chrono::milliseconds(8));
    }
    if (pressed) XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
    std::printf("tracker: %ld frames read, ball low in %ld, %d balls lost\n", frames, seen, lost);
    XCloseDisplay(dpy);
    return 0;
}
