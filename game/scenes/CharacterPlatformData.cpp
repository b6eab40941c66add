/*
 * Reads and checks the platform's files before a scene is built from them.
 * LoadCharacterPlatformLayout turns character_platform.json into a layout: it reads positions
 * local to the platform, checks them against each other, and moves them into the world as its last
 * step. LoadCharacterPlatformData starts with that layout, adds what the other loaders return, and
 * then makes the one check that needs two of their results. Fields left out mostly keep the
 * defaults written in the structs; a missing scatter block is the exception.
 */
#include "game/scenes/CharacterPlatformData.h"

#include "platform/data/DataReader.h"

namespace {

// Metres; anything larger is no longer a platform a phone screen can show.
constexpr float kMaxExtent = 1000.0f;
// Each obstacle becomes an object with its own model, shadow, collider and navigation cut.
constexpr size_t kMaxObstacles = 100;
// Each scattered item is a physics body: a few hundred already slow every frame.
constexpr int kMaxScatterCount = 200;
// Each kept item is five stored keys, written when it moves and read back at every launch.
constexpr int kMaxLooseItems = 2000;

// The test is written as "not inside the range" because every comparison with NaN is false: `v <=
// 0 || v > kMaxExtent` would let NaN through.
float Positive(const engine::DataReader& object, std::string_view field) {
    const float v = object[field].Float();
    if (!(v > 0.0f && v <= kMaxExtent)) object[field].Fail("a number above 0 and at most 1000");
    return v;
}

// Returns a bool instead of failing itself, so each caller can report its own field and wording.
// NaN in any component gives false.
bool WithinExtent(glm::vec3 size) {
    return size.x > 0.0f && size.y > 0.0f && size.z > 0.0f && size.x <= kMaxExtent && size.y <= kMaxExtent &&
           size.z <= kMaxExtent;
}

// The shape decides which fields count. A box reads "size" and leaves radius and height at their
// defaults; a cylinder reads those two and leaves size alone. BuildObstacle picks the same set by
// `cylinder`, so a new shape needs a branch in both places.
PlatformObstacle ReadObstacle(const engine::DataReader& o) {
    o.AllowOnlyFields({"name", "position", "heading", "shape", "size", "radius", "height", "parts"});
    PlatformObstacle out;
    out.name = o.String("name", "Obstacle");
    out.position = o["position"].Vec3();
    out.heading = o.Float("heading", 0.0f);
    const std::string shape = o.String("shape", "box");
    if (shape == "box") {
        out.size = o["size"].Vec3();
        if (!WithinExtent(out.size)) o["size"].Fail("three sizes above 0 and at most 1000");
    } else if (shape == "cylinder") {
        out.cylinder = true;
        out.radius = Positive(o, "radius");
        out.height = Positive(o, "height");
    } else {
        o["shape"].Fail("box or cylinder");
    }
    out.model = ReadModel(o["parts"]);
    return out;
}

}  // namespace

