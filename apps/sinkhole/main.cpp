// Sinkhole: plays the game in a window, or headless for tests, demos and benchmarks.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "game/autoplay/AutoPlayer.h"
#include "game/scenes/GameData.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/StateSummary.h"
#include "game/presentation/GameSounds.h"
#include "game/presentation/UtilScript.h"
#include "game/state/GameManager.h"
#include "game/state/StoredSettings.h"
#include "platform/app/Application.h"
#include "platform/app/CommandLine.h"
#include "platform/app/FrameStatistics.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SdlMixerAudio.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/data/DataReader.h"
#include "platform/store/SaveFile.h"
#include "platform/store/SaveSession.h"
#include "platform/ui/Font.h"

namespace fs = std::filesystem;

namespace {

// The process's resident memory now and at its peak, in KiB, from /proc/self/status (0 where
// that cannot be read).
std::pair<long, long> ResidentKiB() {
    std::ifstream status("/proc/self/status");
    long now = 0, peak = 0;
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) now = std::strtol(line.c_str() + 6, nullptr, 10);
        if (line.rfind("VmHWM:", 0) == 0) peak = std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return {now, peak};
}

// The peak resident memory at the end of each minute of game time, for long runs (bench/).
struct MemoryByMinute {
    std::vector<long> peakKiB;
    void Sample(double gameSeconds) {
        if (gameSeconds >= 60.0 * static_cast<double>(peakKiB.size() + 1)) peakKiB.push_back(ResidentKiB().second);
    }
};

bool WriteStateOut(const std::string& path, engine::Engine& engine, const engine::Application& app,
                   const MemoryByMinute& memory) {
    nlohmann::json summary = GameStateSummary(engine);
    summary["timing"] = engine::ToJson(app.stats().Summary());
    // Memory varies from run to run, so it stands with the timing figures, which replays ignore.
    const auto [rss, peakRss] = ResidentKiB();
    summary["timing"]["rssKiB"] = rss;
    summary["timing"]["peakRssKiB"] = peakRss;
    summary["timing"]["peakRssKiBByMinute"] = memory.peakKiB;
    std::ofstream out(path);
    out << summary.dump(2) << "\n";
    return static_cast<bool>(out);
}

// The game from the command line to the exit code; main only guards it.
int Run(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = engine::ParseCommandLine(args);
    if (auto* error = std::get_if<engine::CommandLineError>(&parsed)) {
        std::fprintf(stderr, "sinkhole: %s\n", error->message.c_str());
        return 2;
    }
    engine::AppOptions options = std::get<engine::AppOptions>(parsed);
    if (options.help) {
        std::cout << engine::CommandLineHelp("sinkhole");
        return 0;
    }
    if (options.seed) engine::Random::Seed(*options.seed);

    GameData data;
    try {
        data = LoadGameData(FindDataDir(options.dataDir, argv[0]));
    } catch (const engine::DataError& e) {
        std::fprintf(stderr, "sinkhole: %s\n", e.what());
        return 1;
    }

    // Sound plays in a window; headless runs stay silent (and need no sound card).
    std::unique_ptr<engine::audio::SdlMixerAudio> speaker;
    if (!options.headless) {
        speaker = std::make_unique<engine::audio::SdlMixerAudio>();
        engine::audio::SetCurrent(speaker.get());
    }
    GameSounds::Load(data.sounds);

    engine::SaveSession save(options.savePath.empty() ? engine::DefaultSavePath() : fs::path(options.savePath),
                             options.resetSave,
                             [](const std::string& line) { std::fprintf(stderr, "sinkhole: %s\n", line.c_str()); });
    if (save.heldByAnotherProcess()) {  // said in one line; the game does not start
        GameSounds::Reset();
        engine::audio::SetCurrent(nullptr);
        return 1;
    }
    StoredSettings::Bind(&save.store());

    int code = 0;
    {
        engine::Engine engine;
        // Every whole frame is in the save when it ends; a refused commit is reported at once.
        engine.endOfFrameHooks.push_back([&save] { save.Commit(); });
        engine.endOfFrameHooks.push_back([&engine] { ObservePacing(engine); });
        MemoryByMinute memory;
        engine.endOfFrameHooks.push_back([&engine, &memory] { memory.Sample(engine.time().unscaledTime); });
        RegisterGameScenes(engine, data);
        engine.scenes().LoadNow("Boot");

        // Every font the game draws is ready before the first frame (read back from the cache,
        // or baked once), so the first label that shows up in play costs that frame nothing.
        // A font that cannot be found is reported by the first text that needs it.
        engine::ui::Font::LoadDefaults();

        // --autoplay: the bot's finger is the game's input (a --replay still wins, --record
        // writes what it did). It has a generator of its own, so the game's sequence is the same
        // with or without it.
        std::unique_ptr<autoplay::AutoPlayer> bot;
        if (options.autoplay) {
            bot = std::make_unique<autoplay::AutoPlayer>(options.seed.value_or(0u));
            engine.SetInputSource(bot.get());
        }

        engine::Application app(options);
        app.hooks.onQuit = [&save] { save.Checkpoint(); };
        if (!options.screenshotDir.empty()) UtilScript::ssFolder = options.screenshotDir;
        app.hooks.takeScreenshot = [](const std::string& dir) { UtilScript::TakeSS(dir); };
        // Paused, the game stands still: the panel is drawn once, then only when the player acts.
        app.hooks.sceneIsStill = [] { return GameManager::Instance && GameManager::Instance->paused(); };
        code = app.Run(engine);
        if (!options.stateOutPath.empty() && !WriteStateOut(options.stateOutPath, engine, app, memory)) {
            std::fprintf(stderr, "sinkhole: could not write the state summary to %s\n", options.stateOutPath.c_str());
            if (code == 0) code = 1;
        }
    }
    if (!save.Commit()) std::fprintf(stderr, "sinkhole: the last changes could not be saved\n");
    StoredSettings::Bind(nullptr);
    GameSounds::Reset();
    engine::audio::SetCurrent(nullptr);
    return code;
}

}  // namespace

// Anything that escapes the game (a wiring mistake, a dead reference, a failed allocation) ends
// in one line and exit code 1. The frame it interrupted is not committed: the save keeps the last
// whole frame rather than half of one.
int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sinkhole: stopped by an internal error: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "sinkhole: stopped by an internal error of unknown kind\n");
    }
    StoredSettings::Bind(nullptr);
    engine::audio::SetCurrent(nullptr);
    return 1;
}
