#include "GameRun.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <variant>

#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/ButtonChoice.h"
#include "game/presentation/GameSounds.h"
#include "game/presentation/UtilScript.h"
#include "game/scenes/GameData.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/StateSummary.h"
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
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Screen.h"

namespace fs = std::filesystem;

namespace {

// The process's resident memory now and at its peak, in KiB, from /proc/self/status (0 where
// that cannot be read, as in the browser).
std::pair<long, long> ResidentKiB() {
    std::ifstream status("/proc/self/status");
    long now = 0, peak = 0;
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) now = std::strtol(line.c_str() + 6, nullptr, 10);
        if (line.rfind("VmHWM:", 0) == 0) peak = std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return {now, peak};
}

}  // namespace

// The peak resident memory at the end of each minute of game time, for long runs (bench/).
struct MemoryByMinute {
    std::vector<long> peakKiB;
    void Sample(double gameSeconds) {
        if (gameSeconds >= 60.0 * static_cast<double>(peakKiB.size() + 1)) peakKiB.push_back(ResidentKiB().second);
    }
};

namespace {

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

}  // namespace

// Declared in the order they are built; torn down in Finish in the reverse order.
struct GameRun::Parts {
    engine::AppOptions options;
    GameData data;
    std::unique_ptr<engine::audio::SdlMixerAudio> speaker;
    std::unique_ptr<engine::SaveSession> save;
    std::unique_ptr<engine::Engine> engine;
    MemoryByMinute memory;
    std::unique_ptr<autoplay::AutoPlayer> bot;
    std::unique_ptr<engine::Application> app;
    bool finished = false;
};

GameRun::GameRun(std::vector<std::string> args, std::string programPath)
    : args_(std::move(args)), programPath_(std::move(programPath)) {}

GameRun::~GameRun() {
    // A run that did not reach Finish (an exception went through it) still lets go of what the
    // game's statics point at.
    if (parts_ && !parts_->finished) {
        parts_->app.reset();
        parts_->bot.reset();
        parts_->engine.reset();
        StoredSettings::Bind(nullptr);
        GameSounds::Reset();
        engine::audio::SetCurrent(nullptr);
    }
}

std::string GameRun::StateJson() const {
    if (!parts_ || !parts_->engine) return "null";
    return GameStateSummary(*parts_->engine).dump();
}

std::string GameRun::NextButtonJson() const {
    if (!parts_ || !parts_->engine) return "null";
    const std::optional<autoplay::ButtonPress> press = autoplay::NextButtonPress();
    if (!press) return "null";
    const glm::ivec2 screen = engine::ui::Screen::size();
    const engine::ui::Button* button = press->button.get();
    return nlohmann::json{{"name", button ? button->gameObject().name : std::string()},
                          {"at", {press->at.x, press->at.y}},
                          {"screen", {screen.x, screen.y}},
                          {"purchase", press->purchase}}
        .dump();
}

bool GameRun::headless() const { return parts_ && parts_->app && !parts_->app->rendering(); }

