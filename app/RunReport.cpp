#include "app/RunReport.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/Time.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/io/TextFormat.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/world/Fuel.h"

namespace app {

void RunReport::Begin() {
    log_sink_ = engine::Log::AddSink([this](const engine::LogEntry& e) { log_.push_back(e); });
    scene_callback_ =
        engine::SceneManager::AddSceneLoaded([this](const engine::SceneInfo& s) { AddScene(s.name); });
}

void RunReport::End() {
    // Live reads the world's bodies, the fuel object and the profile, so End must run while these
    // still exist.
    snapshot_ = Live();
    engine::Log::RemoveSink(log_sink_);
    engine::SceneManager::RemoveSceneLoaded(scene_callback_);
}

std::string RunReport::WorldHash() {
    // Every rigid body's pose, bit for bit, in object order: equal runs give equal hashes.
    uint64_t h = 1469598103934665603ull;
    // XOR before multiply makes the result depend on the order of the values. Hashing raw bits
    // separates even 0.0 from -0.0, which compare equal as floats.
    auto mix = [&](float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        h = (h ^ bits) * 1099511628211ull;
    };
    for (engine::GameObject* go : engine::World::Get().Objects()) {
        if (!go->alive() || !go->GetComponent<engine::Rigidbody>()) continue;
        engine::Vector3 p = go->transform()->position();
        engine::Quaternion q = go->transform()->rotation();
        for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) mix(v);
    }
    // Sixteen hex digits plus the terminating zero; leading zeros are kept, so each hash has the
    // same length.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
    return text;
}

std::string RunReport::Dump() const {
    // Whatever text slipped through uncleaned is replaced, not thrown on: the report is written
    // after every error.
    return ToJson().dump(2, ' ', false, engine::Json::error_handler_t::replace);
}

engine::Json RunReport::ToJson() const {
    return snapshot_.is_null() ? Live() : snapshot_;
}

engine::Json RunReport::Live() const {
    engine::Json j;
    engine::Json scenes = engine::Json::array();
    for (const auto& name : scenes_) scenes.push_back(engine::CleanUtf8(name));
    j["scenes"] = std::move(scenes);
    j["frames"] = frames_;
    j["sim_seconds"] = engine::Time::unscaledTime();
    j["game_seconds"] = engine::Time::time();
    j["wall_seconds"] = wall_seconds_;
    j["physics_steps"] = engine::Physics::stepCount();
    if (game::Fuel::I) {
        game::Fuel& fuel = *game::Fuel::I;
        j["global_fuel"] = {{"units", game::Fuel::GetGlobalFuel()},
                            {"max", game::Fuel::fuel_max},
                            {"timer", fuel.fuel_timer()},
                            {"label", fuel.fuel_count_label ? fuel.fuel_count_label->text() : std::string()}};
    }
    engine::Json log = engine::Json::array();
    // A log line may quote bytes that are not UTF-8 (a bad command-line value, a parser's view of a
    // broken file); JSON holds only UTF-8, so they are replaced.
    for (const auto& e : log_)
        log.push_back(
            {{"t", e.time}, {"level", engine::LogLevelName(e.level)}, {"text", engine::CleanUtf8(e.text)}});
    j["log"] = std::move(log);
    j["timeline"] = timeline_.ToJson();
    j["windows"] = windows_.ToJson();
    engine::Json profile = engine::Json::object();
    for (const auto& entry : engine::PlayerPrefs::All()) {
        engine::Json value;
        if (entry.kind == engine::KeyValueStore::Kind::Int) {
            value = {{"kind", "int"}, {"value", std::stoll(entry.value)}};
        } else {
            value = {{"kind", "string"}, {"value", engine::CleanUtf8(entry.value)}};
        }
        profile[engine::CleanUtf8(entry.key)] = std::move(value);
    }
    j["profile"] = std::move(profile);
    engine::Json races = engine::Json::array();
    for (const auto& r : races_) races.push_back(r.ToJson());
    j["races"] = races;
    j["race"] = races_.empty() ? engine::Json(nullptr) : races_.back().ToJson();
    j["world_hash"] = WorldHash();
    j["exit"] = exit_code_;
    return j;
}

bool RunReport::WriteTo(const std::string& file) const {
    std::error_code ec;
    auto parent = std::filesystem::path(file).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    std::ofstream out(file, std::ios::trunc);
    if (!out) return false;
    out << Dump() << '\n';
    return static_cast<bool>(out);
}

}  // namespace app
