#pragma once
// Internal: runs Recast over one build's geometry and makes the Detour mesh from it.
//
// The mesh is made of square tiles (tileSize cells a side), each built on its own with a border
// of cells around it so tiles join seamlessly. A rebuild after obstacles changed rebuilds only
// the tiles those obstacles reach into.
//
// Pipeline, per tile: rasterise the walkable-candidate triangles into a voxel heightfield, drop spans an
// agent cannot stand on (too low head room, ledges), cut out the obstacles' footprints, widen
// every border by the agent radius, split the walkable area into regions, trace and simplify
// their outlines, make convex polygons, add a detail mesh for height, and add the tile to the
// Detour mesh.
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

// Brings `data` up to date with `input` by rebuilding only the tiles whose obstacles changed.
// Returns false when that is not possible (the walkable geometry or the settings changed, or the
// mesh became empty) or failed (`error` set): build the whole mesh instead.
bool UpdateNavMesh(NavMeshData& data, const NavBuildInput& input, const NavMeshBuildSettings& settings,
                   std::string* error);

}  // namespace engine
