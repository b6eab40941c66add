#pragma once
// Reading designer data (JSON under data/) with errors that point at the spot to fix.
//
// A DataReader is a view of one JSON value together with its file name and its field path from
// the document root ("levels[2].prefab"). Every accessor either returns the value or throws a
// DataError whose message names the file, the path and what was expected there:
//
//     data/levels.json: levels[2].prefab: expected a string, found 12
//
// Readers are cheap to copy and keep their document alive. Loading is all or nothing: callers
// read everything they need and let a DataError end the program before anything starts.
//
//     DataReader levels = DataReader::LoadFile(dir / "levels.json")["levels"];
//     levels.ForEach([&](const DataReader& level) {
//         descriptions.push_back({level["name"].String(), level.Int("coins", 0)});
//         if (descriptions.back().coins < 0) level["coins"].Fail("a value >= 0");
//     });
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>

namespace engine {

struct DataError : std::runtime_error {
    // what() is "file: path: problem", or "file: problem" at the document root.
    DataError(std::string file, std::string path, std::string problem);
    std::string file;     // as given to LoadFile / Parse
    std::string path;     // "levels[2].prefab"; empty for the root and for syntax errors
    std::string problem;  // "expected a string, found 12", "syntax error at line 3, column 7: ..."
};

class DataReader {
public:
    // What any data file may hold, whatever the loader: a file of more bytes, arrays and
    // objects nested deeper, or a longer text is refused with the usual line.
    static constexpr uintmax_t kMaxFileBytes = 4 * 1024 * 1024;
    static constexpr int kMaxDepth = 32;
    static constexpr size_t kMaxTextLength = 256;

    // Reads and parses a whole file. A missing file or a syntax error throws (the latter with
    // line and column). The file name in messages is `file` as given.
    static DataReader LoadFile(const std::filesystem::path& file);
    // The same for text already in memory; `fileName` is what messages call it.
    static DataReader Parse(std::string_view text, std::string fileName);

    // Required member of an object: missing → "expected a field 'x'"; not an object → error.
    // A member that is present but null is returned as it is, so its accessor reports "found null".
    DataReader operator[](std::string_view field) const;
    // An optional member: nullopt when missing or null. Not an object → error.
    std::optional<DataReader> Optional(std::string_view field) const;
    // Same presence rule as Optional.
    bool Has(std::string_view field) const;
    // An array entry; past the end → "expected at least N entries".
    DataReader operator[](size_t index) const;
    // Array length; not an array → "expected an array".
    size_t Size() const;
    // The same, refused outside [low, high]: "expected from 1 to 64 entries, found 500".
    size_t Size(size_t low, size_t high) const;
    // The member names of an object, in file order.
    std::vector<std::string> Fields() const;
    // Rejects members not in `known` (a designer's typo in an optional field would otherwise go
    // unnoticed): "levels[0].coinz: expected one of the fields name, coins".
    void AllowOnlyFields(std::initializer_list<std::string_view> known) const;

    // Typed values. Int takes whole numbers in 32-bit range (2.0 counts as whole, 2.5 does not);
    // Float takes any number within float range; Bool only true/false; String only strings of
    // at most kMaxTextLength bytes; Vec3 an array of exactly three numbers [x, y, z].
    int Int() const;
    float Float() const;
    bool Bool() const;
    std::string String() const;
    glm::vec3 Vec3() const;

    // Optional member with a default: missing or null gives `fallback`; present with the wrong
    // type is still an error.
    int Int(std::string_view field, int fallback) const;
    float Float(std::string_view field, float fallback) const;
    // The same, refused outside [low, high]: "expected a whole number from 0 to 500".
    // The same, refused outside [low, high]: "expected a number from 0.000000 to 10.000000".
    float FloatInRange(std::string_view field, float fallback, float low, float high) const;
    bool Bool(std::string_view field, bool fallback) const;
    std::string String(std::string_view field, std::string fallback) const;
    glm::vec3 Vec3(std::string_view field, glm::vec3 fallback) const;

    // Calls f(const DataReader& entry) for each array entry in order; not an array → error.
    template <class F>
    void ForEach(F&& f) const {
        const size_t count = Size();
        for (size_t i = 0; i < count; ++i) f((*this)[i]);
    }
    // Calls f(const std::string& name, const DataReader& value) for each object member in file order.
    template <class F>
    void ForEachField(F&& f) const {
        for (const std::string& name : Fields()) f(name, (*this)[name]);
    }

    bool IsNull() const;
    bool IsObject() const;
    bool IsArray() const;

    const std::string& File() const;
    const std::string& Path() const { return path_; }

    // Throws "file: path: expected <expected>", for checks the caller makes itself
    // (ranges, known names): value.Fail("a value >= 0").
    [[noreturn]] void Fail(std::string_view expected) const;

private:
    struct Document;
    DataReader(std::shared_ptr<const Document> document, const nlohmann::ordered_json* value, std::string path);
    [[noreturn]] void FailFound(std::string_view expected) const;
    void RequireObject() const;
    const nlohmann::ordered_json* FindMember(std::string_view field) const;
    std::string MemberPath(std::string_view field) const;

    std::shared_ptr<const Document> document_;
    const nlohmann::ordered_json* value_;
    std::string path_;
};

}  // namespace engine
