// The --record / --replay text format and the two input sources built on it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/app/InputRecording.h"

using namespace engine;

namespace {

// Checks the text form of recorded input in both directions, along with the two sources around it:
// one plays a recording back, the other writes down what a source delivers. Frames are built by
// hand, given uneven frame times, turned into text and parsed again, and the result must equal the
// originals exactly. Parsing and loading return a variant holding either a recording or an error,
// so each test checks which one it has before using it. The tests that write a file let the
// recorder go out of scope before they load the file, and remove it as their last step.
InputFrame MakeFrame(bool down, bool held, bool up, glm::vec2 pos, std::vector<Key> keysDown = {},
                     std::vector<Key> keysHeld = {}, bool quit = false) {
    InputFrame f;
    f.pointerDown = down;
    f.pointerHeld = held;
    f.pointerUp = up;
    f.pointerPosition = pos;
    f.keysDown = std::move(keysDown);
    f.keysHeld = std::move(keysHeld);
    f.quitRequested = quit;
    return f;
}

// A drag with keys: every flag, several keys per list, and positions that only read back
// exactly when they are written in full (0.1f, thirds, large and negative values).
std::vector<InputFrame> SampleFrames() {
    // The last frame has down and up without held and also asks to quit, so the round trip has to
    // carry a click that begins and ends within one frame.
    return {
        MakeFrame(false, false, false, {0.0f, 0.0f}),
        MakeFrame(true, true, false, {270.0f, 480.5f}, {Key::W}, {Key::W}),
        MakeFrame(false, true, false, {0.1f, 1.0f / 3.0f}, {}, {Key::W, Key::Space}),
        MakeFrame(false, true, false, {1079.99988f, -2.5e-7f}, {Key::Num7, Key::Return}, {Key::Left, Key::Down}),
        MakeFrame(false, false, true, {12345.678f, 959.5f}, {Key::Escape, Key::Tab, Key::Backspace}, {}),
        MakeFrame(true, false, true, {3.0f, 4.0f}, {}, {}, true),
    };
}

// Frame times as a window gives them (uneven, not representable as short decimals).
std::vector<RecordedFrame> WithTimes(const std::vector<InputFrame>& inputs) {
    std::vector<RecordedFrame> out;
    // The divisor grows by 1.7 a frame: 1/55 s, then 1/56.7 s, down to 1/63.5 s for the sixth
    // sample. All of these lie between 0 and 1 second, the range the parser accepts.
    for (size_t i = 0; i < inputs.size(); ++i) out.push_back({1.0 / (55.0 + static_cast<double>(i) * 1.7), inputs[i]});
    return out;
}

std::string FormatAll(glm::ivec2 size, const std::vector<RecordedFrame>& frames) {
    std::string text = FormatRecordingHeader(size) + "\n";
    // Frame numbers in the text start at 1 while the vector starts at 0. The parser rejects a
    // recording that does not begin with frame 1 or that skips a number.
    for (size_t i = 0; i < frames.size(); ++i) text += FormatRecordedFrame(static_cast<int64_t>(i) + 1, frames[i]) + "\n";
    return text;
}

std::filesystem::path TempPath(const std::string& name) {
    // The process id keeps test runs going on at the same time from writing to the same file, and
    // the name separates the tests within one run.
    return std::filesystem::temp_directory_path() /
           ("sinkhole-app-test-" + std::to_string(::getpid()) + "-" + name);
}

TEST(InputRecordingFormat, RoundTripKeepsEveryFieldExactly) {
    const auto frames = WithTimes(SampleFrames());
    const std::string text = FormatAll({540, 960}, frames);
    auto parsed = ParseInputRecording(text, "drag.rec");
    // The error is only fetched when the assertion fails, because gtest evaluates the streamed
    // message only then. On success the std::get for the other alternative is never run and cannot
    // throw.
    ASSERT_TRUE(std::holds_alternative<InputRecording>(parsed)) << std::get<InputRecordingError>(parsed).message;
    const auto& rec = std::get<InputRecording>(parsed);
    EXPECT_EQ(rec.screenSize, glm::ivec2(540, 960));
    // This has to stop the test on a mismatch, since the loop below indexes both lists with the
    // same counter.
    ASSERT_EQ(rec.frames.size(), frames.size());
    for (size_t i = 0; i < frames.size(); ++i) EXPECT_EQ(rec.frames[i], frames[i]) << "frame " << i + 1;
}

TEST(InputRecordingFormat, AFocusLossIsAFifthFlagWrittenOnlyOnItsFrame) {
    InputFrame lost = MakeFrame(false, false, false, {1.0f, 2.0f});
    lost.focusLost = true;
    // The first frame is written with four flags and the second with five, so one recording mixes
    // both widths and the parser has to take either.
    const std::vector<RecordedFrame> frames = {{0.02, MakeFrame(false, false, false, {1.0f, 2.0f})}, {0.02, lost}};
    EXPECT_EQ(FormatRecordedFrame(2, frames[1]), "2 0.02 ----F 1 2 - -");
    auto parsed = ParseInputRecording(FormatAll({540, 960}, frames), "focus.rec");
    ASSERT_TRUE(std::holds_alternative<InputRecording>(parsed)) << std::get<InputRecordingError>(parsed).message;
    EXPECT_EQ(std::get<InputRecording>(parsed).frames, frames);
}

TEST(InputRecordingFormat, LinesAreReadable) {
    EXPECT_EQ(FormatRecordingHeader({540, 960}), "sinkhole-input 1 540x960");
    // The fields are frame number, seconds, pointer flags, x, y, keys that went down and keys
    // held. Keys in a list are joined by commas without spaces, because a blank would start a new
    // field; an empty list is written as "-", which keeps the count at seven.
    EXPECT_EQ(FormatRecordedFrame(3, {0.0171, MakeFrame(true, true, false, {281.5f, 470.25f}, {Key::W}, {Key::W, Key::Space})}),
              "3 0.0171 DH-- 281.5 470.25 W W,Space");
}

TEST(InputRecordingFormat, SkipsCommentsBlankLinesAndCarriageReturns) {
    // One text covers a comment ahead of the header, CRLF and LF endings, an empty line, an
    // indented comment and tabs between fields. The skipped lines do not use up frame numbers: the
    // frames are still 1 and 2.
    const std::string text =
        "# made by hand\r\nsinkhole-input 1 100x200\r\n\r\n1 0.02 -H-- 1 2 - A\r\n  # note\n2\t0.5\t----\t1\t2\t-\t-\n";
    auto parsed = ParseInputRecording(text, "hand.rec");
    ASSERT_TRUE(std::holds_alternative<InputRecording>(parsed)) << std::get<InputRecordingError>(parsed).message;
    const auto& rec = std::get<InputRecording>(parsed);
    ASSERT_EQ(rec.frames.size(), 2u);
    EXPECT_EQ(rec.frames[0].seconds, 0.02);
    EXPECT_TRUE(rec.frames[0].input.pointerHeld);
    EXPECT_EQ(rec.frames[0].input.keysHeld, std::vector<Key>{Key::A});
    // The extra parentheses keep the preprocessor from splitting the braced value into several
    // macro arguments at its commas.
    EXPECT_EQ(rec.frames[1], (RecordedFrame{0.5, MakeFrame(false, false, false, {1.0f, 2.0f})}));
}

TEST(InputRecordingFormat, MalformedInputNamesFileAndLine) {
    const std::string header = "sinkhole-input 1 540x960\n";
    struct Case {
        std::string text;
        int line;
        std::string mentions;
    } cases[] = {
        {"", 1, "empty file"},
        {"# only a comment\n", 1, "empty file"},
        {"1 0.1 ---- 0 0 - -\n", 1, "not an input recording"},
        {"sinkhole-input 2 540x960\n", 1, "version 2 is not supported"},
        {"sinkhole-input one 540x960\n", 1, "no format version"},
        {"sinkhole-input 1\n", 1, "screen size"},
        {"sinkhole-input 1 540by960\n", 1, "screen size"},
        {"sinkhole-input 1 0x960\n", 1, "screen size"},
        {"sinkhole-input 1 16000x16000\n", 1, "screen size 16000x16000 is larger than 8192 pixels a side"},
        {header + "1 0.1 ---- 0 0 -\n", 2, "expected 7 fields"},
        {header + "1 0.1 ---- 0 0 - - extra\n", 2, "found 8"},
        {header + "1 ---- 0 0 - -\n", 2, "found 6"},
        {header + "x 0.1 ---- 0 0 - -\n", 2, "frame number 'x'"},
        {header + "1 0.1 ---- 0 0 - -\n3 0.1 ---- 0 0 - -\n", 3, "expected frame 2, found 3"},
        {header + "2 0.1 ---- 0 0 - -\n", 2, "expected frame 1, found 2"},
        {header + "1 -0.1 ---- 0 0 - -\n", 2, "frame time '-0.1'"},
        {header + "1 fast ---- 0 0 - -\n", 2, "frame time 'fast'"},
        {header + "1 0 ---- 0 0 - -\n", 2, "frame time '0' is not a number of seconds above 0 and below 1"},
        {header + "1 1 ---- 0 0 - -\n", 2, "frame time '1'"},
        {header + "1 1e308 ---- 0 0 - -\n", 2, "frame time '1e308'"},
        {header + "1 nan ---- 0 0 - -\n", 2, "frame time 'nan'"},
        {header + "1 0.1 DH- 0 0 - -\n", 2, "pointer flags 'DH-'"},
        {header + "1 0.1 HD-- 0 0 - -\n", 2, "pointer flags 'HD--'"},
        {header + "1 0.1 ----Q 0 0 - -\n", 2, "pointer flags '----Q'"},
        {header + "1 0.1 ----F- 0 0 - -\n", 2, "pointer flags '----F-'"},
        {header + "1 0.1 ---- 1.5.2 0 - -\n", 2, "pointer x '1.5.2'"},
        {header + "1 0.1 ---- 0 nan - -\n", 2, "pointer y 'nan'"},
        {header + "1 0.1 ---- 0 inf - -\n", 2, "pointer y 'inf'"},
        {header + "1 0.1 ---- 0 0 Shift -\n", 2, "keys down: unknown key 'Shift'"},
        {header + "1 0.1 ---- 0 0 - W,\n", 2, "keys held: unknown key ''"},
        {header + "\n# c\n1 0.1 ---- 0 0 - -\n2 0.1 ---- 0 0 - -\n3 0.1 ---- 0 0 -- -\n", 6, "unknown key '--'"},
    };
    for (const Case& c : cases) {
        auto parsed = ParseInputRecording(c.text, "bad.rec");
        ASSERT_TRUE(std::holds_alternative<InputRecordingError>(parsed)) << c.text;
        const auto& err = std::get<InputRecordingError>(parsed);
        EXPECT_EQ(err.line, c.line) << c.text;
        // Searching backwards from position 0 can only match at the very start, so a result of 0
        // means that the message begins with the prefix, for example "bad.rec:2: ".
        EXPECT_EQ(err.message.rfind("bad.rec:" + std::to_string(c.line) + ": ", 0), 0u) << err.message;
        EXPECT_NE(err.message.find(c.mentions), std::string::npos) << err.message;
        EXPECT_EQ(err.message.find('\n'), std::string::npos) << "one line: " << err.message;
    }
}

TEST(InputRecordingFormat, AFileThatCannotBeReadIsAnErrorNamingIt) {
    const std::string folder = std::filesystem::temp_directory_path().string();
    const struct {
        std::string path, says;
    } cases[] = {
        {"/nonexistent/dir/input.rec", "/nonexistent/dir/input.rec: cannot open the replay file"},
        {folder, folder + ": is a folder, not a replay file"},
    };
    for (const auto& c : cases) {
        auto loaded = LoadInputRecording(c.path);
        ASSERT_TRUE(std::holds_alternative<InputRecordingError>(loaded)) << c.path;
        EXPECT_EQ(std::get<InputRecordingError>(loaded).line, 0);
        EXPECT_EQ(std::get<InputRecordingError>(loaded).message, c.says);
    }
}

TEST(ReplayInput, FeedsFramesThenGoesIdleReleasingAHeldPointerOnce) {
    InputRecording rec;
    rec.screenSize = {540, 960};
    rec.frames = {{0.016, MakeFrame(true, true, false, {10, 20}, {Key::G}, {Key::G})},
                  {0.033, MakeFrame(false, true, false, {30, 40}, {}, {Key::G})}};
    ReplayInput replay(rec);
    // The frame time is asked for before each Poll and belongs to the frame which that Poll will
    // deliver. Asking does not use the frame up; Poll moves on.
    EXPECT_EQ(replay.NextFrameSeconds(), 0.016);
    EXPECT_EQ(replay.Poll(), rec.frames[0].input);
    EXPECT_EQ(replay.NextFrameSeconds(), 0.033);
    EXPECT_EQ(replay.Poll(), rec.frames[1].input);
    EXPECT_EQ(replay.framesLeft(), 0u);
    EXPECT_EQ(replay.NextFrameSeconds(), std::nullopt);
    // The recording ends with the pointer held at (30, 40) and G held. The first frame past the
    // end lifts the pointer at that spot and drops the key, so a drag cut off by the end of the
    // recording still finishes.
    EXPECT_EQ(replay.Poll(), MakeFrame(false, false, true, {30, 40}));   // let go once
    EXPECT_EQ(replay.Poll(), MakeFrame(false, false, false, {30, 40}));  // then idle
    EXPECT_EQ(replay.Poll(), MakeFrame(false, false, false, {30, 40}));
}

TEST(RecordingInput, WritesWhatPassesThroughAndReadsBackTheSame) {
    const auto path = TempPath("record.rec");
    ScriptedInput script;
    for (const InputFrame& f : SampleFrames()) script.Queue(f);
    std::vector<InputFrame> seen;
    {
        // The recorder is given a pointer to the script, which is declared outside this block and
        // so outlives it.
        RecordingInput recorder(path.string(), {540, 960}, &script);
        ASSERT_TRUE(recorder.ok()) << recorder.error();
        for (const RecordedFrame& f : WithTimes(SampleFrames())) {
            // The time has to be set before Poll, since it is stored with the frame that Poll
            // passes on.
            recorder.SetFrameSeconds(f.seconds);
            seen.push_back(recorder.Poll());
        }
        EXPECT_TRUE(recorder.Flush());
    }
    EXPECT_EQ(seen, SampleFrames());  // passed through unchanged
    auto loaded = LoadInputRecording(path.string());
    ASSERT_TRUE(std::holds_alternative<InputRecording>(loaded)) << std::get<InputRecordingError>(loaded).message;
    EXPECT_EQ(std::get<InputRecording>(loaded).frames, WithTimes(SampleFrames()));
    EXPECT_EQ(std::get<InputRecording>(loaded).screenSize, glm::ivec2(540, 960));
    std::filesystem::remove(path);
}

TEST(RecordingInput, WithoutASourceRecordsIdleFrames) {
    const auto path = TempPath("idle.rec");
    {
        // No frame time is set and Flush is not called. The file must still load with both frames,
        // so the default time has to be one the parser accepts, and the lines must be in the file
        // once the recorder is gone.
        RecordingInput recorder(path.string(), {64, 64}, nullptr);
        EXPECT_EQ(recorder.Poll(), InputFrame{});
        EXPECT_EQ(recorder.Poll(), InputFrame{});
    }
    auto loaded = LoadInputRecording(path.string());
    ASSERT_TRUE(std::holds_alternative<InputRecording>(loaded));
    EXPECT_EQ(std::get<InputRecording>(loaded).frames.size(), 2u);
    std::filesystem::remove(path);
}

TEST(RecordingInput, UncreatableFileIsReported) {
    RecordingInput recorder("/nonexistent/dir/out.rec", {64, 64}, nullptr);
    // The constructor does not throw when the file cannot be created; the caller learns of it from
    // ok() and finds the path in error().
    EXPECT_FALSE(recorder.ok());
    EXPECT_NE(recorder.error().find("/nonexistent/dir/out.rec"), std::string::npos);
}

}  // namespace
