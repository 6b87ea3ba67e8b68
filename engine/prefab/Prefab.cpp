// Prefab parsing into a template tree, and instancing by copying the template.
#include "engine/prefab/Prefab.h"

#include "engine/prefab/PrefabComponentRegistry.h"
#include "engine/prefab/PrefabFields.h"

#include <cmath>

namespace Vedevuz {

namespace {

// Keeps the template tree for as long as the asset lives. Instances are deep copies that share no
// objects with it, so changing or destroying one leaves the template as it was parsed.
class ParsedPrefab final : public PrefabAsset {
public:
    ParsedPrefab(std::string assetName, std::unique_ptr<GameObject> root)
        : m_AssetName(std::move(assetName)), m_Root(std::move(root)) {}

    std::unique_ptr<GameObject> Instantiate() const override { return m_Root->Clone(); }
    const std::string& AssetName() const override { return m_AssetName; }
    const GameObject* Template() const override { return m_Root.get(); }

private:
    std::string m_AssetName;
    std::unique_ptr<GameObject> m_Root;
};

// A missing field means no rotation, a number is degrees about z, and four numbers are a
// quaternion; anything else fails.
Quaternion ReadRotation(PrefabFields& fields) {
    if (!fields.Has("rotation")) return Quaternion::Identity();
    const nlohmann::json& raw = fields.Json().at("rotation");
    if (raw.is_number()) return Quaternion::FromEulerZ(fields.Float("rotation", 0.0f));
    if (raw.is_array() && raw.size() == 4) {
        const Vector4 q = fields.Vec4("rotation", {0.0f, 0.0f, 0.0f, 1.0f});
        const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
        // Guards the divisions below, which scale the quaternion to unit length: [0, 0, 0, 2] has
        // length 2 and becomes [0, 0, 0, 1].
        if (length < 1e-6f) fields.Fail("rotation", "a quaternion must not be zero");
        return {q.x / length, q.y / length, q.z / length, q.w / length};
    }
    fields.Fail("rotation", "expected degrees about z or a quaternion [x, y, z, w]");
}

// Builds one object of the template from its JSON object (checked by the caller).
std::unique_ptr<GameObject> ReadNode(const nlohmann::json& json, const std::string& path, const PrefabComponentRegistry& registry) {
    PrefabFields fields(json, path, registry.Layers());
    auto node = std::make_unique<GameObject>(fields.String("name", "GameObject"));
    if (node->Name().empty()) fields.Fail("name", "must not be empty");
    // GameObject's path lookups split at '/', so an object with one in its name could not be
    // reached by them.
    if (node->Name().find('/') != std::string::npos) fields.Fail("name", "must not hold '/'");
    node->SetActive(fields.Bool("active", true));
    // The transform is set before the components are read, because each parser is handed the node
    // and may use or replace its local position.
    node->LocalTransform().LocalPosition = fields.Vec3("position", {});
    node->LocalTransform().LocalRotation = ReadRotation(fields);
    node->LocalTransform().LocalScale = fields.Vec3("scale", Vector3::One());

    for (const auto& [componentJson, componentPath] : fields.Objects("components")) {
        PrefabFields component(*componentJson, componentPath, registry.Layers());
        const std::string type = component.RequiredString("type");
        const PrefabComponentRegistry::Parser* parser = registry.Find(type);
        // The parser is dereferenced right after this, so the code depends on Fail not returning.
        if (parser == nullptr) component.Fail("type", "unknown component type \"" + type + "\"");
        std::unique_ptr<Component> made = (*parser)(component, *node);
        component.Finish();
        // The trial copy is thrown away at once. GameObject::Clone skips components that give no
        // copy, so without this check such a component would be in the template but silently
        // absent from every instance.
        if (!made || !made->Clone()) throw PrefabError(componentPath, "component type \"" + type + "\" cannot be copied");
        node->AddExistingComponent(std::move(made));
    }
    // Each child is read with its whole subtree before it is adopted, so its step counts are
    // complete when AdoptChild adds them here.
    for (const auto& [childJson, childPath] : fields.Objects("children"))
        node->AdoptChild(ReadNode(*childJson, childPath, registry));
    fields.Finish();
    return node;
}

} // namespace

std::shared_ptr<PrefabAsset> PrefabAsset::Parse(const std::string& assetName, const std::string& text, std::string& error) {
    return Parse(assetName, text, PrefabComponentRegistry::Builtin(), error);
}

std::shared_ptr<PrefabAsset> PrefabAsset::Parse(const std::string& assetName, const std::string& text,
                                                const PrefabComponentRegistry& registry, std::string& error) {
    std::string syntaxError;
    // Success is judged by syntaxError staying empty, not by the returned value.
    const nlohmann::json json = ParseJsonText(text, syntaxError);
    if (!syntaxError.empty()) {
        error = assetName + ": " + syntaxError;
        return nullptr;
    }
    if (!json.is_object()) {
        error = assetName + ": root: expected an object";
        return nullptr;
    }
    try {
        // "root" starts the path that error messages carry, which grows with each nested child and
        // component. If a read throws, the partly built tree is freed by its unique_ptr.
        std::unique_ptr<GameObject> root = ReadNode(json, "root", registry);
        // Only the top object gets this mark, after its own components, and Clone carries it into
        // each instance. That is how an instance's root can be told from the objects below it.
        root->AddExistingComponent(std::make_unique<PrefabInstance>(assetName));
        // Removes any text left in the caller's string by an earlier failure.
        error.clear();
        return std::make_shared<ParsedPrefab>(assetName, std::move(root));
    } catch (const PrefabError& failure) {
        error = assetName + ": " + failure.what();
        return nullptr;
    } catch (const nlohmann::json::exception& failure) {
        // The readers check every value's kind first; this is the net under a check missed.
        error = assetName + ": " + failure.what();
        return nullptr;
    }
}

} // namespace Vedevuz
