// Headless GL renders of small known scenes, checked by their pixels.
#include <glm/gtc/matrix_transform.hpp>

#include "GlTestDevice.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Text3D.h"
#include "platform/render/gl/MeshBuffers.h"

namespace {

using namespace engine;
using render_test::GlFixture;

// In 8-bit channels this is (51, 102, 204, 255), the literal that the window test further down
// compares against.
const glm::vec4 kSky{0.2f, 0.4f, 0.8f, 1.0f};

// A camera at `position` looking down -z.
Camera& AddCamera(Scene& scene, const glm::vec3& position = {0, 0, 10}) {
    // The rotation is left untouched, which is what makes the view run down -z. The tag lets the
    // main-camera lookup prefer this object over untagged cameras.
    GameObject& object = scene.CreateObject("Main Camera");
    object.tag = "MainCamera";
    object.transform().SetPosition(position);
    Camera& camera = object.AddComponent<Camera>();
    camera.clearColour = kSky;
    camera.fieldOfView = 40.0f;
    return camera;
}

// Takes the mesh and material as shared pointers by value, so a caller can pass the same ones
// again to make objects share them. Despite the object's name, the tests also place cylinders, a
// ground plane and discs with it.
MeshRenderer& AddBox(Scene& scene, const glm::vec3& position, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) {
    GameObject& object = scene.CreateObject("Box");
    object.transform().SetPosition(position);
    return object.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

// Compares one pixel, counted from the bottom-left, with a 0-1 colour scaled to 0-255: 0.2 becomes
// 51. Alpha is not compared, so a caller that cares about it must check it separately.
void ExpectColour(const PixelBuffer& pixels, int x, int y, const glm::vec4& expected, int tolerance = 3) {
    const glm::u8vec4 p = pixels.At(x, y);
    const glm::ivec3 want = glm::ivec3(glm::round(glm::vec3(expected) * 255.0f));
    EXPECT_NEAR(p.r, want.r, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(p.g, want.g, tolerance) << "at " << x << "," << y;
    EXPECT_NEAR(p.b, want.b, tolerance) << "at " << x << "," << y;
}

TEST_F(GlFixture, UnlitRedBoxFillsTheMiddleAndTheBackgroundIsTheClearColour) {
    AddCamera(scene());
    AddBox(scene(), {0, 0, 0}, std::make_shared<Mesh>(meshes::Box()), Material::Unlit({1, 0, 0, 1}));
    const PixelBuffer pixels = RenderAndRead();
    // The box's front face is 9.5 m away, where a 40 degree lens sees about 3.5 m up and down. A
    // half size of 0.5 m therefore covers the centre and stays well clear of the corners.
    ExpectColour(pixels, pixels.width / 2, pixels.height / 2, {1, 0, 0, 1});
    ExpectColour(pixels, 2, 2, kSky);
    ExpectColour(pixels, pixels.width - 3, pixels.height - 3, kSky);
    EXPECT_EQ(renderer->stats().drawCalls, 1);
    // Six faces of two triangles each.
    EXPECT_EQ(renderer->stats().triangles, 12);
}

TEST_F(GlFixture, FogTintsFarPixelsAndLeavesNearOnes) {
    AddCamera(scene(), {0, 0, 0});
    auto mesh = std::make_shared<Mesh>(meshes::Box());
    auto red = Material::Unlit({1, 0, 0, 1});
    AddBox(scene(), {-0.4f, 0, -3}, mesh, red);    // near: left half of the view
    AddBox(scene(), {3.0f, 0, -40}, mesh, red);    // far: right of centre
    // Both helpers take the frame as an argument, so the same pixel can be read from the clear and
    // the foggy render.
    const auto nearPixel = [&](const PixelBuffer& p) { return p.At(p.width / 2 - p.width / 5, p.height / 2); };
    const auto farPixel = [&](const PixelBuffer& p) {
        // Aims at the middle of the far box's front face: its centre is at z = -40 and it is 1 m
        // deep, so the face lies at -39.5.
        const glm::vec3 s = Camera::MainOf(scene())->WorldToScreen({3.0f, 0, -39.5f});
        return p.At(static_cast<int>(s.x), static_cast<int>(s.y));
    };

    const PixelBuffer clear = RenderAndRead();
    FogSettings& fog = RenderWorld::Of(scene()).settings.fog;
    fog.enabled = true;
    fog.colour = {1, 1, 1};
    fog.start = 10.0f;
    fog.end = 50.0f;
    const PixelBuffer foggy = RenderAndRead();

    // Exact equality is possible because the near face is 2.5 m away, short of the fog's start at
    // 10 m.
    EXPECT_EQ(nearPixel(clear), nearPixel(foggy));
    EXPECT_EQ(farPixel(clear), glm::u8vec4(255, 0, 0, 255));
    // 39.5 m of depth in a 10-50 m fog: about 74 % fog colour.
    const glm::u8vec4 f = farPixel(foggy);
    // Red stays full because the box and the white fog both have it at 255. Green and blue start
    // at 0, so they show the fog's share directly: (39.5 - 10) / (50 - 10) = 0.74, about 188.
    EXPECT_NEAR(f.r, 255, 3);
    EXPECT_NEAR(f.g, 0.74 * 255, 8);
    EXPECT_NEAR(f.b, 0.74 * 255, 8);
}

TEST_F(GlFixture, FiveHundredObjectsOfOneMeshAndMaterialTakeOneDrawCall) {
    Camera& camera = AddCamera(scene(), {0, 0, 60});
    camera.fieldOfView = 60.0f;
    auto mesh = std::make_shared<Mesh>(meshes::Cylinder(0.3f, 0.6f, 8));
    auto material = Material::Lit({0.2f, 0.8f, 0.3f, 1});
    // Lays out 25 columns (x from -12 to 12) and 20 rows (y from -10 to 9). From 60 m with a 60
    // degree lens the whole grid is in view, and sharing one mesh and one material is what allows
    // a single draw call.
    for (int i = 0; i < 500; ++i) AddBox(scene(), {(i % 25) - 12.0f, (i / 25) - 10.0f, 0}, mesh, material);
    RenderAndRead();
    EXPECT_EQ(renderer->stats().instances, 500);
    EXPECT_EQ(renderer->stats().drawCalls, 1);
    EXPECT_EQ(renderer->stats().triangles, 500 * static_cast<int64_t>(mesh->triangleCount()));
}

TEST_F(GlFixture, RewritingMeshVerticesMovesWhatIsDrawn) {
    AddCamera(scene());
    auto mesh = std::make_shared<Mesh>(meshes::Box({1, 1, 1}));
    AddBox(scene(), {0, 0, 0}, mesh, Material::Unlit({1, 0, 0, 1}));
    const int y = device->drawableSize().y / 2;
    // On a 96 pixel wide frame this is column 16, about 1.36 m left of centre at the box's front
    // face. The box spans -0.5 to 0.5 before the slide and -1.9 to -0.9 after it, so the two
    // sampled pixels swap between box and sky.
    const auto leftThird = [&](const PixelBuffer& p) { return p.At(p.width / 6, y); };
    const auto centre = [&](const PixelBuffer& p) { return p.At(p.width / 2, y); };

    PixelBuffer before = RenderAndRead();
    EXPECT_EQ(centre(before), glm::u8vec4(255, 0, 0, 255));
    // An assertion that ends the test, since a left pixel that was red from the start would make
    // the later check prove nothing.
    ASSERT_NE(leftThird(before), glm::u8vec4(255, 0, 0, 255));

    // Slide every vertex 1.4 m to the left, keeping the count: only the vertex buffer changes.
    for (Vertex& v : mesh->vertices()) v.position.x -= 1.4f;
    // The vertices were edited in place through a reference, so the change has to be announced
    // before the next frame.
    mesh->MarkVerticesChanged();
    PixelBuffer after = RenderAndRead();
    EXPECT_EQ(leftThird(after), glm::u8vec4(255, 0, 0, 255));
    EXPECT_NE(centre(after), glm::u8vec4(255, 0, 0, 255));
}

TEST_F(GlFixture, AMaterialsRoundWindowLeavesOutWhatLiesWithinItAndSaturationGreysTheTint) {
    // Looking straight down on a tinted ground with a window of 2 m at (3, -1), and two shadows
    // (overlays with the same window): one in the window, one on the ground.
    Camera& camera = AddCamera(scene(), {0, 20, 0});
    // The up vector is -z because the usual +y would be parallel to the view direction. World -z
    // therefore points to the top of the screen.
    camera.transform().LookAt({0, 0, 0}, {0, 0, -1});
    auto ground = Material::Unlit({1, 1, 1, 1});
    ground->windowCentre = {3, -1};
    ground->windowRadius = 2.0f;
    MeshRenderer& floor = AddBox(scene(), {0, 0, 0}, std::make_shared<Mesh>(meshes::Plane(30, 40)), ground);
    floor.tint = {1.0f, 0.2f, 0.2f, 1.0f};
    auto shadow = Material::Overlay({0, 0, 0, 0.5f});
    shadow->windowCentre = ground->windowCentre;
    shadow->windowRadius = ground->windowRadius;
    auto disc = std::make_shared<Mesh>(meshes::SoftDisc(1.0f));
    // Raised 1 cm so the disc does not lie in the same plane as the ground. This one sits wholly
    // inside the window: if it ignored the window, it would darken the sky pixel expected there.
    AddBox(scene(), {3, 0.01f, -1}, disc, shadow);
    AddBox(scene(), {-2, 0.01f, 2}, disc, shadow);
    const auto pixelAt = [&](const PixelBuffer& p, const glm::vec3& world) {
        const glm::vec3 s = camera.WorldToScreen(world);
        return p.At(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    const PixelBuffer windowed = RenderAndRead();
    EXPECT_EQ(pixelAt(windowed, {3, 0, -1}), glm::u8vec4(51, 102, 204, 255)) << "the sky through the window";
    // The window is centred on z = -1, so 0.7 is 1.7 m away and inside the 2 m radius, while 1.3
    // is 2.3 m away and outside.
    EXPECT_EQ(pixelAt(windowed, {3, 0, 0.7f}), glm::u8vec4(51, 102, 204, 255));
    EXPECT_EQ(pixelAt(windowed, {3, 0, 1.3f}), glm::u8vec4(255, 51, 51, 255)) << "just outside it";
    EXPECT_EQ(pixelAt(windowed, {-4, 0, 2}), glm::u8vec4(255, 51, 51, 255));
    const glm::u8vec4 shaded = pixelAt(windowed, {-2, 0, 2});
    EXPECT_NEAR(shaded.r, 128, 3) << "the shadow's middle halves the ground";
    EXPECT_NEAR(shaded.g, 26, 3);

    // Saturation 0: the tint's luminance, 0.299 + 0.2 x (0.587 + 0.114) = 0.44.
    ground->saturation = 0.0f;
    const PixelBuffer grey = RenderAndRead();
    const glm::u8vec4 g = pixelAt(grey, {-4, 0, 2});
    EXPECT_NEAR(g.r, 112, 2);
    EXPECT_EQ(g.r, g.g);
    EXPECT_EQ(g.g, g.b);
}

// The two counters are separate: a full upload does not count as a vertex upload, nor the other
// way round. Refresh is called after each change, and the counts show which path it took.
TEST_F(GlFixture, MeshBuffersUploadOnlyWhatChanged) {
    Mesh mesh = meshes::Box();
    gl::MeshBuffers buffers;
    EXPECT_FALSE(buffers.IsValid());
    buffers.Refresh(mesh);
    EXPECT_TRUE(buffers.IsValid());
    EXPECT_EQ(buffers.fullUploads(), 1u);
    buffers.Refresh(mesh);  // nothing changed
    EXPECT_EQ(buffers.fullUploads(), 1u);
    EXPECT_EQ(buffers.vertexUploads(), 0u);

    mesh.vertices()[0].position.y += 1.0f;
    mesh.MarkVerticesChanged();
    buffers.Refresh(mesh);
    EXPECT_EQ(buffers.vertexUploads(), 1u);
    EXPECT_EQ(buffers.fullUploads(), 1u);

    mesh.SetGeometry(meshes::Sphere().vertices(), meshes::Sphere().indices());  // new layout
    buffers.Refresh(mesh);
    EXPECT_EQ(buffers.fullUploads(), 2u);
    EXPECT_EQ(buffers.indexCount(), mesh.indices().size());
    buffers.Unload();
    EXPECT_FALSE(buffers.IsValid());
}

TEST_F(GlFixture, LitFacesFacingTheLightAreBrighterAndTransparentBlends) {
    AddCamera(scene(), {0, 0, 10});
    RenderWorld::Of(scene()).settings.light.direction = {0, 0, -1};  // shining along the view
    RenderWorld::Of(scene()).settings.light.ambient = glm::vec3(0.2f);
    RenderWorld::Of(scene()).settings.light.intensity = 0.8f;
    RenderWorld::Of(scene()).settings.light.colour = glm::vec3(1.0f);
    auto mesh = std::make_shared<Mesh>(meshes::Box());
    MeshRenderer& facing = AddBox(scene(), {-1.0f, 0, 0}, mesh, Material::Lit({1, 1, 1, 1}));
    MeshRenderer& turned = AddBox(scene(), {1.0f, 0, 0}, mesh, Material::Lit({1, 1, 1, 1}));
    // Replaces the material made one line earlier, so both boxes share one and differ only in
    // their rotation.
    turned.material = facing.material;
    turned.transform().SetEulerAngles({0, 60, 0});
    const PixelBuffer lit = RenderAndRead();
    const glm::vec3 a = Camera::MainOf(scene())->WorldToScreen({-1.0f, 0, 0.5f});
    // Follows the turned box's own +z face through its transform. The neighbouring face is only 30
    // degrees from the light and would read about 0.2 + 0.8 x 0.87 = 0.89, too bright for the
    // check below; this one gives 0.2 + 0.8 x 0.5 = 0.6, about 153.
    const glm::vec3 b = Camera::MainOf(scene())->WorldToScreen(turned.transform().TransformPoint({0, 0, 0.5f}));
    const glm::u8vec4 front = lit.At(int(a.x), int(a.y));
    const glm::u8vec4 side = lit.At(int(b.x), int(b.y));
    EXPECT_NEAR(front.r, 255, 2);       // ambient 0.2 + full light 0.8
    EXPECT_LT(side.r, front.r - 40);    // a face turned 60° from the light gets half of it
    EXPECT_GT(side.r, 0.2 * 255);

    // A half-transparent black pane in front of the left box halves its white.
    GameObject& pane = scene().CreateObject("Pane");
    pane.transform().SetPosition({-1.0f, 0, 2});
    pane.transform().SetLocalScale({1.5f, 1.5f, 0.1f});
    pane.AddComponent<MeshRenderer>(mesh, Material::Transparent({0, 0, 0, 0.5f}, false));
    const PixelBuffer blended = RenderAndRead();
    // Reuses the pixel found before the pane existed; the line of sight to it crosses the pane at
    // about x = -0.84, inside its -1.75 to -0.25 span. The pane is a closed box, so it must darken
    // once only: blending twice would leave about 64.
    EXPECT_NEAR(blended.At(int(a.x), int(a.y)).r, 128, 3);
    // Blending alpha with the same factors as colour would give 0.5 x 0.5 + 1 x 0.5 = 0.75, about
    // 191.
    EXPECT_EQ(blended.At(int(a.x), int(a.y)).a, 255) << "the frame stays opaque for screenshots";
}

TEST_F(GlFixture, WorldTextDrawsGlyphPixelsInItsColour) {
    AddCamera(scene(), {0, 0, 10});
    GameObject& label = scene().CreateObject("Label");
    Text3D& text = label.AddComponent<Text3D>("88");
    text.size = 3.0f;
    text.colour = {1, 1, 0, 1};
    const PixelBuffer pixels = RenderAndRead();
    int yellow = 0;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x) {
            const glm::u8vec4 p = pixels.At(x, y);
            // The limits admit nearly pure yellow only, so sky pixels and glyph edges mixed with
            // sky are not counted.
            if (p.r > 240 && p.g > 240 && p.b < 20) ++yellow;
        }
    EXPECT_GT(yellow, 50);
    // One quad for each of the two characters.
    EXPECT_EQ(renderer->stats().textQuads, 2);
}

}  // namespace
