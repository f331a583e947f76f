#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace eng {

uint64_t Image::nextStamp() {
    // Pictures are made on worker threads too.
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

Image::Image(const Image& o)
    : w_(o.w_), h_(o.h_), px_(o.pixels(), o.pixels() + static_cast<size_t>(o.w_) * static_cast<size_t>(o.h_)),
      rowStart_(o.rowStart_), runs_(o.runs_), opaque_(o.opaque_), stamp_(o.stamp_) {}

Image& Image::operator=(const Image& o) {
    if (this != &o) *this = Image(o);
    return *this;
}

void Image::borrow(uint32_t* pixels, int w, int h) {
    stamp_ = 0;
    w_ = std::max(0, w);
    h_ = std::max(0, h);
    borrowed_ = pixels;
    std::vector<uint32_t>().swap(px_);
    rowStart_.clear();
    runs_.clear();
    opaque_ = false;
}

void Image::resize(int w, int h) {
    stamp_ = 0;
    borrowed_ = nullptr;
    w_ = std::max(0, w);
    h_ = std::max(0, h);
    px_.resize(static_cast<size_t>(w_) * static_cast<size_t>(h_));
    rowStart_.clear();
    runs_.clear();
    opaque_ = false;
}

void Image::buildRuns() {
    stamp_ = 0;
    runs_.clear();
    rowStart_.assign(static_cast<size_t>(h_) + 1, 0);
    for (int y = 0; y < h_; ++y) {
        rowStart_[static_cast<size_t>(y)] = static_cast<uint32_t>(runs_.size());
        const uint32_t* r = row(y);
        int x = 0;
        while (x < w_) {
            while (x < w_ && (r[x] >> 24) == 0) ++x;
            if (x >= w_) break;
            const bool op = (r[x] >> 24) == 255;
            int e = x;
            // Runs are split where opacity changes, and kept below the 16-bit length limit.
            while (e < w_ && (r[e] >> 24) != 0 && ((r[e] >> 24) == 255) == op && e - x < 65535) ++e;
            runs_.push_back({static_cast<uint16_t>(x), static_cast<uint16_t>(e - x), static_cast<uint8_t>(op ? 1 : 0)});
            x = e;
        }
    }
    rowStart_[static_cast<size_t>(h_)] = static_cast<uint32_t>(runs_.size());
    // One opaque run the width of each row.
    opaque_ = !empty() && runs_.size() == static_cast<size_t>(h_) &&
              std::all_of(runs_.begin(), runs_.end(), [this](const PixelRun& r) { return r.opaque && r.x == 0 && r.len == w_; });
}

bool Image::pngSize(const std::string& path, int& w, int& h) {
    // The signature, then the IHDR chunk: its length and name, then width and height (big-endian).
    unsigned char head[24];
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    const size_t got = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (got != sizeof head || std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
    auto be = [&](int at) {
        return (static_cast<uint32_t>(head[at]) << 24) | (static_cast<uint32_t>(head[at + 1]) << 16) |
               (static_cast<uint32_t>(head[at + 2]) << 8) | static_cast<uint32_t>(head[at + 3]);
    };
    const uint32_t pw = be(16), ph = be(20);
    if (pw == 0 || ph == 0 || pw > 16384 || ph > 16384) return false;
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
    return true;
}

namespace {
// Premultiplied ARGB of a straight-alpha ARGB pixel.
inline uint32_t premultiplied(uint32_t p) {
    const uint32_t a = p >> 24;
    return a == 255 ? p : (a << 24) | (px::scale(p, a) & 0x00ffffffu);
}

enum class PngRead { Done, NotThisKind, Failed };

// libpng's reports go into the load's error instead of onto stderr; warnings change nothing read.
void pngError(png_structp png, png_const_charp message) {
    if (auto* error = static_cast<std::string*>(png_get_error_ptr(png))) *error = std::string("the PNG data is damaged: ") + message;
    png_longjmp(png, 1);
}
void pngWarning(png_structp, png_const_charp) {}

// Reads an 8-bit RGBA or RGB PNG (what the art build writes) row by row straight into the
// picture's own buffer: SDL_image would hold its surface and a converted copy beside ours, three
// pictures' worth at once, which for a backdrop made the peak of a whole session. Other kinds are
// left to SDL_image. No object with a destructor lives in this frame: libpng reports errors by
// longjmp.
PngRead readRgbaPng(std::FILE* f, Image& out, std::string& error) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, pngError, pngWarning);
    if (!png) return PngRead::Failed;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return PngRead::Failed;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return PngRead::Failed;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    const int type = png_get_color_type(png, info);
    // A colour key (tRNS) on an RGB file is SDL_image's to apply.
    const bool rgb = type == PNG_COLOR_TYPE_RGB && !png_get_valid(png, info, PNG_INFO_tRNS);
    if (png_get_bit_depth(png, info) != 8 || (type != PNG_COLOR_TYPE_RGB_ALPHA && !rgb) ||
        png_get_interlace_type(png, info) != PNG_INTERLACE_NONE) {
        png_destroy_read_struct(&png, &info, nullptr);
        return PngRead::NotThisKind;
    }
    // An opaque picture gets its alpha byte added as it is read.
    if (rgb) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    const int w = static_cast<int>(png_get_image_width(png, info)), h = static_cast<int>(png_get_image_height(png, info));
    out.resize(w, h);
    for (int y = 0; y < h; ++y) {
        // Four bytes R, G, B, A per pixel, turned into one ARGB word in place.
        uint32_t* row = out.row(y);
        auto* bytes = reinterpret_cast<png_bytep>(row);
        png_read_row(png, bytes, nullptr);
        for (int x = 0; x < w; ++x) {
            const png_bytep b = bytes + static_cast<size_t>(x) * 4;
            row[x] = premultiplied(px::pack(b[3], b[0], b[1], b[2]));
        }
    }
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return PngRead::Done;
}
}  // namespace

