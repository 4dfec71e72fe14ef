/*
 * Checks a calendar type that counts whole seconds from 1/1/0001 and ends in year 9999. Text is
 * formatted and parsed back, the calendar fields are compared with an independent walk, and
 * arithmetic is pushed over month, year and range ends. Two ways of building a value are
 * contrasted: the constructor clamps bad fields, while FromFields and ParseEnUs answer nullopt.
 * The last tests convert to and from Unix time through the process time zone, which their fixture
 * sets and then restores.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/io/DateTime.h"

namespace engine {
namespace {

using std::chrono::system_clock;

// Each case is checked in both directions, so formatting and parsing have to agree on the same
// text.
TEST(IoDateTime, FormatsInTheEnUsGeneralForm) {
    struct Case {
        DateTime value;
        const char* text;
    };
    // Hours map to a 12-hour clock without a leading zero: 13 gives 1 PM, 0 gives 12 AM and 12
    // stays 12 PM. Month and day are unpadded too, but the year is filled to four digits, so 987
    // is written 0987.
    const Case cases[] = {
        {DateTime(2026, 12, 23, 13, 5, 9), "12/23/2026 1:05:09 PM"},
        {DateTime(2026, 1, 2, 0, 0, 0), "1/2/2026 12:00:00 AM"},  // midnight
        {DateTime(2026, 1, 2, 0, 0, 1), "1/2/2026 12:00:01 AM"},
        {DateTime(2026, 1, 2, 11, 59, 59), "1/2/2026 11:59:59 AM"},
        {DateTime(2026, 1, 2, 12, 0, 0), "1/2/2026 12:00:00 PM"},  // noon
        {DateTime(2026, 1, 2, 23, 59, 59), "1/2/2026 11:59:59 PM"},
        {DateTime::MinValue(), "1/1/0001 12:00:00 AM"},
        {DateTime::MaxValue(), "12/31/9999 11:59:59 PM"},
        {DateTime(987, 6, 5, 4, 3, 2), "6/5/0987 4:03:02 AM"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.ToEnUs(), c.text);
        EXPECT_EQ(DateTime::ParseEnUs(c.text), c.value) << c.text;
    }
}

TEST(IoDateTime, ParseAcceptsTheToleratedVariants) {
    struct Case {
        const char* text;
        DateTime value;
    };
    // Tolerated are leading zeros, white space around the text, lower-case am and pm, and no
    // suffix at all, in which case the hour is read as 0 to 23. 12:30 am is half past midnight,
    // hour 0.
    const Case cases[] = {
        {"01/02/2026 01:05:09 PM", DateTime(2026, 1, 2, 13, 5, 9)},
        {"  1/2/2026 1:05:09 pm\t\r\n", DateTime(2026, 1, 2, 13, 5, 9)},
        {"1/2/2026 12:30:00 am", DateTime(2026, 1, 2, 0, 30, 0)},
        {"1/2/2026 13:05:09", DateTime(2026, 1, 2, 13, 5, 9)},  // 24-hour form
        {"1/2/2026 0:00:00", DateTime(2026, 1, 2, 0, 0, 0)},
        {"1/2/2026 00:00:00", DateTime(2026, 1, 2, 0, 0, 0)},
        {"2/29/2024 11:00:00 PM", DateTime(2024, 2, 29, 23, 0, 0)},
        {"2/29/2000 1:00:00 AM", DateTime(2000, 2, 29, 1, 0, 0)},  // divisible by 400: leap
    };
    for (const Case& c : cases) EXPECT_EQ(DateTime::ParseEnUs(c.text), c.value) << c.text;
}

TEST(IoDateTime, ParseRejectsBadText) {
    // These are std::string rather than plain pointers because one entry holds a NUL byte: its
    // length of 20 is passed so that the part after the NUL reaches the parser too.
    const std::string bad[] = {
        "",
        "   ",
        "2/29/2025 1:00:00 AM",  // not a leap year
        "2/29/1900 1:00:00 AM",  // divisible by 100 only
        "4/31/2026 1:00:00 AM",
        "13/1/2026 1:00:00 AM",
        "0/1/2026 1:00:00 AM",
        "1/0/2026 1:00:00 AM",
        "1/1/0000 1:00:00 AM",
        "1/1/26 1:00:00 AM",
        "1/1/20260 1:00:00 AM",
        "123/1/2026 1:00:00 AM",
        "1/1/2026 0:00:00 AM",  // 12-hour clock has no hour 0
        "1/1/2026 13:00:00 PM",
        "1/1/2026 24:00:00",
        "1/1/2026 1:60:00 AM",
        "1/1/2026 1:00:60 AM",
        "1/1/2026 1:5:09 PM",
        "1/1/2026 1:05:9 PM",
        "1/1/2026 1:05:09 XM",
        "1/1/2026 1:05:09 PMX",
        "1/1/2026 1:05:09 P",
        "1/1/2026 1:05:09 P M",
        "1/1/2026 1:05 PM",
        "1/1/2026",
        "1/1/20261:05:09 PM",
        "1-1-2026 1:05:09 PM",
        "+1/1/2026 1:05:09 PM",
        "1/1/2026 -1:05:09 PM",
        "1/1/2026 1:05:09 PM extra",
        std::string("1/1/2026 1:05:09\0 PM", 20),
        "99999999999999999999/1/2026 1:00:00 AM",
    };
    for (const std::string& text : bad) EXPECT_EQ(DateTime::ParseEnUs(text), std::nullopt) << text;
}

// Walks every day of the range against a naive calendar written out here.
TEST(IoDateTime, CalendarMatchesANaiveDayByDayWalk) {
    // Kept apart from the code under test, so that a mistake in its leap rule cannot hide itself
    // here.
    auto leap = [](int y) { return y % 400 == 0 || (y % 4 == 0 && y % 100 != 0); };
    const int month_days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Weekdays run from 0 for Sunday to 6 for Saturday.
    int y = 1, m = 1, d = 1, day_of_year = 1, weekday = 1;  // 1/1/0001 was a Monday
    DateTime t = DateTime::MinValue();
    int64_t days = 0;
    // Assertions that stop the test are used here, since one wrong day would otherwise repeat its
    // failure for the millions of days after it.
    while (true) {
        ASSERT_EQ(t.Year(), y);
        ASSERT_EQ(t.Month(), m);
        ASSERT_EQ(t.Day(), d);
        ASSERT_EQ(t.DayOfYear(), day_of_year);
        ASSERT_EQ(t.DayOfWeek(), weekday);
        ASSERT_EQ(t.TotalSeconds(), days * 86400);
        // The walk has to stop before the AddDays below: past the last day the result is clamped,
        // so the date would no longer advance.
        if (y == 9999 && m == 12 && d == 31) break;
        // The table holds a common year; February gains its extra day here, so month 2 of 2024 has
        // 28 + 1 = 29 days.
        int length = month_days[m - 1] + (m == 2 && leap(y) ? 1 : 0);
        ++day_of_year;
        if (++d > length) {
            d = 1;
            if (++m > 12) {
                m = 1;
                ++y;
                day_of_year = 1;
            }
        }
        weekday = (weekday + 1) % 7;
        ++days;
        t = t.AddDays(1);
    }
    // The counter holds the steps taken between days, one fewer than the days visited.
    EXPECT_EQ(days + 1, 3652059);
    EXPECT_EQ(t.Date(), DateTime::MaxValue().Date());
}

TEST(IoDateTime, KnownAnchors) {
    // 719162 days lie between 1/1/0001 and 1/1/1970, and 719162 * 86400 = 62135596800.
    EXPECT_EQ(DateTime(1970, 1, 1).TotalSeconds(), 62135596800);
    // The last second of the range: 3652059 days of 86400 seconds, less one because counting
    // starts at 0.
    EXPECT_EQ(DateTime::MaxValue().TotalSeconds(), 315537897599);
    EXPECT_EQ(DateTime(2026, 12, 23).DayOfWeek(), 3);  // Wednesday
    EXPECT_EQ(DateTime(2000, 1, 1).DayOfWeek(), 6);    // Saturday
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
    EXPECT_EQ(DateTime(2025, 12, 31).DayOfYear(), 365);
    // 31 days of January, 29 of a leap February, and the first of March: 61.
    EXPECT_EQ(DateTime(2024, 3, 1).DayOfYear(), 61);
    EXPECT_EQ(DateTime(2026, 12, 23, 13, 5, 9).Date(), DateTime(2026, 12, 23));
}

TEST(IoDateTime, AddingCrossesDaysMonthsYearsAndLeapDays) {
    EXPECT_EQ(DateTime(2024, 2, 28, 23, 59, 59).AddSeconds(1), DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime(2025, 2, 28, 23, 59, 59).AddSeconds(1), DateTime(2025, 3, 1));
    EXPECT_EQ(DateTime(2026, 12, 31, 23, 59, 30).AddMinutes(1), DateTime(2027, 1, 1, 0, 0, 30));
    EXPECT_EQ(DateTime(2025, 3, 1).AddDays(-1), DateTime(2025, 2, 28));
    EXPECT_EQ(DateTime(2024, 1, 1).AddDays(366), DateTime(2025, 1, 1));
    // A negative fraction of an hour is 30 minutes back from midnight, which lands in the previous
    // year.
    EXPECT_EQ(DateTime(2026, 1, 1).AddHours(-0.5), DateTime(2025, 12, 31, 23, 30, 0));
    // Fractions round to the nearest second, halves away from zero.
    const DateTime base(2026, 6, 1, 12, 0, 0);
    EXPECT_EQ(base.AddSeconds(1.5), base.AddSeconds(2));
    EXPECT_EQ(base.AddSeconds(-1.5), base.AddSeconds(-2));
    EXPECT_EQ(base.AddSeconds(0.4), base);
    EXPECT_EQ(base.AddMinutes(0.5), DateTime(2026, 6, 1, 12, 0, 30));
    // A bare TimeSpan number is in seconds: two days on is June 3 at noon, and 60 seconds less is
    // 11:59.
    EXPECT_EQ(base + TimeSpan::FromDays(2) - TimeSpan(60), DateTime(2026, 6, 3, 11, 59, 0));
}

TEST(IoDateTime, AddingPastTheRangeClampsInsteadOfWrapping) {
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
    // An amount this large does not fit a 64-bit count of seconds, so the limit has to apply
    // before the double becomes an integer. The sign picks the end that is returned.
    EXPECT_EQ(DateTime(2026, 1, 1).AddDays(1e300), DateTime::MaxValue());
    EXPECT_EQ(DateTime(2026, 1, 1).AddDays(-1e300), DateTime::MinValue());
    // Not a number has no direction to clamp in, so the date comes back unchanged.
    EXPECT_EQ(DateTime(2026, 1, 1).AddSeconds(std::nan("")), DateTime(2026, 1, 1));
    EXPECT_EQ(DateTime::FromTotalSeconds(-5), DateTime::MinValue());
    EXPECT_EQ(DateTime::FromTotalSeconds(INT64_MAX), DateTime::MaxValue());
}

TEST(IoDateTime, DifferencesAndOrdering) {
    const DateTime a(2026, 12, 23, 13, 5, 9);
    const DateTime b(2026, 12, 24, 13, 6, 39);
    EXPECT_EQ(DateTime::TotalSecondsBetween(a, b), 86400 + 90);
    EXPECT_EQ(DateTime::TotalSecondsBetween(b, a), -(86400 + 90));
    // One day, one minute and 30 seconds make 86490 seconds, and 86490 / 60 = 1441.5; the span
    // keeps its fraction when read in larger units.
    EXPECT_DOUBLE_EQ((b - a).TotalMinutes(), 1441.5);
    EXPECT_DOUBLE_EQ((a - b).TotalSeconds(), -86490.0);
    EXPECT_DOUBLE_EQ((b - a).TotalDays(), 86490.0 / 86400.0);
    EXPECT_LT(a, b);
    EXPECT_GT(b, a);
    EXPECT_LE(a, a);
    EXPECT_NE(a, b);
    EXPECT_LT(DateTime(2025, 12, 31, 23, 59, 59), DateTime(2026, 1, 1));
    EXPECT_EQ(DateTime(), DateTime::MinValue());
}

TEST(IoDateTime, FromFieldsRejectsWhatTheConstructorClamps) {
    EXPECT_EQ(DateTime::FromFields(2025, 2, 29), std::nullopt);
    EXPECT_EQ(DateTime::FromFields(2026, 1, 1, 24), std::nullopt);
    EXPECT_EQ(DateTime::FromFields(10000, 1, 1), std::nullopt);
    EXPECT_EQ(DateTime::FromFields(2024, 2, 29, 23, 59, 59), DateTime(2024, 2, 29, 23, 59, 59));
    // The day is clamped to the length of its own month, so February 30 of a common year becomes
    // the 28th.
    EXPECT_EQ(DateTime(2025, 2, 30), DateTime(2025, 2, 28));
    // Every field is limited by itself with no carry into the next: month 13 becomes 12, hour 25
    // becomes 23, minute -1 becomes 0 and second 99 becomes 59.
    EXPECT_EQ(DateTime(2026, 13, 1, 25, -1, 99), DateTime(2026, 12, 1, 23, 0, 59));
}

TEST(IoDateTime, TotalSecondsRoundTripForTheVirtualClock) {
    // Both ends of the range are included, as an offset error of one would show there as clamping.
    for (int64_t s : {int64_t{0}, int64_t{1}, int64_t{63900000000}, int64_t{315537897599}}) {
        EXPECT_EQ(DateTime::FromTotalSeconds(s).TotalSeconds(), s);
    }
    const DateTime start = *DateTime::ParseEnUs("12/23/2026 11:59:30 PM");
    EXPECT_EQ(DateTime::FromTotalSeconds(start.TotalSeconds() + 45).ToEnUs(), "12/24/2026 12:00:15 AM");
}

// Conversions through the local zone, with TZ set to POSIX rules that need no zone database.
class IoDateTimeLocal : public ::testing::Test {
protected:
    // The value is copied into a string because the pointer from getenv may stop being valid once
    // setenv changes the variable.
    void SetUp() override {
        if (const char* tz = std::getenv("TZ")) saved_ = tz;
    }
    // A variable that was not set is removed again rather than set to some value, so later tests
    // see the zone they started with.
    void TearDown() override {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        // The C library caches the zone rules; tzset makes it read the restored variable.
        tzset();
    }
    static void Zone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }

private:
    // Empty when TZ was not set before the test.
    std::optional<std::string> saved_;
};

TEST_F(IoDateTimeLocal, UnixSecondsGoThroughTheLocalZone) {
    Zone("UTC0");
    EXPECT_EQ(DateTime::FromUnixSeconds(0), DateTime(1970, 1, 1));
    // A POSIX offset is what is added to local time to reach UTC, so places east of it carry a
    // minus sign.
    Zone("XYZ-3");  // three hours east of UTC
    EXPECT_EQ(DateTime::FromUnixSeconds(0), DateTime(1970, 1, 1, 3, 0, 0));
    EXPECT_EQ(DateTime(1970, 1, 1, 3, 0, 0).ToUnixSeconds(), 0);
}

TEST_F(IoDateTimeLocal, SummerTimeIsDecidedByTheDate) {
    // Summer time runs from the second Sunday of March to the first Sunday of November.
    Zone("EST5EDT,M3.2.0,M11.1.0");
    // Noon in July is summer time (UTC-4), noon in January is not (UTC-5).
    EXPECT_EQ(DateTime(2026, 7, 1, 12, 0, 0).ToUnixSeconds(), 1782921600);
    // Noon at UTC-5 is 17:00 UTC. Taking the zone's current offset instead of the one for the date
    // would make one of these two cases an hour wrong, whatever the season of the test run.
    EXPECT_EQ(DateTime(2026, 1, 15, 12, 0, 0).ToUnixSeconds(), 1768496400);
    EXPECT_EQ(DateTime::FromUnixSeconds(1782921600), DateTime(2026, 7, 1, 12, 0, 0));
    EXPECT_EQ(DateTime::FromUnixSeconds(1768496400), DateTime(2026, 1, 15, 12, 0, 0));
}

TEST_F(IoDateTimeLocal, TimePointsDropSubSecondsTowardsThePast) {
    Zone("UTC0");
    using std::chrono::milliseconds;
    const auto epoch = system_clock::from_time_t(0);
    // Rounding goes down, not towards zero: 999 ms after the epoch is still second 0, while 1 ms
    // before it already belongs to second -1. Plain truncation would turn both into 1970.
    EXPECT_EQ(DateTime::FromTimePoint(epoch + milliseconds(999)), DateTime(1970, 1, 1));
    EXPECT_EQ(DateTime::FromTimePoint(epoch - milliseconds(1)), DateTime(1969, 12, 31, 23, 59, 59));
    const DateTime t(2026, 12, 23, 13, 5, 9);
    EXPECT_EQ(DateTime::FromTimePoint(t.ToTimePoint()), t);
    EXPECT_EQ(t.ToTimePoint() - epoch, std::chrono::seconds(t.ToUnixSeconds()));
    // The clock cannot hold years 1 or 9999; the ends clamp rather than wrap around.
    EXPECT_LT(DateTime::MinValue().ToTimePoint(), epoch);
    EXPECT_GT(DateTime::MaxValue().ToTimePoint(), epoch);
    // Unix seconds have room for the whole range, so unlike time points the two ends come back
    // exactly.
    EXPECT_EQ(DateTime::FromUnixSeconds(DateTime::MinValue().ToUnixSeconds()), DateTime::MinValue());
    EXPECT_EQ(DateTime::FromUnixSeconds(DateTime::MaxValue().ToUnixSeconds()), DateTime::MaxValue());
}

}  // namespace
}  // namespace engine
