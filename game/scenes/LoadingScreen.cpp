/*
 * Reads the loading settings and builds the panel that shows them. The two halves meet only in
 * LoadingSettings: the reader checks the file's fields and limits, and the builder lays out the
 * graphics and then wires them into a LoadingGame on the panel itself. Nothing here advances the
 * bar or changes the hint; that is left to the component.
 */
#include "game/scenes/LoadingScreen.h"

#include "game/scenes/UiBuilder.h"
#include "game/state/LoadingGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/data/DataReader.h"

using namespace uibuild;
using engine::GameObject;

LoadingSettings LoadLoadingSettings(const std::filesystem::path& file) {
    const engine::DataReader root = engine::DataReader::LoadFile(file);
    root.AllowOnlyFields({"loadTime", "hints"});
    LoadingSettings settings;
    // The struct's own 5 seconds goes in as the fallback, with 0 and 30 as the bounds.
    settings.loadTime = root.FloatInRange("loadTime", settings.loadTime, 0.0f, 30.0f);
    if (auto hints = root.Optional("hints")) {
        // Checked before a hint is read: 64 entries pass, 65 fail.
        if (hints->Size() > 64) hints->Fail("at most 64 hints");
        hints->ForEach([&](const engine::DataReader& h) { settings.hints.push_back(h.String()); });
    }
    return settings;
}

LoadingGame& BuildLoadingScreen(engine::Scene& s, engine::Transform& canvas, const LoadingSettings& settings) {
    GameObject& panel = Panel(s, canvas, "LoadingPanel");
    engine::ui::Image& sky = AddImage(panel, {0.36f, 0.64f, 0.95f, 1.0f}, engine::ui::ImageShape::Rectangle, 0);
    GameObject& glow = Box(s, panel.transform(), "LoadingGlow", {0.5f, 0.62f}, {1400, 1400});
    engine::ui::Image& glowImage = AddImage(glow, {0.55f, 0.80f, 1.0f, 1.0f}, engine::ui::ImageShape::Circle);
    GameObject& hole = Box(s, panel.transform(), "LoadingHole", {0.5f, 0.62f}, {420, 170});
    engine::ui::Image& holeImage = AddImage(hole, {0.08f, 0.06f, 0.16f, 1.0f}, engine::ui::ImageShape::Circle);

    GameObject& title = Box(s, panel.transform(), "LoadingTitle", {0.5f, 0.72f}, {1000, 240});
    engine::ui::Text& titleText = AddText(title, "SINKHOLE", 150, kWhite);
    titleText.outline = true;
    titleText.outlineColor = kInk;
    titleText.outlineWidth = 6;

    GameObject& track = Box(s, panel.transform(), "LoadingTrack", {0.5f, 0.22f}, {760, 70});
    engine::ui::Image& trackImage = AddImage(track, {0.05f, 0.07f, 0.12f, 0.45f}, engine::ui::ImageShape::RoundedRectangle, 35);
    // The bar is 20 units smaller than its track both ways, 740 by 50 in 760 by 70, which leaves
    // an even rim of 10. Each corner radius is half the height, so both ends are fully round.
    GameObject& fill = Box(s, track.transform(), "LoadingBar", {0.5f, 0.5f}, {740, 50});
    engine::ui::Image& bar = AddImage(fill, kGold, engine::ui::ImageShape::RoundedRectangle, 25);
    bar.fillMethod = engine::ui::FillMethod::Horizontal;

    GameObject& hintBox = Box(s, panel.transform(), "LoadingHint", {0.5f, 0.15f}, {900, 120});
    engine::ui::Text& hint = AddText(hintBox, "", 50, kWhite, false);
    hint.shadow = true;

    LoadingGame& loading = panel.AddComponent<LoadingGame>();
    // Images and texts share one list, so a graphic added to this panel must also be added here
    // for LoadingGame to know of it.
    loading.images = {&sky, &glowImage, &holeImage, &titleText, &trackImage, &bar, &hint};
    loading.loadBar = &bar;
    loading.loadTime = settings.loadTime;
    loading.textList = settings.hints;
    loading.loadingText = &hint;
    return loading;
}
