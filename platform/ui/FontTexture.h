#pragma once
// Uploads a baked font atlas (Font.h) to a GL texture. Needs a current GL 3.3 context; the CPU
// baking does not, so headless logic never includes this.
#include <cstdint>

#include "platform/ui/Font.h"

namespace engine::ui {

// An R8 texture of the atlas with linear filtering and mipmaps, clamped at the edges. The
// shader reads the distance from the red channel (see Font.h for the threshold).
class FontTexture {
public:
    FontTexture() = default;
    explicit FontTexture(const FontAtlas& atlas) { Load(atlas); }
    ~FontTexture() { Unload(); }
    FontTexture(const FontTexture&) = delete;
    FontTexture& operator=(const FontTexture&) = delete;
    FontTexture(FontTexture&& other) noexcept : texture_(other.texture_) { other.texture_ = 0; }
    FontTexture& operator=(FontTexture&& other) noexcept;

    // Creates the texture (replacing one held before). Throws std::runtime_error when the atlas
    // is empty or GL reports an error.
    void Load(const FontAtlas& atlas);
    // Deletes the texture; the atlas on the CPU is untouched. Needs the context still current.
    void Unload();
    bool IsValid() const { return texture_ != 0; }
    uint32_t handle() const { return texture_; }  // the GL texture name

private:
    uint32_t texture_ = 0;
};

}  // namespace engine::ui
