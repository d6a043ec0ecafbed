/*
 * Wraps another input source and writes what passes through it as lines of text. The constructor
 * puts the screen and step line first, so it must run before anything else goes to the stream.
 * After that each frame adds its delta line and then, from Poll, its touches and back key.
 */
#include "app/desktop/session_recorder.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace vantrel::app {

namespace {

template <class T>
std::string_view Shortest(std::array<char, 32>& buffer, T value) {
    // With no precision given, to_chars picks the shortest digits that read back exactly, so 0.5
    // becomes "0.5". The returned view points into the caller's buffer, which is why two values in
    // one statement need two buffers.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return {buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())};
}

const char* KindName(eng::TouchEventKind kind) {
    switch (kind) {
        case eng::TouchEventKind::Began:
            return "began";
        case eng::TouchEventKind::Moved:
            return "moved";
        case eng::TouchEventKind::Ended:
            return "ended";
    }
    return "moved";
}

}  // namespace

SessionRecorder::SessionRecorder(eng::IInputSource& source, std::ostream& out, int width, int height,
                                 double step)
    : source_(source), out_(out), width_(width), height_(height) {
    std::array<char, 32> buffer{};
    out_ << "screen " << width << 'x' << height << " step " << Shortest(buffer, step) << '\n';
}

void SessionRecorder::RecordDelta(std::int64_t frame, double seconds) {
    std::array<char, 32> buffer{};
    out_ << frame << " delta " << Shortest(buffer, seconds) << '\n';
}

void SessionRecorder::Poll(std::int64_t frame, eng::InputFrame& out) {
    // The frame may already hold touches; only those the wrapped source appends from here on are
    // written.
    const std::size_t first = out.touches.size();
    source_.Poll(frame, out);
    std::array<char, 32> x{};
    std::array<char, 32> y{};
    for (std::size_t i = first; i < out.touches.size(); ++i) {
        const eng::TouchEvent& touch = out.touches[i];
        // The script refuses points off the screen.
        const float px = std::clamp(touch.position.x, 0.0f, static_cast<float>(width_));
        const float py = std::clamp(touch.position.y, 0.0f, static_cast<float>(height_));
        out_ << frame << ' ' << KindName(touch.kind) << ' ' << Shortest(x, px) << ' ' << Shortest(y, py)
             << ' ' << touch.finger << '\n';
    }
    if (out.backPressed) out_ << frame << " back\n";
}

}  // namespace vantrel::app
