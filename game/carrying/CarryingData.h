#pragma once
// Everything the designers tune for carrying, read before anything starts:
//   data/drop_patterns.json  the drop pattern of every sale level
//   data/carrying.json       item models, the column's tuning, the magnet and the full-stack text
// A broken file throws engine::DataError naming the file, the field and what was expected.
#include <array>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "game/carrying/CollectableArrangement.h"
#include "game/models/ModelParts.h"

struct ItemLook {
    ModelDescription model;                  // the parts, around the item's origin
    glm::vec3 colliderSize{0.6f, 0.3f, 0.6f};
};

struct StackTuning {
    float stackStepOffset = 0.45f;
    float oscillationHalfLife = 10.0f;  // 1..100
    float scaleRatio = 1.3f;            // 1..5
    float scaleFrequency = 3.0f;        // 1..10
    float scaleDamping = 10.0f;         // 1..30
};

// The gentle bob of an item waiting on the ground (UpDownAnimation's factor 0..5, speed 0..10).
struct GroundBobTuning {
    float positionFactor = 0.0f;
    float positionSpeed = 0.0f;
};

struct MagnetTuning {
    float triggerRadius = 1.5f;        // radius of the magnet's sphere at scale 1
    glm::vec3 offset{0.0f, 0.5f, 0.0f};  // the magnet's centre, local to the character
    std::string fullText = "FULL";
    glm::vec3 fullTextOffset{0.0f, 3.4f, 0.0f};  // local to the character
    float fullTextSize = 0.6f;
};

struct CarryingData {
    // Shared by reference: the landing of swallowed objects reads it, the sale progression
    // rewrites its working patterns during a run.
    std::shared_ptr<CollectableArrangement> arrangement;
    std::array<ItemLook, 3> items;  // wood, plastic, iron
    StackTuning stack;
    GroundBobTuning groundBob;
    MagnetTuning magnet;
};

// Reads drop_patterns.json and carrying.json from `dataDir`.
CarryingData LoadCarryingData(const std::filesystem::path& dataDir);
