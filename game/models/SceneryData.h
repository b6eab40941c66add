#pragma once
// A platform's scenery, read from data/<platform>_scenery.json: what lies flat on the ground
// (streets, lawns, paint, paving), the models placed around (hedges, trees, the town beyond the
// play area) and the area the platform's play camera keeps its view over. Nothing of it takes
// part in play: no colliders, no navigation.
//
//   {"viewArea": {"min": [x, z], "max": [x, z], "maxShift": [x, z]},
//    "ground": [{"shape": "rect", "center": [x, z], "size": [w, d], "heading": 0, "color": "#..", "layer": 1},
//               {"shape": "circle", "center": [x, z], "radius": r, "color": "#..", "layer": 2}],
//    "models": {"tree": [parts as in any model]},
//    "placements": [{"model": "tree", "position": [x, y, z], "heading": 0, "scale": 1 or [x, y, z],
//                    "shadow": [w, d]}]}
//
// Positions are local to the platform's origin. A ground patch lies `layer` × kLayerStep above
// the platform's ground (layers -1 to 4: a later layer covers an earlier one without the two
// ever sharing a plane); a placement with "shadow" gets a blob shadow of that size. Colours are
// opaque.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "game/models/ModelParts.h"
#include "platform/render/CameraMath.h"

struct GroundPatch {
    bool circle = false;
    glm::vec2 centre{0.0f};  // x, z
    glm::vec2 size{1.0f};    // width, depth; a circle's diameter in both
    float heading = 0.0f;    // degrees about +y
    glm::vec4 colour{1.0f};
    int layer = 1;
};

struct SceneryPlacement {
    std::string model;
    glm::vec3 position{0.0f};
    float heading = 0.0f;
    glm::vec3 scale{1.0f};   // along the model's own axes
    glm::vec2 shadow{0.0f};  // across x and z before the scale; 0: none
};

struct SceneryData {
    static constexpr float kLayerStep = 0.005f;  // metres between ground layers
    static constexpr int kLowestLayer = -1, kHighestLayer = 4;

    engine::GroundRect viewArea;   // world x, z
    glm::vec2 maxShift{0.0f};      // metres the play camera may slide to keep its view on it
    std::vector<GroundPatch> ground;
    std::map<std::string, ModelDescription> models;
    std::vector<SceneryPlacement> placements;
};

// Reads `file`; positions come out in the world (moved by `origin`). Throws engine::DataError.
SceneryData LoadScenery(const std::filesystem::path& file, glm::vec3 origin = glm::vec3(0.0f));
