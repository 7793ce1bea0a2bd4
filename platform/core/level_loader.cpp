// Builds objects from level data through the component descriptions.
#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/level_data.h"
#include "platform/core/level_file.h"

namespace eng {

// Empty parts are left out, so a full message reads: Hall.json: object "Hall/Door", component
// Lamp, field "range": expected a number.
std::string LoadError::ToString() const {
    std::string s = file;
    if (!object.empty()) s += ": object \"" + object + "\"";
    if (!component.empty()) s += ", component " + component;
    if (!field.empty()) s += ", field \"" + field + "\"";
    return s + ": " + message;
}

// [SECTION] Files

std::shared_ptr<LevelData> LevelData::Open(const std::filesystem::path& folder, std::vector<LoadError>& errors) {
    // Null is returned only when build.json cannot be used. Other problems are added to `errors`
    // and the rest is still loaded, so a caller has to look at both the result and the errors.
    auto data = std::make_shared<LevelData>();
    data->folder_ = folder;
    auto buildPath = folder / "build.json";
    std::error_code ec;
    auto build = ParseLevelFile(buildPath, errors);
    if (!build) return nullptr;
    if (!build->is_object() || !build->contains("scenes") || !(*build)["scenes"].is_array()) {
        errors.push_back({buildPath.string(), "", "", "scenes", "expected {\"scenes\": [\"Name\", ...]}"});
        return nullptr;
    }
    const Json& scenes = (*build)["scenes"];
    for (size_t i = 0; i < scenes.size(); ++i) {
        const std::string field = "scenes[" + std::to_string(i) + "]";
        if (!scenes[i].is_string()) {
            errors.push_back({buildPath.string(), "", "", field, "every scene is a name in quotes"});
            // The empty entry holds the place of the refused one. SceneIndex matches no empty name
            // and ValidateLevelData skips it.
            data->buildList_.emplace_back();
            continue;
        }
        std::string name = scenes[i].get<std::string>();
        // ScenePath makes the name one part of a path. A separator would point to another folder,
        // and a zero character would end the path early in system calls.
        if (name.empty() || name.find_first_of("/\\") != std::string::npos || name == "." || name == ".." ||
            name.find('\0') != std::string::npos) {
            errors.push_back({buildPath.string(), "", "", field,
                              "scene \"" + name + "\" is not a plain name (it names scenes/<Name>.json)"});
            data->buildList_.emplace_back();  // keeps the build numbers of the scenes after it
            continue;
        }
        // A scene without a file is reported but stays in the list, so its build number exists.
        // With `ec`, a failed lookup counts as no file instead of throwing.
        if (!std::filesystem::is_regular_file(data->ScenePath(name), ec)) {
            errors.push_back({buildPath.string(), "", "", field,
                              "scene \"" + name + "\" has no file " + data->ScenePath(name).string()});
        }
        data->buildList_.push_back(std::move(name));
    }

    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(folder / "templates", ec))
        for (auto& entry : std::filesystem::directory_iterator(folder / "templates", ec))
            if (entry.path().extension() == ".json") files.push_back(entry.path());
    // The order of a directory listing is unspecified. Sorting fixes which file wins when two
    // define the same template name, and the order of the errors.
    std::sort(files.begin(), files.end());
    for (auto& f : files) {
        auto json = ParseLevelFile(f, errors);
        if (!json) {
            // Door.json is remembered as "Door", which lets UnknownTemplate point to this file's
            // errors. Names inside an unreadable file with a "templates" list cannot be known, so
            // only the file's own name is kept.
            data->brokenTemplateFiles_[f.stem().string()] = f.string();  // templates are named like their files
            continue;
        }
        // A file is either one template or {"templates": [...]} with several. The pointers lead
        // into `json`, which must stay alive and unchanged while they are used.
        std::vector<const Json*> roots;
        if (json->is_object() && json->contains("templates") && (*json)["templates"].is_array()) {
            for (auto& t : (*json)["templates"]) roots.push_back(&t);
        } else {
            roots.push_back(json.get());
        }
        for (const Json* r : roots) {
            if (!r->is_object() || !r->contains("name") || !(*r)["name"].is_string()) {
                errors.push_back({f.string(), "", "", "name", "a template is an object with a \"name\""});
                continue;
            }
            std::string name = (*r)["name"].get<std::string>();
            if (data->templates_.count(name)) {
                errors.push_back({f.string(), name, "", "", "template name already used in " + data->templates_[name].file});
                continue;
            }
            // aliasing constructor: the entry keeps the whole file alive
            data->templates_[name] = {f.string(), std::shared_ptr<const Json>(json, r)};
        }
    }
    return data;
}

