/*
 * Turns one count of seconds since 1/1/0001 into calendar fields, local Unix time and en-US text,
 * and back. The quotient by 86400, shifted by kEpochDay, is a day number that the two civil
 * conversions translate to and from year, month and day; the remainder is the time of day. The
 * getters decode the count afresh on each call. Construction, parsing and arithmetic check or
 * clamp before storing, so the count stays within 0..kMaxSeconds, and the plain divisions rely on
 * it not being negative.
 */
#include "engine/io/DateTime.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

constexpr int64_t kSecondsPerDay = 86400;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
constexpr int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years run from March here, so the leap day falls at a year's end and January and February
    // count to the year before. For 1970-01-01: y = 1969, era 4, yoe 369, doy 306, doe 135080, and
    // 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    // Integer division truncates towards zero; the - 399 makes it round down for negative years,
    // which keeps yoe from going negative.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;                                    // [0, 399]
    // (153 * mp + 2) / 5 is the number of days before month mp counted from March: 0 for March, 31
    // for April, 61 for May.
    const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;  // [0, 365]
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;            // [0, 146096]
    return era * 146097 + doe - 719468;
}

struct Civil {
    int year, month, day;
};

// The inverse of DaysFromCivil, working from the 400-year era down to the day with the same
// March-based year.
constexpr Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;                                       // [0, 146096]
    // Leap days are taken out before dividing by 365. Day 1460, the leap day closing the first
    // four years, gives 1459 / 365 = 3 and so stays in year 3; day 1461 gives 1460 / 365 = 4.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // [0, 399]
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);                // [0, 365]
    // Undoes the month formula: doy 30 gives 152 / 153 = 0 (March 31), doy 31 gives 157 / 153 = 1
    // (April 1).
    const int64_t mp = (5 * doy + 2) / 153;                                     // [0, 11]
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // January and February get back the year that the March-based count took from them.
    return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

// This is negative (-719162), so it is subtracted to reach a DateTime's day count and added to get
// back to 1970-based days.
constexpr int64_t kEpochDay = DaysFromCivil(1, 1, 1);  // 1/1/0001 in days since 1970
constexpr int64_t kMaxSeconds =
    (DaysFromCivil(9999, 12, 31) - kEpochDay) * kSecondsPerDay + kSecondsPerDay - 1;
// Unix time of MinValue when the local zone is UTC; only used to keep values in range.
constexpr int64_t kUnixOfMin = kEpochDay * kSecondsPerDay;

// Does no checking: callers pass fields that are already in range. The 64-bit day term makes the
// whole sum 64-bit.
int64_t ToSeconds(int year, int month, int day, int hour, int minute, int second) {
    return (DaysFromCivil(year, month, day) - kEpochDay) * kSecondsPerDay + hour * 3600 + minute * 60 +
           second;
}

Civil CivilOf(int64_t seconds) {
    return CivilFromDays(seconds / kSecondsPerDay + kEpochDay);
}

// A text cursor for ParseEnUs.
struct Reader {
    std::string_view s;
    size_t at = 0;

    // `at` never passes s.size(), so equality is enough to detect the end.
    bool Done() const { return at == s.size(); }
    bool Eat(char c) {
        if (at < s.size() && s[at] == c) {
            ++at;
            return true;
        }
        return false;
    }
    // Returns whether anything was skipped, which lets the caller insist on a separator.
    bool Spaces() {
        size_t from = at;
        while (at < s.size() && (s[at] == ' ' || s[at] == '\t')) ++at;
        return at > from;
    }
    // Between min_digits and max_digits decimal digits.
    bool Number(int min_digits, int max_digits, int& out) {
        int count = 0;
        out = 0;
        // Stopping at max_digits also keeps `out` from overflowing. With a maximum of 2, "123"
        // reads 12, then the leftover 3 makes the call fail.
        while (at < s.size() && count < max_digits && s[at] >= '0' && s[at] <= '9') {
            out = out * 10 + (s[at] - '0');
            ++at;
            ++count;
        }
        if (at < s.size() && s[at] >= '0' && s[at] <= '9') return false;  // too many digits
        return count >= min_digits;
    }
};

