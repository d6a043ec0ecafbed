/*
 * Keeps a colour texture and a depth buffer for drawing at reduced size, and stretches the result
 * onto the window. In a frame Bind comes first, then the drawing, then StretchTo, which needs the
 * sizes Bind recorded. Buffers are remade when the full size changes, while a new share merely
 * moves the viewport. The stretching program is made at the first StretchTo, so constructing the
 * object makes no GL calls.
 */
#include "app/desktop/scaled_target.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/desktop/gl_program.h"
#include "app/desktop/gl_renderbuffer.h"

namespace vantrel::app {

namespace {

// Two triangles over the whole viewport, their corners from the vertex index: no buffer to keep.
constexpr const char* kStretchVertex = R"(#version 330 core
uniform vec2 uShare;
out vec2 vUv;
void main() {
    vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
    vUv = corner * uShare;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kStretchFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 oColor;
void main() {
    oColor = texture(uPicture, vUv);
}
)";

}  // namespace

// GL ignores the name 0 in these deletes, so a target that was never bound or stretched can be
// destroyed too.
ScaledTarget::~ScaledTarget() {
    Release();
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteProgram(program_);
}

void ScaledTarget::Release() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    // The zero framebuffer name makes the next Bind build everything again, even at the same size.
    framebuffer_ = color_ = depth_ = 0;
}

void ScaledTarget::Bind(int width, int height, float share) {
    if (width != width_ || height != height_ || framebuffer_ == 0) {
        Release();
        width_ = width;
        height_ = height;
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        // Unsized with BGRA data, so the driver keeps it as BGRA, the order its fast copy reads.
        glGenTextures(1, &color_);
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                     nullptr);
        // Clamping keeps the linear filter from mixing in the opposite edge at the picture's
        // border.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        depth_ = AttachRenderbuffer(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, 0, width, height);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            throw std::runtime_error("the scaled framebuffer is incomplete");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    const float kept = std::clamp(share, 0.0f, 1.0f);
    // The rounded pixel size is kept because StretchTo must sample exactly what was drawn.
    // 1280×720 at a share of 0.5 draws 640×360, and a share of 0 still leaves one pixel.
    drawnWidth_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(width_) * kept)));
    drawnHeight_ = std::max(1, static_cast<int>(std::lround(static_cast<float>(height_) * kept)));
    glViewport(0, 0, drawnWidth_, drawnHeight_);
}

void ScaledTarget::StretchTo(int x, int y, int width, int height) {
    if (program_ == 0) {
        program_ = LinkProgram({kStretchVertex}, kStretchFragment);
        shareUniform_ = glGetUniformLocation(program_, "uShare");
        glGenVertexArrays(1, &vertexArray_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(x, y, width, height);
    // These three are switched off and not put back, so later drawing that needs them has to
    // enable them itself.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(program_);
    // Limits the texture coordinates to the part drawn: 640 of 1280 gives 0.5, so the rest of the
    // texture, which may hold an older, larger picture, stays out.
    glUniform2f(shareUniform_, static_cast<float>(drawnWidth_) / static_cast<float>(width_),
                static_cast<float>(drawnHeight_) / static_cast<float>(height_));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    // The core profile refuses to draw without a vertex array bound, even though this one has no
    // attributes.
    glBindVertexArray(vertexArray_);
    // Vertex indices 0 to 3 become the corners (0,0), (1,0), (0,1) and (1,1), which a strip joins
    // into the rectangle.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
}

}  // namespace vantrel::app
