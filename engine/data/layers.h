#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

// The 32 named layer slots of a project. Unnamed slots have an empty name.
class LayerTable {
  public:
    static constexpr int kCount = 32;

    // The built-in names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
    LayerTable();

    // -1 when no slot has that name.
    int IndexOf(std::string_view name) const;
    // Empty for an unnamed or out-of-range slot.
    const std::string& NameOf(int index) const;
    void SetName(int index, std::string name);
    // "Default, TransparentFX, ..." for messages.
    std::string NamedList() const;

  private:
    std::array<std::string, kCount> names_;
};

// Game code's view of the layers of the bound catalogue (the built-in table when none is bound).
class Layers {
  public:
    static int IndexOf(std::string_view name);
    static std::string NameOf(int index);
    // Bit n for layer n, as ray casts take it. Throws ArgumentError for a name no slot has.
    static std::uint32_t Mask(std::initializer_list<std::string_view> names);
};

}  // namespace eng
