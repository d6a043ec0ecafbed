/*
 * Keeps one player entity across levels. Current creates it on demand from the saved template name
 * and initialises it; PrepareForLevel then moves it into the level scene, StartLevel marks it
 * active, completing or failing clears that mark and raises an event, and
 * PrepareForLevelDestruction switches it off and parks it in the main scene. Initialize must run
 * before the two Prepare calls for a level, as they use the object and transform it caches.
 */
#include "commons/player/player_entity.h"

#include <memory>
#include <string_view>

#include "commons/data/common_data.h"
#include "commons/data/persistence.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"
#include "engine/data/catalogue.h"
#include "engine/data/object_builder.h"
#include "engine/events/event_log.h"
#include "engine/object/world.h"

namespace quellon::Commons::Player {

namespace {

constexpr const char* kMainSceneName = "Main";

// Built without hooks first, so a template that is no player runs none of its code. Null when the name
// is not a template or its root carries no player entity.
IPlayerEntity* InstantiatePlayer(std::string_view templateName) {
    const std::shared_ptr<eng::Template> source = eng::Assets::TryLoad<eng::Template>(templateName);
    if (source == nullptr) return nullptr;
    eng::World& world = eng::World::Current();
    eng::SceneObject& root =
        eng::BuildTemplate(eng::Assets::Current(), *source, nullptr, {}, {source->Name()});
    auto* entity = root.GetComponent<IPlayerEntity>();
    if (entity == nullptr) {
        root.SetActive(false);
        world.Destroy(root);
        return nullptr;
    }
    world.ActivateTree(root);
    return entity;
}

}  // namespace

IPlayerEntity* PlayerEntity::Current() {
    // The raw pointer alone cannot tell that the entity was freed, for example along with its
    // scene, so the weak reference is asked too.
    if (player != nullptr && playerObject.Alive()) return player;
    // The name comes from the save file, so it is only ever looked up as a resource name.
    const std::shared_ptr<std::string> stored = Data::Persistence::Instance().GetData<std::string>(
        Data::CommonData::Player, std::make_shared<std::string>(DefaultResourceName));
    // A stored null and an unusable name take the same path: one warning, then a second try with
    // the default name.
    IPlayerEntity* entity = stored != nullptr ? InstantiatePlayer(*stored) : nullptr;
    if (entity == nullptr) {
        eng::Log::Warning("[PlayerEntity] The saved player template " +
                          (stored != nullptr ? "'" + *stored + "'" : std::string("(null)")) +
                          " is not a template carrying a player entity; using '" + DefaultResourceName + "'");
        entity = InstantiatePlayer(DefaultResourceName);
        if (entity == nullptr) {
            throw eng::InvalidOperationError(std::string("[PlayerEntity] The template '") +
                                             DefaultResourceName + "' carries no player entity");
        }
    }
    // Cached before Initialize runs, so a call to Current from inside it returns this entity
    // instead of building another.
    player = entity;
    // IPlayerEntity does not derive from eng::Object, hence the cast across to the component's
    // other base.
    playerObject = eng::WeakObject(dynamic_cast<const eng::Object*>(entity));
    entity->Initialize();
    return entity;
}

void PlayerEntity::Destroy() {
    // Clears the cached entity before its object is destroyed, so Current does not hand out one
    // that is on its way out.
    PrepareForEntityDestruction();
    eng::Destroy(GetObject());
}

void PlayerEntity::Initialize() {
    go = &GetObject();
    myTransform = &GetTransform();
}

void PlayerEntity::PrepareForLevel(eng::Vec3 startingPosition, eng::Quat startingRotation,
                                   const std::string& levelSceneName) {
    eng::World& world = eng::World::Current();
    eng::Scene* scene = world.FindScene(levelSceneName);
    if (scene == nullptr)
        throw eng::InvalidOperationError("[PlayerEntity] No loaded scene named '" + levelSceneName + "'");
    world.MoveToScene(*go, *scene);
    go->SetActive(true);
    myTransform->SetPosition(startingPosition);
    myTransform->SetRotation(startingRotation);
}

void PlayerEntity::StartLevel() {
    active = true;
}

void PlayerEntity::PrepareForLevelDestruction() {
    go->SetActive(false);
    eng::World& world = eng::World::Current();
    // Without "Main" the entity goes with the level scene, and the next Current creates a new one.
    if (eng::Scene* main = world.FindScene(kMainSceneName)) world.MoveToScene(*go, *main);
}

void PlayerEntity::CompleteLevel() {
    // Comes before the event, so listeners already find active set to false.
    Deactivate();
    OnPlayerCompletedLevel.Raise();
}

void PlayerEntity::FailLevel() {
    Deactivate();
    OnPlayerFailedLevel.Raise();
}

void PlayerEntity::Deactivate() {
    active = false;
}

void PlayerEntity::PrepareForEntityDestruction() {
    // Another instance may be the current one, and it must stay cached when this one goes.
    if (player == this) {
        player = nullptr;
        playerObject = {};
    }
}

void PlayerEntity::RegisterEvents(eng::EventLog& log) {
    log.Register("PlayerEntity.OnPlayerCompletedLevel", OnPlayerCompletedLevel);
    log.Register("PlayerEntity.OnPlayerFailedLevel", OnPlayerFailedLevel);
}

}  // namespace quellon::Commons::Player
