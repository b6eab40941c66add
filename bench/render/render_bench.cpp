// Measures the 3D pass: 2,000 low-poly objects in 20 mesh/material combinations (5 shapes × 4
// colours) on a ground with fog, rendered offscreen at 540 × 960 for N frames while a tenth of
// the objects turn every frame and the camera drifts. Prints draw calls, instances, triangles
// and frame times (mean, median, p99, max), each frame timed up to glFinish.
//
//   render_bench [--frames N] [--objects N] [--hidden] [--screenshot FILE.png]
//
// --hidden uses a hidden window on the display (xvfb-run) instead of the headless driver.
//
// --screenshot writes one frame of a small showcase scene (boxes, a cylinder, a ground with a
// hole, particles, world text, fog) instead of benchmarking.
#include "platform/gl/GlApi.h"
#include <stb/stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshCombiner.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Renderer.h"
#include "platform/render/Text3D.h"

namespace {

using namespace engine;

constexpr int kWidth = 540, kHeight = 960;

// The MainCamera tag is what lets main find this camera again through Camera::MainOf. The position
// is set before LookAt because the direction to the target starts from it. The clear colour has
// the same red, green and blue as the fog in EnableFog, so distant geometry fades into the
// background without an edge; change both together.
Camera& AddCamera(Scene& scene, const glm::vec3& position, const glm::vec3& target, float fov) {
    GameObject& object = scene.CreateObject("Main Camera");
    object.tag = "MainCamera";
    object.transform().SetPosition(position);
    object.transform().LookAt(target);
    Camera& camera = object.AddComponent<Camera>();
    camera.fieldOfView = fov;
    camera.clearColour = {0.62f, 0.82f, 0.96f, 1.0f};
    return camera;
}

// Mesh and material come in as shared pointers by value, so one of each can serve many objects and
// be kept alive by them. The new object is also the last in scene.objects() on return, which
// BuildBenchScene relies on.
void AddObject(Scene& scene, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, const glm::vec3& position,
               const glm::vec3& euler = glm::vec3(0.0f), const glm::vec3& scale = glm::vec3(1.0f)) {
    // The name is read while mesh still holds its pointer; the last line of this function moves it
    // away.
    GameObject& object = scene.CreateObject(mesh->name);
    object.transform().SetPosition(position);
    object.transform().SetEulerAngles(euler);
    object.transform().SetLocalScale(scale);
    object.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
}

void EnableFog(Scene& scene, float start, float end) {
    FogSettings& fog = RenderWorld::Of(scene).settings.fog;
    fog.enabled = true;
    fog.colour = {0.62f, 0.82f, 0.96f};
    fog.start = start;
    fog.end = end;
}

// Returns the objects that main turns each frame. The pointers are borrowed: the scene owns the
// objects, so they hold only as long as it stays loaded. The ground is not among them.
std::vector<GameObject*> BuildBenchScene(Scene& scene, int objects) {
    AddCamera(scene, {0, 38, 46}, {0, 0, -4}, 60.0f);
    EnableFog(scene, 45.0f, 110.0f);
    AddObject(scene, std::make_shared<Mesh>(meshes::Plane(120, 120, {0.55f, 0.75f, 0.45f, 1})),
              Material::Lit({1, 1, 1, 1}), {0, 0, 0});
    const std::shared_ptr<Mesh> shapes[5] = {
        std::make_shared<Mesh>(meshes::Box({0.8f, 0.8f, 0.8f})),
        std::make_shared<Mesh>(meshes::RoundedBox({0.8f, 0.8f, 0.8f}, 0.15f, 2)),
        std::make_shared<Mesh>(meshes::Cylinder(0.4f, 0.9f, 12)),
        std::make_shared<Mesh>(meshes::Cone(0.45f, 1.0f, 12)),
        std::make_shared<Mesh>(meshes::Sphere(0.45f, 6, 10)),
    };
    const glm::vec4 colours[4] = {{0.95f, 0.35f, 0.3f, 1}, {0.3f, 0.6f, 0.95f, 1}, {0.98f, 0.8f, 0.25f, 1}, {0.6f, 0.4f, 0.85f, 1}};
    std::shared_ptr<Material> materials[4];
    for (int i = 0; i < 4; ++i) materials[i] = Material::Lit(colours[i]);
    std::vector<GameObject*> turning;
    // Smallest square grid that holds every object. For 2000 the root is about 44.7, so side is
    // 45, and the last row gets only the remaining 20.
    const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(objects))));
    for (int i = 0; i < objects; ++i) {
        // The remainder by 5 picks the shape and the quotient picks the colour, so 20 consecutive
        // objects cover each pairing once. Object 27 gives combo 7: shape 2, the cylinder, in
        // colour 1.
        const int combo = i % 20;
        // Integer division on purpose: side / 2 centres the grid on the origin. With side 45 the
        // columns run from (0 - 22) * 1.3 = -28.6 to 28.6.
        const float x = (i % side - side / 2) * 1.3f, z = (i / side - side / 2) * 1.3f;
        AddObject(scene, shapes[combo % 5], materials[combo / 5], {x, 0.5f, z}, {0, float(i * 37 % 360), 0});
        // Takes the object AddObject has just appended. Every tenth index has combo 0 or 10, both
        // of which select shape 0, so the turning objects are all plain boxes, in two colours.
        if (i % 10 == 0) turning.push_back(scene.objects().back().get());
    }
    return turning;
}

