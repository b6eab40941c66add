// The OpenGL 3.3 renderer: plans the frame (FramePlan), streams every instance into one buffer,
// and submits one glDrawElementsInstanced per batch. Creating it readies the 3D text pass (both
// font atlases uploaded, its shader drawn once), so the first label in play costs nothing extra.
#include "platform/gl/GlApi.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/FramePlan.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/Renderer.h"
#include "platform/render/gl/MeshBuffers.h"
#include "platform/gl/ShaderProgram.h"
#include "platform/render/gl/Shaders.h"
#include "platform/ui/FontTexture.h"

namespace engine {

namespace {

struct TextVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 colour;
    glm::vec4 outline;
    float outlineWidth;
};

// A unit quad in the xy plane facing +z (billboard particles).
Mesh UnitQuad() {
    const glm::vec3 n(0.0f, 0.0f, 1.0f);
    return Mesh({{{-0.5f, -0.5f, 0.0f}, n, glm::vec4(1.0f)},
                 {{0.5f, -0.5f, 0.0f}, n, glm::vec4(1.0f)},
                 {{0.5f, 0.5f, 0.0f}, n, glm::vec4(1.0f)},
                 {{-0.5f, 0.5f, 0.0f}, n, glm::vec4(1.0f)}},
                {0, 1, 2, 0, 2, 3}, "particle quad");
}

// GPU copies of the meshes the scene draws, keyed by the Mesh's address and checked against a
// weak owner so a new mesh at a reused address never draws stale data.
class MeshCache {
public:
    gl::MeshBuffers& Get(const std::shared_ptr<Mesh>& mesh, uint64_t frame) {
        Entry& e = entries_[mesh.get()];
        if (!e.buffers || e.owner.lock() != mesh) {
            e.owner = mesh;
            e.buffers = std::make_unique<gl::MeshBuffers>();
            e.buffers->Load(*mesh);
        } else {
            e.buffers->Refresh(*mesh);
        }
        e.lastFrame = frame;
        return *e.buffers;
    }
    // Frees the copies of meshes that died or were not drawn for a while.
    void Collect(uint64_t frame) {
        std::erase_if(entries_, [&](const auto& item) {
            return item.second.owner.expired() || frame - item.second.lastFrame > 600;
        });
    }
    const gl::MeshBuffers* Find(const Mesh* mesh) const {
        auto it = entries_.find(mesh);
        return it == entries_.end() ? nullptr : it->second.buffers.get();
    }

private:
    struct Entry {
        std::weak_ptr<Mesh> owner;
        std::unique_ptr<gl::MeshBuffers> buffers;
        uint64_t lastFrame = 0;
    };
    std::unordered_map<const Mesh*, Entry> entries_;
};

class GlRenderer final : public Renderer {
public:
    explicit GlRenderer(GraphicsDevice& device) {
        device.MakeCurrent();
        const std::string plain = std::string(gl::shaders::kMeshFragmentVersion) + gl::shaders::kMeshFragment;
        const std::string windowed =
            std::string(gl::shaders::kMeshFragmentVersion) + gl::shaders::kRoundWindow + gl::shaders::kMeshFragment;
        meshShader_.Load("mesh", gl::shaders::kMeshVertex, plain.c_str());
        windowShader_.Load("mesh with a round window", gl::shaders::kMeshVertex, windowed.c_str());
        textShader_.Load("world text", gl::shaders::kTextVertex, gl::shaders::kTextFragment);
        glGenBuffers(1, &instanceBuffer_);
        particleCube_.Load(meshes::Box());
        particleQuad_.Load(UnitQuad());

        glGenVertexArrays(1, &textVao_);
        glGenBuffers(1, &textBuffer_);
        glBindVertexArray(textVao_);
        glBindBuffer(GL_ARRAY_BUFFER, textBuffer_);
        const auto stride = static_cast<GLsizei>(sizeof(TextVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(TextVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(TextVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(TextVertex, colour)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(TextVertex, outline)));
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(TextVertex, outlineWidth)));
        glBindVertexArray(0);

        WarmUpTextPass();
    }

    // NOTE: needs the device's context still current: destroy the renderer before the device.
    ~GlRenderer() override {
        glDeleteBuffers(1, &instanceBuffer_);
        glDeleteBuffers(1, &textBuffer_);
        glDeleteVertexArrays(1, &textVao_);
    }

    bool drawsPixels() const override { return true; }

    void RenderFrame(Scene& scene, int width, int height) override {
        BuildFramePlan(scene, width, height, plan_);
        ++frame_;
        stats_ = FrameStats{};

        // Whatever the 2D pass left behind (a scissor, a mask) must not clip this frame.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_STENCIL_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glClearColor(plan_.clearColour.r, plan_.clearColour.g, plan_.clearColour.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (plan_.hasCamera) {
            UploadInstances();
            DrawMeshesAndParticles();
            DrawTexts();
        }
        LeaveStateForUi();
        if (frame_ % 120 == 0) cache_.Collect(frame_);

