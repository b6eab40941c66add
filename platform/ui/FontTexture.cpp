/*
 * Copies a CPU glyph atlas into a GL texture and owns it through one handle, 0 meaning none.
 */
#include "platform/ui/FontTexture.h"

#include "platform/gl/GlApi.h"

#include <stdexcept>
#include <string>

namespace engine::ui {

FontTexture& FontTexture::operator=(FontTexture&& other) noexcept {
    if (this != &other) {
        // Frees the held texture first, since overwriting its handle would leak it.
        Unload();
        texture_ = other.texture_;
        other.texture_ = 0;
    }
    return *this;
}

void FontTexture::Load(const FontAtlas& atlas) {
    // Checked before Unload, so a rejected atlas leaves the current texture in place.
    if (atlas.width <= 0 || atlas.height <= 0 ||
        atlas.pixels.size() != static_cast<size_t>(atlas.width) * atlas.height)
        throw std::runtime_error("FontTexture: the atlas is empty or its size does not match its pixels");
    Unload();
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    GLint previousAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
    // Rows carry no padding: at alignment 4 a 1022-texel row would be read as 1024 bytes, skewing
    // the image and overrunning the buffer.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width, atlas.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas.pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (const GLenum err = glGetError(); err != GL_NO_ERROR) {
        glDeleteTextures(1, &tex);
        throw std::runtime_error("FontTexture: GL error " + std::to_string(err) + " uploading the atlas");
    }
    // Stored only after the error check, so a failed upload leaves the object empty.
    texture_ = tex;
}

void FontTexture::Unload() {
    // Makes no GL call when empty, so a moved-from object can be destroyed without a context.
    if (texture_ == 0) return;
    GLuint tex = texture_;
    glDeleteTextures(1, &tex);
    texture_ = 0;
}

}  // namespace engine::ui
