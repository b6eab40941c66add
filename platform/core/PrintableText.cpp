/*
 * Walks text one UTF-8 sequence at a time, either to accept or refuse it whole or to rewrite it
 * with escapes. Both public functions rely on the same sequence check, where length 0 means the
 * byte at that position starts nothing valid.
 */
#include "platform/core/PrintableText.h"

#include <cstdio>

namespace engine {
namespace {

// The length of the valid UTF-8 sequence that starts at `at`, or 0 when there is none.
size_t Utf8SequenceLength(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the first continuation byte
    // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // overlong
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // overlong
        if (lead == 0xF4) high = 0x8F;  // past U+10FFFF
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is invalid; this must come before the reads below.
    if (at + length > text.size()) return 0;
    // For example, E0 80 80 fails here because E0 raises low to 0xA0.
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF) return 0;
    return length;
}

bool IsControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

}  // namespace

bool IsPrintableUtf8(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        const size_t length = Utf8SequenceLength(text, at);
        if (length == 0 || (length == 1 && IsControl(static_cast<unsigned char>(text[at])))) return false;
        at += length;
    }
    return true;
}

std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const size_t length = Utf8SequenceLength(text, at);
        const auto byte = static_cast<unsigned char>(text[at]);
        if (length == 0 || (length == 1 && IsControl(byte))) {
            // Four characters such as \x0A plus the terminating zero.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
            // Skips only the bad byte, so the next one is judged afresh: E2 41 becomes \xE2A.
            ++at;
        } else if (byte == '\\') {
            // Doubling keeps a literal \x0A in the input distinct from an escaped newline byte.
            out += "\\\\";
            ++at;
        } else {
            out.append(text.substr(at, length));
            at += length;
        }
    }
    return out;
}

}  // namespace engine
