#pragma once

#include <string>

// An entry of a designer-edited list that stands for a dictionary: its key.
struct DictElement {
    std::string Key;
};
