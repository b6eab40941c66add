/*
 * Turns the hole mode's JSON files into HoleTuning and HoleWorld, checking values as they are
 * read. Each object first names the fields it accepts, so a misspelt one is reported instead of
 * silently leaving a default in force. Optional fields fall back on the initial values of the
 * structs in the header, while checks that compare fields run on the final values, defaults
 * included. In the world file the models are read before the tiers, because every placed object
 * must name one of them.
 */
#include "game/hole/HoleData.h"

#include <cmath>
#include <string>

#include "platform/data/DataReader.h"

namespace {

// Bounds on what the files may say, so that no value the game cannot mean gets in.
constexpr float kMaxExtent = 1000.0f;  // metres, positions and offsets
constexpr float kMaxSize = 100.0f;     // metres, sizes
constexpr int kMaxEntries = 5000;      // objects per tier, models
constexpr int kMaxMoney = 100000;
constexpr int kMaxCoins = 20;

// The fallback is returned without a range check, so a default has to be valid by itself. The
// limit is cut to a whole number in the message, so pass whole limits.
float Positive(const engine::DataReader& object, std::string_view field, float fallback, float high = kMaxSize) {
    if (!object.Has(field)) return fallback;
    const float v = object[field].Float();
    // Written as a negated range so that NaN, which fails every comparison, is rejected too; v <=
    // 0 || v > high would let it through.
    if (!(v > 0.0f && v <= high)) object[field].Fail("a number above 0 and at most " + std::to_string(static_cast<int>(high)));
    return v;
}

glm::vec3 Bounded(const engine::DataReader& value) {
    const glm::vec3 v = value.Vec3();
    // The negated test catches NaN here as well, on each axis.
    for (int i = 0; i < 3; ++i)
        if (!(std::abs(v[i]) <= kMaxExtent)) value.Fail("three numbers from -1000 to 1000");
    return v;
}

glm::vec3 Bounded(const engine::DataReader& object, std::string_view field, glm::vec3 fallback) {
    auto value = object.Optional(field);
    return value ? Bounded(*value) : fallback;
}

glm::vec4 Colour(const engine::DataReader& object, std::string_view field, glm::vec4 fallback) {
    if (auto c = object.Optional(field)) return ReadColour(*c);
    return fallback;
}

// Takes no fallback, unlike the readers above: the caller counts on the field being there.
int WholeInRange(const engine::DataReader& object, std::string_view field, int high) {
    const int v = object[field].Int();
    if (v < 0 || v > high) object[field].Fail("a whole number from 0 to " + std::to_string(high));
    return v;
}

}  // namespace

