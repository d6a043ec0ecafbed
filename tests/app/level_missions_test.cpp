// The shipped missions against the shipped level scenes: a mission that counts trampolines, slides or
// dunks is only worth having on a level that has one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

namespace level_missions_test {
namespace {

using nlohmann::json;

const std::filesystem::path kContent = std::filesystem::path(VANTREL_SOURCE_DIR) / "content";

json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str());
}

// What a scene places that a mission may count: "Trampoline", "Dunker", "SlideRider".
void CollectMechanics(const json& objects, std::set<std::string>& found) {
    for (const json& object : objects) {
        if (object.value("template", "") == "Trampoline") found.insert("Trampoline");
        const json shooter =
            object.value("overrides", json::object()).value("quellon.Shooter", json::object());
        if (shooter.contains("shooterType")) found.insert(shooter["shooterType"].get<std::string>());
        if (object.contains("children")) CollectMechanics(object["children"], found);
    }
}

std::set<std::string> Mechanics(const std::string& scene) {
    std::set<std::string> found;
    CollectMechanics(ReadJson(kContent / "scenes" / (scene + ".scene.json"))["objects"], found);
    return found;
}

// Per mission type: how many criteria it tracks and what its level must have.
struct MissionNeeds {
    int criteria;
    std::set<std::string> mechanics;
};

const MissionNeeds kNeeds[] = {
    {1, {}},                            // perfect passes
    {1, {}},                            // passes
    {1, {"Trampoline"}},                // trampoline bounces
    {2, {"SlideRider", "Trampoline"}},  // slide rides and bounces
    {1, {}},                            // scores
    {1, {"Dunker"}},                    // dunks
    {1, {}},                            // long shots
    {1, {"Trampoline"}},                // scores from a trampoline
    {1, {"SlideRider"}},                // scores from a slide
};

TEST(LevelMissionsTest, EachLevelsMissionCountsWhatItsSceneHas) {
    const json scenes = ReadJson(kContent / "assets" / "LevelScenes.asset.json")["fields"]["names"];
    const json parameters = ReadJson(kContent / "assets" / "MissionSystemParameters.asset.json")["fields"];
    const json world = ReadJson(kContent / "assets" / "PerSceneLevelWorldParameters.asset.json")["fields"];
    const json& missions = parameters["missions"];

    // Both lists play their tutorial entries once and then repeat the rest, so with as many tutorial
    // missions as tutorial scenes and one mission per scene, every level keeps its scene's mission.
    EXPECT_EQ(parameters["tutorialLevelsCount"], world["tutorialScenesCount"]);
    ASSERT_EQ(missions.size(), scenes.size());

    for (std::size_t level = 0; level < scenes.size(); ++level) {
        const std::string scene = scenes[level];
        SCOPED_TRACE("level " + std::to_string(level) + ", " + scene);
        const int type = missions[level]["missionType"];
        ASSERT_GE(type, 0);
        ASSERT_LT(type, static_cast<int>(std::size(kNeeds)));
        const MissionNeeds& needs = kNeeds[type];
        EXPECT_EQ(missions[level]["missionCriteria"].size(), static_cast<std::size_t>(needs.criteria));
        const std::set<std::string> has = Mechanics(scene);
        for (const std::string& mechanic : needs.mechanics)
            EXPECT_EQ(has.count(mechanic), 1u) << "mission type " << type << " needs a " << mechanic;
    }
}

}  // namespace
}  // namespace level_missions_test