std::optional<int> GameRun::Start() {
    auto parsed = engine::ParseCommandLine(args_);
    if (auto* error = std::get_if<engine::CommandLineError>(&parsed)) {
        std::fprintf(stderr, "sinkhole: %s\n", error->message.c_str());
        return 2;
    }
    parts_ = std::make_unique<Parts>();
    Parts& p = *parts_;
    p.options = std::get<engine::AppOptions>(parsed);
    const engine::AppOptions& options = p.options;
    if (options.help) {
        std::cout << engine::CommandLineHelp("sinkhole");
        return 0;
    }
    if (options.seed) engine::Random::Seed(*options.seed);

    try {
        p.data = LoadGameData(FindDataDir(options.dataDir, programPath_.c_str()));
    } catch (const engine::DataError& e) {
        std::fprintf(stderr, "sinkhole: %s\n", e.what());
        return 1;
    }

    // Sound plays in a window; headless runs stay silent (and need no sound card).
    if (!options.headless) {
        p.speaker = std::make_unique<engine::audio::SdlMixerAudio>();
        engine::audio::SetCurrent(p.speaker.get());
    }
    GameSounds::Load(p.data.sounds);

    p.save = std::make_unique<engine::SaveSession>(
        options.savePath.empty() ? engine::DefaultSavePath() : fs::path(options.savePath), options.resetSave,
        [](const std::string& line) { std::fprintf(stderr, "sinkhole: %s\n", line.c_str()); });
    if (p.save->heldByAnotherProcess()) {  // said in one line; the game does not start
        GameSounds::Reset();
        engine::audio::SetCurrent(nullptr);
        return 1;
    }
    p.save->onWritten = onSaveWritten;
    StoredSettings::Bind(&p.save->store());

    p.engine = std::make_unique<engine::Engine>();
    engine::Engine& engine = *p.engine;
    engine::SaveSession& save = *p.save;
    // Every whole frame is in the save when it ends; a refused commit is reported at once.
    engine.endOfFrameHooks.push_back([&save] { save.Commit(); });
    engine.endOfFrameHooks.push_back([&engine] { ObservePacing(engine); });
    engine.endOfFrameHooks.push_back([&engine, &memory = p.memory] { memory.Sample(engine.time().unscaledTime); });
    RegisterGameScenes(engine, p.data);
    engine.scenes().LoadNow("Boot");

    // Every font the game draws is ready before the first frame (read back from the cache, or
    // baked once), so the first label that shows up in play costs that frame nothing. A font
    // that cannot be found is reported by the first text that needs it.
    engine::ui::Font::LoadDefaults();

    // --autoplay: the bot's finger is the game's input (a --replay still wins, --record writes
    // what it did). It has a generator of its own, so the game's sequence is the same with or
    // without it.
    if (options.autoplay) {
        p.bot = std::make_unique<autoplay::AutoPlayer>(options.seed.value_or(0u));
        engine.SetInputSource(p.bot.get());
    }

    p.app = std::make_unique<engine::Application>(options);
    engine::Application& app = *p.app;
    app.hooks.onQuit = [&save] { save.Checkpoint(); };
    if (!options.screenshotDir.empty()) UtilScript::ssFolder = options.screenshotDir;
    app.hooks.takeScreenshot = [](const std::string& dir) { UtilScript::TakeSS(dir); };
    // Paused, the game stands still: the panel is drawn once, then only when the player acts.
    app.hooks.sceneIsStill = [] { return GameManager::Instance && GameManager::Instance->paused(); };
    app.hooks.firstFrameDrawn = onFirstFrameDrawn;
    // A refused start (an unreadable replay, no device for screenshots) ends as a run does.
    if (int code = app.Begin(engine); code != 0) return TearDown(code);
    return std::nullopt;
}

bool GameRun::Frame() { return parts_ && parts_->app && !parts_->finished && parts_->app->Frame(); }

void GameRun::Pace() {
    if (parts_ && parts_->app) parts_->app->Pace();
}

int GameRun::Finish() { return TearDown(parts_->app->Finish()); }

int GameRun::TearDown(int code) {
    Parts& p = *parts_;
    const std::string& stateOut = p.options.stateOutPath;
    if (!stateOut.empty() && !WriteStateOut(stateOut, *p.engine, *p.app, p.memory)) {
        std::fprintf(stderr, "sinkhole: could not write the state summary to %s\n", stateOut.c_str());
        if (code == 0) code = 1;
    }
    p.finished = true;
    p.app.reset();
    p.bot.reset();
    p.engine.reset();
    if (!p.save->Commit()) std::fprintf(stderr, "sinkhole: the last changes could not be saved\n");
    StoredSettings::Bind(nullptr);
    GameSounds::Reset();
    engine::audio::SetCurrent(nullptr);
    return code;
}
