/*
 * Draws each text item as a run of textured quads, one per glyph found in the UI font, blended
 * over the bound framebuffer. The constructor uploads the font's atlas as a one-channel texture
 * and stores the vertex layout in a vertex array; Draw then refills one shared buffer for each
 * item and issues one draw call for it. Corners are laid out in pixels with y downwards, and the
 * vertex shader flips them into clip space.
 */
#include "app/desktop/gl_text.h"

#include "app/desktop/gl_program.h"
#include "engine/ui/font.h"

namespace vantrel::app {

namespace {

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
    const eng::ui::Font& font = eng::ui::Font::Ui();
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Texels are one byte each, so rows are read without padding; the default alignment of four
    // would skew rows of other lengths.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, eng::ui::Font::kAtlasSize, eng::ui::Font::kAtlasSize, 0, GL_RED,
                 GL_UNSIGNED_BYTE, font.Atlas().data());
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
    // Room for 64 glyphs at six corners of four floats.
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
    const eng::ui::Font& font = eng::ui::Font::Ui();
    constexpr float kAtlas = eng::ui::Font::kAtlasSize;
    for (const eng::TextItem& text : texts) {
        // Cap height is about 0.73 of the baked size in DejaVu Sans Bold.
        const float scale =
            text.height * static_cast<float>(viewportHeight) / (0.73f * eng::ui::Font::kBakedSize);
        // Measured at the baked size, so it still needs scale to become screen pixels.
        const float width = font.Measure(text.text, eng::ui::Font::kBakedSize).x;
        float x = text.anchor.x * static_cast<float>(viewportWidth) - 0.5f * width * scale;
        // Half the cap height below the anchor centres capitals on it: in a viewport 1000 high,
        // height 0.1 and anchor 0.5 put the baseline at 550 and the tops near 450.
        const float baseline = text.anchor.y * static_cast<float>(viewportHeight) +
                               0.5f * text.height * static_cast<float>(viewportHeight);
        vertices_.clear();
        eng::ui::ForEachCodePoint(text.text, [&](char32_t c) {
            const eng::ui::Font::Glyph* g = font.Find(c);
            // A character without a glyph draws nothing and does not move the pen.
            if (g == nullptr) return;
            const float x0 = x + g->xoff * scale, y0 = baseline + g->yoff * scale;
            const float x1 = x + g->xoff2 * scale, y1 = baseline + g->yoff2 * scale;
            const float u0 = g->x0 / kAtlas, v0 = g->y0 / kAtlas, u1 = g->x1 / kAtlas, v1 = g->y1 / kAtlas;
            vertices_.insert(vertices_.end(), {x0, y0, u0, v0, x1, y0, u1, v0, x1, y1, u1, v1,
                                               x0, y0, u0, v0, x1, y1, u1, v1, x0, y1, u0, v1});
            x += g->advance * scale;
        });
        if (vertices_.empty()) continue;
        glUniform4f(color_, text.color.r, text.color.g, text.color.b, text.color.a);
        // Replacing the whole store for each item lets the driver keep the previous one alive for
        // a draw still reading it.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)),
                     vertices_.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size() / 4));
    }
    // Only the vertex array and blending are reset; the depth test and face culling stay disabled
    // for whatever draws next.
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

}  // namespace vantrel::app
