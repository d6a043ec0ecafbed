/*
 * Renders into a multisampled framebuffer and hands the picture back as bytes in memory, which
 * WritePng can store. Drawing goes between Bind and ReadPixels; ReadPixels resolves the samples
 * into a second, single-sampled framebuffer and reads from that. Construction and ReadPixels both
 * leave the default framebuffer bound, so Bind is needed again before drawing more.
 */
#include "app/desktop/offscreen_target.h"

#include <stdexcept>

#include <stb/stb_image_write.h>

#include "app/desktop/gl_renderbuffer.h"

namespace vantrel::app {

OffscreenTarget::OffscreenTarget(int width, int height) : width_(width), height_(height) {
    glGenFramebuffers(1, &samples_);
    glBindFramebuffer(GL_FRAMEBUFFER, samples_);
    color_ = AttachRenderbuffer(GL_COLOR_ATTACHMENT0, GL_RGBA8, 4, width, height);
    depth_ = AttachRenderbuffer(GL_DEPTH_ATTACHMENT, GL_DEPTH_COMPONENT24, 4, width, height);
    // The status is that of the framebuffer bound now, so it has to be taken before the second one
    // is bound.
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glGenFramebuffers(1, &resolved_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolved_);
    resolvedColor_ = AttachRenderbuffer(GL_COLOR_ATTACHMENT0, GL_RGBA8, 0, width, height);
    const bool resolvedComplete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete || !resolvedComplete) throw std::runtime_error("the offscreen framebuffer is incomplete");
}

OffscreenTarget::~OffscreenTarget() {
    glDeleteFramebuffers(1, &samples_);
    glDeleteFramebuffers(1, &resolved_);
    glDeleteRenderbuffers(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteRenderbuffers(1, &resolvedColor_);
}

void OffscreenTarget::Bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, samples_);
    glViewport(0, 0, width_, height_);
}

std::vector<std::uint8_t> OffscreenTarget::ReadPixels() const {
    // glReadPixels cannot read a multisampled framebuffer, so the blit averages the samples first.
    // Both rectangles have the same size, as a multisample resolve requires.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, samples_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_);
    const auto row = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> bottomFirst(row * static_cast<std::size_t>(height_));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomFirst.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    std::vector<std::uint8_t> topFirst(bottomFirst.size());
    // GL returns the bottom row first, so rows swap ends: with a height of 3, row 0 goes to row 2
    // and row 1 stays.
    for (int y = 0; y < height_; ++y) {
        const auto from =
            bottomFirst.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y));
        std::copy(
            from, from + static_cast<std::ptrdiff_t>(row),
            topFirst.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(height_ - 1 - y)));
    }
    // Pictures are opaque whatever the blending left in alpha.
    for (std::size_t i = 3; i < topFirst.size(); i += 4)
        topFirst[i] = 255;
    return topFirst;
}

bool WritePng(const std::filesystem::path& file, int width, int height,
              const std::vector<std::uint8_t>& rgba) {
    // The last argument is the bytes from one row to the next; rgba must hold width * height * 4
    // bytes.
    return stbi_write_png(file.string().c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

}  // namespace vantrel::app
