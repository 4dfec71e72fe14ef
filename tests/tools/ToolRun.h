#pragma once
// Runs a tool of the checkout as a developer does, from a test: the exit code and what it printed
// to the file its output went to.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tools::test {

inline const std::filesystem::path kSource = RR_SOURCE_DIR;

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ToolRun {
    int exit_code = -1;
    std::string output;  // what went to `output_file`
};

// Runs `command` (its redirections to `output_file` included by the caller) and reads the file.
inline ToolRun RunTool(const std::string& command, const std::filesystem::path& output_file) {
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadText(output_file)};
}

}  // namespace tools::test
