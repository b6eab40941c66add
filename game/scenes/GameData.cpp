/*
 * Gathers the whole game's data into one GameData. LoadGameData reads the common files first,
 * because LoadLevels builds each level by copying them and replacing the parts that the level's
 * entry in levels.json names. Each level adds one element to `levels` and one to `levelData`, so
 * the same index means the same level in both. Afterwards the first level's content takes the
 * place of the common platform and hole data. FindDataDir works apart from this and only chooses a
 * folder.
 */
#include "game/scenes/GameData.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>

#include "game/carrying/CollectableArrangement.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/data/DataReader.h"

#ifndef SINKHOLE_SOURCE_DATA_DIR
// The build can define this; FindDataDir uses it when its other places give no folder.
#define SINKHOLE_SOURCE_DATA_DIR ""
#endif

namespace {

// Each level costs eight file reads and a full LevelData kept in memory, so this also bounds
// loading time.
constexpr size_t kMaxLevels = 1000;
constexpr size_t kMaxLevelTemplates = 100;

// A file a level names: a relative path inside the data folder (no "..", not absolute), which
// must exist. Missing: the default file of the first level.
std::filesystem::path LevelFile(const engine::DataReader& level, std::string_view field, const std::filesystem::path& dir,
                                const std::string& fallback) {
    const std::string name = level.String(field, fallback);
    const std::filesystem::path path(name);
    // The root name is tested apart from is_relative because on Windows a path such as
    // "C:look.json" counts as relative and still leaves the folder.
    bool plain = !name.empty() && path.is_relative() && !path.has_root_name();
    // Comparing whole parts refuses "../look.json" but accepts "a..b.json" and "city/look.json".
    for (const auto& part : path) plain = plain && part != ".." && part != ".";
    if (!plain) level[field].Fail("a file name inside the data folder");
    std::error_code ec;
    // With the error code the test does not throw: a path that cannot be examined is reported like
    // a missing file.
    if (!std::filesystem::is_regular_file(dir / path, ec)) level[field].Fail("a file of the data folder; '" + name + "' is not there");
    return dir / path;
}

// "city2." passes; "city2" lacks the dot, and "a.b." has one inside. The limit of 32 includes the
// dot. The lambda takes unsigned char because isalnum is undefined for negative values.
bool PlainPrefix(const std::string& prefix) {
    if (prefix.empty()) return true;
    if (prefix.size() > 32 || prefix.back() != '.') return false;
    return std::all_of(prefix.begin(), prefix.end() - 1, [](unsigned char c) { return std::isalnum(c) != 0; });
}

LevelData LoadLevelContent(const engine::DataReader& level, const GameData& data) {
    const std::filesystem::path& dir = data.dir;
    LevelData out;
    out.keyPrefix = level.String("keyPrefix", "");
    if (!PlainPrefix(out.keyPrefix)) level["keyPrefix"].Fail("\"\" or letters and digits ending in '.' (at most 32)");
    // The copy brings the common hole settings; only the world and the scenery are then replaced
    // by the level's own.
    out.hole = data.hole;
    out.hole.world = ReadHoleWorld(engine::DataReader::LoadFile(LevelFile(level, "world", dir, "hole_world.json")));
    out.hole.scenery = LoadScenery(LevelFile(level, "holeScenery", dir, "hole_scenery.json"));
    CharacterPlatformData& lower = out.characterPlatform;
    lower = data.characterPlatform;
    const std::filesystem::path patterns = LevelFile(level, "dropPatterns", dir, "drop_patterns.json");
    // The copied platform still points to the common arrangement, so the level gets a new one;
    // changing the old one in place would change it for every holder.
    lower.carrying.arrangement = std::make_shared<CollectableArrangement>(CollectableArrangement::Load(patterns));
    // Buildings and sale areas may differ by level, while construction.json is the same for all of
    // them.
    lower.construction = ReadConstructionData(engine::DataReader::LoadFile(LevelFile(level, "buildings", dir, "buildings.json")),
                                              engine::DataReader::LoadFile(LevelFile(level, "saleAreas", dir, "sale_areas.json")),
                                              engine::DataReader::LoadFile(dir / "construction.json"));
    // The layout is not replaced, so a level's scenery is placed by the common platform's origin.
    lower.scenery = LoadScenery(LevelFile(level, "characterScenery", dir, "character_scenery.json"), lower.layout.origin);
    out.look = LoadLookSettings(LevelFile(level, "look", dir, "look.json"));
    // LoadCharacterPlatformData compared only the default files; a level can name others, so the
    // pair it really uses is checked again.
    const size_t patternCount = lower.carrying.arrangement->_Collectables2().size();
    if (patternCount < lower.construction.areas.size())
        throw engine::DataError(patterns.string(), "patterns",
                                "expected a pattern for each of the " + std::to_string(lower.construction.areas.size()) +
                                    " sale areas, found " + std::to_string(patternCount));
    // The level's sites keep their progress under its prefix.
    for (AreaDescription& area : lower.construction.areas)
        for (SiteDescription& site : area.sites) site.key = out.keyPrefix + site.key;
    return out;
}

void LoadLevels(GameData& data) {
    engine::DataReader file = engine::DataReader::LoadFile(data.dir / "levels.json");
    file.AllowOnlyFields({"levels", "templates"});
    // Templates are read before the levels, whose "levelPrefab" is looked up among them.
    const engine::DataReader templates = file["templates"];
    if (templates.Fields().size() > kMaxLevelTemplates)
        templates.Fail("at most " + std::to_string(kMaxLevelTemplates) + " templates");
    templates.ForEachField([&](const std::string& name, const engine::DataReader& t) {
        t.AllowOnlyFields({"parts"});
        data.levelTemplates[name] = ReadModel(t["parts"]);
    });
    engine::DataReader levels = file["levels"];
    // At least one level is required, because LoadGameData takes the front of levelData.
    levels.Size(1, kMaxLevels);
    std::map<std::string, size_t> prefixOwner;
    levels.ForEach([&](const engine::DataReader& level) {
        level.AllowOnlyFields({"levelIndex", "levelPrefab", "keyPrefix", "world", "holeScenery", "saleAreas", "buildings",
                               "dropPatterns", "characterScenery", "look"});
        LevelData content = LoadLevelContent(level, data);
        // The entry is appended at the end of this callback, so levels.size() is still this
        // level's own index. emplace leaves an existing owner in place, which lets the message
        // name the earlier level. Two levels that both leave the prefix out clash as well.
        if (auto [it, fresh] = prefixOwner.emplace(content.keyPrefix, data.levels.size()); !fresh)
        {
            const std::string says = "a key prefix no other level uses; '" + content.keyPrefix + "' is also the prefix of levels[" +
                                     std::to_string(it->second) + "]";
            // A level that left the field out has no such field to point at, so the level itself
            // is reported.
            if (level.Optional("keyPrefix")) level["keyPrefix"].Fail(says);
            level.Fail(says);
        }
        LevelScriptable entry;
        entry.keyPrefix = content.keyPrefix;
        for (const AreaDescription& area : content.characterPlatform.construction.areas)
            for (const SiteDescription& site : area.sites) {
                // Each site adds four keys, the bought key and one remaining key for each of three
                // kinds: five sites give 20 keys and a buildingCount of 5. The site keys already
                // carry the level's prefix, added by LoadLevelContent.
                entry.siteKeys.push_back(site.BoughtKey());
                for (int kind = 0; kind < 3; ++kind) entry.siteKeys.push_back(site.RemainingKey(kind));
                ++entry.buildingCount;
            }
        // `content` is moved from here, so everything taken from it has to be read above this
        // line.
        data.levelData.push_back(std::move(content));
        entry.levelIndex = level["levelIndex"].Float();
        std::string templateName = level["levelPrefab"].String();
        auto it = data.levelTemplates.find(templateName);
        if (it == data.levelTemplates.end()) level["levelPrefab"].Fail("the name of a template in 'templates'");
        ModelDescription model = it->second;
        // The prefab captures its own copies of the model and name, so it does not depend on
        // levelTemplates or on where this GameData ends up.
        entry.levelPrefab = engine::Prefab(templateName, [model, templateName](engine::Scene& scene) -> engine::GameObject& {
            return BuildModel(scene, model, templateName);
        });
        data.levels.push_back(std::move(entry));
    });
}

// Drops the alpha that ReadColour returns.
glm::vec3 Rgb(const engine::DataReader& object, std::string_view field, glm::vec3 fallback) {
    auto value = object.Optional(field);
    return value ? glm::vec3(ReadColour(*value)) : fallback;
}

}  // namespace

