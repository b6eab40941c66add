#pragma once
// The construction templates, built from the designer data:
//
//   SaleArea <i>            BuildingManager; its sites as children, laid out relative to the root
//     Site <key>            BuyBuild, the pad's trigger box
//       Pad                 the ground marking the character stands on (buyArea)
//       Plot                where the building will stand: a pale slab with a cone at each corner
//       Ghost               the building's first level model, see-through
//       Outline             OutlineFill around the plot
//       WoodCount ...       one label area per kind: the item's icon and its count (Text3D)
//       BuildPos            the plot centre: where the building's model stands
//       BuyCamera           VirtualCamera framing the site (priority 0 until a preview raises it)
//   Building <key>          Build, NavMeshObstacle over the plot; created by the site at its pad
//     Firework              confetti burst when the model loads
//     MoneyPile             MoneyCreating + MoneyCollect, pile spots as children, on the pad
//   <building> L<n>         a level model: the parts, CreateMoney, MoneySpawn (popups start there)
//   Banknote                Banknot, kinematic body; Look (y up) with the trigger and its parts as one mesh
//
// Every direct child of a site is one piece that shrinks when the site completes (and is then
// destroyed, all but BuildPos); all of them keep a unit scale at their root (their parts carry
// the sizes), because the shrink sets a uniform scale. `data` and `carrying` must outlive the templates.
#include <cstddef>
#include <vector>

#include "platform/core/Prefab.h"

struct ConstructionData;
struct CarryingData;
struct SiteDescription;

// One template per sale area, in opening order.
std::vector<engine::Prefab> SaleAreaPrefabs(const ConstructionData& data, const CarryingData& carrying);
engine::Prefab SaleAreaPrefab(const ConstructionData& data, const CarryingData& carrying, size_t areaIndex);
// The building a site creates.
engine::Prefab BuildingPrefab(const ConstructionData& data, const SiteDescription& site);
engine::Prefab BanknotePrefab(const ConstructionData& data);
