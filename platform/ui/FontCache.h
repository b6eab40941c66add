#pragma once
// Baked font atlases kept between runs, so a font is baked once per font file and size rather
// than at every start (a bake costs a good part of a second; reading it back a few milliseconds).
//
// One file per font file and bake options, in FontCacheFolder():
//   <font file name>-<bake size>px-<8 hex digits of its path and options>.fontatlas
// It holds a key of the font's bytes and the bake recipe and a checksum of everything it
// stores; a file whose key or checksum does not match, or that is cut short, reads as absent
// and the next bake replaces it. Files are written to a temporary name and renamed, so two
// runs baking at once never leave half a file behind.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "platform/ui/Font.h"

namespace engine::ui {

// $XDG_CACHE_HOME/sinkhole when that variable holds an absolute path, else
// $HOME/.cache/sinkhole; empty (no cache) when neither is set.
std::filesystem::path FontCacheFolder();

// What a cached atlas must have been baked from: the font's bytes, the options and the baked
// codepoints. Any change gives another key.
uint64_t FontCacheKey(std::span<const uint8_t> ttf, const FontBakeOptions& options,
                      std::span<const char32_t> codepoints);

// The cache file in `folder` for the font at `ttfPath` baked with `options`.
std::filesystem::path FontCacheFile(const std::filesystem::path& folder, const std::string& ttfPath,
                                    const FontBakeOptions& options);

// The atlas stored in `file` when it is there, whole, and was baked for `key`; nullopt otherwise.
std::optional<BakedGlyphs> ReadFontCache(const std::filesystem::path& file, uint64_t key);

// Stores `baked` for `key` in `file`, creating its folder. False when the folder or the file
// cannot be written; nothing half-written is left behind.
bool WriteFontCache(const std::filesystem::path& file, uint64_t key, const BakedGlyphs& baked);

}  // namespace engine::ui
