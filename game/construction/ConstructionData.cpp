/*
 * Turns the three opened construction documents into one ConstructionData and stops at the first
 * value that breaks a rule. Buildings are read first, because each site must name one of them; the
 * look comes last and depends on neither. Optional fields fall back to the defaults in the
 * structs, and a site's economy falls back to its area's. Small helpers do the range checks, so a
 * value is checked before it is stored. SiteLayout later derives a site's plot from the loaded
 * look and building.
 */
#include "game/construction/ConstructionData.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "platform/data/DataReader.h"

namespace {

// What the loaders accept: enough for any layout a designer means, nothing a player's machine
// would choke on.
constexpr size_t kMaxAreas = 64;
constexpr size_t kMaxSitesPerArea = 16;
constexpr size_t kMaxBuildings = 256;
constexpr size_t kMaxLevels = 16;
constexpr size_t kMaxPileSpots = 64;
// Sums stay well inside int32_t: 64 areas of 16 sites needing 10000 of each of three kinds come to
// 30,720,000.
constexpr int32_t kMaxNeed = 10000;
constexpr int32_t kMaxMoney = 1000000;
constexpr int32_t kMaxBanknotes = 200;
constexpr float kMaxSeconds = 3600.0f;
// The error texts of BoundedVec3 and ReadSize2 spell these two limits out as 1000 and 100, so
// change them together.
constexpr float kMaxExtent = 1000.0f;  // metres, for positions and offsets
constexpr float kMaxSize = 100.0f;     // metres, for footprints, pads and the like

// Both bounds are allowed values. The fallback passes through the same check, so a default outside
// the range fails too.
int32_t WholeInRange(const engine::DataReader& object, std::string_view field, int32_t fallback, int32_t low,
                     int32_t high) {
    const int32_t v = object.Int(field, fallback);
    if (v < low || v > high)
        object[field].Fail("a whole number from " + std::to_string(low) + " to " + std::to_string(high));
    return v;
}

float PositiveFloat(const engine::DataReader& object, std::string_view field, float fallback, float high) {
    const float v = object.Float(field, fallback);
    // Written as a negated "in range" test so that NaN, for which every comparison is false, is
    // rejected as well. The message drops any fraction of the limit; the limits passed here are
    // whole numbers.
    if (!(v > 0.0f && v <= high)) object[field].Fail("a number above 0 and at most " + std::to_string(static_cast<int>(high)));
    return v;
}

glm::vec3 BoundedVec3(const engine::DataReader& value) {
    const glm::vec3 v = value.Vec3();
    // The negated test rejects NaN along with values that are too large.
    for (int i = 0; i < 3; ++i)
        if (!(std::abs(v[i]) <= kMaxExtent)) value.Fail("three numbers from -1000 to 1000");
    return v;
}

glm::vec3 BoundedVec3(const engine::DataReader& object, std::string_view field, glm::vec3 fallback) {
    auto value = object.Optional(field);
    return value ? BoundedVec3(*value) : fallback;
}

glm::vec2 ReadSize2(const engine::DataReader& value) {
    // The second number is a z extent although it is stored in the vector's y.
    if (value.Size() != 2) value.Fail("[x, z]");
    const glm::vec2 size(value[0].Float(), value[1].Float());
    if (!(size.x > 0.0f && size.y > 0.0f && size.x <= kMaxSize && size.y <= kMaxSize))
        value.Fail("two sizes above 0 and at most 100");
    return size;
}

glm::vec4 ColourOr(const engine::DataReader& object, std::string_view field, glm::vec4 fallback) {
    auto c = object.Optional(field);
    return c ? ReadColour(*c) : fallback;
}

// The economy comes in by value as the set of defaults, and only the fields present replace it.
// With an area paying 5 every 0.67 s, a site that gives just "every": 2 pays 5 every 2 s, and the
// area's own copy is unchanged. Amounts and the banknote limit may be 0, but the intervals must be
// above 0.
SiteEconomy ReadEconomy(const engine::DataReader& object, SiteEconomy economy) {
    if (auto payout = object.Optional("payout")) {
        payout->AllowOnlyFields({"value", "every"});
        economy.payout = WholeInRange(*payout, "value", economy.payout, 0, kMaxMoney);
        economy.payoutEvery = PositiveFloat(*payout, "every", economy.payoutEvery, kMaxSeconds);
    }
    if (auto notes = object.Optional("banknotes")) {
        notes->AllowOnlyFields({"value", "every", "limit"});
        economy.banknoteValue = WholeInRange(*notes, "value", economy.banknoteValue, 0, kMaxMoney);
        economy.banknoteEvery = PositiveFloat(*notes, "every", economy.banknoteEvery, kMaxSeconds);
        economy.banknoteLimit = WholeInRange(*notes, "limit", economy.banknoteLimit, 0, kMaxBanknotes);
    }
    return economy;
}

// Site keys become stored keys: plain letters, digits and underscores keep them readable in a save.
bool IsPlainKey(const std::string& key) {
    // The empty test is needed because all_of is true for an empty range. The parameter is
    // unsigned char because isalnum is undefined for negative values, which a plain char can hold
    // for non-ASCII bytes.
    return !key.empty() && std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

void LoadBuildings(const engine::DataReader& file, ConstructionData& data) {
    file.AllowOnlyFields({"buildings"});
    // The count is checked before the first building is parsed, so an oversized file fails early.
    if (file["buildings"].Fields().size() > kMaxBuildings)
        file["buildings"].Fail("at most " + std::to_string(kMaxBuildings) + " buildings");
    file["buildings"].ForEachField([&](const std::string& name, const engine::DataReader& b) {
        b.AllowOnlyFields({"footprint", "height", "levels"});
        BuildingDescription building;
        building.name = name;
        building.footprint = ReadSize2(b["footprint"]);
        // Height has to be read before the levels, because the default money spawn point below is
        // worked out from it.
        building.height = PositiveFloat(b, "height", building.height, kMaxSize);
        const engine::DataReader levels = b["levels"];
        // Called for its range check; the returned size isn't used.
        levels.Size(1, kMaxLevels);
        levels.ForEach([&](const engine::DataReader& l) {
            l.AllowOnlyFields({"parts", "pulse", "moneySpawn"});
            BuildingLevelDescription level;
            level.model = ReadModel(l["parts"]);
            if (level.model.parts.empty()) l["parts"].Fail("at least one part");
            if (auto pulse = l.Optional("pulse")) {
                // An empty pulse list is accepted, and a missing one leaves the level without
                // pulsing parts. Names are matched against the parts of this level alone, so a
                // part that exists only in another level is refused.
                for (size_t i = 0; i < pulse->Size(0, kMaxModelParts); ++i) {
                    const std::string part = (*pulse)[i].String();
                    const bool known = std::any_of(level.model.parts.begin(), level.model.parts.end(),
                                                   [&](const PartDescription& p) { return p.name == part; });
                    if (!known) (*pulse)[i].Fail("the name of one of the level's parts");
                    level.pulse.push_back(part);
                }
            }
            // By default payouts start 0.6 above the building's height: a height of 4 gives (0,
            // 4.6, 0).
            level.moneySpawn = BoundedVec3(l, "moneySpawn", glm::vec3(0.0f, building.height + 0.6f, 0.0f));
            building.levels.push_back(std::move(level));
        });
        data.buildings[name] = std::move(building);
    });
    if (data.buildings.empty()) file["buildings"].Fail("at least one building");
}

void LoadAreas(const engine::DataReader& file, ConstructionData& data) {
    file.AllowOnlyFields({"areas"});
    const engine::DataReader areas = file["areas"];
    areas.Size(1, kMaxAreas);
    // Kept outside the area loop so that keys are unique across the whole file. Two sites sharing
    // a key would share their stored flag and remaining counts.
    std::map<std::string, std::string> keyOwner;  // site key -> "areas[i].sites[j]"
    for (size_t a = 0; a < areas.Size(); ++a) {
        const engine::DataReader area = areas[a];
        area.AllowOnlyFields({"name", "payout", "banknotes", "sites"});
        AreaDescription desc;
        // The default name counts from zero, so the first unnamed area is "Area 0".
        desc.name = area.String("name", "Area " + std::to_string(a));
        const SiteEconomy economy = ReadEconomy(area, SiteEconomy{});
        const engine::DataReader sites = area["sites"];
        sites.Size(1, kMaxSitesPerArea);
        for (size_t s = 0; s < sites.Size(); ++s) {
            const engine::DataReader site = sites[s];
            site.AllowOnlyFields({"key", "building", "position", "heading", "needs", "payout", "banknotes"});
            SiteDescription out;
            // Set before the key is checked, because the key map stores it as the owner's
            // description.
            out.where = "areas[" + std::to_string(a) + "].sites[" + std::to_string(s) + "]";
            out.key = site["key"].String();
            if (!IsPlainKey(out.key)) site["key"].Fail("a key of letters, digits and '_'");
            // emplace leaves an existing entry untouched, so on a duplicate the iterator points at
            // the earlier site and the message can name both.
            if (auto [it, fresh] = keyOwner.emplace(out.key, out.where); !fresh)
                site["key"].Fail("a key no other site uses; '" + out.key + "' is also the key of " + it->second);
            out.building = site["building"].String();
            // This check is what lets BuildingOf use at() for a loaded site without it throwing.
            if (!data.buildings.count(out.building)) site["building"].Fail("the name of a building in buildings.json");
            out.position = BoundedVec3(site["position"]);
            out.heading = site.FloatInRange("heading", 0.0f, -360.0f, 360.0f);
            const engine::DataReader needs = site["needs"];
            needs.AllowOnlyFields({"wood", "plastic", "iron"});
            static constexpr const char* kKinds[] = {"wood", "plastic", "iron"};
            // A kind left out needs 0. The order wood, plastic, iron must match the suffixes in
            // RemainingKey, since both are indexed by the same kind number.
            for (size_t k = 0; k < 3; ++k) out.needs[k] = WholeInRange(needs, kKinds[k], 0, 0, kMaxNeed);
            out.economy = ReadEconomy(site, economy);
            desc.sites.push_back(std::move(out));
        }
        data.areas.push_back(std::move(desc));
    }
}

void LoadLook(const engine::DataReader& file, ConstructionData& data) {
    file.AllowOnlyFields({"site", "banknote", "arrow", "playerCameraFov", "holeCameraFov", "fireworkColor"});

    // The look is filled in place: each optional field passes its present value as the fallback,
    // so leaving it out keeps the struct's default.
    SiteLook& look = data.site;
    const engine::DataReader site = file["site"];
    site.AllowOnlyFields({"padSize", "plotGap", "plotMargin", "padColor", "padEdgeColor", "plotColor", "ghostColor",
                          "outlineBackColor", "outlineFillColor", "outlineWidth", "labelHeight", "labelSpacing",
                          "labelTextSize", "iconScale", "labelColor", "labelOutlineColor", "cornerProp",
                          "cameraOffset", "cameraFieldOfView"});
    if (auto pad = site.Optional("padSize")) look.padSize = ReadSize2(*pad);
    look.plotGap = site.FloatInRange("plotGap", look.plotGap, 0.0f, kMaxSize);
    look.plotMargin = site.FloatInRange("plotMargin", look.plotMargin, 0.0f, kMaxSize);
    look.padColour = ColourOr(site, "padColor", look.padColour);
    look.padEdgeColour = ColourOr(site, "padEdgeColor", look.padEdgeColour);
    look.plotColour = ColourOr(site, "plotColor", look.plotColour);
    look.ghostColour = ColourOr(site, "ghostColor", look.ghostColour);
    look.outlineBackColour = ColourOr(site, "outlineBackColor", look.outlineBackColour);
    look.outlineFillColour = ColourOr(site, "outlineFillColor", look.outlineFillColour);
    look.outlineWidth = PositiveFloat(site, "outlineWidth", look.outlineWidth, kMaxSize);
    // Unlike the sizes around it, this height may be zero or negative, which places the labels at
    // or below the plot centre's level.
    look.labelHeight = site.FloatInRange("labelHeight", look.labelHeight, -kMaxSize, kMaxSize);
    look.labelSpacing = PositiveFloat(site, "labelSpacing", look.labelSpacing, kMaxSize);
    look.labelTextSize = PositiveFloat(site, "labelTextSize", look.labelTextSize, kMaxSize);
    look.iconScale = PositiveFloat(site, "iconScale", look.iconScale, kMaxSize);
    look.labelColour = ColourOr(site, "labelColor", look.labelColour);
    look.labelOutlineColour = ColourOr(site, "labelOutlineColor", look.labelOutlineColour);
    if (auto prop = site.Optional("cornerProp")) look.cornerProp = ReadModel(*prop);
    look.cameraOffset = BoundedVec3(site, "cameraOffset", look.cameraOffset);
    look.cameraFieldOfView = site.FloatInRange("cameraFieldOfView", look.cameraFieldOfView, 10.0f, 120.0f);

    BanknoteLook& note = data.banknote;
    const engine::DataReader banknote = file["banknote"];
    banknote.AllowOnlyFields({"parts", "collider", "motionSpeed", "pileSpots"});
    note.model = ReadModel(banknote["parts"]);
    note.colliderSize = BoundedVec3(banknote, "collider", note.colliderSize);
    // BoundedVec3 allows zero, negative and larger numbers, so the collider gets this tighter
    // check per axis. It also covers the default size when the field is left out.
    for (int i = 0; i < 3; ++i)
        if (!(note.colliderSize[i] > 0.0f && note.colliderSize[i] <= kMaxSize))
            banknote["collider"].Fail("three sizes above 0 and at most 100");
    note.motionSpeed = PositiveFloat(banknote, "motionSpeed", note.motionSpeed, 10000.0f);
    const engine::DataReader spots = banknote["pileSpots"];
    // At least one spot is demanded, so code that places banknotes can rely on a pile list that
    // isn't empty.
    spots.Size(1, kMaxPileSpots);
    spots.ForEach([&](const engine::DataReader& spot) { note.pileSpots.push_back(BoundedVec3(spot)); });

    ArrowLook& arrow = data.arrow;
    const engine::DataReader a = file["arrow"];
    a.AllowOnlyFields({"siteArrow", "centreArrow", "indicatorDistance", "height", "controlCenter"});
    arrow.siteArrow = ReadModel(a["siteArrow"]);
    arrow.centreArrow = ReadModel(a["centreArrow"]);
    arrow.indicatorDistance = a.FloatInRange("indicatorDistance", arrow.indicatorDistance, 0.0f, 100.0f);
    arrow.height = a.FloatInRange("height", arrow.height, -kMaxSize, kMaxSize);
    arrow.controlCenter = BoundedVec3(a, "controlCenter", arrow.controlCenter);

    auto readFov = [&](std::string_view field, FovRange& range) {
        const engine::DataReader fov = file[field];
        fov.AllowOnlyFields({"first", "last"});
        range.first = fov.FloatInRange("first", range.first, 10.0f, 120.0f);
        // The fallback for last is the first value just read, not the struct's default. A range
        // with only "first": 70 becomes 70 to 70, a constant field of view, instead of drifting to
        // 55.
        range.last = fov.FloatInRange("last", range.first, 10.0f, 120.0f);
    };
    readFov("playerCameraFov", data.playerFov);
    readFov("holeCameraFov", data.holeFov);
    data.fireworkColour = ColourOr(file, "fireworkColor", data.fireworkColour);
}

}  // namespace

std::string SiteDescription::RemainingKey(int kind) const {
    static constexpr const char* kSuffix[] = {"_wood", "_plastic", "_iron"};
    // A kind outside 0 to 2 is clamped rather than read past the array: -1 gives the wood key and
    // 7 the iron key. For the key "mill", kind 2 gives "mill_iron". Saved progress is stored under
    // these names, so changing a suffix would cut existing saves off from their counts.
    return key + kSuffix[std::clamp(kind, 0, 2)];
}

size_t ConstructionData::SiteCount() const {
    size_t n = 0;
    for (const AreaDescription& area : areas) n += area.sites.size();
    return n;
}

// LoadBuildings must run before LoadAreas, which looks up every site's building name in the map it
// fills.
ConstructionData ReadConstructionData(const engine::DataReader& buildings, const engine::DataReader& areas,
                                      const engine::DataReader& look) {
    ConstructionData data;
    LoadBuildings(buildings, data);
    LoadAreas(areas, data);
    LoadLook(look, data);
    return data;
}

// All three files are opened before the first one is interpreted. The language leaves the order of
// these arguments open, so if several can't be opened, which one is reported first isn't fixed.
ConstructionData LoadConstructionData(const std::filesystem::path& dataDir) {
    return ReadConstructionData(engine::DataReader::LoadFile(dataDir / "buildings.json"),
                                engine::DataReader::LoadFile(dataDir / "sale_areas.json"),
                                engine::DataReader::LoadFile(dataDir / "construction.json"));
}

// The plot is the footprint widened by the margin on both sides, and its centre lies behind the
// pad by half the pad, the gap and half the plot. With the default look and a 4 by 4 footprint the
// plot is 4.8 by 4.8 and its centre is at z = -(1.2 + 0.5 + 2.4) = -4.1. Its front edge is then at
// -1.7, which is 0.5 behind the pad's back edge at -1.2.
SiteGeometry SiteLayout(const SiteLook& look, const BuildingDescription& building) {
    SiteGeometry g;
    g.plotSize = building.footprint + glm::vec2(2.0f * look.plotMargin);
    g.plotCentre = glm::vec3(0.0f, 0.0f, -(look.padSize.y * 0.5f + look.plotGap + g.plotSize.y * 0.5f));
    return g;
}