// A name listed twice gives its first build number. An empty name is turned away first, because
// refused entries are stored as empty strings and would match.
int LevelData::SceneIndex(std::string_view name) const {
    if (name.empty()) return -1;
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i] == name) return static_cast<int>(i);
    return -1;
}

std::filesystem::path LevelData::ScenePath(std::string_view name) const {
    return folder_ / "scenes" / (std::string(name) + ".json");
}

// A scene is parsed once and the document is then shared by name, so later changes to the file are
// not seen. A failure is not cached: the next call reads the file again and adds its errors again.
std::shared_ptr<const Json> LevelData::ReadScene(std::string_view name, std::vector<LoadError>& errors) const {
    if (auto it = sceneCache_.find(name); it != sceneCache_.end()) return it->second;
    auto json = ParseLevelFile(ScenePath(name), errors);
    if (!json) return nullptr;
    sceneCache_[std::string(name)] = json;
    return json;
}

// [SECTION] Building objects

namespace {

// A new key that BuildObject or ReadPose reads must be listed here too, or each use of it is
// reported as unknown.
const std::set<std::string, std::less<>> kObjectKeys = {"name", "tag", "active", "persistent", "position", "rotation",
                                                        "scale", "components", "children", "template", "overrides"};

// Builds the objects of one file in two steps. BuildObject creates a detached tree and queues each
// reference as text; ResolveAll looks the texts up once all objects exist, so a reference may
// point to an object further down the file. object_, component_ and field_ say what is being read
// at the moment, and Error copies them into the LoadError, so they must be set before a reader is
// called.
class FileBuilder : public FieldReader {
public:
    using TemplateLookup = std::function<GameObject*(std::string_view)>;

    FileBuilder(Engine& engine, const LevelData& data, std::string file, std::vector<LoadError>& errors,
                TemplateLookup templates)
        : engine_(engine), data_(data), file_(std::move(file)), errors_(errors), templates_(std::move(templates)) {}

    void Error(std::string_view message) override {
        errors_.push_back({file_, object_, component_, field_, std::string(message)});
    }

    // A null is assigned at once; a string is queued. The place is stored with it because the
    // current place has moved on by the time the text is resolved.
    void ReadReference(const Json& j, std::string_view expectedType, std::function<bool(Object*)> assign) override {
        if (j.is_null()) {
            assign(nullptr);
            return;
        }
        if (!j.is_string()) {
            Error("expected a reference \"path\", \"path#Class\" or \"@Template\"");
            return;
        }
        pending_.push_back({j.get<std::string>(), std::string(expectedType), std::move(assign),
                            LoadError{file_, object_, component_, field_, ""}});
    }

