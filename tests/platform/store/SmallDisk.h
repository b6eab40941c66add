/*
 * Constructing a SmallDisk copies SQLite's default VFS, swaps in its own open call and registers
 * the copy as the new default. Files opened from then on get a shim that forwards calls to the
 * real file stored right behind it, and a write that would push the folder past the limit is
 * refused before it reaches that file. The folder, limit and read-only switch are static because
 * SQLite's callbacks are plain functions with no object to reach, so one instance at a time can be
 * in use. Create it before opening the database, since a connection keeps the VFS it was opened
 * with.
 */
#pragma once
// A fault-injection shim for the save tests: an SQLite file layer over the real one that makes
// one folder behave like a small disk (growing files past `freeBytes` more than the folder held
// when it was set fails as a full disk does) or a read-only one (files open read-only). Installed
// as SQLite's default for as long as the object lives; the files are real files on disk.
#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace engine::testing_disk {

class SmallDisk {
public:
    explicit SmallDisk(std::filesystem::path folder) {
        folder_ = std::move(folder);
        limit_ = UINTMAX_MAX;
        readOnly_ = false;
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "small-disk";
        // SQLite allocates this many bytes for each open file, so the size must cover the shim
        // plus whatever the real VFS needs behind it.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.xOpen = &Open;
        vfs_.pNext = nullptr;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~SmallDisk() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    // From now on the folder may grow by `bytes` at most (files shrinking give space back).
    static void LeaveFree(uintmax_t bytes) { limit_ = Used() + bytes; }
    static void Unlimited() { limit_ = UINTMAX_MAX; }
    // Read when a file is opened, so files that are already open keep the access they have.
    static void ReadOnly(bool readOnly) { readOnly_ = readOnly; }
    // What the folder's files hold now, in bytes.
    static uintmax_t Used() {
        // Subfolders are not searched, but journal and WAL files beside the database count. A
        // folder that cannot be listed counts as 0.
        uintmax_t used = 0;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(folder_, ec))
            if (entry.is_regular_file(ec)) used += entry.file_size(ec);
        return used;
    }

private:
    // Sits at the front of SQLite's buffer with the real file directly after it. `base` must stay
    // the first member, because Of() casts SQLite's pointer straight to File.
    struct File {
        sqlite3_file base;
        const sqlite3_io_methods* realMethods;
        sqlite3_io_methods methods;
        sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };
    static File* Of(sqlite3_file* file) { return reinterpret_cast<File*>(file); }

    // The added slash keeps a sibling such as "/tmp/save2/x" from matching the folder "/tmp/save".
    // Temporary files can come without a name and count as outside.
    static bool Inside(const char* name) {
        return name && std::string(name).rfind(folder_.string() + "/", 0) == 0;
    }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        File* shim = Of(file);
        // Leaves pMethods null until the real open succeeds; SQLite takes null to mean there is
        // nothing to close.
        std::memset(shim, 0, sizeof(File));
        // Dropping CREATE as well means a missing file fails to open instead of being made.
        if (readOnly_ && Inside(name)) flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        const int rc = real_->xOpen(real_, name, shim->Real(), flags, outFlags);
        if (rc != SQLITE_OK || !shim->Real()->pMethods) return rc;
        shim->realMethods = shim->Real()->pMethods;
        // The table is copied per file because a VFS may use different tables for different files.
        // An entry left as copied would be handed the shim instead of the real file, so every
        // entry SQLite may call at version 2 needs its own forwarder.
        shim->methods = *shim->realMethods;
        shim->methods.xClose = [](sqlite3_file* f) {
            const int closed = Of(f)->realMethods->xClose(Of(f)->Real());
            f->pMethods = nullptr;
            return closed;
        };
        shim->methods.xRead = [](sqlite3_file* f, void* out, int amount, sqlite3_int64 at) {
            return Of(f)->realMethods->xRead(Of(f)->Real(), out, amount, at);
        };
        shim->methods.xWrite = [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 at) {
            sqlite3_int64 size = 0;
            Of(f)->realMethods->xFileSize(Of(f)->Real(), &size);
            // Only bytes past the current end count: with a size of 4096, writing 4096 at offset 0
            // gives 0 and passes even on a full disk, while the same write at 8192 gives 8192, gap
            // included. Landing exactly on the limit is still allowed.
            const sqlite3_int64 growth = at + amount - size;
            if (growth > 0 && limit_ != UINTMAX_MAX && Used() + static_cast<uintmax_t>(growth) > limit_) return SQLITE_FULL;
            return Of(f)->realMethods->xWrite(Of(f)->Real(), data, amount, at);
        };
        shim->methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            return Of(f)->realMethods->xTruncate(Of(f)->Real(), size);
        };
        shim->methods.xSync = [](sqlite3_file* f, int flags) { return Of(f)->realMethods->xSync(Of(f)->Real(), flags); };
        shim->methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return Of(f)->realMethods->xFileSize(Of(f)->Real(), size);
        };
        shim->methods.xLock = [](sqlite3_file* f, int level) { return Of(f)->realMethods->xLock(Of(f)->Real(), level); };
        shim->methods.xUnlock = [](sqlite3_file* f, int level) { return Of(f)->realMethods->xUnlock(Of(f)->Real(), level); };
        shim->methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return Of(f)->realMethods->xCheckReservedLock(Of(f)->Real(), out);
        };
        shim->methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return Of(f)->realMethods->xFileControl(Of(f)->Real(), op, arg);
        };
        shim->methods.xSectorSize = [](sqlite3_file* f) { return Of(f)->realMethods->xSectorSize(Of(f)->Real()); };
        shim->methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return Of(f)->realMethods->xDeviceCharacteristics(Of(f)->Real());
        };
        shim->methods.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
            return Of(f)->realMethods->xShmMap(Of(f)->Real(), region, size, extend, out);
        };
        shim->methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return Of(f)->realMethods->xShmLock(Of(f)->Real(), offset, n, flags);
        };
        shim->methods.xShmBarrier = [](sqlite3_file* f) { Of(f)->realMethods->xShmBarrier(Of(f)->Real()); };
        shim->methods.xShmUnmap = [](sqlite3_file* f, int remove) {
            return Of(f)->realMethods->xShmUnmap(Of(f)->Real(), remove);
        };
        // No memory-mapped reads: every read goes through xRead above.
        shim->methods.iVersion = 2;
        shim->base.pMethods = &shim->methods;
        return SQLITE_OK;
    }

    static inline std::filesystem::path folder_;
    static inline sqlite3_vfs* real_ = nullptr;
    static inline sqlite3_vfs vfs_{};
    static inline uintmax_t limit_ = UINTMAX_MAX;
    static inline bool readOnly_ = false;
};

}  // namespace engine::testing_disk
