#pragma once
// JSON files read once: each race loads the same scene and templates again, and parsing them was
// a good part of its start.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/io/JsonFwd.h"

namespace engine {

// A JSON file's parsed document, or null with the reason ("unreadable file", or the parser's).
// Documents are kept, within a budget, for the life of the process and read again once their
// file changes (another size or modification time).
std::shared_ptr<const Json> ReadJsonFile(const std::filesystem::path& file, std::string* error);

}  // namespace engine