    // Returns null when the value is not an object or its template cannot be had; its children are
    // then not read either. Other errors leave out only the part concerned. The order matters:
    // clone or new object, own values, components, children, and overrides last.
    std::unique_ptr<GameObject> BuildObject(const Json& j, const std::string& parentPath, std::vector<GameObject*>& persistent) {
        object_ = parentPath;
        component_.clear();
        field_.clear();
        if (!j.is_object()) {
            Error("an object is written {\"name\": ...}");
            return nullptr;
        }
        std::string name = "GameObject";
        if (j.contains("name")) {
            field_ = "name";
            ReadString(j["name"], name);
        } else if (j.contains("template") && j["template"].is_string()) {
            // An instance without a name of its own takes the name of its template.
            name = j["template"].get<std::string>();
        }
        object_ = parentPath.empty() ? name : parentPath + "/" + name;
        // A copy is needed because building children moves object_ to their paths; it is set back
        // from this copy afterwards.
        const std::string path = object_;
        field_.clear();
        for (auto& [key, value] : j.items())
            if (!kObjectKeys.count(key)) Error("unknown key \"" + key + "\"");

        std::unique_ptr<GameObject> obj;
        if (j.contains("template")) {
            field_ = "template";
            std::string tname;
            if (ReadString(j["template"], tname)) {
                // While templates are being built, this lookup may build the wanted template
                // first, with a FileBuilder of its own, so the current place of this one is not
                // disturbed.
                if (GameObject* t = templates_(tname))
                    obj = engine_.CloneDetached(*t);
                else
                    Error(UnknownTemplate(tname));
            }
            field_.clear();
            if (!obj) return nullptr;
        } else {
            obj = std::make_unique<GameObject>(engine_, name);
        }
        // Needed for a clone, which was not made with `name`.
        obj->SetName(name);
        ReadPose(j, *obj);
        if (j.contains("persistent")) {
            bool p = false;
            field_ = "persistent";
            // The pointer stays good while the owning unique_ptr is moved about, and nothing after
            // this step drops the object.
            if (ReadBool(j["persistent"], p) && p) persistent.push_back(obj.get());
            field_.clear();
        }

        if (j.contains("components")) {
            if (!j["components"].is_array())
                Error("\"components\" is a list [...]");
            else
                for (auto& c : j["components"]) AddComponent(c, *obj, path);
        }
        if (j.contains("children")) {
            if (!j["children"].is_array()) {
                object_ = path;
                Error("\"children\" is a list [...]");
            } else {
                // A child that cannot be built is left out and its siblings are still added.
                for (auto& c : j["children"])
                    if (auto child = BuildObject(c, path, persistent)) obj->AdoptDetachedChild(std::move(child));
            }
        }
        object_ = path;
        // Runs last so that overrides can reach children and components added above as well as
        // those of the template, and so that their values win.
        if (j.contains("overrides")) ApplyOverrides(j["overrides"], *obj, path);
        return obj;
    }

    /// Resolves the references read so far. `scene` lists the top-level objects of a scene file;
    /// `root` is the template root for a template file.
    void ResolveAll(const std::vector<std::unique_ptr<GameObject>>* scene, GameObject* root) {
        // Pass either the scene's objects or a template root; it decides how a path without "@" is
        // read. The queue is emptied so that a second call does not assign again.
        for (auto& p : pending_) Resolve(p, scene, root);
        pending_.clear();
    }

private:
    // A reference that waits for ResolveAll. `where` has an empty message, which Resolve fills in
    // if the lookup fails; `assign` returns false when the object does not fit the field.
    struct Pending {
        std::string text;
        std::string expectedType;
        std::function<bool(Object*)> assign;
        LoadError where;
    };

    // Sets only what is written in the file and could be read, so a clone keeps its template's
    // values for the rest. field_ is set before each read because the reader's errors take their
    // place from it.
    void ReadPose(const Json& j, GameObject& obj) {
        Transform& t = obj.transform();
        if (j.contains("tag")) {
            field_ = "tag";
            std::string tag;
            if (ReadString(j["tag"], tag)) obj.SetTag(tag);
        }
        if (j.contains("active")) {
            field_ = "active";
            bool a = true;
            if (ReadBool(j["active"], a)) obj.SetActive(a);
        }
        if (j.contains("position")) {
            field_ = "position";
            Vec3 p;
            if (ReadVec3(j["position"], p)) t.SetLocalPosition(p);
        }
        if (j.contains("rotation")) {
            field_ = "rotation";
            Quat q;
            if (ReadEuler(j["rotation"], q)) t.SetLocalRotation(q);
        }
        if (j.contains("scale")) {
            field_ = "scale";
            const Json& s = j["scale"];
            Vec3 v;
            float uniform = 1;
            // "scale" may be one number for a uniform scale or a vector; 2 is read as a float and
            // handed to Vec3 alone.
            if (s.is_number()) {
                if (ReadFloat(s, uniform)) t.SetLocalScale(Vec3(uniform));
            } else if (ReadVec3(s, v))
                t.SetLocalScale(v);
        }
        field_.clear();
    }

