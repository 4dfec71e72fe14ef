#pragma once
// rotten-road-server's command line.
#include <string>

#include "server/http/Listener.h"

namespace server {

struct ServerOptions {
    ListenerOptions listener;
    std::string database = "rotten-road-server.sqlite";
    std::string secret_file;  // empty: the ROTTEN_ROAD_SECRET environment variable
    std::string conf_file;
    std::string levels_file;
    std::string migrations_dir;
    std::string log_file;  // empty: the standard error
    double player_rate = 20;
    double player_burst = 40;
    bool help = false;
};

struct ServerParse {
    ServerOptions options;
    std::string error;
};

ServerParse ParseServerOptions(int argc, const char* const* argv);
std::string ServerUsage();

// The secret from the file (its first line) or the environment; the empty text when neither has one.
std::string LoadSecret(const ServerOptions& options, std::string* error);

}  // namespace server
