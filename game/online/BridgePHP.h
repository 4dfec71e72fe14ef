#pragma once
// BridgePHP: the one component through which the game talks to its server. It identifies the
// player (login through the social platform), posts results with the save snapshot, fetches
// leaderboards and replay lists, renames the player, and applies what the server answers, once
// the reply's digest checks out. Requests go over the engine's HTTP client and are awaited by a
// routine, so a frame never waits for the network; without a server the game plays on and the
// screen that asked shows why.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/Http.h"
#include "engine/math/Color.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "game/core/Platform.h"
#include "game/online/Replay.h"

namespace game {

class Level;

enum class WWW_MODE {
    LOGIN = 0,
    REFRESH_PROFILE = 1,
    CHANGE_NICKNAME = 2,
    SAVE_RESULTS = 3,
    LOAD_REPLAYS = 4,
    LOAD_RATING = 5,
    LOAD_REPLAY_PATH = 6,
    LOAD_HALLOWEEN_RATING = 7,
};
const char* ModeName(WWW_MODE mode);

struct Player {
    int id = 0;
    int sid = 0;
    std::string name;
    std::string save_time;
    int country_id = 0;
    int rnd_key = 0;
};

struct Rating {
    int pos = 0;
    int id = 0;
    std::string name;
    int country_id = 0;
    int points = 0;
    int pumpkins = 0;
};

// A reply as read: each member present or not.
struct BridgeData {
    std::optional<Player> player;
    std::optional<std::vector<Replay>> replays;
    std::optional<std::vector<Rating>> rating, rating_surv, rating_halloween;
    std::optional<std::string> replay_path;
    std::optional<std::string> save;
    std::optional<std::string> hash;
};

struct BridgeError {
    std::string name;  // a translation key
    WWW_MODE mode = WWW_MODE::LOGIN;
    BridgeError(std::string name, WWW_MODE mode) : name(std::move(name)), mode(mode) {}
};

// --- the reply's reading and checking (BridgePHPReply.cpp), no component needed ---
enum class ReplyRead { Failed, NoObject, Object };
// The JSON-to-object reading: members by name, unknown members ignored, a member of the wrong
// type is a failure. `error` gets the reader's message.
ReplyRead ReadBridgeData(const std::string& text, BridgeData& out, std::string* error);
// The reply's digest check against the game secret.
bool VerifyBridgeReply(const std::string& text, const BridgeData& data, const std::string& secret);
// The error word for a failed transfer.
std::string HttpErrorName(const engine::HttpRequest& request);
// The error word for a reply that does not read.
std::string UnreadableReplyName(const std::string& text);

// The server address given for this run (--server); kept across resets of the state below.
std::string& ConfiguredServerAddress();

// The state every part reads, with its defaults written once (reset with `state = {}`).
struct BridgeState {
    engine::Ref<class BridgePHP> I;
    std::string sid;
    std::string auth_key;
    bool is_loading = false;
    bool is_loading_rate_me = false;
    bool is_achieve_sync = false;
    WWW_MODE last_mode = WWW_MODE::LOGIN;
    std::string domen = ConfiguredServerAddress();  // empty: no server, the game plays offline
    Player player;
    std::string save_json;
    std::string save_time;
    bool is_need_sync_save_progress = false;
    bool is_can_save_lower_progress_to_server = false;
    std::map<std::string, int> save_keys_and_values;
    std::string sid_ids;
    float sid_ids_next_loading = 0;
    // What the last replies carried for the screens that show them.
    std::vector<Rating> last_rating, last_rating_surv, last_rating_halloween;
    std::vector<Replay> last_replays;
    // The last error shown, by mode, for the labels of the screens that asked.
    std::optional<BridgeError> last_error;
};

class BridgePHP : public engine::Component {
public:
    static constexpr SN_PLATFORM sn = kBuildPlatform;
    static constexpr const char* input_name = "Player";
    static constexpr const char* xboxUserPrefsID = "xbox_xuid";
    static BridgeState state;
    static inline engine::Ref<BridgePHP>& I = state.I;
    static inline std::string& sid = state.sid;
    static inline std::string& auth_key = state.auth_key;
    static inline bool& is_loading = state.is_loading;
    static inline bool& is_loading_rate_me = state.is_loading_rate_me;
    static inline bool& is_achieve_sync = state.is_achieve_sync;
    static inline WWW_MODE& last_mode = state.last_mode;
    static inline std::string& domen = state.domen;
    static inline Player& player = state.player;
    static inline std::string& save_json = state.save_json;
    static inline std::string& save_time = state.save_time;
    static inline bool& is_need_sync_save_progress = state.is_need_sync_save_progress;
    static inline bool& is_can_save_lower_progress_to_server = state.is_can_save_lower_progress_to_server;
    static inline std::map<std::string, int>& save_keys_and_values = state.save_keys_and_values;

