// Level data: the build list, scenes and templates, as JSON files in one folder.
//
//   <folder>/build.json        {"scenes": ["Splash", "Menu", "MainMission", ...]}
//   <folder>/scenes/<Name>.json {"objects": [ <object>, ... ]}
//   <folder>/templates/*.json  one template <object>, or {"templates": [ <object>, ... ]}
//
// An <object> is
//   {"name": "Tank", "tag": "Player", "active": true, "persistent": false,
//    "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z] or s,
//    "components": [ {"type": "ClassName", "enabled": true, "<field>": <value>, ...} ],
//    "children": [ <object>, ... ]}
// or an instance of a template with overrides:
//   {"template": "AITank", "name": "Tank2", "position": [...], "rotation": [...],
//    "overrides": {"Body#AITankBodyBehaviour": {"currentType": "Patrol"}},
//    "components": [...], "children": [...]}   (extra components and children)
//
// References in field values: "Path/To/Object" (from the scene's top level; inside a
// template, from the template's root, which is "."), "@Template" or "@Template/Child"
// for a template, and a "#ClassName" suffix for a component of that object. Without
// the suffix a component field takes the first component of a fitting class. null is
// an empty reference.
//
// Errors name the file, the object path, the component and the field.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

class Engine;
class Registry;
using Json = nlohmann::json;

struct LoadError {
    std::string file;
    std::string object;     ///< path of the object, empty for file-level errors
    std::string component;  ///< class name, if the error is inside a component
    std::string field;      ///< field name, if the error is in a field value
    std::string message;
    std::string ToString() const;
};

class LevelData {
public:
    /// Reads the build list and the template files of a folder. Errors are added to `errors`;
    /// the result is null only when the folder or its build list cannot be used at all.
    static std::shared_ptr<LevelData> Open(const std::filesystem::path& folder, std::vector<LoadError>& errors);

    const std::filesystem::path& folder() const { return folder_; }
    const std::vector<std::string>& buildList() const { return buildList_; }
    /// Build number of a scene, -1 when it is not in the build list.
    int SceneIndex(std::string_view name) const;
    std::filesystem::path ScenePath(std::string_view name) const;
    /// The parsed scene file (cached), or null with an error added.
    std::shared_ptr<const Json> ReadScene(std::string_view name, std::vector<LoadError>& errors) const;

    struct TemplateSource {
        std::string file;
        std::shared_ptr<const Json> json;  ///< the template's root object
    };
    const std::map<std::string, TemplateSource, std::less<>>& templates() const { return templates_; }
    /// Template files that could not be read, by file name without ".json" (a template's usual name).
    const std::map<std::string, std::string, std::less<>>& brokenTemplateFiles() const { return brokenTemplateFiles_; }

private:
    std::filesystem::path folder_;
    std::vector<std::string> buildList_;
    std::map<std::string, TemplateSource, std::less<>> templates_;
    std::map<std::string, std::string, std::less<>> brokenTemplateFiles_;
    mutable std::map<std::string, std::shared_ptr<const Json>, std::less<>> sceneCache_;
};

/// Builds every template of the level data into the engine's template store.
std::vector<LoadError> BuildTemplates(Engine& engine, const LevelData& data);
/// Builds a scene's objects; when `activate` they enter the engine's scene, otherwise they are
/// only checked and dropped.
std::vector<LoadError> BuildScene(Engine& engine, const LevelData& data, std::string_view scene, bool activate);
/// Loads every template and scene of a folder with the given component classes and resolves every
/// reference, without running any component. Returns all errors found.
std::vector<LoadError> ValidateLevelData(const std::filesystem::path& folder,
                                         const std::function<void(Registry&)>& registerClasses);

}  // namespace eng
