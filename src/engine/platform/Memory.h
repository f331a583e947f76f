// Giving memory back to the system. The C library keeps freed memory for reuse, so a process's
// resident size only grows: after a screen is left its pictures would stay counted. Large blocks
// are given their own pages (returned the moment they are freed), and what small ones leave is
// handed back after each scene switch.
#pragma once

namespace eng::memory {

// Once at start-up: large blocks (decoded pictures, music) always come from and go back to the system.
void configure();
// Returns freed memory the allocator still holds (cheap enough for a scene switch, not a frame).
void returnFreed();

}  // namespace eng::memory
