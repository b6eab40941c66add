/*
 * Reads a scenery file into SceneryData, checking each value as it goes and moving positions from
 * the platform's space into the world. Models are read before placements, so that a placement can
 * be checked against the names already loaded. Ground, models and placements may each be left out,
 * which leaves their lists empty. Range checks run on the numbers as written in the file, before
 * the origin is added.
 */
#include "game/models/SceneryData.h"

#include <cmath>
#include <string>

#include "platform/data/DataReader.h"

namespace {

// Bounds on what a scenery file may say: a few thousand flat patches and placed models make one
// mesh of some hundred thousand triangles at most.
constexpr float kMaxExtent = 1000.0f;  // metres, positions
// The failure texts below repeat these limits as plain numbers, so both have to change together.
constexpr float kMaxSize = 500.0f;     // metres, sizes
constexpr size_t kMaxPatches = 2000;
constexpr size_t kMaxPlacements = 2000;
constexpr size_t kMaxModels = 100;

// Both ends of the range are allowed, and NaN is refused because it fails the negated test.
glm::vec2 Vec2(const engine::DataReader& value, float low, float high, const std::string& expected) {
    if (value.Size() != 2) value.Fail(expected);
    const glm::vec2 v(value[size_t{0}].Float(), value[size_t{1}].Float());
    for (int i = 0; i < 2; ++i)
        if (!(v[i] >= low && v[i] <= high)) value.Fail(expected);
    return v;
}

glm::vec2 Point(const engine::DataReader& value) { return Vec2(value, -kMaxExtent, kMaxExtent, "two numbers from -1000 to 1000"); }

glm::vec2 Size(const engine::DataReader& value) {
    const glm::vec2 v = Vec2(value, 0.0f, kMaxSize, "two sizes above 0 and at most 500");
    // Vec2 lets its lower bound of 0 through, so zero sizes have to be refused separately.
    if (!(v.x > 0.0f && v.y > 0.0f)) value.Fail("two sizes above 0 and at most 500");
    return v;
}

// ReadColour accepts an alpha below 1; this narrows it for scenery, whose parts and patches end up
// in one mesh under an opaque material.
glm::vec4 OpaqueColour(const engine::DataReader& value) {
    const glm::vec4 c = ReadColour(value);
    if (c.a < 1.0f) value.Fail("an opaque colour (scenery is drawn in one opaque mesh)");
    return c;
}

GroundPatch ReadPatch(const engine::DataReader& p, glm::vec2 origin) {
    p.AllowOnlyFields({"shape", "center", "size", "radius", "heading", "color", "layer"});
    GroundPatch patch;
    const std::string shape = p.String("shape", "rect");
    if (shape == "circle") {
        patch.circle = true;
        const float r = p["radius"].Float();
        if (!(r > 0.0f && r <= kMaxSize)) p["radius"].Fail("a number above 0 and at most 500");
        // Stored as a diameter, as BuildScenery expects: radius 3 gives a size of (6, 6).
        patch.size = glm::vec2(2.0f * r);
    } else if (shape == "rect") {
        patch.size = Size(p["size"]);
    } else {
        p["shape"].Fail("rect or circle");
    }
    patch.centre = Point(p["center"]) + origin;
    patch.heading = p.FloatInRange("heading", 0.0f, -360.0f, 360.0f);
    patch.colour = OpaqueColour(p["color"]);
    // Without the field the patch keeps GroundPatch's default layer, 1.
    patch.layer = p.Int("layer", patch.layer);
    if (patch.layer < SceneryData::kLowestLayer || patch.layer > SceneryData::kHighestLayer)
        p["layer"].Fail("a whole number from -1 to 4");
    return patch;
}

}  // namespace

SceneryData LoadScenery(const std::filesystem::path& file, glm::vec3 origin) {
    const engine::DataReader root = engine::DataReader::LoadFile(file);
    root.AllowOnlyFields({"viewArea", "ground", "models", "placements"});
    SceneryData data;
    // Only x and z apply to the view area and the patches. The origin's height reaches the
    // placements alone; patches get theirs from BuildScenery's groundHeight.
    const glm::vec2 flatOrigin(origin.x, origin.z);

    const engine::DataReader view = root["viewArea"];
    view.AllowOnlyFields({"min", "max", "maxShift"});
    data.viewArea = {Point(view["min"]) + flatOrigin, Point(view["max"]) + flatOrigin};
    // Compared strictly, so an area without width or depth is refused, as are swapped corners.
    if (!(data.viewArea.max.x > data.viewArea.min.x && data.viewArea.max.y > data.viewArea.min.y))
        view["max"].Fail("a corner beyond 'min' along both x and z");
    data.maxShift = Vec2(view["maxShift"], 0.0f, 100.0f, "two numbers from 0 to 100");

    if (auto ground = root.Optional("ground")) {
        ground->Size(0, kMaxPatches);
        ground->ForEach([&](const engine::DataReader& p) { data.ground.push_back(ReadPatch(p, flatOrigin)); });
    }
    if (auto models = root.Optional("models")) {
        if (models->Fields().size() > kMaxModels) models->Fail("at most 100 models");
        models->ForEachField([&](const std::string& name, const engine::DataReader& parts) {
            ModelDescription model = ReadModel(parts);
            // A second pass over the raw parts, since ReadModel also accepts see-through colours.
            // Parts without a colour are white and opaque, so they need no check.
            parts.ForEach([](const engine::DataReader& part) {
                if (part.Has("color")) OpaqueColour(part["color"]);
            });
            data.models[name] = std::move(model);
        });
    }
    if (auto placements = root.Optional("placements")) {
        placements->Size(0, kMaxPlacements);
        placements->ForEach([&](const engine::DataReader& p) {
            p.AllowOnlyFields({"model", "position", "heading", "scale", "shadow"});
            SceneryPlacement placement;
            placement.model = p["model"].String();
            // BuildScenery looks the model up by this name with at(), which would throw if it were
            // missing.
            if (!data.models.count(placement.model)) p["model"].Fail("the name of a model in 'models'");
            placement.position = p["position"].Vec3();
            for (int i = 0; i < 3; ++i)
                if (!(std::abs(placement.position[i]) <= kMaxExtent)) p["position"].Fail("three numbers from -1000 to 1000");
            // Added after the range check, so the limit holds for the local position, and the
            // world position may lie beyond it.
            placement.position += origin;
            placement.heading = p.FloatInRange("heading", 0.0f, -360.0f, 360.0f);
            if (auto scale = p.Optional("scale")) {
                const std::string expected = "a scale from 0.05 to 100, or three of them [x, y, z]";
                // A single number scales all three axes alike: 2 becomes (2, 2, 2). The lower
                // limit keeps out zero and negative scales, which would flatten or mirror the
                // model.
                placement.scale = scale->IsArray() ? scale->Vec3() : glm::vec3(scale->Float());
                for (int i = 0; i < 3; ++i)
                    if (!(placement.scale[i] >= 0.05f && placement.scale[i] <= 100.0f)) scale->Fail(expected);
            }
            // Size refuses 0, so a placement goes without a shadow by leaving the field out, which
            // keeps the default (0, 0).
            if (auto shadow = p.Optional("shadow")) placement.shadow = Size(*shadow);
            data.placements.push_back(std::move(placement));
        });
    }
    return data;
}
