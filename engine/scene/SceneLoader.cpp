/*
 * Builds scenes and templates from JSON. A load function parses the text and hands it to a
 * FileBuilder, which makes each object before its children and sets components and fields on the
 * way. References to other objects are queued and resolved once the whole file is built, so they
 * may point forwards. A "template" key leads back into LoadTemplate, which runs a nested builder,
 * with mTemplateChain recording the names in progress. Bad content throws LoadError; the load
 * function catches it, destroys the roots built so far and returns the message.
 */
#include "engine/scene/SceneLoader.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "engine/core/Component.h"
#include "engine/core/Content.h"
#include "engine/core/IndexedName.h"
#include "engine/core/Layers.h"
#include "engine/core/OutsideData.h"
#include "engine/core/Registry.h"

namespace engine {
namespace {

// Thrown inside the builder only; the loader turns it into a refused result.
struct LoadError {
    std::string message;
};

// An object reference waiting for ResolveAll. `from` anchors relative paths and `where` locates
// the field in error messages. `assign` runs long after the field's setter has returned, so
// whatever it captures must still exist then.
struct PendingReference {
    GameObject* from;
    std::string path;
    std::function<void(GameObject*)> assign;
    std::string where;
};

// The context handed to field setters. ApplyComponents fills `from` and `where` before each setter
// runs, and ResolveObject copies them into the queued entry.
class DeferringContext final : public FieldContext {
public:
    void ResolveObject(const std::string& path, std::function<void(GameObject*)> assign) override {
        pending.push_back({from, path, std::move(assign), where});
    }
    // Gives null for any path: objects further down the file do not exist yet while fields are
    // being set.
    GameObject* FindNow(const std::string&) override { return nullptr; }

    GameObject* from = nullptr;
    std::string where;
    std::vector<PendingReference> pending;
};

// The name becomes part of a file path, so separators and ".." are refused: "props/lamp" fails on
// its slash, while "lamp.v2" passes.
bool IsSafeTemplateName(const std::string& name) {
    if (name.empty() || name.size() > 128) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '-' || c == ' ' || c == '.';
        if (!ok) return false;
    }
    return name.find("..") == std::string::npos;
}

// Builds a single file, keeping the roots, copied parts and queued references of that file only,
// so nested template loads do not mix their state with it.
class FileBuilder {
public:
    FileBuilder(World& world, SceneLoader& loader, std::string file, bool isTemplate)
        : mWorld(world), mLoader(loader), mFile(std::move(file)), mIsTemplate(isTemplate) {}

    // Does not return, so code after a failed check can rely on what was checked. A message reads
    // like "a.json: /objects/2/name: expected a string".
    [[noreturn]] void Fail(const std::string& where, const std::string& what) {
        throw LoadError{fmt::format("{}: {}: {}", mFile, where.empty() ? "/" : where, what)};
    }

