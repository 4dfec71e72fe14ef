#pragma once
// INI text: `[section]` headers, `key=value` lines split at the first '=', whole-line comments
// starting with ';' or '#'. Sections and keys are looked up ignoring ASCII case; values are kept
// verbatim after trimming (no inline comments, no quotes removed). A later duplicate key overrides
// the earlier one; a repeated section header continues the same section. Keys before the first
// header belong to the section named "".
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Ini {
public:
    // Never fails: lines that are neither a header, a comment nor `key=value` are skipped and
    // described in Warnings(). Accepts a UTF-8 byte-order mark and LF, CRLF or CR line ends.
    static Ini Parse(std::string_view text);
    // Reads and parses a file; `ok` (when given) says whether it could be read. Each skipped line
    // is logged as a warning naming the file and the line, once per run however often the file
    // is read again.
    static Ini Load(const std::filesystem::path& file, bool* ok = nullptr);

    bool HasSection(std::string_view section) const;
    std::optional<std::string> Get(std::string_view section, std::string_view key) const;

    // Names as first written, in file order.
    std::vector<std::string> Sections() const;
    // Keys of a section as first written, in file order; empty for an unknown section.
    std::vector<std::string> Keys(std::string_view section) const;

    // "line N: ..." for every skipped line.
    const std::vector<std::string>& Warnings() const { return warnings_; }

private:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> entries;  // key as written, value
        std::unordered_map<std::string, size_t> index;             // folded key -> entry
    };

    const Section* Find(std::string_view section) const;
    Section& FindOrAdd(std::string_view section);

    std::vector<Section> sections_;
    std::unordered_map<std::string, size_t> section_index_;  // folded name -> section
    std::vector<std::string> warnings_;
};

}  // namespace engine
