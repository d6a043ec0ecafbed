/*
 * Runs a routine under flags that Start, Pause and Kill set and a driver coroutine reads. Start
 * hands Drive to the job manager; Drive steps the sequence, then works through the child stack,
 * then raises jobComplete. Kill only changes flags, so the driver does the actual stopping and
 * reporting when it next resumes.
 */
#include "commons/utility/coroutines/job.h"

#include <algorithm>
#include <utility>

#include "commons/utility/coroutines/job_manager.h"

namespace quellon::Commons::Utility::Coroutines {

std::shared_ptr<Job> Job::Make(eng::Routine sequence, bool shouldStart) {
    // The constructor is private, which rules out std::make_shared. The shared_ptr has to exist
    // before Start, which calls shared_from_this.
    std::shared_ptr<Job> job(new Job(std::move(sequence)));
    if (shouldStart) job->Start();
    return job;
}

void Job::Start() {
    if (running) return;
    running = true;
    jobWasKilled = false;
    JobManager::Instance()->StartRoutine(Drive(shared_from_this()));
}

void Job::Kill() {
    jobWasKilled = true;
    running = false;
}

void Job::Kill(float delayInSeconds) {
    // Held weakly, so a pending delayed kill does not keep an otherwise finished job alive.
    JobManager::Instance()->StartRoutine(KillAfter(weak_from_this(), delayInSeconds));
}

std::shared_ptr<Job> Job::CreateAndAddChildJob(eng::Routine childSequence) {
    std::shared_ptr<Job> child = Make(std::move(childSequence), false);
    AddChildJob(child);
    return child;
}

void Job::AddChildJob(std::shared_ptr<Job> childJob) {
    if (childJob != nullptr) childJobStack.push_back(std::move(childJob));
}

void Job::RemoveChildJob(const std::shared_ptr<Job>& childJob) {
    const auto found = std::find(childJobStack.begin(), childJobStack.end(), childJob);
    if (found != childJobStack.end()) childJobStack.erase(found);
}

eng::Routine Job::Drive(std::shared_ptr<Job> self) {
    while (self->running && !self->sequence.Done()) {
        if (!self->paused && self->sequence.WaitIsOver()) {
            try {
                self->sequence.Resume();
            } catch (...) {
                // The engine logs the fault; the job is over, without a completion.
                self->running = false;
                throw;
            }
        }
        // Also waits after the step that finishes the sequence, so children or the completion come
        // a frame later.
        co_await eng::NextFrame{};
    }
    while (self->running && !self->childJobStack.empty()) {
        // Popped before it starts, so RemoveChildJob no longer finds a child that is running.
        std::shared_ptr<Job> child = std::move(self->childJobStack.back());
        self->childJobStack.pop_back();
        child->Start();
        while (child->running) {
            co_await eng::NextFrame{};
            // Passes a kill on to the child; that clears child->running, which ends this loop and
            // then the outer one.
            if (!self->running) child->Kill();
        }
    }
    // Cleared before the event, so handlers already read Running() as false.
    self->running = false;
    self->jobComplete.Raise(self->jobWasKilled);
}

eng::Routine Job::KillAfter(std::weak_ptr<Job> job, float delayInSeconds) {
    co_await eng::WaitSeconds{delayInSeconds};
    if (std::shared_ptr<Job> alive = job.lock(); alive != nullptr && alive->running) alive->Kill();
}

}  // namespace quellon::Commons::Utility::Coroutines
