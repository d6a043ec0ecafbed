#pragma once

namespace eng {

// What the game asks of the application around it. Front ends read it; the headless runner steps
// frames as fast as it can and ignores the pace.
class Application {
  public:
    // No wish of the game's: the front end keeps its own pace.
    static constexpr int kFrontEndPace = -1;

    // Frames a second the game would like; kFrontEndPace (or any value of 0 or less) when it has not said.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // The game wants to end: the runner stops after the current frame (its usual way out, which pauses
    // and so saves). There is no way back once asked.
    static void Quit();
    static bool QuitRequested();
};

}  // namespace eng
