#include "engine/io/Ini.h"

#include <fstream>
#include <iterator>
#include <set>

#include "engine/core/Log.h"
#include "engine/io/TextFormat.h"

namespace engine {
namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// ASCII only: non-ASCII bytes of UTF-8 names compare exactly.
std::string Fold(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Splits at LF, CRLF or a lone CR.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.push_back(text.substr(start, i - start));
        // CRLF is taken as one break; otherwise each such line would add an empty one and throw
        // off the line numbers in warnings.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Text that ends in a line break yields no extra empty line.
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// The view must not be empty, since front() is undefined on it; Parse tests for that before both
// calls.
bool IsComment(std::string_view trimmed) {
    return trimmed.front() == ';' || trimmed.front() == '#';
}

}  // namespace

Ini Ini::Parse(std::string_view text) {
    Ini ini;
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    // Left in place, the mark would stick to the first line and hide a '[' or become part of a
    // key.
    if (text.substr(0, kBom.size()) == kBom) text.remove_prefix(kBom.size());

    std::string current;  // the section lines are going into
    int number = 0;
    for (std::string_view raw : SplitLines(text)) {
        ++number;
        std::string_view line = Trim(raw);
        if (line.empty() || IsComment(line)) continue;
        auto warn = [&](const std::string& what) {
            ini.warnings_.push_back("line " + std::to_string(number) + ": " + what);
        };

        if (line.front() == '[') {
            size_t close = line.find(']');
            if (close == std::string_view::npos) {
                warn("section header without ']' skipped: " + std::string(line));
                continue;
            }
            std::string_view rest = Trim(line.substr(close + 1));
            if (!rest.empty() && !IsComment(rest))
                warn("text after the section header ignored: " + std::string(rest));
            current = std::string(Trim(line.substr(1, close - 1)));
            // Registers the section at once, so a header without keys still shows up in HasSection
            // and Sections.
            ini.FindOrAdd(current);
            continue;
        }

        size_t eq = line.find('=');
        if (eq == std::string_view::npos) {
            warn("line without '=' skipped: " + std::string(line));
            continue;
        }
        std::string_view key = Trim(line.substr(0, eq));
        // "a=b=c" gives key "a" and value "b=c"; "=c" has no key and is skipped, while "a=" stores
        // an empty value.
        if (key.empty()) {
            warn("value without a key skipped: " + std::string(line));
            continue;
        }
        std::string value(Trim(line.substr(eq + 1)));
        // The reference is used within this iteration only: a later FindOrAdd may grow sections_
        // and move its elements.
        Section& section = ini.FindOrAdd(current);
        std::string folded = Fold(key);
        auto found = section.index.find(folded);
        if (found != section.index.end()) {
            // A repeated key changes only the value. After "Size=1" and "size=2", Keys lists
            // "Size" in its first place and Get returns "2".
            section.entries[found->second].second = std::move(value);
        } else {
            // The index is taken before the append, so it is the position the new entry is about
            // to get.
            section.index.emplace(std::move(folded), section.entries.size());
            section.entries.emplace_back(std::string(key), std::move(value));
        }
    }
    return ini;
}

Ini Ini::Load(const std::filesystem::path& file, bool* ok) {
    std::ifstream in(file, std::ios::binary);
    std::error_code ec;
    const bool readable = in && std::filesystem::is_regular_file(file, ec);
    if (ok) *ok = readable;
    if (!readable) return {};
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Ini ini = Parse(text);
    static std::set<std::string> logged;  // a file read again says the same only once
    for (const std::string& warning : ini.Warnings()) {
        std::string line = file.string() + ": " + ShortQuote(warning, 120);
        if (logged.insert(line).second) Log::Warning("Ini " + line);
    }
    return ini;
}

const Ini::Section* Ini::Find(std::string_view section) const {
    auto found = section_index_.find(Fold(section));
    return found == section_index_.end() ? nullptr : &sections_[found->second];
}

Ini::Section& Ini::FindOrAdd(std::string_view section) {
    // emplace leaves an existing name untouched. For a new one, the current size is the position
    // that push_back then fills, so the two steps must stay together.
    auto [it, added] = section_index_.emplace(Fold(section), sections_.size());
    if (added) sections_.push_back(Section{std::string(section), {}, {}});
    return sections_[it->second];
}

bool Ini::HasSection(std::string_view section) const {
    return Find(section) != nullptr;
}

// A key with an empty value returns an empty string; nullopt means the section or key is absent.
std::optional<std::string> Ini::Get(std::string_view section, std::string_view key) const {
    const Section* s = Find(section);
    if (!s) return std::nullopt;
    auto found = s->index.find(Fold(key));
    if (found == s->index.end()) return std::nullopt;
    return s->entries[found->second].second;
}

std::vector<std::string> Ini::Sections() const {
    std::vector<std::string> names;
    names.reserve(sections_.size());
    for (const Section& s : sections_) names.push_back(s.name);
    return names;
}

std::vector<std::string> Ini::Keys(std::string_view section) const {
    std::vector<std::string> keys;
    if (const Section* s = Find(section))
        for (const auto& entry : s->entries) keys.push_back(entry.first);
    return keys;
}

}  // namespace engine
