#include "values/unit_values.h"

#include <cmath>
#include <array>
#include <atomic>
#include <map>
#include <mutex>
#include <tuple>

#include "values/display_settings.h"
#include "values/number_text.h"
#include "values/translator.h"

namespace primavera {

namespace {

constexpr int32_t kUnitLetterTextIds[5] = {90116, 90117, 90118, 90115, 300026};
constexpr const wchar_t* kDurationLetters[5] = {L"h", L"d", L"w", L"m", L"y"};

bool IsUnitOfTime(int32_t code) { return code >= 0 && code <= 4; }

// Shared values referred to by a 32-bit index. Entries never move and are
// never freed; readers look an index up without locking, since an index is
// only handed out after its entry was written.
template <typename T, typename Order = std::less<>>
class SharedTable {
 public:
  const T& at(uint32_t index) const {
    return chunks_[index / kChunkSize].load(std::memory_order_acquire)[index % kChunkSize];
  }
  // The index of an entry equal to `value`, added when there is none.
  template <typename Key>
  uint32_t intern(const Key& key) {
    std::lock_guard lock(mutex_);
    if (auto found = index_.find(key); found != index_.end()) return found->second;
    const uint32_t index = count_;
    if (index / kChunkSize >= kChunkCount) return 0;  // unreachable in practice; the default is a safe answer
    T* chunk = chunks_[index / kChunkSize].load(std::memory_order_relaxed);
    if (!chunk) {
      chunk = new T[kChunkSize];
      chunks_[index / kChunkSize].store(chunk, std::memory_order_release);
    }
    chunk[index % kChunkSize] = T(key);
    index_.emplace(chunk[index % kChunkSize], index);
    ++count_;
    return index;
  }

 private:
  static constexpr uint32_t kChunkSize = 1024;
  static constexpr uint32_t kChunkCount = 1024;

