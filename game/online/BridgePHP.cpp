#include "game/online/BridgePHP.h"

#include "engine/core/Time.h"
#include "game/core/Main.h"
#include "game/core/ProfileKeys.h"
#include "game/device/MyAdvertising.h"
#include "game/online/BridgePHPSaves.h"
#include "game/online/Leaderboard.h"
#include "game/online/LeaderboardLists.h"
#include "game/online/ReplayController.h"
#include "game/online/SocialPlatform.h"
#include "game/ui/InputNickname.h"
#include "game/ui/Menu.h"
#include "game/ui/PlayerIdentity.h"
#include "game/world/Achievement.h"
#include "game/world/Level.h"
#include "protocol/Countries.h"
#include "protocol/Form.h"
#include "protocol/Nickname.h"
#include "protocol/Signing.h"

namespace game {

std::string& ConfiguredServerAddress() {
    static std::string address;
    return address;
}

BridgeState BridgePHP::state;

void BridgePHP::SetServerAddress(const std::string& url) {
    ConfiguredServerAddress() = url;
    domen = url;
}

const char* ModeName(WWW_MODE mode) {
    switch (mode) {
        case WWW_MODE::LOGIN:
            return "LOGIN";
        case WWW_MODE::REFRESH_PROFILE:
            return "REFRESH_PROFILE";
        case WWW_MODE::CHANGE_NICKNAME:
            return "CHANGE_NICKNAME";
        case WWW_MODE::SAVE_RESULTS:
            return "SAVE_RESULTS";
        case WWW_MODE::LOAD_REPLAYS:
            return "LOAD_REPLAYS";
        case WWW_MODE::LOAD_RATING:
            return "LOAD_RATING";
        case WWW_MODE::LOAD_REPLAY_PATH:
            return "LOAD_REPLAY_PATH";
        case WWW_MODE::LOAD_HALLOWEEN_RATING:
            return "LOAD_HALLOWEEN_RATING";
    }
    return "UNKNOWN";
}

void BridgePHP::ResetStatics() {
    state = {};
}

void BridgePHP::Awake() {
    I = this;
}

void BridgePHP::OnDestroy() {
    if (I.get() == this) I = {};
}

// --- small helpers of the Part's interface ---

std::string BridgePHP::Md5Sum(const std::string& text) {
    return protocol::Md5Hex(text);
}

bool BridgePHP::NickNameValidation(const std::string& text) {
    return protocol::NickNameValidation(text);
}

std::string BridgePHP::GetCountryNameFromID(int id) {
    return std::string(protocol::CountryCode(id));
}

bool BridgePHP::IsAvailableCountry(int id) {
    return id > 0 && id < protocol::kCountryCount;
}

bool BridgePHP::IsCanChangeNickname() {
    return PlayerIdentity::IsCanChangeNickname(sn);
}

bool BridgePHP::IsAllowedServerAddress(const std::string& url) {
    if (url.starts_with("https://")) return url.size() > 8;
    if (!url.starts_with("http://")) return false;
    const std::string rest = url.substr(7);
    for (const char* host : {"127.0.0.1", "localhost", "[::1]"}) {
        const std::string h = host;
        if (rest.starts_with(h) &&
            (rest.size() == h.size() || rest[h.size()] == ':' || rest[h.size()] == '/'))
            return true;
    }
    return false;
}

// --- login ---

void BridgePHP::Init() {
    Login();
}

void BridgePHP::Login() {
    if (sn == SN_PLATFORM::GOOGLE_PLAY) {
        SocialLogin();
    } else if (sn == SN_PLATFORM::AMAZON || sn == SN_PLATFORM::PREMIUM || sn == SN_PLATFORM::IFREE ||
               sn == SN_PLATFORM::UNDERGROUND) {
        sid = SocialPlatform::LocalIdentity();
        StartUser(WWW_MODE::LOGIN);
    }
    status_color = engine::Color(0.5f, 0.5f, 0.5f, 1);
    player.name = Main::GET_NormalPlayersPrefsString(keys::kPlayerName, input_name);
    ShowName();
}

void BridgePHP::SocialLogin() {
    GetServerConfig();
    OnSocialLogin(SocialPlatform::Authenticate());
}

void BridgePHP::OnSocialLogin(bool success) {
    const std::string id = success ? SocialPlatform::UserId() : std::string();
    const std::string name = success ? SocialPlatform::UserName() : std::string();
    if (success) {
        sid = id;
        if (!Main::HAS_KeyPlayersPrefs(keys::kPlayerName) && protocol::CodePointCount(name) > 2 &&
            NickNameValidation(name))
            social_name = SocialPlatform::FirstCodePoints(name, 22);
        StartUser(WWW_MODE::LOGIN);
        SocialPlatform::SyncAchievements();
    }
    Main::DebugLog(std::string("SOCIAL Login: ") + (success ? "True" : "False") + ", id: " + id +
                   ", name: " + name);
    // Adverts start with the answer, whichever it is.
    if (MyAdvertising* ads = MyAdvertising::I(); ads && Menu::I) ads->Init();
}

// --- requests ---

void BridgePHP::StartUser(WWW_MODE mode, std::vector<std::string> param) {
    Main::DebugLog(std::string("WWW: ") + ModeName(mode));
    if (sid.empty()) {
        // No identity: nothing is sent; the screens that need the server say so.
        if (sn == SN_PLATFORM::GOOGLE_PLAY) ShowError(BridgeError("ERROR_SOCIAL_GOOGLE_PLAY", mode));
        if (sn == SN_PLATFORM::APP_STORE) ShowError(BridgeError("ERROR_SOCIAL_APP_STORE", mode));
        return;
    }
    if (routine_ && is_replaceable_) {
        // The older request is forgotten: its reply will never be applied.
        wwwBridge = nullptr;
        StopUser();
    }
    routine_ = {};
    // The routine's first step runs inside StartRoutine and may end it there (offline).
    const engine::RoutineHandle handle = StartRoutine(user(mode, std::move(param)));
    if (running_) routine_ = handle;
}

void BridgePHP::StopUser() {
    if (!routine_) {
        Main::DebugLogError("StopUser: no request is running");
        return;
    }
    StopRoutine(routine_);
    routine_ = {};
}

std::map<std::string, std::string> BridgePHP::BuildFields(WWW_MODE mode,
                                                          const std::vector<std::string>& param) {
    std::map<std::string, std::string> f;
    f["mode"] = std::to_string(static_cast<int>(mode));
    f["v"] = kGameVersion;
    if (player.id != 0 && rnd_key > 0) {
        f["id"] = std::to_string(player.id);
        f["rnd_key"] = std::to_string(rnd_key);
    } else {
        f["sid"] = sid;
        if ((sn == SN_PLATFORM::WEBGL_VK && auth_key.size() == 32) ||
            (sn == SN_PLATFORM::WEBGL_KONG && auth_key.size() > 60))
            f["auth_key"] = auth_key;
        f["kill_zombies"] = std::to_string(Achievement::GetCount(AchivType::ZOMBIES_KILL));
        if (!social_name.empty()) f["name"] = social_name;
        if (sn == SN_PLATFORM::GOOGLE_PLAY || sn == SN_PLATFORM::APP_STORE) {
            const std::string fb = Main::GET_NormalPlayersPrefsString(keys::kFacebookId, "");
            if (!fb.empty()) f["fb"] = fb;
        }
        f["sn"] = std::to_string(static_cast<int>(sn));
    }
    if (mode == WWW_MODE::LOGIN || (mode == WWW_MODE::SAVE_RESULTS && !param.empty())) {
        if (Main::GET_SecurePlayersPrefs(keys::kIsFirstSync, 0) == 0) {
            f["is_first_sync"] = "1";
            Main::DebugLog("is_first_sync: 1");
        }
    }
    auto level_of = [](const std::vector<std::string>& p) -> engine::Ref<Level> {
        if (p.empty()) return {};
        try {
            return engine::Ref<Level>(Level::FindById(std::stoi(p[0])));
        } catch (const std::exception&) {
            return {};
        }
    };
    auto add_replay = [&](Level& lvl, const char* log) {
        is_save_replay_ = true;
        f["level_id"] = std::to_string(lvl.id);
        f["points"] = std::to_string(lvl.GetReplayPointsTEMP());
        if (!f.count("time")) f["time"] = std::to_string(lvl.GetRaceTime());
        f["path"] = lvl.GetReplayPathTEMP();
        Main::DebugLog(std::string(log) + std::to_string(lvl.GetRaceTime()));
    };
    switch (mode) {
        case WWW_MODE::CHANGE_NICKNAME:
            if (!param.empty()) f["name"] = param[0];
            break;
        case WWW_MODE::SAVE_RESULTS: {
            curr_lvl_ = level_of(param);
            f["coins"] = std::to_string(Menu::GetCoins());
            f["grand_total"] = std::to_string(Level::GrandTotalPoints(true));
            if (!f.count("kill_zombies"))
                f["kill_zombies"] = std::to_string(Achievement::GetCount(AchivType::ZOMBIES_KILL));
            f["kill_birds"] = std::to_string(Achievement::GetCount(AchivType::BIRDS_KILL));
            f["flips"] = std::to_string(Achievement::GetCount(AchivType::FLIPS));
            if (curr_lvl_) {
                Level& lvl = *curr_lvl_;
                if (lvl.is_survive()) {
                    RatingLists::ClearSurvRating();
                    f["survive_current"] = param.size() > 1 ? param[1] : "0";
                    surv_best_ = lvl.GetDistance();
                    f["survive_best"] = std::to_string(surv_best_);
                    is_surv_rating_ = true;
                } else if (lvl.is_halloween()) {
                    RatingLists::ClearSurvRating();
                    f["pumpkins"] = std::to_string(lvl.GetPumpkins());
                    f["level_id"] = std::to_string(lvl.id);
                    f["points"] = std::to_string(lvl.GetCurrentPoints());
                    is_halloween_rating_ = true;
                } else if (lvl.is_playable_with_ghost && lvl.HasReplayPathTEMP()) {
                    add_replay(lvl, "Save with HasReplayPathTEMP1: ");
                }
            }
            f["save"] = BridgeSaves::Snapshot();
            if (is_can_save_lower_progress_to_server) f["is_can_save_lower"] = "1";
            break;
        }
        case WWW_MODE::LOAD_REPLAYS:
            curr_lvl_ = level_of(param);
            if (curr_lvl_) {
                Level& lvl = *curr_lvl_;
                f["level_id"] = std::to_string(lvl.id);
                if (lvl.GetRaceTime() != 0) f["time"] = std::to_string(lvl.GetRaceTime());
                if (lvl.is_playable_with_ghost && lvl.HasReplayPathTEMP())
                    add_replay(lvl, "Save with HasReplayPathTEMP2: ");
            } else {
                Main::DebugLogError("curr_lvl is null in WWW_MODE.LOAD_REPLAYS");
            }
            if (param.size() > 1 && param[1] == ReplayController::kFriendsParam) {
                f["friends"] = "1";
                if (!state.sid_ids.empty()) f["sid_ids"] = state.sid_ids;
            }
            break;
        case WWW_MODE::LOAD_RATING:
            if (param.size() == 2) {
                f["rating_id"] = param[0];
                f["segment_id"] = param[1];
            }
            break;
        case WWW_MODE::LOAD_REPLAY_PATH:
            if (!param.empty()) f["replay_id"] = param[0];
            break;
        case WWW_MODE::LOAD_HALLOWEEN_RATING:
            curr_lvl_ = level_of(param);
            RatingLists::ClearSurvRating();
            if (curr_lvl_) {
                f["level_id"] = std::to_string(curr_lvl_->id);
                f["points"] = std::to_string(curr_lvl_->GetCurrentPoints());
            }
            break;
        case WWW_MODE::LOGIN:
        case WWW_MODE::REFRESH_PROFILE:
            break;
    }
    return f;
}

engine::Routine BridgePHP::user(WWW_MODE mode, std::vector<std::string> param) {
    if (wwwBridge && !wwwBridge->isDone()) {
        Main::DebugLog("wwwBridge is busy");
        co_return;
    }
    Main::DebugLog(std::string("Bridge start: ") + ModeName(mode));
    running_ = true;
    is_loading = true;
    is_replaceable_ = true;
    last_mode = mode;
    curr_lvl_ = {};
    surv_best_ = 0;
    is_surv_rating_ = is_halloween_rating_ = is_save_replay_ = false;

    protocol::Fields fields = BuildFields(mode, param);
    if (mode == WWW_MODE::SAVE_RESULTS) {
        LastResultsUpload().sequence++;
        LastResultsUpload().fields = fields;
    }
    fields["hash"] = protocol::RequestDigest(Main::secret_my, fields);

    std::optional<BridgeError> error;
    if (BridgeUrl().empty()) {
        // No server configured for this run: the game plays offline.
        error.emplace("ERROR_UNAVAILABLE", mode);
        EndRequest(error);
        co_return;
    }
    auto request = engine::Http::PostForm(BridgeUrl(), protocol::EncodeForm(fields));
    wwwBridge = request;
    auto done = [request] { return request->isDone(); };
    co_await engine::WaitUntil(done);

    if (!request->error.empty()) {
        Main::DebugLog("WWW error: " + request->error);
        error.emplace(HttpErrorName(*request), mode);
    } else {
        is_replaceable_ = false;
        Main::DebugLog("WWW reply: " + request->text);
        BridgeData data;
        std::string read_error;
        switch (ReadBridgeData(request->text, data, &read_error)) {
            case ReplyRead::Failed:
                error.emplace(UnreadableReplyName(request->text), mode);
                Main::DebugLogError("ERROR_GET_INFORMATION: " + read_error);
                Main::DebugLogError("ERROR_GET_INFORMATION_response: " + request->text + ", sid: " + sid);
                break;
            case ReplyRead::NoObject:
                break;
            case ReplyRead::Object:
                if (!VerifyBridgeReply(request->text, data, Main::secret_my)) {
                    error.emplace("ERROR_SECURITY", WWW_MODE::LOAD_REPLAYS);
                    Main::DebugLogError(
                        "HASH ERROR: " + protocol::ExpectedReplyDigest(request->text, Main::secret_my) +
                        " != " + data.hash.value_or(""));
                } else {
                    Apply(mode, param, data, error);
                }
                break;
        }
    }
    if (wwwBridge == request) wwwBridge = nullptr;
    EndRequest(error);
}

void BridgePHP::Apply(WWW_MODE mode, const std::vector<std::string>& param, const BridgeData& data,
                      std::optional<BridgeError>& error) {
    auto first_error = [&error](const char* name, WWW_MODE m) {
        if (!error) error.emplace(name, m);
    };
    if (data.player) {
        const Player& p = *data.player;
        bool refresh = false;
        if (p.name != player.name) {
            Main::SET_NormalPlayersPrefsString(keys::kPlayerName, p.name);
            refresh = true;
        }
        if (player.id == 0) {
            Main::SET_SecurePlayersPrefs(keys::kIsFirstSync, !data.save || data.save->empty() ? 1 : 0);
            refresh = true;
        }
        player = p;
        if (rnd_key == -1 && p.rnd_key > 0) rnd_key = p.rnd_key;
        if (refresh) ShowName();
        if (RatingController::I) RatingController::I->InitSegment();
        if (mode == WWW_MODE::SAVE_RESULTS && is_can_save_lower_progress_to_server) {
            is_can_save_lower_progress_to_server = false;
            Main::DebugLog("Profile sync: Local");
        }
        if (is_save_replay_ && curr_lvl_) {
            is_save_replay_ = false;
            if (curr_lvl_->HasReplayPathTEMP()) {
                Main::DebugLog("Delete Replay with HasReplayPathTEMP: " +
                               std::to_string(curr_lvl_->GetRaceTime()));
                curr_lvl_->DeleteReplayPathTEMP();
                curr_lvl_->DeleteReplayPointsTEMP();
            }
        }
    }
    if (data.replays) {
        state.last_replays = *data.replays;
        try {
            ReplayController::OnReplaysReceived(param, *data.replays);
        } catch (const std::exception& e) {
            if (!error) error.emplace("ERROR_UNKNOWN", WWW_MODE::LOAD_REPLAYS);
            Main::DebugLogError(std::string("ERROR_GET_INFORMATION_Replay: ") + e.what());
        }
    }
    if (data.rating) {
        state.last_rating = *data.rating;
        ApplyRatingReply(param, *data.rating, error);
    }
    if (data.rating_surv) {
        state.last_rating_surv = *data.rating_surv;
        ApplySurvivalReply(param, *data.rating_surv, surv_best_, error);
    }
    if (data.rating_halloween) {
        state.last_rating_halloween = *data.rating_halloween;
        ApplyHalloweenReply(curr_lvl_.get(), *data.rating_halloween, error);
    }
    if (data.replay_path && !data.replay_path->empty())
        ReplayController::OnReplayPathReceived(*data.replay_path);
    if (data.save && data.save->size() > 5) {
        save_json = *data.save;
        save_time =
            player.save_time.size() >= 6 ? player.save_time.substr(0, player.save_time.size() - 3) : "";
        is_need_sync_save_progress = true;
        save_keys_and_values = BridgeSaves::Parse(save_json);
        OnServerSaveArrived();
    }
    (void)first_error;
}

void BridgePHP::EndRequest(std::optional<BridgeError> error) {
    if (error) {
        status_color = Menu::I ? Menu::I->map_point_red : engine::Color(1, 0, 0, 1);
        ShowError(*error);
    } else {
        status_color = Menu::I ? Menu::I->map_point_green : engine::Color(0, 1, 0, 1);
        state.last_error.reset();
    }
    is_loading = false;
    Main::DebugLog("Bridge end");
    curr_lvl_ = {};
    routine_ = {};
    running_ = false;
}

void BridgePHP::ShowError(const BridgeError& error) {
    state.last_error = error;
    ShowBridgeErrorLabel(error, is_surv_rating_ || is_halloween_rating_);
    Main::DebugLog(std::string("Bridge error: ") + error.name + " (" + ModeName(error.mode) + ")");
}

void BridgePHP::ShowName() {
    // The interface's identity follows the server's record once there is one; before the first
    // reply it keeps whatever it holds.
    if (player.id != 0 || PlayerIdentity::player().id == 0) {
        PlayerIdentity::player().name = player.name;
        PlayerIdentity::player().id = player.id;
    }
    if (Menu::I && Menu::I->user_nickname_label) SetNicknameScale(*Menu::I->user_nickname_label, player.name);
}

void BridgePHP::SetNicknameScale(engine::TextMesh& label, const std::string& name) {
    // Ten characters always show; past them one more at a time while the label stays within
    // 4.2 units (the character that crosses the width still shows).
    label.set_text(name);
    if (protocol::CodePointCount(name) <= 10) return;
    size_t shown = 10;
    label.set_text(SocialPlatform::FirstCodePoints(name, shown));
    while (shown < protocol::CodePointCount(name)) {
        label.set_text(SocialPlatform::FirstCodePoints(name, ++shown));
        if (label.width() > kNameWidth) break;
    }
}

void BridgePHP::ChangeNickname(const std::string& text) {
    if (player.id == 0 || text == player.name) return;
    Main::DebugLog("Try to change nickname...");
    if (protocol::CodePointCount(text) > 2) StartUser(WWW_MODE::CHANGE_NICKNAME, {text});
}

}  // namespace game

