/*
 * Parses the text form of an input script into a ScriptedInput, one line at a time. Run strips
 * comments, splits each line into words and takes the first line that has any as the header; the
 * later ones go through Line to Delta, Touch or AddBack. The parser remembers the screen size, the
 * latest frame and the fingers that are down, and checks each line against them. The first line
 * that breaks a rule ends the parse with a FormatError.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/errors.h"
#include "engine/core/format.h"
#include "engine/input/scripted_input.h"

namespace eng {

namespace {

constexpr std::string_view kHeaderForm = "'screen WxH step SECONDS'";

// The words are views into line, so they are valid only as long as its text. Counting '\r' as a
// blank lets files with Windows line ends parse the same way.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r'))
            ++at;
        const std::size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r')
            ++at;
        if (at > start) words.push_back(line.substr(start, at - start));
    }
    return words;
}

// The whole word must be the number: "12px", an empty word and a value too large for T all give
// nullopt.
template <class T>
std::optional<T> Parse(std::string_view word) {
    T value{};
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars reads "inf" and "nan" as valid floating-point numbers, so they have to be
        // refused here.
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

// Good for one Run only, since the line count, frame and fingers are not reset.
class Parser {
  public:
    explicit Parser(std::string_view name) : name_(name) {}

    ScriptedInput Run(std::string_view text) {
        std::optional<ScriptedInput> script;
        std::size_t at = 0;
        while (at <= text.size()) {
            std::size_t end = text.find('\n', at);
            if (end == std::string_view::npos) end = text.size();
            // Counted before blank and comment lines are skipped, so errors give the line's true
            // place in the text.
            ++line_;
            std::string_view content = text.substr(at, end - at);
            if (const std::size_t hash = content.find('#'); hash != std::string_view::npos)
                content = content.substr(0, hash);
            const std::vector<std::string_view> words = Words(content);
            if (!words.empty()) {
                if (!script)
                    script = Header(words);
                else
                    Line(*script, words);
            }
            at = end + 1;
        }
        if (!script) Fail("the script is empty; expected the header " + std::string(kHeaderForm));
        return std::move(*script);
    }

  private:
    // Messages read name:line: what, for example "tap:3: 'back' takes no values". Being noreturn,
    // it lets callers use an optional right after the check that would have failed.
    [[noreturn]] void Fail(const std::string& what) const {
        throw FormatError(std::string(name_) + ":" + std::to_string(line_) + ": " + what);
    }

    static std::string Quoted(std::string_view word) { return "'" + std::string(word) + "'"; }

    // Accepts, for example, "screen 1080x1920 step 0.02". The size is also kept here, because
    // Touch checks later coordinates against it.
    ScriptedInput Header(const std::vector<std::string_view>& words) {
        if (words.size() != 4 || words[0] != "screen" || words[2] != "step")
            Fail("expected the header " + std::string(kHeaderForm));
        const std::string_view size = words[1];
        const std::size_t x = size.find('x');
        // The split is at the first 'x'. "1080" has none and leaves both values empty; in
        // "10x20x30" the height word is "20x30", which Parse refuses.
        const std::optional<int> width =
            x == std::string_view::npos ? std::nullopt : Parse<int>(size.substr(0, x));
        const std::optional<int> height =
            x == std::string_view::npos ? std::nullopt : Parse<int>(size.substr(x + 1));
        if (!width || !height || *width <= 0 || *height <= 0)
            Fail("expected the screen size as WxH in whole pixels above 0, found " + Quoted(size));
        const std::optional<double> step = Parse<double>(words[3]);
        if (!step || *step <= 0.0)
            Fail("expected the frame step in seconds above 0, found " + Quoted(words[3]));
        width_ = *width;
        height_ = *height;
        return ScriptedInput(*width, *height, *step);
    }

    void Line(ScriptedInput& script, const std::vector<std::string_view>& words) {
        const std::optional<std::int64_t> frame = Parse<std::int64_t>(words[0]);
        if (!frame || *frame < 1) Fail("expected a frame number of 1 or more, found " + Quoted(words[0]));
        // Frames may repeat, so several events can share one, but they may not go back. frame_
        // starts at 0, so the first line passes with any frame from 1 up.
        if (*frame < frame_)
            Fail("frame " + std::to_string(*frame) + " comes after frame " + std::to_string(frame_) +
                 "; lines go in frame order");
        frame_ = *frame;
        if (words.size() < 2) Fail("expected 'began', 'moved', 'ended', 'delta' or 'back' after the frame");
        const std::string_view kind = words[1];
        if (kind == "delta") return Delta(script, words);
        if (kind == "back") {
            if (words.size() != 2) Fail("'back' takes no values");
            return script.AddBack(*frame);
        }
        // Began is the starting value, so the chain below only has to replace it for the other two
        // kinds and refuse unknown words.
        TouchEventKind touchKind = TouchEventKind::Began;
        if (kind == "moved")
            touchKind = TouchEventKind::Moved;
        else if (kind == "ended")
            touchKind = TouchEventKind::Ended;
        else if (kind != "began")
            Fail("expected 'began', 'moved', 'ended', 'delta' or 'back' after the frame, found " +
                 Quoted(kind));
        Touch(script, touchKind, words);
    }

    void Delta(ScriptedInput& script, const std::vector<std::string_view>& words) {
        if (words.size() != 3) Fail("'delta' takes one value, the frame's seconds");
        const std::optional<double> seconds = Parse<double>(words[2]);
        if (!seconds || *seconds <= 0.0)
            Fail("expected the frame's seconds above 0, found " + Quoted(words[2]));
        // Comparing with the last delta alone is enough to find a duplicate, because frames never
        // decrease. The starting 0 matches no frame, as they begin at 1.
        if (frame_ == lastDeltaFrame_) Fail("frame " + std::to_string(frame_) + " has a delta already");
        lastDeltaFrame_ = frame_;
        script.SetDelta(frame_, *seconds);
    }

    // All three kinds need a position, 'ended' included. Without a fifth word the finger is 0, so
    // "3 began 100 200" puts finger 0 down in frame 3.
    void Touch(ScriptedInput& script, TouchEventKind kind, const std::vector<std::string_view>& words) {
        const std::string_view kindName = words[1];
        if (words.size() != 4 && words.size() != 5)
            Fail(Quoted(kindName) + " takes x y and an optional finger");
        const float x = Coordinate(words[2], "x", width_);
        const float y = Coordinate(words[3], "y", height_);
        int finger = 0;
        if (words.size() == 5) {
            const std::optional<int> parsed = Parse<int>(words[4]);
            if (!parsed || *parsed < 0)
                Fail("expected a finger number of 0 or more, found " + Quoted(words[4]));
            finger = *parsed;
        }
        // down_ holds each finger at most once: only a finger not in it may begin, and only one in
        // it may move or end.
        const bool down = std::find(down_.begin(), down_.end(), finger) != down_.end();
        const std::string fingerName = "finger " + std::to_string(finger);
        if (kind == TouchEventKind::Began) {
            if (down) Fail(fingerName + " is down already; it must end before it begins again");
            down_.push_back(finger);
        } else {
            if (!down)
                Fail(fingerName + " is not down; a touch begins before it " +
                     std::string(kindName == "moved" ? "moves" : "ends"));
            // Once removed, the finger may begin again, even on a later line of the same frame.
            if (kind == TouchEventKind::Ended) std::erase(down_, finger);
        }
        script.AddTouch(frame_, {finger, kind, {x, y}});
    }

    // Both edges count as on the screen: with a width of 1080, x may be 0 or 1080, but 1080.5 is
    // refused.
    float Coordinate(std::string_view word, const char* axis, int limit) const {
        const std::optional<float> value = Parse<float>(word);
        if (!value) Fail(std::string("expected ") + axis + " in pixels, found " + Quoted(word));
        if (*value < 0.0f || *value > static_cast<float>(limit)) {
            Fail(std::string(axis) + " " + Text::Shortest(*value) + " is off the screen (0 to " +
                 std::to_string(limit) + ")");
        }
        return *value;
    }

    std::string_view name_;
    int line_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::int64_t frame_ = 0;
    std::int64_t lastDeltaFrame_ = 0;
    std::vector<int> down_;
};

}  // namespace

// Each call gets its own Parser, so scripts share no state. The script is filled with numbers
// only, so text and name need to last no longer than the call.
ScriptedInput ParseInputScript(std::string_view text, std::string_view name) {
    return Parser(name).Run(text);
}

}  // namespace eng
