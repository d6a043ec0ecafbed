/*
 * Shakes a rect node by moving its anchored position along a list of offsets drawn beforehand.
 * ShakeAnchoredPosition has ShakeOffsets make the list and starts a tween on a track that owns it;
 * the track reads the node's position at Begin and adds the interpolated offset to it at each
 * Apply.
 */
#include "engine/tweens/rect_tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "engine/math/scalar.h"
#include "engine/tweens/shake_offsets.h"
#include "engine/ui/rect_node.h"

namespace eng::tween {

namespace {

class ShakeAnchoredPositionTrack final : public Track {
  public:
    ShakeAnchoredPositionTrack(ui::RectNode& node, std::vector<Vec3> offsets, bool snapping)
        : node_(node), offsets_(std::move(offsets)), snapping_(snapping) {}
    void Begin() override { from_ = node_.anchoredPosition; }
    void Apply(float progress) override {
        // offsets_ starts and ends with zero: the shake leaves the node where it found it.
        const float at = Clamp01(progress) * static_cast<float>(offsets_.size() - 1);
        // With 4 offsets, progress 0.5 gives at = 1.5, halfway between offsets 1 and 2. At
        // progress 1, at = 3 is held to index 2 so that index + 1 stays inside the list; this
        // needs at least two offsets.
        const std::size_t index = std::min(static_cast<std::size_t>(at), offsets_.size() - 2);
        const Vec3 offset =
            LerpUnclamped(offsets_[index], offsets_[index + 1], at - static_cast<float>(index));
        Vec2 position{from_.x + offset.x, from_.y + offset.y};
        if (snapping_ && progress < 1.0f) position = {std::round(position.x), std::round(position.y)};
        // The end writes the start value itself, unrounded even when snapping.
        node_.anchoredPosition = progress >= 1.0f ? from_ : position;
    }

  private:
    ui::RectNode& node_;
    std::vector<Vec3> offsets_;
    bool snapping_;
    Vec2 from_{0.0f, 0.0f};
};

}  // namespace

Handle ShakeAnchoredPosition(ui::RectNode& node, float duration, Vec3 strength, int vibrato, float randomness,
                             bool snapping, bool fadeOut) {
    return Start(node,
                 std::make_unique<ShakeAnchoredPositionTrack>(
                     node, ShakeOffsets(duration, strength, vibrato, randomness, fadeOut), snapping),
                 duration, Ease::Linear);
}

}  // namespace eng::tween
