/*
 * Walks a game object along a path over the navigation mesh, speeding up and braking within its
 * limits. SetDestination plans a polygon corridor; Update plans again when the mesh was rebuilt or
 * game code moved the object, then Walk advances the corridor and writes the transform. Two
 * records tell whether a plan is stale: the build count it was made from and the transform as last
 * written. The corridor refers to polygons of one build, so its corners are read only while the
 * build counts match.
 */
#include "platform/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/navigation/AgentCorridor.h"
#include "platform/navigation/NavMeshData.h"
#include "platform/navigation/NavigationWorld.h"

namespace engine {

namespace {
constexpr float kArrivedSlack = 1e-4f;       // metres still to go that count as arrived
constexpr float kExternalMoveSlack = 1e-4f;  // a move by game code smaller than this is ignored
constexpr int kMaxCorners = 32;

glm::vec3 V(const float* p) { return glm::vec3(p[0], p[1], p[2]); }

struct Corners {
    glm::vec3 points[kMaxCorners];
    unsigned char flags[kMaxCorners];
    int count = 0;
    bool LastIsEnd() const { return count > 0 && (flags[count - 1] & DT_STRAIGHTPATH_END); }
};

// The corners ahead in the corridor. When the agent stands within a centimetre of the end the
// corridor reports none; the end itself is then the one corner left.
Corners FindCorners(dtPathCorridor& corridor, NavMeshData& data) {
    Corners c;
    float verts[kMaxCorners * 3];
    dtPolyRef polys[kMaxCorners];
    c.count = corridor.findCorners(verts, c.flags, polys, kMaxCorners, data.query, &data.filter);
    for (int i = 0; i < c.count; ++i) c.points[i] = V(&verts[i * 3]);
    if (c.count == 0) {
        c.points[0] = V(corridor.getTarget());
        c.flags[0] = DT_STRAIGHTPATH_END;
        c.count = 1;
    }
    return c;
}
}  // namespace

NavMeshAgent::NavMeshAgent() : corridor_(std::make_unique<AgentCorridor>()) {}
NavMeshAgent::~NavMeshAgent() = default;

NavigationWorld& NavMeshAgent::world() const { return scene().System<NavigationWorld>(); }

bool NavMeshAgent::SetDestination(const glm::vec3& target) {
    NavigationWorld& nav = world();
    nav.meshData();  // brings the mesh up to date, so a stale path is noticed below
    const glm::vec3 position = transform().position();
    // The target is compared with the stored destination, which this early return leaves alone, so
    // a slowly creeping target adds up until it exceeds the slack and is planned anew.
    if (hasPath_ && planBuild_ == nav.buildCount() && glm::distance(target, destination_) <= kExternalMoveSlack &&
        !MovedSinceLastWrite())
        return true;  // the same walk re-aimed: keep path and speed
    destination_ = target;
    if (!Plan(position)) {
        ResetPath();
        return false;
    }
    // The plan starts here, so recording this position keeps the next Update from taking it for an
    // outside move and planning again.
    lastWritten_ = position;
    lastWrittenChange_ = transform().changeCount();
    wroteOnce_ = true;
    return true;
}

// Leaves velocity and speed alone, so planning again in mid-walk does not start from rest. A
// failure changes nothing here; the callers drop the path.
bool NavMeshAgent::Plan(const glm::vec3& from) {
    NavigationWorld& nav = world();
    NavMeshData* data = nav.meshData();
    if (!data) return false;
    const NavMeshData::PolyPath path = data->PlanPolys(from, destination_);
    if (path.status == NavPathStatus::Invalid) return false;
    dtPathCorridor& corridor = corridor_->path;
    // reset alone gives a one-polygon corridor that starts and ends at path.start; setCorridor
    // then supplies the target and the full polygon list.
    corridor.reset(path.polys.front(), &path.start.x);
    corridor.setCorridor(&path.end.x, path.polys.data(), static_cast<int>(path.polys.size()));
    planBuild_ = nav.buildCount();
    hasPath_ = true;
    pathStatus_ = path.status;
    RefreshRemainingDistance();
    return true;
}

// The corridor keeps its old contents; hasPath_ is what stops them from being used.
void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    pathStatus_ = NavPathStatus::Invalid;
    velocity_ = glm::vec3(0.0f);
    currentSpeed_ = 0.0f;
    remainingDistance_ = 0.0f;
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
    NavMeshData* data = world().meshData();
    if (!data) return false;
    glm::vec3 onMesh;
    if (!data->FindNearest(position, data->settings.searchExtents, &onMesh)) return false;
    WriteTransform(data->OnSurface(onMesh));
    velocity_ = glm::vec3(0.0f);
    currentSpeed_ = 0.0f;
    // The old corridor starts where the agent was, so the same destination is planned again from
    // the new place.
    if (hasPath_ && !Plan(transform().position())) ResetPath();
    return true;
}

