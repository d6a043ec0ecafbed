/*
 * Runs the game's content check on the shipped content folder and on damaged copies of it, and
 * compares the printed faults with tables of expected ones. A damaged copy starts as the whole
 * shipped folder in a temporary directory; a test then overwrites, adds or removes files and runs
 * the check once over everything. An exit code of 0 stands for no faults and 3 for faults found.
 * Because the shipped content must itself be free of faults, the total at the end of the output
 * can be compared with the number of damages made. A new fault in the shipped content therefore
 * fails many of these tests at once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/run_game.h"
#include "support/temp_dir.h"

namespace check_content_test {
namespace {

using ::testing::HasSubstr;
using testsupport::RunResult;

// The content folder of the source tree itself. Tests that change content must copy it first and
// write only to the copy.
const std::filesystem::path kContent = std::filesystem::path(VANTREL_SOURCE_DIR) / "content";

// Checks one folder in a separate run of the game. Error output is merged into the result, so the
// faults are found whichever stream they are printed on.
RunResult CheckContent(const std::filesystem::path& content) {
    return testsupport::RunGame("--check-content " + content.string() + " 2>&1");
}

// `levels` objects, each the only child of the one before.
std::string NestedScene(int levels) {
    // For 3 levels the text is an object in "objects", one in its "children" and an empty one in
    // that object's "children". The loops open and close levels - 1 wrappers around the innermost
    // {}. Built by appending, not by recursion, so 20000 levels cost no call stack here. With 65
    // levels the JSON nests 131 deep, under the limit of 256, so the limit of 64 objects is what
    // gets reported; 20000 levels nest 40001 deep and meet the JSON limit first.
    std::string text = R"({ "objects": [ )";
    for (int i = 1; i < levels; ++i)
        text += R"({ "children": [ )";
    text += "{}";
    for (int i = 1; i < levels; ++i)
        text += " ] }";
    return text + " ] }";
}

// The argument is pasted between the brackets as it stands, so it may also be several objects
// joined by commas; their order gives the /objects/N indexes in the expected paths.
std::string Scene(const std::string& object) {
    return R"({ "objects": [ )" + object + " ] }";
}

// Places a single component on a single object, so its faults are found under
// /objects/0/components/0/fields. The fields argument must be a whole JSON object, braces
// included.
std::string Component(const std::string& type, const std::string& fields) {
    return Scene(R"({ "components": [ { "type": ")" + type + R"(", "fields": )" + fields + " } ] }");
}

// One damaged file and the fault it must cause. The file path is relative to the content folder
// and serves twice, as the place to write to and as the start of the expected line. Each entry
// should cause exactly one fault, as the tests compare the table's size with the reported total.
struct BrokenFile {
    const char* file;
    // Owns its text because some entries are put together at run time by the helpers above, unlike
    // the other members, which point to literals.
    std::string text;
    // What the check prints for it: "<file>: <path>: ..." and part of the expectation.
    const char* path;
    // Compared as part of the output, so it can stop before details that may vary, such as the
    // column of a parse error.
    const char* expected;
};

// Each is a file nothing else refers to, except Level_08, which play reaches only after many levels.
const BrokenFile kBroken[] = {
    {"assets/Broken/Overflow.asset.json",
     R"({ "type": "quellon.Commons.Levels.LevelSystemParameters", "fields": { "levelEndSignalDelay": 1e400 } })",
     "/fields/levelEndSignalDelay", "bad JSON: number overflow parsing '1e400' at line 1, column"},
    {"assets/Broken/FloatRange.asset.json",
     R"({ "type": "quellon.Commons.Levels.LevelSystemParameters", "fields": {
          "levelEndSignalDelay": 1e39, "levelWorldParameters": "PerSceneLevelWorldParameters" } })",
     "/fields/levelEndSignalDelay", "expected a number from -3.4028235e+38 to 3.4028235e+38, found 1e+39"},
    {"assets/Broken/Duplicate.asset.json",
     R"({ "type": "quellon.Vantrel.Data.StoreSecurity", "fields": { "skinListSalt": "a", "skinListSalt": "b" } })",
     "/fields/skinListSalt", "duplicate key 'skinListSalt'"},
    {"scenes/BrokenEnum.scene.json", Component("eng.Image", R"({ "fillMethod": 9 })"),
     "/objects/0/components/0/fields/fillMethod", "unknown value 9 of eng.Image.FillMethod"},
    {"scenes/BrokenTag.scene.json", Scene(R"({ "tag": "Enemy" })"), "/objects/0/tag", "unknown tag 'Enemy'"},
    {"scenes/BrokenInit.scene.json",
     Component("quellon.Vantrel.Init.GameInitializer", R"({ "levelSystemParameters": null })"),
     "/objects/0/components/0/fields/levelSystemParameters",
     "expected a resource name, found null (the reference is required)"},
    {"assets/Broken/NoSky.asset.json",
     R"({ "type": "quellon.GameSettings", "fields": { "zoneSettings": {
          "zonePrefabs": [ { "zoneType": "City", "prefab": "Zones/City" } ],
          "skyboxAndLights": [ { "skyboxMaterial": null, "lights": "Zones/LightsDay" } ] } } })",
     "/fields/zoneSettings/skyboxAndLights/0/skyboxMaterial", "expected a resource name, found null"},
    {"scenes/BrokenScenes.scene.json",
     Component("quellon.Commons.Levels.Scenes", R"({ "mainSceneName": "Mian" })"),
     "/objects/0/components/0/fields/mainSceneName", "no scene named 'Mian'"},
    {"assets/Broken/LevelList.asset.json",
     R"({ "type": "quellon.Commons.Levels.LevelScenes", "fields": { "names": [ "Level_01", "Level_99" ] } })",
     "/fields/names/1", "no scene named 'Level_99'"},
    {"scenes/BrokenDeep.scene.json", NestedScene(65), "/objects/0/children/0/children/0",
     "objects nest more than 64 deep"},
    {"scenes/BrokenVeryDeep.scene.json", NestedScene(20000), "/objects/0/children/0/children/0",
     "arrays and objects nest deeper than 256 levels"},
    {"scenes/Level_08.scene.json", Scene(R"({ "name": "A", "componentz": [] })"), "/objects/0/componentz",
     "unknown key 'componentz'"},
    {"assets/Broken/Missions.asset.json",
     R"({ "type": "quellon.Vantrel.Gameplay.Missions.MissionSystemParameters", "fields": {
          "tutorialLevelsCount": 1, "missions": [ { "missionType": 4, "missionCriteria": [1] } ] } })",
     "/fields/missions", "expected more entries than the 1 tutorial levels"},
    {"assets/Broken/NoImage.asset.json",
     R"({ "type": "eng.Sprite", "fields": { "image": "icons/None.png" } })", "/fields/image",
     "no image file 'icons/None.png' in the content folder"},
    {"assets/Broken/NotAnImage.asset.json",
     R"({ "type": "eng.Sprite", "fields": { "image": "text/en.json" } })", "/fields/image",
     "the image 'text/en.json' does not decode as a picture"},
    {"assets/Broken/OutsideImage.asset.json",
     R"({ "type": "eng.Sprite", "fields": { "image": "../content/icons/Skins/Ball/Default.png" } })",
     "/fields/image", "must be a path inside the content folder"},
    {"assets/Broken/NegativeBorder.asset.json",
     R"({ "type": "eng.Sprite", "fields": { "image": "ui/Panel.png", "border": { "left": -1 } } })",
     "/fields/border/left", "expected a border of 0 or more pixels"},
    {"assets/Broken/WideBorder.asset.json",
     R"({ "type": "eng.Sprite", "fields": { "image": "ui/Panel.png", "border": { "left": 60, "right": 60 } } })",
     "/fields/border", "the border (60 + 60 across, 0 + 0 up) is larger than the 96 x 96 image"},
    {"templates/Broken/Ribbon.template.json",
     R"({ "root": { "components": [ { "type": "quellon.Commons.Extras.Spline.SplineMeshGenerator",
          "fields": { "stepLength": 0, "width": 0.7 } } ] } })",
     "/root/components/0/fields/stepLength", "a ribbon's step length must be a finite number above 0"},
    {"templates/Broken/PassFeedback.template.json",
     R"({ "root": { "id": "p", "components": [ { "type": "quellon.ProjectInitializer.UI.LevelPanel",
          "fields": { "passSuccessAnimator": "@p/pass", "popUpFeedbackAnimator": "@p/pass",
            "levelIndex": "@p/any", "resetButton": "@p/any", "feverBarParent": "@p/any",
            "feverBarFillImg": "@p/any", "ownedCurrencyAmountTxt": "@p/any", "levelNumbersPanel": "@p/strip",
            "missionPanel": "@p/mission", "dunkBarUITapTiming": "@p/any" } } ],
          "children": [ { "id": "p/pass", "components": [
            { "type": "eng.Animator", "fields": { "controller": "UI/PopUpFeedbackAnimator" } } ] },
            { "id": "p/any", "components": [ { "type": "eng.RectNode" }, { "type": "eng.Image" },
              { "type": "eng.Text" }, { "type": "quellon.DunkBarUITapTiming", "fields": {
                "dunkFailZoneImg": "@p/any", "coolDunkZoneImg": "@p/any", "amazingDunkZoneImg": "@p/any",
                "backboardBreakZoneImg": "@p/any", "indicator": "@p/any", "barMaxLengthRefImg": "@p/any",
                "topAnchor": "@p/any", "bottomAnchor": "@p/any" } } ] },
            { "id": "p/strip", "template": "UI/ZoneStrip" }, { "id": "p/mission", "template": "UI/MissionLine" } ] } })",
     "/root/components/0/fields/passSuccessAnimator",
     "the animator's controller lacks states the panel plays: 'PerfectPass', 'NormalPass'"},
    {"templates/Broken/SkinPopup.template.json",
     R"({ "root": { "id": "s", "components": [
          { "type": "eng.Animator", "fields": { "controller": "UI/SkinUnlockPopupAnimator" } },
          { "type": "quellon.SkinUnlockPopup", "fields": { "popupAnimator": "@s",
            "unlockAnimationTriggerName": "Unlok", "partialUnlockTrigger": "PartialUnlock",
            "skinImage": "@s", "maskImage": "@s", "bgImage": "@s", "messageDisplay": "@s",
            "percentHolder": "@s", "claimButton": "@s", "closeButton": "@s" } },
          { "type": "eng.Image" }, { "type": "eng.Text" }, { "type": "eng.Button" } ] } })",
     "/root/components/1/fields/popupAnimator",
     "the animator's controller lacks triggers the panel fires: 'Unlok'"},
    {"text/de.json", R"({ "level_number": "Stufe {0}", "mission_type_0": "{0} perfekter Pass" })",
     "/mission_type_0_plural", "missing: the game shows a text under this key"},
    {"text/fr.json", R"({ "mission_type_0": 3 })", "/mission_type_0", "expected a text, found a number"},
    {"text/it.json", R"({ "mission_type_0": "{0} di {1}" })", "/mission_type_0",
     "expected a text with at most the placeholder {0}"},
};

// The baseline for the tests below that count faults: they add damage to this same content and
// expect no fault beyond their own.
TEST(CheckContentTest, TheShippedContentHasNoFaults) {
    const RunResult run = CheckContent(kContent);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr(", 0 faults"));
}

// All the damaged files go into one copy and are checked in one run, which also shows that a fault
// in one file does not stop the check of the others.
TEST(CheckContentTest, EveryBrokenFileIsReportedWithItsFileAndFieldWithoutPlaying) {
    testsupport::TempDir content;
    // The temporary directory already exists, so the content lands directly in it. The copy has to
    // come before the writes: an entry for a shipped file, such as Level_08, must replace the
    // copied one.
    std::filesystem::copy(kContent, content.Path(), std::filesystem::copy_options::recursive);
    for (const BrokenFile& broken : kBroken)
        content.Write(broken.file, broken.text);

    const RunResult run = CheckContent(content.Path());

    EXPECT_EQ(run.exitCode, 3) << run.output;
    for (const BrokenFile& broken : kBroken) {
        SCOPED_TRACE(broken.file);
        // The path is compared without a closing colon, so it may be just the beginning of the
        // reported one. The two deeply nested scenes need this: their entries give only the first
        // steps of a path that may go on much further.
        EXPECT_THAT(run.output, HasSubstr(std::string(broken.file) + ": " + broken.path));
        EXPECT_THAT(run.output, HasSubstr(broken.expected));
    }
    // Catches extra faults, which the loop above would not notice: an entry that is reported
    // twice, or a sound file reported by mistake, changes the total. The comma and space before
    // the number keep 5 from matching inside 35.
    EXPECT_THAT(run.output, HasSubstr(", " + std::to_string(std::size(kBroken)) + " faults"));
    // Passes only if the tag appears nowhere in the output, not even before or after the list of
    // faults.
    EXPECT_EQ(run.output.find("[Headless]"), std::string::npos) << "nothing is played";
}

// Covers two ways a resource loaded by name can fail: one file is removed, the other keeps its
// name but holds another type. The missing one has no file to point to, so its fault starts with
// the resource name; the other starts with its file.
TEST(CheckContentTest, AResourceTheGameLoadsByNameMustExistAndBeOfItsKind) {
    testsupport::TempDir content;
    std::filesystem::copy(kContent, content.Path(), std::filesystem::copy_options::recursive);
    std::filesystem::remove(content.Path() / "assets/BasketBallMat.asset.json");
    content.Write("assets/BeachBallMat.asset.json", R"({ "type": "eng.Sprite" })");

    const RunResult run = CheckContent(content.Path());

    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_THAT(run.output,
                HasSubstr("BasketBallMat: the game loads this resource by name, but no template or "
                          "asset is called 'BasketBallMat'"));
    EXPECT_THAT(run.output,
                HasSubstr("assets/BeachBallMat.asset.json: expected eng.Material, found 'BeachBallMat' "
                          "of type eng.Sprite"));
}

// The level list names every Level_NN; each of these is read as a level.
TEST(CheckContentTest, ALevelSceneMustHaveWhatALevelNeedsToPlay) {
    // A complete controller, used wherever the fault lies elsewhere in the scene. It refers to the
    // ids "s" and "cam", so a scene that uses it must also hold an object with each of these ids,
    // or the references would not resolve.
    const std::string controller = R"({ "name": "Level", "components": [ { "type": "quellon.LevelController",
        "fields": { "initialShotReceiver": "@s", "levelVirtualCameras": { "dunkVCam": "@cam",
            "storeBallVCam": "@cam", "storeShooterVCam": "@cam", "storePoolVCam": "@cam" } } } ] })";
    // Differs from the complete controller only in the absence of storePoolVCam, so that camera is
    // the sole thing missing from its scene.
    const std::string noPoolCamera =
        R"({ "name": "Level", "components": [ { "type": "quellon.LevelController",
        "fields": { "initialShotReceiver": "@s", "levelVirtualCameras": { "dunkVCam": "@cam",
            "storeBallVCam": "@cam", "storeShooterVCam": "@cam" } } } ] })";
    const std::string hoop = R"({ "template": "Hoop" })";
    const std::string shooter = R"({ "id": "s", "template": "Shooter" })";
    // Has the noise component that a dunk camera must have. The variant below leaves it out under
    // the same id, so the reference still resolves and the fault is about the component.
    const std::string camera = R"({ "id": "cam", "components": [ { "type": "eng.VirtualCamera" },
        { "type": "eng.CameraNoise" } ] })";
    const std::string stillCamera = R"({ "id": "cam", "components": [ { "type": "eng.VirtualCamera" } ] })";
    // Leaves out the store cameras as well as the receiver, yet one fault is expected, for the
    // receiver. The dunk camera is set, so its absence cannot be the fault reported instead.
    const std::string noReceiver = R"({ "components": [ { "type": "quellon.LevelController",
        "fields": { "levelVirtualCameras": { "dunkVCam": "@cam" } } } ] })";
    // Turned mobile without a pathObject; the fault names the object, so the name given here must
    // match the expected text.
    const std::string walker =
        R"({ "template": "Blocker", "name": "Walker", "overrides": { "quellon.Blocker": { "mobile": true } } })";
    // The override sets the reference to null, which clears what the template provides; leaving
    // the field out would keep the template's value.
    const std::string trampoline = R"({ "template": "Trampoline", "name": "Bouncy",
        "overrides": { "quellon.Trampoline": { "receivePosXform": null } } })";
    // Sets the receiver but no camera at all; the expected fault is the one for the dunk camera.
    const std::string noDunkCamera = R"({ "components": [ { "type": "quellon.LevelController",
        "fields": { "initialShotReceiver": "@s" } } ] })";
    // Provides the failed clip and the successful amazing clip, two of the three kinds a dunker
    // needs, so the message must name the successful non-amazing kind as missing.
    const std::string twoClipDunker =
        R"({ "name": "Dunker", "template": "Shooter", "overrides": { "quellon.Shooter": {
        "shooterType": "Dunker", "dunkClips": [ { "clip": "Shooter/DunkFail", "isFailedDunkClip": true },
            { "clip": "Shooter/DunkAmazing", "isSuccessfulDunkClip": true, "isAmazingDunkClip": true } ] } } })";
    // Each entry replaces a shipped level with a small scene that lacks one thing and is otherwise
    // complete enough to reach that check. The order within Scene() decides the paths: controller
    // 0, hoop 1, shooter 2, camera 3, so the dunker added last is /objects/4. The levels not
    // listed here stay as shipped and must add no fault.
    const BrokenFile levels[] = {
        {"scenes/Level_01.scene.json", Scene(hoop + ", " + shooter + ", " + camera), "/objects",
         "a level scene needs exactly one quellon.LevelController, found 0"},
        {"scenes/Level_02.scene.json", Scene(controller + ", " + shooter + ", " + camera), "/objects",
         "a level scene needs a quellon.Hoop"},
        {"scenes/Level_03.scene.json", Scene(noReceiver + ", " + hoop + ", " + camera),
         "/objects/0/components/0/fields/initialShotReceiver", "the shooter who holds the ball at the start"},
        {"scenes/Level_04.scene.json", Scene(controller + ", " + hoop + ", " + shooter + ", " + stillCamera),
         "/objects/0/components/0/fields/levelVirtualCameras/dunkVCam",
         "the dunk camera needs an eng.CameraNoise"},
        {"scenes/Level_05.scene.json", Scene(noDunkCamera + ", " + hoop + ", " + shooter),
         "/objects/0/components/0/fields/levelVirtualCameras/dunkVCam",
         "the level's dunk camera must be set"},
        {"scenes/Level_06.scene.json",
         Scene(controller + ", " + hoop + ", " + shooter + ", " + camera + ", " + walker), "/objects",
         "the blocker 'Walker' is mobile and needs a pathObject to walk"},
        {"scenes/Level_07.scene.json",
         Scene(controller + ", " + hoop + ", " + shooter + ", " + camera + ", " + trampoline), "/objects",
         "the trampoline 'Bouncy' needs its receivePosXform"},
        {"scenes/Level_08.scene.json",
         Scene(controller + ", " + hoop + ", " + shooter + ", " + camera + ", " + twoClipDunker),
         "/objects/4",
         "the dunker 'Dunker' needs a failed, a successful amazing and a successful non-amazing dunk "
         "clip; it has no successful non-amazing one"},
        {"scenes/Level_09.scene.json", Scene(noPoolCamera + ", " + hoop + ", " + shooter + ", " + camera),
         "/objects/0/components/0/fields/levelVirtualCameras/storePoolVCam",
         "the store preview camera storePoolVCam must be set"},
        {"scenes/Level_13.scene.json",
         Scene(controller + ", " + hoop + ", " + shooter + ", " + camera +
               R"(, { "template": "WaterSlide", "name": "Short", "overrides": {
                 "quellon.Commons.Extras.Spline.BezierSpline": { "points": [[0, 0, 0], [0, 0, 1]] } } })"),
         "/objects",
         "the water slide 'Short' needs a spline of at least 4 control points (one whole curve), has 2"},
    };
    testsupport::TempDir content;
    // The rest of the shipped content is needed too: the small scenes use its Hoop, Shooter,
    // Blocker, Trampoline and WaterSlide templates.
    std::filesystem::copy(kContent, content.Path(), std::filesystem::copy_options::recursive);
    for (const BrokenFile& broken : levels)
        content.Write(broken.file, broken.text);

    const RunResult run = CheckContent(content.Path());

    EXPECT_EQ(run.exitCode, 3) << run.output;
    for (const BrokenFile& broken : levels) {
        SCOPED_TRACE(broken.file);
        // Stricter than the check of the first table: file, path and message must follow each
        // other directly, so the path has to be complete and the message is compared from its
        // beginning.
        EXPECT_THAT(run.output,
                    HasSubstr(std::string(broken.file) + ": " + broken.path + ": " + broken.expected));
    }
    // Also holds the rule of one fault per level: a scene that lacks several things, such as the
    // one without any camera, must still add just one to the total.
    EXPECT_THAT(run.output, HasSubstr(", " + std::to_string(std::size(levels)) + " faults"));
}

// Every shooter skin is checked against the shooters the levels place (two hardpoints each, the rig's
// bones), each fault once, with the first level that shows it (a level reports one fault at a time), though
// every level has such shooters.
TEST(CheckContentTest, AShooterSkinMustDressEveryShooterTheLevelsPlace) {
    // The female side always has two empty hardpoints, the number a shooter needs, so any fault
    // comes from the male list passed in. That list must be a whole JSON array.
    const auto skin = [](const std::string& name, const std::string& maleHardpoints) {
        return R"({ "type": "quellon.Vantrel.Gameplay.Skins.Data.ShooterSkinData", "fields": { "name": ")" +
               name + R"(", "male": { "attachmentHardpoints": )" + maleHardpoints +
               R"( }, "female": { "attachmentHardpoints": [ { "objectPrefabPaths": [] },
               { "objectPrefabPaths": [] } ] } } })";
    };
    // The bone exists within this template, so its own references resolve and the template can be
    // built. The fault appears only when the bone name is looked up in the rig of a shooter, which
    // has no "Ribs".
    const std::string wrongBone = R"({ "root": { "id": "top", "name": "Top", "components": [
        { "type": "eng.SkinnedMeshRenderer", "fields": { "bones": ["@top/Ribs"], "rootBone": "@top/Ribs" } },
        { "type": "quellon.Skins.SkinnedMeshBoneCache", "fields": { "skinnedMeshRenderer": "@top",
          "boneNames": ["Ribs"] } } ], "children": [ { "id": "top/Ribs", "name": "Ribs" } ] } })";
    // The expected texts stop at "scenes/Level_", so the test does not depend on which level is
    // the first to show the fault. In the hat entry the first hardpoint is empty and the second
    // names the missing template, hence index 1 in the path.
    const BrokenFile broken[] = {
        {"assets/Broken/OneHardpoint.asset.json", skin("One", R"([ { "objectPrefabPaths": [] } ])"),
         "/fields/male/attachmentHardpoints", "lists 1 hardpoint; the shooter 'Shooter_1' of scenes/Level_"},
        {"assets/Broken/NoHat.asset.json", skin("Hatless", R"([ { "objectPrefabPaths": [] },
              { "objectPrefabPaths": ["Assets/Resources/Skins/Head/Tiara.prefab"] } ])"),
         "/fields/male/attachmentHardpoints/1/objectPrefabPaths/0",
         "no template 'Skins/Head/Tiara' for the shooter 'Shooter_1' of scenes/Level_"},
        {"templates/Skins/Body/Ribs.template.json", wrongBone, "/root/components/1/fields/boneNames/0",
         "the bone 'Ribs' is not in the rig of the shooter 'Shooter_1' of scenes/Level_"},
    };
    testsupport::TempDir content;
    std::filesystem::copy(kContent, content.Path(), std::filesystem::copy_options::recursive);
    for (const BrokenFile& file : broken)
        content.Write(file.file, file.text);
    // Makes a skin use the template with the wrong bone. It is kept out of the table because the
    // fault is reported against the template, not this asset. The prefab path maps to a template
    // name by dropping "Assets/Resources/" and the extension, giving "Skins/Body/Ribs".
    content.Write("assets/Broken/Ribs.asset.json",
                  skin("Ribs", R"([ { "objectPrefabPaths": ["Assets/Resources/Skins/Body/Ribs.prefab"] },
                       { "objectPrefabPaths": [] } ])"));

    const RunResult run = CheckContent(content.Path());

    EXPECT_EQ(run.exitCode, 3) << run.output;
    for (const BrokenFile& file : broken) {
        SCOPED_TRACE(file.file);
        EXPECT_THAT(run.output, HasSubstr(std::string(file.file) + ": " + file.path + ": " + file.expected));
    }
    // Three faults, though four files were written and many levels place shooters: a fault
    // repeated for every level would raise the total.
    EXPECT_THAT(run.output, HasSubstr(", " + std::to_string(std::size(broken)) + " faults"));
}

// A panel template's designer fields: each fault is "<file>: <object path>: <Type>.<field> ...".
TEST(CheckContentTest, APanelTemplateMustBindEveryReferenceItsComponentsNeed) {
    // Ends inside the open fields object on purpose. Each entry that uses it adds the fields it
    // wants and then closes both the fields and the component.
    const std::string mission = R"({ "type": "quellon.Vantrel.UI.MissionPanel", "fields": { )";
    // Also left open, and with a trailing comma, so the entry must go on with at least one more
    // field, here timedObjects.
    const std::string hints = R"({ "type": "quellon.ProjectInitializer.UI.TutorialPanel", "fields": {
        "flickTutorialPanel": "@h", "aimTutorialPanel": "@h", "trampolineTutorialPanel": "@h", )";
    // The path here is made of object names joined by slashes, not a JSON path. A root without a
    // name goes by its file's name, as NullLine and Hints show. The entries cover a field left
    // out, one set to null, a null inside a list, where the second entry is reported as [1], and a
    // null set by an override on a placed template.
    const BrokenFile broken[] = {
        {"templates/Broken/Line.template.json",
         R"({ "root": { "id": "l", "name": "Line", "children": [ { "id": "l/status", "name": "Status",
              "components": [ )" +
             mission + R"("missionNameTxt": "@l/status", "tick": "@l" } },
                { "type": "eng.Text" } ] } ] } })",
         "Line/Status", "MissionPanel.cross is not bound"},
        {"templates/Broken/NullLine.template.json",
         R"({ "root": { "id": "l", "components": [ { "type": "eng.Text" }, )" + mission +
             R"("missionNameTxt": "@l", "tick": null, "cross": "@l" } } ] } })",
         "NullLine", "MissionPanel.tick is not bound"},
        {"templates/Broken/Hints.template.json",
         R"({ "root": { "id": "h", "components": [ )" + hints + R"("timedObjects": ["@h", null] } } ] } })",
         "Hints", "TutorialPanel.timedObjects[1] is not bound"},
        {"templates/Broken/Placed.template.json",
         R"({ "root": { "name": "Holder", "children": [ { "template": "UI/MissionLine",
              "overrides": { "quellon.Vantrel.UI.MissionPanel": { "cross": null } } } ] } })",
         "Holder/MissionLine", "MissionPanel.cross is not bound"},
        // Bound, but to nothing in the file: the template's build says so.
        {"templates/Broken/Nowhere.template.json",
         R"({ "root": { "id": "l", "components": [ { "type": "eng.Text" }, )" + mission +
             R"("missionNameTxt": "@l", "tick": "@l", "cross": "@nowhere" } } ] } })",
         "/root/components/1/fields/cross", "no object with id 'nowhere' in this file"},
    };
    testsupport::TempDir content;
    std::filesystem::copy(kContent, content.Path(), std::filesystem::copy_options::recursive);
    for (const BrokenFile& file : broken)
        content.Write(file.file, file.text);
    // The layout node may be left out (the rows then go under the panel), and an override that leaves a
    // reference out keeps the template's.
    content.Write("templates/Fine/Rows.template.json",
                  R"({ "root": { "components": [ { "type": "quellon.CurrencyCounterPanel",
                       "fields": { "currencyCounterElementPrefab": "UI/CurrencyCounterRow" } } ] } })");
    content.Write("templates/Fine/Placed.template.json",
                  R"({ "root": { "template": "UI/MissionLine",
                       "overrides": { "quellon.Vantrel.UI.MissionPanel": {} } } })");

    const RunResult run = CheckContent(content.Path());

    EXPECT_EQ(run.exitCode, 3) << run.output;
    for (const BrokenFile& file : broken) {
        SCOPED_TRACE(file.file);
        EXPECT_THAT(run.output, HasSubstr(std::string(file.file) + ": " + file.path + ": " + file.expected));
    }
    // The two sound templates must not be mentioned at all; looking for their folder covers both
    // at once.
    EXPECT_THAT(run.output, ::testing::Not(HasSubstr("templates/Fine/")));
    // One fault for each of the five entries. In the first of them the name text and the tick are
    // bound, so only the cross may be reported.
    EXPECT_THAT(run.output, HasSubstr(", " + std::to_string(std::size(broken)) + " faults"));
}

// Two scenes in different folders share the name A, which makes the whole folder unusable. It also
// lacks all the other content, English texts included, but the clash must be the only thing
// reported, since checking further would bury it.
TEST(CheckContentTest, AnUnusableFolderIsOneFault) {
    testsupport::TempDir content;
    content.Write("scenes/A.scene.json", R"({ "objects": [] })");
    content.Write("other/A.scene.json", R"({ "objects": [] })");

    const RunResult run = CheckContent(content.Path());

    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_THAT(run.output, HasSubstr("the name 'A' is already used by"));
    // The line end makes sure that the singular "fault" is the whole word, so "1 faults" does not
    // pass.
    EXPECT_THAT(run.output, HasSubstr(", 1 fault\n"));
}

}  // namespace
}  // namespace check_content_test

namespace check_content_test {
namespace {

// Unlike the first table, which damages texts in other languages, this removes the English file
// itself. The total is not compared, so further faults that follow from the missing texts are
// allowed.
TEST(CheckContentTest, TheEnglishTextsMustExist) {
    testsupport::TempDir content;
    std::filesystem::copy(kContent, content.Path(), std::filesystem::copy_options::recursive);
    std::filesystem::remove(content.Path() / "text/en.json");

    const RunResult run = CheckContent(content.Path());

    EXPECT_EQ(run.exitCode, 3) << run.output;
    EXPECT_THAT(run.output, HasSubstr("text/en.json: missing: the English texts must exist"));
}

}  // namespace
}  // namespace check_content_test

namespace check_content_test {
namespace {

// Reads the bytes unchanged, without line end conversion, so that ReplaceIn can write the rest of
// the file back exactly as it was. A file that cannot be opened gives an empty text.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the one occurrence of `from` in the file, which must be there.
void ReplaceIn(const std::filesystem::path& file, const std::string& from, const std::string& to) {
    std::string text = ReadText(file);
    const auto at = text.find(from);
    // Stops a case from running on unchanged content when the shipped scene no longer has the
    // expected wording. The assertion leaves only this helper, which must return void for it; the
    // calling test carries on but is already marked as failed.
    ASSERT_NE(at, std::string::npos) << from << " not in " << file;
    text.replace(at, from.size(), to);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the game is started to read it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// One way to set the two switches that decide who sets up the first level. The shipped content has
// loadLevelOnStart off and the controller in Main, so each case changes just one of them. The name
// becomes part of the test's name and may hold only letters, digits and underscores.
struct FirstLevelSetUp {
    const char* name;
    bool loadLevelOnStart;
    bool controllerInMain;
    // The text after the field's path. It names Main as well, since the fault lies in how the two
    // scenes go together.
    const char* expected;
};

// Both would set up two levels at once; neither leaves the game on its loading screen for ever.
const FirstLevelSetUp kFirstLevelSetUps[] = {
    {"Both", true, true,
     "loadLevelOnStart is on while scenes/Main.scene.json holds a "
     "quellon.Vantrel.Support.RemoteLoadingController: both would set up the first level"},
    {"Neither", false, false,
     "loadLevelOnStart is off and scenes/Main.scene.json holds no "
     "quellon.Vantrel.Support.RemoteLoadingController: nothing would set up the first level"},
};

class FirstLevelSetUpTest : public ::testing::TestWithParam<FirstLevelSetUp> {};

TEST_P(FirstLevelSetUpTest, OnlyOneOfScenesAndTheLoadingControllerMaySetUpTheFirstLevel) {
    const FirstLevelSetUp& setUp = GetParam();
    testsupport::TempDir content;
    std::filesystem::copy(kContent, content.Path(), std::filesystem::copy_options::recursive);
    // Turning the switch on while the controller stays in Main gives the case "Both". The text
    // searched for includes the spacing, so reformatting the shipped scene would make ReplaceIn
    // fail the test.
    if (setUp.loadLevelOnStart)
        ReplaceIn(content.Path() / "scenes/Init.scene.json", R"("loadLevelOnStart": false)",
                  R"("loadLevelOnStart": true)");
    // Gives the component another known type instead of cutting it out, which keeps the scene
    // valid JSON and leaves the absence of the controller as the only fault.
    if (!setUp.controllerInMain)
        ReplaceIn(content.Path() / "scenes/Main.scene.json",
                  "quellon.Vantrel.Support.RemoteLoadingController", "quellon.Vantrel.Audio.VantrelSfx");

    const RunResult run = CheckContent(content.Path());

    EXPECT_EQ(run.exitCode, 3) << run.output;
    // The fault is reported at the switch in the Init scene in both cases, even when Main is the
    // file that was changed. The indexes in the path follow the layout of the shipped Init scene,
    // so moving its objects means changing them here.
    EXPECT_THAT(
        run.output,
        HasSubstr("scenes/Init.scene.json: /objects/0/children/2/components/0/fields/loadLevelOnStart: " +
                  std::string(setUp.expected)));
    EXPECT_THAT(run.output, HasSubstr(", 1 fault\n"));
}

// Names the cases Both and Neither instead of 0 and 1; the names must differ from each other.
INSTANTIATE_TEST_SUITE_P(Cases, FirstLevelSetUpTest, ::testing::ValuesIn(kFirstLevelSetUps),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace check_content_test
