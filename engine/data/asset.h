#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/object/field_fault.h"
#include "engine/object/object.h"

namespace eng {

// A shared, loaded resource. Its Object name is the resource name in the catalogue.
class Asset : public Object {
  public:
    Asset() = default;
    ~Asset() override;

    // Run by the catalogue once every field, and every asset the fields refer to, is bound; a fault
    // fails the load naming the file and the field.
    virtual std::optional<FieldFault> Validate() const;
};

// Opaque kinds: referenced by name from content, with no payload yet beyond what timing code needs.
class Material final : public Asset {};

class Sprite final : public Asset {};

// A sound: from a WAV file (samples filled), or an asset with only a length (silent, for timing).
class AudioClip final : public Asset {
  public:
    float length = 0.0f;  // seconds
    int sampleRate = 44100;
    int channels = 1;  // 1 or 2, interleaved
    std::vector<float> samples;

    // Frames the clip lasts: its samples, or its length at its rate when it has none.
    std::int64_t FrameCount() const;
};

class AnimationClip final : public Asset {
  public:
    float length = 0.0f;  // seconds, 0 or more

    std::optional<FieldFault> Validate() const override;
};

// A reusable object tree, kept as parsed JSON and built afresh on every instantiation.
class Template final : public Asset {
  public:
    Template(nlohmann::json root, std::string sourceFile)
        : root_(std::move(root)), sourceFile_(std::move(sourceFile)) {}

    // The "root" object of the file; error paths under it start with "/root".
    const nlohmann::json& Root() const { return root_; }
    const std::string& SourceFile() const { return sourceFile_; }

  private:
    nlohmann::json root_;
    std::string sourceFile_;
};

}  // namespace eng
