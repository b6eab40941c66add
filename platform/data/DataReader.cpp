/*
 * Parses JSON text into a shared document and gives out small views of its values, each with the
 * path that led to it. LoadFile checks and reads a file and passes the text to Parse, which
 * returns a view of the root; indexing by field or position yields child views with a longer path.
 * A view holds a plain pointer into the document plus shared ownership of it, so the pointer stays
 * valid as long as the view does. Typed accessors check the stored type before converting, and
 * failures leave as DataError with file and path.
 */
#include "platform/data/DataReader.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Thrown from the parser's callback to stop it at the first value nested too deep.
struct TooDeep {};

// An empty path is left out with its colon, so errors at the root read "file: problem".
std::string Compose(const std::string& file, const std::string& path, const std::string& problem) {
    return file + ": " + (path.empty() ? "" : path + ": ") + problem;
}

// "found 2.5", "found \"abc\"", "found an object": what the designer actually wrote.
std::string Found(const Json& value) {
    if (value.is_object()) return "found an object";
    if (value.is_array()) return "found an array";
    // dump writes the value back as JSON, so strings keep their quotes and 12 can be told from
    // "12". Text over 40 bytes is cut to 37 plus three dots, again 40.
    std::string text = value.dump();
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return "found " + text;
}

// 1-based line and column of the character at `offset` (a newline belongs to the line it ends).
std::string Position(std::string_view text, size_t offset) {
    offset = std::min(offset, text.empty() ? 0 : text.size() - 1);
    size_t line = 1, lineStart = 0;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

// nlohmann's text is "[json.exception...] parse error at line L, column C: syntax error while
// parsing value - invalid literal; last read: 'tru'"; keep only what went wrong.
std::string ParseProblem(const std::string& what) {
    // Each cut applies only if its marker is found, and the later two test how the text left by
    // the earlier ones begins, so their order matters. A message of another form, such as a number
    // overflow, loses just its bracketed prefix.
    std::string problem = what;
    if (size_t end = problem.find("] "); end != std::string::npos) problem = problem.substr(end + 2);
    if (size_t colon = problem.find(": "); problem.starts_with("parse error") && colon != std::string::npos) {
        problem = problem.substr(colon + 2);
    }
    if (size_t dash = problem.find(" - "); problem.starts_with("syntax error") && dash != std::string::npos) {
        problem = problem.substr(dash + 3);
    }
    return problem;
}

}  // namespace

// The parsed tree behind all views of one file. Views point into root, so it must not change once
// Parse has returned.
struct DataReader::Document {
    std::string file;
    Json root;
};

// The base class is initialised first, so Compose reads the three strings before they are moved
// into the members.
DataError::DataError(std::string file_, std::string path_, std::string problem_)
    : std::runtime_error(Compose(file_, path_, problem_)),
      file(std::move(file_)),
      path(std::move(path_)),
      problem(std::move(problem_)) {}

// `value` must point into `document`; sharing ownership here is what keeps that pointer valid.
DataReader::DataReader(std::shared_ptr<const Document> document, const Json* value, std::string path)
    : document_(std::move(document)), value_(value), path_(std::move(path)) {}

DataReader DataReader::LoadFile(const std::filesystem::path& file) {
    std::error_code ec;
    // Checked first because some systems let a folder be opened as a stream, which would fail
    // later with a less helpful message.
    if (std::filesystem::is_directory(file, ec)) throw DataError(file.string(), {}, "is a folder, not a data file");
    const auto bytes = std::filesystem::file_size(file, ec);
    // If the size cannot be read, as for a missing file, the check is skipped and the open below
    // reports the reason. A file of exactly kMaxFileBytes is accepted.
    if (!ec && bytes > kMaxFileBytes)
        throw DataError(file.string(), {},
                        "the file is " + std::to_string(bytes) + " bytes, more than the " +
                            std::to_string(kMaxFileBytes) + " a data file may hold");
    // Binary mode keeps the bytes as they are on disk, so error offsets match the file.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError(file.string(), {}, std::string("cannot open the file (") + std::strerror(errno) + ")");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw DataError(file.string(), {}, "cannot read the file");
    return Parse(text.str(), file.string());
}

