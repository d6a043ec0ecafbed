/*
 * Builds the small world the skin tests run in: two templates and a material written to a
 * temporary content directory, a skin catalogue made in code, and models that can wear its skins.
 * The constructor registers the types, writes the content and then opens and binds the asset
 * catalogue, which the destructor unbinds again. CreateSystem gives the skin catalogue to a new
 * skin system, and the Add methods put models into the world with their changers already wired.
 */
#include "game/skins/skin_fixture.h"

#include <functional>

#include "engine/animation/animator.h"
#include "engine/object/world.h"
#include "engine/scene/scene.h"
#include "game/data/persistence_kinds_registration.h"
#include "game/game_types.h"
#include "platform/data_directory.h"

namespace skin_fixture {

namespace {

// Each call makes a new material, so tests can tell skins apart by comparing pointers.
std::shared_ptr<eng::Material> NamedMaterial(const std::string& name) {
    auto material = std::make_shared<eng::Material>();
    material->SetName(name);
    return material;
}

// Keeps the concrete type, so the caller can fill the fields of that kind before the skin joins
// the record.
template <class T>
std::shared_ptr<T> NamedSkin(const std::string& name) {
    auto skin = std::make_shared<T>();
    skin->name = name;
    return skin;
}

// Each inner list becomes one hardpoint in the same order, which has to match the order of the
// hardpoints in AddShooter: the first list goes to "Body", the second to "Head". The lists come by
// value, so their strings can be moved out.
Data::ShooterGenderSpecificData Outfit(std::vector<std::vector<std::string>> hardpoints,
                                       const std::string& bodyMaterial) {
    Data::ShooterGenderSpecificData outfit;
    for (auto& paths : hardpoints)
        outfit.attachmentHardpoints.push_back({std::move(paths)});
    outfit.principalMaterial = NamedMaterial(bodyMaterial);
    return outfit;
}

// The four materials are all different objects, so two of them swapped on a pool part would show.
std::shared_ptr<Data::PoolSkinData> PoolSkin(const std::string& name) {
    auto pool = NamedSkin<Data::PoolSkinData>(name);
    pool->poolFloorMaterial = NamedMaterial(name + " floor");
    pool->gridMaterial = NamedMaterial(name + " grid");
    pool->tileMaterial = NamedMaterial(name + " tiles");
    pool->waterMaterial = NamedMaterial(name + " water");
    return pool;
}

// Counts the object itself and everything below it: the cap with its brim gives 2, the shirt with
// its two bones 3.
int CountTree(const eng::SceneObject& object) {
    int count = 1;
    for (const auto& child : object.Children())
        count += CountTree(*child);
    return count;
}

}  // namespace

SkinFixture::SkinFixture() {
    quellon::Vantrel::RegisterPersistenceKinds();
    eng::platform::DataDirectory::Set(data.Path());
    quellon::Vantrel::RegisterAllTypes(types_);
    // References with "@" name ids within the same template. The parts point at bones by index,
    // and "boneNames" keeps the order of "bones", so 0 is Hips and 1 is Arm in all three lists.
    content.Write("templates/Skins/Outfits/Shirt.template.json", R"({ "root": {
        "id": "shirt", "name": "Shirt",
        "components": [
          { "type": "eng.SkinnedMeshRenderer", "fields": {
              "bones": ["@shirt/Hips", "@shirt/Arm"], "rootBone": "@shirt/Hips",
              "parts": [ { "bone": 0, "shape": "Box", "position": [0, 0.3, 0] },
                         { "bone": 1, "shape": "Sphere", "position": [0, -0.2, 0] } ] } },
          { "type": "quellon.Skins.SkinnedMeshBoneCache",
            "fields": { "skinnedMeshRenderer": "@shirt", "boneNames": ["Hips", "Arm"] } } ],
        "children": [ { "id": "shirt/Hips", "name": "Hips" }, { "id": "shirt/Arm", "name": "Arm" } ] } })");
    // The renderer sits on the child, not on the root, and its material is the asset written next.
    content.Write("templates/Skins/Hats/Cap.template.json", R"({ "root": {
        "name": "Cap", "children": [ { "name": "Brim", "components": [ { "type": "eng.MeshRenderer",
        "fields": { "material": "CapMat" } } ] } ] } })");
    content.Write("assets/CapMat.asset.json", R"({ "type": "eng.Material" })");
    assets_ = std::make_unique<eng::Catalogue>(content.Path(), types_);
    // Binds a plain pointer; the fixture remains the owner.
    eng::Assets::Bind(assets_.get());

    auto ball = NamedSkin<Data::BallSkinData>("Default Ball Skin");
    ball->material = NamedMaterial("Default ball");
    auto fire = NamedSkin<Data::BallSkinData>("Fire");
    fire->material = NamedMaterial("Fire ball");
    auto shooter = NamedSkin<Data::ShooterSkinData>("Default Shooter Skin");
    shooter->male = Outfit({{kShirtPath}}, "Default body");
    auto knight = NamedSkin<Data::ShooterSkinData>("Knight");
    // Only the male outfit is filled; the other seven stay empty.
    knight->male = Outfit({{kShirtPath}, {kCapPath}}, "Knight body");
    catalogue_ = std::make_shared<Data::SkinDataHolder>();
    catalogue_->record = {ball, shooter, PoolSkin("Default Pool Skin"), fire, knight, PoolSkin("Lagoon")};
}

