// What a mesh collider's vertex update does to the things on it (see MeshCollider.h): contact
// points that left the surface are dropped and their bodies woken; points still on it are kept;
// resting things that a changed triangle now reaches are woken. Nothing else is touched, so a
// ground whose opening moves every frame leaves what rests away from the opening alone.
#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btTriangleCallback.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/BulletContext.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"

namespace engine {
namespace {

// A contact point counts as on a triangle within this distance (mesh units): contact points are
// computed on the surface, so only rounding separates them from it.
constexpr float kOnSurface = 1e-3f;
// The changed triangles' bounds are grown by this much (world units) before they are set against
// the bounds of what lies on the mesh: Bullet's contact slop and a little more.
constexpr float kContactSlop = 0.05f;
// Normals this close count as the same plane.
constexpr float kSameNormal = 1.0f - 1e-5f;

glm::vec3 ClosestOnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    const glm::vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const glm::vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const glm::vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

bool SamePlane(const glm::vec4& x, const glm::vec4& y, float tolerance) {
    if (x == glm::vec4(0.0f) || y == glm::vec4(0.0f)) return false;  // degenerate: no plane to keep
    return glm::dot(glm::vec3(x), glm::vec3(y)) >= kSameNormal && std::abs(x.w - y.w) <= tolerance;
}

// The mesh's own units seen from the world: its object's pose, the shape's place in a compound,
// and the scale the shape was built with.
struct MeshFrame {
    btTransform toObject;  // mesh shape -> the collision object's frame
    btTransform objectToWorld;
    glm::vec3 scale{1.0f};

