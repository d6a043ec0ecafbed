#include "app/window_runner.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <vector>

#include "app/desktop/debug_overlay.h"
#include "app/desktop/frame_times.h"
#include "app/desktop/gl_context.h"
#include "app/desktop/gl_renderer.h"
#include "app/desktop/gl_widgets.h"
#include "app/desktop/letterbox.h"
#include "app/desktop/scaled_target.h"
#include "app/desktop/scene_painter.h"
#include "app/desktop/session_recorder.h"
#include "app/desktop/window_input.h"
#include "app/headless_runner.h"
#include "commons/init/base_game_systems.h"
#include "commons/levels/level_system.h"
#include "commons/utility/fps_display.h"
#include "engine/core/application.h"
#include "engine/data/catalogue.h"
#include "engine/engine.h"
#include "engine/object/world.h"
#include "game/ui/level_failure_panel.h"

namespace vantrel::app {

namespace {

// The window's own pace, unless the game asks for another.
constexpr double kFrameSeconds = 1.0 / 60.0;
// A frame never counts as longer than this, so a stall (a dragged window) is not a leap.
constexpr double kLongestDelta = 0.25;
// Software GL holds 60 frames a second on two cores only with fewer pixels to shade.
constexpr float kSoftwareRenderScale = 0.5f;

class WindowFrontend final : public Frontend {
  public:
    WindowFrontend(const RunOptions& options, GlContext& gl, std::ostream* record,
                   std::optional<eng::ScriptedInput> mouseScript)
        : options_(options),
          gl_(gl),
          input_(options.screen.width, options.screen.height),
          mouseScript_(std::move(mouseScript)),
          overlay_(
              gl.Window(), gl.Context(),
              {[this] { Restart(); }, [this] { Skip(); },
               [this](std::function<void()> change) { engine_->PostOutsideCallback(std::move(change)); }}),
          renderScale_(options.renderScale.value_or(gl.IsSoftware() ? kSoftwareRenderScale : 1.0f)) {
        if (record != nullptr)
            recorder_.emplace(input_, *record, options.screen.width, options.screen.height,
                              options.frameStep);
        last_ = SDL_GetPerformanceCounter();
    }

    eng::IInputSource* TouchSource() override {
        if (options_.autoplay || options_.scriptFile) return nullptr;
        return recorder_ ? static_cast<eng::IInputSource*>(&*recorder_) : &input_;
    }

    bool BeginFrame(eng::Engine& engine, std::int64_t frame, double& delta) override {
        engine_ = &engine;
        Layout();
        if (mouseScript_) PushMouseEvents(frame);
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) return false;
            if (event.type == SDL_WINDOWEVENT) Window(engine, event.window.event);
            if (overlay_.Handle(event)) continue;
            input_.Handle(event);
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        const double real =
            static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency());
        last_ = now;
        frameStart_ = now;
        if (mouseScript_)
            delta = mouseScript_->DeltaFor(frame);
        else if (!options_.scriptFile)
            delta = std::clamp(real, 1e-6, kLongestDelta);
        if (recorder_) recorder_->RecordDelta(frame, delta);
        return true;
    }

