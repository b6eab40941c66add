/*
 * Turns a baked glyph set into one flat file and reads it back, treating a mismatch as a miss. A
 * caller takes a folder from FontCacheFolder, a file name from FontCacheFile and a 64-bit key from
 * FontCacheKey, then hands file and key to ReadFontCache or WriteFontCache. The file is a fixed
 * Header followed by glyph records, kerning values and atlas pixels; Payload writes that order and
 * ReadFontCache takes it apart field by field, so the two must change together.
 */
#include "platform/ui/FontCache.h"

#include <zlib.h>

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

namespace engine::ui {
namespace fs = std::filesystem;

namespace {

// Raise when the layout below changes: older files then read as absent and are baked again.
constexpr uint32_t kFormatVersion = 1;
constexpr char kMagic[8] = {'S', 'K', 'H', 'F', 'O', 'N', 'T', '\n'};
// Written as a native integer: a file from a machine of the other byte order reads as foreign.
constexpr uint32_t kByteOrderMark = 0x01020304u;
// Bounds what a header may claim before sizes are computed from it: at one byte per pixel the
// largest atlas is 16384 * 16384 = 268435456 bytes.
constexpr uint32_t kMaxAtlasSide = 16384;
constexpr uint32_t kMaxGlyphs = 1 << 16;
constexpr uint32_t kKerningEntries = BakedGlyphs::kKerningEntries;

// Copied to and from disk as raw memory, so field order and widths are the file format. The fields
// add up to 48 bytes with `key` at offset 16, which leaves no padding between them.
struct Header {
    char magic[8];
    uint32_t version;
    uint32_t byteOrder;
    uint64_t key;
    uint32_t atlasWidth, atlasHeight;
    uint32_t glyphCount, kerningCount;
    uint32_t payloadCrc;
    uint32_t reserved;
};
static_assert(sizeof(Header) == 48);

// codepoint, advance, boxMin.xy, boxMax.xy, uvMin.xy, uvMax.xy, empty: eleven 4-byte fields.
constexpr size_t kGlyphRecordBytes = 11 * 4;

// Passing an earlier result as `crc` continues it: chained calls give the same value as one call
// over the joined bytes.
uint32_t Crc(const void* data, size_t size, uint32_t crc = 0) {
    return static_cast<uint32_t>(crc32_z(crc, static_cast<const Bytef*>(data), size));
}

// Appends the value's memory as it stands, so T must be trivially copyable and its size becomes
// part of the format.
template <typename T>
void Put(std::vector<uint8_t>& out, const T& value) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
    out.insert(out.end(), bytes, bytes + sizeof(T));
}

// Advances the caller's pointer without a bounds check; ReadFontCache proves the total size before
// its first call. The memcpy is needed because a position in the byte buffer need not be aligned
// for T.
template <typename T>
T Take(const uint8_t*& in) {
    T value;
    std::memcpy(&value, in, sizeof(T));
    in += sizeof(T);
    return value;
}

std::vector<uint8_t> Payload(const BakedGlyphs& baked) {
    std::vector<uint8_t> out;
    out.reserve(baked.glyphs.size() * kGlyphRecordBytes + baked.asciiKerning.size() * 4 + baked.atlas.pixels.size());
    for (const Glyph& g : baked.glyphs) {
        Put(out, static_cast<uint32_t>(g.codepoint));
        for (float f : {g.advance, g.boxMin.x, g.boxMin.y, g.boxMax.x, g.boxMax.y, g.uvMin.x, g.uvMin.y, g.uvMax.x,
                        g.uvMax.y})
            Put(out, f);
        Put(out, static_cast<uint32_t>(g.empty ? 1 : 0));
    }
    for (float k : baked.asciiKerning) Put(out, k);
    out.insert(out.end(), baked.atlas.pixels.begin(), baked.atlas.pixels.end());
    return out;
}

// The lower size bound lets the caller copy a Header without another check, and the upper one
// stops a huge file before memory is allocated for it. If the file shrinks after its size was
// asked, the read comes up short and also gives nullopt.
std::optional<std::vector<uint8_t>> ReadWholeFile(const fs::path& file, size_t limit) {
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    if (ec || size < sizeof(Header) || size > limit) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return std::nullopt;
    return bytes;
}

}  // namespace

fs::path FontCacheFolder() {
    const char* cacheHome = std::getenv("XDG_CACHE_HOME");
    // A relative value is ignored and falls through to HOME, so the cache does not depend on the
    // working directory through this variable.
    if (cacheHome && *cacheHome && fs::path(cacheHome).is_absolute()) return fs::path(cacheHome) / "sinkhole";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".cache" / "sinkhole";
    return {};
}

// The high 32 bits are the checksum of the font's bytes, the low 32 bits chain the format version,
// font length, options and codepoints. Codepoints are hashed in the order given, so the same set
// listed differently gives another key.
uint64_t FontCacheKey(std::span<const uint8_t> ttf, const FontBakeOptions& options,
                      std::span<const char32_t> codepoints) {
    uint32_t recipe = Crc(&kFormatVersion, sizeof kFormatVersion);
    const uint64_t ttfSize = ttf.size();
    recipe = Crc(&ttfSize, sizeof ttfSize, recipe);
    recipe = Crc(&options.pixelSize, sizeof options.pixelSize, recipe);
    recipe = Crc(&options.padding, sizeof options.padding, recipe);
    recipe = Crc(&options.atlasWidth, sizeof options.atlasWidth, recipe);
    recipe = Crc(codepoints.data(), codepoints.size_bytes(), recipe);
    return (static_cast<uint64_t>(Crc(ttf.data(), ttf.size())) << 32) | recipe;
}