    // Builds an object from `j`; with `existing` (a child of a template copy that `j` names),
    // applies `j` to that child instead of making a new one.
    GameObject* Build(const json& j, const std::string& where, Transform* parent,
                      GameObject* existing = nullptr) {
        if (!j.is_object()) Fail(where, "an object must be a JSON object, got " + JsonKindName(j));
        static const std::set<std::string> kKeys = {"name",  "tag",      "layer",      "active",
                                                    "position", "rotation", "scale", "components",
                                                    "children", "template"};
        for (auto it = j.begin(); it != j.end(); ++it) {
            // Refusing unknown keys makes a misspelt one an error instead of a setting that is
            // silently dropped.
            if (!kKeys.count(it.key())) Fail(where, fmt::format("unknown key \"{}\"", it.key()));
        }
        GameObject* object = existing;
        if (existing) {
            // Keeps what the template made; the keys below override it.
        } else if (j.contains("template")) {
            if (!j["template"].is_string()) Fail(where + "/template", "expected a template name");
            // Only the root is barred; children inside a template may be copies of other
            // templates.
            if (mIsTemplate && !parent) Fail(where, "a template's root cannot be a copy of a template");
            // The template is loaded on first use and stays in the world as the source; only the
            // copy below joins this file.
            Result<GameObject*> source = mLoader.LoadTemplate(j["template"].get<std::string>());
            if (!source) Fail(where + "/template", source.error());
            object = mWorld.CopyHeld(*source.value(), parent);
            // The copy takes the template's own name, which stands unless the entry has a "name".
            object->SetName(source.value()->name());
            MarkCopied(*object);
        } else if (mIsTemplate) {
            object = parent ? mWorld.CreateTemplateChild("", *parent) : mWorld.CreateTemplate("");
        } else {
            object = mWorld.CreateHeld("", parent);
        }
        // Children are left out because they go with their root. The root is recorded before the
        // remaining keys are read, so DiscardBuilt finds it even when one of them fails.
        if (!parent && !existing) mRoots.push_back(object);

        if (j.contains("name")) {
            if (!j["name"].is_string()) Fail(where + "/name", "expected a string");
            object->SetName(j["name"].get<std::string>());
        } else if (!j.contains("template") && !existing) {
            Fail(where, "an object needs a \"name\"");
        }
        if (j.contains("tag")) {
            if (!j["tag"].is_string()) Fail(where + "/tag", "expected a string");
            object->SetTag(j["tag"].get<std::string>());
        }
        if (j.contains("layer")) ApplyLayer(*object, j["layer"], where + "/layer");
        if (j.contains("active")) {
            if (!j["active"].is_boolean()) Fail(where + "/active", "expected true or false");
            object->SetActive(j["active"].get<bool>());
        }
        Transform& t = object->transform();
        // A part the entry leaves out is not touched, so a copy keeps the template's value for it.
        if (j.contains("position")) t.SetLocalPosition(ReadVector(j["position"], where + "/position"));
        if (j.contains("rotation")) {
            t.SetLocalRotation(math::Euler(ReadVector(j["rotation"], where + "/rotation")));
        }
        if (j.contains("scale")) t.SetLocalScale(ReadVector(j["scale"], where + "/scale"));
        if (j.contains("components")) ApplyComponents(*object, j["components"], where + "/components");
        if (j.contains("children")) {
            const json& children = j["children"];
            if (!children.is_array()) Fail(where + "/children", "expected an array of objects");
            // A child entry that matches a copied child is applied to it; otherwise
            // CopiedChildNamed returns null and Build makes a new object.
            for (size_t i = 0; i < children.size(); ++i) {
                Build(children[i], fmt::format("{}/children/{}", where, i), &t,
                      CopiedChildNamed(*object, children[i]));
            }
        }
        return object;
    }

    // Every object and component of a template copy may take overrides from the file.
    void MarkCopied(GameObject& object) {
        mCopied.insert(&object);
        // Added in the object's own component order, which decides which of several components of
        // one type is claimed first.
        for (const auto& c : object.components()) mClaimable.push_back(c.get());
        for (Transform* child : object.transform().children()) MarkCopied(child->gameObject());
    }

    // On a template copy, a child entry without a template of its own that names a child the
    // copy already has sets that child (each copied child once).
    GameObject* CopiedChildNamed(GameObject& parent, const json& entry) {
        if (!mCopied.count(&parent) || !entry.is_object() || entry.contains("template") ||
            !entry.contains("name") || !entry["name"].is_string()) {
            return nullptr;
        }
        const std::string name = entry["name"].get<std::string>();
        for (Transform* child : parent.transform().children()) {
            GameObject& candidate = child->gameObject();
            // Where a copy has two children named "Wheel", the first such entry sets the first and
            // the second entry the second; mMerged stops either from being set twice.
            if (candidate.name() == name && mCopied.count(&candidate) && !mMerged.count(&candidate)) {
                mMerged.insert(&candidate);
                return &candidate;
            }
        }
        return nullptr;
    }

    void ApplyLayer(GameObject& object, const json& value, const std::string& where) {
        // Starting at -1 sends a value of any other kind, or an integer that JsonInteger cannot
        // convert, into the same range check as a bad number.
        int layer = -1;
        if (value.is_number_integer()) layer = JsonInteger<int>(value).value_or(-1);
        else if (value.is_string()) layer = Layers::NameToLayer(value.get<std::string>());
        if (layer < 0 || layer >= Layers::kCount) Fail(where, "unknown layer " + value.dump());
        object.SetLayer(layer);
    }

    Vector3 ReadVector(const json& value, const std::string& where) {
        if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
            !value[2].is_number()) {
            Fail(where, "expected [x, y, z], got " + value.dump());
        }
        std::optional<float> x = JsonReal<float>(value[0]), y = JsonReal<float>(value[1]),
                             z = JsonReal<float>(value[2]);
        // An empty optional means the JSON number did not convert to a float, so it is refused
        // here instead of entering a transform.
        if (!x || !y || !z) Fail(where, "a number out of range in " + value.dump());
        return {*x, *y, *z};
    }

