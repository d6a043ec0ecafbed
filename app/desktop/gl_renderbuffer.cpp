/*
 * Gives a new renderbuffer its storage and hooks it to whatever framebuffer is bound to
 * GL_FRAMEBUFFER.
 */
#include "app/desktop/gl_renderbuffer.h"

namespace vantrel::app {

GLuint AttachRenderbuffer(GLenum attachment, GLenum format, int samples, int width, int height) {
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    // The storage calls act on this binding, which is left in place on return.
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    if (samples > 0)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    return buffer;
}

}  // namespace vantrel::app
