#include "game/online/SocialPlatform.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/io/Json.h"
#include "game/core/Main.h"
#include "game/online/BridgePHP.h"
#include "game/world/Achievement.h"
#include "game/world/Level.h"

namespace game {
namespace {

struct Local {
    bool loaded = false;
    bool authenticated = false;
    long long cached[5] = {0, 0, 0, 0, 0};  // the last score sent to each board this run
    engine::Json data = engine::Json::object();
};

Local& TheLocal() {
    static Local local;
    return local;
}

std::filesystem::path File() {
    return engine::Application::persistentDataPath() / "social_platform.json";
}

void Load() {
    auto& l = TheLocal();
    if (l.loaded) return;
    l.loaded = true;
    std::ifstream in(File());
    if (!in) return;
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto parsed = engine::ParseJson(text.str(), &error);
    if (parsed && parsed->is_object() && (*parsed)["id"].is_string())
        l.data = *parsed;
    else
        Main::DebugLogError("SOCIAL: the local platform file is unreadable, a new identity is made: " +
                            error);
}

bool Save() {
    std::error_code ec;
    std::filesystem::create_directories(File().parent_path(), ec);
    const auto temp = File().string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        if (!out) return false;
        out << TheLocal().data.dump(1);
        if (!out) return false;
    }
    std::filesystem::rename(temp, File(), ec);
    return !ec;
}

std::string NewId() {
    std::random_device device;
    std::string id = "local-";
    static constexpr char kHex[] = "0123456789abcdef";
    for (int i = 0; i < 24; ++i) id += kHex[device() % 16];
    return id;
}

}  // namespace

bool SocialPlatform::Authenticate() {
    Load();
    auto& l = TheLocal();
    if (!l.data.contains("id") || !l.data["id"].is_string() || l.data["id"].get<std::string>().empty()) {
        l.data["id"] = NewId();
        const char* user = std::getenv("USER");
        l.data["name"] = user && *user ? user : "";
        if (!Save()) {
            l.data = engine::Json::object();
            l.authenticated = false;
            return false;
        }
    }
    l.authenticated = true;
    return true;
}

bool SocialPlatform::IsAuthenticated() {
    return TheLocal().authenticated;
}

std::string SocialPlatform::UserId() {
    const auto& d = TheLocal().data;
    return d.contains("id") && d["id"].is_string() ? d["id"].get<std::string>() : std::string();
}

std::string SocialPlatform::UserName() {
    const auto& d = TheLocal().data;
    return d.contains("name") && d["name"].is_string() ? d["name"].get<std::string>() : std::string();
}

std::string SocialPlatform::LocalIdentity() {
    return Authenticate() ? UserId() : std::string();
}

bool SocialPlatform::UnlockAchievement(const std::string& id) {
    if (!IsAuthenticated() || id.empty()) return false;
    auto& list = TheLocal().data["achievements"];
    if (!list.is_array()) list = engine::Json::array();
    for (const auto& a : list)
        if (a == id) return true;
    list.push_back(id);
    const bool ok = Save();
    Main::DebugLog(std::string("UnlockAchievement: ") + (ok ? "True" : "False"));
    return ok;
}

bool SocialPlatform::ReportScore(long long score, const std::string& board) {
    if (!IsAuthenticated() || board.empty()) return false;
    auto& scores = TheLocal().data["scores"];
    if (!scores.is_object()) scores = engine::Json::object();
    if (!scores.contains(board) || !scores[board].is_number_integer() ||
        scores[board].get<long long>() < score)
        scores[board] = score;
    const bool ok = Save();
    Main::DebugLog(std::string("ReportScore: ") + (ok ? "True" : "False") + ", board_id: " + board +
                   ", score: " + std::to_string(score));
    return ok;
}

std::vector<std::string> SocialPlatform::UnlockedAchievements() {
    std::vector<std::string> out;
    const auto& d = TheLocal().data;
    if (d.contains("achievements") && d["achievements"].is_array())
        for (const auto& a : d["achievements"])
            if (a.is_string()) out.push_back(a.get<std::string>());
    return out;
}

std::vector<std::string> SocialPlatform::Friends() {
    std::vector<std::string> out;
    const auto& d = TheLocal().data;
    if (d.contains("friends") && d["friends"].is_array())
        for (const auto& f : d["friends"])
            if (f.is_string()) out.push_back(f.get<std::string>());
    return out;
}

std::map<std::string, long long> SocialPlatform::Scores() {
    std::map<std::string, long long> out;
    const auto& d = TheLocal().data;
    if (d.contains("scores") && d["scores"].is_object())
        for (const auto& [k, v] : d["scores"].items())
            if (v.is_number_integer()) out[k] = v.get<long long>();
    return out;
}

void SocialPlatform::ReportScoreAll(long long survive) {
    if (!IsAuthenticated()) return;
    static constexpr const char* kBoards[5] = {"grand_total", "zombies_kill", "birds_kill", "flips",
                                               "survive"};
    const long long values[5] = {
        Level::GrandTotalPoints(true), Achievement::GetCount(AchivType::ZOMBIES_KILL),
        Achievement::GetCount(AchivType::BIRDS_KILL), Achievement::GetCount(AchivType::FLIPS), survive};
    auto& cached = TheLocal().cached;
    for (int i = 0; i < 5; ++i) {
        if (values[i] <= cached[i]) continue;
        cached[i] = values[i];
        ReportScore(values[i], kBoards[i]);
    }
}

void SocialPlatform::SyncAchievements() {
    if (BridgePHP::is_achieve_sync || !IsAuthenticated()) return;
    BridgePHP::is_achieve_sync = true;
    const auto unlocked = UnlockedAchievements();
    Main::DebugLog("SOCIAL: Got " + std::to_string(unlocked.size()) + " achievement instances");
}

std::string SocialPlatform::FirstCodePoints(const std::string& utf8, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
            if (seen == count) return utf8.substr(0, i);
            ++seen;
        }
    }
    return utf8;
}

void SocialPlatform::ResetStatics() {
    TheLocal() = Local{};
}

}  // namespace game
