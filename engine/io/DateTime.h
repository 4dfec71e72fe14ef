#pragma once
// A local calendar date and time to the second, proleptic Gregorian, years 1..9999. Stored as a
// count of seconds since 1/1/0001 12:00:00 AM, so comparing and adding are plain integer work and
// the value carries no time zone: conversion to and from the system clock goes through the local
// zone (localtime_r / mktime) at the edges only.
#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A signed length of time in whole seconds.
class TimeSpan {
public:
    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t seconds) : seconds_(seconds) {}
    static constexpr TimeSpan FromMinutes(int64_t minutes) { return TimeSpan(minutes * 60); }
    static constexpr TimeSpan FromHours(int64_t hours) { return TimeSpan(hours * 3600); }
    static constexpr TimeSpan FromDays(int64_t days) { return TimeSpan(days * 86400); }

    constexpr int64_t Seconds() const { return seconds_; }
    constexpr double TotalSeconds() const { return static_cast<double>(seconds_); }
    constexpr double TotalMinutes() const { return static_cast<double>(seconds_) / 60.0; }
    constexpr double TotalHours() const { return static_cast<double>(seconds_) / 3600.0; }
    constexpr double TotalDays() const { return static_cast<double>(seconds_) / 86400.0; }

    constexpr TimeSpan operator-() const { return TimeSpan(-seconds_); }
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(seconds_ + other.seconds_); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(seconds_ - other.seconds_); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    int64_t seconds_ = 0;
};

class DateTime {
public:
    // 1/1/0001 12:00:00 AM.
    constexpr DateTime() = default;
    // Out-of-range fields are clamped into range (Feb 30 reads as the month's last day); use
    // FromFields to have them rejected instead.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static std::optional<DateTime> FromFields(int year, int month, int day, int hour = 0, int minute = 0,
                                              int second = 0);
    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue();  // 12/31/9999 11:59:59 PM

    // The plain count of seconds since MinValue, with no time zone involved: what the virtual
    // clock and saved values use. Out-of-range counts are clamped to MinValue..MaxValue.
    static DateTime FromTotalSeconds(int64_t seconds);
    int64_t TotalSeconds() const { return seconds_; }

    // Through the local time zone. Fractions of a second are dropped (rounded towards the past).
    static DateTime FromTimePoint(std::chrono::system_clock::time_point time);
    std::chrono::system_clock::time_point ToTimePoint() const;
    // Seconds since the Unix epoch, through the local time zone, as time_t counts them.
    static DateTime FromUnixSeconds(int64_t unix_seconds);
    int64_t ToUnixSeconds() const;

    int Year() const;
    int Month() const;      // 1..12
    int Day() const;        // 1..31
    int Hour() const;       // 0..23
    int Minute() const;     // 0..59
    int Second() const;     // 0..59
    int DayOfYear() const;  // 1..366
    int DayOfWeek() const;  // 0 = Sunday .. 6 = Saturday
    DateTime Date() const;  // the same day at midnight

    // Whole seconds; fractions round to the nearest second, halves away from zero. Results past
    // either end of the range are clamped to MinValue / MaxValue.
    [[nodiscard]] DateTime AddSeconds(double seconds) const;
    [[nodiscard]] DateTime AddMinutes(double minutes) const;
    [[nodiscard]] DateTime AddHours(double hours) const;
    [[nodiscard]] DateTime AddDays(double days) const;

    // b - a in seconds.
    static int64_t TotalSecondsBetween(DateTime a, DateTime b) { return b.seconds_ - a.seconds_; }
    TimeSpan operator-(DateTime other) const { return TimeSpan(seconds_ - other.seconds_); }
    DateTime operator+(TimeSpan span) const { return AddSeconds(static_cast<double>(span.Seconds())); }
    DateTime operator-(TimeSpan span) const { return AddSeconds(-static_cast<double>(span.Seconds())); }
    constexpr auto operator<=>(const DateTime&) const = default;

    // "M/D/YYYY h:mm:ss AM", e.g. "12/23/2026 1:05:09 PM".
    std::string ToEnUs() const;
    std::string ToString() const { return ToEnUs(); }

    // Reads the ToEnUs form; also accepts leading zeros on month, day and hour, surrounding
    // whitespace, lower-case am/pm and the 24-hour form "M/D/YYYY H:mm:ss" without AM/PM. The year
    // has four digits, minutes and seconds two. Any other text, or a date or time that does not
    // exist, gives nullopt.
    static std::optional<DateTime> ParseEnUs(std::string_view text);

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

private:
    constexpr explicit DateTime(int64_t seconds, int) : seconds_(seconds) {}

    int64_t seconds_ = 0;
};

}  // namespace engine
