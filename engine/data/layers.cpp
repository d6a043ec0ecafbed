/*
 * Maps layer names to slot numbers and back, and folds names into a bit mask. The static Layers
 * calls go through CurrentTable, which picks a table on each call, so results follow the catalogue
 * bound at that moment.
 */
#include "engine/data/layers.h"

#include "engine/core/errors.h"
#include "engine/data/catalogue.h"

namespace eng {

namespace {

const LayerTable& CurrentTable() {
    static const LayerTable builtIn;
    return Assets::IsBound() ? Assets::Current().LayerNames() : builtIn;
}

}  // namespace

LayerTable::LayerTable() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
}

int LayerTable::IndexOf(std::string_view name) const {
    // Unnamed slots hold empty strings, so without this check an empty name would match slot 3 of
    // the built-in table.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i) {
        if (names_[static_cast<std::size_t>(i)] == name) return i;
    }
    return -1;
}

const std::string& LayerTable::NameOf(int index) const {
    // Static, because the returned reference must outlive the call.
    static const std::string none;
    return index >= 0 && index < kCount ? names_[static_cast<std::size_t>(index)] : none;
}

void LayerTable::SetName(int index, std::string name) {
    if (index < 0 || index >= kCount) throw ArgumentOutOfRangeError("index");
    names_[static_cast<std::size_t>(index)] = std::move(name);
}

std::string LayerTable::NamedList() const {
    std::string list;
    for (const std::string& name : names_) {
        if (!name.empty()) list += (list.empty() ? "" : ", ") + name;
    }
    return list;
}

int Layers::IndexOf(std::string_view name) {
    return CurrentTable().IndexOf(name);
}

std::string Layers::NameOf(int index) {
    return CurrentTable().NameOf(index);
}

std::uint32_t Layers::Mask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (const std::string_view name : names) {
        const int index = IndexOf(name);
        if (index < 0) {
            throw ArgumentError(
                "No layer is named '" + std::string(name) + "' (layers: " + CurrentTable().NamedList() + ")",
                "names");
        }
        // The unsigned 1 lets slot 31 set the top bit. With the built-in table, "Default" and "UI"
        // give 1 | 32 = 33; a repeated name changes nothing.
        mask |= 1u << index;
    }
    return mask;
}

}  // namespace eng
