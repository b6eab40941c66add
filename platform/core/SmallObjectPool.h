#pragma once
// A size-class pool for the runtime's many small, long-lived allocations (components, routine
// frames). Objects of one size class sit next to each other in 64 KiB chunks, so the per-frame
// passes walk dense memory instead of objects scattered between game objects and strings.
// Single-threaded, like the rest of the runtime. Freed blocks are reused; chunks are never
// returned (the game's object counts plateau).
#include <cstddef>

namespace engine {

class SmallObjectPool {
public:
    static void* Allocate(size_t bytes);
    static void Free(void* block, size_t bytes);
    static constexpr size_t kLargest = 512;  // larger requests go to the global heap
};

}  // namespace engine
