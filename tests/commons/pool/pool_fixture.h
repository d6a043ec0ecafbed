#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commons/pool/extendable/poolable.h"
#include "commons/pool/extendable/poolable_scene_object_base.h"
#include "commons/pool/lightweight/poolable.h"
#include "engine/data/catalogue.h"
#include "engine/data/scene_loader.h"
#include "engine/data/type_registry.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace quellon::Commons::Pool::test {

// Every step of every test element, as "<what> <id>", in the order they ran.
std::vector<std::string>& Steps();

// A plain pooled element numbered in the order made.
class Counted : public Extendable::IPoolable {
  public:
    Counted();
    void InitElement() override;
    void SleepElement() override;
    void WakeElement() override;
    void ResetElement() override;

    const int id;
};

// A scene element that logs its steps as "<what> crate <n>", crates numbered in the order first seen.
class Noted : public Extendable::PoolableSceneObjectBase {
  protected:
    void InitPoolable() override;
    void WakePoolable() override;
    void SleepPoolable() override;
    void ResetPoolable() override;
};

// A plain object the lightweight pool keeps under "Plain".
class Plain : public Lightweight::IPoolable {
  public:
    void Initialize() override { Steps().push_back("initialize plain"); }
    void PrepareForUse() override { Steps().push_back("use plain"); }
    void PrepareForPool() override { Steps().push_back("pool plain"); }
    const std::string& Key() const override { return key; }

    std::string key = "Plain";
};

// Templates: "Crate" (a Noted), "Box" (a SimplePoolableSceneObject), "Rock" (neither) and "Bottle" (a
// PoolableComponent keyed "Bottle"), in a world whose scene "Test" is active.
class PoolFixture : public ::testing::Test {
  public:
    std::shared_ptr<const eng::Template> Template(const std::string& name);

  protected:
    PoolFixture();
    ~PoolFixture() override;

    testsupport::TempDir content;
    eng::TypeRegistry types;
    eng::Catalogue catalogue;
    eng::SceneLoader loader{catalogue};
    testsupport::TestWorld world{{}, &loader};
};

// The message of what `run` throws, or "" when it throws nothing.
std::string Thrown(const std::function<void()>& run);

}  // namespace quellon::Commons::Pool::test