void BuildShowcase(Scene& scene) {
    AddCamera(scene, {0, 9, 13}, {0, 0, -2}, 55.0f);
    EnableFog(scene, 14.0f, 32.0f);
    // A ground whose material leaves out a round window, where an opening would be.
    auto ground = Material::Lit({1, 1, 1, 1});
    // The pair matches the x and z of the particle puff placed further down, so the puff rises
    // from the opening; move them together.
    ground->windowCentre = {1.5f, 1.0f};
    ground->windowRadius = 1.2f;
    AddObject(scene, std::make_shared<Mesh>(meshes::Plane(40, 60, {0.55f, 0.78f, 0.42f, 1})), ground, {0, 0, 0});
    AddObject(scene, std::make_shared<Mesh>(meshes::Box()), Material::Lit({0.95f, 0.3f, 0.3f, 1}), {-3, 0.5f, 0}, {0, 30, 0});
    AddObject(scene, std::make_shared<Mesh>(meshes::Box({1, 2, 1})), Material::Lit({0.3f, 0.55f, 0.95f, 1}), {-1, 1, -3}, {0, -20, 0});
    AddObject(scene, std::make_shared<Mesh>(meshes::RoundedBox({1.4f, 0.8f, 1.4f}, 0.25f, 3)),
              Material::Lit({0.98f, 0.8f, 0.25f, 1}), {3.8f, 0.4f, 2.5f});
    AddObject(scene, std::make_shared<Mesh>(meshes::Cylinder(0.6f, 1.6f, 16)), Material::Lit({0.7f, 0.45f, 0.9f, 1}), {4, 0.8f, -2});
    MeshCombiner tree;
    // The offsets stack the parts, taking each mesh as centred on its origin: the trunk spans
    // heights 0 to 1, and the cone, 1.6 high around 1.8, spans 1.0 to 2.6. Colours are given per
    // part, so one white material serves the whole tree.
    tree.Add(meshes::Cylinder(0.15f, 1.0f, 8), glm::translate(glm::mat4(1.0f), {0, 0.5f, 0}), glm::vec4(0.55f, 0.35f, 0.2f, 1));
    tree.Add(meshes::Cone(0.7f, 1.6f, 10), glm::translate(glm::mat4(1.0f), {0, 1.8f, 0}), glm::vec4(0.2f, 0.6f, 0.3f, 1));
    auto treeMesh = std::make_shared<Mesh>(tree.Build("tree"));
    auto treeMaterial = Material::Lit({1, 1, 1, 1});
    treeMaterial->flatShading = true;
    // Four columns and three rows behind the other objects. Tree 5 is column 1, row 1, at x = -8 +
    // 5 = -3 and z = -6 - 7 = -13.
    for (int i = 0; i < 12; ++i) AddObject(scene, treeMesh, treeMaterial, {-8.0f + (i % 4) * 5.0f, 0, -6.0f - (i / 4) * 7.0f});
    AddObject(scene, std::make_shared<Mesh>(meshes::Sphere(0.5f, 6, 10)), Material::Transparent({1, 1, 1, 0.45f}), {-2, 0.5f, 3});
    GameObject& puff = scene.CreateObject("Puff");
    puff.transform().SetPosition({1.5f, 0.2f, 1});
    ParticleSystem& particles = puff.AddComponent<ParticleSystem>();
    // The seed is set before Emit so that the burst is repeatable. Simulate then advances it by
    // hand, because the screenshot path renders straight after loading and never steps the engine.
    particles.seed = 7;
    particles.Emit(40);
    particles.Simulate(0.25f);
    GameObject& label = scene.CreateObject("Label");
    label.transform().SetPosition({-3, 2.2f, 0});
    Text3D& text = label.AddComponent<Text3D>("+25$");
    text.size = 1.0f;
    text.colour = {1, 0.95f, 0.3f, 1};
    text.outlineColour = {0.2f, 0.1f, 0, 1};
}