bool Image::loadFile(const std::string& path, std::string& error) {
    if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
        unsigned char sig[8] = {};
        const bool png = std::fread(sig, 1, sizeof sig, f) == sizeof sig && png_sig_cmp(sig, 0, sizeof sig) == 0;
        PngRead r = PngRead::NotThisKind;
        if (png) {
            std::rewind(f);
            r = readRgbaPng(f, *this, error);
        }
        std::fclose(f);
        if (r == PngRead::Done) {
            buildRuns();
            return true;
        }
        if (r == PngRead::Failed) {
            resize(0, 0);
            if (error.empty()) error = "the PNG cannot be read";
            return false;
        }
    }
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) {
        error = IMG_GetError();
        return false;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    resize(s->w, s->h);
    SDL_LockSurface(s);
    for (int y = 0; y < h_; ++y) {
        const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        uint32_t* dst = row(y);
        for (int x = 0; x < w_; ++x) dst[x] = premultiplied(src[x]);
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    buildRuns();
    return true;
}

bool Image::savePng(const std::string& path, std::string& error) const {
    if (empty()) {
        error = "the image is empty";
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    SDL_LockSurface(s);
    for (int y = 0; y < h_; ++y) {
        auto* dst = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        const uint32_t* src = row(y);
        for (int x = 0; x < w_; ++x) {
            const uint32_t p = src[x];
            const uint32_t a = p >> 24;
            if (a == 255 || a == 0) {
                dst[x] = a == 0 ? 0u : p;
                continue;
            }
            auto un = [&](uint32_t c) { return std::min(255u, (c * 255u + a / 2) / a); };
            dst[x] = px::pack(a, un((p >> 16) & 255u), un((p >> 8) & 255u), un(p & 255u));
        }
    }
    SDL_UnlockSurface(s);
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) error = IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
}

namespace {
// One axis of a separable resample: for each output index, the first source index and weights.
struct Taps {
    std::vector<int> first;
    std::vector<int> count;
    std::vector<float> weights;
    int maxCount = 0;
};

Taps makeTaps(int srcN, int dstN) {
    Taps t;
    const float scale = static_cast<float>(dstN) / static_cast<float>(srcN);
    const float support = scale < 1.f ? 1.f / scale : 1.f;
    t.maxCount = static_cast<int>(std::ceil(support * 2.f)) + 2;
    t.first.resize(static_cast<size_t>(dstN));
    t.count.resize(static_cast<size_t>(dstN));
    t.weights.assign(static_cast<size_t>(dstN) * static_cast<size_t>(t.maxCount), 0.f);
    for (int i = 0; i < dstN; ++i) {
        const float center = (static_cast<float>(i) + 0.5f) / scale;
        int lo = static_cast<int>(std::floor(center - support));
        int hi = static_cast<int>(std::ceil(center + support));
        lo = std::max(lo, 0);
        hi = std::min(hi, srcN - 1);
        float sum = 0.f;
        int n = 0;
        float* w = &t.weights[static_cast<size_t>(i) * static_cast<size_t>(t.maxCount)];
        for (int s = lo; s <= hi && n < t.maxCount; ++s) {
            const float d = std::fabs((static_cast<float>(s) + 0.5f - center) / support);
            const float wt = d < 1.f ? 1.f - d : 0.f;
            w[n++] = wt;
            sum += wt;
        }
        if (sum <= 0.f) {
            // Degenerate: take the nearest pixel.
            lo = std::clamp(static_cast<int>(center), 0, srcN - 1);
            n = 1;
            w[0] = 1.f;
            sum = 1.f;
        }
        for (int k = 0; k < n; ++k) w[k] /= sum;
        t.first[static_cast<size_t>(i)] = lo;
        t.count[static_cast<size_t>(i)] = n;
    }
    return t;
}
}  // namespace

void Image::resampleInto(Image& out, int w, int h, bool flipX, bool flipY, uint32_t tint, uint32_t alpha) const {
    w = std::max(1, w);
    h = std::max(1, h);
    out.resize(w, h);
    if (empty()) {
        std::fill_n(out.pixels(), static_cast<size_t>(out.w_) * static_cast<size_t>(out.h_), 0u);
        out.buildRuns();
        return;
    }
    const Taps tx = makeTaps(w_, w);
    const Taps ty = makeTaps(h_, h);
    // Horizontal pass into floats (4 channels), one source row at a time as the vertical pass
    // reaches it: a ring of the few rows one output row needs, not a float copy of the whole
    // picture (tens of megabytes for a backdrop).
    const int ring = std::max(1, ty.maxCount);
    std::vector<float> rows(static_cast<size_t>(ring) * static_cast<size_t>(w) * 4);
    std::vector<int> rowIn(static_cast<size_t>(ring), -1);
    auto filteredRow = [&](int sy) -> const float* {
        const size_t slot = static_cast<size_t>(sy % ring);
        float* out = &rows[slot * static_cast<size_t>(w) * 4];
        if (rowIn[slot] == sy) return out;
        rowIn[slot] = sy;
        const uint32_t* src = row(sy);
        for (int x = 0; x < w; ++x) {
            const int ox = flipX ? w - 1 - x : x;
            float a = 0, r = 0, g = 0, b = 0;
            const float* wt = &tx.weights[static_cast<size_t>(x) * static_cast<size_t>(tx.maxCount)];
            for (int k = 0; k < tx.count[static_cast<size_t>(x)]; ++k) {
                const uint32_t p = src[tx.first[static_cast<size_t>(x)] + k];
                a += wt[k] * static_cast<float>(p >> 24);
                r += wt[k] * static_cast<float>((p >> 16) & 255u);
                g += wt[k] * static_cast<float>((p >> 8) & 255u);
                b += wt[k] * static_cast<float>(p & 255u);
            }
            float* t = &out[static_cast<size_t>(ox) * 4];
            t[0] = a; t[1] = r; t[2] = g; t[3] = b;
        }
        return out;
    };
    // Premultiplied: the tint's alpha scales every channel, its colour only red, green and blue.
    const float ta = static_cast<float>(std::min(alpha, 255u)) / 255.f;
    const float tr = static_cast<float>((tint >> 16) & 255u) / 255.f * ta;
    const float tg = static_cast<float>((tint >> 8) & 255u) / 255.f * ta;
    const float tb = static_cast<float>(tint & 255u) / 255.f * ta;
    std::vector<const float*> taps(static_cast<size_t>(ring));
    for (int y = 0; y < h; ++y) {
        const int oy = flipY ? h - 1 - y : y;
        uint32_t* dst = out.row(oy);
        const float* wt = &ty.weights[static_cast<size_t>(y) * static_cast<size_t>(ty.maxCount)];
        const int first = ty.first[static_cast<size_t>(y)];
        const int count = std::min(ty.count[static_cast<size_t>(y)], ring);
        for (int k = 0; k < count; ++k) taps[static_cast<size_t>(k)] = filteredRow(first + k);
        for (int x = 0; x < w; ++x) {
            float a = 0, r = 0, g = 0, b = 0;
            for (int k = 0; k < count; ++k) {
                const float* t = taps[static_cast<size_t>(k)] + static_cast<size_t>(x) * 4;
                a += wt[k] * t[0];
                r += wt[k] * t[1];
                g += wt[k] * t[2];
                b += wt[k] * t[3];
            }
            auto q = [](float v, float lim) { return static_cast<uint32_t>(std::clamp(v + 0.5f, 0.f, lim)); };
            const uint32_t qa = q(a * ta, 255.f);
            const float la = static_cast<float>(qa);
            dst[x] = px::pack(qa, q(r * tr, la), q(g * tg, la), q(b * tb, la));
        }
    }
    out.buildRuns();
}

}  // namespace eng
