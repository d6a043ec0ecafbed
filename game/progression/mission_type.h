#pragma once

namespace quellon::Vantrel::Gameplay::Missions {

// What a mission counts. Plain ints, as the missions asset stores them.
struct MissionType {
    static constexpr int PerfectPasses = 0;
    static constexpr int MaxPasses = 1;
    static constexpr int UseTrampolines = 2;
    static constexpr int UseSlideAndTrampolines = 3;  // rides, then bounces
    static constexpr int Score = 4;
    static constexpr int ScoreWithDunk = 5;
    static constexpr int ScoreLongShot = 6;
    static constexpr int ScoreFromTrampoline = 7;
    static constexpr int ScoreFromSlide = 8;

    static constexpr int Count = 9;

    // Counters a mission of this type keeps, one criterion each.
    static constexpr int TrackedValueCount(int type) { return type == UseSlideAndTrampolines ? 2 : 1; }
};

}  // namespace quellon::Vantrel::Gameplay::Missions
