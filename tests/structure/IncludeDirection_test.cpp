// The direction of the code's dependencies, read from the sources and the CMake files.
//
// Every folder with sources is one library (sinkhole_library in the CMake files) that links the
// libraries it may use (sinkhole_link). A file may include headers of its own library and of the
// libraries its library reaches through those links; the links form no circle; platform/ never
// includes game/; nothing but game/scenes includes game/scenes; engine tests include no game code.
// The game's folder tree is its layer list: every game library is a folder directly under game/,
// listed after the game libraries it links, and no two game folders include each other (a folder
// that held two layers would show as such a pair even though its libraries form no circle).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Library {
    std::vector<std::string> folders;
    std::set<std::string> links;  // sinkhole_* targets only
    int listed = -1;              // the place of its sinkhole_library call, 0 for the first
};

using Libraries = std::map<std::string, Library>;

struct SourceFile {
    std::string path;  // relative to the source root, with '/'
    std::string text;
};

// Reads `sinkhole_library(name dir [dir...])` and `sinkhole_link(name dep...)` calls, which may
// span lines.
Libraries ParseLibraries(const std::string& cmakeText) {
    Libraries libraries;
    std::string text;
    // Drop comments first, so a commented call does not count.
    std::istringstream lines(cmakeText);
    for (std::string line; std::getline(lines, line);) {
        auto hash = line.find('#');
        text += (hash == std::string::npos ? line : line.substr(0, hash)) + "\n";
    }
    std::regex call(R"((sinkhole_library|sinkhole_link)\s*\(([^)]*)\))");
    int listedSoFar = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it) {
        std::istringstream args((*it)[2].str());
        std::vector<std::string> words;
        for (std::string w; args >> w;) words.push_back(w);
        if (words.empty()) continue;
        Library& lib = libraries[words[0]];
        if ((*it)[1] == "sinkhole_library") lib.listed = listedSoFar++;
        for (size_t i = 1; i < words.size(); ++i) {
            if ((*it)[1] == "sinkhole_library") lib.folders.push_back(words[i]);
            else if (words[i].rfind("sinkhole_", 0) == 0) lib.links.insert(words[i]);
        }
    }
    return libraries;
}

// Collects everything reachable over links, direct or not: in the sample below, player gives state
// and core. The start itself is in the result only if some chain of links leads back to it, and
// FindViolations relies on that to detect circles.
std::set<std::string> Reach(const Libraries& libs, const std::string& from) {
    std::set<std::string> seen;
    std::vector<std::string> todo{from};
    while (!todo.empty()) {
        std::string name = todo.back();
        todo.pop_back();
        auto it = libs.find(name);
        // A linked name that has no entry still counts as reached but leads no further.
        if (it == libs.end()) continue;
        // A name is queued only the first time it is seen, which also ends the walk when the links
        // form a circle.
        for (const std::string& dep : it->second.links)
            if (seen.insert(dep).second) todo.push_back(dep);
    }
    return seen;
}

