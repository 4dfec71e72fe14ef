#include "game/online/BridgePHPSaves.h"

#include <limits>

#include "engine/io/Json.h"
#include "engine/io/PlayerPrefs.h"
#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"
#include "game/ui/Menu.h"
#include "game/world/Achievement.h"
#include "game/world/Level.h"

namespace game {
namespace {

class SnapshotWriter {
public:
    // A member when the key exists: its stored integer as it is, without the check of its seal,
    // since the server keeps what the device holds.
    void Member(const std::string& key) {
        if (!Main::HAS_KeyPlayersPrefs(key)) return;
        const int value = engine::PlayerPrefs::GetInt(key, 0);
        if (out_.size() > 1) out_ += ',';
        out_ += '"' + key + "\":" + std::to_string(value);
    }
    std::string Finish() { return out_ + "}"; }

private:
    std::string out_ = "{";
};

void Achievements(SnapshotWriter& w, const Menu& menu) {
    for (const auto& a : menu.achievements)
        if (a && a->status) w.Member(keys::Achievement(static_cast<int>(a->id)));
    for (const auto& a : menu.achievements) {
        if (!a) continue;
        const std::string key = keys::Achievement(static_cast<int>(a->id), keys::kAchievementCount);
        if (engine::PlayerPrefs::GetInt(key, 0) != 0) w.Member(key);
    }
}

void Cars(SnapshotWriter& w) {
    if (!Main::I) return;
    for (size_t i = 0; i < Main::I->cars.size(); ++i) {
        const std::string car = "c" + std::to_string(i);
        if (!Main::HAS_KeyPlayersPrefs(car)) continue;
        w.Member(car);
        for (const char* part : {"sd", "hp", "arm", "fuel", "gun", "nit", "wh", "d_0", "d_1", "d_2", "d_3"})
            w.Member(car + part);
    }
}

void Levels(SnapshotWriter& w, const Menu& menu) {
    for (size_t j = 0; j < menu.levels.size(); ++j) {
        const auto& level = menu.levels[j];
        if (!level || level->is_random_lvl || level->GetCurrentPoints() <= 0) continue;
        const std::string key = "l" + std::to_string(j);
        const bool survive = level->is_survive();
        w.Member(key);
        if (!survive) w.Member(key + "att");
        if (j == 0) continue;  // the tutorial keeps only its points and attempts
        w.Member(key + "d");
        if (!survive)
            for (const char* task : {"t", "t0", "t1", "t2"}) w.Member(key + task);
        if (level->is_halloween()) w.Member(key + "p");
        if (level->is_transport()) w.Member(key + "c");
    }
}

void HelpPages(SnapshotWriter& w, const Menu& menu) {
    for (size_t i = 0; i < menu.help_items.size(); ++i)
        if (menu.help_items[i].GetCompleted()) w.Member("h" + std::to_string(i));
}

}  // namespace

std::string BridgeSaves::Snapshot() {
    SnapshotWriter w;
    if (Menu::I) Achievements(w, *Menu::I);
    Cars(w);
    if (Menu::I) {
        Levels(w, *Menu::I);
        HelpPages(w, *Menu::I);
    }
    for (const char* key : {keys::kGlobalFuel, keys::kCoins, keys::kRateMe, keys::kCheat}) w.Member(key);
    return w.Finish();
}

std::optional<std::map<std::string, int>> BridgeSaves::Read(const std::string& json, std::string* error) {
    auto fail = [error](const std::string& why) -> std::optional<std::map<std::string, int>> {
        if (error) *error = why;
        return std::nullopt;
    };
    std::string parse_error;
    const auto parsed = engine::ParseJson(json, &parse_error);
    if (!parsed) return fail(parse_error.empty() ? "not JSON" : parse_error);
    if (!parsed->is_object()) return fail("not an object");
    std::map<std::string, int> out;
    for (const auto& [key, value] : parsed->items()) {
        if (!value.is_number_integer()) return fail("\"" + key + "\" is not an integer");
        const auto v = value.get<int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return fail("\"" + key + "\" is out of range");
        out[key] = static_cast<int>(v);
    }
    return out;
}

ResultsUpload& LastResultsUpload() {
    static ResultsUpload upload;
    return upload;
}

std::map<std::string, int> BridgeSaves::Parse(const std::string& json) {
    return Read(json).value_or(std::map<std::string, int>{});
}

}  // namespace game
