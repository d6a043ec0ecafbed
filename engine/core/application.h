#pragma once

namespace eng {

// What the game asks of the application around it. Front ends read it; the headless runner steps
// frames as fast as it can and ignores it.
class Application {
  public:
    // No wish of the game's: the front end keeps its own pace.
    static constexpr int kFrontEndPace = -1;

    // Frames a second the game would like; kFrontEndPace (or any value of 0 or less) when it has not said.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

}  // namespace eng
