#include "server/web/PublicPage.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "protocol/Countries.h"

namespace server {

namespace {

struct Board {
    const char* key;
    const char* title;
    const char* column;
    RatingTab tab;
};

const Board kBoards[] = {{"grand_total", "Points", "Points", RatingTab::grand_total},
                         {"kill_zombies", "Zombies", "Zombies", RatingTab::kill_zombies},
                         {"kill_birds", "Birds", "Birds", RatingTab::kill_birds},
                         {"flips", "Flips", "Flips", RatingTab::flips},
                         {"survive", "Survival", "Distance (m)", RatingTab::survive}};

constexpr const char* kStyle =
    "body{margin:0;font-family:'DejaVu Sans',sans-serif;background:#1d1a24;color:#f2e6d0}"
    "header{background:#2b2533;padding:14px 24px;border-bottom:3px solid #f28c28}"
    "h1{margin:0;font-size:26px;color:#f7b04a}h2{font-size:20px;margin:18px 0 10px}"
    "main{padding:8px 24px 32px;max-width:860px}nav{margin:10px 0}"
    "nav a{display:inline-block;margin:3px 6px 3px 0;padding:5px 10px;border-radius:6px;background:#3a3244;"
    "color:#f2e6d0;text-decoration:none;font-size:14px}nav a.on{background:#f28c28;color:#1d1a24}"
    "table{border-collapse:collapse;width:100%}th,td{padding:6px 10px;text-align:left}"
    "th{color:#f7b04a;border-bottom:2px solid #4a4155}tr:nth-child(even) td{background:#26212e}"
    "td.n,th.n{text-align:right;font-variant-numeric:tabular-nums}img{vertical-align:middle;margin-right:6px}"
    ".pages a{color:#f7b04a;margin-right:14px}.empty{color:#9a8fa6}";

int IntParam(const std::map<std::string, std::string>& query, const char* name, int fallback, bool* bad) {
    const auto it = query.find(name);
    if (it == query.end()) return fallback;
    int v = 0;
    const auto& s = it->second;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) *bad = true;
    return v;
}

std::string Flag(int country_id) {
    std::string code(protocol::CountryCode(country_id));
    if (code.empty()) return {};
    for (auto& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "<img src=\"/vr2/flags/" + code + ".png\" width=\"16\" height=\"11\" alt=\"" + HtmlEscape(code) +
           "\">";
}

void Nav(std::ostringstream& out, const std::string& board, int level) {
    out << "<nav>";
    for (const Board& b : kBoards)
        out << "<a href=\"/vr2/top?board=" << b.key << "\""
            << (level < 0 && board == b.key ? " class=\"on\"" : "") << ">" << b.title << "</a>";
    out << "</nav><nav>";
    for (int id = 1; id < kLevelCount; ++id)
        out << "<a href=\"/vr2/top?level=" << id << "\"" << (level == id ? " class=\"on\"" : "") << ">Level "
            << id << "</a>";
    out << "</nav>";
}

void Pages(std::ostringstream& out, const std::string& base, int page, bool more) {
    out << "<p class=\"pages\">";
    if (page > 1) out << "<a href=\"" << base << "&amp;page=" << page - 1 << "\">&larr; Previous</a>";
    out << "Page " << page;
    if (more && page < kMaxPage)
        out << " <a href=\"" << base << "&amp;page=" << page + 1 << "\">Next &rarr;</a>";
    out << "</p>";
}

Reply Html(int status, const std::string& body) {
    return Reply{status, body, "text/html; charset=utf-8", "-"};
}

}  // namespace

std::string HtmlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string RaceTimeText(int64_t hundredths) {
    if (hundredths < 0) hundredths = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld.%02lld", static_cast<long long>(hundredths / 6000),
                  static_cast<long long>(hundredths / 100 % 60), static_cast<long long>(hundredths % 100));
    return text;
}

Reply PublicLeaderboardPage(Storage& storage, const std::map<std::string, std::string>& query) {
    bool bad = false;
    const int page = IntParam(query, "page", 1, &bad);
    const int level = IntParam(query, "level", -1, &bad);
    const std::string board = query.count("board") ? query.at("board") : "grand_total";
    const Board* chosen = nullptr;
    for (const Board& b : kBoards)
        if (board == b.key) chosen = &b;
    if (bad || page < 1 || page > kMaxPage || (query.count("level") && (level < 1 || level >= kLevelCount)) ||
        (level < 0 && !chosen))
        return Html(404, "<!DOCTYPE html><html><body><p>No such page.</p></body></html>");

    std::ostringstream out;
    out << "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>Rotten Road "
           "leaderboards</title>"
        << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><style>" << kStyle
        << "</style></head><body><header><h1>Rotten Road leaderboards</h1></header><main>";
    Nav(out, board, level);
    // One row past the page says whether there is a next one.
    const int want = page * kPageRows + 1;
    const size_t first = static_cast<size_t>((page - 1) * kPageRows);
    bool more = false;
    if (level >= 0) {
        const auto rows = storage.Replays(level, want);
        out << "<h2>Level " << level << ": best times</h2>";
        if (rows.size() <= first) {
            out << "<p class=\"empty\">No times yet.</p>";
        } else {
            out << "<table><tr><th>#</th><th>Player</th><th class=\"n\">Time</th><th "
                   "class=\"n\">Points</th></tr>";
            for (size_t i = first; i < rows.size() && i < first + kPageRows; ++i)
                out << "<tr><td>" << i + 1 << "</td><td>" << HtmlEscape(rows[i].name)
                    << "</td><td class=\"n\">" << RaceTimeText(rows[i].time) << "</td><td class=\"n\">"
                    << rows[i].points << "</td></tr>";
            out << "</table>";
        }
        more = rows.size() > first + kPageRows;
        Pages(out, "/vr2/top?level=" + std::to_string(level), page, more);
    } else {
        const auto rows = storage.Rating(chosen->tab, 0, want);
        out << "<h2>" << chosen->title << ": the world</h2>";
        if (rows.size() <= first) {
            out << "<p class=\"empty\">No players yet.</p>";
        } else {
            out << "<table><tr><th>#</th><th>Player</th><th class=\"n\">" << chosen->column << "</th></tr>";
            for (size_t i = first; i < rows.size() && i < first + kPageRows; ++i)
                out << "<tr><td>" << rows[i].pos << "</td><td>" << Flag(rows[i].country_id)
                    << HtmlEscape(rows[i].name) << "</td><td class=\"n\">" << rows[i].points << "</td></tr>";
            out << "</table>";
        }
        more = rows.size() > first + kPageRows;
        Pages(out, std::string("/vr2/top?board=") + chosen->key, page, more);
    }
    out << "</main></body></html>";
    return Html(200, out.str());
}

Reply FlagImage(const std::filesystem::path& folder, const std::string& file_name) {
    const Reply missing{404, "not_found", "text/plain", "-"};
    // Two lower-case letters and ".png": nothing else reaches the file system.
    if (file_name.size() != 6 || !std::islower(static_cast<unsigned char>(file_name[0])) ||
        !std::islower(static_cast<unsigned char>(file_name[1])) || file_name.substr(2) != ".png")
        return missing;
    std::ifstream in(folder / file_name, std::ios::binary);
    if (!in) return missing;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return Reply{200, bytes.str(), "image/png", "-"};
}

}  // namespace server
