/*
 * Runs the methods of a NoopLevel from a table and checks that a call logs an error about the
 * missing implementation and then a warning naming the method.
 */
#include "commons/levels/noop_level.h"

#include <gtest/gtest.h>

#include <functional>

#include "commons/levels/level_type_registry.h"
#include "engine/core/log.h"

namespace quellon::Commons::Levels {
namespace {

struct NoopCall {
    const char* warning;
    // A std::function and not a function pointer, because the Create entry captures the world
    // type.
    std::function<void(NoopLevel&)> call;
};

TEST(NoopLevel, EveryCallLogsTheMissingImplementationThenItsOwnWarning) {
    const LevelType& world = *LevelTypeRegistry::Instance().Find("quellon.Commons.Levels.PerSceneLevelWorld");
    const NoopCall calls[] = {
        {"Calling empty ILevel.Create method",
         [&](NoopLevel& level) { level.Create(3, 1.0f, true, world, nullptr); }},
        {"Calling empty ILevel.Clear method", [](NoopLevel& level) { level.Clear(true); }},
        {"Calling empty ILevel.Start method", [](NoopLevel& level) { level.Start(); }},
    };
    for (const NoopCall& c : calls) {
        SCOPED_TRACE(c.warning);
        // A new level and a new capture per method keep the entries of one from being counted for
        // the next.
        NoopLevel level;
        const eng::ScopedLogCapture log;

        c.call(level);
        // The second call shows that the messages are repeated and not logged just once per level.
        c.call(level);

        // Two calls with two entries each make four. ASSERT stops here on a mismatch, since the
        // loop below indexes up to entry 3.
        ASSERT_EQ(log.Entries().size(), 4u);
        // Entries 0 and 2 are the errors, 1 and 3 the warnings that follow them.
        for (std::size_t i = 0; i < 4; i += 2) {
            EXPECT_EQ(log.Entries()[i].level, eng::LogLevel::Error);
            EXPECT_EQ(
                log.Entries()[i].message,
                "A game-specific ILevel implementation has not been set on Init (scene) > Initializers > "
                "Utility > GameInitializer");
            EXPECT_EQ(log.Entries()[i + 1].level, eng::LogLevel::Warning);
            EXPECT_EQ(log.Entries()[i + 1].message, c.warning);
        }
    }
}

}  // namespace
}  // namespace quellon::Commons::Levels
