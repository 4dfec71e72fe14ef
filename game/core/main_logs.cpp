// Main: developer logging, the log overlay, and the analytics events sent so far.
#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/TextFormat.h"
#include "engine/services/Analytics.h"
#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"
#include "game/core/Translate.h"
#include "game/ui/Menu.h"

namespace game {

namespace {
// Sends developer text to the engine log and, when the overlay is wanted, into the Menu's list of
// lines. DebugLog and DebugLogError both pass through DebugLogTest, which stamps and stores the
// line, then has DrawLogs rebuild the visible window. Errors also go to analytics, as do profile
// resets.
constexpr int kLogLinesShown = 29;
constexpr size_t kLogLineMax = 200;
constexpr int kDeveloperLanguage = 8;  // the overlay only shows for the team's own language
}  // namespace

void Main::DebugLog(const std::string& text) {
    if (!engine::Application::isEditor() && !isLogs) return;
    engine::Log::Info(text);
    DebugLogTest(text, false);
}

void Main::DebugLogError(const std::string& text) {
    // Unlike DebugLog, this has no isLogs gate, so errors reach the engine log and analytics with
    // the overlay off.
    engine::Log::Error(text);
    DebugLogTest(text, true);
    AnalyticsErrors(text);
}

void Main::DebugLogTest(const std::string& text, bool is_error) {
    bool wanted =
        engine::Application::isEditor() || (isFPS && isLogs && Translate::lang_id == kDeveloperLanguage);
    if (!wanted || !Menu::I) return;
    std::string shown = text.size() > kLogLineMax ? text.substr(0, kLogLineMax - 1) : text;
    std::string stamp = engine::Format("{0:f2}", engine::Time::time());
    std::string line = "[" + stamp + "]: " + shown;
    if (is_error) line = "<color=#FF4E4A>" + line + "</color>";
    Menu::I->logs.push_back(std::move(line));
    DrawLogs();
}

void Main::DrawLogs() {
    if (!Menu::I) return;
    Menu& menu = *Menu::I;
    const int n = static_cast<int>(menu.logs.size());
    menu.logs_scroll =
        std::clamp(menu.logs_scroll, 0.0f, static_cast<float>(std::max(0, n - kLogLinesShown)));
    const int s = static_cast<int>(menu.logs_scroll);
    const int first = std::max(0, n - (s + kLogLinesShown));
    std::string text = "LOGS (" + std::to_string(first) + "/" + std::to_string(n) + "): \n";
    for (int i = first; i < std::min(n, first + kLogLinesShown); ++i)
        text += menu.logs[static_cast<size_t>(i)] + "\n";
    if (menu.logs_tm) menu.logs_tm->set_text(text);
    menu.logs_text = text;
}

bool Main::IsCheatUsed() {
    return GET_SecurePlayersPrefs(keys::kCheat, 0) == 1;
}

void Main::AnalyticsErrors(const std::string& error_text) {
    engine::Analytics::CustomEvent("LogError", {{"Error", error_text}});
}

void Main::AnalyticsResetProfile(int complete_lvls) {
    if (IsCheatUsed()) return;
    engine::Analytics::DesignEvent("ResetProfile:" + std::to_string(complete_lvls));
    engine::Analytics::CustomEvent("ResetProfile", {{"complete_lvls", int64_t{complete_lvls}}});
}

}  // namespace game
