#pragma once

#include <cstdint>

namespace eng {

// The frame's time values, written by the engine at the start of each frame.
struct TimeState {
    float scale = 1.0f;
    float pendingScale = 1.0f;
    float delta = 0.0f;
    float realDelta = 0.0f;
    double gameTime = 0.0;
    double realTime = 0.0;
    std::int64_t frameCount = 0;
    float fixedDelta = 0.02f;
    float maxDelta = 1.0f / 3.0f;
};

// Game code reads time only through here. Values are the current frame's snapshot.
class Time {
  public:
    // Far beyond any slow or fast motion the game uses; a larger scale is taken as this one.
    static constexpr float kMaxScale = 100.0f;

    static float Scale();
    // Takes effect from the next frame's delta. A scale that is not finite, or negative, throws
    // ArgumentOutOfRangeError naming it and leaves the scale as it was.
    static void SetScale(float scale);
    static float Delta();
    static float RealDelta();
    static double GameTime();
    static double RealTimeSinceStartup();
    static std::int64_t FrameCount();
    static float FixedDelta();

    // The engine binds its state here; nothing else calls these.
    static void Bind(TimeState* state);
    static TimeState& State();
};

}  // namespace eng
