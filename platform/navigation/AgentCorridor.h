#pragma once
// Internal: the polygon corridor an agent walks (Detour's path corridor), kept out of the public
// agent header so game code never sees Detour types.
#include <DetourPathCorridor.h>

#include "platform/navigation/NavMeshData.h"

namespace engine {

class AgentCorridor {
public:
    AgentCorridor() { path.init(NavMeshData::kMaxPathPolys); }
    dtPathCorridor path;
};

}  // namespace engine
