#pragma once

#include <string>

#include "commons/player/player_entity_interface.h"
#include "engine/events/event.h"
#include "engine/object/component.h"
#include "engine/object/object.h"
#include "engine/object/scene_object.h"

namespace eng {
class EventLog;
}

namespace quellon::Commons::Player {

// The base player entity component; the game's player derives from it.
class PlayerEntity : public eng::Component, public IPlayerEntity {
  public:
    static constexpr const char* DefaultResourceName = "PlayerDefault";

    // Raised by CompleteLevel and FailLevel.
    static inline eng::Event<> OnPlayerCompletedLevel;
    static inline eng::Event<> OnPlayerFailedLevel;
    // Adds the static events to a recording run's log.
    static void RegisterEvents(eng::EventLog& log);

    // The single player entity, created on first use from the template the save names (key 10002). A
    // stored name that is not a template carrying a player entity falls back to "PlayerDefault".
    static IPlayerEntity* Current();

    void Destroy() override;
    // Caches its scene object and transform.
    void Initialize() override;
    // Throws InvalidOperationError when no scene of that name is loaded.
    void PrepareForLevel(eng::Vec3 startingPosition, eng::Quat startingRotation,
                         const std::string& levelSceneName) override;
    void StartLevel() override;
    // Leaves the level scene for "Main" before the level scene unloads.
    void PrepareForLevelDestruction() override;
    virtual void CompleteLevel();
    virtual void FailLevel();

    bool active = false;

  protected:
    virtual void Deactivate();
    // Forgets the current entity, so the next Current creates a new one.
    virtual void PrepareForEntityDestruction();

    eng::Ref<eng::SceneObject> go;
    eng::Ref<eng::Transform> myTransform;

  private:
    static inline IPlayerEntity* player = nullptr;
    // The component behind `player`: once it is freed, `player` no longer counts.
    static inline eng::WeakObject playerObject;
};

}  // namespace quellon::Commons::Player
