// Loading pictures: the art build's RGBA and RGB files are read straight into the picture; every file
// must come out with the pixels SDL_image gives (premultiplied), and a damaged one must fail.
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// What SDL_image reads from the file, premultiplied: the picture every path must agree with.
std::vector<uint32_t> throughSdl(const std::string& path, int& w, int& h) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw) return {};
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) return {};
    w = s->w;
    h = s->h;
    std::vector<uint32_t> out;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) {
            const uint32_t p = row[x], a = p >> 24;
            out.push_back(a == 255 ? p : (a << 24) | (eng::px::scale(p, a) & 0x00ffffffu));
        }
    }
    SDL_FreeSurface(s);
    return out;
}

// A 5 x 3 picture with every alpha from clear to opaque, saved by SDL_image in a format.
std::string writeTestPng(const std::filesystem::path& dir, const char* name, Uint32 format) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < 3; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < 5; ++x) row[x] = eng::px::pack(static_cast<uint32_t>(x * 63 + (x == 4 ? 3 : 0)), 200u, static_cast<uint32_t>(y * 90), 17u);
    }
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, format, 0);
    const std::string path = (dir / name).string();
    IMG_SavePNG(c, path.c_str());
    SDL_FreeSurface(c);
    SDL_FreeSurface(s);
    return path;
}

TEST(ImageLoad, EveryKindOfFileGivesSdlImagesPixels) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tarnwick-image-load";
    std::filesystem::create_directories(dir);
    const std::string data = TW_TEST_DATA_DIR;
    const std::string files[] = {
        data + "/art/backdrops/fire.png",          // opaque and large
        data + "/art/blocks/hex_shadow.png",       // soft edges
        data + "/art/ui/elementalist_basic.png",   // a portrait
        writeTestPng(dir, "rgba.png", SDL_PIXELFORMAT_ABGR8888),
        writeTestPng(dir, "rgb.png", SDL_PIXELFORMAT_RGB24),  // no alpha
        writeTestPng(dir, "indexed.png", SDL_PIXELFORMAT_INDEX8),  // left to SDL_image
    };
    for (const std::string& f : files) {
        int w = 0, h = 0;
        const std::vector<uint32_t> want = throughSdl(f, w, h);
        ASSERT_FALSE(want.empty()) << f;
        eng::Image img;
        std::string error;
        ASSERT_TRUE(img.loadFile(f, error)) << f << ": " << error;
        ASSERT_EQ(img.width(), w) << f;
        ASSERT_EQ(img.height(), h) << f;
        EXPECT_TRUE(std::equal(want.begin(), want.end(), img.pixels())) << f;
        EXPECT_TRUE(img.hasRuns()) << f;
    }
    std::filesystem::remove_all(dir);
}

TEST(ImageLoad, ADamagedOrMissingFileFailsWithAReason) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "tarnwick-image-damaged";
    std::filesystem::create_directories(dir);
    // The first half of a real picture: its header is sound, its data ends early.
    std::ifstream in(std::string(TW_TEST_DATA_DIR) + "/art/blocks/hex_base.png", std::ios::binary);
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string cut = (dir / "cut.png").string();
    std::ofstream(cut, std::ios::binary) << whole.substr(0, whole.size() / 2);
    for (const std::string& f : {cut, (dir / "absent.png").string()}) {
        eng::Image img;
        std::string error;
        EXPECT_FALSE(img.loadFile(f, error)) << f;
        EXPECT_FALSE(error.empty()) << f;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
