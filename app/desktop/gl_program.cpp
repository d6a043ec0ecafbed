/*
 * Turns GLSL text into a linked program: Compile handles each stage, LinkProgram joins them, and a
 * failure is thrown with GL's log. A GL context must be current.
 */
#include "app/desktop/gl_program.h"

#include <stdexcept>
#include <string>

namespace vantrel::app {

namespace {

GLuint Compile(GLenum kind, std::initializer_list<const char*> sources) {
    const GLuint shader = glCreateShader(kind);
    // Null lengths mean each string ends at its NUL. GL reads them as one text, so #version may
    // stand only in the first.
    glShaderSource(shader, static_cast<GLsizei>(sources.size()), sources.begin(), nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader did not compile: ") + log);
    }
    return shader;
}

}  // namespace

GLuint LinkProgram(std::initializer_list<const char*> vertex, const char* fragment) {
    const GLuint v = Compile(GL_VERTEX_SHADER, vertex);
    const GLuint f = Compile(GL_FRAGMENT_SHADER, {fragment});
    const GLuint program = glCreateProgram();
    glAttachShader(program, v);
    glAttachShader(program, f);
    glLinkProgram(program);
    // Attached shaders are only marked here and go when the program does, so a failed link has
    // just the program to delete.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        glDeleteProgram(program);
        throw std::runtime_error(std::string("shader program did not link: ") + log);
    }
    return program;
}

}  // namespace vantrel::app
