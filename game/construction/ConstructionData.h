#pragma once
// Everything the designers lay out and tune for construction, read before anything starts:
//   data/sale_areas.json    the sale areas in opening order: their sites (key, building, spot,
//                           requirement) and what their buildings pay
//   data/buildings.json     the building models by name: footprint and level models
//   data/construction.json  the look of a site, the banknote and its pile, the arrow, and the
//                           play cameras' field-of-view ranges
// A broken file throws engine::DataError naming the file, the field and what was expected; a
// site key used twice names both sites.
#include <array>
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/models/ModelParts.h"

namespace engine {
class DataReader;
}

// What a building pays: the steady payout and its banknote pile.
struct SiteEconomy {
    int32_t payout = 1;           // money per payout
    float payoutEvery = 0.67f;    // seconds after each payout
    int32_t banknoteValue = 1;
    float banknoteEvery = 0.67f;  // seconds before each banknote
    int32_t banknoteLimit = 12;
};

struct SiteDescription {
    std::string key;       // unique: the site's four stored keys are made from it
    std::string building;  // a name in buildings.json
    glm::vec3 position{0.0f};  // the pad's centre, local to the platform
    float heading = 0.0f;      // degrees about the up axis; the building stands behind the pad
    std::array<int32_t, 3> needs{};  // wood, plastic, iron
    SiteEconomy economy;
    std::string where;  // "areas[1].sites[2]", for messages

    // The stored keys: bought flag, then the remaining wood, plastic and iron.
    std::string BoughtKey() const { return key + "_bought"; }
    std::string RemainingKey(int kind) const;
};

struct AreaDescription {
    std::string name;
    std::vector<SiteDescription> sites;
};

struct BuildingLevelDescription {
    ModelDescription model;                 // parts local to the build position (its ground centre)
    std::vector<std::string> pulse;  // names of the parts that pulse at each payout
    glm::vec3 moneySpawn{0.0f};      // where payout popups start
};

struct BuildingDescription {
    std::string name;
    glm::vec2 footprint{4.0f, 4.0f};  // x, z: what the character cannot walk through
    float height = 4.0f;
    std::vector<BuildingLevelDescription> levels;
};

struct SiteLook {
    glm::vec2 padSize{3.0f, 2.4f};  // the trigger pad the character stands on (x, z)
    float plotGap = 0.5f;           // from the pad's back edge to the plot's front edge
    float plotMargin = 0.4f;        // the plot marking reaches this far beyond the footprint
    glm::vec4 padColour{1.0f, 0.83f, 0.28f, 0.85f};
    glm::vec4 padEdgeColour{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 plotColour{0.85f, 0.92f, 1.0f, 0.45f};
    glm::vec4 ghostColour{0.75f, 0.88f, 1.0f, 0.35f};  // the building-to-be, drawn see-through on its plot
    glm::vec4 outlineBackColour{0.2f, 0.25f, 0.32f, 0.55f};
    glm::vec4 outlineFillColour{0.36f, 0.93f, 0.42f, 1.0f};
    float outlineWidth = 0.22f;
    float labelHeight = 2.2f;       // above the plot centre
    float labelSpacing = 1.7f;
    float labelTextSize = 0.75f;
    float iconScale = 1.3f;
    glm::vec4 labelColour{1.0f};
    glm::vec4 labelOutlineColour{0.1f, 0.12f, 0.18f, 0.9f};
    ModelDescription cornerProp;           // stands at each corner of the plot (a cone), local to the corner
    glm::vec3 cameraOffset{0.0f, 12.0f, 10.0f};  // the preview camera, from the plot centre
    float cameraFieldOfView = 50.0f;
};

struct BanknoteLook {
    ModelDescription model;  // upright: y is up, the pile lays it flat with a quarter turn
    glm::vec3 colliderSize{0.9f, 0.3f, 0.5f};
    float motionSpeed = 50.0f;
    std::vector<glm::vec3> pileSpots;  // local to the pad centre; at least one
};

struct ArrowLook {
    ModelDescription siteArrow;    // points along -z, local to the character
    ModelDescription centreArrow;  // the control-centre graphic
    float indicatorDistance = 3.5f;
    float height = 0.08f;   // above the character's feet
    glm::vec3 controlCenter{-12.0f, 0.0f, 11.0f};  // local to the platform
};

struct FovRange {
    float first = 55.0f, last = 55.0f;
};

struct ConstructionData {
    std::vector<AreaDescription> areas;
    std::map<std::string, BuildingDescription> buildings;
    SiteLook site;
    BanknoteLook banknote;
    ArrowLook arrow;
    FovRange playerFov, holeFov;
    glm::vec4 fireworkColour{1.0f, 0.85f, 0.3f, 1.0f};

    const BuildingDescription& BuildingOf(const SiteDescription& site) const { return buildings.at(site.building); }
    size_t SiteCount() const;
};

// Reads sale_areas.json, buildings.json and construction.json from `dataDir`.
ConstructionData LoadConstructionData(const std::filesystem::path& dataDir);
// The same from opened documents (tests parse text with DataReader::Parse).
ConstructionData ReadConstructionData(const engine::DataReader& buildings, const engine::DataReader& areas,
                                      const engine::DataReader& look);

// Where the parts of a site lie, local to its pad centre (z grows toward the camera; the plot
// lies behind the pad, toward -z).
struct SiteGeometry {
    glm::vec3 plotCentre{0.0f};
    glm::vec2 plotSize{0.0f};
};
SiteGeometry SiteLayout(const SiteLook& look, const BuildingDescription& building);
