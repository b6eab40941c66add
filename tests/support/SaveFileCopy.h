#pragma once
// What a crash now would leave of a save another connection holds: its main file and its log,
// copied beside each other under a new name. The run that holds the save keeps its lock, so a
// test reads the copy.
#include <filesystem>

namespace testing_support {

inline std::filesystem::path CopyOfSave(const std::filesystem::path& file, const std::filesystem::path& copy) {
    namespace fs = std::filesystem;
    for (const char* suffix : {"", "-wal"}) {
        fs::path from = file, to = copy;
        from += suffix;
        to += suffix;
        fs::remove(to);
        if (fs::exists(from)) fs::copy_file(from, to);
    }
    return copy;
}

}  // namespace testing_support