    void ApplyComponents(GameObject& object, const json& list, const std::string& where) {
        if (!list.is_array()) Fail(where, "expected an array of components");
        for (size_t i = 0; i < list.size(); ++i) {
            const json& entry = list[i];
            std::string at = fmt::format("{}/{}", where, i);
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
                Fail(at, "a component needs a \"type\"");
            }
            for (auto it = entry.begin(); it != entry.end(); ++it) {
                if (it.key() != "type" && it.key() != "enabled" && it.key() != "fields") {
                    Fail(at, fmt::format("unknown key \"{}\"", it.key()));
                }
            }
            std::string typeName = entry["type"].get<std::string>();
            const TypeInfo* type = Registry::Get().Find(typeName);
            // A registered type without a create function counts as unknown, since AddComponent
            // could not be asked to make one from a file.
            if (!type || !type->create) Fail(at + "/type", fmt::format("unknown component type \"{}\"", typeName));
            // On a copy of a template, an entry of a type the copy has sets that component.
            Component* component = nullptr;
            // Claims each copied component once: with two of a type, two entries set them in turn
            // and a third adds a new one. Types are compared exactly, so a derived type does not
            // match. The erase invalidates `it`, so the break must follow.
            for (auto it = mClaimable.begin(); it != mClaimable.end(); ++it) {
                if (&(*it)->gameObject() == &object && (*it)->type() == type) {
                    component = *it;
                    mClaimable.erase(it);
                    break;
                }
            }
            if (!component) component = object.AddComponent(*type);
            if (entry.contains("enabled")) {
                if (!entry["enabled"].is_boolean()) Fail(at + "/enabled", "expected true or false");
                component->SetEnabled(entry["enabled"].get<bool>());
            }
            if (!entry.contains("fields")) continue;
            const json& fields = entry["fields"];
            if (!fields.is_object()) Fail(at + "/fields", "expected an object of field values");
            for (auto it = fields.begin(); it != fields.end(); ++it) {
                std::string fieldWhere = at + "/fields/" + it.key();
                const FieldInfo* field = type->FindField(it.key());
                if (!field) Fail(fieldWhere, fmt::format("{} has no field \"{}\"", typeName, it.key()));
                // One context serves all fields, so both values are set afresh; otherwise a queued
                // reference would carry the previous field's object and path.
                mContext.from = &object;
                mContext.where = fieldWhere;
                try {
                    // Setters report bad values as FieldError. It is converted here, where the
                    // field's path is known, because the load functions catch only LoadError.
                    field->set(type->self(component), it.value(), mContext);
                } catch (const FieldError& e) {
                    Fail(fieldWhere, e.what());
                }
            }
        }
    }

    // Takes three forms of path: "@name/child" inside a template, a leading "." or ".." relative
    // to the object holding the field, and otherwise a path from a root. Null means nothing was
    // found, which ResolveAll turns into a failure.
    GameObject* Resolve(const PendingReference& ref) {
        const std::string& path = ref.path;
        if (path.empty()) return nullptr;
        if (path[0] == '@') {
            size_t slash = path.find('/');
            // In "@lamp/bulb/glow" the slash is at 5, so the name is the 4 characters "lamp" and
            // "bulb/glow" is looked up beneath its root.
            std::string name = path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
            // This may load the template now. A template that refers to itself by "@" gets the
            // cycle error, because its name is still in the chain while its references are
            // resolved.
            Result<GameObject*> root = mLoader.LoadTemplate(name);
            if (!root) Fail(ref.where, root.error());
            if (slash == std::string::npos) return root.value();
            return World::FindRelative(*root.value(), path.substr(slash + 1));
        }
        // rfind with position 0 is a prefix test.
        if (path == "." || path.rfind("./", 0) == 0 || path.rfind("..", 0) == 0) {
            return World::FindRelative(*ref.from, path);
        }
        size_t slash = path.find('/');
        std::string first = path.substr(0, slash);
        std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
        // This file's own roots first, then objects already in the world (survivors).
        Result<IndexedName> root = ParseIndexedName(first);
        if (!root) return nullptr;  // reported as naming no object, with the path
        int index = root->index;
        for (GameObject* candidate : mRoots) {
            // The index counts down only on roots whose name matches, so index 0 takes the first
            // of that name and index 1 the second.
            if (candidate->name() == root->name && index-- == 0) {
                return World::FindRelative(*candidate, rest);
            }
        }
        // A template may refer only to its own objects or to other templates, not to whatever
        // happens to be in the running world.
        if (mIsTemplate) return nullptr;
        return mWorld.FindByPath(path);
    }

    void ResolveAll() {
        // A template loaded by Resolve is built by its own FileBuilder with its own queue, so this
        // list does not grow under the loop.
        for (const PendingReference& ref : mContext.pending) {
            GameObject* target = Resolve(ref);
            if (!target) Fail(ref.where, fmt::format("no object at \"{}\"", ref.path));
            ref.assign(target);
        }
        mContext.pending.clear();
    }

    // Relies on DestroyImmediate taking the children along with each root. Templates loaded on the
    // way belong to other builders and stay in the world.
    void DiscardBuilt() {
        for (GameObject* root : mRoots) mWorld.DestroyImmediate(root);
        mRoots.clear();
    }

    std::vector<GameObject*>& roots() { return mRoots; }

