#pragma once
// Resources by name, from the content folder (then the generated one): templates, text files,
// data assets and audio clips.
//
//   Resources::Load<Template>("_MainData")      content/templates/_MainData.json
//   Resources::Load<TextAsset>("translate")     content/text/translate.(txt|ini|json)
//   Resources::Load<DataAsset<MainMenu>>("MainMenu")  content/data/MainMenu.json, read
//                                               through MainMenu's registered fields
//
// A resource type names its folder and extensions and knows how to read itself. A data asset's
// reading and a resource-valued field's codec need the field codecs: ResourceFields.h has them.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Log.h"
#include "engine/io/JsonFwd.h"
#include "engine/scene/FieldsFwd.h"

namespace engine {

class Resource {
public:
    virtual ~Resource() = default;
    const std::string& resource_name() const { return resource_name_; }
    const std::filesystem::path& file() const { return file_; }

private:
    friend class Resources;
    std::string resource_name_;
    std::filesystem::path file_;
};

class TextAsset : public Resource {
public:
    static constexpr const char* kFolder = "text";
    static std::vector<std::string> Extensions() { return {".txt", ".ini", ".json"}; }
    static std::shared_ptr<TextAsset> Read(const std::filesystem::path& file, std::string* error);
    std::string text;
};

// A saved object tree, cloned with Instantiate.
class Template : public Resource {
public:
    static constexpr const char* kFolder = "templates";
    static std::vector<std::string> Extensions() { return {".json"}; }
    static std::shared_ptr<Template> Read(const std::filesystem::path& file, std::string* error);
    Template();  // a null root until read
    ~Template() override;
    const Json& root() const { return *root_; }

private:
    std::unique_ptr<Json> root_;  // held by pointer so this header needs only the JSON type's name
};

// A record of authored values (the data-asset kind of resource).
template <HasFields T>
class DataAsset : public Resource {
public:
    static constexpr const char* kFolder = "data";
    static std::vector<std::string> Extensions() { return {".json"}; }
    static std::shared_ptr<DataAsset> Read(const std::filesystem::path& file, std::string* error);
    T data;
};

class Resources {
public:
    static void SetContentRoot(std::filesystem::path root);
    static const std::filesystem::path& ContentRoot();
    // Further folders searched after the content root, in the order added: what the build
    // generates (sounds, voices) lives outside the reviewed content. The build's generated
    // folder (RR_GENERATED_DIR) is one from the start.
    static void AddSearchRoot(std::filesystem::path root);
    static void RemoveSearchRoot(const std::filesystem::path& root);
    static const std::vector<std::filesystem::path>& SearchRoots();

    // The cached resource, or null with a logged error when it is missing or broken.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& name) {
        std::string key = std::string(T::kFolder) + "/" + name;
        auto& cache = Cache();
        if (auto it = cache.find(key); it != cache.end()) return std::static_pointer_cast<T>(it->second);
        auto file = Locate(T::kFolder, name, T::Extensions());
        if (file.empty()) {
            Log::Error("Resource not found: " + key);
            return nullptr;
        }
        std::string error;
        std::shared_ptr<T> resource = T::Read(file, &error);
        if (!resource) {
            Log::Error("Resource " + key + " could not be read: " + error);
            return nullptr;
        }
        resource->resource_name_ = name;
        resource->file_ = file;
        cache[key] = resource;
        return resource;
    }

    static bool Exists(const std::string& folder, const std::string& name,
                       const std::vector<std::string>& extensions);
    static std::filesystem::path Locate(const std::string& folder, const std::string& name,
                                        const std::vector<std::string>& extensions);
    static std::string ReadFile(const std::filesystem::path& file, bool* ok);
    static void ClearCache();

private:
    static std::map<std::string, std::shared_ptr<Resource>>& Cache();
};

}  // namespace engine