SkinFixture::~SkinFixture() {
    // The destructor body runs before the members are destroyed, so the binding is cleared while
    // the catalogue still exists.
    eng::Assets::Bind(nullptr);
    // The flag is static and would otherwise carry over into the next test.
    quellon::Skins::SkinSystem::IsInitialized = false;
}

// Only the catalogue is set; the names of the default skins stay those that Settings brings along,
// so the "Default" entries of the catalogue must match them. Each system made by one fixture
// shares the same skin objects.
std::unique_ptr<quellon::Skins::SkinSystem> SkinFixture::CreateSystem() {
    quellon::Skins::SkinSystem::Settings settings;
    settings.skinData = catalogue_;
    return quellon::Skins::SkinSystem::Create(&settings);
}

ShooterModel SkinFixture::AddShooter(eng::SceneObject* parent, const std::string& name) {
    ShooterModel model;
    model.root = &eng::CreateObject(name, parent);
    eng::SceneObject& rig = eng::CreateObject("Rig", model.root);
    model.hips = &eng::CreateObject("Hips", &rig);
    model.arm = &eng::CreateObject("Arm", model.hips);
    model.head = &eng::CreateObject("Head", model.root);
    model.head->GetTransform().SetLocalPosition({0.0f, 1.8f, 0.0f});
    model.body = model.root->AddComponent<eng::SkinnedMeshRenderer>();
    // Hips first, then Arm, the order the shirt's own bone list uses.
    model.body->bones = {&model.hips->GetTransform(), &model.arm->GetTransform()};
    model.body->rootBone = &model.hips->GetTransform();
    model.animator = model.root->AddComponent<eng::Animator>();
    model.changer = model.root->AddComponent<Controllers::ShooterSkinChanger>();
    model.changer->animator = model.animator;
    model.changer->rigRoot = &rig.GetTransform();
    model.changer->principalSkinnedMeshRenderer = model.body;
    // An outfit's hardpoints are matched to these by position, so the order must not change.
    model.changer->hardpoints = {{"Body", &model.root->GetTransform()},
                                 {"Head", &model.head->GetTransform()}};
    return model;
}

Controllers::BallSkinChanger& SkinFixture::AddBall(const std::string& name) {
    eng::SceneObject& ball = eng::CreateObject(name);
    auto* renderer = ball.AddComponent<eng::MeshRenderer>();
    auto* changer = ball.AddComponent<Controllers::BallSkinChanger>();
    // The renderer starts without a material, and tests read that null as "no skin has been
    // applied yet".
    changer->principalRenderer = renderer;
    return *changer;
}

Controllers::PoolpartSkinChanger& SkinFixture::AddPoolPart(const std::string& name) {
    using Controllers::PoolMaterialType;
    eng::SceneObject& part = eng::CreateObject(name);
    auto* renderer = part.AddComponent<eng::MeshRenderer>();
    auto* changer = part.AddComponent<Controllers::PoolpartSkinChanger>();
    // Each pair gives a material index and the pool material that belongs there, so after a skin
    // is applied Materials()[0] is the floor and Materials()[3] the water.
    changer->slots = {{renderer,
                       {{0, PoolMaterialType::Floor},
                        {1, PoolMaterialType::Grid},
                        {2, PoolMaterialType::Tiles},
                        {3, PoolMaterialType::Water}}}};
    return *changer;
}

int SkinFixture::LiveObjectCount() {
    int count = 0;
    // Goes through all scenes and not just the active one, so copies resting in the pool's buffer
    // are counted too.
    for (const auto& scene : world.World().Scenes()) {
        for (int i = 0; i < scene->RootCount(); ++i)
            count += CountTree(*scene->Root(i));
    }
    return count;
}

}  // namespace skin_fixture
