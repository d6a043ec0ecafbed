#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "commons/audio/entry.h"
#include "engine/data/asset.h"

namespace quellon::Commons::Audio {

// The designers' list of named sounds.
class Library final : public eng::Asset {
  public:
    std::vector<Entry> entries;

    // Indexes the entries by name; a name given twice throws ArgumentError.
    void Cache();
    // Throws ApplicationError for a name the library does not hold.
    Entry& operator[](std::string_view name);

  private:
    std::map<std::string, Entry*, std::less<>> records_;
};

}  // namespace quellon::Commons::Audio
