// The baked-atlas cache: a font is baked once per font file and size, read back afterwards, and
// a broken cache or one that cannot be written never stops a font from loading.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/FontCache.h"

using namespace engine::ui;
namespace fs = std::filesystem;

namespace {

// Small bakes keep every case quick; the format does not care about the size.
const FontBakeOptions kSmall{16.0f, 3, 256};

// Gives each test an empty cache folder of its own and the paths of both game fonts. The process
// id and the test name are part of the folder name, so test processes running side by side don't
// read or delete each other's files.
class FontCache : public ::testing::Test {
protected:
    FontCache() {
        folder = fs::path(::testing::TempDir()) /
                 ("sinkhole-font-cache-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run may have left under the same name. The folder is not created
        // here, so the first Load has to do that itself.
        fs::remove_all(folder);
    }
    ~FontCache() override { fs::remove_all(folder); }

    // Compares with exact equality, even for floats, because a font read back must hold the very
    // values that were baked. A tolerance would hide a lossy format.
    static void ExpectSameFont(const Font& a, const Font& b) {
        EXPECT_EQ(a.atlas().width, b.atlas().width);
        EXPECT_EQ(a.atlas().height, b.atlas().height);
        // Compared inside EXPECT_TRUE so that a mismatch doesn't print the pixel data of both
        // atlases.
        EXPECT_TRUE(a.atlas().pixels == b.atlas().pixels);
        EXPECT_EQ(a.LineHeight(40), b.LineHeight(40));
        // The samples include a space, which has an advance but nothing to draw, and characters
        // outside ASCII.
        for (char32_t c : {U'A', U' ', U'ş', U'€', U'?'}) {
            const Glyph* ga = a.FindGlyph(c);
            const Glyph* gb = b.FindGlyph(c);
            // Stops before a null glyph is dereferenced. ASSERT returns from this helper only, so
            // the calling test carries on.
            ASSERT_TRUE(ga && gb);
            EXPECT_EQ(ga->advance, gb->advance);
            EXPECT_EQ(ga->boxMin, gb->boxMin);
            EXPECT_EQ(ga->boxMax, gb->boxMax);
            EXPECT_EQ(ga->uvMin, gb->uvMin);
            EXPECT_EQ(ga->uvMax, gb->uvMax);
            EXPECT_EQ(ga->empty, gb->empty);
        }
        EXPECT_EQ(a.Kerning(U'A', U'V', 40), b.Kerning(U'A', U'V', 40));
        EXPECT_NE(a.Kerning(U'A', U'V', 40), 0.0f);  // the pair has kerning: the table came along
        EXPECT_EQ(a.MeasureText("FULL! $120 ağ", 40), b.MeasureText("FULL! $120 ağ", 40));
    }

    fs::path folder;
    const std::string regular = Font::FindGameFontPath(FontWeight::Regular);
    const std::string bold = Font::FindGameFontPath(FontWeight::Bold);
};

// The first Load finds no folder, bakes and writes the file. The second must take it from there,
// which fromCache reports, and give an identical font.
TEST_F(FontCache, AFontIsBakedOnceThenReadBackAsItWasBaked) {
    const auto baked = Font::Load(regular, kSmall, folder);
    EXPECT_FALSE(baked->fromCache());
    EXPECT_TRUE(fs::is_regular_file(FontCacheFile(folder, regular, kSmall)));

    const auto cached = Font::Load(regular, kSmall, folder);
    EXPECT_TRUE(cached->fromCache());
    ExpectSameFont(*baked, *cached);
    EXPECT_FALSE(Font::Bake(regular, kSmall)->fromCache());  // Bake never looks at a cache
}

// Each of the three loads differs from another in just the size or just the font file. If either
// were left out of the file name, two loads would share a file and the count would be below 3.
TEST_F(FontCache, EachFontFileAndSizeHasItsOwnFile) {
    const FontBakeOptions larger{20.0f, 3, 256};
    Font::Load(regular, kSmall, folder);
    Font::Load(regular, larger, folder);
    Font::Load(bold, kSmall, folder);
    int files = 0;
    // Adds the comparison's result, 0 or 1, so only files with the cache's extension count.
    for (const auto& entry : fs::directory_iterator(folder)) files += entry.path().extension() == ".fontatlas";
    EXPECT_EQ(files, 3);
    EXPECT_TRUE(Font::Load(regular, larger, folder)->fromCache());
    const auto boldAgain = Font::Load(bold, kSmall, folder);
    EXPECT_TRUE(boldAgain->fromCache());
    // Bold text is wider, so this catches a bold load that was handed the regular font's atlas.
    EXPECT_GT(boldAgain->MeasureText("Wide", 40).x, Font::Load(regular, kSmall, folder)->MeasureText("Wide", 40).x);
}

TEST_F(FontCache, ABrokenOrStaleFileIsBakedAgainWithoutAWord) {
    const fs::path file = FontCacheFile(folder, regular, kSmall);
    // Baked without the cache, so the reference can't be affected by any of the damage below.
    const auto original = Font::Bake(regular, kSmall);
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the next Load reads it.
    auto rewrite = [&](const std::string& bytes) { std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes; };
    auto contents = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // Each damage function starts from a good cache file, changes it in place and leaves it under
    // the name that Load will look for.
    struct Case {
        const char* what;
        std::function<void()> damage;
    } cases[] = {
        {"empty", [&] { rewrite(""); }},
        {"cut short", [&] { fs::resize_file(file, fs::file_size(file) / 2); }},
        {"one byte of the atlas changed",
         [&] {
             std::string bytes = contents(file);
             // XOR with a nonzero value always changes the byte. The length stays the same, so a
             // size check alone would not notice this damage.
             bytes[bytes.size() - 100] ^= 0x5A;
             rewrite(bytes);
         }},
        {"one byte too many", [&] { rewrite(contents(file) + "x"); }},
        {"not a cache file", [&] { rewrite(contents(regular)); }},
        {"another font's atlas under this name",
         [&] {
             // The bold load writes a complete, undamaged cache file, which then replaces the
             // regular one. Only a check that ties the contents to the font asked for can reject
             // it.
             Font::Load(bold, kSmall, folder);
             fs::copy_file(FontCacheFile(folder, bold, kSmall), file, fs::copy_options::overwrite_existing);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Makes sure a valid file is there before it is damaged. The first case bakes it here, and
        // later cases find the one rebuilt by the case before.
        Font::Load(regular, kSmall, folder);
        c.damage();
        ::testing::internal::CaptureStderr();
        const auto rebuilt = Font::Load(regular, kSmall, folder);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_FALSE(rebuilt->fromCache());
        ExpectSameFont(*original, *rebuilt);
        EXPECT_TRUE(Font::Load(regular, kSmall, folder)->fromCache());  // the file was replaced
    }
}

TEST_F(FontCache, AFolderThatCannotBeWrittenOnlyMeansBakingEachTime) {
    fs::create_directories(folder);
    // A regular file stands where a parent folder would be needed, so creating the cache folder
    // fails whoever runs the test. Permission bits would not stop root.
    std::ofstream(folder / "a-file") << "not a folder";
    const fs::path unwritable = folder / "a-file" / "cache";
    ::testing::internal::CaptureStderr();
    // The second run shows that the failed write of the first left nothing that counts as a cached
    // font.
    for (int run = 0; run < 2; ++run) {
        const auto font = Font::Load(regular, kSmall, unwritable);
        EXPECT_FALSE(font->fromCache());
        EXPECT_NE(font->FindGlyph(U'A'), nullptr);
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    // Nothing, not even a temporary file, is left next to the blocked path.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++entries;
    // The one entry is a-file itself.
    EXPECT_EQ(entries, 1);
}

TEST(FontCacheFolder, FollowsXdgCacheHomeThenHome) {
    // Copies the value, because the pointer from getenv may not survive a later setenv. An empty
    // optional keeps an unset variable apart from one set to nothing.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto xdg = saved("XDG_CACHE_HOME"), home = saved("HOME");
    // A null value removes the variable, which lets the table and the restoring at the end express
    // "unset" the same way.
    auto set = [](const char* name, const char* value) {
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    };
    struct Case {
        const char* xdgCacheHome;
        const char* home;
        fs::path expected;
    } cases[] = {
        {"/var/cache/me", "/home/me", "/var/cache/me/sinkhole"},
        {nullptr, "/home/me", "/home/me/.cache/sinkhole"},
        {"", "/home/me", "/home/me/.cache/sinkhole"},
        {"relative/cache", "/home/me", "/home/me/.cache/sinkhole"},  // only an absolute path counts
        {nullptr, nullptr, ""},                                      // nowhere to keep it: no cache
    };
    // The environment belongs to the whole process, so both variables are set anew for each case
    // and put back after the loop. EXPECT keeps going after a failure, so the restoring is still
    // reached.
    for (const Case& c : cases) {
        set("XDG_CACHE_HOME", c.xdgCacheHome);
        set("HOME", c.home);
        EXPECT_EQ(FontCacheFolder(), c.expected) << (c.xdgCacheHome ? c.xdgCacheHome : "(unset)");
    }
    set("XDG_CACHE_HOME", xdg ? xdg->c_str() : nullptr);
    set("HOME", home ? home->c_str() : nullptr);
}

}  // namespace
