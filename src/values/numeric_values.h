#pragma once
// The plain numeric and logical values: numbers, whole numbers, record ids,
// flags, percentages, money and times of day.

#include <cstdint>
#include <string>
#include <string_view>

#include "values/s_val.h"

namespace primavera {

// A plain number, shown with two decimals.
class s_double final : public s_value<s_double> {
 public:
  explicit s_double(double v = 0.0) : value(v) {}
  // Empty text makes a null, blank value.
  explicit s_double(std::wstring_view text);

  int32_t as_int() const;
  double as_double() const { return value; }
  std::wstring to_text() const;
  PRIMAVERA_ORDERED_BY(s_double, value)

  // The flag first: it fits in the padding after the base's null flag.
  bool is_blank = false;
  double value = 0.0;
};

// A whole number.
class s_int final : public s_value<s_int> {
 public:
  explicit s_int(int32_t v = 0) : value(v) {}
  // Empty text makes a null, blank 0; otherwise the leading number (see ParseLong).
  explicit s_int(std::wstring_view text);

  int32_t as_int() const { return value; }
  std::wstring to_text() const;
  PRIMAVERA_ORDERED_BY(s_int, value)

  bool is_blank = false;
  int32_t value = 0;
};

// A whole number of 64 bits: counts over a whole schedule, which may pass
// what 32 bits hold (a count of dates is up to four per activity).
class s_long final : public s_value<s_long> {
 public:
  explicit s_long(int64_t v = 0) : value(v) {}

  // Held to the 32-bit range.
  int32_t as_int() const;
  double as_double() const { return static_cast<double>(value); }
  std::wstring to_text() const { return is_blank ? std::wstring() : std::to_wstring(value); }
  PRIMAVERA_ORDERED_BY(s_long, value)

  bool is_blank = false;
  int64_t value = 0;
};

// A record id (task_id, proj_id, ...). Empty text is the id 0.
class s_unsigned_long final : public s_value<s_unsigned_long> {
 public:
  explicit s_unsigned_long(uint32_t v = 0) : value(v) {}
  explicit s_unsigned_long(std::wstring_view text);

  uint32_t as_unsigned_long() const { return value; }
  std::wstring to_text() const { return std::to_wstring(value); }
  PRIMAVERA_ORDERED_BY(s_unsigned_long, value)

  uint32_t value = 0;
};

// A P6 flag: true for exactly "Y", "1", "Yes", "Oui" or "true".
class s_bool final : public s_value<s_bool> {
 public:
  explicit s_bool(bool v = false) : value(v) {}
  explicit s_bool(std::wstring_view text);
  explicit s_bool(std::string_view text);
  // Without these a string literal would convert to bool.
  explicit s_bool(const wchar_t* text) : s_bool(std::wstring_view(text)) {}
  explicit s_bool(const char* text) : s_bool(std::string_view(text)) {}

  bool as_bool() const { return value; }
  // The translated "Yes" or "No".
  std::wstring to_text() const;
  PRIMAVERA_ORDERED_BY(s_bool, value)

  bool value = false;
};

// The three classes compared within 0.009: equal below it, unequal above it.
bool NearlyEqual(double a, double b);
bool ClearlyDifferent(double a, double b);

#define PRIMAVERA_ORDERED_WITHIN_TOLERANCE(Class) PRIMAVERA_COMPARED_BY(Class, value, NearlyEqual, ClearlyDifferent)

// A number of percent (50 means 50%).
class s_percent final : public s_value<s_percent> {
 public:
  explicit s_percent(double v = 0.0) : value(v) {}
  // Empty text is 0 and not null.
  explicit s_percent(std::wstring_view text);

  int32_t as_int() const;
  double as_double() const { return value; }
  // Rounded to two decimals, free form, "%" after; empty when null.
  std::wstring to_text() const;
  PRIMAVERA_ORDERED_WITHIN_TOLERANCE(s_percent)

  double value = 0.0;
};

// A money amount in the document's currency, shown with the currency texts
// in use: $1,234.50, and ($1,234.50) when negative.
class s_cost final : public s_value<s_cost> {
 public:
  explicit s_cost(double v = 0.0) : value(v) {}
  // Empty text is the amount 0, neither null nor blank.
  explicit s_cost(std::wstring_view text);

  double as_double() const { return value; }
  std::wstring to_text() const;
  PRIMAVERA_ORDERED_WITHIN_TOLERANCE(s_cost)

  // Sum for roll-ups; the result is neither null nor blank.
  s_cost operator+(const s_cost& other) const { return s_cost(value + other.value); }

  bool is_blank = false;
  double value = 0.0;
};

// A time of day in minutes since midnight, read from "h", "h:m" or ":m".
class s_hour final : public s_value<s_hour> {
 public:
  explicit s_hour(uint32_t m = 0) : minutes(m) {}
  explicit s_hour(std::wstring_view text);
  explicit s_hour(std::string_view text);

  // "hh:mm".
  std::wstring to_text() const;
  PRIMAVERA_ORDERED_BY(s_hour, minutes)

  uint32_t minutes = 0;
};

}  // namespace primavera
