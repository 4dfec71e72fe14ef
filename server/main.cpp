// rotten-road-server: the game's bridge, configuration and review scripts over HTTP.
#include <signal.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "server/ServerOptions.h"
#include "server/http/Listener.h"
#include "server/storage/Storage.h"

int main(int argc, char** argv) {
    using namespace server;
    const ServerParse parsed = ParseServerOptions(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "rotten-road-server: %s\n%s", parsed.error.c_str(), ServerUsage().c_str());
        return 2;
    }
    const ServerOptions& options = parsed.options;
    if (options.help) {
        std::fputs(ServerUsage().c_str(), stdout);
        return 0;
    }

    // SIGTERM and SIGINT are taken by one thread with sigwait, so stopping is ordinary code.
    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGTERM);
    sigaddset(&stop_signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    std::string error;
    BridgeContext ctx;
    ctx.secret = LoadSecret(options, &error);
    if (ctx.secret.empty()) {
        std::fprintf(stderr, "rotten-road-server: %s\n", error.c_str());
        return 2;
    }
    try {
        if (!options.levels_file.empty()) {
            std::ifstream in(options.levels_file);
            if (!in) throw std::runtime_error("cannot read " + options.levels_file);
            std::stringstream text;
            text << in.rdbuf();
            ctx.rules = PlausibilityRules::FromJson(text.str());
        }
        if (!options.migrations_dir.empty()) SetMigrationsDir(options.migrations_dir);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rotten-road-server: %s\n", e.what());
        return 2;
    }

    ListenerOptions listener_options = options.listener;
    const int threads = listener_options.threads > 0
                            ? listener_options.threads
                            : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::unique_ptr<Storage> storage;
    try {
        storage = OpenStorage(options.database, threads);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "rotten-road-server: %s\n", e.what());
        return 1;
    }
    ctx.storage = storage.get();
    RateLimiter player_limiter(options.player_rate, options.player_burst);
    ctx.player_limiter = &player_limiter;

    std::FILE* log = stderr;
    if (options.log_file == "-") {
        log = nullptr;
    } else if (!options.log_file.empty()) {
        log = std::fopen(options.log_file.c_str(), "a");
        if (!log) {
            std::fprintf(stderr, "rotten-road-server: cannot open the log %s\n", options.log_file.c_str());
            return 2;
        }
        // Whole lines, so a tail of the log is never half a request.
        std::setvbuf(log, nullptr, _IOLBF, 1 << 16);
    }
    listener_options.log = log;
    ConfFile conf(options.conf_file);
    Listener listener(ctx, conf, listener_options);
    if (!listener.Bind(&error)) {
        std::fprintf(stderr, "rotten-road-server: %s\n", error.c_str());
        return 1;
    }
    // The one line a launcher waits for: where to connect.
    std::printf("rotten-road-server: listening on %s:%d\n", listener_options.host.c_str(), listener.Port());
    std::fflush(stdout);

    std::thread stopper([&] {
        int signal_number = 0;
        sigwait(&stop_signals, &signal_number);
        std::fprintf(stderr, "rotten-road-server: stopping (signal %d)\n", signal_number);
        listener.Stop();
    });
    listener.Run();
    // Run returns after a stop; a listener that failed on its own still has the stopper waiting.
    if (stopper.joinable()) {
        pthread_kill(stopper.native_handle(), SIGTERM);
        stopper.join();
    }
    if (log && log != stderr) std::fclose(log);
    std::fprintf(stderr, "rotten-road-server: stopped\n");
    return 0;
}
