// A platform's scenery: read from its file relative to the platform's origin, built as one mesh of
// flat patches (layered, never sharing a plane) and placed models, with the shadows it asks for.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "game/models/Scenery.h"
#include "game/models/SceneryData.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;

class SceneryTest : public testing_support::EngineFixture {
protected:
    // The process id in the name keeps test processes running side by side from overwriting each
    // other's file. The stream is a temporary, so it is flushed and closed at the end of the
    // statement, before a test reads the file.
    SceneryTest() : file(fs::temp_directory_path() / ("sinkhole-scenery-" + std::to_string(::getpid()) + ".json")) {
        std::ofstream(file) << R"({
          "viewArea": {"min": [-10, -8], "max": [10, 6], "maxShift": [2, 1]},
          "ground": [
            {"center": [0, 0], "size": [20, 14], "color": "#7cc456", "layer": -1},
            {"shape": "circle", "center": [3, 2], "radius": 1.5, "color": "#f1e3c4", "layer": 2}
          ],
          "models": {"post": [{"shape": "box", "position": [0, 1, 0], "size": [0.2, 2, 0.2], "color": "#fbf7f0"}]},
          "placements": [
            {"model": "post", "position": [4, 0, -3], "scale": [1, 1.5, 1], "shadow": [0.6, 0.4]},
            {"model": "post", "position": [-4, 0, -3], "heading": 90}
          ]})";
    }
    ~SceneryTest() override { fs::remove(file); }
    fs::path file;
};

TEST_F(SceneryTest, PatchesAndModelsBecomeOneMeshOnTheGroundAndShadowsGoWhereAsked) {
    // The origin moves positions by x 0 and z 5, so the view's z range -8 to 6 becomes -3 to 11.
    // maxShift is a distance and stays as written.
    const SceneryData data = LoadScenery(file, {0, -20, 5});
    EXPECT_EQ(data.viewArea.min, glm::vec2(-10, -3));
    EXPECT_EQ(data.viewArea.max, glm::vec2(10, 11));
    EXPECT_EQ(data.maxShift, glm::vec2(2, 1));

    engine::GameObject& root = BuildScenery(scene(), data, -20.0f);
    const auto renderers = root.GetComponentsInChildren<engine::MeshRenderer>();
    // Two posts are placed, but only the first asks for a shadow.
    ASSERT_EQ(renderers.size(), 2u) << "the scenery's mesh and one shadow";
    const engine::MeshRenderer& scenery = *root.GetComponent<engine::MeshRenderer>();
    const engine::Bounds& b = scenery.mesh->bounds();
    EXPECT_NEAR(b.min.y, -20.0f - SceneryData::kLayerStep, 1e-5f) << "layer -1 lies just under the ground";
    // The post is 2 high from its foot and its placement scales y by 1.5, so it ends 3 above -20.
    EXPECT_NEAR(b.max.y, -17.0f, 1e-5f) << "the post stretched to 3 m";
    EXPECT_NEAR(b.min.x, -10.0f, 1e-5f);
    // The ground patch reaches 7 from its centre, moved by 5.
    EXPECT_NEAR(b.max.z, 12.0f, 1e-5f);
    float circleHeight = 0.0f;
    // Picks the circle's vertices by place and colour: its centre (3, 2) moves to (3, 7), its red
    // is 0.945 and its green 0.89. The ground has too little red and the post too much green. If
    // nothing matches, the height stays 0 and the check below fails.
    for (const engine::Vertex& v : scenery.mesh->vertices())
        if (glm::distance(glm::vec2(v.position.x, v.position.z), glm::vec2(3, 7)) < 1.6f && v.colour.g < 0.95f &&
            v.colour.r > 0.9f)
            circleHeight = v.position.y;
    EXPECT_NEAR(circleHeight, -20.0f + 2.0f * SceneryData::kLayerStep, 1e-5f);

    // Takes whichever renderer is not the scenery's, so the order of the list does not matter.
    const engine::MeshRenderer* shadow = renderers[0] == &scenery ? renderers[1] : renderers[0];
    EXPECT_EQ(shadow->mesh, engine::BlobShadowMesh());
    // It lies 0.02 above the ground, under the post at z -3 + 5 = 2.
    EXPECT_NEAR(glm::distance(shadow->transform().position(), glm::vec3(4, -19.98f, 2)), 0.0f, 1e-4f);
    EXPECT_NEAR(shadow->transform().lossyScale().x, 0.6f, 1e-5f);
    EXPECT_NEAR(shadow->transform().lossyScale().z, 0.4f, 1e-5f);
}

}  // namespace
