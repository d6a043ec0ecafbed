/*
 * Tests two ways to reach a single component of a type. GenericSingletonComponent gives the type
 * its own Instance getter, which takes a placed component or makes one, and destroys the object of
 * a duplicate. SingletonComponent is an outside accessor that finds or makes one but does not
 * guard against others. In both, Initialize runs once, on the first read of the instance. The
 * small component classes count their hook calls so the tests can see which ran and how often.
 */
#include "commons/utility/generic_singleton_component.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "commons/utility/singleton_component.h"
#include "engine/core/errors.h"
#include "engine/data/type_registry.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "support/test_world.h"

namespace quellon::Commons::Utility::Singleton {
namespace {

class Tracker : public GenericSingletonComponent<Tracker> {
  public:
    // Static, so it counts over all Tracker objects in the process and can show that a duplicate
    // never reached this hook.
    static inline int awakeCalls = 0;
    int initializeCalls = 0;
    Tracker* seenDuringInitialize = nullptr;

  protected:
    void InitializeOnAwake() override { ++awakeCalls; }
    void Initialize() override {
        ++initializeCalls;
        // Reads the getter again from inside the initialisation it started; it must hand back this
        // same object without initialising it twice.
        seenDuringInitialize = Instance();
    }
};

// Reads the instance while it is being created, so the getter is entered again from inside itself.
class EagerTracker : public GenericSingletonComponent<EagerTracker> {
  public:
    EagerTracker* seenOnAwake = nullptr;

  protected:
    void InitializeOnAwake() override { seenOnAwake = Instance(); }
};

// Has no getter of its own; it is reached through SingletonComponent<Holder>.
class Holder : public SingletonComponentBase {
  public:
    int initializeCalls = 0;

  protected:
    void Initialize() override { ++initializeCalls; }
};

// Left out of the type registry on purpose, for the test that expects the getter to fail.
class Unregistered : public GenericSingletonComponent<Unregistered> {};

class SingletonComponentTest : public ::testing::Test {
  protected:
    SingletonComponentTest() {
        eng::TypeRegistry& types = eng::TypeRegistry::Global();
        // The global registry outlives each fixture, so the types are registered only once. The
        // three are added together, so checking for one is enough.
        if (!types.Has("Tests.Singletons.Tracker")) {
            types.Component<Tracker>("Tests.Singletons.Tracker");
            types.Component<EagerTracker>("Tests.Singletons.EagerTracker");
            types.Component<Holder>("Tests.Singletons.Holder");
        }
    }

    template <class T>
    static int CountObjectsWith() {
        return static_cast<int>(eng::FindAll<T>().size());
    }

