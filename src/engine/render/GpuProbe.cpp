/*
 * Tells real GPUs from software GL in two ways: noGpuDevice() looks for device nodes on Linux, and
 * isSoftwareGl() asks a live renderer's GL for its name. When the question cannot be answered,
 * isSoftwareGl() says false.
 */
#include "engine/render/GpuProbe.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace eng::gpu {

bool noGpuDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code ec;
    // With the error code, a missing directory gives an empty loop instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return false;
    }
    return !std::filesystem::exists("/dev/nvidiactl", ec);
#else
    // Phones and the other desktops always have a GPU behind their renderers.
    return false;
#endif
}

bool isSoftwareGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
    // A prefix test, so "opengles2" passes as well as "opengl".
    if (std::strncmp(info.name, "opengl", 6) != 0) return false;
    // The GL renderer made its context current on this thread.
    using GetString = const unsigned char*(SDLCALL*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* what = getString(kGlRenderer);
    if (!what) return false;
    const std::string name(reinterpret_cast<const char*>(what));
    // The name may carry more text around these words, hence a substring search.
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "SWR"}) {
        if (name.find(soft) != std::string::npos) return true;
    }
    return false;
}

}  // namespace eng::gpu
