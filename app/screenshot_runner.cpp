#include "app/screenshot_runner.h"

#include <iostream>
#include <stdexcept>

#include "app/desktop/gl_context.h"
#include "app/desktop/gl_renderer.h"
#include "app/desktop/gl_widgets.h"
#include "app/desktop/offscreen_target.h"
#include "app/desktop/scene_painter.h"
#include "app/headless_runner.h"
#include "engine/data/catalogue.h"
#include "engine/object/world.h"

namespace vantrel::app {

namespace {

// Draws only the last frame: the picture is of where the run ended.
class ScreenshotFrontend final : public Frontend {
  public:
    ScreenshotFrontend(const RunOptions& options, const GlContext& gl)
        : options_(options), gl_(gl), target_(options.screen.width, options.screen.height) {}

    bool BeginFrame(eng::Engine&, std::int64_t, double&) override { return true; }
    void EndFrame(eng::Engine&) override {}
    void Finish(eng::Engine&) override {
        const int width = options_.screen.width;
        const int height = options_.screen.height;
        ScenePainter painter;
        painter.Paint(eng::World::Current(), frame_);
        target_.Bind();
        GlWidgets widgets(eng::Assets::Current().Root());
        widgets.Prepare(eng::World::Current());
        if (!widgets.HidesPicture()) renderer_.Render(frame_, width, height);
        widgets.Draw();
        if (!WritePng(*options_.screenshotFile, width, height, target_.ReadPixels()))
            throw std::runtime_error("cannot write the picture " + options_.screenshotFile->string());
        std::cout << "[Screenshot] " << width << "x" << height << " with " << gl_.Describe() << " to "
                  << options_.screenshotFile->string() << '\n';
    }

  private:
    const RunOptions& options_;
    const GlContext& gl_;
    GlRenderer renderer_;
    OffscreenTarget target_;
    eng::RenderFrame frame_;
};

}  // namespace

int RunScreenshot(const RunOptions& options) {
    std::string problem;
    const std::unique_ptr<GlContext> gl = GlContext::OpenOffscreen(problem);
    if (!gl) {
        std::cerr << "vantrel: cannot draw a picture, no OpenGL 3.3 core context: " << problem << '\n';
        return kNoGraphics;
    }
    try {
        ScreenshotFrontend frontend(options, *gl);
        return RunHeadless(options, &frontend);
    } catch (const std::exception& error) {
        std::cerr << "vantrel: " << error.what() << '\n';
        return kHookFailed;
    }
}

}  // namespace vantrel::app
