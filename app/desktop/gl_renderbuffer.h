#pragma once

#include <epoxy/gl.h>

namespace vantrel::app {

// Makes a renderbuffer of that format and size (multisampled when samples > 0) and attaches it to the
// bound framebuffer at `attachment`; the caller deletes it.
GLuint AttachRenderbuffer(GLenum attachment, GLenum format, int samples, int width, int height);

}  // namespace vantrel::app
