#include "server/ServerOptions.h"

#include <charconv>
#include <cstdlib>
#include <fstream>

namespace server {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
}

}  // namespace

std::string ServerUsage() {
    return "usage: rotten-road-server [options]\n"
           "  --listen HOST:PORT        address to serve (default 127.0.0.1:8080; port 0 picks a free one)\n"
           "  --database FILE|URL       SQLite file (default rotten-road-server.sqlite) or postgresql://...\n"
           "  --secret-file FILE        the game secret (first line); else $ROTTEN_ROAD_SECRET\n"
           "  --conf-file FILE          the text conf.php serves (re-read when it changes)\n"
           "  --levels FILE             plausibility rules per level (JSON)\n"
           "  --migrations DIR          the numbered SQL migrations (default: the source tree's)\n"
           "  --threads N               worker threads (default: one per core)\n"
           "  --max-body BYTES          largest request body (default 1048576)\n"
           "  --timeout S               read and write timeout in seconds (default 5)\n"
           "  --rate-address N          requests a second per address, 0 for no limit (default 100)\n"
           "  --rate-player N           requests a second per player, 0 for no limit (default 20)\n"
           "  --log FILE                request log (default: standard error; '-' for none)\n"
           "  --help                    this text\n";
}

ServerParse ParseServerOptions(int argc, const char* const* argv) {
    ServerParse out;
    auto& o = out.options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                out.error = arg + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--listen") {
            if (!value(v)) return out;
            const size_t colon = v.rfind(':');
            int port = 0;
            if (colon == std::string::npos || !ParseNumber(v.substr(colon + 1), port) || port < 0 ||
                port > 65535) {
                out.error = "--listen wants HOST:PORT, got '" + v + "'";
                return out;
            }
            o.listener.host = v.substr(0, colon);
            o.listener.port = port;
        } else if (arg == "--database") {
            if (!value(o.database)) return out;
        } else if (arg == "--secret-file") {
            if (!value(o.secret_file)) return out;
        } else if (arg == "--conf-file") {
            if (!value(o.conf_file)) return out;
        } else if (arg == "--levels") {
            if (!value(o.levels_file)) return out;
        } else if (arg == "--migrations") {
            if (!value(o.migrations_dir)) return out;
        } else if (arg == "--log") {
            if (!value(o.log_file)) return out;
        } else if (arg == "--threads" || arg == "--max-body" || arg == "--timeout" ||
                   arg == "--rate-address" || arg == "--rate-player") {
            if (!value(v)) return out;
            double number = 0;
            if (!ParseNumber(v, number) || number < 0) {
                out.error = arg + " wants a number, got '" + v + "'";
                return out;
            }
            if (arg == "--threads") o.listener.threads = static_cast<int>(number);
            if (arg == "--max-body") o.listener.max_body_bytes = static_cast<size_t>(number);
            if (arg == "--timeout")
                o.listener.read_timeout_s = o.listener.write_timeout_s = static_cast<int>(number);
            if (arg == "--rate-address") {
                o.listener.address_rate = number;
                o.listener.address_burst = number * 2;
            }
            if (arg == "--rate-player") {
                o.player_rate = number;
                o.player_burst = number * 2;
            }
        } else {
            out.error = "unknown option " + arg;
            return out;
        }
    }
    return out;
}

std::string LoadSecret(const ServerOptions& options, std::string* error) {
    if (!options.secret_file.empty()) {
        std::ifstream in(options.secret_file);
        std::string line;
        if (!in || !std::getline(in, line)) {
            *error = "cannot read the secret file " + options.secret_file;
            return {};
        }
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (line.empty()) *error = "the secret file " + options.secret_file + " is empty";
        return line;
    }
    if (const char* env = std::getenv("ROTTEN_ROAD_SECRET"); env && *env) return env;
    *error = "no secret: give --secret-file FILE or set ROTTEN_ROAD_SECRET";
    return {};
}

}  // namespace server
