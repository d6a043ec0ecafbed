/*
 * Precomputes the distance at which each segment starts, then answers point and rotation queries
 * by binary search. Both queries go through Locate, which wraps the distance and picks the
 * segment. The constructor leaves at least one point, so index 0 is valid even for an empty list.
 */
#include "engine/path/vertex_path.h"

#include <algorithm>
#include <cmath>

namespace eng {

VertexPath::VertexPath(std::vector<Vec3> points, bool closed, Vec3 up) : points_(std::move(points)), up_(up) {
    if (points_.empty()) points_.push_back(kZero3);
    if (closed && points_.size() > 1) points_.push_back(points_.front());
    startDistances_.reserve(points_.size());
    // A closed unit square holds five points here, giving starts 0, 1, 2, 3 and length 4.
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
        startDistances_.push_back(length_);
        length_ += Distance(points_[i], points_[i + 1]);
    }
}

VertexPath::Place VertexPath::Locate(float distance) const {
    if (startDistances_.empty() || !(length_ > 0.0f)) return {0, 0.0f};
    // fmod keeps the sign: with length 4, -1 stays -1 and then becomes 3.
    float looped = std::fmod(distance, length_);
    if (looped < 0.0f) looped += length_;
    // The last segment starting at or before the distance.
    const auto after = std::upper_bound(startDistances_.begin(), startDistances_.end(), looped);
    // The first start is 0 and looped is not negative, so subtracting 1 cannot underflow.
    const std::size_t segment = static_cast<std::size_t>(after - startDistances_.begin()) - 1;
    return {segment, looped - startDistances_[segment]};
}

Vec3 VertexPath::PointAtDistance(float distance) const {
    const Place place = Locate(distance);
    if (place.segment + 1 >= points_.size()) return points_[place.segment];
    const Vec3 from = points_[place.segment];
    const Vec3 to = points_[place.segment + 1];
    const float segmentLength = Distance(from, to);
    return segmentLength > 0.0f ? from + (to - from) * (place.along / segmentLength) : from;
}

Quat VertexPath::RotationAtDistance(float distance) const {
    const Place place = Locate(distance);
    if (place.segment + 1 >= points_.size()) return kIdentity;
    return LookRotation(points_[place.segment + 1] - points_[place.segment], up_);
}

}  // namespace eng
