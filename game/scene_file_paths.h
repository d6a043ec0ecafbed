#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace quellon::Vantrel {

// The JSON path of the first component entry of `type` written in a scene file itself (objects is its
// "objects" array, found at path), "" when there is none: where a content fault about it points.
std::string ComponentPathInSceneFile(const nlohmann::json& objects, const std::string& path,
                                     const std::string& type);

}  // namespace quellon::Vantrel