LookSettings LoadLookSettings(const std::filesystem::path& file) {
    const engine::DataReader root = engine::DataReader::LoadFile(file);
    root.AllowOnlyFields({"sky", "light", "fog"});
    LookSettings look;
    // The sky is kept opaque whatever alpha the file gives.
    if (auto sky = root.Optional("sky")) look.sky = glm::vec4(glm::vec3(ReadColour(*sky)), 1.0f);
    if (auto light = root.Optional("light")) {
        light->AllowOnlyFields({"direction", "color", "intensity", "ambient"});
        look.light.direction = light->Vec3("direction", look.light.direction);
        const glm::vec3 d = look.light.direction;
        // The negated tests also refuse NaN. The direction need not have length 1: (1, -2, 0)
        // passes, while the level (1, 0, 0) does not.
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
        // Equal distances are allowed. The defaults take part too: a file that gives only "start"
        // is compared with the default end.
        if (look.fog.end < look.fog.start) (*fog)["end"].Fail("a distance at least 'start'");
    }
    return look;
}

GameData LoadGameData(const std::filesystem::path& dir) {
    GameData data;
    data.dir = dir;
    data.characterPlatform = LoadCharacterPlatformData(dir);
    data.hole = LoadHoleData(dir);
    LoadLevels(data);
    // From here on the common fields describe the first level, including the prefix on its site
    // keys. This has to follow LoadLevels, which needs the unprefixed originals to copy.
    data.characterPlatform = data.levelData.front().characterPlatform;
    data.hole = data.levelData.front().hole;
    data.loading = LoadLoadingSettings(dir / "loading.json");
    data.sounds = LoadGameSounds(dir / "sounds.json");
    data.look = LoadLookSettings(dir / "look.json");
    return data;
}

// The flag wins, then SINKHOLE_DATA; both are taken as given, without looking for levels.json, so
// a wrong one shows up when loading starts.
std::filesystem::path FindDataDir(const std::string& flag, const std::filesystem::path& executable) {
    namespace fs = std::filesystem;
    if (!flag.empty()) return fs::path(flag);
    if (const char* env = std::getenv("SINKHOLE_DATA"); env && *env) return fs::path(env);
    std::error_code ec;
    // Resolving symbolic links makes a linked executable search around its real location. On an
    // error the path is empty and the loop does not run.
    fs::path exe = fs::weakly_canonical(executable, ec);
    // For /opt/game/bin/app this tries /opt/game/bin, /opt/game and /opt, each with "data" before
    // "share/sinkhole/data"; the nearest match wins and the root itself is not tried.
    for (fs::path p = exe.parent_path(); !p.empty() && p != p.root_path(); p = p.parent_path()) {
        if (fs::exists(p / "data" / "levels.json", ec)) return p / "data";
        if (fs::exists(p / "share" / "sinkhole" / "data" / "levels.json", ec)) return p / "share" / "sinkhole" / "data";
    }
    return fs::path(SINKHOLE_SOURCE_DATA_DIR);
}
