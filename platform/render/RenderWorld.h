#pragma once
// A scene's render state: its lighting and fog, and the lists of what can be drawn. Components
// register themselves on OnEnable and leave on OnDisable, so the lists hold only live, enabled
// components; nothing else may keep pointers from them past the current call.
#include <vector>

#include "platform/core/Scene.h"
#include "platform/render/RenderSettings.h"

namespace engine {

class MeshRenderer;
class Camera;
class VirtualCamera;
class ParticleSystem;
class Text3D;

class RenderWorld : public SceneSystem {
public:
    explicit RenderWorld(Scene& scene) : SceneSystem(SystemPhase::Render), scene_(scene) {}

    // The scene's render world (created on first use).
    static RenderWorld& Of(Scene& scene) { return scene.System<RenderWorld>(); }

    RenderSettings settings;

    const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<VirtualCamera*>& virtualCameras() const { return virtualCameras_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
    const std::vector<Text3D*>& texts() const { return texts_; }

    // The main camera (see Camera.h), or nullptr.
    Camera* mainCamera() const;
    // The highest-priority virtual camera (most recently activated among equals), or nullptr.
    VirtualCamera* liveVirtualCamera() const;

    // For the components' OnEnable / OnDisable only.
    void Add(MeshRenderer& r);
    void Remove(MeshRenderer& r);
    void Add(Camera& c);
    void Remove(Camera& c);
    void Add(VirtualCamera& c);
    void Remove(VirtualCamera& c);
    void Add(ParticleSystem& p);
    void Remove(ParticleSystem& p);
    void Add(Text3D& t);
    void Remove(Text3D& t);

    Scene& scene() const { return scene_; }

private:
    template <class T>
    static void AddTo(std::vector<T*>& list, T& item, int32_t& slot);
    template <class T>
    static void RemoveFrom(std::vector<T*>& list, T& item, int32_t& slot);
    template <class T>
    static void RemoveKeepingOrder(std::vector<T*>& list, T& item, int32_t& slot);

    Scene& scene_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<VirtualCamera*> virtualCameras_;
    std::vector<ParticleSystem*> particles_;
    std::vector<Text3D*> texts_;
};

}  // namespace engine