  std::mutex mutex_;
  std::array<std::atomic<T*>, kChunkCount> chunks_{};
  uint32_t count_ = 0;
  std::map<T, uint32_t, Order> index_;
};

struct FactorsOrder {
  bool operator()(const HourFactors& a, const HourFactors& b) const {
    return std::tie(a.hours_per_day, a.hours_per_week, a.hours_per_month, a.hours_per_year) <
           std::tie(b.hours_per_day, b.hours_per_week, b.hours_per_month, b.hours_per_year);
  }
};

// Index 0 is the default set and the empty label.
SharedTable<HourFactors, FactorsOrder>& FactorsTable() {
  static SharedTable<HourFactors, FactorsOrder>* table = [] {
    auto* t = new SharedTable<HourFactors, FactorsOrder>();
    t->intern(HourFactors());
    return t;
  }();
  return *table;
}

SharedTable<std::wstring>& LabelTable() {
  static SharedTable<std::wstring>* table = [] {
    auto* t = new SharedTable<std::wstring>();
    t->intern(std::wstring());
    return t;
  }();
  return *table;
}

// A converted number that is no finite number (a calendar without hours)
// shows no number at all.
bool IsShowable(double x) { return std::isfinite(x); }

// The number of a converted value by the decimals code: R0, R1, R2 cut forms.
std::wstring CutNumber(double x, int32_t decimals) {
  if (!IsShowable(x)) return std::wstring();
  switch (decimals) {
    case 1: return FormatRoundedWhole(x);
    case 2: return FormatCutOneDecimal(x);
    case 3: return FormatCutTwoDecimals(x);
    default: return std::wstring();
  }
}

// The same with the printed rounding of one and two decimals (rates per time).
std::wstring RoundedNumber(double x, int32_t decimals) {
  if (!IsShowable(x)) return std::wstring();
  switch (decimals) {
    case 1: return FormatRoundedWhole(x);
    case 2: return FormatFixed(x, 1);
    case 3: return FormatFixed(x, 2);
    default: return std::wstring();
  }
}

// The free form; nothing for a number a calendar without hours makes.
std::wstring FreeNumber(double x) { return IsShowable(x) ? FormatFreeNumber(x) : std::wstring(); }

// Free form with "," between groups of three in the whole part.
std::wstring GroupedFreeNumber(double x) {
  std::wstring text = FormatFreeNumber(std::fabs(x));
  size_t n = text.find(L'.');
  if (n == std::wstring::npos) n = text.size();
  for (size_t at = n; at > 3; at -= 3) text.insert(at - 3, 1, L',');
  return x < 0 ? L"-" + text : text;
}

}  // namespace

double HourFactors::HoursIn(int32_t unit_of_time) const {
  switch (unit_of_time) {
    case 0: return 1;
    case 1: return hours_per_day;
    case 2: return hours_per_week;
    case 3: return hours_per_month;
    case 4: return hours_per_year;
    default: return 0;
  }
}

uint32_t InternHourFactorsIndex(const HourFactors& factors) {
  if (factors == HourFactors()) return 0;
  // Values of one record mostly take the same calendar's figures: the last
  // set this thread interned answers without the lock.
  thread_local HourFactors last_factors;
  thread_local uint32_t last_index = 0;
  if (last_index && factors == last_factors) return last_index;
  last_index = FactorsTable().intern(factors);
  last_factors = factors;
  return last_index;
}

const HourFactors& HourFactorsAt(uint32_t index) { return FactorsTable().at(index); }

uint32_t InternUnitLabelIndex(std::wstring_view label) {
  if (label.empty()) return 0;
  thread_local uint32_t last_index = 0;
  if (last_index && UnitLabelAt(last_index) == label) return last_index;
  return last_index = LabelTable().intern(label);
}

const std::wstring& UnitLabelAt(uint32_t index) { return LabelTable().at(index); }

std::wstring GetUnitOfTimeAbbreviation(int32_t code) {
  return IsUnitOfTime(code) ? GetText(kUnitLetterTextIds[code]) : std::wstring();
}

// s_unit

s_unit::s_unit() : is_blank(true) { is_null = true; }

s_unit::s_unit(double v, int32_t kind) : display_kind(kind), value(v) {}

s_unit::s_unit(std::wstring_view text, int32_t kind)
    : is_blank(text.empty()), display_kind(kind), value(ParseDouble(text)) {}

const std::wstring& s_unit::unit_label() const {
  return UnitLabelAt(unit_label_);
}

void s_unit::set_calendar_factors(const HourFactors& f) {
  factors_ = InternHourFactorsIndex(f);
  calendar_factors_set = true;
}

std::wstring s_unit::format_hours(bool is_quantity, bool without_label) const {
  if (is_blank) return std::wstring();
  const DisplaySettings& s = SettingsInUse();
  const int32_t u = s.unit_UnitOfTime;
  // Work is held in hours, so the free form too shows it in the unit of
  // time; a quantity is shown as it is.
  const double x = (is_quantity || !IsUnitOfTime(u) || u == 0) ? value : value / factors().HoursIn(u);
  if (s.unit_Decimals == 0) {
    std::wstring text = FreeNumber(x);
    if (!without_label) text += GetUnitOfTimeAbbreviation(u);
    return text;
  }
  if (!IsUnitOfTime(u)) return std::wstring();
  std::wstring text = CutNumber(x, s.unit_Decimals);
  if (!without_label && s.unit_ShowDurationLabel) text += is_quantity ? unit_label() : GetUnitOfTimeAbbreviation(u);
  return text;
}

std::wstring s_unit::format_units_per_time(bool without_label) const {
  if (is_blank) return std::wstring();
  const DisplaySettings& s = SettingsInUse();
  const int32_t u = s.unit_UnitOfTime, t = s.duration_UnitOfTime;
  if (s.unit_Decimals == 0) {
    std::wstring text = FormatFreeNumber(value);
    if (!without_label) {
      text += GetUnitOfTimeAbbreviation(u);
      if (IsUnitOfTime(t)) text += L"/" + GetUnitOfTimeAbbreviation(t);
    }
    return text;
  }
  const double x = (IsUnitOfTime(u) && IsUnitOfTime(t)) ? value * factors().HoursIn(t) / factors().HoursIn(u) : 0;
  std::wstring text = RoundedNumber(x, s.unit_Decimals);
  if (!without_label) {
    if (s.unit_ShowDurationLabel) text += GetUnitOfTimeAbbreviation(u);
    text += L"/" + GetUnitOfTimeAbbreviation(t);
  }
  return text;
}

std::wstring s_unit::format_quantity_per_time(bool without_label) const {
  if (is_blank) return std::wstring();
  const DisplaySettings& s = SettingsInUse();
  const int32_t t = s.duration_UnitOfTime;
  if (s.unit_Decimals == 0) {
    std::wstring text = FormatFreeNumber(value);
    if (!without_label && IsUnitOfTime(t)) text += L"/" + GetUnitOfTimeAbbreviation(t);
    return text;
  }
  const double x = IsUnitOfTime(t) ? value * factors().HoursIn(t) : 0;
  std::wstring text = RoundedNumber(x, s.unit_Decimals);
  if (!without_label) {
    if (s.unit_ShowDurationLabel) text += unit_label();
    text += L"/" + GetUnitOfTimeAbbreviation(t);
  }
  return text;
}

std::wstring s_unit::price_digits() const {
  const CurrencyTexts& texts = PriceDisplaySymbols();
  if (SettingsInUse().unit_Decimals == 0) return GroupedFreeNumber(value);
  const std::wstring digits = FormatMoneyDigits(std::fabs(value), texts.decimal_symbol, texts.digit_group_symbol);
  return value < 0 ? L"-" + digits : digits;
}

std::wstring s_unit::to_text() const {
  switch (display_kind) {
    case Work: return format_hours(false, false);
    case Quantity: return format_hours(true, false);
    case WorkPerTime: return format_units_per_time(false);
    case QuantityPerTime: return format_quantity_per_time(false);
    case PricePerHour:
      return is_blank ? std::wstring() : PriceDisplaySymbols().currency_symbol + price_digits() + L"/h";
    case PricePerUnit:
      if (is_blank) return std::wstring();
      return PriceDisplaySymbols().currency_symbol + price_digits() + L"/" +
             (unit_label_ ? UnitLabelAt(unit_label_) : std::wstring(L"unit"));
    case NotApplicable: return L"---";
    default: return std::wstring();
  }
}

std::wstring s_unit::to_number_text() const {
  switch (display_kind) {
    case Work: return format_hours(false, true);
    case Quantity: return format_hours(true, true);
    case WorkPerTime: return format_units_per_time(true);
    case QuantityPerTime: return format_quantity_per_time(true);
    case PricePerHour:
    case PricePerUnit: return is_blank ? std::wstring() : price_digits();
    case NotApplicable: return L"---";
    default: return std::wstring();
  }
}

void s_unit::set_display_value(double number) {
  const DisplaySettings& s = SettingsInUse();
  const int32_t u = s.unit_UnitOfTime, t = s.duration_UnitOfTime;
  switch (display_kind) {
    case Work:
      if (IsUnitOfTime(u)) value = number * factors().HoursIn(u);
      break;
    case Quantity: value = number; break;
    case WorkPerTime:
      if (IsUnitOfTime(u) && IsUnitOfTime(t))
        value = u == t ? number : number * factors().HoursIn(u) / factors().HoursIn(t);
      break;
    case QuantityPerTime:
      if (IsUnitOfTime(t)) value = number / factors().HoursIn(t);
      break;
    default: break;
  }
}

// s_dur

s_dur::s_dur() : is_blank(true) { is_null = true; }

s_dur::s_dur(double hours) : value(hours) {}

void s_dur::set_calendar_factors(const HourFactors& f) {
  factors_ = InternHourFactorsIndex(f);
  calendar_factors_set = true;
}

namespace {
// Blank durations after all others: when exactly one side is blank, it is the
// greater one.
template <typename Compare>
bool BlankLast(const s_dur& a, const s_val& other, bool blank_b_result, bool blank_a_result, Compare compare) {
  auto b = same_class<s_dur>(other);
  if (!b) return false;
  if (a.is_blank != b->is_blank) return b->is_blank ? blank_b_result : blank_a_result;
  return compare(a.value, b->value);
}
}  // namespace

bool s_dur::less(const s_val& o) const { return BlankLast(*this, o, true, false, std::less<double>()); }
bool s_dur::less_equal(const s_val& o) const { return BlankLast(*this, o, true, false, std::less_equal<double>()); }
bool s_dur::greater(const s_val& o) const { return BlankLast(*this, o, false, true, std::greater<double>()); }
bool s_dur::greater_equal(const s_val& o) const {
  return BlankLast(*this, o, false, true, std::greater_equal<double>());
}
bool s_dur::equals(const s_val& o) const {
  auto p = same_class<s_dur>(o);
  return p && value == p->value;
}
bool s_dur::not_equals(const s_val& o) const {
  auto p = same_class<s_dur>(o);
  return p && !(value == p->value);
}

std::wstring s_dur::format(bool with_letter) const {
  const DisplaySettings& s = SettingsInUse();
  const int32_t t = s.duration_UnitOfTime;
  if (is_blank || !IsUnitOfTime(t)) return std::wstring();
  // Durations are held in hours; the free form shows them in the unit of
  // time as the rounded forms do.
  const double x = value / factors().HoursIn(t);
  std::wstring text = s.duration_Decimals == 0 ? FreeNumber(x) : CutNumber(x, s.duration_Decimals);
  if (with_letter && s.duration_ShowDurationLabel) text += kDurationLetters[t];
  return text;
}

std::wstring s_dur::to_text() const { return format(true); }
std::wstring s_dur::to_number_text() const { return format(false); }

}  // namespace primavera
