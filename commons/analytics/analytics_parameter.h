#pragma once

#include <optional>
#include <string>
#include <variant>

namespace quellon::Commons::Analytics {

// One named value of an event: text, an integer or a number, whichever it was built from.
class AnalyticsParameter {
  public:
    enum class ValueType { None, String, Int, Float };
    using Value = std::variant<std::string, int, float>;

    AnalyticsParameter(std::string id, std::string value);
    AnalyticsParameter(std::string id, int value);
    AnalyticsParameter(std::string id, float value);

    // The first value present, looking at a non-empty text, then the integer, then the number; type
    // says which (None, with nothing returned, when all are absent).
    std::optional<Value> Get(ValueType& type) const;

    // "<id> :: <value>": a number with two decimals and group separators, an integer plainly, text as
    // it is, "Null" for no value.
    std::string ToString() const;

    std::string id;
    std::string sValue;
    std::optional<int> iValue;
    std::optional<float> fValue;
};

}  // namespace quellon::Commons::Analytics
