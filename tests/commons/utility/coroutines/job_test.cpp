/*
 * Tests jobs, which wrap a routine and add start, pause, kill and child jobs to it. Each test
 * feeds Steps routines to Job::Make, advances a test world frame by frame, and compares the notes
 * the routines left with the completion flags gathered by Record. The flag tells whether the job
 * was killed. A last test covers the manager that the jobs run on and how it is replaced once its
 * object is destroyed.
 */
#include "commons/utility/coroutines/job.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "commons/utility/coroutines/job_manager.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "support/test_world.h"

namespace quellon::Commons::Utility::Coroutines {
namespace job_test {

// Notes each step it reaches, one step per `seconds` of game time.
eng::Routine Steps(std::vector<std::string>& notes, std::string name, int count, float seconds) {
    for (int i = 0; i < count; ++i) {
        notes.push_back(name + std::to_string(i));
        // The wait follows the last note as well, so the routine ends one wait after its final
        // note rather than with it.
        co_await eng::WaitSeconds{seconds};
    }
}

// The subscriptions are declared after the vector their callbacks write to, so they are destroyed
// first and no callback can reach a dead vector.
class JobTest : public ::testing::Test {
  protected:
    // Completion flags as raised, in order.
    void Record(Job& job) {
        subscriptions.Add(job.jobComplete.Subscribe([this](bool killed) { completions.push_back(killed); }));
    }

    testsupport::TestWorld world;
    std::vector<std::string> notes;
    std::vector<bool> completions;
    eng::SubscriptionSet subscriptions;
};

TEST_F(JobTest, RunsItsSequenceOnTheManagerAndCompletesOnce) {
    const auto job = Job::Make(Steps(notes, "a", 3, 0.1f));
    // The job is already started, but subscribing before the first world step is early enough to
    // catch its completion.
    Record(*job);
    EXPECT_TRUE(job->Running());
    world.Step(60);
    EXPECT_EQ(notes, (std::vector<std::string>{"a0", "a1", "a2"}));
    EXPECT_EQ(completions, (std::vector<bool>{false}));
    EXPECT_FALSE(job->Running());
    ASSERT_NE(JobManager::Instance(), nullptr);
    EXPECT_EQ(JobManager::Instance()->GetObject().Name(), "JobManaber");
}

TEST_F(JobTest, AJobMadeNotStartedWaitsAndAPausedOneStandsStill) {
    const auto job = Job::Make(Steps(notes, "a", 3, 0.1f), false);
    Record(*job);
    world.Step(30);
    EXPECT_TRUE(notes.empty());
    job->Start();
    world.Step(2);
    ASSERT_EQ(notes.size(), 1u);
    job->Pause();
    world.Step(60);
    EXPECT_EQ(notes.size(), 1u) << "no step while paused";
    // A paused job still counts as running; only completion or a kill ends that.
    EXPECT_TRUE(job->Running());
    job->Unpause();
    world.Step(60);
    EXPECT_EQ(notes.size(), 3u);
    EXPECT_EQ(completions, (std::vector<bool>{false}));
}

TEST_F(JobTest, KillStopsItAtOnceOrAfterTheDelayAndCompletesAsKilled) {
    const auto now = Job::Make(Steps(notes, "now", 100, 0.1f));
    const auto later = Job::Make(Steps(notes, "later", 100, 0.1f));
    Record(*now);
    Record(*later);
    world.Step(1);
    now->Kill();
    EXPECT_FALSE(now->Running());
    later->Kill(0.5f);
    // Twenty frames of 0.02 s give 0.4 s, short of the 0.5 s delay; the next ten bring it to 0.6
    // s, past it.
    world.Step(20, 0.02);  // 0.4 s
    EXPECT_TRUE(later->Running());
    world.Step(10, 0.02);
    EXPECT_FALSE(later->Running());
    world.Step(2);
    EXPECT_EQ(completions, (std::vector<bool>{true, true}));
    // The first frame lets "now" reach its first note, and the second was due 0.1 s later, after
    // the kill.
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "now1"), 0) << "a killed job never resumes";
}

TEST_F(JobTest, ChildrenRunAfterTheParentOneAtATimeTheLastAddedFirst) {
    // The parent is made unstarted so that its children can be added and removed before it runs.
    const auto parent = Job::Make(Steps(notes, "parent", 1, 0.1f), false);
    parent->CreateAndAddChildJob(Steps(notes, "first", 2, 0.1f));
    const auto removed = parent->CreateAndAddChildJob(Steps(notes, "removed", 1, 0.1f));
    parent->CreateAndAddChildJob(Steps(notes, "last", 2, 0.1f));
    parent->RemoveChildJob(removed);
    Record(*parent);
    parent->Start();
    world.Step(120);
    EXPECT_EQ(notes, (std::vector<std::string>{"parent0", "last0", "last1", "first0", "first1"}));
    EXPECT_EQ(completions, (std::vector<bool>{false}));
}

TEST_F(JobTest, KillingTheParentKillsItsRunningChildAndSkipsTheRest) {
    const auto parent = Job::Make(Steps(notes, "parent", 1, 0.0f), false);
    // The names give the expected running order, not the order of adding: the child added last
    // runs first.
    const auto second = parent->CreateAndAddChildJob(Steps(notes, "second", 50, 0.1f));
    const auto first = parent->CreateAndAddChildJob(Steps(notes, "first", 50, 0.1f));
    parent->Start();
    // Stepping until the child runs makes sure the kill lands while the parent has finished its
    // own routine and is working through its children.
    world.RunUntil([&] { return first->Running(); }, 10);
    parent->Kill();
    world.Step(5);
    EXPECT_FALSE(first->Running());
    EXPECT_FALSE(second->Running());
    EXPECT_EQ(std::count(notes.begin(), notes.end(), "second0"), 0);
}

TEST(JobManager, AManagerThatWentWithItsSceneIsReplacedByANewOne) {
    testsupport::TestWorld world;
    JobManager* first = JobManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(JobManager::Instance(), first) << "cached while it lives";
    // The weak handle is taken before the destroy because the raw pointer cannot be used
    // afterwards.
    const eng::WeakObject old = first->Weak();
    eng::World::Current().Destroy(first->GetObject());
    world.Step(1);
    ASSERT_FALSE(old.Alive());
    JobManager* second = JobManager::Instance();
    ASSERT_NE(second, nullptr);
    // Liveness is checked instead of comparing pointers, since a new manager may be allocated at
    // the old address.
    EXPECT_TRUE(second->Weak().Alive());
    EXPECT_EQ(second->GetObject().Name(), "JobManaber");
}

}  // namespace job_test
}  // namespace quellon::Commons::Utility::Coroutines
