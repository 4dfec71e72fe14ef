// rotten-road: the game. See README.md for the flags.
#include <iostream>

#include "app/GameRun.h"
#include "app/InputScript.h"
#include "app/Options.h"
#include "app/PrefSettings.h"
#include "app/WindowRun.h"
#include "game/online/BridgePHP.h"

int main(int argc, char** argv) {
    app::ParseResult parsed = app::ParseOptions(argc, argv);
    if (!parsed.error.empty()) {
        std::cerr << "rotten-road: " << parsed.error << "\n\n" << app::UsageText();
        return 2;
    }
    if (!parsed.options.script_file.empty()) {
        // A malformed script is refused before anything starts.
        app::InputScript check;
        std::string error;
        if (!check.Load(parsed.options.script_file, &error)) {
            std::cerr << "rotten-road: " << error << "\n";
            return 2;
        }
    }
    for (const auto& kv : parsed.options.set_prefs) {
        app::PrefSetting setting;
        std::string error;
        if (!app::ParsePrefSetting(kv, &setting, &error)) {
            std::cerr << "rotten-road: " << error << "\n";
            return 2;
        }
    }
    if (parsed.options.help) {
        std::cout << app::UsageText();
        return 0;
    }
    if (!parsed.options.server.empty()) game::BridgePHP::SetServerAddress(parsed.options.server);
    if (!parsed.options.headless) {
        app::WindowRun window(parsed.options);
        return window.Run();
    }
    app::GameRun run(parsed.options);
    return run.Run();
}
