#include "server/http/ConfFile.h"

#include <fstream>
#include <sstream>

namespace server {

std::string ConfFile::Text() {
    if (path_.empty()) return {};
    std::error_code ec;
    const auto stamp = std::filesystem::last_write_time(path_, ec);
    std::lock_guard lock(mutex_);
    if (ec) return text_;  // keep serving the last good text while the file is being replaced
    if (stamp != stamp_) {
        std::ifstream in(path_, std::ios::binary);
        std::stringstream all;
        all << in.rdbuf();
        std::string text = all.str();
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
        text_ = std::move(text);
        stamp_ = stamp;
    }
    return text_;
}

}  // namespace server
