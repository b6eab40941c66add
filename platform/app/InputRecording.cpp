/*
 * Writes the input of a run as text, one line per frame, and reads it back to drive a later run.
 * RecordingInput sits in front of another source and appends each frame it passes on;
 * LoadInputRecording reads such a file and ParseInputRecording checks it line by line, stopping at
 * the first error; ReplayInput then hands the frames out in order. The Format functions and the
 * parser describe the same format from two sides, so a change to one needs the other. The frame
 * time travels beside the input: it must be set on the recorder, or asked of the replay, before
 * the Poll of that frame.
 */
#include "platform/app/InputRecording.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "platform/app/CommandLine.h"
#include "platform/core/ParseNumber.h"
#include "platform/core/PrintableText.h"

namespace engine {
namespace {

// First word of the header line; the parser refuses a file whose first meaningful line starts with
// anything else.
constexpr std::string_view kMagic = "sinkhole-input";

// to_chars without a precision writes the shortest text that reads back as the same value,
// whatever the locale, so a replay gets the exact times and positions. Shortest forms fit the 40
// characters easily.
template <class T>
std::string FormatNumber(T value) {
    char buffer[40];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// No keys are written as "-" because SplitFields drops empty fields: a blank would leave the line
// with fewer than its 7.
std::string FormatKeys(const std::vector<Key>& keys) {
    if (keys.empty()) return "-";
    std::string out;
    for (Key k : keys) {
        if (!out.empty()) out += ',';
        out += KeyName(k);
    }
    return out;
}

// A run of spaces and tabs counts as one separator, so no field is ever empty and callers may use
// front() on one. The views point into `line` and live no longer than its text.
std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

// Lets the parser below use one name for integers, floats and doubles. `out` counts only when the
// result is true.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    return ParseWholeNumber(text, out);
}

// "W,Space" or "-"; the empty string on success, else what is wrong.
std::string ParseKeys(std::string_view text, std::vector<Key>& out) {
    out.clear();
    if (text == "-") return {};
    size_t start = 0;
    // For "W,Space" the first pass takes "W" up to the comma at index 1, the second starts at 2
    // and takes the rest. The test is <= so that a trailing comma still reaches the lookup, as an
    // empty name, instead of being dropped unseen.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string_view name = text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        auto key = KeyFromName(name);
        if (!key) return "unknown key '" + std::string(name) + "'";
        out.push_back(*key);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return {};
}

// The error for line `line` of `file`. It quotes what the file says, so its control bytes (a CR
// would overwrite the line on a terminal) are escaped.
InputRecordingError At(std::string_view file, int line, const std::string& what) {
    return InputRecordingError{line, Printable(std::string(file) + ":" + std::to_string(line) + ": " + what)};
}

}  // namespace

std::string FormatRecordingHeader(glm::ivec2 screenSize) {
    return std::string(kMagic) + " " + std::to_string(kInputRecordingVersion) + " " +
           std::to_string(screenSize.x) + "x" + std::to_string(screenSize.y);
}

// The pointer pressed at (10, 20) in frame 1 with 0.5 s and no keys gives "1 0.5 DH-- 10 20 - -".
// Each flag has its own place in the group, and the parser relies on that.
std::string FormatRecordedFrame(int64_t frameNumber, const RecordedFrame& recorded) {
    const InputFrame& f = recorded.input;
    std::string flags = "----";
    if (f.pointerDown) flags[0] = 'D';
    if (f.pointerHeld) flags[1] = 'H';
    if (f.pointerUp) flags[2] = 'U';
    if (f.quitRequested) flags[3] = 'Q';
    if (f.focusLost) flags += 'F';  // rare: other frames keep the four characters
    return std::to_string(frameNumber) + " " + FormatNumber(recorded.seconds) + " " + flags + " " +
           FormatNumber(f.pointerPosition.x) + " " + FormatNumber(f.pointerPosition.y) + " " + FormatKeys(f.keysDown) +
           " " + FormatKeys(f.keysHeld);
}

// `file` is used only to name the source in errors. Blank lines and lines starting with '#' are
// skipped, also before the header, but still counted, so the reported number is the one an editor
// shows. A header without frames is a valid, empty recording.
std::variant<InputRecording, InputRecordingError> ParseInputRecording(std::string_view text,
                                                                     std::string_view file) {
    InputRecording recording;
    bool haveHeader = false;
    int lineNumber = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        std::string_view line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
        // After a final newline pos equals the size and the loop ends, so the newline does not
        // count as one more line.
        pos = end == std::string_view::npos ? text.size() : end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        auto fields = SplitFields(line);
        if (fields.empty() || fields[0].front() == '#') continue;

        if (!haveHeader) {
            if (fields[0] != kMagic)
                return At(file, lineNumber, "not an input recording (expected a '" + std::string(kMagic) + " " +
                                                std::to_string(kInputRecordingVersion) + " WxH' header)");
            // The version is checked before the size, so a file of another version is refused for
            // its version and not for a header it may lay out differently.
            int version = 0;
            if (fields.size() < 2 || !ParseNumber(fields[1], version))
                return At(file, lineNumber, "the header has no format version");
            if (version != kInputRecordingVersion)
                return At(file, lineNumber, "format version " + std::string(fields[1]) + " is not supported (this build reads " +
                                                std::to_string(kInputRecordingVersion) + ")");
            glm::ivec2 size{0};
            // With any other number of fields sizeText stays empty, and the test below refuses the
            // header before fields[2] could be read out of range.
            std::string_view sizeText = fields.size() == 3 ? fields[2] : std::string_view{};
            size_t x = sizeText.find('x');
            if (fields.size() != 3 || x == std::string_view::npos || !ParseNumber(sizeText.substr(0, x), size.x) ||
                !ParseNumber(sizeText.substr(x + 1), size.y) || size.x <= 0 || size.y <= 0)
                return At(file, lineNumber, "the header needs the screen size as WIDTHxHEIGHT after the version");
            // A headless replay renders at this size: the same limit as --size.
            if (size.x > kMaxScreenSide || size.y > kMaxScreenSide)
                return At(file, lineNumber, "screen size " + std::string(sizeText) + " is larger than " +
                                                std::to_string(kMaxScreenSide) + " pixels a side");
            recording.screenSize = size;
            haveHeader = true;
            continue;
        }

        if (fields.size() != 7)
            return At(file, lineNumber, "expected 7 fields (frame seconds flags x y keys-down keys-held), found " +
                                            std::to_string(fields.size()));
        int64_t frameNumber = 0;
        // Frames are numbered from 1 without gaps, so a lost or doubled line is reported where it
        // happens: after two frames the next line must say 3.
        const int64_t expected = static_cast<int64_t>(recording.frames.size()) + 1;
        if (!ParseNumber(fields[0], frameNumber))
            return At(file, lineNumber, "frame number '" + std::string(fields[0]) + "' is not a whole number");
        if (frameNumber != expected)
            return At(file, lineNumber, "expected frame " + std::to_string(expected) + ", found " +
                                            std::to_string(frameNumber));

        // The range test on the time is written as a negated "inside the range", which refuses NaN
        // too, since NaN fails both comparisons.
        RecordedFrame recorded;
        // A run never records a frame of 0 s or of a second or more (see kLongestFrameSeconds).
        if (!ParseNumber(fields[1], recorded.seconds) || !(recorded.seconds > 0.0 && recorded.seconds < 1.0))
            return At(file, lineNumber, "frame time '" + std::string(fields[1]) + "' is not a number of seconds above 0 and below 1");
        InputFrame& frame = recorded.input;
        std::string_view flags = fields[2];
        const char kFlags[5] = {'D', 'H', 'U', 'Q', 'F'};
        // Same order as kFlags: position i of the text may hold only kFlags[i] or '-', so "H---"
        // is refused although H is a known letter.
        bool* targets[5] = {&frame.pointerDown, &frame.pointerHeld, &frame.pointerUp, &frame.quitRequested,
                            &frame.focusLost};
        // The length is settled first and tested again in the loop condition, so a longer text
        // never indexes past the five entries of the two arrays.
        bool flagsOk = flags.size() == 4 || flags.size() == 5;
        for (size_t i = 0; flagsOk && i < flags.size(); ++i) {
            if (flags[i] == kFlags[i]) *targets[i] = true;
            else if (flags[i] != '-') flagsOk = false;
        }
        if (!flagsOk)
            return At(file, lineNumber, "pointer flags '" + std::string(flags) +
                                            "' must be four characters from D H U Q or '-' (like 'DH--'), and "
                                            "an optional fifth F");

        float x = 0.0f, y = 0.0f;
        if (!ParseNumber(fields[3], x) || !std::isfinite(x))
            return At(file, lineNumber, "pointer x '" + std::string(fields[3]) + "' is not a number");
        if (!ParseNumber(fields[4], y) || !std::isfinite(y))
            return At(file, lineNumber, "pointer y '" + std::string(fields[4]) + "' is not a number");
        frame.pointerPosition = {x, y};
        if (auto err = ParseKeys(fields[5], frame.keysDown); !err.empty())
            return At(file, lineNumber, "keys down: " + err);
        if (auto err = ParseKeys(fields[6], frame.keysHeld); !err.empty())
            return At(file, lineNumber, "keys held: " + err);
        recording.frames.push_back(std::move(recorded));
    }
    if (!haveHeader) return At(file, lineNumber > 0 ? lineNumber : 1, "empty file, expected an input recording header");
    return recording;
}

