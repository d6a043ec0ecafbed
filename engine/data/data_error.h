#pragma once

#include <string>

#include "engine/core/errors.h"

namespace eng {

// A fault in a content file. The message reads "<file>: <json path>: <what was expected / found>";
// the path is a JSON pointer ("/objects/2/components/0/fields/tickPeriod") and is left out when the
// fault concerns the whole file.
class DataError : public Error {
  public:
    DataError(std::string file, std::string jsonPath, const std::string& what);

    const std::string& File() const { return file_; }
    const std::string& JsonPath() const { return jsonPath_; }

  private:
    std::string file_;
    std::string jsonPath_;
};

}  // namespace eng
