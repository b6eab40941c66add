// Sinkhole: plays the game in a window, or headless for tests, demos and benchmarks.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <variant>
#include <vector>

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

bool WriteStateOut(const std::string& path, engine::Engine& engine, const engine::Application& app) {
    nlohmann::json summary = GameStateSummary(engine);
    summary["timing"] = engine::ToJson(app.stats().Summary());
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
    StoredSettings::Bind(&save.store());

    int code = 0;
    {
        engine::Engine engine;
        // Every whole frame is in the save when it ends; a refused commit is reported at once.
        engine.endOfFrameHooks.push_back([&save] { save.Commit(); });
        RegisterGameScenes(engine, data);
        engine.scenes().LoadNow("Boot");

        // Every font the game draws is ready before the first frame (read back from the cache,
        // or baked once), so the first label that shows up in play costs that frame nothing.
        // A font that cannot be found is reported by the first text that needs it.
        engine::ui::Font::LoadDefaults();

        engine::Application app(options);
        app.hooks.onQuit = [&save] { save.Commit(); };
        if (!options.screenshotDir.empty()) UtilScript::ssFolder = options.screenshotDir;
        app.hooks.takeScreenshot = [](const std::string& dir) { UtilScript::TakeSS(dir); };
        // Paused, the game stands still: the panel is drawn once, then only when the player acts.
        app.hooks.sceneIsStill = [] { return GameManager::Instance && GameManager::Instance->paused(); };
        code = app.Run(engine);
        if (!options.stateOutPath.empty() && !WriteStateOut(options.stateOutPath, engine, app)) {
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
