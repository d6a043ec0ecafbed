#pragma once

#include <initializer_list>

#include <epoxy/gl.h>

namespace vantrel::app {

// A linked shader program from vertex sources (joined in order) and one fragment source. A stage
// that does not compile or a program that does not link throws std::runtime_error with GL's log.
GLuint LinkProgram(std::initializer_list<const char*> vertex, const char* fragment);

}  // namespace vantrel::app
