/*
 * Brings up SDL video, a window and an OpenGL 3.3 core context in that order, and takes them down
 * in reverse. OpenWindow and OpenOffscreen both go through Open, which returns null and fills in
 * the problem text when a step fails. SDL's video state belongs to the whole process and ends with
 * the object, so two of these cannot live side by side.
 */
#include "app/desktop/gl_context.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

namespace vantrel::app {

std::unique_ptr<GlContext> GlContext::Open(const char* driver, int width, int height, unsigned flags,
                                           std::string& problem) {
    // A null driver leaves the choice to SDL.
    if (SDL_VideoInit(driver) != 0) {
        problem = std::string("no video driver") + (driver ? std::string(" '") + driver + "'" : "") + ": " +
                  SDL_GetError();
        return nullptr;
    }
    // SDL reads these when it makes the window and context, so they must be set before either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The 3D picture is always drawn into a framebuffer of its own; a window without depth lets
    // software GL copy pixels onto it by its fast path.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    std::unique_ptr<GlContext> gl(new GlContext());
    gl->window_ = SDL_CreateWindow("Vantrel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_OPENGL | flags);
    if (gl->window_ == nullptr) {
        problem = std::string("cannot open a window: ") + SDL_GetError();
        SDL_VideoQuit();
        return nullptr;
    }
    gl->context_ = SDL_GL_CreateContext(gl->window_);
    if (gl->context_ == nullptr) {
        problem = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;  // the destructor closes the window
    }
    return gl;
}

std::unique_ptr<GlContext> GlContext::OpenWindow(int width, int height, std::string& problem) {
    auto gl = Open(nullptr, width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI, problem);
    // The swap interval applies to the current context, which Open has just made; a refusal leaves
    // vsync_ false and the window still usable.
    if (gl) gl->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    return gl;
}

std::unique_ptr<GlContext> GlContext::OpenOffscreen(std::string& problem) {
    std::string offscreenProblem;
    // The first failure is held back until the second try fails too, so the caller gets both
    // reasons or none.
    if (auto gl = Open("offscreen", 16, 16, SDL_WINDOW_HIDDEN, offscreenProblem)) return gl;
    std::string displayProblem;
    if (auto gl = Open(nullptr, 16, 16, SDL_WINDOW_HIDDEN, displayProblem)) return gl;
    problem = offscreenProblem + "; " + displayProblem + " (try under xvfb-run)";
    return nullptr;
}

GlContext::~GlContext() {
    // The context goes before its window, and video last because both depend on it.
    if (context_ != nullptr) SDL_GL_DeleteContext(context_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_VideoQuit();
}

std::string GlContext::Describe() const {
    const auto text = [](GLenum name) {
        // glGetString can return null, from which a std::string must not be built.
        const auto* value = reinterpret_cast<const char*>(glGetString(name));
        return std::string(value != nullptr ? value : "?");
    };
    return text(GL_RENDERER) + ", OpenGL " + text(GL_VERSION);
}

bool GlContext::IsSoftware() const {
    const auto* value = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string renderer = value != nullptr ? value : "";
    // Mesa's rasterisers on the processor.
    for (const char* name : {"llvmpipe", "softpipe", "swrast"}) {
        if (renderer.find(name) != std::string::npos) return true;
    }
    return false;
}

}  // namespace vantrel::app
