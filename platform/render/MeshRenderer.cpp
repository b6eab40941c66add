/*
 * Keeps a renderer registered with its scene's RenderWorld between enabling and disabling.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/RenderWorld.h"

namespace engine {

void MeshRenderer::OnEnable() { RenderWorld::Of(scene()).Add(*this); }
void MeshRenderer::OnDisable() { RenderWorld::Of(scene()).Remove(*this); }

}  // namespace engine
