#pragma once
// Scene and template files: JSON object trees.
//
//   {"objects": [
//     {"id": 1, "name": "Menu", "tag": "Untagged", "layer": 5, "active": true,
//      "transform": {"position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1]},
//      "components": [{"$type": "Menu", "$id": 2, "levels": [{"ref": 7}]}],
//      "children": [ ... ]},
//     {"template": "Zombie", "id": 9, "name": "Zombie (2)", "transform": {...},
//      "overrides": [{"path": "Body", "$type": "ZombieBody", "speed": 2}]}
//   ]}
//
// Ids are per file. A reference {"ref": id} names an object or a component; a component
// reference to an object id takes that object's component of the referenced type. References
// are resolved in one pass after the whole file is built. An unknown key, field or type is a
// load error naming the file and the field; nothing of a failed file is created.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/io/JsonFwd.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/resources/Resources.h"

namespace engine {

class GameObject;
class Transform;

class SceneLoader {
public:
    // Builds the file's objects into `scene`, wakes them, and returns true; on any error logs
    // every problem found and creates nothing.
    static bool LoadFile(const std::filesystem::path& file, int scene);
    static bool LoadJson(const Json& document, const std::string& file, int scene);

    // One object tree (a template's root, or a saved subtree) built under `parent`.
    static GameObject* BuildTree(const Json& root, const std::string& file, Transform* parent, int scene);

    // A live subtree as JSON, with ids local to it (references inside it are remapped when it
    // is built again; references outside keep pointing at the same live objects).
    static Json SaveTree(GameObject* root);
};

GameObject* Instantiate(const Template& original, Transform* parent = nullptr);
GameObject* Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

}  // namespace engine
