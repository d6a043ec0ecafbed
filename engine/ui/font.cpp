/*
 * Bakes a font's glyphs into an atlas in the constructor, then measures text by adding up their
 * advances. Find turns a character into an index of glyphs_, which keeps the order the packing
 * filled. Sums are taken at kBakedSize and scaled to the wanted size; kerning is not counted.
 */
#include "engine/ui/font.h"

#include <algorithm>

#include <fstream>
#include <iterator>
#include <memory>

#include <stb/stb_truetype.h>

#include "engine/core/errors.h"
#include "engine/object/scene_object.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/text.h"

namespace eng::ui {

Font::Font(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ApplicationError("cannot read the UI font " + file);
    const std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    // info points into data, so data has to live until the packing is done; after that the font no
    // longer needs the file's bytes.
    stbtt_fontinfo info;
    if (stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)) == 0)
        throw ApplicationError("the UI font " + file + " is no TrueType font");
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    ascent_ = static_cast<float>(ascent) * stbtt_ScaleForPixelHeight(&info, kBakedSize);

    atlas_.assign(static_cast<std::size_t>(kAtlasSize) * kAtlasSize, 0);
    std::array<stbtt_packedchar, kAscii + 1> packed{};
    int times = static_cast<int>(kTimes);
    std::array<stbtt_pack_range, 2> ranges{};
    ranges[0] = {kBakedSize, kFirst, nullptr, kAscii, packed.data(), 0, 0};
    // Its one glyph goes into the cell after the 95 ASCII ones, index 95, where Find looks for it.
    ranges[1] = {kBakedSize, 0, &times, 1, packed.data() + kAscii, 0, 0};
    stbtt_pack_context pack;
    // Padding keeps filtered and mipmapped neighbours from bleeding into each other.
    if (stbtt_PackBegin(&pack, atlas_.data(), kAtlasSize, kAtlasSize, 0, kPadding, nullptr) == 0 ||
        stbtt_PackFontRanges(&pack, data.data(), 0, ranges.data(), static_cast<int>(ranges.size())) == 0)
        throw ApplicationError("the letters of the UI font " + file + " do not fit its atlas");
    stbtt_PackEnd(&pack);
    for (std::size_t i = 0; i < packed.size(); ++i) {
        const stbtt_packedchar& p = packed[i];
        glyphs_[i] = {p.x0, p.y0, p.x1, p.y1, p.xoff, p.yoff, p.xoff2, p.yoff2, p.xadvance};
    }
}

const Font& Font::Ui() {
    // If the constructor throws, the static stays unset and the next call tries again.
    static const std::unique_ptr<const Font> font = std::make_unique<const Font>(kFile);
    return *font;
}

const Font::Glyph* Font::Find(char32_t c) const {
    // Covers 32 to 126: 'A' is 65 and gives index 33.
    if (c >= kFirst && c < kFirst + kAscii) return &glyphs_[c - kFirst];
    if (c == kTimes) return &glyphs_[kAscii];
    return nullptr;
}

Vec2 Font::Measure(std::string_view utf8, float fontSize) const {
    float widest = 0.0f;
    float advance = 0.0f;
    int lines = 1;
    ForEachCodePoint(utf8, [&](char32_t c) {
        if (c == U'\n') {
            widest = std::max(widest, advance);
            advance = 0.0f;
            ++lines;
        } else if (const Glyph* glyph = Find(c)) {
            advance += glyph->advance;
        }
    });
    // The last line has no '\n' to close it, so it is counted here. Empty text is 0 wide and one
    // line tall.
    widest = std::max(widest, advance);
    // Advances adding up to 256 give a width of 128 at a font size of 64.
    return {widest * fontSize / kBakedSize, fontSize * static_cast<float>(lines)};
}

Vec2 MeasureText(std::string_view utf8, float fontSize) {
    return Font::Ui().Measure(utf8, fontSize);
}

bool TextFits(const Text& text) {
    const RectNode* node = text.GetObject().GetComponent<RectNode>();
    if (node == nullptr) return false;
    const Vec2 room = node->RectSize();
    const Vec2 need = MeasureText(text.text, text.fontSize);
    return need.x <= room.x && need.y <= room.y;
}

}  // namespace eng::ui
