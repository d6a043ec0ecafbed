#pragma once

#include <string>
#include <string_view>

namespace quellon::Commons::Utility {

class FormatUtility {
  public:
    // True for null, empty, or only white space (ASCII or Unicode, the text being UTF-8).
    static bool IsNullOrEmptyString(const std::string* value);
    static bool IsNullOrEmptyString(std::string_view value);
};

}  // namespace quellon::Commons::Utility