// Returns the exit code, so main can return the call directly. Bad arguments give 2; failures
// while running give 1.
int Usage(const char* message) {
    std::fprintf(stderr, "render_bench: %s\nusage: render_bench [--frames N] [--objects N] [--hidden] [--screenshot FILE.png]\n", message);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 300, objects = 2000;
    std::string screenshot;
    bool hidden = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Takes the next argument and advances i, so the loop does not read it again as an option.
        // At the end of the list it returns null and leaves i alone.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--frames" || arg == "--objects") {
            const char* v = value();
            // A missing value and text that is not a number both become 0 and are refused below.
            // Frames is therefore at least 1, which the mean, the percentiles and sorted.back()
            // depend on.
            const int n = v ? std::atoi(v) : 0;
            if (n <= 0) return Usage((arg + " needs a positive number").c_str());
            (arg == "--frames" ? frames : objects) = n;
        } else if (arg == "--hidden") {
            hidden = true;
        } else if (arg == "--screenshot") {
            const char* v = value();
            if (!v) return Usage("--screenshot needs a file name");
            screenshot = v;
        } else {
            return Usage(("unknown argument '" + arg + "'").c_str());
        }
    }

    GraphicsSettings settings;
    settings.mode = hidden ? WindowMode::Hidden : WindowMode::Headless;
    settings.width = kWidth;
    settings.height = kHeight;
    std::string error;
    // The device is declared before the renderer and the engine, so it is destroyed after both.
    auto device = GraphicsDevice::Create(settings, &error);
    if (!device) {
        std::fprintf(stderr, "render_bench: %s\n", error.c_str());
        return 1;
    }
    auto renderer = CreateGlRenderer(*device);
    Engine engine;
    std::vector<GameObject*> turning;
    engine.scenes().Register("Bench", [&](Scene& scene) {
        if (screenshot.empty())
            turning = BuildBenchScene(scene, objects);
        else
            BuildShowcase(scene);
    });
    engine.scenes().LoadNow("Bench");
    Scene& scene = *engine.activeScene();
    const glm::ivec2 size = device->drawableSize();

    if (!screenshot.empty()) {
        renderer->RenderFrame(scene, size.x, size.y);
        const PixelBuffer pixels = device->ReadPixels();
        // GL reads pixels from the bottom row up, while PNG stores the top row first.
        const std::vector<uint8_t> rows = pixels.TopDownRows();
        if (!stbi_write_png(screenshot.c_str(), pixels.width, pixels.height, 4, rows.data(), pixels.width * 4)) {
            std::fprintf(stderr, "render_bench: could not write %s\n", screenshot.c_str());
            return 1;
        }
        std::printf("wrote %s (%d x %d), %d draw calls\n", screenshot.c_str(), pixels.width, pixels.height,
                    renderer->stats().drawCalls);
        std::printf("RESULT render_bench screenshot=1 draw_calls=%d\n", renderer->stats().drawCalls);
        return 0;
    }

    std::printf("device: %s via %s, drawable %d x %d\n", device->rendererName().c_str(), device->videoDriver().c_str(),
                size.x, size.y);
    Transform& camera = Camera::MainOf(scene)->transform();
    std::vector<double> ms;
    ms.reserve(frames);
    // Ten extra frames run first and are not recorded, so ms ends up with exactly `frames`
    // entries.
    for (int f = 0; f < frames + 10; ++f) {
        for (GameObject* o : turning) o->transform().Rotate({0, 2.0f, 0});
        // Only the position changes; the camera keeps the direction set at creation, so the view
        // slides sideways by up to 3 units.
        camera.SetPosition({std::sin(f * 0.01f) * 3.0f, 38, 46});
        // The clock starts after the objects and camera have moved and stops before Swap, so
        // neither scene updates nor waiting for the display counts.
        const auto start = std::chrono::steady_clock::now();
        renderer->RenderFrame(scene, size.x, size.y);
        // GL calls may return before the work is done; without this wait the time would cover
        // little more than submission.
        glFinish();
        const auto end = std::chrono::steady_clock::now();
        device->Swap();
        if (f >= 10) ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());  // 10 warm-up frames
    }
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    const double mean = std::accumulate(ms.begin(), ms.end(), 0.0) / ms.size();
    // Truncates p * size to an index into the ascending times. With 300 frames, 0.5 gives index
    // 150; with one frame every percentile is that frame. The min keeps the index valid should p
    // reach 1.
    auto pct = [&](double p) { return sorted[std::min(sorted.size() - 1, static_cast<size_t>(p * sorted.size()))]; };
    // Belongs to the GL renderer, so the draw calls in the closing RESULT line are its own and not
    // the planner's.
    const FrameStats& s = renderer->stats();
    std::printf("objects %d, frames %d: draw calls %d, batches %d, instances %d, triangles %lld\n", objects, frames,
                s.drawCalls, s.batches, s.instances, static_cast<long long>(s.triangles));
    std::printf("frame ms: mean %.3f  p50 %.3f  p99 %.3f  max %.3f\n", mean, pct(0.5), pct(0.99), sorted.back());

    // The CPU share: the same frames planned by the null renderer (collect, cull, sort, batch).
    auto planner = CreateNullRenderer();
    // The camera stays where the last timed frame left it. Unlike the GL timing, this span
    // includes turning the objects, and it has no warm-up frames.
    const auto planStart = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) {
        for (GameObject* o : turning) o->transform().Rotate({0, 2.0f, 0});
        planner->RenderFrame(scene, size.x, size.y);
    }
    const double planMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - planStart).count() / frames;
    std::printf("planning only (null renderer): %.3f ms per frame\n", planMs);
    std::printf("RESULT render_bench objects=%d draw_calls=%d mean_ms=%.3f p99_ms=%.3f plan_ms=%.3f\n", objects,
                s.drawCalls, mean, pct(0.99), planMs);
    return 0;
}
