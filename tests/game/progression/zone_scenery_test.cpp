/*
 * Checks that the scenery of each zone is purely visual and keeps clear of the space where levels
 * are played. PlayVolumes reads the level files as JSON and turns their box colliders into tall
 * boxes; the test then instantiates each zone, collects its rendered pieces and compares the world
 * box of each piece with those volumes. Both sides are axis-aligned boxes in world space, so a
 * plain interval test on three axes is enough.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/data/instantiate.h"
#include "engine/object/scene_object.h"
#include "engine/object/transform.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/gameplay/game_settings.h"
#include "support/shipped_content.h"
#include "support/test_world.h"

namespace zone_scenery_test {

namespace fs = std::filesystem;

// Nothing a camera looks from or at stands higher above the deck than this.
constexpr float kPlayHeight = 14.0f;

// The text in what is carried along for the failure message, so that a hit names the level and
// object, or the piece.
struct Box {
    eng::Vec3 min;
    eng::Vec3 max;
    std::string what;

    // Boxes overlap when their ranges do on all three axes. The comparisons are strict, so boxes
    // that merely touch are apart: one ending at x = 5 does not overlap one starting there.
    bool Overlaps(const Box& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y &&
               min.z < other.max.z && other.min.z < max.z;
    }
};

// Expects an array with at least three numbers; the length is not checked here.
eng::Vec3 ReadVec3(const nlohmann::json& value) {
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

// Every box collider of the shipped levels' root objects, stretched up to the height play reaches:
// the decks, the pools and what stands on them.
std::vector<Box> PlayVolumes() {
    std::vector<Box> volumes;
    for (const fs::directory_entry& file :
         fs::directory_iterator(fs::path(VANTREL_SOURCE_DIR) / "content/scenes")) {
        // A match at position 0 means that the name starts with the prefix, so other scenes in the
        // folder are skipped.
        if (file.path().filename().string().rfind("Level_", 0) != 0) continue;
        std::ifstream in(file.path());
        const nlohmann::json scene = nlohmann::json::parse(in);
        for (const nlohmann::json& object : scene["objects"]) {
            const nlohmann::json transform = object.value("transform", nlohmann::json::object());
            const eng::Vec3 position =
                transform.contains("position") ? ReadVec3(transform["position"]) : eng::kZero3;
            for (const nlohmann::json& component : object.value("components", nlohmann::json::array())) {
                if (component["type"] != "eng.BoxCollider") continue;
                // The box below is built from position, center and size alone, so a rotation or
                // scale would make it wrong. The check is non-fatal because a fatal one cannot be
                // used in a function that returns a value.
                EXPECT_FALSE(transform.contains("rotation") || transform.contains("scale"))
                    << file.path() << ": a turned or scaled level object needs more than this check reads";
                const nlohmann::json& fields = component["fields"];
                const eng::Vec3 center =
                    position + (fields.contains("center") ? ReadVec3(fields["center"]) : eng::kZero3);
                const eng::Vec3 half = ReadVec3(fields["size"]) * 0.5f;
                // The top is set to the play height whatever the collider's own height: a deck 2
                // high centred at y = 0 gives a volume from -1 to 14.
                volumes.push_back({center - half,
                                   {center.x + half.x, kPlayHeight, center.z + half.z},
                                   file.path().filename().string() + " " + object.value("name", "")});
            }
        }
    }
    return volumes;
}

// The world box of a renderer's unit shape.
Box Bounds(const eng::SceneObject& object) {
    const eng::Mat4 world = object.GetTransform().LocalToWorld();
    // Starts inside out, so the first corner replaces both limits. All eight corners are needed
    // because a rotation can make any of them the outermost. The box of a turned piece is larger
    // than the piece: a unit cube turned 45 degrees about y reaches about 0.71 to each side
    // instead of 0.5.
    Box box{eng::Vec3(1e9f), eng::Vec3(-1e9f), object.Name()};
    for (const float x : {-0.5f, 0.5f})
        for (const float y : {-0.5f, 0.5f})
            for (const float z : {-0.5f, 0.5f}) {
                const eng::Vec3 corner = eng::TransformPoint(world, {x, y, z});
                box.min = glm::min(box.min, corner);
                box.max = glm::max(box.max, corner);
            }
    return box;
}

// Walks the whole tree, the object itself included. The pointers collected are valid as long as
// the instantiated scenery is.
void CollectRenderers(const eng::SceneObject& object, std::vector<const eng::SceneObject*>& out) {
    if (object.GetComponent<eng::MeshRenderer>() != nullptr) out.push_back(&object);
    for (const auto& child : object.Children())
        CollectRenderers(*child, out);
}

TEST(ZoneSceneryTest, EveryZoneStaysOutOfThePlayAreaAndHasNoColliders) {
    testsupport::ShippedContent content;
    testsupport::TestWorld world;
    const std::vector<Box> play = PlayVolumes();
    // With no volumes nothing could overlap, and the test would pass without checking anything.
    // The check for pieces below serves the same purpose.
    ASSERT_FALSE(play.empty());
    for (const auto& zone : quellon::GameSettings::Load()->ZoneSettings().zonePrefabs) {
        SCOPED_TRACE(zone.prefab->Name());
        // Placed at the origin without rotation, so the pieces share the coordinates of the level
        // files. Earlier zones may still be in the world, but each is compared with the play
        // volumes and not with other zones.
        const eng::SceneObject& scenery = eng::Instantiate(*zone.prefab, eng::kZero3, eng::kIdentity);
        EXPECT_TRUE(scenery.GetComponentsInChildren<eng::Collider>(true).empty())
            << "scenery is only looked at";
        std::vector<const eng::SceneObject*> pieces;
        CollectRenderers(scenery, pieces);
        EXPECT_FALSE(pieces.empty());
        for (const eng::SceneObject* piece : pieces) {
            const Box bounds = Bounds(*piece);
            const auto hit = std::find_if(play.begin(), play.end(),
                                          [&](const Box& volume) { return volume.Overlaps(bounds); });
            EXPECT_EQ(hit, play.end())
                << piece->Name() << " reaches into " << (hit != play.end() ? hit->what : "");
        }
    }
}

}  // namespace zone_scenery_test
