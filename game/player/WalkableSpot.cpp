/*
 * Snaps its object once to the sampled ground point; when the search finds nothing, the position
 * stays unchanged.
 */
#include "game/player/WalkableSpot.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavigationWorld.h"

void WalkableSpot::Start() {
    engine::NavMeshHit hit;
    if (scene().System<engine::NavigationWorld>().SamplePosition(transform().position(), 3.0f, &hit) && hit.hit)
        transform().SetPosition(hit.position);
}
