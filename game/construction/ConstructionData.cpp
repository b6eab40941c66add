#include "game/construction/ConstructionData.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "platform/data/DataReader.h"

namespace {

int32_t WholeAtLeast(const engine::DataReader& object, std::string_view field, int32_t fallback, int32_t low) {
    const int32_t v = object.Int(field, fallback);
    if (v < low) object[field].Fail("a whole number >= " + std::to_string(low));
    return v;
}

float PositiveFloat(const engine::DataReader& object, std::string_view field, float fallback) {
    const float v = object.Float(field, fallback);
    if (!(v > 0.0f)) object[field].Fail("a number > 0");
    return v;
}

glm::vec2 ReadSize2(const engine::DataReader& value) {
    if (value.Size() != 2) value.Fail("[x, z]");
    const glm::vec2 size(value[0].Float(), value[1].Float());
    if (!(size.x > 0.0f && size.y > 0.0f)) value.Fail("two sizes > 0");
    return size;
}

glm::vec4 ColourOr(const engine::DataReader& object, std::string_view field, glm::vec4 fallback) {
    auto c = object.Optional(field);
    return c ? ReadColour(*c) : fallback;
}

SiteEconomy ReadEconomy(const engine::DataReader& object, SiteEconomy economy) {
    if (auto payout = object.Optional("payout")) {
        payout->AllowOnlyFields({"value", "every"});
        economy.payout = WholeAtLeast(*payout, "value", economy.payout, 0);
        economy.payoutEvery = PositiveFloat(*payout, "every", economy.payoutEvery);
    }
    if (auto notes = object.Optional("banknotes")) {
        notes->AllowOnlyFields({"value", "every", "limit"});
        economy.banknoteValue = WholeAtLeast(*notes, "value", economy.banknoteValue, 0);
        economy.banknoteEvery = PositiveFloat(*notes, "every", economy.banknoteEvery);
        economy.banknoteLimit = WholeAtLeast(*notes, "limit", economy.banknoteLimit, 0);
    }
    return economy;
}

// Site keys become stored keys: plain letters, digits and underscores keep them readable in a save.
bool IsPlainKey(const std::string& key) {
    return !key.empty() && std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

void LoadBuildings(const engine::DataReader& file, ConstructionData& data) {
    file.AllowOnlyFields({"buildings"});
    file["buildings"].ForEachField([&](const std::string& name, const engine::DataReader& b) {
        b.AllowOnlyFields({"footprint", "height", "levels"});
        BuildingSpec building;
        building.name = name;
        building.footprint = ReadSize2(b["footprint"]);
        building.height = PositiveFloat(b, "height", building.height);
        const engine::DataReader levels = b["levels"];
        if (levels.Size() == 0) levels.Fail("at least one level model");
        levels.ForEach([&](const engine::DataReader& l) {
            l.AllowOnlyFields({"parts", "pulse", "moneySpawn"});
            BuildingLevelSpec level;
            level.model = ReadModel(l["parts"]);
            if (level.model.parts.empty()) l["parts"].Fail("at least one part");
            if (auto pulse = l.Optional("pulse")) {
                for (size_t i = 0; i < pulse->Size(); ++i) {
                    const std::string part = (*pulse)[i].String();
                    const bool known = std::any_of(level.model.parts.begin(), level.model.parts.end(),
                                                   [&](const PartSpec& p) { return p.name == part; });
                    if (!known) (*pulse)[i].Fail("the name of one of the level's parts");
                    level.pulse.push_back(part);
                }
            }
            level.moneySpawn = l.Vec3("moneySpawn", glm::vec3(0.0f, building.height + 0.6f, 0.0f));
            building.levels.push_back(std::move(level));
        });
        data.buildings[name] = std::move(building);
    });
    if (data.buildings.empty()) file["buildings"].Fail("at least one building");
}

void LoadAreas(const engine::DataReader& file, ConstructionData& data) {
    file.AllowOnlyFields({"areas"});
    const engine::DataReader areas = file["areas"];
    if (areas.Size() == 0) areas.Fail("at least one sale area");
    std::map<std::string, std::string> keyOwner;  // site key -> "areas[i].sites[j]"
    for (size_t a = 0; a < areas.Size(); ++a) {
        const engine::DataReader area = areas[a];
        area.AllowOnlyFields({"name", "payout", "banknotes", "sites"});
        AreaSpec spec;
        spec.name = area.String("name", "Area " + std::to_string(a));
        const SiteEconomy economy = ReadEconomy(area, SiteEconomy{});
        const engine::DataReader sites = area["sites"];
        if (sites.Size() == 0) sites.Fail("at least one site");
        for (size_t s = 0; s < sites.Size(); ++s) {
            const engine::DataReader site = sites[s];
            site.AllowOnlyFields({"key", "building", "position", "heading", "needs", "payout", "banknotes"});
            SiteSpec out;
            out.where = "areas[" + std::to_string(a) + "].sites[" + std::to_string(s) + "]";
            out.key = site["key"].String();
            if (!IsPlainKey(out.key)) site["key"].Fail("a key of letters, digits and '_'");
            if (auto [it, fresh] = keyOwner.emplace(out.key, out.where); !fresh)
                site["key"].Fail("a key no other site uses; '" + out.key + "' is also the key of " + it->second);
            out.building = site["building"].String();
            if (!data.buildings.count(out.building)) site["building"].Fail("the name of a building in buildings.json");
            out.position = site["position"].Vec3();
            out.heading = site.Float("heading", 0.0f);
            const engine::DataReader needs = site["needs"];
            needs.AllowOnlyFields({"wood", "plastic", "iron"});
            static constexpr const char* kKinds[] = {"wood", "plastic", "iron"};
            for (size_t k = 0; k < 3; ++k) out.needs[k] = WholeAtLeast(needs, kKinds[k], 0, 0);
            out.economy = ReadEconomy(site, economy);
            spec.sites.push_back(std::move(out));
        }
        data.areas.push_back(std::move(spec));
    }
}

void LoadLook(const engine::DataReader& file, ConstructionData& data) {
    file.AllowOnlyFields({"site", "banknote", "arrow", "playerCameraFov", "holeCameraFov", "fireworkColor"});

    SiteLook& look = data.site;
    const engine::DataReader site = file["site"];
    site.AllowOnlyFields({"padSize", "plotGap", "plotMargin", "padColor", "padEdgeColor", "plotColor", "ghostColor",
                          "outlineBackColor", "outlineFillColor", "outlineWidth", "labelHeight", "labelSpacing",
                          "labelTextSize", "iconScale", "labelColor", "labelOutlineColor", "cornerProp",
                          "cameraOffset", "cameraFieldOfView"});
    if (auto pad = site.Optional("padSize")) look.padSize = ReadSize2(*pad);
    look.plotGap = site.Float("plotGap", look.plotGap);
    look.plotMargin = site.Float("plotMargin", look.plotMargin);
    look.padColour = ColourOr(site, "padColor", look.padColour);
    look.padEdgeColour = ColourOr(site, "padEdgeColor", look.padEdgeColour);
    look.plotColour = ColourOr(site, "plotColor", look.plotColour);
    look.ghostColour = ColourOr(site, "ghostColor", look.ghostColour);
    look.outlineBackColour = ColourOr(site, "outlineBackColor", look.outlineBackColour);
    look.outlineFillColour = ColourOr(site, "outlineFillColor", look.outlineFillColour);
    look.outlineWidth = PositiveFloat(site, "outlineWidth", look.outlineWidth);
    look.labelHeight = site.Float("labelHeight", look.labelHeight);
    look.labelSpacing = PositiveFloat(site, "labelSpacing", look.labelSpacing);
    look.labelTextSize = PositiveFloat(site, "labelTextSize", look.labelTextSize);
    look.iconScale = PositiveFloat(site, "iconScale", look.iconScale);
    look.labelColour = ColourOr(site, "labelColor", look.labelColour);
    look.labelOutlineColour = ColourOr(site, "labelOutlineColor", look.labelOutlineColour);
    if (auto prop = site.Optional("cornerProp")) look.cornerProp = ReadModel(*prop);
    look.cameraOffset = site.Vec3("cameraOffset", look.cameraOffset);
    look.cameraFieldOfView = site.FloatInRange("cameraFieldOfView", look.cameraFieldOfView, 10.0f, 120.0f);

    BanknoteLook& note = data.banknote;
    const engine::DataReader banknote = file["banknote"];
    banknote.AllowOnlyFields({"parts", "collider", "motionSpeed", "pileSpots"});
    note.model = ReadModel(banknote["parts"]);
    note.colliderSize = banknote.Vec3("collider", note.colliderSize);
    if (!(note.colliderSize.x > 0.0f && note.colliderSize.y > 0.0f && note.colliderSize.z > 0.0f))
        banknote["collider"].Fail("three sizes > 0");
    note.motionSpeed = PositiveFloat(banknote, "motionSpeed", note.motionSpeed);
    const engine::DataReader spots = banknote["pileSpots"];
    if (spots.Size() == 0) spots.Fail("at least one pile spot");
    spots.ForEach([&](const engine::DataReader& spot) { note.pileSpots.push_back(spot.Vec3()); });

    ArrowLook& arrow = data.arrow;
    const engine::DataReader a = file["arrow"];
    a.AllowOnlyFields({"siteArrow", "centreArrow", "indicatorDistance", "height", "controlCenter"});
    arrow.siteArrow = ReadModel(a["siteArrow"]);
    arrow.centreArrow = ReadModel(a["centreArrow"]);
    arrow.indicatorDistance = a.FloatInRange("indicatorDistance", arrow.indicatorDistance, 0.0f, 100.0f);
    arrow.height = a.Float("height", arrow.height);
    arrow.controlCenter = a.Vec3("controlCenter", arrow.controlCenter);

    auto readFov = [&](std::string_view field, FovRange& range) {
        const engine::DataReader fov = file[field];
        fov.AllowOnlyFields({"first", "last"});
        range.first = fov.FloatInRange("first", range.first, 10.0f, 120.0f);
        range.last = fov.FloatInRange("last", range.first, 10.0f, 120.0f);
    };
    readFov("playerCameraFov", data.playerFov);
    readFov("holeCameraFov", data.holeFov);
    data.fireworkColour = ColourOr(file, "fireworkColor", data.fireworkColour);
}

}  // namespace

std::string SiteSpec::RemainingKey(int kind) const {
    static constexpr const char* kSuffix[] = {"_wood", "_plastic", "_iron"};
    return key + kSuffix[std::clamp(kind, 0, 2)];
}

size_t ConstructionData::SiteCount() const {
    size_t n = 0;
    for (const AreaSpec& area : areas) n += area.sites.size();
    return n;
}

ConstructionData ReadConstructionData(const engine::DataReader& buildings, const engine::DataReader& areas,
                                      const engine::DataReader& look) {
    ConstructionData data;
    LoadBuildings(buildings, data);
    LoadAreas(areas, data);
    LoadLook(look, data);
    return data;
}

ConstructionData LoadConstructionData(const std::filesystem::path& dataDir) {
    return ReadConstructionData(engine::DataReader::LoadFile(dataDir / "buildings.json"),
                                engine::DataReader::LoadFile(dataDir / "sale_areas.json"),
                                engine::DataReader::LoadFile(dataDir / "construction.json"));
}

SiteGeometry SiteLayout(const SiteLook& look, const BuildingSpec& building) {
    SiteGeometry g;
    g.plotSize = building.footprint + glm::vec2(2.0f * look.plotMargin);
    g.plotCentre = glm::vec3(0.0f, 0.0f, -(look.padSize.y * 0.5f + look.plotGap + g.plotSize.y * 0.5f));
    return g;
}