HoleTuning ReadHoleTuning(const engine::DataReader& root) {
    root.AllowOnlyFields({"ground", "hole", "camera", "switch", "pad", "timer"});
    // Starts with the defaults, and each read below passes the current value back in as its
    // fallback. Changing a default in the header therefore changes every data file that leaves the
    // field out.
    HoleTuning t;
    // The ground comes before the hole because the check of the hole's start needs the final width
    // and depth.
    const engine::DataReader ground = root["ground"];
    ground.AllowOnlyFields({"width", "depth", "rimSegments", "color", "edgeColor", "edgeThickness"});
    t.groundWidth = Positive(ground, "width", t.groundWidth);
    t.groundDepth = Positive(ground, "depth", t.groundDepth);
    // The bounds of the hole (x -18..18, z -10..9) and the widest opening must fit on it.
    if (t.groundWidth < 40.0f) ground["width"].Fail("at least 40 (the hole travels x -18..18)");
    if (t.groundDepth < 22.0f) ground["depth"].Fail("at least 22 (the hole travels z -10..9)");
    t.rimSegments = ground.Int("rimSegments", t.rimSegments);
    // 72 passes; 70 is in range but fails, as it leaves 2 when divided by 4.
    if (t.rimSegments < 16 || t.rimSegments > 512 || t.rimSegments % 4 != 0)
        ground["rimSegments"].Fail("a multiple of 4 from 16 to 512");
    t.groundColour = Colour(ground, "color", t.groundColour);
    t.edgeColour = Colour(ground, "edgeColor", t.edgeColour);
    t.edgeThickness = Positive(ground, "edgeThickness", t.edgeThickness);

    const engine::DataReader hole = root["hole"];
    hole.AllowOnlyFields({"start", "openingRadius", "standartDistance", "detectorRadius", "pitDepth", "pitColor",
                          "rimGlowColor", "steeringDeadZone"});
    t.holeStart = Bounded(hole, "start", t.holeStart);
    // Read before the start is checked, since the radius counts towards the distance from the
    // ground's middle. With the defaults, z gives 5 + 1 = 6 against 30 / 2 - 0.5 = 14.5, so half a
    // metre of ground always remains beyond the opening.
    t.openingRadius = Positive(hole, "openingRadius", t.openingRadius, 3.0f);
    // The opening is cut at the start: on the surface, inside the hole's bounds, clear of the edges.
    if (t.holeStart.y != 0.0f || t.holeStart.x < -18.0f || t.holeStart.x > 18.0f || t.holeStart.z < -10.0f ||
        t.holeStart.z > 9.0f || std::abs(t.holeStart.x) + t.openingRadius > 0.5f * t.groundWidth - 0.5f ||
        std::abs(t.holeStart.z) + t.openingRadius > 0.5f * t.groundDepth - 0.5f)
        hole["start"].Fail("a point at height 0 within x -18..18 and z -10..9, its opening clear of the ground's edges");
    t.standartDistance = Positive(hole, "standartDistance", t.standartDistance, 10.0f);
    // The comparison also covers defaults: a file that raises openingRadius to 1.2 and leaves out
    // standartDistance (1.05) fails here, so the two have to be changed together.
    if (t.standartDistance < t.openingRadius) hole["standartDistance"].Fail("at least openingRadius (it finds the rim)");
    t.detectorRadius = Positive(hole, "detectorRadius", t.detectorRadius, 5.0f);
    t.pitDepth = Positive(hole, "pitDepth", t.pitDepth, 20.0f);
    t.pitColour = Colour(hole, "pitColor", t.pitColour);
    t.rimGlowColour = Colour(hole, "rimGlowColor", t.rimGlowColour);
    t.steeringDeadZone = hole.FloatInRange("steeringDeadZone", t.steeringDeadZone, 0.0f, 200.0f);

    const engine::DataReader camera = root["camera"];
    camera.AllowOnlyFields({"offset", "pitch", "fieldOfView", "followLead", "seeThrough"});
    t.cameraOffset = Bounded(camera, "offset", t.cameraOffset);
    // The range stops short of both straight down (-90) and level (0).
    t.cameraPitch = camera.FloatInRange("pitch", t.cameraPitch, -89.0f, -10.0f);
    t.cameraFieldOfView = camera.FloatInRange("fieldOfView", t.cameraFieldOfView, 20.0f, 100.0f);
    t.cameraFollowLead = camera.FloatInRange("followLead", t.cameraFollowLead, -20.0f, 20.0f);
    const engine::DataReader seeThrough = camera["seeThrough"];
    seeThrough.AllowOnlyFields({"alpha", "fadeSeconds", "margin"});
    t.seeThroughAlpha = seeThrough.FloatInRange("alpha", t.seeThroughAlpha, 0.0f, 1.0f);
    // Zero is accepted, so code that divides by the fade time has to allow for it.
    t.seeThroughSeconds = seeThrough.FloatInRange("fadeSeconds", t.seeThroughSeconds, 0.0f, 5.0f);
    t.seeThroughMargin = seeThrough.FloatInRange("margin", t.seeThroughMargin, 0.0f, 5.0f);

    const engine::DataReader sw = root["switch"];
    sw.AllowOnlyFields({"firstFog", "lastFog", "panelDelay"});
    t.firstFog = Positive(sw, "firstFog", t.firstFog, kMaxExtent);
    t.lastFog = Positive(sw, "lastFog", t.lastFog, kMaxExtent);
    // The gap must be more than 8: with firstFog at 40, a lastFog of 48 still fails. Raising
    // firstFog alone can therefore break a file that was valid.
    if (t.lastFog <= t.firstFog + 8.0f) sw["lastFog"].Fail("more than firstFog + 8");
    t.panelDelay = sw.FloatInRange("panelDelay", t.panelDelay, 0.0f, 10.0f);

    const engine::DataReader pad = root["pad"];
    pad.AllowOnlyFields({"position", "radius", "color"});
    t.padPosition = Bounded(pad, "position", t.padPosition);
    t.padRadius = Positive(pad, "radius", t.padRadius, 10.0f);
    t.padColour = Colour(pad, "color", t.padColour);

    const engine::DataReader timer = root["timer"];
    timer.AllowOnlyFields({"pulseColor"});
    t.timerPulseColour = Colour(timer, "pulseColor", t.timerPulseColour);
    return t;
}

