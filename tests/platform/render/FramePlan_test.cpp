// What a frame draws, as planned on the CPU (the null renderer's statistics and the plan).
#include <gtest/gtest.h>

#include <stdexcept>

#include "support/EngineFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/FramePlan.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace {

using namespace engine;

// Places mesh renderers and particles before one camera and checks which draws come out of them. A
// test reads either the plan that BuildFramePlan fills, for order and grouping, or the null
// renderer's statistics after RenderFrame, for totals. Both work on the scene as it stands at the
// call, so objects can be added or switched between two calls. The camera stands at z = 50 and
// looks down -z, so a smaller z is farther away.
class FramePlanTest : public testing_support::EngineFixture {
protected:
    FramePlanTest() {
        GameObject& object = scene().CreateObject("Main Camera");
        object.transform().SetPosition({0, 0, 50});
        camera = &object.AddComponent<Camera>();
    }
    // The mesh or the material may be null, which one test uses to check that incomplete renderers
    // are skipped.
    MeshRenderer& Add(const glm::vec3& position, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
        GameObject& object = scene().CreateObject("thing");
        object.transform().SetPosition(position);
        return object.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    }
    Camera* camera = nullptr;
    std::unique_ptr<Renderer> renderer = CreateNullRenderer();
};

TEST_F(FramePlanTest, SharedMeshAndMaterialBatchTogether) {
    std::shared_ptr<Mesh> shapes[3] = {std::make_shared<Mesh>(meshes::Box()), std::make_shared<Mesh>(meshes::Sphere()),
                                       std::make_shared<Mesh>(meshes::Cone())};
    std::shared_ptr<Material> looks[2] = {Material::Lit({1, 0, 0, 1}), Material::Lit({0, 0, 1, 1})};
    // The shape changes with each object and the look after every three, which makes six pairs of
    // 100 objects, with each shape used 200 times. Neighbours in creation order differ, so six
    // draws are reached only by grouping.
    for (int i = 0; i < 600; ++i) Add({(i % 30) - 15.0f, (i / 30) - 10.0f, 0}, shapes[i % 3], looks[(i / 3) % 2]);
    renderer->RenderFrame(scene(), 540, 960);
    EXPECT_EQ(renderer->stats().drawCalls, 6);
    EXPECT_EQ(renderer->stats().instances, 600);
    EXPECT_EQ(renderer->stats().triangles,
              200 * static_cast<int64_t>(shapes[0]->triangleCount() + shapes[1]->triangleCount() + shapes[2]->triangleCount()));
}

// The plan is reused from frame to frame; as the most a frame draws creeps up, its instance list
// grows by a little each time, never to twice what was needed, and a lighter frame keeps it.
TEST_F(FramePlanTest, ThePlanGrowsByALittleMoreThanAFrameNeeds) {
    auto mesh = std::make_shared<Mesh>(meshes::Box());
    auto look = Material::Lit({1, 1, 1, 1});
    std::vector<MeshRenderer*> things;
    // Continues the grid from the number of things already there, so successive calls never put
    // two boxes in one place.
    auto addRow = [&](int count) {
        for (int i = 0; i < count; ++i) {
            const int n = static_cast<int>(things.size());
            things.push_back(&Add({(n % 30) - 15.0f, (n / 30) - 12.0f, 0}, mesh, look));
        }
    };
    // One plan serves all the passes below; a new one for each total would say nothing about how
    // the storage grows.
    FramePlan plan;
    for (const int total : {600, 700, 1100}) {
        addRow(total - static_cast<int>(things.size()));
        BuildFramePlan(scene(), 540, 960, plan);
        ASSERT_EQ(plan.instanceTotal, total);
        // For 700 drawn the limit is 787. Doubling the room made for 600 would give 1200 and fail.
        EXPECT_LE(plan.instances.capacity(), static_cast<size_t>(total + total / 8)) << total << " drawn";
    }
    const size_t held = plan.instances.capacity();
    // Leaves 600 of the 1100 enabled.
    for (size_t i = 0; i < 500; ++i) things[i]->SetEnabled(false);
    BuildFramePlan(scene(), 540, 960, plan);
    EXPECT_EQ(plan.instanceTotal, 600);
    EXPECT_EQ(plan.instances.capacity(), held) << "a lighter frame keeps the storage";
}

TEST_F(FramePlanTest, OnlyLiveEnabledCompleteVisibleRenderersAreDrawn) {
    auto mesh = std::make_shared<Mesh>(meshes::Box());
    auto look = Material::Lit({1, 1, 1, 1});
    Add({0, 0, 0}, mesh, look);
    Add({1, 0, 0}, mesh, look).gameObject().SetActive(false);
    Add({2, 0, 0}, mesh, look).SetEnabled(false);
    Add({3, 0, 0}, nullptr, look);
    Add({4, 0, 0}, mesh, nullptr);
    Add({0, 0, 80}, mesh, look);       // behind the camera
    Add({500, 0, 0}, mesh, look);      // far outside the view
    MeshRenderer& destroyed = Add({5, 0, 0}, mesh, look);
    Destroy(destroyed.gameObject());
    // An engine frame passes between the destroy and the render, so the count is taken after the
    // destruction has been handled.
    Frame();
    renderer->RenderFrame(scene(), 540, 960);
    // Of the eight renderers added, only the first meets every condition.
    EXPECT_EQ(renderer->stats().instances, 1);
    EXPECT_EQ(camera->pixelWidth(), 540.0f) << "the frame sets the camera's viewport";
}

