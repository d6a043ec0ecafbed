#pragma once

#include <stdexcept>
#include <string>

namespace eng {

// Base of the engine's exceptions: a configuration or runtime fault with a readable message.
class Error : public std::runtime_error {
  public:
    explicit Error(const std::string& message) : Error(message, message) {}

    const std::string& Message() const { return message_; }

  protected:
    // Lets a subclass show more in what() than the bare message.
    Error(const std::string& message, const std::string& whatText)
        : std::runtime_error(whatText), message_(message) {}

  private:
    std::string message_;
};

class ArgumentError : public Error {
  public:
    explicit ArgumentError(const std::string& message, const std::string& paramName = {})
        : Error(message, paramName.empty() ? message : message + " (Parameter '" + paramName + "')"),
          paramName_(paramName) {}

    const std::string& ParamName() const { return paramName_; }

  private:
    std::string paramName_;
};

// Parameter name first, as the runtime the game code was written against has it.
class ArgumentNullError : public ArgumentError {
  public:
    explicit ArgumentNullError(const std::string& paramName,
                               const std::string& message = "Value cannot be null.")
        : ArgumentError(message, paramName) {}
};

class ArgumentOutOfRangeError : public ArgumentError {
  public:
    explicit ArgumentOutOfRangeError(const std::string& paramName,
                                     const std::string& message =
                                         "Specified argument was out of the range "
                                         "of valid values.")
        : ArgumentError(message, paramName) {}
};

class InvalidCastError : public Error {
  public:
    using Error::Error;
};

class KeyNotFoundError : public Error {
  public:
    using Error::Error;
};

class ApplicationError : public Error {
  public:
    using Error::Error;
};

class FormatError : public Error {
  public:
    using Error::Error;
};

class InvalidOperationError : public Error {
  public:
    using Error::Error;
};

class IndexError : public Error {
  public:
    using Error::Error;
};

}  // namespace eng