// Bypasses WriteTransform, so on a path Update sees a shift above the slack as an outside move and
// plans again from there.
void NavMeshAgent::Move(const glm::vec3& offset) {
    const glm::vec3 from = transform().position();
    transform().SetPosition(world().MoveAlongSurface(from, from + offset));
}

bool NavMeshAgent::MovedSinceLastWrite() const {
    if (!wroteOnce_) return true;
    // A raised change count alone is not enough, since a write may leave the position as it was.
    return transform().changeCount() != lastWrittenChange_ &&
           glm::distance(transform().position(), lastWritten_) > kExternalMoveSlack;
}

void NavMeshAgent::WriteTransform(const glm::vec3& position) {
    transform().SetPosition(position);
    // Read back instead of copied from the argument, so later comparisons use what the transform
    // itself reports.
    lastWritten_ = transform().position();
    lastWrittenChange_ = transform().changeCount();
    wroteOnce_ = true;
}

void NavMeshAgent::RefreshRemainingDistance() {
    NavMeshData* data = world().meshData();
    if (!hasPath_ || !data || planBuild_ != world().buildCount()) {
        remainingDistance_ = 0.0f;
        return;
    }
    const Corners c = FindCorners(corridor_->path, *data);
    glm::vec3 at = V(corridor_->path.getPos());
    // Adds up the legs: from (0,0,0) by (3,0,0) to (3,0,4) gives 3 + 4 = 7.
    float total = 0.0f;
    for (int i = 0; i < c.count; ++i) {
        total += glm::distance(at, c.points[i]);
        at = c.points[i];
    }
    // The unfetched part counts as a straight line, so a path with more than 32 corners may read
    // short at first.
    if (!c.LastIsEnd()) total += glm::distance(at, V(corridor_->path.getTarget()));  // more corners than fetched
    remainingDistance_ = total;
}

void NavMeshAgent::ReportBadValues() {
    if (reportedBadValues_) return;
    std::string bad;
    auto check = [&](const char* name, float value) {
        if (!std::isfinite(value) || value < 0.0f) bad += std::string(bad.empty() ? "" : ", ") + name + " " + std::to_string(value);
    };
    check("speed", speed);
    check("angularSpeed", angularSpeed);
    check("stoppingDistance", stoppingDistance);
    if (bad.empty()) return;
    // Set only once something was wrong, so good values are checked again in the next Update.
    reportedBadValues_ = true;
    std::fprintf(stderr, "navigation: NavMeshAgent on '%s': %s must be finite and not negative; counted as 0\n",
                 gameObject().name.c_str(), bad.c_str());
}

void NavMeshAgent::Update() {
    ReportBadValues();
    if (!hasPath_ || isStopped) {
        // Standing: game code owns the transform.
        velocity_ = glm::vec3(0.0f);
        currentSpeed_ = 0.0f;
        return;
    }
    NavigationWorld& nav = world();
    if (!nav.meshData()) {
        ResetPath();
        return;
    }
    if (planBuild_ != nav.buildCount() || MovedSinceLastWrite()) {
        if (!Plan(transform().position())) {
            ResetPath();
            return;
        }
    }
    const float dt = Time::deltaTime();
    // Walk divides by dt, so a frame without time stops here. currentSpeed_ is kept, and the walk
    // resumes at its old pace.
    if (dt <= 0.0f) {
        velocity_ = glm::vec3(0.0f);
        return;
    }
    Walk(dt);
}

