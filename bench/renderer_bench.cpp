/*
 * Times the OpenGL renderer on one fixed frame, drawn offscreen. PlayFrame assembles the frame
 * once as a list of shaped, coloured items plus shadows, with Player and Segment building the
 * figures from simple meshes. The benchmark opens a context, creates the renderer and a
 * framebuffer to draw into, warms up with three frames and then renders the same frame repeatedly,
 * waiting for the drawing to finish each time.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include <epoxy/gl.h>

#include "app/desktop/gl_context.h"
#include "app/desktop/gl_renderer.h"
#include "engine/math/matrix.h"

// One frame of play drawn at the window's 720 × 1280, without multisampling, as the window draws it:
// the deck and the water filling the lower screen, the sky above, players near and far, the hoop, the
// ball and their shadows. Run it on the cores a player would have (LP_NUM_THREADS=2 taskset -c 0,1);
// 60 frames a second needs a frame under 16.7 ms.

namespace {

using vantrel::app::GlContext;
using vantrel::app::GlRenderer;

constexpr int kWidth = 720;
constexpr int kHeight = 1280;

// The window's own target: colour and depth, one sample.
class PlainTarget {
  public:
    // Needs a current OpenGL context. The framebuffer is still bound when the constructor returns,
    // so later drawing goes to it as long as nothing else is bound.
    PlainTarget() {
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(2, buffers_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers_[0]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers_[0]);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers_[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kWidth, kHeight);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers_[1]);
        glViewport(0, 0, kWidth, kHeight);
    }
    ~PlainTarget() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(2, buffers_);
    }
    // A copy would share the OpenGL names and delete them a second time.
    PlainTarget(const PlainTarget&) = delete;
    PlainTarget& operator=(const PlainTarget&) = delete;

  private:
    GLuint framebuffer_ = 0;
    GLuint buffers_[2] = {};
};

void Add(eng::RenderFrame& frame, eng::MeshShape shape, const eng::Mat4& model, eng::Color color,
         eng::Color secondary = eng::kWhite) {
    frame.items.push_back({shape, model, color, secondary});
}

// A limb: a cylinder with a sphere at each end, as the players are built.
void Segment(eng::RenderFrame& frame, eng::Vec3 from, eng::Vec3 to, float radius, eng::Color color) {
    // The two ends must differ, because the direction is divided by the length. The scales treat
    // the meshes as one unit across and high. A torso from y 1.07 to 1.43 with radius 0.24 becomes
    // a cylinder 0.36 long and 0.48 wide centred at 1.25, and the end spheres bring its full
    // height to 0.84.
    const eng::Vec3 along = to - from;
    const float length = eng::Length(along);
    const float d = 2.0f * radius;
    Add(frame, eng::MeshShape::Cylinder,
        eng::TRS((from + to) * 0.5f, eng::FromToRotation(eng::kUp, along / length), {d, length, d}), color);
    Add(frame, eng::MeshShape::Sphere, eng::TRS(from, eng::kIdentity, eng::Vec3(d)), color);
    Add(frame, eng::MeshShape::Sphere, eng::TRS(to, eng::kIdentity, eng::Vec3(d)), color);
}

// The joints are offsets from a pelvis 0.95 above the feet, so moving the feet moves the whole
// figure. One player adds 35 items: eleven segments of three, the head and the hair.
void Player(eng::RenderFrame& frame, eng::Vec3 feet) {
    const eng::Color skin{0.95f, 0.78f, 0.65f, 1.0f};
    const eng::Color swim{1.0f, 0.79f, 0.24f, 1.0f};
    const eng::Vec3 pelvis = feet + eng::Vec3(0.0f, 0.95f, 0.0f);
    for (const float side : {-1.0f, 1.0f}) {
        const eng::Vec3 hip = pelvis + eng::Vec3(0.12f * side, -0.05f, 0.0f);
        Segment(frame, hip, hip + eng::Vec3(0.05f * side, -0.82f, 0.0f), 0.1f, skin);
        // Starts at the same hip as the leg but is shorter and thicker, 0.125 against 0.1, so it
        // covers the top of the leg and is not hidden inside it.
        Segment(frame, hip, hip + eng::Vec3(0.02f * side, -0.28f, 0.0f), 0.125f, swim);
        const eng::Vec3 shoulder = pelvis + eng::Vec3(0.27f * side, 0.56f, 0.0f);
        const eng::Vec3 elbow = shoulder + eng::Vec3(0.1f * side, -0.3f, 0.0f);
        Segment(frame, shoulder, elbow, 0.075f, skin);
        Segment(frame, elbow, elbow + eng::Vec3(0.0f, -0.1f, 0.28f), 0.065f, skin);
    }
    Segment(frame, pelvis + eng::Vec3(0.0f, 0.12f, 0.0f), pelvis + eng::Vec3(0.0f, 0.48f, 0.0f), 0.24f, skin);
    Segment(frame, pelvis - eng::Vec3(0.1f, 0.0f, 0.0f), pelvis + eng::Vec3(0.1f, 0.0f, 0.0f), 0.2f, swim);
    Segment(frame, pelvis + eng::Vec3(0.0f, 0.48f, 0.0f), pelvis + eng::Vec3(0.0f, 0.7f, 0.0f), 0.08f, skin);
    const eng::Vec3 head = pelvis + eng::Vec3(0.0f, 0.9f, 0.0f);
    Add(frame, eng::MeshShape::Sphere, eng::TRS(head, eng::kIdentity, eng::Vec3(0.4f)), skin);
    // The hair is a slightly smaller sphere moved up and towards the camera. It reaches 0.02 above
    // the head and 0.025 behind it but stays inside at the front, which leaves the face showing.
    Add(frame, eng::MeshShape::Sphere,
        eng::TRS(head + eng::Vec3(0.0f, 0.05f, -0.035f), eng::kIdentity, {0.39f, 0.34f, 0.38f}),
        {0.3f, 0.2f, 0.12f, 1.0f});
    frame.shadows.push_back({feet, 0.42f, 0.38f});
}

eng::RenderFrame PlayFrame() {
    eng::RenderFrame frame;
    frame.camera.position = {0.0f, 4.2f, -5.5f};
    frame.camera.rotation = eng::Euler(22.0f, 0.0f, 0.0f);
    frame.camera.fieldOfView = 60.0f;
    // A fixed time, so that repeated runs draw the same picture.
    frame.seconds = 3.0f;
    const eng::Color deck{0.96f, 0.95f, 0.92f, 1.0f};
    const eng::Color grout{0.85f, 0.83f, 0.78f, 1.0f};
    // The deck round the pool, and far beyond it.
    Add(frame, eng::MeshShape::TiledBox,
        eng::TRS({-24.0f, -0.5f, 40.0f}, eng::kIdentity, {40.0f, 1.0f, 120.0f}), deck, grout);
    Add(frame, eng::MeshShape::TiledBox,
        eng::TRS({24.0f, -0.5f, 40.0f}, eng::kIdentity, {40.0f, 1.0f, 120.0f}), deck, grout);
    // This box and the next close the two ends of the pool. The side boxes stop at x -4 and 4,
    // this one ends at z 0 and the next starts at z 40, so the opening is exactly the 8 by 40 of
    // the water. The deck's top lies at y 0.
    Add(frame, eng::MeshShape::TiledBox, eng::TRS({0.0f, -0.5f, -10.0f}, eng::kIdentity, {8.0f, 1.0f, 20.0f}),
        deck, grout);
    Add(frame, eng::MeshShape::TiledBox, eng::TRS({0.0f, -0.5f, 70.0f}, eng::kIdentity, {8.0f, 1.0f, 60.0f}),
        deck, grout);
    // A unit box scaled like this has its top at y -0.3, the height also used for two of the
    // players and for the ball's shadow.
    Add(frame, eng::MeshShape::Water, eng::TRS({0.0f, -0.8f, 20.0f}, eng::kIdentity, {8.0f, 1.0f, 40.0f}),
        {0.11f, 0.56f, 0.84f, 1.0f}, {0.3f, 0.76f, 0.94f, 1.0f});
    Player(frame, {0.0f, 0.0f, -1.0f});
    Player(frame, {2.5f, -0.3f, 8.0f});
    Player(frame, {-2.0f, -0.3f, 16.0f});
    Player(frame, {3.0f, 0.0f, 30.0f});
    // The hoop far off, the ball in the air.
    const eng::Mat4 hoop = eng::TRS({0.0f, 3.0f, 38.0f}, eng::kIdentity, eng::kOne3);
    const eng::Color red{0.91f, 0.25f, 0.18f, 1.0f};
    Add(frame, eng::MeshShape::Torus, hoop * eng::TRS(eng::kZero3, eng::kIdentity, {0.62f, 1.4f, 0.62f}),
        red);
    // The negative height turns the cone upside down to hang as the net below the ring.
    Add(frame, eng::MeshShape::Cone,
        hoop * eng::TRS({0.0f, -0.22f, 0.0f}, eng::kIdentity, {0.56f, -0.42f, 0.56f}), eng::kWhite);
    Add(frame, eng::MeshShape::Box, hoop * eng::TRS({0.0f, 0.4f, 0.35f}, eng::kIdentity, {1.8f, 1.1f, 0.08f}),
        eng::kWhite);
    // Given in world coordinates, unlike the other hoop parts: the pole stands at z 38.6, just
    // behind the board at 38.35, and ends below the water.
    Segment(frame, {0.0f, 3.55f, 38.6f}, {0.0f, -1.2f, 38.6f}, 0.09f, {0.6f, 0.62f, 0.65f, 1.0f});
    const eng::Mat4 ball = eng::TRS({0.5f, 2.5f, 4.0f}, eng::kIdentity, eng::Vec3(0.31f));
    Add(frame, eng::MeshShape::Sphere, ball, {0.94f, 0.48f, 0.16f, 1.0f});
    // The seams are two rings at right angles, scaled 1.5 % larger than the ball so that they
    // stand out from its surface.
    Add(frame, eng::MeshShape::Torus, ball * eng::TRS(eng::kZero3, eng::kIdentity, eng::Vec3(1.015f)),
        {0.23f, 0.14f, 0.09f, 1.0f});
    Add(frame, eng::MeshShape::Torus,
        ball * eng::TRS(eng::kZero3, eng::Euler(0.0f, 0.0f, 90.0f), eng::Vec3(1.015f)),
        {0.23f, 0.14f, 0.09f, 1.0f});
    frame.shadows.push_back({{0.5f, -0.3f, 4.0f}, 0.25f, 0.2f});
    return frame;
}

void BM_RenderPlayFrame(benchmark::State& state) {
    std::string problem;
    const std::unique_ptr<GlContext> gl = GlContext::OpenOffscreen(problem);
    if (!gl) {
        state.SkipWithError(("no OpenGL 3.3 core context: " + problem).c_str());
        return;
    }
    // The renderer and the target both need the context, so they are declared after it and
    // destroyed before it.
    GlRenderer renderer;
    const PlainTarget target;
    const eng::RenderFrame frame = PlayFrame();
    // The first frames compile the driver's shader variants.
    for (int i = 0; i < 3; ++i)
        renderer.Render(frame, kWidth, kHeight);
    // Drains the warm-up frames, so the first timed iteration does not wait for them.
    glFinish();
    for (auto _ : state) {
        renderer.Render(frame, kWidth, kHeight);
        // OpenGL may queue commands and return early; waiting here puts the drawing itself inside
        // the measured time.
        glFinish();
    }
    // 154 for this frame: 140 for the four players, 5 for deck and water, 6 for the hoop with its
    // pole and 3 for the ball.
    state.counters["items"] = static_cast<double>(frame.items.size());
}
// Wall-clock time is used because drawing done on other threads or on the GPU does not show up in
// this thread's CPU time.
BENCHMARK(BM_RenderPlayFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
