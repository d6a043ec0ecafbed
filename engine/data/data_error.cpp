/*
 * Composes the one-line message of a content fault from its file, path and text.
 */
#include "engine/data/data_error.h"

namespace eng {

namespace {

std::string Compose(const std::string& file, const std::string& jsonPath, const std::string& what) {
    return jsonPath.empty() ? file + ": " + what : file + ": " + jsonPath + ": " + what;
}

}  // namespace

// The base is initialised before the members, so Compose reads both strings before they are moved
// from.
DataError::DataError(std::string file, std::string jsonPath, const std::string& what)
    : Error(Compose(file, jsonPath, what)), file_(std::move(file)), jsonPath_(std::move(jsonPath)) {}

}  // namespace eng
