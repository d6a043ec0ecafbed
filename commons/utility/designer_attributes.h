#pragma once

#include <string>

// Marks for how designer-facing fields are shown. The engine has no inspector, so they carry their text
// and nothing runs on them.

struct ReadOnlyAttribute {};

struct SubHeaderAttribute {
    std::string header;
};

struct LargeHeaderAttribute {
    std::string subHeader;
    std::string header;
};

struct WarningMessageAttribute {
    std::string message;
};