    void AddComponent(const Json& c, GameObject& obj, const std::string& path) {
        object_ = path;
        component_.clear();
        field_.clear();
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            Error("a component is written {\"type\": \"ClassName\", ...}");
            return;
        }
        std::string type = c["type"].get<std::string>();
        const ClassInfo* info = engine_.registry().Find(type);
        // A class that is registered without a create function cannot be built from data and is
        // reported like an unknown one.
        if (!info || !info->create) {
            Error("unknown component class \"" + type + "\"");
            return;
        }
        component_ = type;
        std::unique_ptr<Behaviour> made = info->create();
        Behaviour* b = made.get();
        // The fields are read before the component is attached, so it joins the object with its
        // values in place. A bad field is reported and the component is attached all the same.
        ReadFields(c, *b, *info, true);
        obj.AttachComponent(std::move(made));
        component_.clear();
    }

    // Serves components and overrides. `skipType` passes over the "type" key that chose the class;
    // in an override that key is treated as a field name like the others.
    void ReadFields(const Json& values, Behaviour& b, const ClassInfo& info, bool skipType) {
        for (auto& [key, value] : values.items()) {
            if (skipType && key == "type") continue;
            field_ = key;
            // "enabled" is handled for each component class before the lookup, so a class's own
            // field of that name would not be reached.
            if (key == "enabled") {
                bool on = true;
                if (ReadBool(value, on)) b.SetEnabled(on);
                continue;
            }
            const FieldInfo* f = info.FindField(key);
            if (!f) {
                // Lists the possible names to help with typing errors, for example "unknown field
                // (fields of Lamp: colour, range)", or "none" when the class has no fields.
                std::string known;
                for (auto& k : info.fields) known += (known.empty() ? "" : ", ") + k.name;
                Error("unknown field (fields of " + info.name + ": " + (known.empty() ? "none" : known) + ")");
                continue;
            }
            f->read(b, *this, value);
        }
        field_.clear();
    }

    // For the key "Arm/Hand#Light" the child "Arm/Hand" is looked up below the instance and its
    // Light component gets the values. An empty child path or "." means the instance itself. An
    // entry that fails is reported and the next one is tried.
    void ApplyOverrides(const Json& overrides, GameObject& instance, const std::string& path) {
        field_ = "overrides";
        if (!overrides.is_object()) {
            Error("\"overrides\" is {\"child/path#Class\": {\"field\": value}}");
            field_.clear();
            return;
        }
        field_.clear();
        for (auto& [key, values] : overrides.items()) {
            object_ = path;
            component_.clear();
            auto hash = key.find('#');
            if (hash == std::string::npos || !values.is_object()) {
                Error("override \"" + key + "\" is written \"child/path#Class\": {\"field\": value}");
                continue;
            }
            std::string childPath = key.substr(0, hash), type = key.substr(hash + 1);
            Transform* t = childPath.empty() || childPath == "." ? &instance.transform() : instance.transform().Find(childPath);
            if (!t) {
                Error("override: no child \"" + childPath + "\" in this instance");
                continue;
            }
            object_ = childPath.empty() || childPath == "." ? path : path + "/" + childPath;
            Behaviour* target = nullptr;
            // The class name must match exactly, and the first match is taken; a second component
            // of the same class on that object cannot be reached by an override.
            for (auto& comp : t->gameObject().components())
                if (comp->Class().name == type) {
                    target = comp.get();
                    break;
                }
            if (!target) {
                Error("override: no component " + type + " here");
                continue;
            }
            component_ = type;
            ReadFields(values, *target, target->Class(), false);
            component_.clear();
        }
        object_ = path;
    }

