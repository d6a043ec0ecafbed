#pragma once

#include <cstdint>
#include <string_view>

namespace quellon::Vantrel::Support::Parameters {

// Parameter texts read the same on every machine, in the "en-US" conventions: '.' is the decimal point
// and, in floating-point texts, ',' a thousands separator that may stand anywhere in the whole part
// ("1,5" reads 15). White space around the text and a leading '+' or '-' are allowed. Integers take
// digits only. A text that is not in the right form, or a number the kind cannot hold (too large, or
// too small to be told from zero), throws eng::FormatError naming the text and the kind; non-finite
// texts ("NaN", "Infinity") are refused, since no parameter means them.
bool ParseBoolText(std::string_view text);
std::int32_t ParseIntText(std::string_view text);
std::int64_t ParseLongText(std::string_view text);
float ParseFloatText(std::string_view text);
double ParseDoubleText(std::string_view text);

}  // namespace quellon::Vantrel::Support::Parameters