HoleWorld ReadHoleWorld(const engine::DataReader& root) {
    root.AllowOnlyFields({"lockedColor", "lockedSaturation", "refillBelow", "models", "tiers"});
    HoleWorld w;
    // Without the field the struct's 0 stays, which means no refill.
    if (auto below = root.Optional("refillBelow")) {
        w.refillBelow = below->Int();
        if (w.refillBelow < 0 || w.refillBelow > kMaxEntries) below->Fail("a whole number from 0 to " + std::to_string(kMaxEntries));
    }
    w.lockedColour = Colour(root, "lockedColor", w.lockedColour);
    w.lockedSaturation = root.FloatInRange("lockedSaturation", w.lockedSaturation, 0.0f, 1.0f);
    // Counted before the loop, so an oversized file is refused before any model is built.
    if (root["models"].Fields().size() > static_cast<size_t>(kMaxEntries)) root["models"].Fail("at most 5000 models");
    root["models"].ForEachField([&](const std::string& name, const engine::DataReader& m) {
        m.AllowOnlyFields({"parts", "collider"});
        EnvironmentModel model;
        model.model = ReadModel(m["parts"]);
        if (model.model.parts.empty() || model.model.parts.size() > 64) m["parts"].Fail("1 to 64 parts");
        const engine::DataReader collider = m["collider"];
        collider.AllowOnlyFields({"size", "center"});
        model.colliderSize = collider["size"].Vec3();
        for (int i = 0; i < 3; ++i)
            if (!(model.colliderSize[i] > 0.0f && model.colliderSize[i] <= kMaxSize))
                collider["size"].Fail("three sizes above 0 and at most 100");
        // The default centre lifts the box by half its height so that its bottom lies at the
        // model's origin: a size of 2 in y gives a centre at 1. It needs colliderSize to be read
        // first.
        model.colliderCenter = Bounded(collider, "center", glm::vec3(0.0f, model.colliderSize.y * 0.5f, 0.0f));
        w.models[name] = std::move(model);
    });
    const engine::DataReader tiers = root["tiers"];
    // Exactly three, because the index in the file is the tier number and w.tiers has three slots.
    if (tiers.Size() != 3) tiers.Fail("three tier lists (small, medium, large)");
    for (size_t tier = 0; tier < 3; ++tier) {
        const engine::DataReader list = tiers[tier];
        if (!list.IsArray()) list.Fail("a list of objects");
        if (list.Size() > static_cast<size_t>(kMaxEntries)) list.Fail("at most 5000 objects");
        list.ForEach([&](const engine::DataReader& o) {
            o.AllowOnlyFields({"model", "position", "heading", "earnMoney", "coinCount"});
            EnvironmentDescription desc;
            desc.model = o["model"].String();
            // A name must match a key of models exactly; this lookup is why the models are filled
            // in first.
            if (!w.models.count(desc.model)) o["model"].Fail("the name of a model in 'models'");
            desc.position = Bounded(o["position"]);
            if (desc.position.y < 0.0f) o["position"].Fail("a point on or above the platform (height >= 0)");
            desc.heading = o.FloatInRange("heading", 0.0f, -360.0f, 360.0f);
            desc.earnMoney = WholeInRange(o, "earnMoney", kMaxMoney);
            desc.coinCount = WholeInRange(o, "coinCount", kMaxCoins);
            // Objects keep the order of the file. That matters in tier 2, where the first 450 are
            // the main objects and the rest the reserve, so inserting one early pushes another
            // over that border.
            w.tiers[tier].push_back(std::move(desc));
        });
    }
    const size_t large = w.tiers[2].size();
    // 450 large objects pass with an empty reserve; 449 fail.
    if (large < static_cast<size_t>(kMainTier2Entries))
        tiers[2].Fail("at least " + std::to_string(kMainTier2Entries) + " large objects (found " + std::to_string(large) + ")");
    return w;
}

// The files are read in turn and an error in one leaves the function at once, so a caller never
// receives a half-filled HoleData.
HoleData LoadHoleData(const std::filesystem::path& dataDir) {
    HoleData data;
    data.tuning = ReadHoleTuning(engine::DataReader::LoadFile(dataDir / "hole.json"));
    data.world = ReadHoleWorld(engine::DataReader::LoadFile(dataDir / "hole_world.json"));
    data.scenery = LoadScenery(dataDir / "hole_scenery.json");
    return data;
}
