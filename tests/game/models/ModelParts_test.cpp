// A model of parts built as one mesh on one renderer: the same shape and colours as the parts,
// one mesh shared by every copy, and see-through models still built part by part.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "game/models/ModelParts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace {

class CombinedModelTest : public testing_support::EngineFixture {};

// Both have alpha 1, which is what lets the crate be built as one mesh.
const glm::vec4 kRed{0.8f, 0.1f, 0.1f, 1.0f}, kBlue{0.1f, 0.2f, 0.9f, 1.0f};

// The box spans y 0 to 1. The cylinder is 2 long and turned 90 degrees about z, so its length runs
// along x from -0.5 to 1.5 and its 0.5 width covers y 1.0 to 1.5. The turn makes the bounds depend
// on the rotation being applied as well as the scale and position.
ModelDescription Crate() {
    ModelDescription model;
    model.parts.push_back({"Body", PartShape::Box, {0, 0.5f, 0}, {0, 0, 0}, {1, 1, 1}, kRed});
    model.parts.push_back({"Lid", PartShape::Cylinder, {0.5f, 1.25f, 0}, {0, 0, 90}, {0.5f, 2, 0.5f}, kBlue});
    return model;
}

TEST_F(CombinedModelTest, CopiesShareOneMeshShapedAndColouredLikeTheirParts) {
    const ModelDescription model = Crate();
    engine::GameObject& a = BuildCombinedModel(scene(), model, "A");
    engine::GameObject& b = BuildCombinedModel(scene(), model, "B");
    EXPECT_EQ(a.transform().childCount(), 0u);
    const engine::MeshRenderer* ra = a.GetComponent<engine::MeshRenderer>();
    const engine::MeshRenderer* rb = b.GetComponent<engine::MeshRenderer>();
    // Both pointers are dereferenced below, so the test stops here if one is missing.
    ASSERT_TRUE(ra && rb);
    EXPECT_EQ(ra->mesh, rb->mesh) << "one mesh for every copy";
    EXPECT_EQ(ra->material, PartMaterial(false)) << "the parts' own white material: the colours are in the mesh";
    EXPECT_EQ(ra->tint, glm::vec4(1.0f));

    // The sum shows that no part is dropped and none is added twice.
    EXPECT_EQ(ra->mesh->triangleCount(),
              UnitMesh(PartShape::Box)->triangleCount() + UnitMesh(PartShape::Cylinder)->triangleCount());
    const engine::Bounds& bounds = ra->mesh->bounds();
    EXPECT_NEAR(bounds.min.y, 0.0f, 1e-5f);
    EXPECT_NEAR(bounds.max.y, 1.5f, 1e-5f) << "the lid lies on its side: half its 0.5 m width above 1.25 m";
    EXPECT_NEAR(bounds.max.x, 1.5f, 1e-5f) << "and reaches 1 m either side of x = 0.5";
    // A set reduces the many vertices to their distinct colours. The comparison is exact, so the
    // part colours must reach the vertices unchanged.
    std::set<std::tuple<float, float, float, float>> colours;
    for (const engine::Vertex& v : ra->mesh->vertices()) colours.insert({v.colour.r, v.colour.g, v.colour.b, v.colour.a});
    EXPECT_EQ(colours, (std::set<std::tuple<float, float, float, float>>{{kRed.r, kRed.g, kRed.b, kRed.a},
                                                                         {kBlue.r, kBlue.g, kBlue.b, kBlue.a}}));

    // Only the lid's colour differs. A mesh shared on shape alone would hand this model the red
    // and blue crate.
    ModelDescription other = model;
    other.parts[1].colour = kRed;
    EXPECT_NE(CombinedModelMesh(other), ra->mesh) << "another look is another mesh";
}

TEST_F(CombinedModelTest, ASeeThroughModelIsBuiltPartByPart) {
    ModelDescription ghost = Crate();
    // One part at half opacity is enough to switch the whole model to separate objects, the opaque
    // lid included.
    ghost.parts[0].colour.a = 0.5f;
    engine::GameObject& root = BuildCombinedModel(scene(), ghost, "Ghost");
    EXPECT_FALSE(root.GetComponent<engine::MeshRenderer>());
    // GetChild(0) below needs the children to exist. They follow the order of the parts, so child
    // 0 is the see-through body.
    ASSERT_EQ(root.transform().childCount(), 2u);
    EXPECT_EQ(root.transform().GetChild(0)->gameObject().GetComponent<engine::MeshRenderer>()->material,
              PartMaterial(true));
}

}  // namespace
