#include "engine/resources/JsonFiles.h"

#include <list>
#include <mutex>

#include "engine/io/Json.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

// Parsed documents, the latest used first. The budget counts the files' text: a level scene and
// the templates a race builds fit with room to spare, and a long test run loading every level
// keeps only the recent ones.
constexpr std::uintmax_t kParsedBudgetBytes = 4u << 20;

struct ParsedFile {
    std::string path;
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written;
    std::shared_ptr<const Json> document;
};

struct ParsedCache {
    std::mutex mutex;
    std::list<ParsedFile> files;
    std::uintmax_t bytes = 0;
};

ParsedCache& Parsed() {
    static ParsedCache cache;
    return cache;
}

}  // namespace

std::shared_ptr<const Json> ReadJsonFile(const std::filesystem::path& file, std::string* error) {
    std::error_code size_error, time_error;
    const std::uintmax_t size = std::filesystem::file_size(file, size_error);
    const std::filesystem::file_time_type written = std::filesystem::last_write_time(file, time_error);
    const bool known = !size_error && !time_error;
    const std::string path = file.string();
    ParsedCache& cache = Parsed();
    {
        std::lock_guard<std::mutex> lock(cache.mutex);
        for (auto it = cache.files.begin(); it != cache.files.end(); ++it) {
            if (it->path != path) continue;
            if (known && it->size == size && it->written == written) {
                cache.files.splice(cache.files.begin(), cache.files, it);
                return it->document;
            }
            cache.bytes -= it->size;
            cache.files.erase(it);
            break;
        }
    }
    bool ok = false;
    std::string text = Resources::ReadFile(file, &ok);
    if (!ok) {
        if (error) *error = "unreadable file";
        return nullptr;
    }
    std::string reason;
    std::optional<Json> json = ParseJson(text, &reason);
    if (!json) {
        if (error) *error = reason;
        return nullptr;
    }
    auto document = std::make_shared<const Json>(std::move(*json));
    if (!known || text.size() != size || size > kParsedBudgetBytes) return document;
    std::lock_guard<std::mutex> lock(cache.mutex);
    cache.files.push_front({path, size, written, document});
    cache.bytes += size;
    while (cache.bytes > kParsedBudgetBytes) {
        cache.bytes -= cache.files.back().size;
        cache.files.pop_back();
    }
    return document;
}

}  // namespace engine
