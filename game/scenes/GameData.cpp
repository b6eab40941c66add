/*
 * Finds the data folder and reads it into one GameData. LoadGameData records the folder, then
 * calls one loader per group of settings, and an error thrown by any of them leaves the caller
 * with no partial result. Level templates are read before the levels that name them, and each
 * level gets a prefab that builds its template's model on demand. Look settings start from the
 * struct's defaults and change only where the file has a value.
 */
#include "game/scenes/GameData.h"

#include <cstdlib>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/data/DataReader.h"

#ifndef SINKHOLE_SOURCE_DATA_DIR
#define SINKHOLE_SOURCE_DATA_DIR ""
#endif

namespace {

constexpr size_t kMaxLevels = 1000;
constexpr size_t kMaxLevelTemplates = 100;

// Needs data.dir to be set already. Templates fill the map first so that each level's name can be
// looked up in it.
void LoadLevels(GameData& data) {
    engine::DataReader file = engine::DataReader::LoadFile(data.dir / "levels.json");
    file.AllowOnlyFields({"levels", "templates"});
    const engine::DataReader templates = file["templates"];
    if (templates.Fields().size() > kMaxLevelTemplates)
        templates.Fail("at most " + std::to_string(kMaxLevelTemplates) + " templates");
    templates.ForEachField([&](const std::string& name, const engine::DataReader& t) {
        t.AllowOnlyFields({"parts"});
        data.levelTemplates[name] = ReadModel(t["parts"]);
    });
    engine::DataReader levels = file["levels"];
    levels.Size(1, kMaxLevels);
    levels.ForEach([&](const engine::DataReader& level) {
        level.AllowOnlyFields({"levelIndex", "levelPrefab"});
        LevelScriptable entry;
        entry.levelIndex = level["levelIndex"].Float();
        std::string templateName = level["levelPrefab"].String();
        auto it = data.levelTemplates.find(templateName);
        // Fail has to throw here: the next line dereferences the iterator.
        if (it == data.levelTemplates.end()) level["levelPrefab"].Fail("the name of a template in 'templates'");
        ModelDescription model = it->second;
        // The model and name are captured by value, so the prefab holds no reference into the
        // template map and stays usable after GameData is moved or destroyed.
        entry.levelPrefab = engine::Prefab(templateName, [model, templateName](engine::Scene& scene) -> engine::GameObject& {
            return BuildModel(scene, model, templateName);
        });
        data.levels.push_back(std::move(entry));
    });
}

// Drops the alpha of the colour that was read; the fallback is returned when the field is absent.
glm::vec3 Rgb(const engine::DataReader& object, std::string_view field, glm::vec3 fallback) {
    auto value = object.Optional(field);
    return value ? glm::vec3(ReadColour(*value)) : fallback;
}

}  // namespace

LookSettings LoadLookSettings(const std::filesystem::path& file) {
    const engine::DataReader root = engine::DataReader::LoadFile(file);
    root.AllowOnlyFields({"sky", "light", "fog"});
    LookSettings look;
    if (auto sky = root.Optional("sky")) look.sky = glm::vec4(glm::vec3(ReadColour(*sky)), 1.0f);
    if (auto light = root.Optional("light")) {
        light->AllowOnlyFields({"direction", "color", "intensity", "ambient"});
        look.light.direction = light->Vec3("direction", look.light.direction);
        const glm::vec3 d = look.light.direction;
        // The negated comparisons refuse NaN as well. (0, 0, 0) and level directions fail on y;
        // (0.3, -1, 0.2) passes with a length of about 1.06.
        if (!(d.y < 0.0f) || !(glm::length(d) <= 100.0f)) (*light)["direction"].Fail("a direction pointing down (y below 0)");
        look.light.colour = Rgb(*light, "color", look.light.colour);
        look.light.intensity = light->FloatInRange("intensity", look.light.intensity, 0.0f, 2.0f);
        look.light.ambient = Rgb(*light, "ambient", look.light.ambient);
    }
    if (auto fog = root.Optional("fog")) {
        fog->AllowOnlyFields({"color", "start", "end"});
        look.fog.colour = Rgb(*fog, "color", look.fog.colour);
        look.fog.start = fog->FloatInRange("start", look.fog.start, 0.0f, 1000.0f);
        look.fog.end = fog->FloatInRange("end", look.fog.end, 0.0f, 1000.0f);
        // Either distance may come from the defaults, so giving just one in the file can still
        // fail against the other. Equal values pass.
        if (look.fog.end < look.fog.start) (*fog)["end"].Fail("a distance at least 'start'");
    }
    return look;
}

GameData LoadGameData(const std::filesystem::path& dir) {
    GameData data;
    data.dir = dir;
    LoadLevels(data);
    data.characterPlatform = LoadCharacterPlatformData(dir);
    data.hole = LoadHoleData(dir);
    data.loading = LoadLoadingSettings(dir / "loading.json");
    data.sounds = LoadGameSounds(dir / "sounds.json");
    data.look = LoadLookSettings(dir / "look.json");
    return data;
}

std::filesystem::path FindDataDir(const std::string& flag, const std::filesystem::path& executable) {
    namespace fs = std::filesystem;
    if (!flag.empty()) return fs::path(flag);
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("SINKHOLE_DATA"); env && *env) return fs::path(env);
    std::error_code ec;
    fs::path exe = fs::weakly_canonical(executable, ec);
    // Walks up from the executable's folder, so the nearest match wins. The root path ends the
    // walk because its parent is itself, which would loop forever. If resolving the path failed,
    // exe is empty and the loop is skipped.
    for (fs::path p = exe.parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path()) {
        // Looks for levels.json rather than just the folder, so an unrelated "data" directory on
        // the way up is passed over.
        if (fs::exists(p / "data" / "levels.json", ec)) return p / "data";
        if (fs::exists(p / "share" / "sinkhole" / "data" / "levels.json", ec)) return p / "share" / "sinkhole" / "data";
    }
    return fs::path(SINKHOLE_SOURCE_DATA_DIR);
}