TEST_F(FramePlanTest, OnlyWhatReachesIntoTheCamerasHeightBandIsDrawn) {
    auto mesh = std::make_shared<Mesh>(meshes::Box());  // a unit box: bounding radius about 0.87
    auto look = Material::Lit({1, 1, 1, 1});
    Add({-4, 10, 0}, mesh, look);  // wholly above the band
    Add({-2, 5.5f, 0}, mesh, look);  // straddles its top
    Add({0, 0, 0}, mesh, look);
    Add({2, -5.5f, 0}, mesh, look);  // straddles its bottom
    Add({4, -10, 0}, mesh, look);   // wholly below
    // A wide flat slab below the band: its bounding sphere would reach up into it, its bounds do not.
    Add({0, -6.0f, -20}, mesh, look).transform().SetLocalScale({60.0f, 0.5f, 60.0f});
    // The box at y = 5.5 reaches down to 5.0, the very edge of the band, and still has to be
    // drawn. The slab spans -6.25 to -5.75 and stays outside, although a sphere around its 60 m
    // width would cross the band.
    camera->visibleHeights = {-5.0f, 5.0f};
    renderer->RenderFrame(scene(), 540, 960);
    EXPECT_EQ(renderer->stats().instances, 3);
    // The default band shuts out none of these heights, so the high box, the low box and the slab
    // join the other three.
    camera->visibleHeights = {};
    renderer->RenderFrame(scene(), 540, 960);
    EXPECT_EQ(renderer->stats().instances, 6);
}

TEST_F(FramePlanTest, TransparentOnesGoBackToFrontAfterTheOpaqueOnes) {
    auto mesh = std::make_shared<Mesh>(meshes::Box());
    auto glass = Material::Transparent({1, 1, 1, 0.5f});
    auto smoke = Material::Transparent({0, 0, 0, 0.5f});
    // The nearest pane is added first, so the expected order cannot come from the order of
    // creation. Distances from the camera are 40 for this one and 70 and 71 for the smoke.
    Add({0, 0, 10}, mesh, glass);
    Add({0, 0, -20}, mesh, smoke);
    Add({1, 0, -21}, mesh, smoke);  // next to the other smoke: the same draw
    Add({0, 0, 0}, mesh, Material::Lit({1, 1, 1, 1}));
    FramePlan plan;
    BuildFramePlan(scene(), 540, 960, plan);
    ASSERT_EQ(plan.opaque.size(), 1u);
    ASSERT_EQ(plan.transparent.size(), 2u);
    EXPECT_EQ(plan.transparent[0].material, smoke.get());
    // The two smokes follow each other in depth order with the same mesh and material, so they
    // merge without breaking that order.
    EXPECT_EQ(plan.transparent[0].instanceCount, 2u);
    EXPECT_EQ(plan.transparent[1].material, glass.get());
}

TEST_F(FramePlanTest, OverlaysAtAnyDepthShareOneDrawBetweenTheOpaqueAndTheTransparentOnes) {
    auto disc = std::make_shared<Mesh>(meshes::SoftDisc());
    auto shadow = Material::Overlay({0, 0, 0, 0.4f});
    auto glass = Material::Transparent({1, 1, 1, 0.5f});
    auto box = std::make_shared<Mesh>(meshes::Box());
    // Shadows spread in depth among panes of glass: sorted with them, they would split into runs.
    for (int i = 0; i < 6; ++i) {
        // Shadows lie at z = 0, -5, -10 and so on, with a pane 2.5 m behind each. One list sorted
        // by depth would alternate between them and need twelve draws.
        Add({0, -1, -5.0f * static_cast<float>(i)}, disc, shadow);
        Add({0, 0, -5.0f * static_cast<float>(i) - 2.5f}, box, glass);
    }
    Add({0, 0, 0}, box, Material::Lit({1, 1, 1, 1}));
    FramePlan plan;
    BuildFramePlan(scene(), 540, 960, plan);
    ASSERT_EQ(plan.overlays.size(), 1u);
    EXPECT_EQ(plan.overlays[0].material, shadow.get());
    EXPECT_EQ(plan.overlays[0].instanceCount, 6u);
    EXPECT_EQ(plan.opaque.size(), 1u);
    EXPECT_EQ(plan.transparent.size(), 1u) << "the glass alone, merged";
    renderer->RenderFrame(scene(), 540, 960);
    // One draw each for the opaque box, the overlays and the glass.
    EXPECT_EQ(renderer->stats().drawCalls, 3);
}

TEST_F(FramePlanTest, ParticlesAreInstancesAndAFrameWithoutCameraDrawsNothing) {
    GameObject& object = scene().CreateObject("puff");
    ParticleSystem& puff = object.AddComponent<ParticleSystem>();
    // The particles exist as soon as they are emitted, so the render needs no engine frame first.
    puff.Emit(30);
    renderer->RenderFrame(scene(), 540, 960);
    EXPECT_EQ(renderer->stats().instances, 30);
    EXPECT_EQ(renderer->stats().drawCalls, 1);

    camera->SetEnabled(false);
    renderer->RenderFrame(scene(), 540, 960);
    // The statistics start anew with each render: the one draw of the frame before must not
    // linger.
    EXPECT_EQ(renderer->stats().drawCalls, 0);
    // A zero width is refused even while there is no camera to draw with.
    EXPECT_THROW(renderer->RenderFrame(scene(), 0, 960), std::invalid_argument);
}

}  // namespace
