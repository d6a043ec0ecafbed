/*
 * Exercises the window that builds the game's panels, keeps the open ones in a stack and routes
 * the back key. Probe panels replace the real ones through templates written to a temporary
 * folder, so the tests see only the window's own behaviour. A fake input source presses the back
 * key for a single frame. Tests then compare the stack, the probes' counters and the save file
 * with what should have happened. The last test needs no window and checks the event log alone.
 */
#include "game/ui/window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "commons/timer/timer_utility.h"
#include "commons/ui/ui_factory.h"
#include "engine/core/application.h"
#include "engine/core/id_source.h"
#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "engine/data/catalogue.h"
#include "engine/data/scene_loader.h"
#include "engine/data/type_registry.h"
#include "engine/events/event_log.h"
#include "engine/input/input_source.h"
#include "engine/object/scene_object.h"
#include "engine/object/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_node.h"
#include "game/ui/popup_panel.h"
#include "platform/data_directory.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace quellon::ProjectInitializer::UI {
namespace {

using Commons::UI::IWindow;
using Commons::UI::Panel;
using Commons::UI::UIFactory;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Stands in for every panel the window builds: records how it was initialised and what reached it.
class ProbePanel : public Panel {
  public:
    // The base call stores the previous panel and the window, which the table test reads back, so
    // it must stay.
    void Initialize(Panel* previousPanel, IWindow* owningWindow) override {
        Panel::Initialize(previousPanel, owningWindow);
        ++initializations;
    }
    // Only counts and does not close, so a probe keeps its place in the stack after a back press.
    void OnBackButtonPressed() override { ++backPresses; }
    void OnSubPanelClosed(Panel& panel) override { subPanelsClosed.push_back(panel.GetObject().Name()); }

    int initializations = 0;
    int backPresses = 0;
    std::vector<std::string> subPanelsClosed;
};

class BackKey final : public eng::IInputSource {
  public:
    // Clearing the flag on each poll limits a press to one frame, however many frames are stepped
    // afterwards.
    void Poll(std::int64_t, eng::InputFrame& out) override {
        out.backPressed = pressNext;
        pressNext = false;
    }
    bool pressNext = false;
};

// Serves both as the template names to write and as the expected order of the built children, so
// the order of the entries matters.
constexpr const char* kBuildOrder[] = {"StartPanel",        "HomePanel",         "LevelSuccessPanel",
                                       "LevelFailurePanel", "LevelLoadingPanel", "LevelPanel",
                                       "TutorialPanel",     "StorePanel"};

// A canvas with the panel factory and the window, and a template of a probe panel under each name the
// window builds (the root named like the template).
class PanelWindowTest : public ::testing::Test {
  protected:
    // The component types are registered and the templates written before the catalogue is made
    // from them. The loader comes after the catalogue because it refers to it.
    PanelWindowTest() {
        eng::Ids::SetSource(&ids);
        eng::WallClock::SetSource(&wallClock);
        eng::platform::DataDirectory::Set(data.Path());
        eng::RegisterEngineTypes(types);
        types.Component<ProbePanel>("test.ProbePanel");
        for (const char* name : kBuildOrder) {
            content.Write(
                std::string("templates/") + name + ".template.json",
                std::string(R"({ "root": { "name": ")") + name +
                    R"(", "components": [ { "type": "eng.RectNode" }, { "type": "test.ProbePanel" } ] } })");
        }
        // An empty scene, there only so that a test can trigger a scene load.
        content.Write("scenes/Other.scene.json", R"({ "scene": "Other", "objects": [] })");
        catalogue = std::make_unique<eng::Catalogue>(content.Path(), types);
        eng::Assets::Bind(catalogue.get());
        loader = std::make_unique<eng::SceneLoader>(*catalogue);
        world.Engine().SetSceneBuilder(loader.get());
        world.Engine().GetInput().SetSource(&backKey);
        eng::CreateObject("Timers").AddComponent<Commons::Utility::Timer::TimerUtility>();
    }
    // These globals point at members of the fixture. The body runs before the members are
    // destroyed, so the pointers are cleared while their targets still exist.
    ~PanelWindowTest() override {
        eng::Assets::Bind(nullptr);
        eng::Ids::SetSource(nullptr);
        eng::WallClock::SetSource(nullptr);
    }

    // The window on its first frame.
    Window& Start(bool loadUIOnStart) {
        eng::SceneObject& ui = eng::CreateObject("UI");
        ui.AddComponent<eng::ui::Canvas>();
        ui.AddComponent<eng::ui::RectNode>();
        ui.AddComponent<UIFactory>();
        auto* made = ui.AddComponent<Window>();
        // Set before the first step, because the window acts on it in its first frame.
        made->loadUIOnStart = loadUIOnStart;
        world.Step();
        return *made;
    }
    // Casting to a reference throws std::bad_cast if the window built something other than a
    // probe.
    static ProbePanel& Probe(const eng::Ref<Panel>& panel) { return dynamic_cast<ProbePanel&>(*panel.Get()); }
    // Lists the stack from bottom to top, so the last name is the panel that receives the back
    // key.
    static std::vector<std::string> StackNames(const Window& window) {
        std::vector<std::string> names;
        for (const eng::Ref<Panel>& panel : window.panelStack)
            names.push_back(panel->GetObject().Name());
        return names;
    }
    void PressBack() {
        backKey.pressNext = true;
        world.Step();
    }
    // The data folder is a temporary one made for each test, so the file can only come from a save
    // during that test.
    bool Saved() const { return std::filesystem::exists(data.Path() / "playerData.dat"); }

    eng::CounterIdSource ids;
    eng::ManualWallClock wallClock;
    testsupport::TempDir data;
    testsupport::TempDir content;
    eng::TypeRegistry types;
    std::unique_ptr<eng::Catalogue> catalogue;
    std::unique_ptr<eng::SceneLoader> loader;
    // Declared after the catalogue and the loader, so it is destroyed before them and they outlast
    // the objects it holds.
    testsupport::TestWorld world;
    BackKey backKey;
};