std::string_view TrimSpace(std::string_view s) {
    auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
    };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    year = std::clamp(year, 1, 9999);
    month = std::clamp(month, 1, 12);
    // Needs the year and month already clamped: DaysInMonth gives 0 for a bad month, and
    // std::clamp must not get an upper bound below its lower one.
    day = std::clamp(day, 1, DaysInMonth(year, month));
    seconds_ = ToSeconds(year, month, day, std::clamp(hour, 0, 23), std::clamp(minute, 0, 59),
                         std::clamp(second, 0, 59));
}

std::optional<DateTime> DateTime::FromFields(int year, int month, int day, int hour, int minute, int second) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    // The second argument only selects the private constructor that takes a raw count; its value
    // is ignored.
    return DateTime(ToSeconds(year, month, day, hour, minute, second), 0);
}

DateTime DateTime::MaxValue() {
    return DateTime(kMaxSeconds, 0);
}

DateTime DateTime::FromTotalSeconds(int64_t seconds) {
    return DateTime(std::clamp<int64_t>(seconds, 0, kMaxSeconds), 0);
}

DateTime DateTime::FromUnixSeconds(int64_t unix_seconds) {
    // Keep time_t and struct tm's int year well inside their range; the zone offset is < 1 day.
    constexpr int64_t kSlack = 2 * kSecondsPerDay;
    // Only values clearly outside are settled here. Those within two days of either end depend on
    // the zone offset and are decided by the local year below.
    if (unix_seconds < kUnixOfMin - kSlack) return MinValue();
    if (unix_seconds > kUnixOfMin + kMaxSeconds + kSlack) return MaxValue();
    std::time_t t = static_cast<std::time_t>(unix_seconds);
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return MinValue();
    int year = tm.tm_year + 1900;
    if (year < 1) return MinValue();
    if (year > 9999) return MaxValue();
    // A leap second reported as 60 is stored as 59, since a stored minute has 60 seconds.
    return DateTime(
        ToSeconds(year, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, std::min(tm.tm_sec, 59)), 0);
}

int64_t DateTime::ToUnixSeconds() const {
    Civil c = CivilOf(seconds_);
    std::tm tm{};
    tm.tm_year = c.year - 1900;
    tm.tm_mon = c.month - 1;
    tm.tm_mday = c.day;
    int64_t in_day = seconds_ % kSecondsPerDay;
    tm.tm_hour = static_cast<int>(in_day / 3600);
    // 47109 seconds into the day is 13:05:09: 47109 / 60 = 785 whole minutes, and 785 % 60 = 5.
    tm.tm_min = static_cast<int>(in_day / 60 % 60);
    tm.tm_sec = static_cast<int>(in_day % 60);
    tm.tm_isdst = -1;  // let the zone rules decide whether summer time applies
    return static_cast<int64_t>(std::mktime(&tm));
}

DateTime DateTime::FromTimePoint(std::chrono::system_clock::time_point time) {
    // floor, unlike duration_cast, also rounds times before 1970 towards the past: -0.5 s becomes
    // -1, not 0.
    return FromUnixSeconds(std::chrono::floor<std::chrono::seconds>(time.time_since_epoch()).count());
}

std::chrono::system_clock::time_point DateTime::ToTimePoint() const {
    // The system clock counts nanoseconds in 64 bits (about 1678..2261): clamp to what it holds.
    using Clock = std::chrono::system_clock;
    const int64_t limit =
        std::chrono::duration_cast<std::chrono::seconds>(Clock::duration::max()).count() - 1;
    const int64_t unix_seconds = std::clamp<int64_t>(ToUnixSeconds(), -limit, limit);
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(unix_seconds)));
}

