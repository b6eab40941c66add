/*
 * Keeps a label listed in its scene's RenderWorld only while it is enabled.
 */
#include "platform/render/Text3D.h"

#include "platform/render/RenderWorld.h"

namespace engine {

void Text3D::OnEnable() { RenderWorld::Of(scene()).Add(*this); }
void Text3D::OnDisable() { RenderWorld::Of(scene()).Remove(*this); }

}  // namespace engine
