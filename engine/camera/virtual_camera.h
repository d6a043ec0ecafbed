#pragma once

#include "engine/object/component.h"

namespace eng {

// Marks a camera view that gameplay can switch to; its object's placement is the view. Placeholder:
// priorities, follow targets and blends come with the camera brain.
class VirtualCamera final : public Component {};

}  // namespace eng