// Hashes the path and options but not the font's contents: an edited font keeps its file name, and
// only the key shows that the stored atlas is stale. Normalizing makes "fonts/x/../A.ttf" and
// "fonts/A.ttf" share one file.
fs::path FontCacheFile(const fs::path& folder, const std::string& ttfPath, const FontBakeOptions& options) {
    std::error_code ec;
    fs::path absolute = fs::absolute(ttfPath, ec);
    if (ec) absolute = ttfPath;
    const std::string where = absolute.lexically_normal().string();
    uint32_t id = Crc(where.data(), where.size());
    id = Crc(&options.pixelSize, sizeof options.pixelSize, id);
    id = Crc(&options.padding, sizeof options.padding, id);
    id = Crc(&options.atlasWidth, sizeof options.atlasWidth, id);
    char name[160];
    // The stem is cut at 100 bytes so that the whole name fits the buffer; fonts with the same
    // stem in different folders are told apart by `id`.
    std::snprintf(name, sizeof name, "%.100s-%gpx-%08x.fontatlas", fs::path(ttfPath).stem().string().c_str(),
                  static_cast<double>(options.pixelSize), id);
    return folder / name;
}

std::optional<BakedGlyphs> ReadFontCache(const fs::path& file, uint64_t key) {
    constexpr size_t kLimit = sizeof(Header) + size_t{kMaxGlyphs} * kGlyphRecordBytes + kKerningEntries * 4 +
                              size_t{kMaxAtlasSide} * kMaxAtlasSide;
    auto bytes = ReadWholeFile(file, kLimit);
    if (!bytes) return std::nullopt;
    Header header;
    std::memcpy(&header, bytes->data(), sizeof header);
    if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.version != kFormatVersion ||
        header.byteOrder != kByteOrderMark || header.key != key)
        return std::nullopt;
    if (header.atlasWidth == 0 || header.atlasHeight == 0 || header.atlasWidth > kMaxAtlasSide ||
        header.atlasHeight > kMaxAtlasSide || header.glyphCount > kMaxGlyphs || header.kerningCount != kKerningEntries)
        return std::nullopt;
    const size_t pixels = size_t{header.atlasWidth} * header.atlasHeight;
    const size_t payloadBytes = size_t{header.glyphCount} * kGlyphRecordBytes + size_t{header.kerningCount} * 4 + pixels;
    // Demands an exact size, so trailing bytes are refused like missing ones. With 100 glyphs and
    // a 512 * 256 atlas the payload is 4400 + kerningCount * 4 + 131072 bytes. From here on the
    // Take calls cannot run past the buffer.
    if (bytes->size() != sizeof header + payloadBytes) return std::nullopt;
    const uint8_t* in = bytes->data() + sizeof header;
    if (Crc(in, payloadBytes) != header.payloadCrc) return std::nullopt;

    BakedGlyphs baked;
    baked.glyphs.resize(header.glyphCount);
    for (Glyph& g : baked.glyphs) {
        g.codepoint = static_cast<char32_t>(Take<uint32_t>(in));
        for (float* f : {&g.advance, &g.boxMin.x, &g.boxMin.y, &g.boxMax.x, &g.boxMax.y, &g.uvMin.x, &g.uvMin.y,
                         &g.uvMax.x, &g.uvMax.y})
            *f = Take<float>(in);
        g.empty = Take<uint32_t>(in) != 0;
    }
    baked.asciiKerning.resize(header.kerningCount);
    for (float& k : baked.asciiKerning) k = Take<float>(in);
    baked.atlas.width = static_cast<int>(header.atlasWidth);
    baked.atlas.height = static_cast<int>(header.atlasHeight);
    // The Take calls have moved `in` past the glyphs and kerning, so it now points at the first
    // pixel.
    baked.atlas.pixels.assign(in, in + pixels);
    return baked;
}

bool WriteFontCache(const fs::path& file, uint64_t key, const BakedGlyphs& baked) {
    if (baked.atlas.width <= 0 || baked.atlas.height <= 0 ||
        baked.atlas.pixels.size() != static_cast<size_t>(baked.atlas.width) * baked.atlas.height ||
        baked.asciiKerning.size() != kKerningEntries || baked.glyphs.size() > kMaxGlyphs)
        return false;
    const std::vector<uint8_t> payload = Payload(baked);
    // Value-initialized so that `reserved` goes to disk as zero.
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.version = kFormatVersion;
    header.byteOrder = kByteOrderMark;
    header.key = key;
    header.atlasWidth = static_cast<uint32_t>(baked.atlas.width);
    header.atlasHeight = static_cast<uint32_t>(baked.atlas.height);
    header.glyphCount = static_cast<uint32_t>(baked.glyphs.size());
    header.kerningCount = static_cast<uint32_t>(baked.asciiKerning.size());
    header.payloadCrc = Crc(payload.data(), payload.size());

    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec) return false;
    // A name of its own per process and call, renamed over the real one once complete.
    static std::atomic<unsigned> counter{0};
    fs::path temporary = file;
    temporary += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(payload.data()), static_cast<std::streamsize>(payload.size()));
        // Closing flushes what is still buffered, so a full disk shows up in the check below,
        // before the rename could publish a truncated file.
        out.close();
        if (!out) {
            fs::remove(temporary, ec);
            return false;
        }
    }
    // The temporary file sits in the same folder, so this stays within one file system and
    // replaces an older cache file in one step: a reader opens either the old file or the new one.
    fs::rename(temporary, file, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace engine::ui
