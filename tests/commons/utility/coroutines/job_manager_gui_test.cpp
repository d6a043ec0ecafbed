/*
 * Checks a debug panel that lays out buttons for starting, pausing and killing sample jobs. The
 * layout test reads the static button table, while the others call Press directly and then step a
 * test world so the jobs can advance. What the jobs did is read back from captured log lines, so
 * the capture is set up before the first press.
 */
#include "commons/utility/coroutines/job_manager_gui.h"

#include <gtest/gtest.h>

#include "commons/utility/coroutines/job.h"
#include "engine/core/log.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "support/test_world.h"

namespace quellon::Commons::Utility::Coroutines {
namespace {

TEST(JobManagerGUI, ButtonsSitDownTheLeftEdgeAndOneAtTheTopRight) {
    const auto buttons = JobManagerGUI::Buttons(1080);
    // These are the y positions of the left column. After the first gap they rise by 60, the
    // button height, so from the second button on each one starts where the previous ends.
    const int lefts[] = {5, 100, 160, 220, 280, 340, 400};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(buttons[i].x, 5);
        EXPECT_EQ(buttons[i].y, lefts[i]) << buttons[i].text;
        EXPECT_EQ(buttons[i].width, 200);
        EXPECT_EQ(buttons[i].height, 60);
    }
    EXPECT_EQ(buttons[0].text, "Make ans Start 5 iteration job");
    // The last button is placed from the right edge, so its x follows the width passed in: 875 for
    // 1080.
    EXPECT_EQ(buttons[7].x, 1080 - 205);
    EXPECT_EQ(buttons[7].y, 5);
    EXPECT_EQ(buttons[7].text, "Run Job With 5 Children");
}

TEST(JobManagerGUI, TheIterationJobLogsSixLinesAndItsCompletion) {
    testsupport::TestWorld world;
    eng::ScopedLogCapture log;
    auto* gui = world.World().CreateObject("Jobs").AddComponent<JobManagerGUI>();
    gui->Press(JobManagerGUI::Action::MakeAndStartIterationJob);
    world.Step(8 * 60);
    EXPECT_TRUE(log.Contains("writing log 0 of 5"));
    EXPECT_TRUE(log.Contains("writing log 5 of 5"));
    // The count includes both ends, 0 to 5, which makes six lines for "of 5".
    EXPECT_FALSE(log.Contains("writing log 6 of 5"));
    EXPECT_TRUE(log.Contains("job done. was it killed? False"));
}

TEST(JobManagerGUI, ThePausedJobStartsPausesAndIsKilledByTheButtons) {
    testsupport::TestWorld world;
    eng::ScopedLogCapture log;
    auto* gui = world.World().CreateObject("Jobs").AddComponent<JobManagerGUI>();
    gui->Press(JobManagerGUI::Action::Pause);  // nothing made yet: nothing happens
    gui->Press(JobManagerGUI::Action::MakePausedJob);
    ASSERT_NE(gui->job, nullptr);
    // Making the job must not start it: these frames pass without a line until StartMadeJob is
    // pressed.
    world.Step(120);
    EXPECT_FALSE(log.Contains("writing endless log: "));
    gui->Press(JobManagerGUI::Action::StartMadeJob);
    world.Step(130);
    EXPECT_TRUE(log.Contains("writing endless log: 2"));
    gui->Press(JobManagerGUI::Action::KillAfterDelay);
    // The kill is delayed, so the world has to run on before the job stops and reports itself as
    // killed.
    world.Step(4 * 60);
    EXPECT_FALSE(gui->job->Running());
    EXPECT_TRUE(log.Contains("endless job done. was it killed? True"));
}

TEST(JobManagerGUI, TheParentJobPrintsBeforeItsFiveChildren) {
    testsupport::TestWorld world;
    eng::ScopedLogCapture log;
    auto* gui = world.World().CreateObject("Jobs").AddComponent<JobManagerGUI>();
    gui->Press(JobManagerGUI::Action::RunJobWithChildren);
    world.Step(8 * 60);
    std::vector<std::string> printed;
    for (const eng::LogEntry& entry : log.Entries()) {
        // A match at position 0 is a prefix test; it keeps the job output and drops unrelated log
        // lines before the order is compared.
        if (entry.message.rfind("print after delay: ", 0) == 0 || entry.message == "parent job done")
            printed.push_back(entry.message);
    }
    // Children run from the last added back, 4 down to 0, and the parent reports done only after
    // the last of them.
    EXPECT_EQ(printed,
              (std::vector<std::string>{"print after delay: in the parent job",
                                        "print after delay: Job number 4", "print after delay: Job number 3",
                                        "print after delay: Job number 2", "print after delay: Job number 1",
                                        "print after delay: Job number 0", "parent job done"}));
}

}  // namespace
}  // namespace quellon::Commons::Utility::Coroutines