    // Splits the text at "#" into a path and an optional class, finds the object, then picks the
    // component. "Hall/Door#Lamp" gives path "Hall/Door" and class "Lamp". Each failure adds one
    // error at the place where the reference was read and leaves the field unassigned.
    void Resolve(Pending& p, const std::vector<std::unique_ptr<GameObject>>* scene, GameObject* root) {
        auto fail = [&](std::string msg) {
            LoadError e = p.where;
            e.message = std::move(msg);
            errors_.push_back(std::move(e));
        };
        std::string path = p.text, comp;
        if (auto hash = path.find('#'); hash != std::string::npos) {
            comp = path.substr(hash + 1);
            path = path.substr(0, hash);
        }
        GameObject* obj = nullptr;
        // "@Crate/Lid" means the child "Lid" of the template "Crate" and works in scenes and
        // templates alike. The reference leads to the template's own object, not to a copy.
        if (!path.empty() && path[0] == '@') {
            std::string rest = path.substr(1), sub;
            if (auto slash = rest.find('/'); slash != std::string::npos) {
                sub = rest.substr(slash + 1);
                rest = rest.substr(0, slash);
            }
            GameObject* t = templates_(rest);
            if (!t) return fail(UnknownTemplate(rest));
            Transform* found = sub.empty() ? &t->transform() : t->transform().Find(sub);
            if (!found) return fail("template \"" + rest + "\" has no child \"" + sub + "\"");
            obj = &found->gameObject();
        } else if (root) {
            // Paths in a template start at its root: "./Lid" and "Lid" are the same child, while
            // "." or an empty path, as in "#Lamp", is the root.
            if (path.rfind("./", 0) == 0) path = path.substr(2);
            Transform* found = path.empty() || path == "." ? &root->transform() : root->transform().Find(path);
            if (!found) return fail("no object at \"" + path + "\" in this template");
            obj = &found->gameObject();
        } else if (scene) {
            auto slash = path.find('/');
            std::string first = path.substr(0, slash);
            // Top-level objects may share a name, so the search goes on until one of them also has
            // the rest of the path. For "Hall/Door", a first "Hall" without a "Door" is passed
            // over.
            for (auto& r : *scene) {
                if (r->name() != first) continue;
                Transform* found = slash == std::string::npos ? &r->transform() : r->transform().Find(path.substr(slash + 1));
                if (found) {
                    obj = &found->gameObject();
                    break;
                }
            }
            if (!obj) return fail("no object at \"" + path + "\" in this scene");
        }
        if (!obj) return fail("no object at \"" + path + "\"");

        if (p.expectedType == "GameObject") {
            if (!comp.empty()) return fail("this field takes an object, not a component (drop \"#" + comp + "\")");
            p.assign(obj);
            return;
        }
        // Without a class, the first component that `assign` accepts is taken, so their order on
        // the object decides. With a class, only the first one of that class is tried, and a
        // refusal is an error at once.
        for (auto& c : obj->components()) {
            if (!comp.empty() && c->Class().name != comp) continue;
            if (p.assign(c.get())) return;
            if (!comp.empty()) return fail(comp + " on \"" + path + "\" is not a " + p.expectedType);
        }
        fail("\"" + path + "\" has no " + (comp.empty() ? p.expectedType : comp) + " component");
    }

    /// A template that is not there, or whose file could not be read (its own errors say why).
    std::string UnknownTemplate(const std::string& name) const {
        auto broken = data_.brokenTemplateFiles().find(name);
        if (broken != data_.brokenTemplateFiles().end())
            return "template \"" + name + "\" could not be loaded (see the errors of " + broken->second + ")";
        return "unknown template \"" + name + "\"";
    }

    // The engine, the data and the error list are held by reference and must outlive the builder.
    Engine& engine_;
    const LevelData& data_;
    std::string file_;
    std::vector<LoadError>& errors_;
    TemplateLookup templates_;
    std::vector<Pending> pending_;
    std::string object_, component_, field_;
};

}  // namespace

// [SECTION] Templates and scenes