TEST_F(PanelWindowTest, ItBuildsThePanelsInOrderLinkedAndOpenedAsTheTableHasIt) {
    Window& window = Start(true);

    std::vector<std::string> built;
    for (const auto& child : UIFactory::Instance()->GetObject().Children())
        built.push_back(child->Name());
    EXPECT_THAT(built, ElementsAreArray(kBuildOrder));

    // A panel is linked when it was initialised with the window. The start panel is open without a
    // link, while the home panel is linked but has no previous panel.
    const struct {
        eng::Ref<Panel> panel;
        const char* name;
        const Panel* previous;
        bool linked;
        bool open;
    } cases[] = {
        {window.startPanel, "StartPanel", nullptr, false, true},
        {window.homePanel, "HomePanel", nullptr, true, true},
        {window.levelSuccessPanel, "LevelSuccessPanel", window.homePanel.Get(), true, false},
        {window.levelFailurePanel, "LevelFailurePanel", window.homePanel.Get(), true, false},
        {window.levelLoadingPanel, "LevelLoadingPanel", nullptr, false, false},
        {window.levelPanel, "LevelPanel", nullptr, false, false},
        {window.tutorialPanel, "TutorialPanel", nullptr, false, false},
        {window.storePanel, "StorePanel", window.homePanel.Get(), true, false},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.panel.Get(), nullptr) << c.name;
        EXPECT_EQ(c.panel->GetObject().Name(), c.name);
        // A count of one shows that building a panel does not initialise it twice.
        EXPECT_EQ(Probe(c.panel).initializations, 1) << c.name;
        EXPECT_EQ(c.panel->Previous(), c.previous) << c.name;
        EXPECT_EQ(c.panel->Window() == &window, c.linked) << c.name;
        EXPECT_EQ(c.panel->IsOpen(), c.open) << c.name;
        EXPECT_EQ(c.panel->GetObject().ActiveSelf(), c.open) << c.name;
    }
    EXPECT_THAT(StackNames(window), ElementsAre("HomePanel")) << "the start panel has no window link";
}

TEST_F(PanelWindowTest, WithoutLoadingOnStartTheInterfaceWaitsForTheNextSceneLoadAndIsBuiltOnce) {
    Window& window = Start(false);
    ASSERT_NE(window.startPanel.Get(), nullptr);
    // The start panel is built in either mode, and only the rest of the interface waits.
    EXPECT_TRUE(window.startPanel->IsOpen());
    EXPECT_EQ(window.homePanel.Get(), nullptr);
    // Frames alone must not trigger the build, only a scene load.
    world.Step(5);
    EXPECT_EQ(window.homePanel.Get(), nullptr);

    world.Engine().LoadSceneAsync("Other");
    ASSERT_TRUE(world.RunUntil([&] { return window.homePanel.Get() != nullptr; }, 10));
    EXPECT_TRUE(window.homePanel->IsOpen());
    // A second load must leave the eight children as they are and not add another set.
    world.Engine().LoadSceneAsync("Other");
    world.Step(5);
    EXPECT_EQ(UIFactory::Instance()->GetObject().Children().size(), std::size(kBuildOrder));
}

