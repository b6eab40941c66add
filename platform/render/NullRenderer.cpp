// The renderer without GL: it plans every frame as the GL one would (so cameras get their
// viewport and the statistics are real) and draws nothing.
#include "platform/render/FramePlan.h"
#include "platform/render/Renderer.h"

namespace engine {

namespace {

class NullRenderer final : public Renderer {
public:
    void RenderFrame(Scene& scene, int width, int height) override {
        BuildFramePlan(scene, width, height, plan_);
        stats_ = FrameStats{};
        stats_.batches = static_cast<int>(plan_.opaque.size() + plan_.overlays.size() + plan_.particles.size() +
                                          plan_.transparent.size() + plan_.texts.size());
        // What the GL renderer would submit: one call per batch and one per font weight in use.
        stats_.drawCalls = static_cast<int>(plan_.opaque.size() + plan_.overlays.size() + plan_.particles.size() +
                                            plan_.transparent.size());
        bool weights[2] = {false, false};
        for (const TextDraw& t : plan_.texts) weights[t.weight == ui::FontWeight::Bold ? 1 : 0] = true;
        stats_.drawCalls += (weights[0] ? 1 : 0) + (weights[1] ? 1 : 0);
        stats_.instances = plan_.instanceTotal;
        stats_.triangles = plan_.triangles + 2 * static_cast<int64_t>(plan_.textQuads);
        stats_.textQuads = plan_.textQuads;
    }
    bool drawsPixels() const override { return false; }

private:
    FramePlan plan_;
};

}  // namespace

std::unique_ptr<Renderer> CreateNullRenderer() { return std::make_unique<NullRenderer>(); }

}  // namespace engine