    int rnd_key = -1;
    std::string social_name;
    engine::Color status_color{0.5f, 0.5f, 0.5f, 1};  // the bridge state light

    void Awake() override;
    void OnDestroy() override;

    // The menu's start-up step: log in.
    void Init();
    void Login();
    void StartUser(WWW_MODE mode, std::vector<std::string> param = {});
    void StopUser();
    bool HasRunningRequest() const { return static_cast<bool>(routine_); }

    // Called when the settings window is left, with the nickname field's text.
    void ChangeNickname(const std::string& text);
    void ChangeNicknameFromSettings();

    // The race end: results with the save snapshot, the survival distance or a new ghost
    // record's points and time; then the platform's leaderboards.
    void SendRaceResults(int level_id, int distance, bool new_ghost_record, int points, int race_time);

    // The social platform's answer to a sign-in (the local stand-in answers at once).
    void SocialLogin();
    void OnSocialLogin(bool success);
    // The platform's friends: at most one load per 5 s of game time, then 180 s after a success;
    // `sid_ids` becomes their ids joined by ",". True when a load started.
    bool LoadFriends();
    void OnLoadFriends(bool success, const std::vector<std::string>& ids);

    // The server configuration (conf.php) and the review post (rate_me.php).
    void GetServerConfig();
    void SendRateMe(int stars, const std::string& comment);
    // What the last review post ended with: "" while none ended, "ok" or an error word.
    const std::string& last_rate_me_result() const { return last_rate_me_result_; }

    static std::string Md5Sum(const std::string& text);
    static bool NickNameValidation(const std::string& text);
    static std::string GetCountryNameFromID(int id);
    static bool IsAvailableCountry(int id);
    static bool IsCanChangeNickname();
    // The user-name label: the name, cut where it grows past kNameWidth after ten characters.
    static constexpr float kNameWidth = 4.2f;
    static void SetNicknameScale(engine::TextMesh& label, const std::string& name);
    // The flag image of a country id (famfamfam's 16x11 PNGs, by lower-case code), cached; none
    // for id 0, an id outside the table, or a code without an image.
    static std::shared_ptr<engine::Texture> GetCountryTextureFromID(int id);
    static std::filesystem::path& FlagFolder();

    // The form of a request, without its "hash" (exposed for the tests of the fields).
    std::map<std::string, std::string> BuildFields(WWW_MODE mode, const std::vector<std::string>& param);
    // The address a request of this build posts to; empty when none is set.
    static std::string BridgeUrl() { return domen.empty() ? std::string() : domen + "bridge.php"; }
    // http only to the loopback; https anywhere. A --server address must pass.
    static bool IsAllowedServerAddress(const std::string& url);

    // Sets the run's server address (and `domen`), as --server does.
    static void SetServerAddress(const std::string& url);
    static void ResetStatics();

private:
    engine::Routine user(WWW_MODE mode, std::vector<std::string> param);
    engine::Routine ServerConfigRoutine();
    engine::Routine RateMeRoutine(int stars, std::string comment);
    void Apply(WWW_MODE mode, const std::vector<std::string>& param, const BridgeData& data,
               std::optional<BridgeError>& error);
    void EndRequest(std::optional<BridgeError> error);
    void ShowError(const BridgeError& error);
    void ShowName();

    engine::RoutineHandle routine_;
    std::shared_ptr<engine::HttpRequest> wwwBridge;
    bool is_replaceable_ = false;
    bool running_ = false;  // a request routine is between its start and its end
    engine::Ref<Level> curr_lvl_;
    int surv_best_ = 0;
    bool is_surv_rating_ = false;
    bool is_halloween_rating_ = false;
    bool is_save_replay_ = false;
    std::string last_rate_me_result_;
};

}  // namespace game
