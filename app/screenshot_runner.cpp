/*
 * Takes a picture by running the headless loop with a front end that draws nothing until the run
 * is over, then paints the world once into an offscreen target and writes it as a PNG. For a panel
 * picture, a preview steers the game before each frame and ends the run once the panel has
 * settled. The graphics context is opened before the front end is built and outlives it.
 */
#include "app/screenshot_runner.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "app/desktop/gl_context.h"
#include "app/desktop/gl_renderer.h"
#include "app/desktop/gl_widgets.h"
#include "app/desktop/offscreen_target.h"
#include "app/desktop/scene_painter.h"
#include "app/headless_runner.h"
#include "app/panel_preview.h"
#include "engine/data/catalogue.h"
#include "engine/object/world.h"

namespace vantrel::app {

namespace {

// A panel picture boots, opens its panel and settles well within this much game time.
constexpr double kPanelRunSeconds = 60.0;

// Draws only the last frame: the picture is of where the run ended, or of the panel once it settled.
class ScreenshotFrontend final : public Frontend {
  public:
    // The options and the context are kept by reference, so both must outlive the front end. The
    // preview is null for a plain screenshot.
    ScreenshotFrontend(const RunOptions& options, const GlContext& gl, PanelPreview* preview)
        : options_(options),
          gl_(gl),
          preview_(preview),
          target_(options.screen.width, options.screen.height) {}

    bool BeginFrame(eng::Engine&, std::int64_t, double&) override {
        // Without a preview, the run's own limits end it. The delta is left alone, so frames keep
        // the fixed step.
        return preview_ == nullptr || preview_->Advance();
    }
    void EndFrame(eng::Engine&) override {}
    void Finish(eng::Engine&) override {
        // The run may also stop at its frame cap with the panel still on its way. Reading the
        // frame count is valid because a preview is only passed along with options whose frames
        // are set.
        if (preview_ != nullptr && !preview_->Settled())
            throw std::runtime_error("the panel " + std::string(preview_->Name()) + " did not show within " +
                                     std::to_string(*options_.frames) + " frames");
        const int width = options_.screen.width;
        const int height = options_.screen.height;
        ScenePainter painter;
        painter.Paint(eng::World::Current(), frame_);
        // The target is bound before anything is drawn. Widgets are prepared before being asked
        // whether they hide the picture, and drawn after it so that they lie on top.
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
    PanelPreview* preview_;
    GlRenderer renderer_;
    OffscreenTarget target_;
    eng::RenderFrame frame_;
};

// A data directory of its own, removed afterwards: a sample save must not become anyone's progress.
class TemporaryDataDirectory {
  public:
    TemporaryDataDirectory() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-panel-XXXXXX").string();
        // mkdtemp creates the directory and replaces the X's in the buffer itself, so afterwards
        // the pattern holds the real path.
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary data directory in " +
                                     std::filesystem::temp_directory_path().string());
        path_ = pattern;
    }
    ~TemporaryDataDirectory() {
        // The error code overload reports a failed removal instead of throwing, since an exception
        // leaving a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the same directory a second time, possibly while the other object still
    // uses it.
    TemporaryDataDirectory(const TemporaryDataDirectory&) = delete;
    TemporaryDataDirectory& operator=(const TemporaryDataDirectory&) = delete;

    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

int RunPanelScreenshot(const RunOptions& options, const GlContext& gl) {
    RunOptions run = options;
    // Replaces any frame count from the command line. At a step of 0.02 s, 60 s gives 3000 frames.
    run.frames = static_cast<int>(kPanelRunSeconds / options.frameStep);
    if (!run.startLevel) run.startLevel = PanelPreview::kSampleLevelIndex;
    // Declared outside the condition so that the directory lasts until the run has saved and
    // returned. A data directory given in the options is used as it is and not removed.
    std::optional<TemporaryDataDirectory> data;
    if (!run.dataDir) run.dataDir = data.emplace().Path();
    PanelPreview preview(*options.panel, options.frameStep);
    ScreenshotFrontend frontend(run, gl, &preview);
    return RunHeadless(run, &frontend);
}

}  // namespace

int RunScreenshot(const RunOptions& options) {
    std::string problem;
    const std::unique_ptr<GlContext> gl = GlContext::OpenOffscreen(problem);
    if (!gl) {
        std::cerr << "vantrel: cannot draw a picture, no OpenGL 3.3 core context: " << problem << '\n';
        return kNoGraphics;
    }
    // Also catches what is thrown before the loop starts, such as an unknown panel name or a
    // temporary directory that cannot be made.
    try {
        if (!options.panel) {
            ScreenshotFrontend frontend(options, *gl, nullptr);
            return RunHeadless(options, &frontend);
        }
        return RunPanelScreenshot(options, *gl);
    } catch (const std::exception& error) {
        std::cerr << "vantrel: " << error.what() << '\n';
        return kHookFailed;
    }
}

}  // namespace vantrel::app
