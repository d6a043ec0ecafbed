#pragma once

#include <array>
#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

// One argument of Text::Composite: an integer, float, double, bool or text (not owned).
class FormatArg {
  public:
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>) FormatArg(T value) {
        if constexpr (std::signed_integral<T>) {
            value_ = static_cast<long long>(value);
        } else {
            value_ = static_cast<unsigned long long>(value);
        }
    }
    FormatArg(float value) : value_(value) {}
    FormatArg(double value) : value_(value) {}
    FormatArg(bool value) : value_(value) {}
    FormatArg(const char* value) : value_(std::string_view(value)) {}
    FormatArg(std::string_view value) : value_(value) {}
    FormatArg(const std::string& value) : value_(std::string_view(value)) {}

    using Value = std::variant<long long, unsigned long long, float, double, bool, std::string_view>;
    const Value& Get() const { return value_; }

  private:
    Value value_;
};

// Number-to-text that reads the same on every machine: '.' decimal point, ',' group separator, no locale.
//
// Rounding is half away from zero on the decimal digits a person would read: a double is first taken to
// its 15 significant digits (so 1.005 rounds to "1.01"), a float in Composite to its shortest round-trip
// digits. A result that rounds to zero never shows a minus sign ("0.00"), but G15 and Shortest keep the
// sign of a negative zero ("-0").
class Text {
  public:
    // Group separators, two decimals: "1,234.57".
    static std::string N2(double value);
    // At most 15 significant digits; scientific ("1.5E-05", "1E+15") when the leading digit stands for
    // 10^-5 or less, or 10^15 or more.
    static std::string G15(double value);
    // The shortest text that reads back as the same value, in the G15 layout.
    static std::string Shortest(float value);
    static std::string Shortest(double value);
    static std::string Bool(bool value);
    // A fixed number of decimals, no group separators.
    static std::string Fixed(double value, int decimals);
    static std::string Int(long long value);

    // Replaces "{0}", "{1:F2}", "{0:N2}", "{0:0.0}", "{0:0.}"; "{{" and "}}" are literal braces.
    // A malformed item, an unknown format or a missing argument throws FormatError.
    // A format given to a bool or text argument is ignored.
    template <class... Args>
    static std::string Composite(std::string_view pattern, const Args&... args) {
        const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
        return CompositeOf(pattern, list);
    }
    static std::string CompositeOf(std::string_view pattern, std::span<const FormatArg> args);
};

}  // namespace eng