private:
    World& mWorld;
    SceneLoader& mLoader;
    std::string mFile;
    bool mIsTemplate;
    // Top-level objects in file order; the list serves as the result, the lookup for paths and the
    // record of what to undo.
    std::vector<GameObject*> mRoots;
    // Components of template copies that no entry has claimed yet.
    std::vector<Component*> mClaimable;
    // mCopied holds the objects that came from template copies, mMerged those that a child entry
    // has already set.
    std::set<GameObject*> mCopied, mMerged;
    DeferringContext mContext;
};

}  // namespace

Result<std::string> ReadTextFile(const std::string& path) {
    return ReadDataFile(path, kSceneFileMaxBytes);
}

Result<std::vector<GameObject*>> SceneLoader::LoadScene(const std::string& path) {
    Result<std::string> text = ReadTextFile(path);
    if (!text) return Error{text.error()};
    return LoadSceneText(text.value(), path);
}

Result<std::vector<GameObject*>> SceneLoader::LoadSceneText(const std::string& text,
                                                            const std::string& source) {
    Result<json> doc = ParseJsonText(text, source);
    if (!doc) return Error{doc.error()};
    // Declared outside the try block so that the handler can still discard what was built.
    FileBuilder builder(mWorld, *this, source, false);
    try {
        const json& j = doc.value();
        if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
            builder.Fail("", "a scene file is an object with an \"objects\" array");
        }
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() != "objects" && it.key() != "name") {
                builder.Fail("", fmt::format("unknown key \"{}\"", it.key()));
            }
        }
        const json& objects = j["objects"];
        for (size_t i = 0; i < objects.size(); ++i) {
            builder.Build(objects[i], fmt::format("/objects/{}", i), nullptr);
        }
        builder.ResolveAll();
    } catch (const LoadError& e) {
        builder.DiscardBuilt();
        return Error{e.message};
    }
    return builder.roots();
}

// Returns the template already in the world when there is one, so repeated copies do not read the
// file again.
Result<GameObject*> SceneLoader::LoadTemplate(const std::string& name) {
    if (!IsSafeTemplateName(name)) return Error{fmt::format("\"{}\" is not a template name", name)};
    // A template still being built is not a template yet: meeting it again is a cycle.
    if (std::find(mTemplateChain.begin(), mTemplateChain.end(), name) != mTemplateChain.end()) {
        // If "a" uses "b" and "b" uses "a", the message shows "a" -> "b" -> "a".
        std::string chain;
        for (const std::string& link : mTemplateChain) chain += fmt::format("\"{}\" -> ", link);
        return Error{fmt::format("template cycle: {}\"{}\"", chain, name)};
    }
    // Must come after the cycle test, because a template still under construction may already be
    // in this list.
    for (GameObject* t : mWorld.templates()) {
        if (t->name() == name) return t;
    }
    // Bounds the recursion for chains that contain no cycle but keep naming further templates.
    if (mTemplateChain.size() >= kMaxTemplateNesting) {
        return Error{fmt::format("template \"{}\": templates nest deeper than {}", name,
                                 kMaxTemplateNesting)};
    }
    std::string path = ContentPath("templates/" + name + ".json");
    Result<std::string> text = ReadTextFile(path);
    if (!text) return Error{fmt::format("template \"{}\": {}", name, text.error())};
    Result<json> doc = ParseJsonText(text.value(), path);
    if (!doc) return Error{doc.error()};
    // Pushed only once reading and parsing have succeeded, so the returns above need no pop; from
    // here on the success and LoadError exits each pop once.
    mTemplateChain.push_back(name);
    FileBuilder builder(mWorld, *this, path, true);
    GameObject* root = nullptr;
    try {
        const json& j = doc.value();
        if (!j.is_object() || !j.contains("root")) builder.Fail("", "a template file is an object with a \"root\"");
        root = builder.Build(j["root"], "/root", nullptr);
        // A template is known by its file name, whatever its root object is called.
        if (root->name() != name) builder.Fail("/root/name", fmt::format("the root must be named \"{}\"", name));
        builder.ResolveAll();
    } catch (const LoadError& e) {
        builder.DiscardBuilt();
        mTemplateChain.pop_back();
        return Error{e.message};
    }
    mTemplateChain.pop_back();
    return root;
}

}  // namespace engine
