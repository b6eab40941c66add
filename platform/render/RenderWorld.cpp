/*
 * Keeps per-scene lists of drawable components and picks the cameras from them. A component's
 * worldSlot_ is its index in its list, or -1 when it is in none, so adding and removing need no
 * search. Both removal helpers must keep the slots of the remaining entries correct.
 */
#include "platform/render/RenderWorld.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Text3D.h"
#include "platform/render/VirtualCamera.h"

namespace engine {

// Each component remembers its slot, so leaving is a swap with the last entry. Camera lists
// keep their order instead (they are short, and "the first camera" must stay the first).
template <class T>
void RenderWorld::AddTo(std::vector<T*>& list, T& item, int32_t& slot) {
    // A component already listed is left alone, so a repeated Add makes no duplicate.
    if (slot >= 0) return;
    slot = static_cast<int32_t>(list.size());
    list.push_back(&item);
}

template <class T>
void RenderWorld::RemoveFrom(std::vector<T*>& list, T& item, int32_t& slot) {
    // The pointer check makes a repeated Remove, or a slot that does not match this list, do
    // nothing.
    if (slot < 0 || slot >= static_cast<int32_t>(list.size()) || list[slot] != &item) return;
    T* last = list.back();
    list[slot] = last;
    // Removing A from [A, B, C] gives [C, B], and C's slot becomes 0. `slot` refers to the item's
    // own field, so it is reset last; otherwise removing the last entry would write its old index
    // back.
    last->worldSlot_ = slot;
    list.pop_back();
    slot = -1;
}

template <class T>
void RenderWorld::RemoveKeepingOrder(std::vector<T*>& list, T& item, int32_t& slot) {
    if (slot < 0 || slot >= static_cast<int32_t>(list.size()) || list[slot] != &item) return;
    list.erase(list.begin() + slot);
    // Entries behind the gap moved down by one, so their slots must follow.
    for (size_t i = static_cast<size_t>(slot); i < list.size(); ++i) list[i]->worldSlot_ = static_cast<int32_t>(i);
    slot = -1;
}

Camera* RenderWorld::mainCamera() const {
    for (Camera* c : cameras_)
        if (c->CompareTag("MainCamera")) return c;
    // Without a tagged camera, the one registered earliest stands in.
    return cameras_.empty() ? nullptr : cameras_.front();
}

// Scans for the highest priority, then the highest stamp: of (10, stamp 3), (10, stamp 5) and (5,
// stamp 9), the second wins.
VirtualCamera* RenderWorld::liveVirtualCamera() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : virtualCameras_) {
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->activationStamp() > best->activationStamp()))
            best = v;
    }
    return best;
}

void RenderWorld::Add(MeshRenderer& r) { AddTo(renderers_, r, r.worldSlot_); }
void RenderWorld::Remove(MeshRenderer& r) { RemoveFrom(renderers_, r, r.worldSlot_); }
void RenderWorld::Add(Camera& c) { AddTo(cameras_, c, c.worldSlot_); }
void RenderWorld::Remove(Camera& c) { RemoveKeepingOrder(cameras_, c, c.worldSlot_); }
void RenderWorld::Add(VirtualCamera& c) { AddTo(virtualCameras_, c, c.worldSlot_); }
void RenderWorld::Remove(VirtualCamera& c) { RemoveKeepingOrder(virtualCameras_, c, c.worldSlot_); }
void RenderWorld::Add(ParticleSystem& p) { AddTo(particles_, p, p.worldSlot_); }
void RenderWorld::Remove(ParticleSystem& p) { RemoveFrom(particles_, p, p.worldSlot_); }
void RenderWorld::Add(Text3D& t) { AddTo(texts_, t, t.worldSlot_); }
void RenderWorld::Remove(Text3D& t) { RemoveFrom(texts_, t, t.worldSlot_); }

}  // namespace engine
