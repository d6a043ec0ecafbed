/*
 * Rebuilds the lighting in layers: the defaults, then the sky's two colours, then the values of
 * the light found by searching the scenes from last to first. Without a sky or a light, the
 * defaults of that layer remain.
 */
#include "engine/render/render_environment.h"

#include "engine/object/scene_object.h"
#include "engine/object/transform.h"
#include "engine/object/world.h"
#include "engine/render/light.h"

namespace eng {

namespace {

// The newest scene's light wins: a level that brings its own lights outshines an older scene's.
const Light* NewestLight(const World& world) {
    const auto& scenes = world.Scenes();
    for (auto scene = scenes.rbegin(); scene != scenes.rend(); ++scene) {
        if ((*scene)->IsUnloading()) continue;
        for (const auto& root : (*scene)->Roots()) {
            if (const Light* light = root->GetComponentInChildren<Light>(false)) return light;
        }
    }
    return nullptr;
}

}  // namespace

void RenderEnvironment::UpdateLighting(const World& world) {
    const Lighting defaults;
    // Starting over keeps values of a light or sky that is gone from lingering.
    lighting_ = defaults;
    if (sky_ != nullptr) {
        lighting_.skyTop = sky_->color;
        lighting_.skyHorizon = sky_->secondaryColor;
    }
    if (const Light* light = NewestLight(world)) {
        // Points against the light's travel: one shining along (0, -1, 0) gives (0, 1, 0).
        lighting_.toLight = -light->GetTransform().Forward();
        // Intensity is folded into the colour, unclamped: red 0.8 at intensity 2 becomes 1.6.
        lighting_.lightColor = {light->color.r * light->intensity, light->color.g * light->intensity,
                                light->color.b * light->intensity, 1.0f};
        lighting_.ambient = light->ambient;
        lighting_.fogStart = light->fogStart;
        lighting_.fogEnd = light->fogEnd;
    }
}

}  // namespace eng
