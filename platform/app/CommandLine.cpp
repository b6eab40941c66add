/*
 * Turns the program's arguments into an AppOptions or a one-line error, driven by a single table
 * of flags. ParseCommandLine walks the arguments, looks each name up in Flags() and hands the
 * value to that row's apply function, which checks it and writes the matching option.
 * CommandLineHelp prints from the same table, so a row added there is both parsed and documented.
 * The first refusal ends the parse and drops the options gathered so far. A flag given twice
 * overwrites its option, so the last one wins.
 */
#include "platform/app/CommandLine.h"

#include "platform/core/ParseNumber.h"

#include <cmath>
#include <functional>
#include <map>
#include <sstream>

#include "platform/core/PrintableText.h"

namespace engine {
namespace {

// Turns the bool and out-parameter of ParseWholeNumber into an optional, so a refused text cannot
// be mistaken for a parsed 0.
template <class T>
std::optional<T> ParseNumber(const std::string& text) {
    T value{};
    if (!ParseWholeNumber(std::string_view(text), value)) return std::nullopt;
    return value;
}

// One row of the table. apply returns nullopt when it took the value, else the message to show;
// for a flag without a value it is handed an empty string.
struct Flag {
    const char* name;
    const char* valueName;  // nullptr: takes no value
    const char* help;
    std::function<std::optional<std::string>(AppOptions&, const std::string&)> apply;
};

// `out` is written only once the check has passed, so a refused value leaves the option as it was.
std::optional<std::string> Positive(const std::string& flag, const std::string& v, std::optional<int>& out) {
    auto n = ParseNumber<int>(v);
    if (!n || *n <= 0) return flag + " needs a whole number above 0, got '" + v + "'";
    out = *n;
    return std::nullopt;
}

// The isfinite test is needed besides the comparison: NaN compares false with everything, so `*n
// <= 0.0` alone would let it through, and infinity as well.
std::optional<std::string> PositiveSeconds(const std::string& flag, const std::string& v, double& out) {
    auto n = ParseNumber<double>(v);
    if (!n || !std::isfinite(*n) || *n <= 0.0) return flag + " needs a number of seconds above 0, got '" + v + "'";
    out = *n;
    return std::nullopt;
}

// An empty path has to be refused here because the options use the empty string for "not given":
// `--record=` would otherwise quietly record nothing.
std::optional<std::string> NonEmpty(const std::string& flag, const std::string& v, std::string& out) {
    if (v.empty()) return flag + " needs a value";
    out = v;
    return std::nullopt;
}

// Built on the first call and not changed afterwards, so the Flag pointer ParseCommandLine holds
// stays valid. The order of the rows is the order of the help text.
const std::vector<Flag>& Flags() {
    static const std::vector<Flag> flags{
        {"--headless", nullptr, "run without a window (renders only for screenshots)",
         [](AppOptions& o, const std::string&) { o.headless = true; return std::optional<std::string>(); }},
        {"--frames", "N", "stop after N frames",
         [](AppOptions& o, const std::string& v) { return Positive("--frames", v, o.frames); }},
        {"--seconds", "S", "stop after S seconds of play",
         [](AppOptions& o, const std::string& v) {
             // Goes through a plain double because o.seconds is an optional: it is filled only on
             // success and never left holding the 0.
             double s = 0;
             auto err = PositiveSeconds("--seconds", v, s);
             if (!err) o.seconds = s;
             return err;
         }},
        {"--autoplay", nullptr, "let a bot play the game cycle",
         [](AppOptions& o, const std::string&) { o.autoplay = true; return std::optional<std::string>(); }},
        {"--record", "FILE", "write every frame's input to FILE",
         [](AppOptions& o, const std::string& v) { return NonEmpty("--record", v, o.recordPath); }},
        {"--replay", "FILE", "feed the input recorded in FILE back",
         [](AppOptions& o, const std::string& v) { return NonEmpty("--replay", v, o.replayPath); }},
        {"--screenshot-dir", "DIR", "write screenshots into DIR",
         [](AppOptions& o, const std::string& v) { return NonEmpty("--screenshot-dir", v, o.screenshotDir); }},
        {"--screenshot-every", "S", "take a screenshot every S seconds",
         [](AppOptions& o, const std::string& v) -> std::optional<std::string> {
             // 1/60 is about 0.0166667, so with the tolerance the bound is about 0.0166657:
             // "0.016666" passes, "0.01666" is refused.
             auto n = ParseNumber<double>(v);
             // The tolerance lets "0.016666" through as the one frame it means.
             if (!n || !std::isfinite(*n) || *n < kShortestScreenshotInterval - 1e-6)
                 return "--screenshot-every needs at least one frame (1/60 s), got '" + v + "'";
             o.screenshotEvery = *n;
             return std::nullopt;
         }},
        {"--save", "PATH", "use the save file at PATH",
         [](AppOptions& o, const std::string& v) { return NonEmpty("--save", v, o.savePath); }},
        {"--reset-save", nullptr, "start from an empty save (the old save file is deleted)",
         [](AppOptions& o, const std::string&) { o.resetSave = true; return std::optional<std::string>(); }},
        {"--data", "DIR", "read the game data from DIR",
         [](AppOptions& o, const std::string& v) { return NonEmpty("--data", v, o.dataDir); }},
        {"--seed", "N", "seed the random generator with N",
         [](AppOptions& o, const std::string& v) -> std::optional<std::string> {
             auto n = ParseNumber<unsigned>(v);
             if (!n) return "--seed needs a whole number from 0 to 4294967295, got '" + v + "'";
             o.seed = *n;
             return std::nullopt;
         }},
        {"--state-out", "FILE", "write a JSON summary of the game state to FILE at exit",
         [](AppOptions& o, const std::string& v) { return NonEmpty("--state-out", v, o.stateOutPath); }},
        {"--size", "WxH", "window or offscreen size in pixels (default 540x960)",
         [](AppOptions& o, const std::string& v) -> std::optional<std::string> {
             // "1280x720" splits at index 4 into 1280 and 720. Without an 'x' both sides must stay
             // empty: npos + 1 wraps to 0, and the whole text would be read as the height.
             auto x = v.find('x');
             auto w = x == std::string::npos ? std::nullopt : ParseNumber<int>(v.substr(0, x));
             auto h = x == std::string::npos ? std::nullopt : ParseNumber<int>(v.substr(x + 1));
             if (!w || !h || *w < kMinScreenSide || *h < kMinScreenSide || *w > kMaxScreenSide || *h > kMaxScreenSide)
                 return "--size needs WIDTHxHEIGHT between " + std::to_string(kMinScreenSide) + " and " +
                        std::to_string(kMaxScreenSide) + ", got '" + v + "'";
             o.width = *w;
             o.height = *h;
             return std::nullopt;
         }},
        {"--fps", "N", "hold the run to N frames a second (30 saves battery; default: the game's 60)",
         [](AppOptions& o, const std::string& v) -> std::optional<std::string> {
             auto n = ParseNumber<int>(v);
             if (!n || *n < kMinFrameRate || *n > kMaxFrameRate)
                 return "--fps needs a whole number from " + std::to_string(kMinFrameRate) + " to " +
                        std::to_string(kMaxFrameRate) + ", got '" + v + "'";
             o.fps = *n;
             return std::nullopt;
         }},
        {"--help", nullptr, "show this help",
         [](AppOptions& o, const std::string&) { o.help = true; return std::optional<std::string>(); }},
    };
    return flags;
}

}  // namespace

// `args` must not contain the program name: the first entry is already read as a flag.
std::variant<AppOptions, CommandLineError> ParseCommandLine(const std::vector<std::string>& args) {
    AppOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string arg = args[i];
        std::optional<std::string> inlineValue;
        // Splits at the first '=' only, so "--save=a=b" gives the flag --save and the value "a=b".
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        const Flag* flag = nullptr;
        // Names must match in full, so there are no abbreviations. They must also differ from row
        // to row: the loop does not stop at a match, and a later duplicate would win.
        for (const Flag& f : Flags())
            if (arg == f.name) flag = &f;
        if (!flag) return CommandLineError{"unknown flag '" + Printable(args[i]) + "' (see --help)"};
        std::string value;
        if (flag->valueName) {
            // An inline value counts even when empty, so "--save= x" does not reach for x.
            // Otherwise the next argument is taken as it stands, even if it begins with "--", and
            // ++i keeps the outer loop from reading it again as a flag.
            if (inlineValue) value = *inlineValue;
            else if (i + 1 < args.size()) value = args[++i];
            else return CommandLineError{std::string(flag->name) + " needs a value " + flag->valueName};
        } else if (inlineValue) {
            return CommandLineError{std::string(flag->name) + " takes no value"};
        }
        // The refusal quotes what was given: control bytes in it must not reach the terminal raw.
        if (auto err = flag->apply(options, value)) return CommandLineError{Printable(*err)};
    }
    // Checked after the loop, so the order in which the two flags were given does not matter.
    if (!options.recordPath.empty() && !options.replayPath.empty())
        return CommandLineError{"--record and --replay cannot be used together"};
    return options;
}

std::string CommandLineHelp(const std::string& program) {
    std::ostringstream out;
    out << "usage: " << program << " [flags]\n"
        << "Plays Sinkhole in a window; with --headless runs without one.\n\n";
    for (const Flag& f : Flags()) {
        std::string left = std::string(f.name) + (f.valueName ? std::string(" ") + f.valueName : "");
        out << "  " << left;
        // Pads the left column to 24 characters: "--screenshot-every S" has 20 and gets four
        // spaces. A left side of 24 or more would run straight into its help text.
        for (size_t pad = left.size(); pad < 24; ++pad) out << ' ';
        out << f.help << "\n";
    }
    return out.str();
}

}  // namespace engine
