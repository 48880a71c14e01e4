/*
 * Builds the band that a row value falls into, tests further rows against it, titles it and caches
 * its summaries. The constructor picks the band kind and fills either a key or a pair of bounds;
 * GetKey, GetTitle and Contains then branch on that same kind. Bounds are half-open: the lower one
 * belongs to the band, the upper one to the next. Summaries are filled on request and removed by
 * field code through the drop methods, after which pointers handed out for those fields are
 * invalid.
 */
#include "viewmodel/group_item.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "catalog/field_catalog.h"
#include "model/document.h"
#include "platform/clock.h"
#include "values/numeric_values.h"
#include "values/unit_values.h"
#include "viewmodel/group_sort.h"
#include "viewmodel/row.h"

namespace primavera::view {

namespace {

constexpr int64_t kDaySeconds = 86'400;
constexpr int64_t kWeekSeconds = 604'800;
// The first Sunday of 1970, 00:00: weeks run from Sunday to Sunday.
constexpr int64_t kFirstSunday = 259'200;
// Dates are placed within this many seconds of 1970 (about 300 million
// years), where every sum below stays far from overflowing.
constexpr int64_t kSecondsLimit = 10'000'000'000'000'000;

// C++ division truncates towards zero, which would put times before 1970 in the wrong unit. For -1
// and 86400 the quotient is 0, and the correction makes it -1, the day before.
int64_t FloorDiv(int64_t a, int64_t b) {
  const int64_t q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

bool IsNumericBandType(ValueType type) {
  switch (type) {
    case ValueType::kDuration:
    case ValueType::kCost:
    case ValueType::kInt:
    case ValueType::kUnit:
    case ValueType::kDouble:
    case ValueType::kPercent: return true;
    default: return false;
  }
}

value_ptr MakeBound(ValueType type, double number) {
  switch (type) {
    case ValueType::kDuration: return value_ptr(new s_dur(number));
    case ValueType::kCost: return value_ptr(new s_cost(number));
    case ValueType::kInt: {
      // The upper bound of a band near the end of the int32 range can pass its limit, and casting
      // such a double would be undefined behaviour.
      const double clamped = std::clamp(number, double{std::numeric_limits<int32_t>::min()},
                                        double{std::numeric_limits<int32_t>::max()});
      return value_ptr(new s_int(static_cast<int32_t>(clamped)));
    }
    case ValueType::kUnit: return value_ptr(new s_unit(number, Work));
    case ValueType::kPercent: return value_ptr(new s_percent(number));
    default: return value_ptr(new s_double(number));
  }
}

// Both bounds of one of the classes whose null values join the band from 0.
bool NullJoinsFirstBand(const s_val& lower, const s_val& upper) {
  const ValueKind kind = lower.kind();
  if (kind != upper.kind()) return false;
  return kind == ValueKind::s_cost || kind == ValueKind::s_dur || kind == ValueKind::s_int ||
         kind == ValueKind::s_double;
}

// The shared null value is recognised by its address, not by its content.
bool IsShared(const s_val* value) { return value == s_val::get_null_value(); }

bool InRange(int32_t code, int32_t first, int32_t last) { return code >= first && code <= last; }

}  // namespace

CalendarSpan CalendarUnitOf(int64_t seconds, int32_t band_kind) {
  const int64_t s = std::clamp(seconds, -kSecondsLimit, kSecondsLimit);
  switch (band_kind) {
    case kBandByDay: {
      const int64_t lower = FloorDiv(s, kDaySeconds) * kDaySeconds;
      return {lower, lower + kDaySeconds};
    }
    case kBandByWeek: {
      // Shifts to the first Sunday, divides, and shifts back. For 0, a Thursday, the difference of
      // -259200 floors to week -1, so the band runs from -345600 to 259200.
      const int64_t lower = kFirstSunday + FloorDiv(s - kFirstSunday, kWeekSeconds) * kWeekSeconds;
      return {lower, lower + kWeekSeconds};
    }
    case kBandByMonth:
    case kBandByQuarter:
    case kBandByYear: {
      const platform::CivilTime parts = platform::UtcParts(s);
      const int year = static_cast<int>(parts.year);
      if (band_kind == kBandByYear) return {GetYearStartSeconds(year), GetYearStartSeconds(year + 1)};
      // Rounds the month down to the first of its quarter: August gives (8 - 1) / 3 * 3 + 1 = 7.
      const int first_month = band_kind == kBandByMonth ? parts.month : (parts.month - 1) / 3 * 3 + 1;
      const int months = band_kind == kBandByMonth ? 1 : 3;
      // December and the last quarter pass month 13 for the upper bound, so GetMonthStartSeconds
      // has to carry it into the next year.
      return {GetMonthStartSeconds(year, first_month), GetMonthStartSeconds(year, first_month + months)};
    }
    default: return {s, s};
  }
}

GroupItem::GroupItem(const s_val& row_value, const GroupBy* group_by, document::Document* document)
    : group_by_(group_by), document_(document) {
  // Set before the builders run: BuildCalendarUnit reads the kind, and BuildInterval may change it
  // back to kBandByValue. When the field is not found, or its type does not suit the kind, an
  // interval or calendar band stays without bounds and contains no row.
  kind_ = group_by ? group_by->date_unit : kBandByValue;
  const FieldDescriptor* field = GroupField();
  switch (kind_) {
    case kBandByValue: key_.reset(row_value.clone()); break;
    case kBandByInterval:
      if (field) BuildInterval(row_value, *field);
      break;
    case kBandByDay:
    case kBandByWeek:
    case kBandByMonth:
    case kBandByQuarter:
    case kBandByYear:
      if (field && field->value_type == ValueType::kDate) BuildCalendarUnit(row_value);
      break;
    default: break;
  }
}

GroupItem::~GroupItem() = default;

// Looks in the catalog of the grouping level's document, whereas the drop methods use the item's
// own document_.
const FieldDescriptor* GroupItem::GroupField() const {
  if (!group_by_ || !group_by_->document || !group_by_->document->field_catalog) return nullptr;
  return group_by_->document->field_catalog->FindField(group_by_->field_id);
}

// Finds the multiple of the width at or below the value. With width 10, a value of -3 gives
// floor(-0.3) * 10 = -10, so the band runs from -10 to 0.
void GroupItem::BuildInterval(const s_val& value, const FieldDescriptor& field) {
  const ValueType type = field.value_type;
  if (!IsNumericBandType(type)) return;
  double width = group_by_->double_interval;
  // Integer bands need whole bounds: a width of 2.7 becomes 2, and one of 0.5 becomes 0 and is
  // then rejected as unusable.
  if (type == ValueType::kInt) width = std::trunc(width);
  const bool usable = std::isfinite(width) && (type == ValueType::kInt ? width >= 1.0 : width > 0.0);
  if (!usable) {
    // No usable width: one band per value.
    kind_ = kBandByValue;
    // The kind has changed, so the key must be filled here; the other methods now read key_ and
    // ignore the bounds.
    key_.reset(value.clone());
    return;
  }
  double x = type == ValueType::kInt ? static_cast<double>(value.as_int()) : value.as_double();
  // A null value is placed as 0, in step with Contains, which lets null costs, durations, integers
  // and doubles join the band starting at 0.
  if ((value.is_null && type != ValueType::kPercent) || !std::isfinite(x)) x = 0.0;
  double lower = std::floor(x / width) * width;
  // Rounding of the division is set right against the value itself.
  if (x < lower) lower -= width;
  // With width 0.1, the value 0.6 divides to just under 6 and lower starts at 0.5. As 0.6 is not
  // below 0.5 + 0.1, the band moves up to 0.6; otherwise it would not contain its own value.
  if (x >= lower + width) lower += width;
  lower_ = MakeBound(type, lower);
  upper_ = MakeBound(type, lower + width);
}

void GroupItem::BuildCalendarUnit(const s_val& value) {
  // Two null bounds mark the band of rows without a date; GetTitle and Contains both test for that
  // pair.
  if (value.is_null) {
    lower_.reset(value.clone());
    upper_.reset(value.clone());
    return;
  }
  const CalendarSpan span = CalendarUnitOf(value.as_time(), kind_);
  lower_.reset(new s_date(span.lower));
  upper_.reset(new s_date(span.upper));
}

const s_val* GroupItem::GetKey() const {
  if (kind_ >= kBandByInterval && kind_ <= kBandByYear) return lower_.get();
  return key_.get();
}

std::wstring GroupItem::GetTitle() const {
  const FieldDescriptor* field = GroupField();
  std::wstring title;
  if (group_by_ && group_by_->use_title && field) title = field->GetTitle() + L": ";
  // An empty value is titled "No " and the field title, without the "title: " prefix even when
  // use_title is set.
  auto none = [&]() { return field ? L"No " + field->GetTitle() : title; };
  const s_val* lower = lower_.get();
  const s_val* upper = upper_.get();
  switch (kind_) {
    case kBandByValue: {
      if (!key_) return title;
      std::wstring text;
      if (const s_date* date = same_class<s_date>(*key_); date && !date->is_null) {
        // The blank flag is cleared on a copy, so the key used for matching keeps its state.
        s_date shown(*date);
        shown.is_blank = false;
        text = shown.to_text();
      } else {
        text = key_->to_text();
      }
      return text.empty() ? none() : title + text;
    }
    case kBandByInterval:
      if (!lower || !upper) return title;
      return title + lower->to_text() + L" to " + upper->to_text();
    case kBandByDay:
    case kBandByWeek:
    case kBandByMonth:
    case kBandByQuarter:
    case kBandByYear: {
      if (!lower || !upper) return title;
      if (lower->is_null && upper->is_null) return none();
      const s_date* date = same_class<s_date>(*lower);
      if (!date) return title;
      switch (kind_) {
        case kBandByDay: return title + date->format(19);
        case kBandByWeek: return title + date->to_text();
        case kBandByMonth: return title + date->format(18);
        case kBandByQuarter: return title + date->format(15);
        default: return title + date->format(13);
      }
    }
    default: return title;
  }
}

// The base band has no summaries of its own; derived bands override this. Summary caches the null
// too, so a field without a summary is not computed again.
value_ptr GroupItem::GetSummary(const std::vector<std::unique_ptr<Row>>&, int32_t) {
  return value_ptr(s_val::get_null_value());
}

value_ptr GroupItem::GetPeriodSummary(const std::vector<std::unique_ptr<Row>>&, int32_t, s_date, int32_t) {
  return value_ptr(s_val::get_null_value());
}

bool GroupItem::Contains(Row& row) const {
  const int32_t field_id = group_by_ ? group_by_->field_id : 0;
  switch (kind_) {
    case kBandByValue: {
      if (field_id == 0 || !key_) return false;
      const s_val* value = row.GetValue(field_id);
      // When either side is the shared null, only two shared nulls match, and equals is never
      // reached with one.
      if (IsShared(value) || IsShared(key_.get())) return IsShared(value) && IsShared(key_.get());
      return key_->equals(*value);
    }
    case kBandByInterval: {
      if (!GroupField() || !lower_ || !upper_) return false;
      const s_val* value = row.GetValue(field_id);
      // Needed because a null value is placed as 0 when the band is built. A band from 0 to 10
      // takes null rows, one from 10 to 20 does not.
      if (NullJoinsFirstBand(*lower_, *upper_) && value->is_null && lower_->as_double() == 0.0) return true;
      return value->greater_equal(*lower_) && value->less(*upper_);
    }
    case kBandByDay:
    case kBandByWeek:
    case kBandByMonth:
    case kBandByQuarter:
    case kBandByYear: {
      if (!lower_ || !upper_) return false;
      const s_val* value = row.GetValue(field_id);
      if (lower_->is_null && upper_->is_null && value->is_null) return true;
      return value->greater_equal(*lower_) && value->less(*upper_);
    }
    default: return false;
  }
}

// The returned value belongs to the cache. Later rows do not affect a cached entry, so it has to
// be dropped when its inputs change.
const s_val* GroupItem::Summary(const std::vector<std::unique_ptr<Row>>& rows, int32_t field_id) {
  if (const s_val* cached = FindCachedSummary(field_id)) return cached;
  return CacheSummary(field_id, GetSummary(rows, field_id));
}

const s_val* GroupItem::CacheSummary(int32_t field_id, value_ptr value) {
  // The map never holds an empty pointer, so nullptr from FindCachedSummary can only mean that
  // nothing is cached.
  if (!value) value.reset(s_val::get_null_value());
  // Map entries do not move on insertion, so pointers returned earlier stay valid while other
  // fields are added.
  return summaries_.try_emplace(field_id, std::move(value)).first->second.get();
}

const s_val* GroupItem::FindCachedSummary(int32_t field_id) const {
  const auto found = summaries_.find(field_id);
  return found == summaries_.end() ? nullptr : found->second.get();
}

// The cache is keyed by field id while the tests need the descriptor, hence the catalog look-up.
// Entries whose field is not in the catalog are kept, and without a catalog nothing is dropped.
template <typename Matches>
void GroupItem::DropSummaries(Matches matches) {
  const FieldCatalog* catalog = document_ ? document_->field_catalog.get() : nullptr;
  if (!catalog) return;
  std::erase_if(summaries_, [&](const auto& entry) {
    const FieldDescriptor* field = catalog->FindField(entry.first);
    return field && matches(*field);
  });
}

void GroupItem::DropProjectBaselineSummaries() {
  DropSummaries([](const FieldDescriptor& f) {
    const int32_t c = f.field_code;
    return InRange(c, 24, 43) || InRange(c, 54, 63) || InRange(c, 94, 101) || InRange(c, 103, 127) || c == 186 ||
           InRange(c, 200, 203) || InRange(c, 206, 267);
  });
}

void GroupItem::DropBaselineVarianceSummaries() {
  DropSummaries([](const FieldDescriptor& f) { return f.IsBaselineField(); });
}

// Mostly a subset of the project baseline codes; 319, 320, 482 and 483 are dropped only here among
// the code lists. The primary, secondary and tertiary lists do not overlap.
void GroupItem::DropPrimaryBaselineSummaries() {
  DropSummaries([](const FieldDescriptor& f) {
    const int32_t c = f.field_code;
    return InRange(c, 29, 43) || InRange(c, 59, 63) || InRange(c, 97, 99) || c == 202 || c == 203 ||
           InRange(c, 229, 251) || c == 319 || c == 320 || c == 482 || c == 483;
  });
}

void GroupItem::DropSecondaryBaselineSummaries() {
  DropSummaries([](const FieldDescriptor& f) {
    const int32_t c = f.field_code;
    return InRange(c, 252, 259) || c == 321 || c == 322 || c == 484 || c == 485;
  });
}

void GroupItem::DropTertiaryBaselineSummaries() {
  DropSummaries([](const FieldDescriptor& f) {
    const int32_t c = f.field_code;
    return InRange(c, 260, 267) || c == 323 || c == 324 || c == 486 || c == 487;
  });
}

}  // namespace primavera::view