namespace game {

void BridgePHP::ChangeNicknameFromSettings() {
    if (!Menu::I || !Menu::I->Canvas_InputField) return;
    if (auto* field = Menu::I->Canvas_InputField->GetComponentInChildren<InputNickname>(true))
        ChangeNickname(field->text());
}

void BridgePHP::SendRaceResults(int level_id, int distance, bool new_ghost_record, int points,
                                int race_time) {
    std::vector<std::string> param{std::to_string(level_id)};
    Level* level = Level::FindById(level_id);
    int survive = 0;
    if (level && level->is_survive()) {
        param.push_back(std::to_string(distance));
        survive = distance;
    } else if (new_ghost_record) {
        param.push_back(std::to_string(points));
        param.push_back(std::to_string(race_time));
    }
    StartUser(WWW_MODE::SAVE_RESULTS, param);
    if (sn == SN_PLATFORM::GOOGLE_PLAY || sn == SN_PLATFORM::APP_STORE)
        SocialPlatform::ReportScoreAll(survive);
}

}  // namespace game

namespace game {

bool BridgePHP::LoadFriends() {
    if (!SocialPlatform::IsAuthenticated() || engine::Time::time() < state.sid_ids_next_loading) {
        Main::DebugLog("Friends load is NOT starting");
        return false;
    }
    state.sid_ids_next_loading = engine::Time::time() + 5;
    Main::DebugLog("Friends load is starting");
    // The local platform answers at once.
    OnLoadFriends(true, SocialPlatform::Friends());
    return true;
}

void BridgePHP::OnLoadFriends(bool success, const std::vector<std::string>& ids) {
    if (!success) {
        state.sid_ids_next_loading = engine::Time::time() + 5;
        Main::DebugLogError("Friends load is FAIL.");
        return;
    }
    state.sid_ids_next_loading = engine::Time::time() + 180;
    std::string joined;
    for (const auto& id : ids) joined += (joined.empty() ? "" : ",") + id;
    state.sid_ids = joined;
    if (Main::current_level) ReplayController::ForgetFriendsList(Main::current_level->id);
}

}  // namespace game