    void EndFrame(eng::Engine&) override {
        // The look's materials come from the catalogue, which exists once the run has started.
        if (!painter_) painter_.emplace();
        if (!widgets_) widgets_.emplace(eng::Assets::Current().Root());
        painter_->Paint(eng::World::Current(), frame_);
        widgets_->Prepare(eng::World::Current());
        if (const auto* display = painter_->FrameTimeDisplay()) LabelFrameTime(*display);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, drawableWidth_, drawableHeight_);
        // The renderer covers every pixel of its box; only bars need clearing (software GL pays for
        // every pixel a clear writes).
        if (box_.width < drawableWidth_ || box_.height < drawableHeight_) {
            glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        const int bottom = drawableHeight_ - box_.y - box_.height;
        // Under an opaque panel over the whole screen nothing of the 3D picture would show.
        const bool picture = !widgets_->HidesPicture();
        if (picture && renderScale_ < 1.0f) {
            scaled_.Bind(
                std::max(1, static_cast<int>(std::lround(static_cast<float>(box_.width) * renderScale_))),
                std::max(1, static_cast<int>(std::lround(static_cast<float>(box_.height) * renderScale_))));
            renderer_.Render(frame_, scaled_.Width(), scaled_.Height());
            // A panel's backdrop dims the small picture rather than every pixel of the window.
            if (widgets_->HasBackdrop()) widgets_->DrawBackdrop();
            scaled_.BlitTo(box_.x, bottom, box_.width, box_.height);
        }
        glViewport(box_.x, bottom, box_.width, box_.height);
        glEnable(GL_SCISSOR_TEST);
        glScissor(box_.x, bottom, box_.width, box_.height);
        if (picture && renderScale_ >= 1.0f) renderer_.Render(frame_, box_.width, box_.height);
        // The widgets at the window's full resolution.
        widgets_->Draw();
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, drawableWidth_, drawableHeight_);
        overlay_.Draw(eng::World::Current(), times_);
        glFinish();
        times_.Add(Seconds(SDL_GetPerformanceCounter() - frameStart_));
        SDL_GL_SwapWindow(gl_.Window());
        // Without vsync (or where it does not wait), hold the pace at 60 a second.
        const double spent = Seconds(SDL_GetPerformanceCounter() - frameStart_);
        const int target = eng::Application::TargetFrameRate();
        const double frameSeconds = target > 0 ? 1.0 / target : kFrameSeconds;
        if (spent < frameSeconds) SDL_Delay(static_cast<Uint32>((frameSeconds - spent) * 1000.0));
    }

    void Finish(eng::Engine&) override {
        std::cout << "[Window] " << gl_.Describe() << ", vsync " << (gl_.VsyncOn() ? "on" : "off")
                  << ", 3D at " << renderScale_ << " of " << box_.width << "x" << box_.height << ", "
                  << times_.Summary() << '\n';
    }

  private:
    static double Seconds(Uint64 ticks) {
        return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency());
    }

    // Only while a developer has asked for it; its text is made afresh each frame.
    void LabelFrameTime(const quellon::Commons::Utility::FPSDisplay& display) {
        const auto label = display.LabelFor(options_.screen.width, options_.screen.height);
        widgets_->Label(label.text, {static_cast<float>(label.x), static_cast<float>(label.y)},
                        {static_cast<float>(label.width), static_cast<float>(label.height)},
                        static_cast<float>(label.fontSize), label.color);
    }

    void Layout() {
        int pointsHeight = 1;
        SDL_GetWindowSize(gl_.Window(), &pointsWidth_, &pointsHeight);
        SDL_GL_GetDrawableSize(gl_.Window(), &drawableWidth_, &drawableHeight_);
        box_ = Letterbox::Fit(drawableWidth_, drawableHeight_, options_.screen.width, options_.screen.height);
        input_.SetLayout(box_,
                         static_cast<float>(drawableWidth_) / static_cast<float>(std::max(1, pointsWidth_)));
    }

    // From the overlay, which draws between frames: delivered at the next frame's callback point, where
    // a fault is contained like any other outside callback's.
    void Restart() {
        engine_->PostOutsideCallback([] {
            if (auto* levels = quellon::Commons::Init::BaseGameSystems::LevelSystem())
                levels->RestartLevel(false);
        });
    }
    void Skip() {
        engine_->PostOutsideCallback(
            [] { quellon::ProjectInitializer::UI::LevelFailurePanel::OnSkipLevelRequested.Raise(); });
    }

    // Leaving the game in any way saves: the pause is what saves. Coming back resumes only what was
    // paused (the first focus is no resume).
    void Window(eng::Engine& engine, Uint8 what) {
        const bool away = what == SDL_WINDOWEVENT_FOCUS_LOST || what == SDL_WINDOWEVENT_MINIMIZED;
        const bool back = what == SDL_WINDOWEVENT_FOCUS_GAINED || what == SDL_WINDOWEVENT_RESTORED;
        if (away && !paused_) engine.PostApplicationPause(true);
        if (back && paused_) engine.PostApplicationPause(false);
        if (away) paused_ = true;
        if (back) paused_ = false;
    }

    // The script's touches as the mouse would send them, in window points, so they take the window's
    // whole path (letterbox, high-DPI, the dropped bars).
    void PushMouseEvents(std::int64_t frame) {
        scratch_.Clear();
        mouseScript_->Poll(frame, scratch_);
        const float perPoint =
            static_cast<float>(drawableWidth_) / static_cast<float>(std::max(1, pointsWidth_));
        const auto width = static_cast<float>(options_.screen.width);
        const auto height = static_cast<float>(options_.screen.height);
        const Uint32 window = SDL_GetWindowID(gl_.Window());
        for (const eng::TouchEvent& touch : scratch_.touches) {
            const float x =
                (static_cast<float>(box_.x) + touch.position.x / width * static_cast<float>(box_.width)) /
                perPoint;
            const float y = (static_cast<float>(box_.y) +
                             (1.0f - touch.position.y / height) * static_cast<float>(box_.height)) /
                            perPoint;
            SDL_Event event{};
            if (touch.kind == eng::TouchEventKind::Moved) {
                event.type = SDL_MOUSEMOTION;
                event.motion.windowID = window;
                event.motion.x = static_cast<Sint32>(std::lround(x));
                event.motion.y = static_cast<Sint32>(std::lround(y));
                event.motion.state = SDL_BUTTON_LMASK;
            } else {
                const bool down = touch.kind == eng::TouchEventKind::Began;
                event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                event.button.windowID = window;
                event.button.button = SDL_BUTTON_LEFT;
                event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
                event.button.clicks = 1;
                event.button.x = static_cast<Sint32>(std::lround(x));
                event.button.y = static_cast<Sint32>(std::lround(y));
            }
            SDL_PushEvent(&event);
        }
        if (scratch_.backPressed) {
            SDL_Event event{};
            event.type = SDL_KEYDOWN;
            event.key.keysym.sym = SDLK_ESCAPE;
            SDL_PushEvent(&event);
        }
    }

    const RunOptions& options_;
    GlContext& gl_;
    WindowInput input_;
    std::optional<SessionRecorder> recorder_;
    GlRenderer renderer_;
    ScaledTarget scaled_;
    std::optional<ScenePainter> painter_;
    std::optional<GlWidgets> widgets_;
    eng::RenderFrame frame_;
    FrameTimes times_;
    Letterbox box_;
    std::optional<eng::ScriptedInput> mouseScript_;
    eng::InputFrame scratch_;
    bool paused_ = false;
    eng::Engine* engine_ = nullptr;
    DebugOverlay overlay_;
    float renderScale_;
    int pointsWidth_ = 1;
    int drawableWidth_ = 1;
    int drawableHeight_ = 1;
    Uint64 last_ = 0;
    Uint64 frameStart_ = 0;
};

}  // namespace

