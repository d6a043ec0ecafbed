#pragma once

#include <cstdint>

#include "engine/input/input_source.h"
#include "engine/math/vector.h"
#include "engine/object/object.h"
#include "game/bot/panel_bot.h"

namespace quellon {
class DunkController;
class LevelController;
class Shooter;
}  // namespace quellon

namespace quellon::Vantrel::Bot {

// How the bot's finger moves; frames are engine frames.
struct AutoplaySettings {
    // 1 aims exactly; below 1 the aim is off by up to (1 - skill) * maxAimErrorDegrees either way.
    float skill = 1.0f;
    float maxAimErrorDegrees = 12.0f;
    int reactionFrames = 12;  // from being handed the ball to the finger going down
    int dragFrames = 6;       // the finger slides to the aim
    int holdFrames = 14;      // held still while the aim settles, then lifted
    // A dunk's tap comes once the bar's last value is this close to the centre; below skill 1 it
    // comes late by up to (1 - skill) * maxTapLateSeconds of real time.
    float tapCentreDistance = 0.1f;
    float maxTapLateSeconds = 0.25f;
    // Between levels.
    PanelBotSettings panels{};
};

// Plays levels through the input path like a finger. Between levels (and whenever a panel asks) the
// panel bot presses the panels' buttons. In a level, once a shooter may throw (a slide rider once his
// ride has started), it picks where to pass (the hoop when in range, ahead and clear of obstacles and
// blockers, otherwise the shooter or the trampoline's bounce ahead that gets nearest the hoop on a clear
// line: a slide rider by the end of his slide), works out the horizontal drag that turns the aim there,
// drags and lifts. While a dunker holds the ball it taps for the dunk as the bar swings through the
// centre. Its aim and timing errors are drawn from eng::Random,
// so a seed replays the same game. Reads the level, never changes it.
class AutoplayBot final : public eng::IInputSource {
  public:
    explicit AutoplayBot(AutoplaySettings settings = {});

    void Poll(std::int64_t frame, eng::InputFrame& out) override;

    // The drag in pixels along x that turns the aim of `holder` onto `target`, on a screen `width`
    // pixels wide; 0 when the target lies straight ahead.
    static float DragFor(const Shooter& holder, eng::Vec3 target, int width, float degreesError = 0.0f);
    // Where the bot passes from `holder`, or nothing when no receiver lies ahead in range.
    static bool ChooseTarget(const LevelController& level, const Shooter& holder, eng::Vec3& target);

  private:
    enum class Phase { Waiting, Reacting, Dragging, Holding };

    void Begin(eng::InputFrame& out);
    void TapForDunk(const DunkController& dunk, eng::InputFrame& out);
    static eng::Vec2 TapPoint();

    AutoplaySettings settings_;
    PanelBot panels_;
    eng::Ref<LevelController> level_;
    eng::Ref<Shooter> holder_;   // the shooter the gesture under way is for
    eng::Ref<Shooter> thrower_;  // released for; not aimed for again while it still holds the ball
    Phase phase_ = Phase::Waiting;
    int phaseFrame_ = 0;
    eng::Vec2 start_{0.0f, 0.0f};
    float drag_ = 0.0f;
    bool tapping_ = false;  // a dunk tap's finger is down, lifted the next frame
    double tapAt_ = -1.0;   // real time the dunk tap is due; negative while not chosen
};

}  // namespace quellon::Vantrel::Bot
