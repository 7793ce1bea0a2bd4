#include "platform/core/level_file.h"

#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/plain_json.h"

namespace eng {
namespace {

// A number too large for any type is replaced by a text starting with this mark, so that
// the rest of the file parses and the value can be found again with its object and field.
constexpr std::string_view kTooLargeMark = "\x01too large:";
// Each replacement costs another pass from the start of the text, so their number is capped. The
// 101st such number ends the reading with one plain error that names only the file.
constexpr int kMostTooLargeNumbers = 100;

/// Remembers the first syntax problem of a text; builds nothing.
class FirstProblem : public nlohmann::json_sax<Json> {
public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    // Returning false ends the pass, so the fields keep the first problem. The library starts its
    // messages with a tag such as "[json.exception.parse_error.101] "; the text after "] " is what
    // the user gets to read.
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) override {
        found = true;
        tooLarge = e.id == 406;  // out_of_range.406: number overflow
        end = position;
        lastToken = token;
        std::string what = e.what();
        auto at = what.find("] ");
        message = at == std::string::npos ? what : what.substr(at + 2);
        return false;
    }

    bool found = false;
    bool tooLarge = false;
    std::size_t end = 0;  // just past the token
    std::string lastToken;
    std::string message;
};

/// Where a value sits, in the terms of level data: object path, component, field.
struct Place {
    std::string object;
    std::string component;
    std::string field;
};

bool IsObjectList(std::string_view key) { return key == "objects" || key == "children" || key == "templates"; }

// Falls back from name to template to "GameObject", as FileBuilder::BuildObject does for a string
// name, so both give an object the same path.
std::string ObjectName(const Json& j) {
    if (j.contains("name") && j["name"].is_string()) return j["name"].get<std::string>();
    if (j.contains("template") && j["template"].is_string()) return j["template"].get<std::string>();
    return "GameObject";
}

Place EnterObject(const Place& parent, const Json& j) {
    std::string name = ObjectName(j);
    return {parent.object.empty() ? name : parent.object + "/" + name, "", ""};
}

// Keys are joined with dots: field "colour" and key "r" give "colour.r". Array indices inside a
// value are glued on by Report without a dot, as in "position[1]".
Place Field(const Place& at, std::string_view key) {
    Place p = at;
    p.field = p.field.empty() ? std::string(key) : p.field + "." + std::string(key);
    return p;
}

void Report(const Json& j, const Place& at, const std::string& file, std::vector<LoadError>& errors);

void ReportObjectList(const Json& list, const Place& at, const std::string& file, std::vector<LoadError>& errors) {
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& item = list[i];
        if (item.is_object())
            Report(item, EnterObject({at.object, "", ""}, item), file, errors);
        else
            Report(item, Field(at, "[" + std::to_string(i) + "]"), file, errors);
    }
}

// In an object "Robot", the key "Arm/Hand#Light" gives object "Robot/Arm/Hand" and component
// "Light"; "#Light" and ".#Light" stay on "Robot" itself.
void ReportOverrides(const Json& overrides, const Place& at, const std::string& file, std::vector<LoadError>& errors) {
    for (auto& [key, values] : overrides.items()) {
        auto hash = key.find('#');
        std::string child = key.substr(0, hash);
        Place p{child.empty() || child == "." ? at.object : at.object + "/" + child,
                hash == std::string::npos ? "" : key.substr(hash + 1), ""};
        Report(values, p, file, errors);
    }
}

/// Adds an error for every marked (too large) number inside `j`.
void Report(const Json& j, const Place& at, const std::string& file, std::vector<LoadError>& errors) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s.rfind(kTooLargeMark, 0) == 0)
            errors.push_back({file, at.object, at.component, at.field,
                              "number " + s.substr(kTooLargeMark.size()) + " is too large"});
        return;
    }
    if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i) {
            Place p = at;
            p.field += "[" + std::to_string(i) + "]";
            Report(j[i], p, file, errors);
        }
        return;
    }
    if (!j.is_object()) return;
    for (auto& [key, value] : j.items()) {
        // The structural keys count only outside a component. Inside one, a field that happens to
        // be called "children" or "overrides" is an ordinary value and goes to the last branch.
        if (IsObjectList(key) && value.is_array() && at.component.empty()) {
            ReportObjectList(value, Field(at, key), file, errors);
        } else if (key == "components" && value.is_array() && at.component.empty()) {
            for (size_t i = 0; i < value.size(); ++i) {
                const Json& c = value[i];
                std::string type = c.is_object() && c.contains("type") && c["type"].is_string()
                                       ? c["type"].get<std::string>()
                                       : "components[" + std::to_string(i) + "]";
                Report(c, {at.object, type, ""}, file, errors);
            }
        } else if (key == "overrides" && value.is_object() && at.component.empty()) {
            ReportOverrides(value, at, file, errors);
        } else {
            Report(value, Field(at, key), file, errors);
        }
    }
}

}  // namespace

std::shared_ptr<Json> ParseLevelText(std::string text, const std::string& file, std::vector<LoadError>& errors) {
    // A sound file (nearly every one) is read once, by the quick reader; only a file it gives
    // up on is gone through again below, by nlohmann, to read it or find and name its problem.
    if (auto sound = ParsePlainJson(text)) return std::make_shared<Json>(std::move(*sound));
    if (Json sound = Json::parse(text, nullptr, false); !sound.is_discarded())
        return std::make_shared<Json>(std::move(sound));
    bool marked = false;
    for (int replaced = 0;; ++replaced) {
        FirstProblem problem;
        Json::sax_parse(text, &problem);
        if (!problem.found) break;
        const std::string& token = problem.lastToken;
        const bool tokenInPlace = problem.end >= token.size() && problem.end <= text.size() &&
                                  text.compare(problem.end - token.size(), token.size(), token) == 0;
        if (!problem.tooLarge || !tokenInPlace || replaced >= kMostTooLargeNumbers) {
            errors.push_back({file, "", "", "", problem.message});
            return nullptr;
        }
        text.replace(problem.end - token.size(), token.size(),
                     Json(std::string(kTooLargeMark) + token).dump());
        marked = true;
    }
    std::shared_ptr<Json> json;
    try {
        json = std::make_shared<Json>(Json::parse(text));
    } catch (const Json::exception& e) {  // the checks above let nothing through; this is the last guard
        errors.push_back({file, "", "", "", e.what()});
        return nullptr;
    }
    if (!marked) return json;
    size_t before = errors.size();
    // a template file's root is an object of its own; scenes and the build list hold lists
    const bool rootIsObject = json->is_object() && (json->contains("name") || json->contains("template"));
    Report(*json, rootIsObject ? EnterObject({}, *json) : Place{}, file, errors);
    if (errors.size() == before) errors.push_back({file, "", "", "", "a number is too large"});
    return nullptr;
}

std::shared_ptr<Json> ParseLevelFile(const std::filesystem::path& path, std::vector<LoadError>& errors) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.push_back({path.string(), "", "", "", "cannot be read"});
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParseLevelText(text.str(), path.string(), errors);
}

}  // namespace eng