// Lookups use this exact folder, so a subfolder needs its own entry in a sinkhole_library call:
// "platform/core/Scene.h" gives "platform/core".
std::string FolderOf(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

// "game/hole" for anything below game/hole/, "" outside game/.
std::string GameFolderOf(const std::string& path) {
    if (path.rfind("game/", 0) != 0) return "";
    auto slash = path.find('/', 5);
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

std::vector<std::string> FindViolations(const Libraries& libs, const std::vector<SourceFile>& files) {
    std::vector<std::string> out;
    std::map<std::string, std::string> libraryOfFolder;
    for (const auto& [name, lib] : libs)
        for (const std::string& folder : lib.folders) libraryOfFolder[folder] = name;

    for (const auto& [name, lib] : libs)
        if (Reach(libs, name).count(name)) out.push_back("the links of " + name + " lead back to it (a circle)");
    for (const auto& [folder, name] : libraryOfFolder)
        if (!GameFolderOf(folder).empty())  // the folder lies below a folder of game/
            out.push_back(name + " lies inside " + GameFolderOf(folder) +
                          ": every game library is its own folder under game/");
    // The game's libraries are listed lowest layer first, so the list reads as the layers.
    auto isGame = [&](const std::string& name) {
        auto it = libs.find(name);
        return it != libs.end() && !it->second.folders.empty() && it->second.folders[0].rfind("game/", 0) == 0;
    };
    for (const auto& [name, lib] : libs)
        for (const std::string& dep : lib.links)
            if (isGame(name) && isGame(dep) && libs.at(dep).listed > lib.listed)
                out.push_back(name + " links " + dep + ", which is listed below it: list the layers lowest first");

    // One include that ties each ordered pair of game folders, for the check after the loop.
    std::map<std::pair<std::string, std::string>, std::string> gameFolderIncludes;

    std::regex include(R"(^\s*#\s*include\s*"((platform|game)/[^"]+)\")");
    for (const SourceFile& file : files) {
        const std::string folder = FolderOf(file.path);
        const bool isPlatform = file.path.rfind("platform/", 0) == 0;
        const bool isEngineTest = file.path.rfind("tests/platform/", 0) == 0;
        const bool isTest = file.path.rfind("tests/", 0) == 0;
        auto own = libraryOfFolder.find(folder);
        std::istringstream lines(file.text);
        int number = 0;
        for (std::string line; std::getline(lines, line);) {
            ++number;
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string header = m[1];
            const std::string where = file.path + ":" + std::to_string(number) + " includes " + header;
            const std::string fromGame = GameFolderOf(file.path), toGame = GameFolderOf(header);
            if (!fromGame.empty() && !toGame.empty() && fromGame != toGame)
                gameFolderIncludes.emplace(std::make_pair(fromGame, toGame), where);
            const bool headerIsGame = header.rfind("game/", 0) == 0;
            if ((isPlatform || isEngineTest) && headerIsGame) {
                out.push_back(where + ": the engine layer never includes game code");
                continue;
            }
            if (header.rfind("game/scenes/", 0) == 0 && file.path.rfind("game/scenes/", 0) != 0 && !isTest &&
                file.path.rfind("apps/", 0) != 0) {
                out.push_back(where + ": no subsystem depends on game/scenes");
                continue;
            }
            auto target = libraryOfFolder.find(FolderOf(header));
            if (target == libraryOfFolder.end()) {
                out.push_back(where + ": its folder is no library");
                continue;
            }
            if (own == libraryOfFolder.end()) continue;  // tests, apps and benchmarks may use any library
            if (target->second != own->second && !Reach(libs, own->second).count(target->second))
                out.push_back(where + ": " + own->second + " does not link " + target->second);
        }
    }
    for (const auto& [pair, where] : gameFolderIncludes) {
        auto back = gameFolderIncludes.find({pair.second, pair.first});
        if (pair.first < pair.second && back != gameFolderIncludes.end())
            out.push_back(pair.first + " and " + pair.second + " include each other (" + where + "; " + back->second +
                          ")");
    }
    return out;
}

// A file that cannot be opened gives an empty string and no error, so callers have to notice
// missing content themselves.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

const fs::path kRoot = SINKHOLE_SOURCE_DIR;

std::vector<SourceFile> ProjectSources() {
    std::vector<SourceFile> files;
    for (const char* top : {"platform", "game", "tests", "apps"}) {
        // Throws if one of the four folders does not exist.
        for (const auto& entry : fs::recursive_directory_iterator(kRoot / top)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            // generic_string() gives '/' on every platform, which the prefix checks and FolderOf
            // depend on.
            files.push_back({fs::relative(entry.path(), kRoot).generic_string(), ReadFile(entry.path())});
        }
    }
    return files;
}

// Reads the root CMakeLists.txt and the .cmake files directly inside cmake/. Library calls placed
// elsewhere would not be seen, and includes of their folders would be reported as belonging to no
// library.
Libraries ProjectLibraries() {
    std::string text = ReadFile(kRoot / "CMakeLists.txt");
    for (const auto& entry : fs::directory_iterator(kRoot / "cmake"))
        if (entry.path().extension() == ".cmake") text += ReadFile(entry.path());
    return ParseLibraries(text);
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += "  " + l + "\n";
    return s;
}

}  // namespace

TEST(IncludeDirection, TheProjectFollowsTheRule) {
    Libraries libs = ProjectLibraries();
    // Stops here with a clear message if the build files were not read. With an empty map, the
    // check would bury the cause under a report for nearly each project include.
    ASSERT_TRUE(libs.count("sinkhole_core")) << "the CMake files were not found under " << kRoot;
    ASSERT_TRUE(libs.count("sinkhole_game_scenes"));
    std::vector<std::string> violations = FindViolations(libs, ProjectSources());
    EXPECT_TRUE(violations.empty()) << "wrong-way dependencies:\n" << Joined(violations);
}

TEST(IncludeDirection, WrongWayIncludesAndCirclesAreReported) {
    Libraries libs = ParseLibraries(R"(
        sinkhole_library(sinkhole_core platform/core)
        sinkhole_library(sinkhole_game_state game/state)
        sinkhole_link(sinkhole_game_state sinkhole_core SQLite::SQLite3)
        sinkhole_library(sinkhole_game_player game/player)
        sinkhole_link(sinkhole_game_player
                      sinkhole_game_state)  # a call over two lines
        sinkhole_library(sinkhole_game_scenes game/scenes)
        sinkhole_link(sinkhole_game_scenes sinkhole_game_player)
        # sinkhole_link(sinkhole_core sinkhole_game_state)  (a comment does not count)
    )");
    EXPECT_EQ(libs["sinkhole_game_player"].links, std::set<std::string>{"sinkhole_game_state"});
    // Had the commented link counted, core and state would form a circle and add reports to all
    // the cases below.
    EXPECT_TRUE(libs["sinkhole_core"].links.empty());

    struct Case {
        const char* file;
        const char* include;
        const char* expected;  // part of the report, or "" for none
    };
    const Case cases[] = {
        {"game/player/A.cpp", "game/state/G.h", ""},
        {"game/player/A.cpp", "platform/core/Scene.h", ""},  // reached through state
        {"game/state/G.cpp", "game/player/A.h", "sinkhole_game_state does not link sinkhole_game_player"},
        {"platform/core/Scene.cpp", "game/state/G.h", "the engine layer never includes game code"},
        {"game/player/A.cpp", "game/scenes/S.h", "no subsystem depends on game/scenes"},
        {"tests/platform/core/T_test.cpp", "game/state/G.h", "the engine layer never includes game code"},
        {"tests/game/player/T_test.cpp", "game/scenes/S.h", ""},
        {"game/player/A.cpp", "game/nowhere/N.h", "its folder is no library"},
    };
    for (const Case& c : cases) {
        std::vector<SourceFile> files{{c.file, std::string("#include <vector>\n#include \"") + c.include + "\"\n"}};
        std::vector<std::string> found = FindViolations(libs, files);
        if (*c.expected == 0) {
            EXPECT_TRUE(found.empty()) << c.file << " -> " << c.include << ":\n" << Joined(found);
        } else {
            // ASSERT, because the next checks read found[0]. Exactly one report also proves that a
            // broken rule ends the checks for that include.
            ASSERT_EQ(found.size(), 1u) << c.file << " -> " << c.include << ":\n" << Joined(found);
            EXPECT_NE(found[0].find(c.expected), std::string::npos) << found[0];
            EXPECT_NE(found[0].find(std::string(c.file) + ":2"), std::string::npos) << found[0];
        }
    }

    // Closes the loop state -> scenes -> player -> state. Circles come from the links alone, so no
    // source files are needed.
    libs["sinkhole_game_state"].links.insert("sinkhole_game_scenes");
    std::vector<std::string> circle = FindViolations(libs, {});
    ASSERT_FALSE(circle.empty());
    EXPECT_NE(circle[0].find("a circle"), std::string::npos);
}

// A low layer kept inside a high one's folder (the popups in game/hole/popups): the libraries form
// no circle, yet game/construction and game/hole include each other.
TEST(IncludeDirection, FoldersThatDoNotReadAsTheLayerListAreReported) {
    Libraries libs = ParseLibraries(R"(
        sinkhole_library(sinkhole_game_hole_popups game/hole/popups)
        sinkhole_library(sinkhole_game_construction game/construction)
        sinkhole_link(sinkhole_game_construction sinkhole_game_hole_popups)
        sinkhole_library(sinkhole_game_hole game/hole)
        sinkhole_link(sinkhole_game_hole sinkhole_game_construction sinkhole_game_hole_popups)
    )");
    std::vector<SourceFile> files{
        {"game/construction/Build.cpp", "#include \"game/hole/popups/Point.h\"\n"},
        {"game/hole/Hole.cpp", "#include \"game/hole/popups/Point.h\"\n#include \"game/construction/Build.h\"\n"},
        {"tests/game/hole/Hole_test.cpp", "#include \"game/construction/Build.h\"\n"},
    };
    std::vector<std::string> found = FindViolations(libs, files);
    ASSERT_EQ(found.size(), 2u) << Joined(found);
    EXPECT_NE(found[0].find("sinkhole_game_hole_popups lies inside game/hole"), std::string::npos) << found[0];
    EXPECT_NE(found[1].find("game/construction and game/hole include each other"), std::string::npos) << found[1];
    EXPECT_NE(found[1].find("game/construction/Build.cpp:1 includes game/hole/popups/Point.h"), std::string::npos)
        << found[1];
    EXPECT_NE(found[1].find("game/hole/Hole.cpp:2 includes game/construction/Build.h"), std::string::npos) << found[1];

    // With the popups in a folder of their own, beside the others, nothing is left to report.
    libs = ParseLibraries(R"(
        sinkhole_library(sinkhole_game_popups game/popups)
        sinkhole_library(sinkhole_game_construction game/construction)
        sinkhole_link(sinkhole_game_construction sinkhole_game_popups)
        sinkhole_library(sinkhole_game_hole game/hole)
        sinkhole_link(sinkhole_game_hole sinkhole_game_construction sinkhole_game_popups)
    )");
    files[0].text = "#include \"game/popups/Point.h\"\n";
    files[1].text = "#include \"game/popups/Point.h\"\n#include \"game/construction/Build.h\"\n";
    found = FindViolations(libs, files);
    EXPECT_TRUE(found.empty()) << Joined(found);

    // The same libraries with the hole listed above what it links.
    libs = ParseLibraries(R"(
        sinkhole_library(sinkhole_game_hole game/hole)
        sinkhole_link(sinkhole_game_hole sinkhole_game_construction sinkhole_game_popups)
        sinkhole_library(sinkhole_game_popups game/popups)
        sinkhole_library(sinkhole_game_construction game/construction)
        sinkhole_link(sinkhole_game_construction sinkhole_game_popups)
    )");
    found = FindViolations(libs, files);
    ASSERT_EQ(found.size(), 2u) << Joined(found);
    EXPECT_NE(found[0].find("sinkhole_game_hole links sinkhole_game_construction, which is listed below it"),
              std::string::npos)
        << found[0];
    EXPECT_NE(found[1].find("sinkhole_game_hole links sinkhole_game_popups, which is listed below it"),
              std::string::npos)
        << found[1];
}
