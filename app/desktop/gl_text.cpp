#include "app/desktop/gl_text.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include <stb/stb_truetype.h>

#include "app/desktop/gl_program.h"

namespace vantrel::app {

namespace {

// From fonts-dejavu-core, which scripts/install-deps installs.
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPixel;
layout(location = 1) in vec2 aUv;
uniform vec2 uViewport;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = vec4(aPixel.x / uViewport.x * 2.0 - 1.0, 1.0 - aPixel.y / uViewport.y * 2.0, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uAtlas;
uniform vec4 uColor;
out vec4 oColor;
void main() {
    oColor = vec4(uColor.rgb, uColor.a * texture(uAtlas, vUv).r);
}
)";

}  // namespace

GlText::GlText() {
    std::ifstream in(kFontFile, std::ios::binary);
    if (!in) throw std::runtime_error(std::string("cannot read the font ") + kFontFile);
    const std::vector<unsigned char> font((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    std::vector<unsigned char> atlas(static_cast<std::size_t>(kAtlasSize) * kAtlasSize);
    stbtt_bakedchar baked[kCount];
    if (stbtt_BakeFontBitmap(font.data(), 0, kBakedHeight, atlas.data(), kAtlasSize, kAtlasSize, kFirst,
                             kCount, baked) <= 0)
        throw std::runtime_error("the font's letters do not fit the atlas");
    for (int i = 0; i < kCount; ++i) {
        const stbtt_bakedchar& b = baked[i];
        glyphs_[static_cast<std::size_t>(i)] = {b.x0, b.y0, b.x1, b.y1, b.xoff, b.yoff, b.xadvance};
    }

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kAtlasSize, kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE, atlas.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    program_ = LinkProgram({kVertex}, kFragment);
    viewport_ = glGetUniformLocation(program_, "uViewport");
    color_ = glGetUniformLocation(program_, "uColor");

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glBindVertexArray(0);
    vertices_.reserve(6 * 4 * 64);
}

GlText::~GlText() {
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteTextures(1, &texture_);
    glDeleteProgram(program_);
}

void GlText::Draw(const std::vector<eng::TextItem>& texts, int viewportWidth, int viewportHeight) {
    if (texts.empty()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform2f(viewport_, static_cast<float>(viewportWidth), static_cast<float>(viewportHeight));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    for (const eng::TextItem& text : texts) {
        // Cap height is about 0.73 of the baked size in DejaVu Sans Bold.
        const float scale = text.height * static_cast<float>(viewportHeight) / (0.73f * kBakedHeight);
        float width = 0.0f;
        for (const char c : text.text) {
            if (c >= kFirst && c < kFirst + kCount)
                width += glyphs_[static_cast<std::size_t>(c - kFirst)].xadvance;
        }
        float x = text.anchor.x * static_cast<float>(viewportWidth) - 0.5f * width * scale;
        const float baseline = text.anchor.y * static_cast<float>(viewportHeight) +
                               0.5f * text.height * static_cast<float>(viewportHeight);
        vertices_.clear();
        for (const char c : text.text) {
            if (c < kFirst || c >= kFirst + kCount) continue;
            const BakedGlyph& g = glyphs_[static_cast<std::size_t>(c - kFirst)];
            const float x0 = x + g.xoff * scale, y0 = baseline + g.yoff * scale;
            const float x1 = x0 + static_cast<float>(g.x1 - g.x0) * scale;
            const float y1 = y0 + static_cast<float>(g.y1 - g.y0) * scale;
            const float u0 = static_cast<float>(g.x0) / kAtlasSize,
                        v0 = static_cast<float>(g.y0) / kAtlasSize;
            const float u1 = static_cast<float>(g.x1) / kAtlasSize,
                        v1 = static_cast<float>(g.y1) / kAtlasSize;
            vertices_.insert(vertices_.end(), {x0, y0, u0, v0, x1, y0, u1, v0, x1, y1, u1, v1,
                                               x0, y0, u0, v0, x1, y1, u1, v1, x0, y1, u0, v1});
            x += g.xadvance * scale;
        }
        if (vertices_.empty()) continue;
        glUniform4f(color_, text.color.r, text.color.g, text.color.b, text.color.a);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                     vertices_.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / 4));
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace vantrel::app