int RunWindow(const RunOptions& given) {
    RunOptions options = given;
    if (!options.screenGiven) options.screen = {720, 1280};
    // Somebody watching the window sees the ads and answers them; the bot cannot.
    if (!options.autoplay) options.publisher.showsAds = true;
    // A window plays until it is closed.
    if (!options.frames && !options.levels) options.frames = std::numeric_limits<int>::max();

    std::ofstream record;
    if (options.recordFile) {
        record.open(*options.recordFile, std::ios::binary | std::ios::trunc);
        if (!record) {
            std::cerr << "vantrel: cannot write the recording " << *options.recordFile << '\n';
            return kUsage;
        }
    }
    std::string problem;
    std::optional<eng::ScriptedInput> mouseScript;
    if (options.mouseScriptFile) {
        mouseScript = ReadInputScript(*options.mouseScriptFile, options, problem);
        if (!mouseScript) {
            std::cerr << "vantrel: " << problem << '\n';
            return kUsage;
        }
    }
    const std::unique_ptr<GlContext> gl =
        GlContext::OpenWindow(options.screen.width, options.screen.height, problem);
    if (!gl) {
        std::cerr << "vantrel: cannot open the window: " << problem << '\n';
        return kNoGraphics;
    }
    int exitCode = kSuccess;
    try {
        WindowFrontend frontend(options, *gl, options.recordFile ? &record : nullptr, std::move(mouseScript));
        exitCode = RunHeadless(options, &frontend);
    } catch (const std::exception& error) {
        std::cerr << "vantrel: " << error.what() << '\n';
        return kHookFailed;
    }
    if (options.recordFile && !record.flush()) {
        std::cerr << "vantrel: writing the recording " << *options.recordFile << " failed\n";
        if (exitCode == kSuccess) exitCode = kHookFailed;
    }
    return exitCode;
}

}  // namespace vantrel::app
