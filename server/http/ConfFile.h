#pragma once
// conf.php's text: a file the operator edits ("interval|x|x|fuel max|x|smart rate-me|cross
// promotion"), read again whenever it changes, so an edit needs no restart.
#include <filesystem>
#include <mutex>
#include <string>

namespace server {

class ConfFile {
public:
    explicit ConfFile(std::string path) : path_(std::move(path)) {}
    // The file's text without a trailing line break; the empty text when it cannot be read.
    std::string Text();

private:
    std::string path_;
    std::mutex mutex_;
    std::filesystem::file_time_type stamp_{};
    std::string text_;
};

}  // namespace server
