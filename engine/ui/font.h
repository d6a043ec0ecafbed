#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"

namespace eng::ui {

class Text;

// The one UI font, DejaVu Sans Bold, baked once by stb_truetype into an alpha atlas that the desktop
// uploads as it is; headless it gives the same measures, so layout checks need no graphics. It knows
// printable ASCII and the multiplication sign; any other character draws nothing and takes no room.
//
// A line is fontSize units tall (ascent to descent); its width is the sum of its letters' advances. A
// '\n' starts a new line below: a text is as wide as its widest line and fontSize per line tall.
class Font {
  public:
    // From fonts-dejavu-core (scripts/install-deps).
    static constexpr const char* kFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    // Large enough that 200-unit numerals on a 1080-wide screen are not soft.
    static constexpr float kBakedSize = 128.0f;
    static constexpr int kAtlasSize = 2048;

    // In atlas pixels at the baked size; offsets from the pen on the baseline, y down.
    struct Glyph {
        std::uint16_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float xoff = 0.0f, yoff = 0.0f, xoff2 = 0.0f, yoff2 = 0.0f;
        float advance = 0.0f;
    };

    // The file loaded and baked; an ApplicationError naming the path when it cannot be read.
    explicit Font(const std::string& file);
    // Loaded on first use.
    static const Font& Ui();

    // Null for a character the font does not carry here.
    const Glyph* Find(char32_t c) const;
    // Width and height of the text's lines at fontSize.
    Vec2 Measure(std::string_view utf8, float fontSize) const;
    // The baseline's distance below the line's top, at fontSize.
    float Ascent(float fontSize) const { return ascent_ * fontSize / kBakedSize; }
    const std::vector<std::uint8_t>& Atlas() const { return atlas_; }

  private:
    static constexpr int kFirst = 32;
    static constexpr int kAscii = 95;
    static constexpr char32_t kTimes = 0xD7;
    static constexpr int kPadding = 4;

    std::array<Glyph, kAscii + 1> glyphs_{};
    float ascent_ = 0.0f;
    std::vector<std::uint8_t> atlas_;
};

// Calls `visit` for each code point of UTF-8 text; a malformed byte is skipped.
template <class Visit>
void ForEachCodePoint(std::string_view utf8, Visit&& visit) {
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = lead < 0x80           ? 1
                           : (lead >> 5) == 0x6  ? 2
                           : (lead >> 4) == 0xE  ? 3
                           : (lead >> 3) == 0x1E ? 4
                                                 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > utf8.size()) {
            ++i;
            continue;
        }
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3F);
        visit(c);
        i += static_cast<std::size_t>(length);
    }
}

// A text's lines in the UI font, in reference units.
Vec2 MeasureText(std::string_view utf8, float fontSize);
// Its lines fit inside its rect node (no node: false).
bool TextFits(const Text& text);

}  // namespace eng::ui
