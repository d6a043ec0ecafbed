#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/object/component.h"

namespace testsupport {

// Appends "<label>:<hook>" to a shared journal for every lifecycle hook, so a test can assert the
// exact sequence of calls.
class Recorder : public eng::Component {
  public:
    Recorder() = default;
    Recorder(std::vector<std::string>* journal, std::string label, int order = 0)
        : journal_(journal), label_(std::move(label)), order_(order) {}

    int ExecutionOrder() const override { return order_; }

    void OnCreate() override { Note("Create"); }
    void OnEnable() override { Note("Enable"); }
    void OnFirstFrame() override { Note("FirstFrame"); }
    void OnFrame() override { Note("Frame"); }
    void OnFixedStep() override { Note("Fixed"); }
    void OnLateFrame() override { Note("Late"); }
    void OnDisable() override { Note("Disable"); }
    void OnDestroy() override { Note("Destroy"); }
    void OnAppPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnAppQuit() override { Note("Quit"); }

    // When set, runs inside the named hook after it is recorded.
    std::string actionHook;
    std::function<void(Recorder&)> action;

    bool recordFrames = true;
    bool recordFixed = false;
    bool recordLate = false;

  protected:
    void Note(const char* hook) {
        const std::string name = hook;
        const bool quiet = (name == "Frame" && !recordFrames) || (name == "Fixed" && !recordFixed) ||
                           (name == "Late" && !recordLate);
        if (journal_ != nullptr && !quiet) journal_->push_back(label_ + ":" + name);
        if (action && actionHook == name) action(*this);
    }

  private:
    std::vector<std::string>* journal_ = nullptr;
    std::string label_;
    int order_ = 0;
};

}  // namespace testsupport