std::variant<InputRecording, InputRecordingError> LoadInputRecording(const std::string& path) {
    const std::string name = Printable(path);
    std::error_code ec;
    // The error_code overload does not throw. A missing path passes both tests below and is
    // reported when the open fails.
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::is_directory(status)) return InputRecordingError{0, name + ": is a folder, not a replay file"};
    // A pipe or a device would block the start or never end.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return InputRecordingError{0, name + ": is not a regular file, not a replay file"};
    std::ifstream in(path, std::ios::binary);
    if (!in) return InputRecordingError{0, name + ": cannot open the replay file"};
    // Read in pieces up to the limit: the file may be growing while it is read.
    std::string text;
    char piece[1 << 16];
    // The last read usually comes up short and fails, yet its bytes still count, hence the gcount
    // test: 100000 bytes arrive as 65536, then 34464, then a read of 0 ends the loop.
    while (in.read(piece, sizeof piece) || in.gcount() > 0) {
        text.append(piece, static_cast<size_t>(in.gcount()));
        if (text.size() > kMaxRecordingBytes)
            return InputRecordingError{0, name + ": is larger than " + std::to_string(kMaxRecordingBytes >> 20) +
                                              " MiB, the most a replay file may hold"};
    }
    // Reaching the end also makes the stream fail, so only bad() tells a real read error from a
    // normal end.
    if (in.bad()) return InputRecordingError{0, name + ": cannot read the replay file"};
    // Passes the raw path and not `name`, because At escapes the whole message itself.
    return ParseInputRecording(text, path);
}