void NavMeshAgent::Walk(float dt) {
    NavMeshData& data = *world().meshData();
    dtPathCorridor& corridor = corridor_->path;
    RefreshRemainingDistance();
    const auto orZero = [](float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; };
    const float toStop = remainingDistance_ - orZero(stoppingDistance);
    // Arrival keeps hasPath_ and the corridor, so walking resumes if stoppingDistance is lowered.
    if (toStop <= kArrivedSlack) {
        velocity_ = glm::vec3(0.0f);
        currentSpeed_ = 0.0f;
        return;
    }

    // Speed up by the acceleration, but never faster than lets the agent brake to rest by the
    // stopping point (v² = 2·a·d).
    const float topSpeed = orZero(speed);
    if (std::isfinite(acceleration) && acceleration > 0.0f) {
        // With acceleration 8 and 1 m to go the cap is 4 m/s; at 0.25 m it is 2.
        const float brakeSpeed = std::sqrt(2.0f * acceleration * toStop);
        currentSpeed_ = std::min({currentSpeed_ + acceleration * dt, topSpeed, brakeSpeed});
    } else {
        currentSpeed_ = topSpeed;
    }
    // Capping at toStop keeps a long frame from carrying the agent past its stopping point.
    float step = std::min(currentSpeed_ * dt, toStop);

    const glm::vec3 start = data.OnSurface(V(corridor.getPos()));
    // Walk corner to corner so that a step passing a corner turns there instead of cutting it.
    for (int i = 0; i < kMaxCorners && step > 1e-6f; ++i) {
        // Fetched afresh in each pass, because movePosition shifts the corridor's start and with
        // it the next corner.
        const Corners c = FindCorners(corridor, data);
        const glm::vec3 at = V(corridor.getPos());
        const glm::vec3 corner = c.points[0];
        const float d = glm::distance(at, corner);
        if (d <= 1e-6f) break;
        // A corner within reach uses up its distance and the rest goes on: a step of 0.5 with a
        // corner 0.2 away leaves 0.3. The end goes to the other branch, which finishes the step.
        if (d <= step && !(c.flags[0] & DT_STRAIGHTPATH_END)) {
            corridor.movePosition(&corner.x, data.query, &data.filter);
            step -= d;
        } else {
            const glm::vec3 next = at + (corner - at) * std::min(1.0f, step / d);
            corridor.movePosition(&next.x, data.query, &data.filter);
            step = 0.0f;
        }
    }
    const glm::vec3 end = data.OnSurface(V(corridor.getPos()));

    velocity_ = (end - start) / dt;
    // Placing both ends on the surface can make the distance longer than the step, so the reported
    // velocity is held to the current speed.
    if (const float v = glm::length(velocity_); v > currentSpeed_ && v > 0.0f) velocity_ *= currentSpeed_ / v;
    if (updateRotation) TurnToward(glm::vec3(velocity_.x, 0.0f, velocity_.z), dt);
    // Comes after the turn, so the change count recorded here includes whatever the turn added.
    WriteTransform(end);
    RefreshRemainingDistance();
}

void NavMeshAgent::TurnToward(const glm::vec3& direction, float dt) {
    if (glm::length(direction) < 1e-4f) return;
    const glm::vec3 forward = transform().forward();
    if (glm::length(glm::vec2(forward.x, forward.z)) < 1e-4f) return;  // looking straight up or down
    // Heading about +y, with forward = -z at heading 0.
    const float current = glm::degrees(std::atan2(-forward.x, -forward.z));
    const float wanted = glm::degrees(std::atan2(-direction.x, -direction.z));
    // Takes the shorter way round: from 170 to -170 the difference of -340 becomes 20.
    float delta = std::remainder(wanted - current, 360.0f);
    const float maxTurn = (std::isfinite(angularSpeed) && angularSpeed > 0.0f ? angularSpeed : 0.0f) * dt;
    delta = std::clamp(delta, -maxTurn, maxTurn);
    if (delta == 0.0f) return;
    // Multiplying from the left turns about the vertical axis, not the object's own, so its tilt
    // is kept.
    transform().SetRotation(glm::angleAxis(glm::radians(delta), glm::vec3(0, 1, 0)) * transform().rotation());
}

std::vector<glm::vec3> NavMeshAgent::pathCorners() const {
    std::vector<glm::vec3> out;
    NavMeshData* data = world().meshData();
    if (!hasPath_ || !data) return out;
    out.push_back(transform().position());
    if (planBuild_ != world().buildCount()) {  // mesh rebuilt: the path is re-planned next Update
        out.push_back(destination_);
        return out;
    }
    const Corners c = FindCorners(corridor_->path, *data);
    for (int i = 0; i < c.count; ++i) out.push_back(data->OnSurface(c.points[i]));
    return out;
}

glm::vec3 NavMeshAgent::steeringTarget() const {
    // Entry 0 is the agent's own position, so entry 1 is the first place ahead.
    const std::vector<glm::vec3> corners = pathCorners();
    return corners.size() >= 2 ? corners[1] : transform().position();
}

// The path itself stays, so an Update after enabling again walks on from rest.
void NavMeshAgent::OnDisable() {
    velocity_ = glm::vec3(0.0f);
    currentSpeed_ = 0.0f;
}

}  // namespace engine
