/*
 * Loads the carrying settings from two JSON files into one CarryingData. Each section reader first
 * restricts the field names, then starts from its struct's defaults and overwrites them with
 * checked values, so the defaults live in the header alone. LoadCarryingData reads the drop
 * patterns first, then the sections of carrying.json.
 */
#include "game/carrying/CarryingData.h"

#include "platform/data/DataReader.h"

namespace {

// Sizes of carried things, in metres.
constexpr float kMaxSize = 10.0f;
constexpr size_t kMaxItemParts = 16;

float PositiveFloat(const engine::DataReader& object, std::string_view field, float fallback) {
    const float value = object.Float(field, fallback);
    // Written as a negated test so that NaN fails as well: 0 is refused, 10 is accepted. The
    // message spells out the limit, so change it together with kMaxSize.
    if (!(value > 0.0f && value <= kMaxSize)) object[field].Fail("a number above 0 and at most 10");
    return value;
}

ItemLook ReadItem(const engine::DataReader& item) {
    item.AllowOnlyFields({"parts", "collider"});
    ItemLook look;
    // The part count is checked against 1 to 16 before ReadModel goes through the parts.
    item["parts"].Size(1, kMaxItemParts);
    look.model = ReadModel(item["parts"]);
    look.colliderSize = item.Vec3("collider", look.colliderSize);
    // Each axis is checked by itself, so a collider of 0.6, 0, 0.6 fails on the second one.
    for (int i = 0; i < 3; ++i)
        if (!(look.colliderSize[i] > 0.0f && look.colliderSize[i] <= kMaxSize))
            item["collider"].Fail("sizes above 0 and at most 10");
    return look;
}

StackTuning ReadStack(const engine::DataReader& stack) {
    // A new tuning field has to be added to this list as well as read below, otherwise files that
    // use it are refused.
    stack.AllowOnlyFields({"stackStepOffset", "oscillationHalfLife", "scaleRatio", "scaleFrequency", "scaleDamping"});
    StackTuning t;
    t.stackStepOffset = PositiveFloat(stack, "stackStepOffset", t.stackStepOffset);
    t.oscillationHalfLife = stack.FloatInRange("oscillationHalfLife", t.oscillationHalfLife, 1.0f, 100.0f);
    t.scaleRatio = stack.FloatInRange("scaleRatio", t.scaleRatio, 1.0f, 5.0f);
    t.scaleFrequency = stack.FloatInRange("scaleFrequency", t.scaleFrequency, 1.0f, 10.0f);
    t.scaleDamping = stack.FloatInRange("scaleDamping", t.scaleDamping, 1.0f, 30.0f);
    return t;
}

MagnetTuning ReadMagnet(const engine::DataReader& magnet) {
    magnet.AllowOnlyFields({"triggerRadius", "offset", "fullText", "fullTextOffset", "fullTextSize"});
    MagnetTuning m;
    m.triggerRadius = PositiveFloat(magnet, "triggerRadius", m.triggerRadius);
    // Offsets are taken without a range check, since negative and zero components are valid
    // positions relative to the character.
    m.offset = magnet.Vec3("offset", m.offset);
    m.fullText = magnet.String("fullText", m.fullText);
    m.fullTextOffset = magnet.Vec3("fullTextOffset", m.fullTextOffset);
    m.fullTextSize = PositiveFloat(magnet, "fullTextSize", m.fullTextSize);
    return m;
}

GroundBobTuning ReadGroundBob(const engine::DataReader& bob) {
    bob.AllowOnlyFields({"positionFactor", "positionSpeed"});
    GroundBobTuning t;
    // Zero is allowed for both values here, unlike the sizes read through PositiveFloat, and it is
    // also their default.
    t.positionFactor = bob.FloatInRange("positionFactor", t.positionFactor, 0.0f, 5.0f);
    t.positionSpeed = bob.FloatInRange("positionSpeed", t.positionSpeed, 0.0f, 10.0f);
    return t;
}

}  // namespace

CarryingData LoadCarryingData(const std::filesystem::path& dataDir) {
    CarryingData data;
    data.arrangement =
        std::make_shared<CollectableArrangement>(CollectableArrangement::Load(dataDir / "drop_patterns.json"));

    engine::DataReader file = engine::DataReader::LoadFile(dataDir / "carrying.json");
    file.AllowOnlyFields({"items", "stack", "groundBob", "magnet"});
    engine::DataReader items = file["items"];
    // The order sets the index in data.items: wood 0, plastic 1, iron 2. Reordering the names
    // would give each kind another kind's model and collider.
    static constexpr const char* kKinds[3] = {"wood", "plastic", "iron"};
    items.AllowOnlyFields({"wood", "plastic", "iron"});
    for (int kind = 0; kind < 3; ++kind) data.items[static_cast<size_t>(kind)] = ReadItem(items[kKinds[kind]]);
    // These three sections may be left out; the member then keeps the defaults it was constructed
    // with. Items are read without that choice.
    if (auto stack = file.Optional("stack")) data.stack = ReadStack(*stack);
    if (auto bob = file.Optional("groundBob")) data.groundBob = ReadGroundBob(*bob);
    if (auto magnet = file.Optional("magnet")) data.magnet = ReadMagnet(*magnet);
    return data;
}
