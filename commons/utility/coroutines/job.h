#pragma once

#include <memory>
#include <vector>

#include "engine/events/event.h"
#include "engine/routines/routine.h"

namespace quellon::Commons::Utility::Coroutines {

// A routine that can be started, paused, killed and followed by child jobs; the job manager runs it.
//
// Contract:
// - Start runs the sequence on the job manager; the sequence advances once per frame at most, and not
//   while paused (a wait that ends while paused resumes on the first frame after Unpause).
// - After its own sequence the job runs its children one at a time, the last added first (they are a
//   stack), each started when the previous one has completed.
// - Kill stops it at once: Running reads false, the sequence never resumes, the running child is killed
//   and the rest never start. jobComplete(wasKilled) is raised once, on the frame after the end, also for
//   a killed job; a job killed before it was started never completes.
// - A job lives while it runs (its routine holds it) or while someone holds it. Its routine belongs to the
//   job manager's component: if that goes with a level, the job stops where it is and never completes.
class Job : public std::enable_shared_from_this<Job> {
  public:
    static std::shared_ptr<Job> Make(eng::Routine sequence, bool shouldStart = true);

    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;

    bool Running() const { return running; }
    bool Paused() const { return paused; }

    // Nothing when it is running already.
    void Start();
    void Pause() { paused = true; }
    void Unpause() { paused = false; }
    void Kill();
    // Kills it after delayInSeconds of game time, unless it has ended by then.
    void Kill(float delayInSeconds);

    // A child job of the sequence, not started on its own.
    std::shared_ptr<Job> CreateAndAddChildJob(eng::Routine sequence);
    void AddChildJob(std::shared_ptr<Job> childJob);
    // Nothing for a job that is not a waiting child of this one.
    void RemoveChildJob(const std::shared_ptr<Job>& childJob);

    eng::Event<bool> jobComplete;

  private:
    explicit Job(eng::Routine sequence) : sequence(std::move(sequence)) {}

    static eng::Routine Drive(std::shared_ptr<Job> self);
    static eng::Routine KillAfter(std::weak_ptr<Job> job, float delayInSeconds);

    bool running = false;
    bool paused = false;
    eng::Routine sequence;
    bool jobWasKilled = false;
    std::vector<std::shared_ptr<Job>> childJobStack;
};

}  // namespace quellon::Commons::Utility::Coroutines