        stats_.batches = static_cast<int>(plan_.opaque.size() + plan_.overlays.size() + plan_.particles.size() +
                                          plan_.transparent.size() + plan_.texts.size());
        stats_.instances = plan_.instanceTotal;
        stats_.triangles = plan_.triangles + 2 * static_cast<int64_t>(plan_.textQuads);
        stats_.textQuads = plan_.textQuads;
    }

private:
    void UploadInstances() {
        const size_t bytes = plan_.instances.size() * sizeof(InstanceData);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        if (bytes > instanceCapacity_) instanceCapacity_ = std::max(bytes + bytes / 2, size_t(64 * 1024));
        // Orphan last frame's storage so the upload never waits for the GPU to finish with it.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
        if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), plan_.instances.data());
    }

    void SetFog(gl::ShaderProgram& shader, bool materialReceivesFog) {
        const FogSettings& fog = plan_.settings.fog;
        shader.Set("uFog", fog.enabled && materialReceivesFog ? 1 : 0);
        shader.Set("uFogColour", fog.colour);
        shader.Set("uFogStart", fog.start);
        shader.Set("uFogEnd", std::max(fog.end, fog.start + 1e-3f));  // equal distances: a hard edge
    }

    // Uses the program the material needs (windowed or not) and sets the material on it.
    void SetMaterial(const Material& m) {
        const bool windowed = m.windowRadius > 0.0f;
        gl::ShaderProgram& shader = windowed ? windowShader_ : meshShader_;
        if (&shader != usedShader_) shader.Use();
        usedShader_ = &shader;
        shader.Set("uColour", m.colour);
        shader.Set("uEmissive", m.emissive);
        shader.Set("uLit", m.lit ? 1 : 0);
        shader.Set("uFlat", m.flatShading ? 1 : 0);
        shader.Set("uTransparent", m.transparent || m.overlay ? 1 : 0);
        shader.Set("uSaturation", m.saturation);
        if (windowed) shader.Set("uWindow", glm::vec3(m.windowCentre, m.windowRadius));
        SetFog(shader, m.receivesFog);
        if (m.doubleSided)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
    }

    void Draw(const gl::MeshBuffers& buffers, uint32_t firstInstance, uint32_t count) {
        buffers.BindInstances(instanceBuffer_, firstInstance * sizeof(InstanceData));
        glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(buffers.indexCount()), GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(count));
        ++stats_.drawCalls;
    }

    void DrawBatches(const std::vector<DrawBatch>& batches) {
        const Material* current = nullptr;
        for (const DrawBatch& batch : batches) {
            if (batch.material != current) SetMaterial(*batch.material);
            current = batch.material;
            Draw(cache_.Get(batch.mesh, frame_), batch.firstInstance, batch.instanceCount);
        }
    }

    void DrawMeshesAndParticles() {
        const LightSettings& light = plan_.settings.light;
        const float len = glm::length(light.direction);
        for (gl::ShaderProgram* shader : {&windowShader_, &meshShader_}) {
            shader->Use();
            shader->Set("uView", plan_.view);
            shader->Set("uProjection", plan_.projection);
            shader->Set("uToLight", len > 0.0f ? -light.direction / len : glm::vec3(0.0f, 1.0f, 0.0f));
            shader->Set("uLightColour", light.colour * light.intensity);
            shader->Set("uAmbient", light.ambient);
        }
        usedShader_ = &meshShader_;

        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glCullFace(GL_BACK);
        glFrontFace(GL_CCW);
        glDisable(GL_BLEND);
        DrawBatches(plan_.opaque);

        // Overlays, particles and transparent surfaces blend and do not hide what is behind them.
        glEnable(GL_BLEND);
        BlendOver();
        glDepthMask(GL_FALSE);
        DrawBatches(plan_.overlays);
        for (const ParticleBatch& batch : plan_.particles) {
            Material look;
            look.lit = batch.lit;
            look.transparent = true;
            look.flatShading = batch.shape == ParticleShape::Cube;
            look.doubleSided = batch.shape == ParticleShape::Quad;
            SetMaterial(look);
            Draw(batch.shape == ParticleShape::Cube ? particleCube_ : particleQuad_, batch.firstInstance, batch.instanceCount);
        }
        DrawBatches(plan_.transparent);
        glDepthMask(GL_TRUE);
    }


    ui::FontTexture& FontTextureFor(ui::FontWeight weight) {
        auto& slot = fontTextures_[weight == ui::FontWeight::Bold ? 1 : 0];
        if (!slot) slot = std::make_unique<ui::FontTexture>(ui::Font::Default(weight).atlas());
        return *slot;
    }

    void DrawTexts() {
        if (plan_.texts.empty()) return;
        textVertices_.clear();
        for (const TextDraw& t : plan_.texts) {
            for (const ui::TextQuad& q : t.layout.quads) {
                auto corner = [&](float x, float y, float u, float v) {
                    const glm::vec3 p = glm::vec3(t.model * glm::vec4(x, y, 0.0f, 1.0f));
                    textVertices_.push_back(TextVertex{p, {u, v}, t.colour, t.outlineColour, t.outlineWidth});
                };
                corner(q.min.x, q.min.y, q.uvMin.x, q.uvMin.y);
                corner(q.max.x, q.min.y, q.uvMax.x, q.uvMin.y);
                corner(q.max.x, q.max.y, q.uvMax.x, q.uvMax.y);
                corner(q.min.x, q.min.y, q.uvMin.x, q.uvMin.y);
                corner(q.max.x, q.max.y, q.uvMax.x, q.uvMax.y);
                corner(q.min.x, q.max.y, q.uvMin.x, q.uvMax.y);
            }
        }
        BeginTextPass(plan_.view, plan_.projection);
        // Runs of labels with the same weight share a draw; the back-to-front order is kept.
        size_t vertex = 0;
        for (size_t i = 0; i < plan_.texts.size();) {
            const ui::FontWeight weight = plan_.texts[i].weight;
            size_t count = 0;
            for (; i < plan_.texts.size() && plan_.texts[i].weight == weight; ++i) count += plan_.texts[i].layout.quads.size() * 6;
            glBindTexture(GL_TEXTURE_2D, FontTextureFor(weight).handle());
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(vertex), static_cast<GLsizei>(count));
            ++stats_.drawCalls;
            vertex += count;
        }
        glDepthMask(GL_TRUE);
    }

    // Uploads textVertices_ and sets the shader and the state labels are drawn with.
    void BeginTextPass(const glm::mat4& view, const glm::mat4& projection) {
        glBindVertexArray(textVao_);
        glBindBuffer(GL_ARRAY_BUFFER, textBuffer_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(textVertices_.size() * sizeof(TextVertex)),
                     textVertices_.data(), GL_STREAM_DRAW);
        textShader_.Use();
        textShader_.Set("uView", view);
        textShader_.Set("uProjection", projection);
        textShader_.Set("uAtlas", 0);
        SetFog(textShader_, true);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        BlendOver();
        glActiveTexture(GL_TEXTURE0);
    }

    // Uploads both atlases and draws one invisible label, so that the frame in which the first
    // label shows up pays neither the upload nor the driver's first-draw shader compile (a
    // software GL compiles for the state of the first draw: tens of milliseconds).
    void WarmUpTextPass() {
        try {
            for (ui::FontWeight weight : {ui::FontWeight::Regular, ui::FontWeight::Bold}) FontTextureFor(weight);
        } catch (const std::exception&) {
            return;  // no font: the frame plan reports it once and draws no labels
        }
        const TextVertex invisible{{0.0f, 0.0f, 0.5f}, {0.0f, 0.0f}, glm::vec4(0.0f), glm::vec4(0.0f), 0.0f};
        textVertices_.assign(3, invisible);
        textVertices_[1].position = {0.01f, 0.0f, 0.5f};
        textVertices_[2].position = {0.0f, 0.01f, 0.5f};
        BeginTextPass(glm::mat4(1.0f), glm::mat4(1.0f));
        glBindTexture(GL_TEXTURE_2D, FontTextureFor(ui::FontWeight::Regular).handle());
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDepthMask(GL_TRUE);
        LeaveStateForUi();
        textVertices_.clear();
    }

    // The 2D pass draws next, over everything.
    void LeaveStateForUi() {
        glBindVertexArray(0);
        glUseProgram(0);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_TRUE);
        glEnable(GL_BLEND);
        BlendOver();
    }

    // Colour blends "over"; the framebuffer's alpha stays opaque, so read-back screenshots have
    // no see-through pixels where something transparent was drawn.
    static void BlendOver() { glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA); }

    gl::ShaderProgram meshShader_, windowShader_, textShader_;
    const gl::ShaderProgram* usedShader_ = nullptr;  // the mesh program in use while drawing meshes
    MeshCache cache_;
    gl::MeshBuffers particleCube_, particleQuad_;
    uint32_t instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    uint32_t textVao_ = 0, textBuffer_ = 0;
    std::vector<TextVertex> textVertices_;
    std::unique_ptr<ui::FontTexture> fontTextures_[2];
    FramePlan plan_;
    uint64_t frame_ = 0;
};

}  // namespace

std::unique_ptr<Renderer> CreateGlRenderer(GraphicsDevice& device) { return std::make_unique<GlRenderer>(device); }

}  // namespace engine
