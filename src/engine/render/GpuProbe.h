// How the window should show our frames. Everything is drawn in software, so the GPU only puts
// a finished picture on screen: worth it with real hardware, but a software GL (llvmpipe,
// softpipe) spends most of a core, on a dozen threads, copying what we already drew.
#pragma once

struct SDL_Renderer;

namespace eng::gpu {

// True when this machine has no GPU device any GL could use (Linux: no DRM node, no NVIDIA
// device), so every GL would be a software one. Decided without loading a GL driver.
bool noGpuDevice();
// True when the renderer draws through a software GL; false for any other renderer.
bool isSoftwareGl(SDL_Renderer* renderer);

}  // namespace eng::gpu