DataReader DataReader::Parse(std::string_view text, std::string fileName) {
    auto document = std::make_shared<Document>();
    document->file = std::move(fileName);
    // The parser keeps no depth limit of its own, and a deep enough value overflows the stack
    // when it is copied or freed: refuse it while parsing.
    auto depthLimit = [](int depth, Json::parse_event_t event, Json&) {
        // The root opens at depth 0, so levels 0 to 31 pass and a 33rd nested array or object is
        // refused.
        if (depth >= kMaxDepth && (event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start))
            throw TooDeep{};
        return true;
    };
    try {
        document->root = Json::parse(text.begin(), text.end(), depthLimit);
    } catch (const TooDeep&) {
        throw DataError(document->file, {},
                        "arrays and objects are nested deeper than " + std::to_string(kMaxDepth) + " levels");
    } catch (const Json::parse_error& e) {
        // The library counts bytes from 1 and uses 0 when it has no position, while Position
        // expects an offset from 0.
        const size_t offset = e.byte > 0 ? e.byte - 1 : 0;
        throw DataError(document->file, {},
                        "syntax error at " + Position(text, offset) + ": " + ParseProblem(e.what()));
    } catch (const Json::exception& e) {  // e.g. a number too large for a double
        throw DataError(document->file, {}, "cannot be read: " + ParseProblem(e.what()));
    }
    // Taken before the move below, which may empty `document` before the other arguments are
    // evaluated. The move hands over ownership only, so the address stays right.
    const Json* root = &document->root;
    return DataReader(std::move(document), root, {});
}

const std::string& DataReader::File() const { return document_->file; }

void DataReader::Fail(std::string_view expected) const {
    throw DataError(File(), path_, "expected " + std::string(expected));
}

// For a wrong type or value, where showing what was written helps; Fail leaves that out, for
// callers that word it themselves.
void DataReader::FailFound(std::string_view expected) const {
    throw DataError(File(), path_, "expected " + std::string(expected) + ", " + Found(*value_));
}

void DataReader::RequireObject() const {
    if (!value_->is_object()) FailFound("an object");
}

// Field "prefab" under "levels[2]" gives "levels[2].prefab"; at the root the name stands alone,
// without a leading dot.
std::string DataReader::MemberPath(std::string_view field) const {
    return path_.empty() ? std::string(field) : path_ + "." + std::string(field);
}

// Returns a null pointer only when the member is absent. A member holding JSON null gives a valid
// pointer, which lets callers treat the two cases differently.
const Json* DataReader::FindMember(std::string_view field) const {
    RequireObject();
    auto it = value_->find(field);
    return it == value_->end() ? nullptr : &*it;
}

DataReader DataReader::operator[](std::string_view field) const {
    const Json* member = FindMember(field);
    // Raised on this object rather than on the member, so the path names the object that lacks the
    // field.
    if (!member) Fail("a field '" + std::string(field) + "'");
    return DataReader(document_, member, MemberPath(field));
}

std::optional<DataReader> DataReader::Optional(std::string_view field) const {
    const Json* member = FindMember(field);
    if (!member || member->is_null()) return std::nullopt;
    return DataReader(document_, member, MemberPath(field));
}

bool DataReader::Has(std::string_view field) const {
    const Json* member = FindMember(field);
    return member && !member->is_null();
}

DataReader DataReader::operator[](size_t index) const {
    // Size also rejects anything but an array, so the indexing below is reached only with an array
    // and a valid index. Index 3 of 3 entries reports "at least 4 entries, found 3".
    const size_t count = Size();
    if (index >= count) {
        Fail("at least " + std::to_string(index + 1) + " entries, found " + std::to_string(count));
    }
    return DataReader(document_, &(*value_)[index], path_ + "[" + std::to_string(index) + "]");
}

size_t DataReader::Size() const {
    if (!value_->is_array()) FailFound("an array");
    return value_->size();
}

size_t DataReader::Size(size_t low, size_t high) const {
    const size_t count = Size();
    if (count < low || count > high)
        Fail("from " + std::to_string(low) + " to " + std::to_string(high) + " entries, found " + std::to_string(count));
    return count;
}

std::vector<std::string> DataReader::Fields() const {
    RequireObject();
    std::vector<std::string> names;
    // The ordered JSON type keeps members as inserted, which gives the file order.
    for (auto it = value_->begin(); it != value_->end(); ++it) names.push_back(it.key());
    return names;
}

