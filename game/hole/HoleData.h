#pragma once
// Everything the designers tune or lay out for the hole mode, read before anything starts:
//   data/hole.json        the hole platform's ground, the hole and its decorations, the hole
//                         camera, the platform switch (fog, panel), the transfer pad, the timer
//   data/hole_world.json  the environment models and the three tier lists of objects
// A broken file throws engine::DataError naming the file, the field and what was expected.
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>
#include <glm/glm.hpp>

#include "game/models/ModelParts.h"
#include "game/models/SceneryData.h"

namespace engine {
class DataReader;
}

struct HoleTuning {
    // The ground: a flat mesh centred on the world origin at height 0, with the opening.
    float groundWidth = 46.0f, groundDepth = 30.0f;
    int rimSegments = 72;
    glm::vec4 groundColour{0.80f, 0.85f, 0.75f, 1.0f};
    glm::vec4 edgeColour{0.55f, 0.60f, 0.50f, 1.0f};
    float edgeThickness = 1.2f;
    // The hole.
    glm::vec3 holeStart{0.0f, 0.0f, -5.0f};  // its editor position; the opening is cut there
    float openingRadius = 1.0f;  // the opening in the mesh, scaled by the hole size
    float standartDistance = 1.05f;
    float detectorRadius = 1.1f;  // times the hole size
    float pitDepth = 2.5f;        // times the hole size
    glm::vec4 pitColour{0.08f, 0.07f, 0.14f, 1.0f};
    glm::vec4 rimGlowColour{0.55f, 0.45f, 1.0f, 1.0f};
    // The steering dead zone, canvas units (SteeringDeadZone.h): a press without a drag stays put.
    float steeringDeadZone = 24.0f;
    // The hole camera.
    glm::vec3 cameraOffset{0.0f, 24.0f, 17.0f};
    float cameraPitch = -55.0f;
    float cameraFieldOfView = 60.0f;
    // Metres the shot's follow point keeps nearer the camera than the hole (the hole shows above
    // the screen's middle).
    float cameraFollowLead = 0.0f;
    // What stands between the camera and the hole fades to this alpha within fadeSeconds; the
    // line of sight is thickened by margin metres.
    float seeThroughAlpha = 0.3f, seeThroughSeconds = 0.12f, seeThroughMargin = 0.6f;
    // The switch.
    float firstFog = 40.0f, lastFog = 120.0f;
    float panelDelay = 1.5f;
    // The transfer pad, local to the character platform's origin.
    glm::vec3 padPosition{-12.0f, 0.0f, 11.0f};
    float padRadius = 1.6f;
    glm::vec4 padColour{0.24f, 0.65f, 1.0f, 1.0f};
    // The timer's pulse colour.
    glm::vec4 timerPulseColour{1.0f, 0.30f, 0.30f, 1.0f};
};

struct EnvironmentModel {
    ModelDescription model;
    glm::vec3 colliderSize{1.0f};
    glm::vec3 colliderCenter{0.0f, 0.5f, 0.0f};
};

struct EnvironmentDescription {
    std::string model;
    glm::vec3 position{0.0f};  // the model's origin: the middle of its base
    float heading = 0.0f;      // degrees about +y
    int earnMoney = 0;
    int coinCount = 0;
};

struct HoleWorld {
    // A locked object keeps its own colours, greyed by `lockedSaturation` and shaded by `lockedColour`.
    glm::vec4 lockedColour{0.75f, 0.77f, 0.80f, 1.0f};
    float lockedSaturation = 0.35f;  // 0..1
    // A switch up at which fewer than this many things stand (the reserve added) stands everything
    // swallowed again where it stood, so no hole run of a long level comes back empty; 0: never.
    int refillBelow = 0;
    std::map<std::string, EnvironmentModel> models;
    std::array<std::vector<EnvironmentDescription>, 3> tiers;  // tier 0, 1, 2 (2: 450 main, then the reserve)
};

struct HoleData {
    HoleTuning tuning;
    HoleWorld world;
    SceneryData scenery;  // hole_scenery.json: the streets and the town round the play area
};

inline constexpr int kMainTier2Entries = 450;

HoleData LoadHoleData(const std::filesystem::path& dataDir);
HoleTuning ReadHoleTuning(const engine::DataReader& root);
HoleWorld ReadHoleWorld(const engine::DataReader& root);
