#include "model/date_time.h"

#include <cstdint>
#include <cstdio>
#include <ctime>

namespace boxvane {
namespace {

bool isLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeap(year) ? 29 : kDays[month - 1];
}

// A cursor over the text; every reader leaves it unchanged on failure.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool atEnd() const { return pos_ == text_.size(); }
  char peek() const { return atEnd() ? '\0' : text_[pos_]; }

  bool accept(char c) {
    if (peek() != c) return false;
    ++pos_;
    return true;
  }

  // Exactly n decimal digits.
  bool digits(int n, int& out) {
    if (text_.size() - pos_ < static_cast<std::size_t>(n)) return false;
    int value = 0;
    for (int i = 0; i < n; ++i) {
      const char c = text_[pos_ + i];
      if (c < '0' || c > '9') return false;
      value = value * 10 + (c - '0');
    }
    pos_ += n;
    out = value;
    return true;
  }

  // One to six digits of a fraction of a second, as microseconds.
  bool fraction(int& micros) {
    int value = 0;
    int count = 0;
    while (!atEnd() && peek() >= '0' && peek() <= '9') {
      if (++count > 6) return false;
      value = value * 10 + (text_[pos_++] - '0');
    }
    if (count == 0) return false;
    for (int i = count; i < 6; ++i) value *= 10;
    micros = value;
    return true;
  }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
};

// "Z", "+HH", "+HHMM" or "+HH:MM" (either sign); read and dropped.
bool skipZone(Reader& in) {
  if (in.accept('Z') || in.accept('z')) return true;
  if (!in.accept('+') && !in.accept('-')) return false;
  int hours = 0;
  int minutes = 0;
  if (!in.digits(2, hours)) return false;
  if (in.atEnd()) return hours <= 23;
  in.accept(':');
  return in.digits(2, minutes) && hours <= 23 && minutes <= 59;
}

#if defined(_WIN32)
// The Gregorian calendar repeats every 400 years: 146097 days, whole weeks.
constexpr std::int64_t kSecondsPer400Years = 146097LL * 86400;
#endif

// The local calendar fields of an instant in whole seconds since the epoch.
bool localCalendar(std::int64_t seconds, std::tm& local) {
#if defined(_WIN32)
  // The C runtime of Windows knows no local time before 1970 (nor after
  // 3000): the instant is taken into 1970..2370 by whole 400-year cycles,
  // which keep date, weekday and time of day, and the years are given back.
  // The zone's rules of the year reached apply, as Windows keeps no older.
  std::int64_t cycles = seconds / kSecondsPer400Years;
  if (seconds % kSecondsPer400Years < 0) --cycles;
  const auto clock = static_cast<std::time_t>(seconds - cycles * kSecondsPer400Years);
  if (localtime_s(&local, &clock) != 0) return false;
  local.tm_year += static_cast<int>(cycles * 400);
  return true;
#else
  const auto clock = static_cast<std::time_t>(seconds);
  return localtime_r(&clock, &local) != nullptr;
#endif
}

}  // namespace

std::string LocalDateTime::toIso() const {
  char text[96];
  if (microsecond % 1000 == 0) {
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", year, month, day, hour,
                  minute, second, microsecond / 1000);
  } else {
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%06d", year, month, day, hour,
                  minute, second, microsecond);
  }
  return text;
}

std::optional<LocalDateTime> LocalDateTime::parseIso(std::string_view text) {
  Reader in(text);
  LocalDateTime t;
  if (!in.digits(4, t.year) || !in.accept('-') || !in.digits(2, t.month) || !in.accept('-') ||
      !in.digits(2, t.day)) {
    return std::nullopt;
  }
  if (in.accept('T') || in.accept('t') || in.accept(' ')) {
    if (!in.digits(2, t.hour) || !in.accept(':') || !in.digits(2, t.minute)) return std::nullopt;
    if (in.accept(':')) {
      if (!in.digits(2, t.second)) return std::nullopt;
      if ((in.accept('.') || in.accept(',')) && !in.fraction(t.microsecond)) return std::nullopt;
    }
    if (!in.atEnd() && !skipZone(in)) return std::nullopt;
  }
  if (!in.atEnd()) return std::nullopt;
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > daysInMonth(t.year, t.month) ||
      t.hour > 23 || t.minute > 59 || t.second > 59) {
    return std::nullopt;
  }
  return t;
}

LocalDateTime localDateTimeFromEpochMicros(std::int64_t epochMicros) {
  // Floor division keeps the fraction positive before the epoch.
  std::int64_t seconds = epochMicros / 1'000'000;
  std::int64_t rest = epochMicros % 1'000'000;
  if (rest < 0) {
    rest += 1'000'000;
    --seconds;
  }
  std::tm local{};
  if (!localCalendar(seconds, local)) return LocalDateTime{};
  LocalDateTime t;
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  t.second = local.tm_sec > 59 ? 59 : local.tm_sec;
  t.microsecond = static_cast<int>(rest);
  return t;
}

}  // namespace boxvane
