#pragma once
// The GPU copy of one Mesh: a vertex array with the mesh's vertex and index buffers, and the
// per-instance attributes (model matrix, tint) read from whichever instance buffer is bound
// when BindInstances is called. Needs a current GL 3.3 context.
//
// Attribute locations: 0 position, 1 normal, 2 colour, 3-6 model matrix columns, 7 tint.
#include <cstddef>
#include <cstdint>

#include "platform/render/Mesh.h"

namespace engine::gl {

class MeshBuffers {
public:
    MeshBuffers() = default;
    ~MeshBuffers() { Unload(); }
    MeshBuffers(const MeshBuffers&) = delete;
    MeshBuffers& operator=(const MeshBuffers&) = delete;

    // Uploads `mesh` (creating the buffers on first use).
    void Load(const Mesh& mesh);
    // Brings the GPU copy up to date: nothing when the versions match; the vertex data alone,
    // in place, when only vertices changed and the count is the same; everything otherwise.
    void Refresh(const Mesh& mesh);
    // Deletes the GL objects (the Mesh on the CPU is untouched).
    void Unload();
    bool IsValid() const { return vao_ != 0 && indexCount_ > 0; }

    uint32_t indexCount() const { return indexCount_; }
    // Binds the vertex array and points the instance attributes at `instanceBuffer` from byte
    // `offset`.
    void BindInstances(uint32_t instanceBuffer, size_t offset) const;

    // How many uploads happened (for tests of the dirty logic).
    uint64_t vertexUploads() const { return vertexUploads_; }
    uint64_t fullUploads() const { return fullUploads_; }

private:
    uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0;
    uint32_t indexCount_ = 0;
    size_t vertexCount_ = 0;
    uint64_t vertexVersion_ = 0, indexVersion_ = 0;
    uint64_t vertexUploads_ = 0, fullUploads_ = 0;
};

}  // namespace engine::gl