    testsupport::TestWorld world;
};

TEST_F(SingletonComponentTest, WithNoneInTheScenesTheGetterMakesOneKeptAcrossLoads) {
    Tracker* instance = Tracker::Instance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(Tracker::Instance(), instance);
    EXPECT_EQ(CountObjectsWith<Tracker>(), 1);
    // The new object is named after the last part of the registered type name,
    // "Tests.Singletons.Tracker".
    EXPECT_EQ(instance->GetObject().Name(), "Tracker");
    EXPECT_EQ(instance->GetScene().Name(), eng::World::kPersistentSceneName);
    EXPECT_EQ(Tracker::awakeCalls, 1);
    EXPECT_EQ(instance->initializeCalls, 1);
    EXPECT_TRUE(instance->Initialized());
    EXPECT_EQ(instance->seenDuringInitialize, instance);

    // The instance lives in the persistent scene, so unloading the test scene must neither remove
    // it nor cause a second initialisation.
    world.World().UnloadScene(world.Scene());
    world.Step();
    EXPECT_EQ(Tracker::Instance(), instance);
    EXPECT_EQ(instance->initializeCalls, 1);
}

TEST_F(SingletonComponentTest, OnePlacedInASceneIsTakenAndInitialisedOnFirstRead) {
    auto* placed = eng::CreateObject("Placed").AddComponent<Tracker>();
    EXPECT_EQ(Tracker::awakeCalls, 1);
    // Adding the component runs its awake hook, but Initialize waits for the first call of
    // Instance.
    EXPECT_FALSE(placed->Initialized());

    EXPECT_EQ(Tracker::Instance(), placed);
    EXPECT_EQ(CountObjectsWith<Tracker>(), 1);
    EXPECT_EQ(placed->initializeCalls, 1);
    // A placed component stays in the scene it came from; only one made by the getter goes to the
    // persistent scene.
    EXPECT_EQ(placed->GetScene().Name(), "Test");
}

TEST_F(SingletonComponentTest, ASecondOneDestroysItsOwnObjectAtOnce) {
    Tracker* instance = Tracker::Instance();
    eng::SceneObject& second = eng::CreateObject("Second");
    auto* duplicate = second.AddComponent<Tracker>();

    EXPECT_TRUE(second.IsDestroyRequested());
    // The duplicate can still be read here: its object is only marked for destruction, and the
    // next world step removes it.
    EXPECT_FALSE(duplicate->IsActiveAndEnabled());
    EXPECT_EQ(Tracker::awakeCalls, 1);
    world.Step();
    EXPECT_EQ(CountObjectsWith<Tracker>(), 1);
    EXPECT_EQ(Tracker::Instance(), instance);
}

// A component earlier in a scene file reads the instance from its own hooks, before the placed T's
// have run: the placed one becomes the instance and must not take itself for a second one.
TEST_F(SingletonComponentTest, OneReadBeforeItsOwnHooksRanStays) {
    eng::SceneObject& object = eng::CreateObject("Placed");
    // Attaching without activating leaves the hooks unrun, so the getter finds the component
    // before its awake.
    auto& placed = static_cast<Tracker&>(object.AttachComponent(std::make_unique<Tracker>()));
    ASSERT_EQ(Tracker::Instance(), &placed);

    world.World().ActivateComponent(placed);
    EXPECT_FALSE(object.IsDestroyRequested());
    EXPECT_TRUE(placed.IsActiveAndEnabled());
    // The read and the later activation together must give one awake call, not one each.
    EXPECT_EQ(Tracker::awakeCalls, 1);
    EXPECT_EQ(placed.initializeCalls, 1);
}

TEST_F(SingletonComponentTest, OneOnItsWayOutIsReplaced) {
    auto* placed = eng::CreateObject("Placed").AddComponent<Tracker>();
    ASSERT_EQ(Tracker::Instance(), placed);
    // No world step follows, so the old object is only marked. The getter has to notice the mark
    // and pass it over.
    eng::World::Current().Destroy(placed->GetObject());

    Tracker* replacement = Tracker::Instance();
    EXPECT_NE(replacement, placed);
    EXPECT_EQ(replacement->GetObject().Name(), "Tracker");
    EXPECT_EQ(replacement->initializeCalls, 1);
}

// Creating the component runs its hooks under the getter's lock; a hook reading the instance must get
// the object being made, not wait on its own caller. A watchdog bounds the test should it deadlock.
TEST_F(SingletonComponentTest, AHookReadingTheInstanceDuringItsCreationGetsIt) {
    std::atomic<bool> done = false;
    std::thread watchdog([&done] {
        // At most 500 waits of 10 ms, about five seconds; setting the flag ends the loop early.
        for (int i = 0; i < 500 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!done) {
            std::fputs("the singleton getter deadlocked on its own lock\n", stderr);
            // Ends the process at once, because the main thread would be stuck in the getter and
            // could never be joined or unwound.
            std::_Exit(1);
        }
    });
    EagerTracker* instance = EagerTracker::Instance();
    done = true;
    // The join has to come before the test returns: destroying a joinable thread terminates the
    // program, and the thread also reads a local flag.
    watchdog.join();

    EXPECT_EQ(instance->seenOnAwake, instance);
    EXPECT_EQ(CountObjectsWith<EagerTracker>(), 1);
    EXPECT_TRUE(instance->Initialized());
}

TEST_F(SingletonComponentTest, AnUnregisteredTypeCannotBeNamed) {
    // The getter names the object it makes after the registered type, so without a registration it
    // throws.
    EXPECT_THROW(Unregistered::Instance(), eng::InvalidOperationError);
}

TEST_F(SingletonComponentTest, TheAccessorMakesOrTakesAndInitialisesOnce) {
    Holder* made = SingletonComponent<Holder>::Instance();
    EXPECT_EQ(SingletonComponent<Holder>::Instance(), made);
    EXPECT_EQ(made->GetObject().Name(), "Holder");
    EXPECT_EQ(made->GetScene().Name(), eng::World::kPersistentSceneName);
    EXPECT_TRUE(made->initialized);
    EXPECT_EQ(made->initializeCalls, 1);

    // The accessor guards nothing: another Holder placed later lives on beside it.
    auto* another = eng::CreateObject("Another").AddComponent<Holder>();
    // The step gives any requested destruction the chance to happen before the objects are
    // counted.
    world.Step();
    EXPECT_FALSE(another->GetObject().IsDestroyRequested());
    EXPECT_EQ(CountObjectsWith<Holder>(), 2);
    EXPECT_EQ(SingletonComponent<Holder>::Instance(), made);
}

TEST_F(SingletonComponentTest, TheAccessorTakesAPlacedOne) {
    auto* placed = eng::CreateObject("Placed").AddComponent<Holder>();
    EXPECT_EQ(SingletonComponent<Holder>::Instance(), placed);
    // Taking a placed Holder initialises it just as making one does, and no second object appears.
    EXPECT_EQ(placed->initializeCalls, 1);
    EXPECT_EQ(CountObjectsWith<Holder>(), 1);
}

}  // namespace
}  // namespace quellon::Commons::Utility::Singleton
