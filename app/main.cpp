// rotten-road: the game. See README.md for the flags.
#include <iostream>

#include "app/GameRun.h"
#include "app/Options.h"

int main(int argc, char** argv) {
    app::ParseResult parsed = app::ParseOptions(argc, argv);
    if (!parsed.error.empty()) {
        std::cerr << "rotten-road: " << parsed.error << "\n\n" << app::UsageText();
        return 2;
    }
    if (parsed.options.help) {
        std::cout << app::UsageText();
        return 0;
    }
    if (!parsed.options.headless) {
        std::cerr << "rotten-road: the window arrives in a later build; running the headless game and "
                     "printing its report.\n";
    }
    app::GameRun run(parsed.options);
    return run.Run();
}