    glm::vec3 ObjectToMesh(const btVector3& p) const { return ToGlm(toObject.invXform(p)) / scale; }
    glm::vec3 WorldToMesh(const btVector3& p) const { return ObjectToMesh(objectToWorld.invXform(p)); }
    btVector3 MeshToWorld(const glm::vec3& p) const { return objectToWorld * (toObject * ToBt(p * scale)); }
};

bool OnTriangle(const MeshCollider& mesh, int t, const glm::vec3& p) {
    const auto& v = mesh.vertices();
    const auto& i = mesh.indices();
    const size_t k = 3 * static_cast<size_t>(t);
    return glm::distance(p, ClosestOnTriangle(p, v[i[k]], v[i[k + 1]], v[i[k + 2]])) <= kOnSurface;
}

// The first triangle of the current mesh that holds `p` (mesh units), or -1.
struct HoldingTriangle : btTriangleCallback {
    glm::vec3 p{0.0f};
    int found = -1;
    void processTriangle(btVector3* t, int, int index) override {
        if (found >= 0) return;
        const glm::vec3 q = ClosestOnTriangle(p, ToGlm(t[0]), ToGlm(t[1]), ToGlm(t[2]));
        if (glm::distance(p, q) <= kOnSurface) found = index;
    }
};

// Whether a box (half extents `h`, at the origin of its frame) and a triangle (its corners in that
// frame) overlap: no axis of the 13 that can part a box from a triangle parts them.
bool BoxMeetsTriangle(const btVector3& h, const btVector3 v[3]) {
    for (int axis = 0; axis < 3; ++axis) {
        if (std::min({v[0][axis], v[1][axis], v[2][axis]}) > h[axis]) return false;
        if (std::max({v[0][axis], v[1][axis], v[2][axis]}) < -h[axis]) return false;
    }
    const btVector3 e[3] = {v[1] - v[0], v[2] - v[1], v[0] - v[2]};
    auto parts = [&](const btVector3& a) {
        const btScalar p0 = a.dot(v[0]), p1 = a.dot(v[1]), p2 = a.dot(v[2]);
        const btScalar r = h.x() * std::abs(a.x()) + h.y() * std::abs(a.y()) + h.z() * std::abs(a.z());
        return std::min({p0, p1, p2}) > r || std::max({p0, p1, p2}) < -r;
    };
    if (parts(e[0].cross(e[1]))) return false;
    const btVector3 axes[3] = {btVector3(1, 0, 0), btVector3(0, 1, 0), btVector3(0, 0, 1)};
    for (const btVector3& b : axes)
        for (const btVector3& edge : e)
            if (parts(b.cross(edge))) return false;
    return true;
}

// What the changed triangles inside a resting thing's bounds (world units) do to it: one left its
// plane (rose, sank or tilted under it), or one now reaches into bounds that touched nothing
// (the opening closed under a thing lying over it, or the ground grew into one below it).
struct ReachingTriangle : btTriangleCallback {
    const MeshCollider* mesh = nullptr;
    const MeshFrame* frame = nullptr;
    btVector3 lo, hi;
    bool touchedNothing = false;
    bool reaches = false;
    void processTriangle(btVector3* t, int, int index) override {
        if (reaches || !mesh->triangleChanged(index)) return;
        if (!SamePlane(mesh->plane(index), mesh->planeBefore(index), kOnSurface)) {
            reaches = true;
            return;
        }
        if (!touchedNothing) return;
        const btVector3 centre = 0.5f * (lo + hi), half = 0.5f * (hi - lo);
        const btVector3 v[3] = {frame->MeshToWorld(ToGlm(t[0])) - centre, frame->MeshToWorld(ToGlm(t[1])) - centre,
                                frame->MeshToWorld(ToGlm(t[2])) - centre};
        reaches = BoxMeetsTriangle(half, v);
    }
};

}  // namespace

void PhysicsWorld::MeshVerticesChanged(MeshCollider& mesh) {
    btCollisionObject* o = mesh.proxy_;
    MeshFrame frame;
    frame.toObject.setIdentity();
    frame.scale = mesh.builtScale_;
    if (!o && mesh.body_ && mesh.body_->body_) {
        o = mesh.body_->body_;
        if (auto* compound = static_cast<btCompoundShape*>(mesh.body_->compound_)) {
            compound->recalculateLocalAabb();
            if (mesh.childIndex_ >= 0 && mesh.childIndex_ < compound->getNumChildShapes())
                frame.toObject = compound->getChildTransform(mesh.childIndex_);
        }
    }
    if (!o || !o->getBroadphaseHandle()) return;
    bullet_->world.updateSingleAabb(o);
    if (mesh.changedTriangles().empty() || !mesh.tree()) return;
    frame.objectToWorld = o->getWorldTransform();

    // The changed triangles' bounds (before and after) in the world, with the contact slop.
    btVector3 changedLo(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), changedHi = -changedLo;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p((corner & 1) ? mesh.changedHi().x : mesh.changedLo().x,
                          (corner & 2) ? mesh.changedHi().y : mesh.changedLo().y,
                          (corner & 4) ? mesh.changedHi().z : mesh.changedLo().z);
        const btVector3 w = frame.MeshToWorld(p);
        changedLo.setMin(w);
        changedHi.setMax(w);
    }
    const btVector3 slop(kContactSlop, kContactSlop, kContactSlop);
    changedLo -= slop;
    changedHi += slop;

