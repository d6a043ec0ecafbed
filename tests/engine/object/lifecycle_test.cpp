/*
 * Checks when components get their hooks and in what order, including when a hook itself creates,
 * moves, destroys or reactivates things. Recorders write "label:Hook" into a shared journal, and a
 * recorder can be armed with an action that runs inside one chosen hook. Tests step the world
 * frame by frame and compare the journal with the expected sequence. Destruction is carried out at
 * the end of a step, so many tests request it, step once, and then look at what is left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>

#include "engine/object/world.h"
#include "support/recorder.h"
#include "support/test_world.h"

namespace {

using testsupport::Recorder;
using testsupport::TestWorld;
using Journal = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
  protected:
    // On an active object, Create and Enable run before this returns. Tests that care only about
    // later hooks therefore call Take afterwards to drop those entries. A recorder that must act
    // in its own Create hook cannot be added this way, because its action would be set too late.
    Recorder& Add(eng::SceneObject& object, const std::string& label, int order = 0) {
        return *object.AddComponent<Recorder>(&journal, label, order);
    }
    // Hands over the entries and leaves the journal empty, so each expectation covers just what
    // happened since the last one.
    Journal Take() { return std::exchange(journal, {}); }

    TestWorld world;
    Journal journal;
};

TEST_F(LifecycleTest, HooksRunInOrderThroughAComponentsLife) {
    eng::SceneObject& object = eng::CreateObject("A");
    Add(object, "a");
    EXPECT_EQ(Take(), (Journal{"a:Create", "a:Enable"}));

    world.Step();
    EXPECT_EQ(Take(), (Journal{"a:FirstFrame", "a:Frame"}));
    world.Step();
    EXPECT_EQ(Take(), (Journal{"a:Frame"}));

    // The step in between leaves no entry, since an inactive object gets no frames. Coming back
    // brings Enable alone: Create and FirstFrame happen once in a component's life.
    object.SetActive(false);
    world.Step();
    object.SetActive(true);
    EXPECT_EQ(Take(), (Journal{"a:Disable", "a:Enable"}));

    // The object still gets its Frame hook in the step after Destroy was called, and is then
    // disabled and destroyed at the end of it.
    const eng::Ref<eng::SceneObject> ref(&object);
    eng::Destroy(object);
    EXPECT_TRUE(ref) << "destruction waits for the end of the frame";
    world.Step();
    EXPECT_EQ(Take(), (Journal{"a:Frame", "a:Disable", "a:Destroy"}));
    EXPECT_FALSE(ref);
    // The reference tests false but can still tell a destroyed target from one that was never set.
    EXPECT_FALSE(ref.IsTrueNull());
    world.Step();
    EXPECT_TRUE(Take().empty());
}

// The orders are -100, -50, 0 and 0, so init and timers go first although they were added later,
// and the tie is settled by creation. The first-frame pass finishes for all components before the
// first Frame hook runs.
TEST_F(LifecycleTest, PerFrameOrderIsExecutionOrderThenCreationOrder) {
    eng::SceneObject& object = eng::CreateObject("A");
    Add(object, "late0");
    Add(object, "timers", -50);
    Add(object, "second0");
    Add(object, "init", -100);
    Take();
    world.Step();
    EXPECT_EQ(Take(),
              (Journal{"init:FirstFrame", "timers:FirstFrame", "late0:FirstFrame", "second0:FirstFrame",
                       "init:Frame", "timers:Frame", "late0:Frame", "second0:Frame"}));
}

TEST_F(LifecycleTest, ObjectsCreatedDuringAFrameStartOnTheNextFrame) {
    eng::SceneObject& spawner = eng::CreateObject("Spawner");
    Recorder& a = Add(spawner, "a");
    a.actionHook = "Frame";
    a.action = [&](Recorder& self) {
        // Disarms the action so that a single B is created, although the Frame hook runs again in
        // the second step.
        self.action = nullptr;
        Add(eng::CreateObject("B"), "b");
    };
    Take();
    world.Step();
    EXPECT_EQ(Take(), (Journal{"a:FirstFrame", "a:Frame", "b:Create", "b:Enable"}));
    world.Step();
    // B was created and enabled at once, but its first frame waits for the next step. There
    // b:FirstFrame precedes a:Frame because first frames form a pass of their own.
    EXPECT_EQ(Take(), (Journal{"b:FirstFrame", "a:Frame", "b:Frame"}));
}

TEST_F(LifecycleTest, ObjectCreatedAndDestroyedInOneFrameNeverUpdates) {
    eng::SceneObject& spawner = eng::CreateObject("Spawner");
    Recorder& a = Add(spawner, "a");
    // Keeps the spawner's own Frame entries out of the journal, leaving the hooks this test is
    // about.
    a.recordFrames = false;
    a.actionHook = "FirstFrame";
    a.action = [&](Recorder&) {
        eng::SceneObject& b = eng::CreateObject("B");
        Add(b, "b");
        eng::Destroy(b);
    };
    Take();
    world.Step();
    // B is created while the first-frame pass is still running and is marked for destruction
    // there. It gets no frame hook in that step, yet Disable and Destroy still balance its Enable
    // and Create.
    EXPECT_EQ(Take(), (Journal{"a:FirstFrame", "b:Create", "b:Enable", "b:Disable", "b:Destroy"}));
}

// AttachComponent runs no hooks, so the action can be set before ActivateTree triggers Create. The
// component was never enabled, and so it gets Destroy without a Disable before it.
TEST_F(LifecycleTest, ComponentDestroyedInItsCreateHookGetsNoFrames) {
    eng::SceneObject& object = eng::CreateObject("A");
    auto recorder = std::make_unique<Recorder>(&journal, "a");
    recorder->actionHook = "Create";
    recorder->action = [](Recorder& self) { eng::Destroy(self); };
    object.AttachComponent(std::move(recorder));
    world.World().ActivateTree(object);
    world.Step(2);
    EXPECT_EQ(Take(), (Journal{"a:Create", "a:Destroy"}));
    EXPECT_EQ(object.Components().size(), 1u) << "only the transform is left";
}

TEST_F(LifecycleTest, ComponentThatDestroysItsObjectInItsCreateHookNeverStarts) {
    // A duplicate singleton removing itself: neither it nor the components after it may start.
    eng::SceneObject& object = eng::CreateObject("Duplicate");
    auto duplicate = std::make_unique<Recorder>(&journal, "duplicate");
    duplicate->actionHook = "Create";
    duplicate->action = [](Recorder& self) { eng::Destroy(self.GetObject()); };
    object.AttachComponent(std::move(duplicate));
    object.AttachComponent(std::make_unique<Recorder>(&journal, "sibling"));
    world.World().ActivateTree(object);
    world.Step();
    // The sibling still gets its Create hook, because destruction waits for the end of the frame.
    // Neither one is enabled, so neither has a Disable entry.
    EXPECT_EQ(Take(),
              (Journal{"duplicate:Create", "sibling:Create", "duplicate:Destroy", "sibling:Destroy"}));
}

// Activation walks from parent to children, and here the parent's hooks change the tree during
// that walk. The child has to end up in the state that its new place calls for, whether or not the
// walk still finds it under the old parent.
TEST_F(LifecycleTest, ChildMovedAwayByItsParentsHooksStillFollowsWhereItLands) {
    eng::SceneObject& parent = eng::CreateObject("Parent");
    eng::SceneObject& child = eng::CreateObject("Child", &parent);
    eng::SceneObject& hidden = eng::CreateObject("Hidden");
    hidden.SetActive(false);
    auto mover = std::make_unique<Recorder>(&journal, "parent");
    mover->actionHook = "Create";
    mover->action = [&](Recorder& self) {
        child.SetParent(nullptr);
        // Arms the same recorder for the second half of the test, where disabling the parent moves
        // the child under the hidden object.
        self.actionHook = "Disable";
        self.action = [&](Recorder&) { child.SetParent(&hidden); };
    };
    parent.AttachComponent(std::move(mover));
    child.AttachComponent(std::make_unique<Recorder>(&journal, "child"));

    world.World().ActivateTree(parent);
    EXPECT_EQ(Take(), (Journal{"parent:Create", "parent:Enable", "child:Create", "child:Enable"}))
        << "moved out before its turn, the child is still created where it landed";

    child.SetParent(&parent);
    parent.SetActive(false);
    EXPECT_EQ(Take(), (Journal{"parent:Disable", "child:Disable"}))
        << "moved under an inactive object before its turn, the child is still disabled";
}

// Create depends on the object being active, while Enable and the frame hooks also need the
// component to be enabled. Switching it on later gives Enable at once and FirstFrame in the next
// step.
TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotEnabled) {
    eng::SceneObject& object = eng::CreateObject("A");
    auto recorder = std::make_unique<Recorder>(&journal, "a");
    recorder->SetEnabled(false);
    Recorder& a = static_cast<Recorder&>(object.AttachComponent(std::move(recorder)));
    world.World().ActivateTree(object);
    world.Step();
    EXPECT_EQ(Take(), (Journal{"a:Create"}));
    a.SetEnabled(true);
    world.Step();
    EXPECT_EQ(Take(), (Journal{"a:Enable", "a:FirstFrame", "a:Frame"}));
}

// Being active on its own is not enough for the child: even Create waits until the parent is
// active. Once moved out, it is unaffected when the old parent is switched off.
TEST_F(LifecycleTest, InactiveParentHoldsBackItsChildrenUntilActivated) {
    eng::SceneObject& parent = eng::CreateObject("Parent");
    parent.SetActive(false);
    eng::SceneObject& child = eng::CreateObject("Child", &parent);
    Add(child, "child");
    world.Step();
    EXPECT_TRUE(Take().empty());
    parent.SetActive(true);
    EXPECT_EQ(Take(), (Journal{"child:Create", "child:Enable"}));
    child.SetParent(nullptr);
    parent.SetActive(false);
    EXPECT_TRUE(Take().empty()) << "a child moved out no longer follows its old parent";
}

// The action is left armed, so it throws in both steps and the count is 2. Component b still runs
// after each throw, and a itself is not switched off by it. The stored text names the hook, the
// object and the message of the first exception.
TEST_F(LifecycleTest, EscapingExceptionIsContainedAndRemembered) {
    eng::SceneObject& object = eng::CreateObject("Faulty");
    Recorder& a = Add(object, "a");
    Add(object, "b");
    a.actionHook = "Frame";
    a.action = [](Recorder&) { throw std::runtime_error("boom"); };
    Take();
    world.Step(2);
    EXPECT_EQ(Take(), (Journal{"a:FirstFrame", "b:FirstFrame", "a:Frame", "b:Frame", "a:Frame", "b:Frame"}));
    EXPECT_EQ(world.World().EscapedCount(), 2);
    EXPECT_NE(world.World().FirstEscaped().find("OnFrame on 'Faulty': boom"), std::string::npos)
        << world.World().FirstEscaped();
}

// At half speed a step of 1/60 s adds 1/120 s of game time. After 59 steps that is about 0.492 s,
// just short of the delay, and after 61 about 0.508 s, although a full second of real time has
// passed.
TEST_F(LifecycleTest, DelayedDestroyCountsGameTime) {
    eng::SceneObject& object = eng::CreateObject("A");
    const eng::Ref<eng::SceneObject> ref(&object);
    eng::Destroy(object, 0.5f);
    eng::Time::SetScale(0.5f);
    world.Step(59, 1.0 / 60.0);  // 0.49 s of game time
    EXPECT_TRUE(ref);
    world.Step(2, 1.0 / 60.0);
    EXPECT_FALSE(ref);
}

// The child is asked for twice, through its parent and by itself, and must still get each hook
// once. The whole tree is disabled before anything in it gets Destroy, parents first in both
// passes.
TEST_F(LifecycleTest, DestroyingAParentTakesItsChildrenWithIt) {
    eng::SceneObject& parent = eng::CreateObject("Parent");
    eng::SceneObject& child = eng::CreateObject("Child", &parent);
    Add(parent, "parent");
    Add(child, "child");
    Take();
    const eng::Ref<eng::SceneObject> childRef(&child);
    eng::Destroy(parent);
    eng::Destroy(child);
    world.Step();
    EXPECT_EQ(Take(), (Journal{"parent:FirstFrame", "child:FirstFrame", "parent:Frame", "child:Frame",
                               "parent:Disable", "child:Disable", "parent:Destroy", "child:Destroy"}));
    EXPECT_FALSE(childRef);
}

// The helper's destruction is requested while the freeing of its owner is under way. The bystander
// puts a second object in the same batch, and the extra step gives the late request a frame in
// which to be carried out.
TEST_F(LifecycleTest, DestructionRequestedFromADestructorHappensOnTheNextFrame) {
    // Owns a helper object and lets it go when it is freed itself.
    struct HelperOwner : eng::Component {
        eng::Ref<eng::SceneObject> helper;
        ~HelperOwner() override {
            if (helper) eng::Destroy(*helper);
        }
    };
    eng::SceneObject& owner = eng::CreateObject("Owner");
    eng::SceneObject& bystander = eng::CreateObject("Bystander");
    eng::SceneObject& helper = eng::CreateObject("Helper");
    owner.AddComponent<HelperOwner>()->helper = &helper;
    const eng::Ref<eng::SceneObject> helperRef(&helper);
    eng::Destroy(owner);
    eng::Destroy(bystander);
    world.Step(2);
    EXPECT_FALSE(helperRef);
}

// Taking out children 0, 2 and 4 leaves 1, 3 and 5 in their old order. Child 5 also loses one of
// its two recorders, so a component list is thinned out in the same pass as the list of siblings.
TEST_F(LifecycleTest, FreeingManyAtOnceKeepsTheOrderOfWhatStays) {
    // Siblings and components go in one pass per list: what stays keeps its order, in the object
    // tree and in the frame.
    eng::SceneObject& parent = eng::CreateObject("Parent");
    std::vector<eng::SceneObject*> children;
    for (int i = 0; i < 6; ++i) {
        children.push_back(&eng::CreateObject("Child" + std::to_string(i), &parent));
        Add(*children.back(), "c" + std::to_string(i)).recordFrames = false;
    }
    Recorder& lone = Add(*children[5], "lone");
    eng::Destroy(*children[0]);
    eng::Destroy(*children[2]);
    eng::Destroy(*children[4]);
    eng::Destroy(lone);
    // Still a valid object here, because nothing is freed before the step. Asking twice must not
    // free it twice.
    eng::Destroy(*children[2]);  // twice
    world.Step();
    Journal names;
    for (const auto& child : parent.Children())
        names.push_back(child->Name());
    EXPECT_EQ(names, (Journal{"Child1", "Child3", "Child5"}));
    EXPECT_EQ(children[5]->Components().size(), 2u) << "its transform and c5";
    // Frames are recorded only from here on, so the final journal shows nothing but the order in
    // which the remaining components run.
    for (const auto& child : parent.Children())
        child->GetComponent<Recorder>()->recordFrames = true;
    Take();
    world.Step();
    EXPECT_EQ(Take(), (Journal{"c1:Frame", "c3:Frame", "c5:Frame"}));
}

TEST_F(LifecycleTest, ADestructorThatCreatesAnObjectDoesNotUpsetTheFreeing) {
    // Leaves something behind in the very list its object is being taken out of.
    struct LeavesSomethingBehind : eng::Component {
        ~LeavesSomethingBehind() override { eng::CreateObject("Left behind"); }
    };
    // Four roots fill the list to its capacity, so that one more root moves it.
    eng::SceneObject& leaving = eng::CreateObject("Leaving");
    leaving.AddComponent<LeavesSomethingBehind>();
    for (int i = 0; i < 3; ++i)
        eng::CreateObject("Stays");
    // Freeing this root runs the component's destructor, which adds a new root to the list the old
    // one is leaving. The new root must survive, behind the three that stay.
    eng::Destroy(leaving);
    world.Step();
    Journal names;
    for (const auto& root : world.Scene().Roots())
        names.push_back(root->Name());
    EXPECT_EQ(names, (Journal{"Stays", "Stays", "Stays", "Left behind"}));
}

TEST_F(LifecycleTest, PlainObjectKeptUntilEndOfFrameOutlivesItsCallback) {
    // The shape of a level replaced inside its own callback: the last owner lets go mid-call.
    struct Plain {
        std::vector<std::string>* journal;
        ~Plain() { journal->push_back("freed"); }
    };
    // The temporary Plain that is copied here also runs the destructor and writes a "freed" of its
    // own. The Take before the step removes that entry.
    auto plain = std::make_shared<Plain>(Plain{&journal});
    eng::SceneObject& object = eng::CreateObject("A");
    Recorder& a = Add(object, "a");
    a.recordFrames = false;
    a.actionHook = "FirstFrame";
    a.action = [&](Recorder&) {
        // The world takes its share before the last outside owner lets go. Without this line
        // "freed" would come before "still here", that is, while the callback is still running.
        world.World().KeepUntilEndOfFrame(plain);
        plain.reset();
        journal.push_back("still here");
    };
    Take();
    world.Step();
    EXPECT_EQ(Take(), (Journal{"a:FirstFrame", "still here", "freed"}));
}

// Posting only queues the notice, as the empty journal shows. The next step delivers it ahead of
// the first-frame pass, so a component can be told of a pause before its first frame.
TEST_F(LifecycleTest, ApplicationPauseReachesEnabledComponentsAtTheCallbackPoint) {
    eng::SceneObject& object = eng::CreateObject("A");
    Add(object, "a").recordFrames = false;
    Take();
    world.Engine().PostApplicationPause(true);
    EXPECT_TRUE(journal.empty());
    world.Step();
    EXPECT_EQ(Take(), (Journal{"a:Pause", "a:FirstFrame"}));
}

// A walk that lost its place would skip the component after the spawner or run it twice, so the
// test counts the entries of "after" and expects exactly one for each hook. The cases cover
// starting the inner walk from each of the three frame passes.
TEST_F(LifecycleTest, AHookThatStartsAnotherWalkDoesNotUpsetTheOneItRunsIn) {
    // Delivering a pause or a quit rebuilds the frame's component list; 64 new components make it grow
    // past what the walk outside had.
    struct Case {
        const char* hook;
        const char* delivery;
    };
    const Case cases[] = {{"FirstFrame", "pause"},
                          {"Frame", "pause"},
                          {"Late", "pause"},
                          {"Frame", "quit"},
                          {"Frame", "outside callbacks"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hook) + " / " + c.delivery);
        eng::SceneObject& object = eng::CreateObject("A");
        Recorder& spawner = Add(object, "spawner");
        Recorder& after = Add(object, "after");
        spawner.recordLate = after.recordLate = true;
        spawner.actionHook = c.hook;
        spawner.action = [&](Recorder& self) {
            // Disarms first, so that the spawning and the delivery happen once, even though the
            // hook is called again in later steps.
            self.action = nullptr;
            for (int i = 0; i < 64; ++i)
                eng::CreateObject("Spawned").AddComponent<Recorder>(nullptr, "spawned");
            const std::string delivery = c.delivery;
            if (delivery == "pause") {
                world.World().DeliverAppPause(true);
            } else if (delivery == "quit") {
                world.World().DeliverAppQuit();
            } else {
                // This case goes through the engine's queue and empties it in the middle of a
                // frame, where the others call the world directly.
                world.Engine().PostApplicationPause(true);
                world.Engine().DeliverOutsideCallbacks();
            }
        };
        Take();
        world.Step();
        const Journal frame = Take();
        EXPECT_EQ(std::count(frame.begin(), frame.end(), std::string("after:") + c.hook), 1);
        EXPECT_EQ(std::count(frame.begin(), frame.end(), "after:Frame"), 1);
        EXPECT_EQ(std::count(frame.begin(), frame.end(), "after:Late"), 1);
        // Clears the stage for the next case. The spawner and its neighbour share an object, which
        // is therefore asked for twice; that counts once, and the following step does the freeing.
        for (Recorder* spawned : eng::FindAll<Recorder>())
            eng::Destroy(spawned->GetObject());
        world.Step();
        Take();
    }
}

// Switching off walks the components in order. The first one turns the object back on from its
// Disable hook and gets Enable in return, while the second and the child were not disabled yet and
// so must see neither hook.
TEST_F(LifecycleTest, ReactivatedInsideADisableHookTheRestOfTheWalkStaysEnabled) {
    // The first component's disable hook turns things back on: what the rest of the walk reaches is
    // active again and must not be disabled.
    const char* const reactivated[] = {"its own object", "its parent"};
    // A string_view makes the later == compare the text; with plain char pointers it would compare
    // addresses.
    for (const std::string_view which : reactivated) {
        SCOPED_TRACE(which);
        eng::SceneObject& parent = eng::CreateObject("Parent");
        eng::SceneObject& object = eng::CreateObject("Object", &parent);
        Recorder& first = Add(object, "first");
        Recorder& second = Add(object, "second");
        Recorder& child = Add(eng::CreateObject("Child", &object), "child");
        eng::SceneObject& switched = which == "its parent" ? parent : object;
        first.actionHook = "Disable";
        first.action = [&](Recorder& self) {
            self.action = nullptr;
            switched.SetActive(true);
        };
        Take();
        switched.SetActive(false);
        EXPECT_EQ(Take(), (Journal{"first:Disable", "first:Enable"}));
        EXPECT_TRUE(first.IsActiveAndEnabled());
        EXPECT_TRUE(second.IsActiveAndEnabled());
        EXPECT_TRUE(child.IsActiveAndEnabled());
        // No step had run before the switch, so all three still have their first frame to come,
        // and none has dropped out of the frame's list.
        world.Step();
        EXPECT_EQ(Take(), (Journal{"first:FirstFrame", "second:FirstFrame", "child:FirstFrame", "first:Frame",
                                   "second:Frame", "child:Frame"}));
        eng::Destroy(parent);
        world.Step();
        Take();
    }
}

// The order among equals must not depend on when a component joins the running ones. If it did,
// switching a component off and on would change the order of a frame.
TEST_F(LifecycleTest, TieBreakIsCreationOrderEvenForAComponentEnabledLater) {
    struct Case {
        const char* name;
        // Adds a component that is created before "late" but enabled after it, by `release`.
        std::function<Recorder&(eng::SceneObject&)> addHeldBack;
        std::function<void(Recorder&)> release;
    };
    // In the first case "early" is attached disabled and activated, so only its Enable is held
    // back. In the second its whole object is inactive when it is added. Either way it was
    // attached before "late" and has to run ahead of it.
    const Case cases[] = {
        {"disabled at first",
         [&](eng::SceneObject& object) -> Recorder& {
             auto recorder = std::make_unique<Recorder>(&journal, "early");
             recorder->SetEnabled(false);
             auto& attached = static_cast<Recorder&>(object.AttachComponent(std::move(recorder)));
             world.World().ActivateComponent(attached);
             return attached;
         },
         [](Recorder& early) { early.SetEnabled(true); }},
        {"on an inactive object",
         [&](eng::SceneObject& object) -> Recorder& {
             object.SetActive(false);
             return Add(object, "early");
         },
         [](Recorder& early) { early.GetObject().SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder& early = c.addHeldBack(eng::CreateObject("Early"));
        Add(eng::CreateObject("Late"), "late");
        c.release(early);
        Take();
        world.Step();
        EXPECT_EQ(Take(), (Journal{"early:FirstFrame", "late:FirstFrame", "early:Frame", "late:Frame"}));
        for (Recorder* recorder : eng::FindAll<Recorder>())
            eng::Destroy(recorder->GetObject());
        world.Step();
        Take();
    }
}

// Destroying a parent first disables the whole tree, then runs the Destroy hooks. A child that the
// parent's hook moves out at that point has been disabled but not destroyed. It must live on, and
// be enabled again if its new place is active.
TEST_F(LifecycleTest, ChildMovedOutInItsParentsDestroyHookLivesOnWhereItLands) {
    eng::SceneObject& elsewhere = eng::CreateObject("Elsewhere");
    eng::SceneObject& hidden = eng::CreateObject("Hidden");
    hidden.SetActive(false);
    struct Case {
        const char* name;
        std::function<void(eng::SceneObject&)> move;
        bool enabledWhereItLands;
    };
    const Case cases[] = {
        {"to the scene's roots", [](eng::SceneObject& child) { child.SetParent(nullptr); }, true},
        {"under an active object", [&](eng::SceneObject& child) { child.SetParent(&elsewhere); }, true},
        {"to the persistent scene",
         [&](eng::SceneObject& child) { world.World().KeepAcrossSceneLoads(child); }, true},
        {"under an inactive object", [&](eng::SceneObject& child) { child.SetParent(&hidden); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::SceneObject& parent = eng::CreateObject("Parent");
        eng::SceneObject& child = eng::CreateObject("Child", &parent);
        Recorder& mover = Add(parent, "parent");
        Recorder& moved = Add(child, "child");
        mover.recordFrames = moved.recordFrames = false;
        mover.actionHook = "Destroy";
        mover.action = [&](Recorder&) { c.move(child); };
        // Gets the first frames over with, so that they do not appear in the journals compared
        // below.
        world.Step();
        const eng::Ref<Recorder> ref(&moved);
        eng::Destroy(parent);
        Take();
        world.Step();
        // Stops the test here if the child was freed, because the lines below use it directly.
        ASSERT_TRUE(ref);
        EXPECT_EQ(moved.IsActiveAndEnabled(), c.enabledWhereItLands);
        const Journal expected =
            c.enabledWhereItLands
                ? Journal{"parent:Disable", "child:Disable", "parent:Destroy", "child:Enable"}
                : Journal{"parent:Disable", "child:Disable", "parent:Destroy"};
        EXPECT_EQ(Take(), expected);
        moved.recordFrames = true;
        world.Step();
        // The survivor goes on with plain frames and gets no second FirstFrame. Under the inactive
        // object it stays silent.
        EXPECT_EQ(Take(), c.enabledWhereItLands ? Journal{"child:Frame"} : Journal{});
        eng::Destroy(child);
        world.Step();
        Take();
    }
    // The last case left its child under this object and then destroyed it there. Had it merely
    // been hidden, switching the object on would enable it and leave an entry.
    hidden.SetActive(true);
    EXPECT_TRUE(Take().empty()) << "the one left under the inactive object went with its own destruction";
}

// The child's component is added before its parent's, yet the parent is listed first, so the order
// comes from the tree and not from creation. The inactive object is left out, and objects of the
// second scene follow those of the first.
TEST(FindTest, FindAllFollowsSceneLoadOrderThenDepthFirstFileOrder) {
    TestWorld world;
    Journal unused;
    eng::SceneObject& first = eng::CreateObject("First");
    eng::CreateObject("FirstChild", &first).AddComponent<Recorder>(&unused, "first/child");
    first.AddComponent<Recorder>(&unused, "first");
    eng::SceneObject& hidden = eng::CreateObject("Hidden");
    hidden.AddComponent<Recorder>(&unused, "hidden");
    hidden.SetActive(false);
    eng::Scene& second = world.World().CreateScene("Second");
    // New objects go into the active scene, so this has to come before "Later" is created.
    world.World().SetActiveScene(second);
    eng::CreateObject("Later").AddComponent<Recorder>(&unused, "second");

    Journal order;
    for (Recorder* recorder : eng::FindAll<Recorder>())
        order.push_back(recorder->GetObject().Name());
    EXPECT_EQ(order, (Journal{"First", "FirstChild", "Later"}));
    EXPECT_EQ(eng::FindFirst<Recorder>()->GetObject().Name(), "First");
}

}  // namespace
