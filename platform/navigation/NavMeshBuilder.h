#pragma once
// Internal: runs Recast over one build's geometry and makes the Detour mesh from it.
//
// Pipeline: rasterise the walkable-candidate triangles into a voxel heightfield, drop spans an
// agent cannot stand on (too low head room, ledges), cut out the obstacles' footprints, widen
// every border by the agent radius, split the walkable area into regions, trace and simplify
// their outlines, make convex polygons, add a detail mesh for height, and create a single-tile
// Detour mesh with its query object.
#include <memory>
#include <string>

#include "platform/navigation/NavBuildInput.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavigationTypes.h"

namespace engine {

// Throws std::invalid_argument naming the first bad field.
void ValidateBuildSettings(const NavMeshBuildSettings& settings);

// The built mesh; nullptr when there is nothing walkable (then `error` stays empty) or when the
// build failed (then `error` says why).
std::unique_ptr<NavMeshData> BuildNavMesh(const NavBuildInput& input, const NavMeshBuildSettings& settings,
                                          std::string* error);

}  // namespace engine