    struct Visit : btOverlapCallback {
        PhysicsWorld* world;
        MeshCollider* mesh;
        const MeshFrame* frame;
        btBroadphaseProxy* meshProxy;
        btVector3 changedLo, changedHi;
        btManifoldArray manifolds;
        bool processOverlap(btBroadphasePair& pair) override {
            if (pair.m_pProxy0 != meshProxy && pair.m_pProxy1 != meshProxy) return false;
            btBroadphaseProxy* other = pair.m_pProxy0 == meshProxy ? pair.m_pProxy1 : pair.m_pProxy0;
            if (!TestAabbAgainstAabb2(other->m_aabbMin, other->m_aabbMax, changedLo, changedHi)) return false;
            auto* object = static_cast<btCollisionObject*>(other->m_clientObject);
            int left = 0;
            bool affected = pair.m_algorithm && DropContactsOffTheSurface(*pair.m_algorithm, left);
            if (!affected && !object->isActive())
                affected = SurfaceReachesInto(other->m_aabbMin, other->m_aabbMax, left == 0);
            if (affected) world->WakeForMesh(*object);
            return false;
        }
        // Drops the contact points on changed triangles that no longer lie on the same surface;
        // true if any went. `left` counts the points that stay.
        bool DropContactsOffTheSurface(btCollisionAlgorithm& algorithm, int& left) {
            manifolds.resize(0);
            algorithm.getAllContactManifolds(manifolds);
            bool dropped = false;
            for (int m = 0; m < manifolds.size(); ++m) {
                btPersistentManifold& manifold = *manifolds[m];
                const bool meshIsA = manifold.getBody0() == meshProxy->m_clientObject;
                for (int k = manifold.getNumContacts() - 1; k >= 0; --k) {
                    btManifoldPoint& point = manifold.getContactPoint(k);
                    int& triangle = meshIsA ? point.m_index0 : point.m_index1;
                    if (mesh->knownTriangle(triangle)) {
                        if (!mesh->triangleChanged(triangle)) continue;  // its ground did not move
                        const glm::vec3 p = frame->ObjectToMesh(meshIsA ? point.m_localPointA : point.m_localPointB);
                        // Mostly it still lies on its own triangle, moved a little; else on a neighbour.
                        const int holding = OnTriangle(*mesh, triangle, p) ? triangle : TriangleHolding(p);
                        if (holding >= 0 && SamePlane(mesh->plane(holding), mesh->planeBefore(triangle), kOnSurface)) {
                            triangle = holding;
                            continue;
                        }
                    }
                    manifold.removeContactPoint(k);
                    dropped = true;
                }
                left += manifold.getNumContacts();
            }
            return dropped;
        }
        int TriangleHolding(const glm::vec3& p) const {
            HoldingTriangle holder;
            holder.p = p;
            const btVector3 near(kOnSurface, kOnSurface, kOnSurface);
            mesh->tree()->processAllTriangles(&holder, ToBt(p) - near, ToBt(p) + near);
            return holder.found;
        }
        bool SurfaceReachesInto(const btVector3& lo, const btVector3& hi, bool touchedNothing) {
            ReachingTriangle reach;
            reach.mesh = mesh;
            reach.frame = frame;
            reach.lo = lo;
            reach.hi = hi;
            reach.touchedNothing = touchedNothing;
            glm::vec3 meshLo(0.0f), meshHi(0.0f);
            for (int corner = 0; corner < 8; ++corner) {
                const btVector3 w((corner & 1) ? hi.x() : lo.x(), (corner & 2) ? hi.y() : lo.y(),
                                  (corner & 4) ? hi.z() : lo.z());
                const glm::vec3 p = frame->WorldToMesh(w);
                meshLo = corner == 0 ? p : glm::min(meshLo, p);
                meshHi = corner == 0 ? p : glm::max(meshHi, p);
            }
            mesh->tree()->processAllTriangles(&reach, ToBt(meshLo), ToBt(meshHi));
            return reach.reaches;
        }
    } visit;
    visit.world = this;
    visit.mesh = &mesh;
    visit.frame = &frame;
    visit.meshProxy = o->getBroadphaseHandle();
    visit.changedLo = changedLo;
    visit.changedHi = changedHi;
    bullet_->broadphase.getOverlappingPairCache()->processAllOverlappingPairs(&visit, &bullet_->dispatcher);
}

// Wakes what a refit changed the ground under: a dynamic body as Bullet wakes it; a trigger, a
// static collider or a kinematic body for the coming step, so its pairs get their narrow phase.
void PhysicsWorld::WakeForMesh(btCollisionObject& object) {
    if (!object.isStaticOrKinematicObject()) {
        object.activate();
        return;
    }
    object.forceActivationState(ACTIVE_TAG);
    if (object.getUserIndex() > 0) {
        colliders_[static_cast<size_t>(object.getUserIndex())].awake = 2;
    } else if (const int slot = object.getUserIndex2(); slot > 0 && static_cast<size_t>(slot) < bodies_.size()) {
        if (Rigidbody* rb = bodies_[static_cast<size_t>(slot)].body; rb && rb->kinematic_) rb->kinematicAwake_ = 2;
    }
}

}  // namespace engine
