/*
 * Serves small requests from per-size free lists, and carves new blocks off the newest chunk of a
 * size class when its list is empty. Requests above kLargest bypass the pool in both directions.
 */
#include "platform/core/SmallObjectPool.h"

#include <array>
#include <cstdlib>
#include <new>
#include <vector>

namespace engine {
namespace {

constexpr size_t kGranule = 16;
constexpr size_t kClasses = SmallObjectPool::kLargest / kGranule;
constexpr size_t kChunkBytes = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

struct SizeClass {
    FreeBlock* free = nullptr;
    char* cursor = nullptr;  // unused tail of the newest chunk
    char* end = nullptr;
};

struct Pools {
    std::array<SizeClass, kClasses> classes{};
    std::vector<void*> chunks;
    ~Pools() {
        for (void* c : chunks) std::free(c);
    }
};

Pools& GetPools() {
    static Pools pools;
    return pools;
}

// Rounds up to whole granules: 1 to 16 bytes give class 0, 17 gives 1, 512 gives 31, the last.
// Zero would wrap around, so callers raise it to 1 first.
size_t ClassOf(size_t bytes) { return (bytes + kGranule - 1) / kGranule - 1; }

}  // namespace

void* SmallObjectPool::Allocate(size_t bytes) {
    if (bytes == 0) bytes = 1;
    if (bytes > kLargest) return ::operator new(bytes);
    Pools& pools = GetPools();
    size_t index = ClassOf(bytes);
    SizeClass& sc = pools.classes[index];
    if (sc.free) {
        FreeBlock* block = sc.free;
        sc.free = block->next;
        return block;
    }
    size_t blockBytes = (index + 1) * kGranule;
    if (sc.cursor + blockBytes > sc.end || !sc.cursor) {
        void* chunk = std::aligned_alloc(64, kChunkBytes);
        if (!chunk) throw std::bad_alloc();
        pools.chunks.push_back(chunk);
        sc.cursor = static_cast<char*>(chunk);
        sc.end = sc.cursor + kChunkBytes;
    }
    void* block = sc.cursor;
    sc.cursor += blockBytes;
    return block;
}

// Blocks carry no header, so `bytes` must lead to the same size class, or the same heap path, as
// the size given to Allocate.
void SmallObjectPool::Free(void* block, size_t bytes) {
    if (!block) return;
    if (bytes == 0) bytes = 1;
    if (bytes > kLargest) {
        ::operator delete(block);
        return;
    }
    SizeClass& sc = GetPools().classes[ClassOf(bytes)];
    auto* freed = static_cast<FreeBlock*>(block);
    // The link is written into the freed block itself.
    freed->next = sc.free;
    sc.free = freed;
}

}  // namespace engine