std::vector<LoadError> BuildTemplates(Engine& engine, const LevelData& data) {
    std::vector<LoadError> errors;
    // Names of the templates under construction. If A uses B and B uses A, the second request for
    // A finds its name here and stops instead of recursing without end.
    std::set<std::string, std::less<>> building;
    // Returns a finished template or builds it on demand. It is also the lookup given to each
    // FileBuilder, so a template used by another is built before the one that needs it, whatever
    // their order in the data.
    std::function<GameObject*(std::string_view)> ensure = [&](std::string_view name) -> GameObject* {
        if (GameObject* t = engine.FindTemplate(name)) return t;
        auto it = data.templates().find(name);
        if (it == data.templates().end()) return nullptr;
        if (building.count(name)) {
            errors.push_back({it->second.file, std::string(name), "", "template", "template contains itself"});
            return nullptr;
        }
        building.insert(std::string(name));
        FileBuilder builder(engine, data, it->second.file, errors, ensure);
        std::vector<GameObject*> persistent;
        auto root = builder.BuildObject(*it->second.json, "", persistent);
        GameObject* raw = root.get();
        if (root) {
            // The name is still in `building` here, so two templates that refer to each other with
            // "@" count as a circle too.
            builder.ResolveAll(nullptr, raw);
            engine.AddTemplate(std::move(root));
        }
        building.erase(building.find(name));
        return raw;
    };
    for (auto& [name, source] : data.templates()) ensure(name);
    return errors;
}

// Errors do not stop the work: with `activate` the scene is placed with whatever could be built.
// Templates must have been built before, because the lookup used here only finds them and does not
// build them.
std::vector<LoadError> BuildScene(Engine& engine, const LevelData& data, std::string_view scene, bool activate) {
    std::vector<LoadError> errors;
    auto json = data.ReadScene(scene, errors);
    if (!json) return errors;
    std::string file = data.ScenePath(scene).string();
    if (!json->is_object() || !json->contains("objects") || !(*json)["objects"].is_array()) {
        errors.push_back({file, "", "", "objects", "a scene is written {\"objects\": [...]}"});
        return errors;
    }
    FileBuilder builder(engine, data, file, errors, [&engine](std::string_view n) { return engine.FindTemplate(n); });
    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<GameObject*> persistent;
    for (auto& o : (*json)["objects"])
        if (auto built = builder.BuildObject(o, "", persistent)) roots.push_back(std::move(built));
    // All top-level objects exist by now and none is in the engine yet, so references are set
    // before the scene is activated.
    builder.ResolveAll(&roots, nullptr);
    // Without activation, `roots` destroys the built objects on return and only the errors remain.
    if (!activate) return errors;
    std::vector<GameObject*> placed;
    for (auto& r : roots) {
        placed.push_back(r.get());
        engine.AttachDetached(std::move(r));
    }
    // Persistent objects may sit anywhere in the trees. They are marked after their trees are
    // attached and before activation.
    for (GameObject* p : persistent) engine.DontDestroyOnLoad(p);
    // One call after the last attach, so no object is activated while part of the scene is still
    // outside the engine.
    engine.ActivateTrees(placed);
    return errors;
}

std::vector<LoadError> ValidateLevelData(const std::filesystem::path& folder,
                                         const std::function<void(Registry&)>& registerClasses) {
    std::vector<LoadError> errors;
    Engine engine;
    engine.log().SetEchoToStderr(false);
    // The classes must be registered before templates are built, since AddComponent looks each
    // component type up in this registry.
    registerClasses(engine.registry());
    auto data = LevelData::Open(folder, errors);
    if (!data) return errors;
    auto templateErrors = BuildTemplates(engine, *data);
    errors.insert(errors.end(), templateErrors.begin(), templateErrors.end());
    for (auto& scene : data->buildList()) {
        std::error_code ec;
        if (scene.empty() || !std::filesystem::is_regular_file(data->ScenePath(scene), ec)) continue;  // said above
        // Goes through the same building code as a real load, but places nothing in the engine.
        auto sceneErrors = BuildScene(engine, *data, scene, false);
        errors.insert(errors.end(), sceneErrors.begin(), sceneErrors.end());
    }
    return errors;
}

}  // namespace eng
