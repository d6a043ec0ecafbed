#pragma once

#include <string>

namespace eng {

// A rule broken by bound values that a field table cannot state on its own: a size that may not be
// negative, one field limited by another or by an asset it refers to.
struct FieldFault {
    std::string field;  // JSON pointer below the entry's "fields", e.g. "/radius"
    std::string what;
};

}  // namespace eng
