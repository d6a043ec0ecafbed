#pragma once

#include <cstdint>
#include <ostream>

#include "engine/input/input_source.h"

namespace vantrel::app {

// Passes a source's events on and writes them, with every frame's delta, as an input script: played
// headless with --script and the same seed, the session happens again. Numbers are written in their
// shortest exact form, so the replay reads back the very same values.
class SessionRecorder final : public eng::IInputSource {
  public:
    SessionRecorder(eng::IInputSource& source, std::ostream& out, int width, int height, double step);

    // Before the frame runs.
    void RecordDelta(std::int64_t frame, double seconds);
    void Poll(std::int64_t frame, eng::InputFrame& out) override;

  private:
    eng::IInputSource& source_;
    std::ostream& out_;
    int width_;
    int height_;
};

}  // namespace vantrel::app
