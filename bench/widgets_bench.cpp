/*
 * Measures how long one full-screen UI panel takes to draw through OpenGL, and how many
 * allocations each frame makes. Panel builds the object tree in an engine world; the benchmark
 * opens an offscreen context, binds its own framebuffer and has GlWidgets draw that world
 * repeatedly. The context has to exist before any GL call, and the content before the panel loads
 * its sprites.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <epoxy/gl.h>

#include "app/desktop/gl_context.h"
#include "app/desktop/gl_widgets.h"
#include "bench/allocation_counter.h"
#include "bench/game_content.h"
#include "engine/engine.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "engine/time/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/text.h"

// A full-screen result panel drawn over a 720 × 1280 picture as the window draws it: a dimmed backdrop,
// a card on its soft shadow, a headline, a large number, a coin and its count, a progress bar and three
// buttons. Run it on the cores a player would have (LP_NUM_THREADS=2 taskset -c 0,1).

namespace {

using vantrel::app::GlContext;
using vantrel::app::GlWidgets;

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

// Builds the whole tree in its constructor and leaves it unchanged, so each frame draws the same
// widgets.
class Panel {
  public:
    Panel() : engine_(clock_) {
        eng::Input::Current().SetScreenSize(kWidth, kHeight);
        eng::World& world = engine_.GetWorld();
        world.MarkLoaded(world.CreateScene("Bench"));
        eng::SceneObject& canvasObject = eng::CreateObject("Canvas");
        // The window is 720 × 1280 and the canvas 1080 × 1920. Both sides have the ratio 2/3, so
        // matching by width or by height asks for the same scale.
        canvasObject.AddComponent<eng::ui::Canvas>()->matchWidthOrHeight = 0.5f;
        canvasObject.AddComponent<eng::ui::RectNode>()->size = {1080, 1920};
        Image(canvasObject, {0, 0}, {1080, 1920}, {0.14f, 0.2f, 0.29f, 0.55f}, nullptr);
        // The shadow is 48 units wider and taller than the card, so it reaches 24 past each side,
        // and its centre is shifted by 8. It is created before the card.
        Image(canvasObject, {0, 52}, {960, 1288}, {0, 0, 0, 0.2f}, "UI/Shadow");
        eng::SceneObject& card = Image(canvasObject, {0, 60}, {912, 1240}, eng::kWhite, "UI/Panel");
        Label(card, {0, 500}, {800, 110}, "Level 12", 88);
        Label(card, {0, 300}, {800, 220}, "200", 200);
        Image(card, {-150, 110}, {100, 100}, eng::kWhite, "UI/Coin");
        Label(card, {60, 110}, {320, 100}, "1,250", 72);
        Image(card, {0, -180}, {760, 48}, {0.9f, 0.92f, 0.95f, 1}, "UI/Pill");
        // The fill shares the track's left edge: the track starts at 0 - 380 = -380 and the fill
        // at -152 - 228 = -380. Its width of 456 out of 760 shows 60 percent. To change the share,
        // change both position and width.
        Image(card, {-152, -180}, {456, 48}, {0.24f, 0.86f, 0.59f, 1}, "UI/Pill");
        eng::SceneObject& next = Image(card, {0, -360}, {640, 160}, {1, 0.71f, 0.15f, 1}, "UI/Pill");
        auto* button = next.AddComponent<eng::ui::Button>();
        button->targetGraphic = next.GetComponent<eng::ui::Image>();
        Label(next, {0, 0}, {640, 160}, "Next", 64);
        Image(card, {-300, -530}, {160, 160}, {0.24f, 0.48f, 1, 1}, "UI/Button");
        Image(card, {300, -530}, {160, 160}, {1, 0.35f, 0.37f, 1}, "UI/Button");
    }
    const eng::World& World() { return engine_.GetWorld(); }

  private:
    eng::SceneObject& Node(eng::SceneObject& parent, eng::Vec2 at, eng::Vec2 size) {
        eng::SceneObject& object = eng::CreateObject("Node", &parent);
        auto* node = object.AddComponent<eng::ui::RectNode>();
        node->anchoredPosition = at;
        node->size = size;
        return object;
    }
    // A null sprite leaves the image with its colour alone, as the backdrop uses it. The object is
    // returned so that children can be placed under it.
    eng::SceneObject& Image(eng::SceneObject& parent, eng::Vec2 at, eng::Vec2 size, eng::Color color,
                            const char* sprite) {
        eng::SceneObject& object = Node(parent, at, size);
        auto* image = object.AddComponent<eng::ui::Image>();
        image->color = color;
        if (sprite != nullptr) image->sprite = eng::Assets::Load<eng::Sprite>(sprite);
        return object;
    }
    void Label(eng::SceneObject& parent, eng::Vec2 at, eng::Vec2 size, const char* text, float fontSize) {
        auto* label = Node(parent, at, size).AddComponent<eng::ui::Text>();
        label->text = text;
        label->fontSize = fontSize;
        label->color = {0.14f, 0.2f, 0.29f, 1};
    }

    // Has to stay above engine_, which the constructor initialises from it.
    eng::ManualClock clock_;
    eng::Engine engine_;
};

void BM_DrawFullScreenPanel(benchmark::State& state) {
    std::string problem;
    const std::unique_ptr<GlContext> gl = GlContext::OpenOffscreen(problem);
    // A machine without a suitable context reports a skipped benchmark with the reason instead of
    // crashing on the first GL call.
    if (!gl) {
        state.SkipWithError(("no OpenGL 3.3 core context: " + problem).c_str());
        return;
    }
    bench::ShippedContent content;
    // Locals are destroyed in reverse order, so the widgets go first, then the panel, the content
    // and last the context they were used with.
    Panel panel;
    GLuint framebuffer = 0, color = 0;
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &color);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    // The target has the panel's pixel size and a colour attachment only; no depth or stencil
    // buffer is attached.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    glViewport(0, 0, kWidth, kHeight);
    GlWidgets widgets(content.Catalogue().Root());
    // The first frames load the textures and compile the driver's shader variants.
    for (int i = 0; i < 3; ++i)
        widgets.Draw(panel.World());
    // Waits for the warm-up frames, so that their leftover work is not charged to the first timed
    // frame.
    glFinish();
    const std::size_t before = bench::allocationCount;
    std::int64_t frames = 0;
    for (auto _ : state) {
        widgets.Draw(panel.World());
        // GL calls may return before the drawing is done. Waiting here makes each iteration cover
        // the finished frame and not just the queuing of commands.
        glFinish();
        ++frames;
    }
    // The lower bound of 1 avoids dividing by zero if no frame was drawn.
    state.counters["allocs/frame"] = static_cast<double>(bench::allocationCount - before) /
                                     static_cast<double>(std::max<std::int64_t>(frames, 1));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &color);
}
// Wall time is used because a software driver may render on other threads, whose work the main
// thread's CPU time would miss.
BENCHMARK(BM_DrawFullScreenPanel)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
