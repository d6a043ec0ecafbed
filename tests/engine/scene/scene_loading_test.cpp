/*
 * Checks how scenes load and unload: the order of hooks and notifications, which scene objects end
 * up in, and how failures are contained. A builder written in code takes the place of scene files
 * and gives each scene one root with a recorder. The recorders, the builder and the fixture's
 * loaded and unloaded handlers write to one journal, so a single list shows their relative order.
 * Load and unload calls only queue a request, which is carried out in a later world step, so tests
 * request, step and then compare.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <map>

#include "engine/core/log.h"
#include "engine/engine.h"
#include "support/recorder.h"
#include "support/test_world.h"

namespace {

using Journal = std::vector<std::string>;

// Builds scenes by code: each scene gets one object with a recorder labelled by the scene name.
class CodeSceneBuilder : public eng::ISceneBuilder {
  public:
    explicit CodeSceneBuilder(Journal& journal) : journal_(journal) {}
    // Runs in the create hook of every scene's recorder.
    std::function<void(testsupport::Recorder&)> onCreate;
    void Build(std::string_view name, eng::Scene&) override {
        journal_.push_back("build " + std::string(name));
        // This name fails on purpose after an object with a recorder already exists, so a test can
        // see whether the half-made object and its hooks are discarded too.
        if (name == "Broken") {
            eng::CreateObject("HalfBuilt")
                .AttachComponent(std::make_unique<testsupport::Recorder>(&journal_, "half"));
            throw std::runtime_error("bad file");
        }
        eng::SceneObject& object = eng::CreateObject(std::string(name) + "Root");
        auto recorder = std::make_unique<testsupport::Recorder>(&journal_, std::string(name));
        // The recorder is set up before it is attached, so its action is in place by the time the
        // create hook runs. With no onCreate set, the action is simply empty.
        recorder->actionHook = "Create";
        recorder->action = onCreate;
        object.AttachComponent(std::move(recorder));
    }

  private:
    Journal& journal_;
};

struct SceneLoadingTest : ::testing::Test {
    SceneLoadingTest() {
        world.Engine().SetSceneBuilder(&builder);
        loaded = world.Engine().sceneLoaded.Subscribe(
            [this](eng::Scene& s) { journal.push_back("loaded " + s.Name()); });
        unloaded = world.Engine().sceneUnloaded.Subscribe(
            [this](eng::Scene& s) { journal.push_back("unloaded " + s.Name()); });
    }
    // The order of these members matters. The builder keeps a reference to the journal, and the
    // world's engine keeps a pointer to the builder, so both must be declared before the world.
    // Destruction runs in reverse, so anything the world's objects write while it is torn down
    // still finds a live journal.
    Journal journal;
    CodeSceneBuilder builder{journal};
    testsupport::TestWorld world;
    eng::Subscription loaded;
    eng::Subscription unloaded;
};

TEST_F(SceneLoadingTest, LoadCompletesOnALaterFrameAfterItsHooks) {
    world.Engine().LoadSceneAsync("Level_01");
    EXPECT_TRUE(journal.empty());
    world.Step();
    // Build, hooks, notification and the first frame all happen within the one step, and the
    // notification falls after the enable hook but before the first frame.
    EXPECT_EQ(journal, (Journal{"build Level_01", "Level_01:Create", "Level_01:Enable", "loaded Level_01",
                                "Level_01:FirstFrame", "Level_01:Frame"}));
    ASSERT_NE(world.World().FindScene("Level_01"), nullptr);
    EXPECT_TRUE(world.World().FindScene("Level_01")->IsLoaded());
}

TEST_F(SceneLoadingTest, UnloadRunsDisableThenDestroyHooksBeforeItsNotification) {
    world.Engine().LoadSceneAsync("Level_01");
    world.Step();
    eng::Scene* level = world.World().FindScene("Level_01");
    // The level becomes the active scene so that unloading it forces the world to choose another.
    world.World().SetActiveScene(*level);
    journal.clear();

    world.Engine().UnloadSceneAsync("Level_01");
    // The unloaded handler asks for the next scene in the same call, as the level framework does.
    auto next = world.Engine().sceneUnloaded.Subscribe(
        [&](eng::Scene&) { world.Engine().LoadSceneAsync("Level_01"); });
    world.Step();
    // The handler has already asked for the level again, yet no build entry appears: a request
    // made during the step waits for the next one.
    EXPECT_EQ(journal, (Journal{"Level_01:Disable", "Level_01:Destroy", "unloaded Level_01"}));
    EXPECT_EQ(world.World().ActiveScene(), &world.Scene()) << "the most recently loaded remaining scene";
    EXPECT_EQ(world.World().FindScene("Level_01"), nullptr);
    next.Release();

    journal.clear();
    world.Step();
    EXPECT_EQ(journal.front(), "build Level_01") << "a scene just unloaded can load again";
}

TEST_F(SceneLoadingTest, ObjectsMadeByItsHooksWhileItLoadsBelongToTheLoadingScene) {
    // As a level makes its ball: it must go when the level goes, not stay in the active scene.
    builder.onCreate = [](testsupport::Recorder&) { eng::CreateObject("Ball"); };
    world.Engine().LoadSceneAsync("Level_01");
    world.Step();
    const eng::Scene& level = *world.World().FindScene("Level_01");
    // Root 0 is the one made by the builder and root 1 is the ball from its create hook. The
    // test's own scene, active all along, gains nothing.
    ASSERT_EQ(level.RootCount(), 2);
    EXPECT_EQ(level.Root(1)->Name(), "Ball");
    EXPECT_EQ(world.Scene().RootCount(), 0);
}

TEST_F(SceneLoadingTest, AFailedBuildLeavesNothingBehind) {
    world.Engine().LoadSceneAsync("Broken");
    // The second step would expose a leftover object, since its hooks would then have had a frame
    // in which to write.
    world.Step(2);
    EXPECT_EQ(journal, (Journal{"build Broken"})) << "no hooks and no loaded notification";
    EXPECT_EQ(world.World().FindScene("Broken"), nullptr);
    // The half-built object carried a recorder, so finding none in the world shows that it was
    // removed along with its scene.
    EXPECT_EQ(eng::FindFirst<testsupport::Recorder>(), nullptr);
    EXPECT_EQ(world.World().ActiveScene(), &world.Scene());
}

TEST_F(SceneLoadingTest, UnloadingWhatCannotUnloadIsReportedNotAnnounced) {
    // Keeping an object puts it in the persistent scene, so the second request below names a scene
    // that holds something.
    world.World().KeepAcrossSceneLoads(eng::CreateObject("Kept"));
    const eng::ScopedLogCapture log;
    world.Engine().UnloadSceneAsync("Nowhere");
    world.Engine().UnloadSceneAsync(std::string(eng::World::kPersistentSceneName));
    world.Step();
    EXPECT_TRUE(journal.empty()) << "no unloaded notification";
    // One error for each refused request: the unknown name and the persistent scene.
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains("Unloading scene 'Nowhere' failed"));
}

TEST(SceneLatencyTest, RequestsCompleteInOrderAfterTheConfiguredLatency) {
    Journal journal;
    CodeSceneBuilder builder(journal);
    eng::EngineSettings settings;
    settings.sceneOperationLatency = 3;
    testsupport::TestWorld world(settings, &builder);
    world.Engine().LoadSceneAsync("A");
    world.Engine().LoadSceneAsync("B");
    // With a latency of 3, two steps are one short of completing the first request.
    world.Step(2);
    EXPECT_TRUE(journal.empty());
    world.Step();
    // Nothing subscribes to the loaded event here, so each scene adds exactly three entries while
    // loading: build, create and enable. Scene A fills indices 0 to 2, B begins at 3, and six
    // entries mean both loaded in the third step.
    ASSERT_GE(journal.size(), 6u);
    EXPECT_EQ(journal[0], "build A");
    EXPECT_EQ(journal[3], "build B") << "A is built, enabled and announced before B begins";
}

}  // namespace

namespace {

TEST_F(SceneLoadingTest, ObjectsKeptAcrossSceneLoadsOutliveTheirScene) {
    world.Engine().LoadSceneAsync("Level_01");
    world.Step();
    eng::Scene* level = world.World().FindScene("Level_01");
    eng::SceneObject& kept = *level->Root(0);
    world.World().KeepAcrossSceneLoads(kept);
    // The reference turns false if its object is destroyed, so it can be tested after the unload,
    // where the plain reference could not.
    const eng::Ref<eng::SceneObject> ref(&kept);
    journal.clear();
    world.Engine().UnloadSceneAsync("Level_01");
    world.Step();
    EXPECT_TRUE(ref);
    EXPECT_EQ(ref->GetScene().Name(), eng::World::kPersistentSceneName);
    // There is no disable or destroy entry: moving the object leaves it running, and its frame
    // hook carries on in the same step, after the unload.
    EXPECT_EQ(journal, (Journal{"unloaded Level_01", "Level_01:Frame"}));
}

TEST_F(SceneLoadingTest, UnloadEndsOnlyWhatIsStillInTheScene) {
    world.Engine().LoadSceneAsync("Level_01");
    world.Step();
    eng::Scene& level = *world.World().FindScene("Level_01");
    // New objects go to the active scene, so the player made next belongs to the level and would
    // end with it if it were not moved.
    world.World().SetActiveScene(level);
    eng::SceneObject& player = eng::CreateObject("Player");
    player.AddComponent<testsupport::Recorder>(&journal, "player")->recordFrames = false;
    auto& levelRoot = *level.Root(0)->GetComponent<testsupport::Recorder>();
    // This silences only the per-frame entries. First-frame entries are still written, as the
    // expected journal below shows.
    levelRoot.recordFrames = false;
    // Its disable hook moves the player out; the destroy hook leaves something behind.
    levelRoot.actionHook = "Disable";
    levelRoot.action = [&](testsupport::Recorder& self) {
        world.World().MoveToScene(player, world.Scene());
        self.actionHook = "Destroy";
        self.action = [&](testsupport::Recorder&) {
            eng::CreateObject("Splash")
                .AddComponent<testsupport::Recorder>(&journal, "splash")
                ->recordFrames = false;
        };
    };
    journal.clear();

    world.Engine().UnloadSceneAsync("Level_01");
    world.Step();
    // The player has no disable or destroy entry because it left before its turn came. Its first
    // frame appears only now because it was created after the last step. The splash is created and
    // enabled within the unload, ahead of the notification.
    EXPECT_EQ(journal, (Journal{"Level_01:Disable", "Level_01:Destroy", "splash:Create", "splash:Enable",
                                "unloaded Level_01", "player:FirstFrame", "splash:FirstFrame"}));
    EXPECT_EQ(&player.GetScene(), &world.Scene());
    auto* splash = eng::FindAll<testsupport::Recorder>().back();
    // The name confirms that the last recorder found is the splash, since the scene check below
    // would hold for the player as well.
    EXPECT_EQ(splash->GetObject().Name(), "Splash");
    EXPECT_EQ(&splash->GetScene(), &world.Scene())
        << "made while its scene unloads, it lands in one that stays";
}

TEST_F(SceneLoadingTest, ARootMovedOutByADestroyHookWhileItsSceneUnloadsLivesOn) {
    world.Engine().LoadSceneAsync("Level_01");
    world.Step();
    eng::Scene& level = *world.World().FindScene("Level_01");
    world.World().SetActiveScene(level);
    eng::SceneObject& player = eng::CreateObject("Player");
    auto& kept = *player.AddComponent<testsupport::Recorder>(&journal, "player");
    kept.recordFrames = false;
    auto& levelRoot = *level.Root(0)->GetComponent<testsupport::Recorder>();
    levelRoot.recordFrames = false;
    levelRoot.actionHook = "Destroy";
    levelRoot.action = [&](testsupport::Recorder&) { world.World().KeepAcrossSceneLoads(player); };
    // This step uses up the player's first frame before the journal is cleared, so the expected
    // list holds only what the unload causes.
    world.Step();
    journal.clear();

    world.Engine().UnloadSceneAsync("Level_01");
    world.Step();
    // Disable hooks run for the whole scene before any destroy hook, so the player is disabled
    // while it still belongs to the level. The level root's destroy hook then moves it out before
    // its own destruction, and it is enabled again with no destroy entry.
    EXPECT_EQ(journal, (Journal{"Level_01:Disable", "player:Disable", "Level_01:Destroy", "player:Enable",
                                "unloaded Level_01"}));
    EXPECT_TRUE(kept.IsActiveAndEnabled());
    EXPECT_EQ(player.GetScene().Name(), eng::World::kPersistentSceneName);
}

TEST(SceneTest, RootOutsideItsBoundsIsNull) {
    testsupport::TestWorld world;
    eng::CreateObject("Only");
    // With a single root, 0 is the only valid index and 1 is the first past the end. The extreme
    // values would expose a check that overflows or narrows the index.
    for (const int index : {-1, 1, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(world.Scene().Root(index), nullptr);
    }
    EXPECT_NE(world.Scene().Root(0), nullptr);
}

TEST_F(SceneLoadingTest, ThePersistentSceneIsNeverTheFallbackWhileAnotherRemains) {
    // This fills the persistent scene, so two scenes remain after the unload and the choice
    // between them is a real one.
    world.World().KeepAcrossSceneLoads(eng::CreateObject("Kept"));
    world.Engine().LoadSceneAsync("Level_01");
    world.Step();
    world.World().SetActiveScene(*world.World().FindScene("Level_01"));
    world.Engine().UnloadSceneAsync("Level_01");
    world.Step();
    EXPECT_EQ(world.World().ActiveScene(), &world.Scene());
}

}  // namespace

namespace {

TEST_F(SceneLoadingTest, FaultsInHandlersAndCallbacksAreContainedAndRemembered) {
    auto throwing =
        world.Engine().sceneLoaded.Subscribe([](eng::Scene&) { throw std::runtime_error("loaded"); });
    auto throwingUnload =
        world.Engine().sceneUnloaded.Subscribe([](eng::Scene&) { throw std::runtime_error("unloaded"); });
    world.Engine().PostOutsideCallback([] { throw std::invalid_argument("outside"); });
    world.Engine().PostOutsideCallback([&] { journal.push_back("second callback"); });
    world.Engine().LoadSceneAsync("Level_01");
    world.Step();
    world.Engine().UnloadSceneAsync("Level_01");
    world.Step();

    // One fault each from the outside callback, the loaded handler and the unloaded handler.
    EXPECT_EQ(world.World().EscapedCount(), 3);
    // The first fault kept is the loaded handler's, although the outside callback was posted
    // earlier: within a step, scene requests are carried out before posted callbacks.
    EXPECT_NE(world.World().FirstEscaped().find("scene-loaded handler for 'Level_01': loaded"),
              std::string::npos)
        << world.World().FirstEscaped();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "second callback"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "unloaded Level_01"), journal.end())
        << "handlers after a failing one still run";
    // The exception types tell the faults apart: std::invalid_argument is not a
    // std::runtime_error, so the outside callback's exception would fail this check.
    EXPECT_THROW(std::rethrow_exception(world.World().FirstEscapedException()), std::runtime_error);
}

TEST_F(SceneLoadingTest, ASceneThatCannotBeBuiltIsRememberedAsAFault) {
    world.Engine().LoadSceneAsync("Broken");
    world.Step();
    EXPECT_EQ(world.World().EscapedCount(), 1);
    // The message joins the scene's name with the text of the exception the builder threw, so both
    // the place and the cause can be read from it.
    EXPECT_NE(world.World().FirstEscaped().find("loading scene 'Broken': bad file"), std::string::npos)
        << world.World().FirstEscaped();
}

}  // namespace
