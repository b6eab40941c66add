/*
 * Keeps one mesh's data on the GPU in step with its CPU copy. Load creates the vertex array and
 * buffers once and refills them; Refresh compares version numbers and chooses between no work, a
 * vertex rewrite and a full Load. BindInstances completes the vertex array just before a draw by
 * pointing the instance attributes at a buffer that belongs to the caller.
 */
#include "platform/render/gl/MeshBuffers.h"

#include "platform/gl/GlApi.h"

#include "platform/render/FramePlan.h"

namespace engine::gl {

void MeshBuffers::Load(const Mesh& mesh) {
    if (!vao_) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, colour)));
        // Divisor 1 advances these attributes once per instance instead of once per vertex. Their
        // pointers are left to BindInstances, since the instance buffer is not known here.
        for (GLuint a = 3; a <= 7; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);  // recorded in the vertex array
        glBindVertexArray(0);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(Vertex)),
                 mesh.vertices().data(), GL_DYNAMIC_DRAW);
    // The element buffer binding belongs to the vertex array, so binding the array brings ibo_
    // back as the upload's target.
    glBindVertexArray(vao_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(uint32_t)),
                 mesh.indices().data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    indexCount_ = static_cast<uint32_t>(mesh.indices().size());
    vertexCount_ = mesh.vertices().size();
    vertexVersion_ = mesh.vertexVersion();
    indexVersion_ = mesh.indexVersion();
    ++fullUploads_;
}

void MeshBuffers::Refresh(const Mesh& mesh) {
    if (vao_ && vertexVersion_ == mesh.vertexVersion() && indexVersion_ == mesh.indexVersion()) return;
    // A changed vertex count goes through Load even when the indices kept their version, so
    // vertexCount_ stays true to the buffer's size.
    if (!vao_ || indexVersion_ != mesh.indexVersion() || vertexCount_ != mesh.vertices().size()) {
        Load(mesh);
        return;
    }
    // Same layout, new values: orphan the old storage (the GPU may still be drawing from it)
    // and write the new data into fresh storage of the same size.
    const auto bytes = static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(Vertex));
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_DYNAMIC_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, mesh.vertices().data());
    vertexVersion_ = mesh.vertexVersion();
    ++vertexUploads_;
}

void MeshBuffers::Unload() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ibo_) glDeleteBuffers(1, &ibo_);
    // Zero handles make a second Unload harmless and make the next Refresh do a full Load,
    // whatever versions are still stored.
    vao_ = vbo_ = ibo_ = 0;
    indexCount_ = 0;
    vertexCount_ = 0;
}

// Leaves the vertex array bound for the draw that follows. glVertexAttribPointer captures the
// buffer bound at the time of the call, so instanceBuffer must be bound first. A matrix takes four
// locations: column 2 is location 5 and starts 2 × sizeof(vec4) = 32 bytes into the model.
void MeshBuffers::BindInstances(uint32_t instanceBuffer, size_t offset) const {
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<void*>(offset + offsetof(InstanceData, model) + column * sizeof(glm::vec4)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          reinterpret_cast<void*>(offset + offsetof(InstanceData, tint)));
}

}  // namespace engine::gl