void DataReader::AllowOnlyFields(std::initializer_list<std::string_view> known) const {
    for (const std::string& name : Fields()) {
        if (std::find(known.begin(), known.end(), name) != known.end()) continue;
        std::string list;
        for (std::string_view k : known) list += (list.empty() ? "" : ", ") + std::string(k);
        // Fails on a reader for the unknown member itself, so the path points at the misspelt
        // name. The first one found ends the check.
        DataReader(document_, &value_->at(name), MemberPath(name)).Fail("one of the fields " + list);
    }
}

int DataReader::Int() const {
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
    const char* kRange = "an integer from -2147483648 to 2147483647";
    // Must come before the signed test, which is true for unsigned values too:
    // 18446744073709551615 read as int64_t would become -1 and pass the range check.
    if (value_->is_number_unsigned()) {
        const uint64_t value = value_->get<uint64_t>();
        if (value > static_cast<uint64_t>(kMax)) FailFound(kRange);
        return static_cast<int>(value);
    }
    if (value_->is_number_integer()) {
        const int64_t value = value_->get<int64_t>();
        if (value < kMin || value > kMax) FailFound(kRange);
        return static_cast<int>(value);
    }
    // Numbers written with a point or an exponent arrive here: 2.0 and 1e3 are whole and pass, 2.5
    // does not.
    if (value_->is_number_float()) {
        const double value = value_->get<double>();
        if (!std::isfinite(value) || value != std::floor(value)) FailFound("an integer");
        // Both limits are exact in a double. The check has to precede the cast, because converting
        // an out-of-range double to int is undefined.
        if (value < static_cast<double>(kMin) || value > static_cast<double>(kMax)) FailFound(kRange);
        return static_cast<int>(value);
    }
    FailFound("an integer");
}

float DataReader::Float() const {
    if (!value_->is_number()) FailFound("a number");
    const double value = value_->get<double>();
    // Tested as a double before narrowing: 1e39 is a valid double but too large for a float.
    if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max()) {
        FailFound("a number within float range");
    }
    return static_cast<float>(value);
}

bool DataReader::Bool() const {
    if (!value_->is_boolean()) FailFound("true or false");
    return value_->get<bool>();
}

std::string DataReader::String() const {
    if (!value_->is_string()) FailFound("a string");
    // A reference, so an overlong text is refused before anything is copied. The error gives its
    // length instead of its content.
    const std::string& text = value_->get_ref<const std::string&>();
    if (text.size() > kMaxTextLength)
        Fail("a text of at most " + std::to_string(kMaxTextLength) + " characters, found one of " +
             std::to_string(text.size()));
    return text;
}

glm::vec3 DataReader::Vec3() const {
    if (!value_->is_array() || value_->size() != 3) FailFound("an array of three numbers [x, y, z]");
    // Each entry goes through its own reader, so a bad y is reported at "[1]" of this path. Braces
    // evaluate left to right, so x is checked first.
    return {(*this)[0].Float(), (*this)[1].Float(), (*this)[2].Float()};
}

int DataReader::Int(std::string_view field, int fallback) const {
    auto member = Optional(field);
    return member ? member->Int() : fallback;
}

float DataReader::Float(std::string_view field, float fallback) const {
    auto member = Optional(field);
    return member ? member->Float() : fallback;
}

float DataReader::FloatInRange(std::string_view field, float fallback, float low, float high) const {
    const float value = Float(field, fallback);
    if (value < low || value > high)
        (*this)[field].Fail("a number from " + std::to_string(low) + " to " + std::to_string(high));
    return value;
}

bool DataReader::Bool(std::string_view field, bool fallback) const {
    auto member = Optional(field);
    return member ? member->Bool() : fallback;
}

std::string DataReader::String(std::string_view field, std::string fallback) const {
    auto member = Optional(field);
    return member ? member->String() : std::move(fallback);
}

glm::vec3 DataReader::Vec3(std::string_view field, glm::vec3 fallback) const {
    auto member = Optional(field);
    return member ? member->Vec3() : fallback;
}

// These three tests never throw, so a caller can branch on the kind of value before choosing an
// accessor.
bool DataReader::IsNull() const { return value_->is_null(); }
bool DataReader::IsObject() const { return value_->is_object(); }
bool DataReader::IsArray() const { return value_->is_array(); }

}  // namespace engine
