/*
 * Checks that a skinned renderer's pieces are read from template data, and that a bad piece makes
 * the build fail with a message that locates it. A test hands a JSON list of pieces to Build,
 * which wraps it in a fixed two-bone arm, writes it to a temporary folder and instantiates it
 * through a catalogue bound for that moment. A good build gives back the renderer; a failed one
 * gives null and leaves the exception's text in the fixture.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/data/catalogue.h"
#include "engine/data/instantiate.h"
#include "engine/data/type_registry.h"
#include "engine/object/scene_object.h"
#include "support/temp_dir.h"
#include "support/test_world.h"

namespace skinned_mesh_renderer_test {

// A sleeve on a two-bone arm, its pieces as given.
std::string Sleeve(const std::string& parts) {
    // The renderer lists two bones, so a piece may use index 0 for the arm or 1 for the elbow. The
    // failing cases below rely on that length.
    return R"({ "root": { "id": "arm", "name": "Arm", "children": [
        { "id": "arm/Elbow", "name": "Elbow" },
        { "name": "Sleeve", "components": [ { "type": "eng.SkinnedMeshRenderer", "fields": {
          "bones": ["@arm", "@arm/Elbow"], "rootBone": "@arm", "parts": )" +
           parts + " } } ] } ] } }";
}

class SkinnedMeshRendererTest : public ::testing::Test {
  protected:
    SkinnedMeshRendererTest() { eng::RegisterEngineTypes(types); }

    // The instantiated sleeve's renderer; the build's message in `fault` when it fails.
    const eng::SkinnedMeshRenderer* Build(const std::string& parts) {
        const testsupport::TempDir content;
        content.Write("templates/Arm.template.json", Sleeve(parts));
        eng::Catalogue catalogue(content.Path(), types);
        eng::Assets::Bind(&catalogue);
        const eng::SkinnedMeshRenderer* renderer = nullptr;
        try {
            // When anything here throws, the assignment never happens and the renderer stays null,
            // which is how callers recognise a failed build.
            renderer = eng::Instantiate("Arm").Find("Sleeve")->GetComponent<eng::SkinnedMeshRenderer>();
        } catch (const std::exception& error) {
            fault = error.what();
        }
        // A failure caught above still reaches this line, so the global binding does not outlive
        // the local catalogue it points to.
        eng::Assets::Bind(nullptr);
        return renderer;
    }

    eng::TypeRegistry types;
    testsupport::TestWorld world;
    std::string fault;
};

TEST_F(SkinnedMeshRendererTest, PiecesComeFromTheDataWithTheirBonesAndColours) {
    const auto* sleeve = Build(R"([
        { "bone": 1, "shape": "Box", "position": [0, -0.2, 0], "rotation": [0, 90, 0], "scale": [0.3, 0.1, 0.3] },
        { "bone": 0, "from": [0, 0, 0], "to": [0, -0.5, 0], "radius": 0.08, "color": "SkinTone" },
        { "bone": 0, "color": "Hair" } ])");
    ASSERT_NE(sleeve, nullptr) << fault;
    ASSERT_EQ(sleeve->parts.size(), 3u);
    const eng::SkinnedPiece& cuff = sleeve->parts[0];
    EXPECT_EQ(cuff.bone, 1);
    EXPECT_EQ(cuff.shape, eng::MeshShape::Box);
    EXPECT_EQ(cuff.rotation, eng::Vec3(0.0f, 90.0f, 0.0f));
    EXPECT_EQ(cuff.color, eng::PieceColor::Material) << "the default";
    EXPECT_FLOAT_EQ(sleeve->parts[1].radius, 0.08f);
    EXPECT_EQ(sleeve->parts[1].color, eng::PieceColor::SkinTone);
    EXPECT_EQ(sleeve->parts[2].color, eng::PieceColor::Hair);
    EXPECT_EQ(sleeve->parts[2].shape, eng::MeshShape::Sphere) << "the default";
    EXPECT_EQ(sleeve->bones[1]->GetObject().Name(), "Elbow");
}

TEST_F(SkinnedMeshRendererTest, APieceOffItsBonesOrWithANegativeRadiusFailsNamingIt) {
    struct Case {
        const char* parts;
        const char* path;
    };
    // In the first case a good piece comes before the bad one, so the path has to carry the real
    // index, 1, and not just 0. Bone 2 is the first index past the two-bone list.
    const Case cases[] = {
        {R"([ { "bone": 0 }, { "bone": 2 } ])", "/parts/1/bone"},
        {R"([ { "bone": -1 } ])", "/parts/0/bone"},
        {R"([ { "bone": 1, "radius": -0.1 } ])", "/parts/0/radius"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parts);
        // Build writes the message only on failure, so an old one left here could satisfy the next
        // case's search.
        fault.clear();
        EXPECT_EQ(Build(c.parts), nullptr);
        EXPECT_NE(fault.find(c.path), std::string::npos) << fault;
    }
}

}  // namespace skinned_mesh_renderer_test
