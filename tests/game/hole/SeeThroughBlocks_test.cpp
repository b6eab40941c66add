// What stands between the camera and the hole turns see-through while it is in the way, and gets
// its own look back once it is not; what stands elsewhere is left alone.
#include <gtest/gtest.h>

#include "HoleFixture.h"
#include "game/hole/EnvironmentList.h"
#include "game/hole/Environments.h"
#include "game/hole/PlatformSwitchManager.h"
#include "game/hole/SeeThroughBlocks.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/VirtualCamera.h"

namespace {

using hole_testing::HoleFixture;

// Both tests start with the hole camera in charge and both blocks wearing the one `solid`
// material. The member initialisers run before the constructor's body, so `solid` exists by the
// time Block uses it.
class SeeThrough : public HoleFixture {
protected:
    SeeThrough() {
        BuildHole();
        // A tall block between the camera (above and in front of the hole) and the hole, and one
        // beside the hole, out of the line of sight.
        inTheWay = &Block(0.0f, -1.0f, 1);
        aside = &Block(8.0f, -5.0f, 2);
        engine::Scene::BuildScope scope(scene());
        engine::GameObject& eye = scene().CreateObject("MainCamera");
        eye.tag = "MainCamera";
        eye.transform().SetPosition({0.0f, 20.0f, 3.0f});
        eye.AddComponent<engine::Camera>();
        auto& holeCam = scene().CreateObject("HoleCam").AddComponent<engine::VirtualCamera>();
        auto& characterCam = scene().CreateObject("CharacterCam").AddComponent<engine::VirtualCamera>();
        platforms = &scene().CreateObject("Switch").AddComponent<PlatformSwitchManager>();
        platforms->holeCam = &holeCam;
        platforms->characterCam = &characterCam;
        // The higher priority wins the view: 10 against 0 puts play at the hole, the state in
        // which blocks may fade.
        holeCam.SetPriority(10);
        characterCam.SetPriority(0);
        auto& list = scene().CreateObject("EnvironmentList").AddComponent<EnvironmentList>();
        list.L3environments = {inTheWay, aside};
        list._collectableArrangement = &arrangement;
        seeThrough = &scene().CreateObject("SeeThrough").AddComponent<SeeThroughBlocks>();
        seeThrough->hole = manager;
        seeThrough->blocks = &list;
        seeThrough->fadedAlpha = 0.3f;
        seeThrough->fadeSeconds = 0.12f;
    }

    // Makes a tier 2 object 8 units tall and hangs a separate renderer under it, listed in
    // childrenMesh so that the fade has something to act on.
    Environments& Block(float x, float z, int number) {
        Environments& e = AddObject(2, x, z, number, {1.0f, 8.0f, 1.0f});
        engine::Scene::BuildScope scope(scene());
        auto& look = scene().CreateObject("Look", &e.transform()).AddComponent<engine::MeshRenderer>(
            std::make_shared<engine::Mesh>(engine::meshes::Box()), solid);
        e.childrenMesh.emplace_back(&look);
        return e;
    }
    static engine::MeshRenderer& Look(Environments& e) { return *e.childrenMesh.front(); }

    std::shared_ptr<engine::Material> solid = engine::Material::Lit(glm::vec4(1.0f), "Block");
    Environments* inTheWay = nullptr;
    Environments* aside = nullptr;
    PlatformSwitchManager* platforms = nullptr;
    SeeThroughBlocks* seeThrough = nullptr;
};

TEST_F(SeeThrough, ABlockInTheLineOfSightFadesAndComesBackSolidOnceOutOfTheWay) {
    Frame();
    // Longer than the 0.12 s fade, so the alpha has reached its end value and can be compared
    // without a tolerance.
    Seconds(0.2);
    EXPECT_FLOAT_EQ(seeThrough->AlphaOf(*inTheWay), 0.3f);
    EXPECT_TRUE(Look(*inTheWay).material->transparent);
    EXPECT_FLOAT_EQ(Look(*inTheWay).tint.a, 0.3f);
    EXPECT_FLOAT_EQ(seeThrough->AlphaOf(*aside), 1.0f);
    // Compares the pointers: a block left alone still holds the shared material itself, not a copy
    // that looks the same.
    EXPECT_EQ(Look(*aside).material, solid);

    // Eight units to the side takes the block off the line of sight, while the camera and the hole
    // stay put.
    inTheWay->transform().SetPosition({-8.0f, 0.0f, -1.0f});
    Seconds(0.2);
    EXPECT_FLOAT_EQ(seeThrough->AlphaOf(*inTheWay), 1.0f);
    EXPECT_EQ(Look(*inTheWay).material, solid) << "its own look back";
    EXPECT_FLOAT_EQ(Look(*inTheWay).tint.a, 1.0f);
}

TEST_F(SeeThrough, OnTheCharacterPlatformNothingFades) {
    // Swapped before the first frame, 0 against 1, so the character camera leads from the start
    // and no fade has begun. The block still stands in the line of sight, so only the choice of
    // camera can keep it solid.
    platforms->holeCam->SetPriority(0);
    platforms->characterCam->SetPriority(1);
    Frame();
    Seconds(0.2);
    EXPECT_FLOAT_EQ(seeThrough->AlphaOf(*inTheWay), 1.0f);
    EXPECT_EQ(Look(*inTheWay).material, solid);
}

}  // namespace
