// Reading and checking a bridge reply: nothing here trusts the text it is given.
#include <stdexcept>

#include "engine/io/Json.h"
#include "game/online/BridgePHP.h"
#include "protocol/Signing.h"

namespace game {
namespace {

using engine::Json;

// A member of the wrong type fails the whole reading, as the object reader does.
int IntOf(const Json& j, const char* name) {
    const auto it = j.find(name);
    if (it == j.end() || it->is_null()) return 0;
    if (!it->is_number()) throw std::runtime_error(std::string("\"") + name + "\" is not a number");
    const double v = it->get<double>();
    if (v < -2147483648.0 || v > 2147483647.0)
        throw std::runtime_error(std::string("\"") + name + "\" is out of range");
    return static_cast<int>(v);
}

std::string TextOf(const Json& j, const char* name) {
    const auto it = j.find(name);
    if (it == j.end() || it->is_null()) return {};
    if (!it->is_string()) throw std::runtime_error(std::string("\"") + name + "\" is not a text");
    return it->get<std::string>();
}

const Json& ObjectOf(const Json& j, const char* what) {
    if (!j.is_object()) throw std::runtime_error(std::string(what) + " is not an object");
    return j;
}

std::vector<Rating> RatingsOf(const Json& list, const char* name) {
    if (!list.is_array()) throw std::runtime_error(std::string("\"") + name + "\" is not a list");
    std::vector<Rating> out;
    for (const auto& r : list) {
        ObjectOf(r, name);
        out.push_back({IntOf(r, "pos"), IntOf(r, "id"), TextOf(r, "name"), IntOf(r, "country_id"),
                       IntOf(r, "points"), IntOf(r, "pumpkins")});
    }
    return out;
}

}  // namespace

ReplyRead ReadBridgeData(const std::string& text, BridgeData& out, std::string* error) {
    out = {};
    std::string parse_error;
    const auto json = engine::ParseJson(text, &parse_error);
    if (!json) {
        if (error) *error = parse_error;
        return ReplyRead::Failed;
    }
    if (json->is_null()) return ReplyRead::NoObject;
    try {
        const Json& j = ObjectOf(*json, "the reply");
        if (const auto it = j.find("player"); it != j.end() && !it->is_null()) {
            const Json& p = ObjectOf(*it, "\"player\"");
            out.player = Player{IntOf(p, "id"),         IntOf(p, "sid"),        TextOf(p, "name"),
                                TextOf(p, "save_time"), IntOf(p, "country_id"), IntOf(p, "rnd_key")};
        }
        if (const auto it = j.find("replays"); it != j.end() && !it->is_null()) {
            if (!it->is_array()) throw std::runtime_error("\"replays\" is not a list");
            std::vector<Replay> list;
            for (const auto& r : *it) {
                ObjectOf(r, "a replay");
                list.push_back({IntOf(r, "pos"), IntOf(r, "id"), IntOf(r, "user_id"), TextOf(r, "name"),
                                IntOf(r, "time"), IntOf(r, "points"), TextOf(r, "path")});
            }
            out.replays = std::move(list);
        }
        for (auto [name, slot] :
             {std::pair{"rating", &out.rating}, std::pair{"rating_surv", &out.rating_surv},
              std::pair{"rating_halloween", &out.rating_halloween}}) {
            if (const auto it = j.find(name); it != j.end() && !it->is_null()) *slot = RatingsOf(*it, name);
        }
        if (j.contains("replay_path") && !j["replay_path"].is_null())
            out.replay_path = TextOf(j, "replay_path");
        if (j.contains("save") && !j["save"].is_null()) out.save = TextOf(j, "save");
        if (j.contains("hash") && !j["hash"].is_null()) out.hash = TextOf(j, "hash");
    } catch (const std::exception& e) {
        out = {};
        if (error) *error = e.what();
        return ReplyRead::Failed;
    }
    return ReplyRead::Object;
}

bool VerifyBridgeReply(const std::string& text, const BridgeData& data, const std::string& secret) {
    // A missing "hash" never matches, not even the empty digest of a reply without members.
    if (!data.hash) return false;
    return *data.hash == protocol::ExpectedReplyDigest(text, secret);
}

std::string HttpErrorName(const engine::HttpRequest& request) {
    const std::string& e = request.error;
    for (const char* code : {"403", "404", "500", "503"})
        if (e.find(code) != std::string::npos) return "ERROR_UNAVAILABLE";
    // Nothing listening at the address: the server is down, not the player's connection.
    if (request.isConnectFailure) return "ERROR_UNAVAILABLE";
    return "ERROR_INTERNET";
}

std::string UnreadableReplyName(const std::string& text) {
    return text.find("security_error") != std::string::npos ? "ERROR_SECURITY" : "ERROR_UNKNOWN";
}

}  // namespace game
