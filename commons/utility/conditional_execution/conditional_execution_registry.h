#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quellon::Commons::Utility::ConditionalExecution {

// Runs callbacks once their condition holds, checked on each frame or each physics step.
//
// Contract: a check walks its list from the last executor to the first; an executor whose criteria
// returns true has its onDone called, both callbacks cleared and is removed. One scheduled during a walk
// (from a callback) is first checked on the next walk, so an executor already true when scheduled runs on
// the next check, never inside Schedule.
class ConditionalExecutionRegistry {
  public:
    class ConditionalExecutor {
      public:
        enum class KindType { FixedUpdate = 0, Update = 1 };

        ConditionalExecutor(std::function<void()> onDone, std::function<bool()> criteria, KindType kind)
            : onDone_(std::move(onDone)), criteria_(std::move(criteria)), kind_(kind) {}

        const std::function<void()>& OnDone() const { return onDone_; }
        const std::function<bool()>& Criteria() const { return criteria_; }
        KindType Kind() const { return kind_; }
        // Clears both callbacks: a killed executor never runs.
        void Kill();

      private:
        std::function<void()> onDone_;
        std::function<bool()> criteria_;
        KindType kind_;
    };
    using Executor = std::shared_ptr<ConditionalExecutor>;

    ConditionalExecutionRegistry();

    // ArgumentOutOfRangeError for a kind that is neither.
    void Schedule(Executor exec);
    // KeyNotFoundError "Unable to cancel, Conditional executor is not scheduled to begin with." when it
    // is not in its kind's list.
    void Cancel(const Executor& exec);
    void UpdateFrame();
    void UpdateFixFrame();
    // Kills and drops every executor; the registry is unusable afterwards (Schedule throws
    // InvalidOperationError, the checks do nothing).
    void Clear();

  private:
    using List = std::vector<Executor>;

    List& ListFor(ConditionalExecutor::KindType kind);
    static void CheckExecution(List* list);

    std::optional<List> fixedExec;
    std::optional<List> updateExec;
};

}  // namespace quellon::Commons::Utility::ConditionalExecution
