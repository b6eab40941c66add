// Blob shadows: the fixed disc under a still object and the disc that keeps under a moving one,
// and that every shadow of a scene draws in one call.
#include <gtest/gtest.h>

#include <optional>

#include "support/EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/FramePlan.h"
#include "platform/render/MeshRenderer.h"

namespace {

using namespace engine;

class BlobShadowTest : public testing_support::EngineFixture {
protected:
    // Puts the ground at -20 and the disc 0.05 above it. The shadow is at full strength up to 1
    // above the ground, then fades over the next 2, so it is gone from a height of 3.
    BlobShadow& Tracked(const glm::vec3& at) {
        GameObject& o = scene().CreateObject("crate");
        o.transform().SetPosition(at);
        BlobShadow& shadow = o.AddComponent<BlobShadow>();
        shadow.size = {1.0f, 0.5f};
        shadow.groundHeight = -20.0f;
        shadow.lift = 0.05f;
        shadow.restHeight = 1.0f;
        shadow.fadeHeight = 2.0f;
        return shadow;
    }
};

TEST_F(BlobShadowTest, TheDiscLiesFlatOnTheGroundUnderTheObjectAndFadesAsItRises) {
    BlobShadow& shadow = Tracked({3, -19, 4});
    Transform& object = shadow.transform();
    object.SetEulerAngles({40, 10, 70});  // tumbling: the disc stays flat
    Frame();
    MeshRenderer* disc = shadow.disc();
    ASSERT_NE(disc, nullptr);
    EXPECT_TRUE(disc->enabled());
    // The disc takes x and z from the object and y from the ground plus the lift: -20 + 0.05 =
    // -19.95.
    EXPECT_NEAR(glm::distance(disc->transform().position(), glm::vec3(3, -19.95f, 4)), 0.0f, 1e-4f);
    EXPECT_NEAR(disc->transform().up().y, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(disc->tint.a, 1.0f);
    EXPECT_NEAR(disc->transform().lossyScale().x, 1.0f, 1e-5f);
    EXPECT_NEAR(disc->transform().lossyScale().z, 0.5f, 1e-5f);

    // Strength follows the height above -20. At -18 the height is 2, which is 1 past restHeight,
    // so 1 - 1/2 = 0.5; at -17.5 it is 0.25. At -16.9 the height of 3.1 is past the fade, and
    // -20.5 is below the ground, so both hide the disc. At -19.6 the height of 0.4 gives full
    // strength.
    struct Case {
        float y;
        bool shown;
        float strength;
    } cases[] = {{-18.0f, true, 0.5f}, {-17.5f, true, 0.25f}, {-16.9f, false, 0.0f}, {-20.5f, false, 0.0f}, {-19.6f, true, 1.0f}};
    for (const Case& c : cases) {
        object.SetPosition({-2, c.y, 1});
        Frame();
        EXPECT_EQ(disc->enabled(), c.shown) << "at height " << c.y;
        if (!c.shown) continue;
        EXPECT_NEAR(disc->tint.a, c.strength, 1e-4f) << "at height " << c.y;
        // The disc shrinks as it fades: strength 0.5 gives 0.55 + 0.225 = 0.775 of its size.
        EXPECT_NEAR(disc->transform().lossyScale().x, 0.55f + 0.45f * c.strength, 1e-4f) << "at height " << c.y;
        EXPECT_NEAR(disc->transform().position().x, -2.0f, 1e-5f);
    }
}

TEST_F(BlobShadowTest, GroundUnderMovesTheDiscOrHidesItAndTheDiscGoesWithItsObject) {
    BlobShadow& shadow = Tracked({0, 1, 0});
    std::optional<float> ground = 0.0f;
    // The callback replaces groundHeight: measured from -20 the object would be 21 up and its disc
    // hidden. It captures by reference, so changing ground takes effect at the next frame, and an
    // empty value means no ground.
    shadow.groundUnder = [&ground](Component*) { return ground; };
    Frame();
    MeshRenderer* disc = shadow.disc();
    EXPECT_TRUE(disc->enabled());
    EXPECT_NEAR(disc->transform().position().y, 0.05f, 1e-5f);
    ground.reset();  // carried, say
    Frame();
    EXPECT_FALSE(disc->enabled());
    ground = 0.0f;
    Frame();
    EXPECT_TRUE(disc->enabled());

    shadow.gameObject().SetActive(false);
    // Checked without a frame in between, so the disc has to follow its object's active state at
    // once.
    EXPECT_FALSE(disc->gameObject().activeSelf());
    shadow.gameObject().SetActive(true);
    EXPECT_TRUE(disc->gameObject().activeSelf());
    // The disc is a separate object, and the raw pointer dangles once it is destroyed, so a Ref is
    // kept to test afterwards.
    Ref<GameObject> discObject = &disc->gameObject();
    Destroy(shadow.gameObject());
    Frame();
    EXPECT_FALSE(discObject);
}

// A settled item is still for most of its life: its disc is not written again (every write marks
// the disc moved) until the object moves or a setting changes.
TEST_F(BlobShadowTest, TheDiscOfAStillObjectIsLeftAloneUntilSomethingChanges) {
    BlobShadow& shadow = Tracked({0, -19, 0});
    Frame();
    Transform& disc = shadow.disc()->transform();
    // Taken after the first frame, which has already placed the disc, so any later increase is an
    // extra write.
    const uint32_t placed = disc.changeCount();
    Frame();
    Frame();
    EXPECT_EQ(disc.changeCount(), placed);
    // A plain field write announces nothing, so the shadow has to notice the new value by itself
    // in the next frame.
    shadow.size = {2.0f, 3.0f};
    Frame();
    EXPECT_NEAR(disc.lossyScale().z, 3.0f, 1e-5f);
    shadow.transform().SetPosition({1, -19, 0});
    Frame();
    EXPECT_NEAR(disc.position().x, 1.0f, 1e-5f);
}

TEST_F(BlobShadowTest, AllShadowsOfAMaterialDrawInOneCall) {
    GameObject& cameraObject = scene().CreateObject("Main Camera");
    cameraObject.transform().SetPosition({0, 30, 30});
    cameraObject.transform().LookAt({0, 0, 0}, {0, 1, 0});
    cameraObject.AddComponent<Camera>();
    for (int i = 0; i < 40; ++i) {
        GameObject& still = scene().CreateObject("still");
        still.transform().SetPosition({static_cast<float>(i % 8) - 4.0f, 0, static_cast<float>(i / 8) - 2.0f});
        // This disc is a child of the object and moves with it, unlike those from Tracked(). Size
        // and lift differ as well, and neither may split the draw call.
        GameObject& disc = AddBlobShadow(still, {1.2f, 0.8f}, 0.03f);
        EXPECT_EQ(disc.transform().parent(), &still.transform());
        Tracked({static_cast<float>(i % 8) - 4.0f, -19, static_cast<float>(i / 8) + 3.0f});
    }
    // Runs before the plan is built so that the Tracked() discs exist and are in place.
    Frame();
    FramePlan plan;
    BuildFramePlan(scene(), 540, 960, plan);
    // Stops the test here if there is no overlay, since the next lines index the first one. It
    // should hold 40 fixed and 40 tracked discs, 80 in all.
    ASSERT_EQ(plan.overlays.size(), 1u);
    EXPECT_EQ(plan.overlays[0].instanceCount, 80u);
    EXPECT_EQ(plan.overlays[0].material, BlobShadowMaterial().get());
}

}  // namespace
