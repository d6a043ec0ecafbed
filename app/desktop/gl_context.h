#pragma once

#include <memory>
#include <optional>
#include <string>

struct SDL_Window;

namespace vantrel::app {

// An SDL window with a current OpenGL 3.3 core context. SDL is started here and stopped with it.
class GlContext {
  public:
    // A window to play in: resizable, high-DPI, vsync where the driver gives it.
    static std::unique_ptr<GlContext> OpenWindow(int width, int height, std::string& problem);
    // No display needed: SDL's offscreen driver (Mesa's EGL), else a hidden window on the display
    // there is (say, Xvfb).
    static std::unique_ptr<GlContext> OpenOffscreen(std::string& problem);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    SDL_Window* Window() const { return window_; }
    void* Context() const { return context_; }
    bool VsyncOn() const { return vsync_; }
    // What the context is, for the log: "llvmpipe (LLVM 15.0.6, 256 bits), 4.5 (Core Profile) Mesa".
    std::string Describe() const;
    // Drawn by the processor, not a graphics card.
    bool IsSoftware() const;

  private:
    GlContext() = default;
    static std::unique_ptr<GlContext> Open(const char* driver, int width, int height, unsigned flags,
                                           std::string& problem);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
};

}  // namespace vantrel::app
