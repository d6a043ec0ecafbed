#include "game/skins/tools/skin_tools.h"

namespace quellon::Vantrel::Gameplay::Skins::Tools {

namespace {

constexpr std::string_view kResources = "Resources";

}  // namespace

// Every stored path has the folder and an extension; a path without the folder is taken whole, one
// without an extension keeps its end, rather than failing.
std::string SkinTools::ConvertToDisplayablePath(std::string_view path) {
    const std::size_t at = path.rfind(kResources);
    if (at == std::string_view::npos) return std::string(path);
    const std::size_t from = at + kResources.size() + 1;
    return from >= path.size() ? std::string() : std::string(path.substr(from));
}

std::string SkinTools::ConvertToResourcePathFormat(std::string_view path) {
    std::string displayable = ConvertToDisplayablePath(path);
    const std::size_t dot = displayable.rfind('.');
    if (dot != std::string::npos) displayable.resize(dot);
    return displayable;
}

}  // namespace quellon::Vantrel::Gameplay::Skins::Tools
