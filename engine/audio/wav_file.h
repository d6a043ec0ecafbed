#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/data/asset.h"

namespace eng {

// Reads a WAV file (SDL's loader, any format it knows) into float samples at the file's rate, mono or
// stereo as stored. A file that is not a WAV SDL can read, or has more than two channels, throws a
// DataError naming `file`.
std::shared_ptr<AudioClip> LoadWavClip(const std::filesystem::path& path, const std::string& file);

}  // namespace eng
