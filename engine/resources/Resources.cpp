#include "engine/resources/Resources.h"

#include "engine/resources/JsonFiles.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/io/Json.h"

namespace engine {
namespace {

// The environment is consulted once, on first use; an empty RR_CONTENT counts as unset.
// SetContentRoot replaces the value later.
std::filesystem::path& Root() {
    static std::filesystem::path root = [] {
        if (const char* env = std::getenv("RR_CONTENT"); env && *env) return std::filesystem::path(env);
        return std::filesystem::path(RR_SOURCE_DIR) / "content";
    }();
    return root;
}

std::vector<std::filesystem::path>& ExtraRoots() {
    static std::vector<std::filesystem::path> roots = [] {
        std::vector<std::filesystem::path> r;
#ifdef RR_GENERATED_DIR
        r.emplace_back(RR_GENERATED_DIR);
#endif
        return r;
    }();
    return roots;
}

std::filesystem::path FindIn(const std::filesystem::path& root, const std::string& folder,
                             const std::string& name, const std::vector<std::string>& extensions) {
    for (const auto& ext : extensions) {
        auto file = root / folder / (name + ext);
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return {};
}

}  // namespace

void Resources::AddSearchRoot(std::filesystem::path root) {
    auto& roots = ExtraRoots();
    // A root that is already listed keeps its place in the search order.
    if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(std::move(root));
    ClearCache();
}

void Resources::RemoveSearchRoot(const std::filesystem::path& root) {
    auto& roots = ExtraRoots();
    roots.erase(std::remove(roots.begin(), roots.end(), root), roots.end());
    ClearCache();
}

const std::vector<std::filesystem::path>& Resources::SearchRoots() {
    return ExtraRoots();
}

void Resources::SetContentRoot(std::filesystem::path root) {
    Root() = std::move(root);
    ClearCache();
}

const std::filesystem::path& Resources::ContentRoot() {
    return Root();
}

std::filesystem::path Resources::Locate(const std::string& folder, const std::string& name,
                                        const std::vector<std::string>& extensions) {
    // Names are plain: no climbing out of the content folder.
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') return {};
    // The root outranks the extension: a .json in the content root is chosen over a .txt in an
    // extra root.
    if (auto file = FindIn(Root(), folder, name, extensions); !file.empty()) return file;
    for (const auto& root : ExtraRoots())
        if (auto file = FindIn(root, folder, name, extensions); !file.empty()) return file;
    return {};
}

bool Resources::Exists(const std::string& folder, const std::string& name,
                       const std::vector<std::string>& extensions) {
    return !Locate(folder, name, extensions).empty();
}

// An empty file also gives an empty string, so only ok tells it from a file that would not open.
// Binary mode keeps line endings as stored.
std::string Resources::ReadFile(const std::filesystem::path& file, bool* ok) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (ok) *ok = false;
        return {};
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    if (ok) *ok = true;
    return buffer.str();
}

std::map<std::string, std::shared_ptr<Resource>>& Resources::Cache() {
    static std::map<std::string, std::shared_ptr<Resource>> cache;
    return cache;
}

void Resources::ClearCache() {
    Cache().clear();
}

std::shared_ptr<TextAsset> TextAsset::Read(const std::filesystem::path& file, std::string* error) {
    bool ok = false;
    auto asset = std::make_shared<TextAsset>();
    asset->text = Resources::ReadFile(file, &ok);
    if (!ok) {
        *error = "unreadable file";
        return nullptr;
    }
    return asset;
}

Template::Template() : root_(std::make_unique<Json>()) {}
Template::~Template() = default;

std::shared_ptr<Template> Template::Read(const std::filesystem::path& file, std::string* error) {
    std::shared_ptr<const Json> json = ReadJsonFile(file, error);
    if (!json) return nullptr;
    if (!json->is_object()) {
        *error = "a template is one object";
        return nullptr;
    }
    auto t = std::make_shared<Template>();
    *t->root_ = *json;  // a copy: the kept document stays as the file says
    return t;
}

}  // namespace engine
