#include "commons/utility/conditional_execution/conditional_execution_registry.h"

#include <algorithm>
#include <utility>

#include "engine/core/errors.h"

namespace quellon::Commons::Utility::ConditionalExecution {

using Kind = ConditionalExecutionRegistry::ConditionalExecutor::KindType;

void ConditionalExecutionRegistry::ConditionalExecutor::Kill() {
    onDone_ = nullptr;
    criteria_ = nullptr;
}

ConditionalExecutionRegistry::ConditionalExecutionRegistry() : fixedExec(List{}), updateExec(List{}) {}

ConditionalExecutionRegistry::List& ConditionalExecutionRegistry::ListFor(Kind kind) {
    std::optional<List>* list = nullptr;
    switch (kind) {
        case Kind::FixedUpdate:
            list = &fixedExec;
            break;
        case Kind::Update:
            list = &updateExec;
            break;
    }
    if (list == nullptr) throw eng::ArgumentOutOfRangeError("kind");
    if (!list->has_value())
        throw eng::InvalidOperationError("The conditional execution registry was cleared.");
    return **list;
}

void ConditionalExecutionRegistry::Schedule(Executor exec) {
    if (exec == nullptr) throw eng::ArgumentNullError("exec");
    ListFor(exec->Kind()).push_back(std::move(exec));
}

void ConditionalExecutionRegistry::Cancel(const Executor& exec) {
    if (exec == nullptr) throw eng::ArgumentNullError("exec");
    List& list = ListFor(exec->Kind());
    const auto found = std::find(list.begin(), list.end(), exec);
    if (found == list.end())
        throw eng::KeyNotFoundError("Unable to cancel, Conditional executor is not scheduled to begin with.");
    list.erase(found);
}

void ConditionalExecutionRegistry::UpdateFrame() {
    CheckExecution(updateExec ? &*updateExec : nullptr);
}

void ConditionalExecutionRegistry::UpdateFixFrame() {
    CheckExecution(fixedExec ? &*fixedExec : nullptr);
}

void ConditionalExecutionRegistry::CheckExecution(List* list) {
    if (list == nullptr) return;
    // Counting down over the entries there at the start: executors scheduled by a callback land at the end
    // and wait for the next walk. A callback may cancel others, so the list's size is checked at each step
    // and the executor is removed by identity, not by index.
    for (std::size_t i = list->size(); i-- > 0;) {
        if (i >= list->size()) continue;
        const Executor exec = (*list)[i];
        if (!exec->Criteria() || !exec->Criteria()()) continue;
        // Held apart so a callback that kills its own executor cannot free the function it is running.
        const std::function<void()> onDone = exec->OnDone();
        if (onDone) onDone();
        exec->Kill();
        const auto at = std::find(list->begin(), list->end(), exec);
        if (at != list->end()) list->erase(at);
    }
}

void ConditionalExecutionRegistry::Clear() {
    for (std::optional<List>* list : {&fixedExec, &updateExec}) {
        if (!list->has_value()) continue;
        for (std::size_t i = (*list)->size(); i-- > 0;)
            (**list)[i]->Kill();
        list->reset();
    }
}

}  // namespace quellon::Commons::Utility::ConditionalExecution