CharacterPlatformLayout LoadCharacterPlatformLayout(const std::filesystem::path& file) {
    const engine::DataReader root = engine::DataReader::LoadFile(file);
    root.AllowOnlyFields({"origin", "ground", "character", "moneyTargetDepth", "scatter", "looseItems", "obstacles",
                          "upgradeArea"});
    CharacterPlatformLayout layout;
    // Passing the field's present value as the fallback keeps the defaults in one place, the
    // struct.
    layout.origin = root.Vec3("origin", layout.origin);

    const engine::DataReader ground = root["ground"];
    ground.AllowOnlyFields({"center", "size", "color", "rimColor"});
    layout.groundCenter = ground.Vec3("center", layout.groundCenter);
    const engine::DataReader size = ground["size"];
    // The count is checked before indexing, so a third number is refused instead of silently
    // dropped.
    if (size.Size() != 2) size.Fail("[width, depth]");
    layout.groundSize = {size[0].Float(), size[1].Float()};
    // The ground has no height in the file; the 1 only fills the y that WithinExtent tests.
    if (!WithinExtent({layout.groundSize.x, 1.0f, layout.groundSize.y}))
        size.Fail("a width and depth above 0 and at most 1000");
    if (auto c = ground.Optional("color")) layout.groundColour = ReadColour(*c);
    if (auto c = ground.Optional("rimColor")) layout.rimColour = ReadColour(*c);

    const engine::DataReader character = root["character"];
    character.AllowOnlyFields({"position", "heading"});
    layout.characterStart = character["position"].Vec3();
    layout.characterHeading = character.Float("heading", 0.0f);
    const glm::vec2 half = layout.groundSize * 0.5f;
    // Both points are still local here, and both move by the same origin later, so the result also
    // holds in the world. A ground 20 wide centred on 0 accepts x from -10 to 10, edges included;
    // y is not checked.
    const glm::vec3 fromCenter = layout.characterStart - layout.groundCenter;
    if (std::abs(fromCenter.x) > half.x || std::abs(fromCenter.z) > half.y)
        character["position"].Fail("a point on the ground");

    layout.moneyTargetDepth = root.Float("moneyTargetDepth", layout.moneyTargetDepth);
    if (!(layout.moneyTargetDepth > 0.0f && layout.moneyTargetDepth <= kMaxExtent))
        root["moneyTargetDepth"].Fail("a number above 0 and at most 1000");

    if (auto scatter = root.Optional("scatter")) {
        scatter->AllowOnlyFields({"center", "radius", "count"});
        layout.scatterCenter = (*scatter)["center"].Vec3();
        layout.scatterRadius = (*scatter)["radius"].Float();
        if (!(layout.scatterRadius >= 0.0f && layout.scatterRadius <= kMaxExtent))
            (*scatter)["radius"].Fail("a number from 0 to 1000");
        layout.scatterCount = (*scatter)["count"].Int();
        if (layout.scatterCount < 0 || layout.scatterCount > kMaxScatterCount)
            (*scatter)["count"].Fail("a whole number from 0 to " + std::to_string(kMaxScatterCount));
    } else {
        // Without the block nothing is scattered; the struct's default of 12 would otherwise apply
        // around a centre nobody chose.
        layout.scatterCount = 0;
    }

    if (auto loose = root.Optional("looseItems")) {
        loose->AllowOnlyFields({"kept"});
        // Here a missing block does keep the default, 400. A value of 0 is allowed.
        layout.looseItemsKept = (*loose)["kept"].Int();
        if (layout.looseItemsKept < 0 || layout.looseItemsKept > kMaxLooseItems)
            (*loose)["kept"].Fail("a whole number from 0 to " + std::to_string(kMaxLooseItems));
    }

    if (auto obstacles = root.Optional("obstacles")) {
        // The count is checked before the first obstacle and its model are read.
        obstacles->Size(0, kMaxObstacles);
        obstacles->ForEach([&](const engine::DataReader& o) { layout.obstacles.push_back(ReadObstacle(o)); });
    }

    if (auto area = root.Optional("upgradeArea")) {
        area->AllowOnlyFields({"position", "size", "marker"});
        if (auto marker = area->Optional("marker")) {
            marker->AllowOnlyFields({"height", "bounce", "bounceSpeed"});
            layout.upgradeMarkerHeight = marker->FloatInRange("height", layout.upgradeMarkerHeight, 0.5f, 10.0f);
            layout.upgradeMarkerBounce = marker->FloatInRange("bounce", layout.upgradeMarkerBounce, 0.0f, 5.0f);
            layout.upgradeMarkerBounceSpeed = marker->FloatInRange("bounceSpeed", layout.upgradeMarkerBounceSpeed, 0.0f, 10.0f);
        }
        layout.upgradeAreaPosition = (*area)["position"].Vec3();
        // Only the middle of the area is held to the ground: with an edge at x = 10, a 3.2 wide
        // area placed at 10 reaches 11.6.
        const glm::vec3 fromGround = layout.upgradeAreaPosition - layout.groundCenter;
        if (std::abs(fromGround.x) > half.x || std::abs(fromGround.z) > half.y)
            (*area)["position"].Fail("a point on the ground");
        const engine::DataReader areaSize = (*area)["size"];
        if (areaSize.Size() != 2) areaSize.Fail("[width, depth]");
        layout.upgradeAreaSize = {areaSize[0].Float(), areaSize[1].Float()};
        if (!(layout.upgradeAreaSize.x >= 1.0f && layout.upgradeAreaSize.y >= 1.0f && layout.upgradeAreaSize.x <= 20.0f &&
              layout.upgradeAreaSize.y <= 20.0f))
            areaSize.Fail("a width and depth from 1 to 20");
    }

    // Everything above was read local to the platform; from here on positions are in the world.
    layout.groundCenter += layout.origin;
    // Each position in the layout has to be moved exactly once, so a new one needs a line here.
    // Defaults are local too and move along: with an origin of (0, -50, 0) the default upgrade
    // area lands at (12, -50, 11). `origin` itself stays as read, for the scenery and
    // construction.
    layout.characterStart += layout.origin;
    layout.scatterCenter += layout.origin;
    layout.upgradeAreaPosition += layout.origin;
    for (PlatformObstacle& o : layout.obstacles) o.position += layout.origin;
    return layout;
}

CharacterPlatformData LoadCharacterPlatformData(const std::filesystem::path& dataDir) {
    CharacterPlatformData data;
    // The layout comes first because the scenery below is placed by its origin.
    data.layout = LoadCharacterPlatformLayout(dataDir / "character_platform.json");
    data.player = LoadPlayerSettings(dataDir);
    data.upgrades = LoadUpgradeSettings(dataDir / "upgrades.json");
    data.carrying = LoadCarryingData(dataDir);
    data.construction = LoadConstructionData(dataDir);
    data.scenery = LoadScenery(dataDir / "character_scenery.json", data.layout.origin);
    // The patterns and the areas come from separate loaders, so their counts can be compared only
    // here. Three areas with two patterns are refused; three with five pass, and the extra
    // patterns do no harm to this check.
    const size_t patterns = data.carrying.arrangement->_Collectables2().size();
    if (patterns < data.construction.areas.size())
        throw engine::DataError((dataDir / "drop_patterns.json").string(), "patterns",
                                "expected a pattern for each of the " + std::to_string(data.construction.areas.size()) +
                                    " sale areas of sale_areas.json, found " + std::to_string(patterns));
    return data;
}
