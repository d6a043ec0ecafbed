/*
 * Checks that physics components written in a JSON template arrive on the created objects with
 * their field values, and that bad values are refused with a message locating them. Both tests
 * start from the same template text: the first boots an engine on it and instantiates it, the
 * second alters one fragment per case and inspects the resulting fault.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "../data/data_test_support.h"
#include "engine/data/instantiate.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace eng::test::physics_binding_test {
namespace {

using ::testing::HasSubstr;

// The failure cases replace pieces of this text by exact match, spacing included, so a change here
// must be carried over to their search strings. They also rely on the order of children and
// components: Shape is child 0, Hull is child 1, and the capsule comes before the box.
constexpr const char* kBall = R"({ "root": { "name": "Ball", "layer": "Ball",
  "components": [ { "type": "eng.RigidBody", "fields": { "mass": 0.6, "isKinematic": true,
                    "useGravity": false, "interpolation": "Interpolate" } } ],
  "children": [ { "name": "Shape", "layer": "Ball", "transform": { "scale": [2, 2, 2] },
                  "components": [ { "type": "eng.SphereCollider",
                                    "fields": { "isTrigger": true, "radius": 0.12, "center": [0, 0.1, 0] } } ] },
                { "name": "Hull", "components": [
                    { "type": "eng.CapsuleCollider", "fields": { "radius": 0.3, "height": 1.5, "direction": "Z" } },
                    { "type": "eng.BoxCollider", "fields": { "size": [1, 2, 3] } } ] } ] } })";

// Supplies the smallest project the tests use: a layer table that gives "Ball" the number 8, an
// empty scene to boot into, and the template under test.
Files Content(const std::string& ball) {
    return {{"project.json", R"({ "layers": { "8": "Ball" } })"},
            {"scenes/Level.scene.json", R"({ "objects": [] })"},
            {"templates/Ball.template.json", ball}};
}

TEST(PhysicsBindingTest, TemplatesSetBodiesAndCollidersFromTheirFields) {
    TempContent content(Content(kBall));
    DataHarness harness(content.Root());
    harness.engine->Boot("Level");

    SceneObject& ball = Instantiate("Ball");

    const auto* body = ball.GetComponent<RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_FLOAT_EQ(body->Mass(), 0.6f);
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_FALSE(body->UseGravity());
    EXPECT_EQ(body->GetInterpolation(), Interpolation::Interpolate);
    const auto* sphere = ball.GetComponentInChildren<SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_TRUE(sphere->IsTrigger());
    // The radius reads back as written, although the object holding the sphere is scaled by 2.
    EXPECT_FLOAT_EQ(sphere->Radius(), 0.12f);
    EXPECT_EQ(sphere->Center(), Vec3(0, 0.1f, 0));
    // The body sits on the root and the sphere on its child, so the collider has to find its body
    // further up the hierarchy.
    EXPECT_EQ(sphere->AttachedRigidBody(), body);
    const auto* capsule = ball.GetComponentInChildren<CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(capsule->Direction(), Axis::Z);
    EXPECT_FLOAT_EQ(capsule->Height(), 1.5f);
    EXPECT_EQ(ball.GetComponentInChildren<BoxCollider>()->Size(), Vec3(1, 2, 3));
    // The template names the layer, and project.json turns that name into its number.
    EXPECT_EQ(ball.Child(0)->Layer(), 8);
}

TEST(PhysicsBindingTest, BadValuesFailNamingTheFileAndField) {
    struct Case {
        const char* from;
        const char* to;
        const char* message;
    };
    // Indices in the expected paths count from zero, so /root/children/1/components/0 is the
    // capsule on Hull. The third case swaps in a field that is valid on a rigid body but not on a
    // sphere, which shows that names are checked per component type.
    const Case cases[] = {
        {R"("direction": "Z")", R"("direction": "W")", "/root/children/1/components/0/fields/direction"},
        {R"("mass": 0.6)", R"("mass": "heavy")", "/root/components/0/fields/mass"},
        {R"("radius": 0.12)", R"("mass": 1)", "unknown field 'mass' of eng.SphereCollider"},
        {R"("mass": 0.6)", R"("mass": 0)",
         "/root/components/0/fields/mass: a rigid body's mass must be above 0"},
        {R"("radius": 0.12)", R"("radius": -0.12)",
         "/root/children/0/components/0/fields/radius: a collider's radius must not be negative"},
        {R"("height": 1.5)", R"("height": -1.5)",
         "/root/children/1/components/0/fields/height: a collider's height must not be negative"},
        {R"("size": [1, 2, 3])", R"("size": [1, -2, 3])",
         "/root/children/1/components/1/fields/size: a box collider's sides must not be negative"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to);
        // Each case alters a fresh copy, so it carries one fault only. The search text must occur
        // in it: otherwise find gives npos and replace throws std::out_of_range.
        std::string ball = kBall;
        ball.replace(ball.find(c.from), std::string(c.from).size(), c.to);
        const std::string fault = InstantiationFault(Content(ball), "Ball");
        EXPECT_THAT(fault, HasSubstr("templates/Ball.template.json"));
        EXPECT_THAT(fault, HasSubstr(c.message));
    }
}

}  // namespace
}  // namespace eng::test::physics_binding_test