int DateTime::Year() const {
    return CivilOf(seconds_).year;
}
int DateTime::Month() const {
    return CivilOf(seconds_).month;
}
int DateTime::Day() const {
    return CivilOf(seconds_).day;
}
int DateTime::Hour() const {
    return static_cast<int>(seconds_ % kSecondsPerDay / 3600);
}
int DateTime::Minute() const {
    // A day is a whole number of hours, so the remainder by 3600 needs no split into days first.
    return static_cast<int>(seconds_ % 3600 / 60);
}
int DateTime::Second() const {
    return static_cast<int>(seconds_ % 60);
}

int DateTime::DayOfYear() const {
    int64_t day = seconds_ / kSecondsPerDay + kEpochDay;
    return static_cast<int>(day - DaysFromCivil(CivilFromDays(day).year, 1, 1)) + 1;
}

int DateTime::DayOfWeek() const {
    // 1/1/0001 was a Monday.
    return static_cast<int>((seconds_ / kSecondsPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
    return DateTime(seconds_ - seconds_ % kSecondsPerDay, 0);
}

DateTime DateTime::AddSeconds(double seconds) const {
    // NaN would pass both range tests below and reach the integer cast, which is undefined for it.
    // Infinities are caught by those tests.
    if (std::isnan(seconds)) return *this;
    // Doubles hold every second of the range exactly, so the sum is exact before clamping.
    double target = static_cast<double>(seconds_) + std::round(seconds);
    if (target <= 0) return MinValue();
    if (target >= static_cast<double>(kMaxSeconds)) return MaxValue();
    return DateTime(static_cast<int64_t>(target), 0);
}

DateTime DateTime::AddMinutes(double minutes) const {
    // Scaling comes first, so rounding happens once, on seconds: 0.01 minutes is 0.6 s and adds 1
    // s.
    return AddSeconds(minutes * 60.0);
}
DateTime DateTime::AddHours(double hours) const {
    return AddSeconds(hours * 3600.0);
}
DateTime DateTime::AddDays(double days) const {
    // A day is a fixed 86400 seconds here; summer time changes play no part.
    return AddSeconds(days * 86400.0);
}

std::string DateTime::ToEnUs() const {
    Civil c = CivilOf(seconds_);
    int hour = Hour();
    // Hour 0 shows as 12 AM, 12 as 12 PM and 13 as 1 PM.
    int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    char buffer[40];
    // The year is padded to four digits because ParseEnUs accepts no fewer. The longest result has
    // 22 characters, well within the buffer.
    std::snprintf(buffer, sizeof buffer, "%d/%d/%04d %d:%02d:%02d %s", c.month, c.day, c.year, hour12,
                  Minute(), Second(), hour < 12 ? "AM" : "PM");
    return buffer;
}

std::optional<DateTime> DateTime::ParseEnUs(std::string_view text) {
    Reader r{TrimSpace(text)};
    int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (!r.Number(1, 2, month) || !r.Eat('/') || !r.Number(1, 2, day) || !r.Eat('/') || !r.Number(4, 4, year))
        return std::nullopt;
    if (!r.Spaces()) return std::nullopt;
    if (!r.Number(1, 2, hour) || !r.Eat(':') || !r.Number(2, 2, minute) || !r.Eat(':') ||
        !r.Number(2, 2, second))
        return std::nullopt;
    if (r.Done()) return FromFields(year, month, day, hour, minute, second);  // 24-hour form

    // Exactly two characters must remain, which also makes the two index reads below valid.
    if (!r.Spaces() || r.s.size() - r.at != 2) return std::nullopt;
    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    char half = upper(r.s[r.at]);
    if ((half != 'A' && half != 'P') || upper(r.s[r.at + 1]) != 'M') return std::nullopt;
    if (hour < 1 || hour > 12) return std::nullopt;
    // 12 AM becomes 0, 12 PM becomes 12 and 1 PM becomes 13.
    hour = hour % 12 + (half == 'P' ? 12 : 0);
    return FromFields(year, month, day, hour, minute, second);
}

}  // namespace engine
