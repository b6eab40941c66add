#pragma once
// Text that comes from outside (a replay file, a command line, a stored key) made safe to show
// in a one-line report or to encode as JSON.
#include <string>
#include <string_view>

namespace engine {

// True when `text` is valid UTF-8 (no overlong forms, no surrogates) without control characters
// (bytes below 0x20 and 0x7F).
bool IsPrintableUtf8(std::string_view text);

// `text` with every control byte and every byte that is not part of valid UTF-8 written as
// \xNN, and a backslash as \\; valid printable text comes back unchanged. The result is valid
// UTF-8 on one line.
std::string Printable(std::string_view text);

}  // namespace engine
