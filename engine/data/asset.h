#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/rig_pose.h"
#include "engine/math/color.h"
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

// A surface's colours. The second colour is what a gradient or a two-tone surface blends to: a sky's
// horizon, shallow water.
class Material final : public Asset {
  public:
    Color color = kWhite;
    Color secondaryColor = kWhite;
};

// A nine-slice border in pixels of a sprite's image; all zero stretches the whole picture.
struct SpriteBorder {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;

    bool IsZero() const { return left == 0.0f && bottom == 0.0f && right == 0.0f && top == 0.0f; }
};

// A picture: a PNG file relative to the content root, empty for none. Only the desktop reads its
// pixels; `--check-content` makes sure the file is there and decodes. With a border it is drawn
// sliced: the corners keep their size (one reference unit per image pixel), the edges stretch along
// one axis, the middle along both.
class Sprite final : public Asset {
  public:
    std::string image;
    SpriteBorder border;

    std::optional<FieldFault> Validate() const override;
};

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
    bool loop = false;    // the pose repeats (the animator's time runs on past the end)
    // The character rig's keyframes, in increasing time; only the desktop draws them.
    std::vector<RigKey> keys;

    // The pose at `seconds` into the clip, linear between keys, held before the first and after the
    // last; the rest pose when there are no keys.
    RigPose Sample(float seconds) const;
    // The same at the animator's normalised time: wrapped for a looping clip, else held at the end.
    RigPose SampleNormalized(float normalizedTime) const;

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