TEST_F(PanelWindowTest, TheBackKeyGoesToTheTopPanelAndWithNoPanelOpenSavesAndQuits) {
    Window& window = Start(true);
    // Puts a second panel above home, so the press has two possible receivers and must pick the
    // top one.
    window.levelSuccessPanel->Open();

    PressBack();
    EXPECT_EQ(Probe(window.levelSuccessPanel).backPresses, 1);
    EXPECT_EQ(Probe(window.homePanel).backPresses, 0);

    window.levelSuccessPanel->Close();
    PressBack();
    EXPECT_EQ(Probe(window.homePanel).backPresses, 1) << "the home panel's back handler";
    EXPECT_FALSE(eng::Application::QuitRequested());
    EXPECT_FALSE(Saved());

    // Further frames without a new press must not repeat the call.
    world.Step(3);
    EXPECT_EQ(Probe(window.homePanel).backPresses, 1) << "only on the frame the key goes down";

    // The probe ignores the back key, so home has to be closed directly to empty the stack. The
    // next press then finds no panel, and saves and quits.
    window.homePanel->Close();
    ASSERT_TRUE(window.panelStack.empty());
    PressBack();
    EXPECT_TRUE(Saved());
    EXPECT_TRUE(eng::Application::QuitRequested());
}

TEST_F(PanelWindowTest, ClosingAPanelThatIsNotOnTopLogsItsNameAndChangesNothing) {
    Window& window = Start(true);
    window.levelFailurePanel->Open();
    ASSERT_THAT(StackNames(window), ElementsAre("HomePanel", "LevelFailurePanel"));

    {
        eng::ScopedLogCapture log;
        // Home lies under the failure panel, so its closing leaves the stack alone, tells no panel
        // about it and only writes a log line.
        window.homePanel->Close();
        EXPECT_TRUE(log.Contains("HomePanel", eng::LogLevel::Info));
    }
    EXPECT_THAT(StackNames(window), ElementsAre("HomePanel", "LevelFailurePanel"));
    EXPECT_TRUE(Probe(window.homePanel).subPanelsClosed.empty());

    // The top panel can be removed, and the one beneath it is told which panel closed.
    window.levelFailurePanel->Close();
    EXPECT_THAT(StackNames(window), ElementsAre("HomePanel")) << "the closed home panel stays in the stack";
    EXPECT_THAT(Probe(window.homePanel).subPanelsClosed, ElementsAre("LevelFailurePanel"));
}

TEST_F(PanelWindowTest, AnOpenedPanelIsPushedAgainEachTime) {
    Window& window = Start(true);
    // Home is already in the stack from the build, and the stack does not filter duplicates, so a
    // second entry appears.
    window.homePanel->Open();
    EXPECT_THAT(StackNames(window), ElementsAre("HomePanel", "HomePanel"));
}

TEST_F(PanelWindowTest, TheBackKeyClosesAnOpenPopUpFirst) {
    Window& window = Start(true);
    eng::SceneObject& popupObject = eng::CreateObject("ZonePopup", &UIFactory::Instance()->GetObject());
    popupObject.AddComponent<eng::ui::RectNode>();
    auto* popup = popupObject.AddComponent<PopupPanel>();
    int closed = 0;
    const eng::Subscription counting = popup->OnPanelClosed.Subscribe([&closed] { ++closed; });
    popup->Open(0.0f);
    // Even with a zero argument the pop-up may need some frames to count as open, so the test
    // waits up to ten.
    ASSERT_TRUE(world.RunUntil([&] { return popup->IsOpen(); }, 10));

    // The first press is used up by the pop-up and must not also reach home. Only the second one
    // does.
    PressBack();
    EXPECT_FALSE(popup->IsOpen());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Probe(window.homePanel).backPresses, 0);

    PressBack();
    EXPECT_EQ(Probe(window.homePanel).backPresses, 1) << "a closed pop-up takes no more back keys";
}

TEST(PanelEventsTest, EveryOpeningAndClosingIsLoggedByTheObjectName) {
    testsupport::TestWorld world;
    eng::TypeRegistry types;
    std::ostringstream out;
    eng::EventLog log(out, types);
    // Registered before the panel opens, so that the opening is logged too.
    Panel::RegisterEvents(log);
    eng::SceneObject& object = eng::CreateObject("LevelLoadingPanel");
    auto* panel = object.AddComponent<ProbePanel>();
    panel->Initialize(nullptr, nullptr);

    panel->Open();
    panel->Close();

    const std::string text = out.str();
    const auto opened = text.find(R"("event":"Panel.OnPanelOpened","args":{"panel":"LevelLoadingPanel"})");
    const auto closed = text.find(R"("event":"Panel.OnPanelClosed","args":{"panel":"LevelLoadingPanel"})");
    // Both lines must be found before their positions are compared. A missing closing line would
    // give npos, the largest value, and would pass the order check.
    ASSERT_NE(opened, std::string::npos) << text;
    ASSERT_NE(closed, std::string::npos) << text;
    EXPECT_LT(opened, closed);
}

}  // namespace
}  // namespace quellon::ProjectInitializer::UI
