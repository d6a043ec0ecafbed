/*
 * Loads animator controllers from JSON files in a temporary directory and checks both the loaded
 * objects and the error messages. The fixture writes three clip files; Load then writes the
 * controller text, builds a Catalogue over the directory and asks it for the asset, so a change to
 * a clip file has to come before Load. The fault cases edit one piece of a valid controller at a
 * time and expect a DataError that gives the file, the field's path and the reason.
 */
#include "engine/animation/animator_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/data/catalogue.h"
#include "engine/data/data_error.h"
#include "engine/data/type_registry.h"
#include "support/temp_dir.h"

namespace eng {
namespace {

using ::testing::HasSubstr;

// The fault cases search this text for exact pieces, so a change to its spacing or wording must be
// made there too. The parameter "CatchBlend" gives no type, which has to load as Float.
constexpr const char* kController = R"({ "type": "eng.AnimatorController", "fields": {
  "parameters": [ { "name": "CatchBlend" }, { "name": "Dunk", "type": "Trigger" } ],
  "layers": [ { "name": "Base", "defaultState": "Idle",
    "states": [
      { "name": "Idle", "clip": "Shooter/Idle" },
      { "name": "CatchBlend", "blendParameter": "CatchBlend", "motions": [
          { "clip": "Shooter/CatchLow", "threshold": 0 }, { "clip": "Shooter/CatchHigh", "threshold": 1 } ] },
      { "name": "Dunk", "clip": "Shooter/CatchLow", "speed": 1.5 } ],
    "transitions": [ { "trigger": "Dunk", "to": "Dunk" } ] } ] } })";

// Controllers under assets/, clips under anim/Shooter/.
class AnimatorControllerTest : public ::testing::Test {
  protected:
    AnimatorControllerTest() {
        RegisterEngineTypes(types);
        // The first entry spells out std::pair so that the list's element type can be deduced; the
        // bare braces after it convert to that type.
        for (const auto& [name, length] : {std::pair{"Idle", 2.0}, {"CatchLow", 0.8}, {"CatchHigh", 1.2}}) {
            dir.Write(
                std::string("anim/Shooter/") + name + ".asset.json",
                R"({ "type": "eng.AnimationClip", "fields": { "length": )" + std::to_string(length) + " } }");
        }
    }

    // Overwrites the same file on each call and replaces the catalogue, so each text is loaded
    // through a catalogue that has not loaded anything before.
    std::shared_ptr<AnimatorController> Load(const std::string& text) {
        dir.Write("assets/ShooterAnimator.asset.json", text);
        catalogue = std::make_unique<Catalogue>(dir.Path(), types);
        return catalogue->Load<AnimatorController>("ShooterAnimator");
    }

    // Members are destroyed in reverse order, so the catalogue goes before the directory and the
    // registry it was built from.
    TypeRegistry types;
    testsupport::TempDir dir;
    std::unique_ptr<Catalogue> catalogue;
};

TEST_F(AnimatorControllerTest, AControllerFileNamesItsClipsAsAssets) {
    const auto controller = Load(kController);

    ASSERT_EQ(controller->layers.size(), 1u);
    const AnimatorLayer& base = controller->layers[0];
    EXPECT_EQ(base.DefaultStateIndex(), 0);
    EXPECT_FLOAT_EQ(base.states[0].clip->length, 2.0f);
    // A clip is named by its path below anim/, without the file's extension.
    EXPECT_EQ(base.states[1].motions[1].clip->Name(), "Shooter/CatchHigh");
    EXPECT_EQ(base.states[1].motions[0].clip, base.states[2].clip) << "one shared clip asset";
    EXPECT_EQ(base.states[2].speed, 1.5f);
    EXPECT_EQ(controller->parameters[0].type, AnimatorParameterType::Float);
}

TEST_F(AnimatorControllerTest, AFaultyControllerFailsNamingTheField) {
    struct Case {
        const char* from;
        const char* to;
        const char* where;
        const char* what;
    };
    // Field paths count list entries from 0. Two edits break more than the field they name: a
    // second "Idle" removes the "Dunk" state that the transition leads to, and a second
    // "CatchBlend" parameter removes the trigger that it waits for. The message must still report
    // the duplicate.
    const Case cases[] = {
        {R"("defaultState": "Idle")", R"("defaultState": "Rest")", "/fields/layers/0/defaultState",
         "no state 'Rest' in this layer"},
        {R"({ "trigger": "Dunk", "to": "Dunk" })", R"({ "trigger": "Dunk", "to": "Slam" })",
         "/fields/layers/0/transitions/0/to", "no state 'Slam'"},
        {R"({ "trigger": "Dunk", "to": "Dunk" })", R"({ "trigger": "CatchBlend", "to": "Dunk" })",
         "/fields/layers/0/transitions/0/trigger", "expected the name of a Trigger parameter"},
        {R"("blendParameter": "CatchBlend")", R"("blendParameter": "Dunk")",
         "/fields/layers/0/states/1/blendParameter", "expected the name of a Float parameter"},
        {R"("threshold": 1)", R"("threshold": 0)", "/fields/layers/0/states/1/motions/1/threshold",
         "increasing order"},
        {R"({ "name": "Dunk", "clip": "Shooter/CatchLow", "speed": 1.5 })",
         R"({ "name": "Idle", "clip": "Shooter/Idle" })", "/fields/layers/0/states/2/name",
         "the state 'Idle' is declared twice"},
        {R"("clip": "Shooter/Idle")", R"("speed": 1)", "/fields/layers/0/states/0/clip", "expected a clip"},
        {R"({ "name": "Dunk", "type": "Trigger" })", R"({ "name": "CatchBlend", "type": "Trigger" })",
         "/fields/parameters/1/name", "declared twice"},
        {R"("clip": "Shooter/Idle")", R"("clip": "Shooter/Idel")", "/fields/layers/0/states/0/clip",
         "Shooter/Idel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        std::string text = kController;
        // Only the first match is replaced. If the piece is not in kController, find gives npos
        // and replace throws std::out_of_range, which the handler below does not catch, so a stale
        // case fails instead of passing unnoticed.
        text.replace(text.find(c.from), std::string(c.from).size(), c.to);
        try {
            Load(text);
            ADD_FAILURE() << "no error";
        } catch (const DataError& error) {
            EXPECT_THAT(error.what(), HasSubstr("assets/ShooterAnimator.asset.json"));
            EXPECT_THAT(error.what(), HasSubstr(c.where));
            EXPECT_THAT(error.what(), HasSubstr(c.what));
        }
    }
    // With no fields at all the JSON is still well formed; the load fails because a controller
    // needs at least one layer.
    EXPECT_THROW(Load(R"({ "type": "eng.AnimatorController", "fields": {} })"), DataError) << "no layer";
}

// Replaces the Idle clip that the constructor wrote, before the catalogue is built. The
// controller's own text is valid here, so the error has to name the clip's file.
TEST_F(AnimatorControllerTest, AClipMayNotLastLessThanNothing) {
    dir.Write("anim/Shooter/Idle.asset.json",
              R"({ "type": "eng.AnimationClip", "fields": { "length": -0.5 } })");
    try {
        Load(kController);
        ADD_FAILURE() << "no error";
    } catch (const DataError& error) {
        EXPECT_THAT(error.what(), HasSubstr("anim/Shooter/Idle.asset.json"));
        EXPECT_THAT(error.what(), HasSubstr("/fields/length"));
    }
}

}  // namespace
}  // namespace eng
