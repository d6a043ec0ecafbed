/*
 * Supplies the debug panel's button table and the handler behind it. Press first deals with the
 * actions that make jobs, then, if a job is stored, with those that act on it. The sample routines
 * write to the log, and the completion handlers, kept in subscriptions, report there too.
 */
#include "commons/utility/coroutines/job_manager_gui.h"

#include <string>

#include "commons/utility/coroutines/job.h"
#include "engine/core/format.h"
#include "engine/core/log.h"

namespace quellon::Commons::Utility::Coroutines {

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 60;

// The bound is inclusive: a count of 5 logs 0 to 5, six lines a second apart, then waits one more
// second before it ends.
eng::Routine Iterations(int count) {
    for (int i = 0; i <= count; ++i) {
        eng::Log::Info(eng::Text::Composite("writing log {0} of {1}", i, count));
        co_await eng::WaitSeconds{1.0f};
    }
}

// The loop has no condition, so a job made from this completes only through a kill.
eng::Routine Endless() {
    for (long long counter = 0;; ++counter) {
        eng::Log::Info("writing endless log: " + eng::Text::Int(counter));
        co_await eng::WaitSeconds{1.0f};
    }
}

// Takes the text by value: the coroutine outlives the call, and a reference to a caller's
// temporary would dangle after the wait.
eng::Routine PrintAfterDelay(std::string text) {
    co_await eng::WaitSeconds{1.0f};
    eng::Log::Info("print after delay: " + text);
}

// The handler owns its prefix because it runs after this call has returned.
eng::Subscription LogCompletion(Job& job, std::string prefix) {
    return job.jobComplete.Subscribe([prefix = std::move(prefix)](bool wasKilled) {
        eng::Log::Info(prefix + eng::Text::Bool(wasKilled));
    });
}

}  // namespace

std::array<JobManagerGUI::Button, JobManagerGUI::kButtonCount> JobManagerGUI::Buttons(int screenWidth) {
    // The last button keeps a 5 pixel margin on the right: on a screen 1920 wide it spans 1715 to
    // 1915.
    return {{
        {5, 5, kWidth, kHeight, "Make ans Start 5 iteration job", Action::MakeAndStartIterationJob},
        {5, 100, kWidth, kHeight, "Make Job Paused", Action::MakePausedJob},
        {5, 160, kWidth, kHeight, "Start Made Job", Action::StartMadeJob},
        {5, 220, kWidth, kHeight, "Pause", Action::Pause},
        {5, 280, kWidth, kHeight, "Unpause", Action::Unpause},
        {5, 340, kWidth, kHeight, "Kill Immediately", Action::KillImmediately},
        {5, 400, kWidth, kHeight, "Kill After 3s Delay", Action::KillAfterDelay},
        {screenWidth - 205, 5, kWidth, kHeight, "Run Job With 5 Children", Action::RunJobWithChildren},
    }};
}

void JobManagerGUI::Press(Action action) {
    switch (action) {
        case Action::MakeAndStartIterationJob: {
            // Started before the log is subscribed, yet no completion is missed: Drive waits at
            // least one frame before raising it.
            std::shared_ptr<Job> made = Job::Make(Iterations(5));
            subscriptions.Add(LogCompletion(*made, "job done. was it killed? "));
            return;
        }
        case Action::MakePausedJob:
            // Replaces the stored job. An earlier one that is still running goes on, held by its
            // routine, but the buttons no longer reach it.
            job = Job::Make(Endless(), false);
            subscriptions.Add(LogCompletion(*job, "endless job done. was it killed? "));
            return;
        case Action::RunJobWithChildren: {
            std::shared_ptr<Job> parent = Job::Make(PrintAfterDelay("in the parent job"), false);
            // Children run last added first, so the log shows the parent's text, then job numbers
            // 4, 3, 2, 1, 0.
            for (int i = 0; i < 5; ++i)
                parent->CreateAndAddChildJob(PrintAfterDelay("Job number " + eng::Text::Int(i)));
            subscriptions.Add(parent->jobComplete.Subscribe([](bool) { eng::Log::Info("parent job done"); }));
            parent->Start();
            return;
        }
        default:
            break;
    }
    if (job == nullptr) return;
    switch (action) {
        case Action::StartMadeJob:
            job->Start();
            return;
        case Action::Pause:
            job->Pause();
            return;
        case Action::Unpause:
            job->Unpause();
            return;
        case Action::KillImmediately:
            job->Kill();
            return;
        case Action::KillAfterDelay:
            job->Kill(3.0f);
            return;
        default:
            return;
    }
}

}  // namespace quellon::Commons::Utility::Coroutines
