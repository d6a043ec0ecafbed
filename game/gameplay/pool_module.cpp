/*
 * Sorts what enters the trigger by layer index, looked up once in OnCreate so that the callback
 * compares integers.
 */
#include "game/gameplay/pool_module.h"

#include "engine/data/asset.h"
#include "engine/data/instantiate.h"
#include "engine/data/layers.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "engine/physics/collider.h"
#include "game/gameplay/game_fx_events.h"
#include "game/services/selective_haptic_trigger.h"

namespace quellon {

namespace {

constexpr float kSplashLifetime = 1.0f;  // game seconds

}  // namespace

void PoolModule::OnCreate() {
    ballLayer = eng::Layers::IndexOf("Ball");
    shooterLayer = eng::Layers::IndexOf("Shooter");
}

void PoolModule::OnTriggerEnter(eng::Collider& other) {
    eng::SceneObject& object = other.GetObject();
    const eng::Vec3 position = object.GetTransform().Position();
    // An object on neither layer raises no splash-down event, yet still gets the pulse and the
    // splash effect.
    if (object.Layer() == ballLayer)
        GameFxEvents::TriggerBallSplashedDown(position);
    else if (object.Layer() == shooterLayer)
        GameFxEvents::TriggerPersonSplashedDown(position);
    SelectiveHapticTrigger::Instance()->Trigger(eng::platform::FeedbackType::ImpactLight);
    if (splashFxPrefab == nullptr) return;
    // Only x and z come from the object. With the pool at y 2 and the default offset of 0.3, the
    // splash appears at 2.3, however deep the object already is.
    const eng::Vec3 splashPosition{position.x, GetTransform().Position().y + splashFXHeightOffset,
                                   position.z};
    eng::SceneObject& splash = eng::Instantiate(*splashFxPrefab, splashPosition, eng::kIdentity);
    eng::Destroy(splash, kSplashLifetime);
}

}  // namespace quellon
