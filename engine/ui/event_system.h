#pragma once

#include "engine/math/vector.h"
#include "engine/object/object.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/pointer_events.h"

namespace eng {
class Input;
class World;
}  // namespace eng

namespace eng::ui {

// Turns the first touch into pointer events for the widgets, at the input snapshot (engine step 1),
// before any hook runs. The press goes to its top-most target (HitTester); each event to the first
// enabled component up the target's parent chain that handles it (pointer_events.h).
//
// A press is handled when that chain has a pointer-down, click or begin-drag handler; a handled touch
// is hidden from the game (Input::Touching, FirstTouch) from its first frame through its end. A press
// on a target without any of those (a decorative image) stays the game's.
//
// A drag starts once the touch is more than kDragThreshold reference units of the press's canvas from
// where it went down; from then on it is no click, whether or not anything takes the drag.
//
// A turn of the mouse wheel goes to the first scroll handler up the chain of the top-most target under
// the pointer.
class EventSystem {
  public:
    static constexpr float kDragThreshold = 10.0f;

    void Update(Input& input, World& world);

  private:
    struct Press {
        bool active = false;
        WeakObject down, up, click, drag, target;
        Vec2 pressPosition{0.0f, 0.0f};
        Vec2 lastPosition{0.0f, 0.0f};
        float thresholdPixels = 0.0f;
        bool dragging = false;
        bool moved = false;
    };

    void Begin(Input& input, World& world, Vec2 position);
    void Move(World& world, Vec2 position);
    void End(World& world, Vec2 position);
    void Wheel(World& world, Vec2 position, float notches);
    PointerData Data(Vec2 position, Vec2 delta) const;

    HitTester hits_;
    Press press_;
    Vec2 screen_{0.0f, 0.0f};
};

}  // namespace eng::ui