ReplayInput::ReplayInput(InputRecording recording)
    : frames_(std::move(recording.frames)), screenSize_(recording.screenSize) {}

// Past the end it goes on giving idle frames with the pointer where it was last. Because the idle
// frame replaces last_, the release is reported in the first of them only.
InputFrame ReplayInput::Poll() {
    if (next_ < frames_.size()) {
        last_ = frames_[next_++].input;
        return last_;
    }
    InputFrame idle;
    idle.pointerPosition = last_.pointerPosition;
    idle.pointerUp = last_.pointerHeld;  // let go of a pointer held at the end, once
    last_ = idle;
    return idle;
}

// Looks at the frame the next Poll will return without moving on. Asked after that Poll, it would
// give the time of the following frame.
std::optional<double> ReplayInput::NextFrameSeconds() const {
    if (next_ < frames_.size()) return frames_[next_].seconds;
    return std::nullopt;
}

// Opening truncates a file already at `path`. When it cannot be created the object still works as
// a source: Poll passes the input on and writes nothing.
RecordingInput::RecordingInput(const std::string& path, glm::ivec2 screenSize, InputSource* inner)
    : path_(path), out_(path, std::ios::binary | std::ios::trunc), inner_(inner) {
    if (!out_) {
        error_ = path + ": cannot create the record file";
        return;
    }
    out_ << FormatRecordingHeader(screenSize) << '\n';
}

// Last chance to write out what is buffered. A failure here can no longer be reported, so a caller
// that needs to know must call Flush first.
RecordingInput::~RecordingInput() { Flush(); }

InputFrame RecordingInput::Poll() {
    InputFrame frame;
    if (inner_) {
        frame = inner_->Poll();
    } else {
        // Without an inner source the pointer stays at its last place and the rest of the frame
        // keeps its defaults.
        frame.pointerPosition = lastIdle_.pointerPosition;
    }
    lastIdle_ = frame;
    // Uses the frame time set beforehand; InputChain::FrameSeconds does so for each frame it
    // times. Numbers start at 1, as the parser expects.
    if (out_.is_open()) out_ << FormatRecordedFrame(++frameNumber_, RecordedFrame{frameSeconds_, frame}) << '\n';
    return frame;
}

// A stream that failed in an earlier Poll stays failed, so a write error from mid-run surfaces
// here too. The first error is kept and not overwritten.
bool RecordingInput::Flush() {
    if (!out_.is_open()) return ok();
    out_.flush();
    if (!out_ && error_.empty()) error_ = path_ + ": writing the record file failed";
    return ok();
}

}  // namespace engine
