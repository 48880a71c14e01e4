/*
 * Titles the bands of the activity table and works out the figures on their band rows. A request
 * for a summary finds the field's descriptor in the document's catalog, and the descriptor's
 * summary kind decides how the figure is made: by picking or adding row values, by measuring
 * working time between two dates, or by combining other summaries of the same band. Such operands
 * come from the summaries already cached or from a nested call to GetSummary, so one figure can
 * set off several others. Durations are measured on a single calendar chosen for the whole band.
 * Code and resource bands share a shorter path that handles only the title, totals and extremes.
 */
#include "viewmodel/activity_group_items.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "catalog/field_catalog.h"
#include "model/calendar_record.h"
#include "model/document.h"
#include "model/records.h"
#include "values/numeric_values.h"
#include "values/string_value.h"
#include "values/unit_values.h"
#include "viewmodel/group_sort.h"
#include "viewmodel/row.h"

namespace primavera::view {

namespace {

using Rows = BandRows;

// Two different numberings meet here: 205, 139 and 93 are compared with field ids, while 148 and
// 153 are compared with a descriptor's field_code. They cannot be swapped for one another.
constexpr int32_t kGroupNameField = 205;
constexpr int32_t kCalendarField = 139;
constexpr int32_t kPrimaryResourceCode = 148;
constexpr int32_t kWBSCode = 153;
constexpr int32_t kTotalFloatField = 93;


value_ptr SharedNull() { return value_ptr(s_val::get_null_value()); }

const FieldCatalog* CatalogOf(const document::Document* document) {
  return document ? document->field_catalog.get() : nullptr;
}



// x / y, 0 when there is nothing to divide by.
double Ratio(double x, double y) {
  // The zero test handles the plain case. The finite test below catches the rest, such as 1e300 /
  // 1e-300, which overflows to infinity, or an operand that is already not a number; both come out
  // as 0.
  if (y == 0.0) return 0.0;
  const double r = x / y;
  return std::isfinite(r) ? r : 0.0;
}


// A missing document, catalog or descriptor counts as unavailable. BandCalendar then gives no
// calendar, and GetSummary leaves durations blank.
bool CalendarFieldAvailable(const document::Document* document) {
  const FieldCatalog* catalog = CatalogOf(document);
  const FieldDescriptor* field = catalog ? catalog->FindActivityField(kCalendarField) : nullptr;
  return field && field->available;
}


// Totals, earliest and latest values: the summaries of code and resource bands.
value_ptr PlainSummary(GroupItem& item, const Rows& rows, int32_t field_id) {
  // GetTitle is virtual, so a code band answers with its own title here and a resource band with
  // the base one. Kinds not listed in the switch, such as durations and percents, come out null on
  // these bands.
  if (field_id == kGroupNameField) return value_ptr(new s_string(item.GetTitle()));
  const FieldCatalog* catalog = CatalogOf(item.GetDocument());
  const FieldDescriptor* field = catalog ? catalog->FindActivityField(field_id) : nullptr;
  if (!field) return SharedNull();
  switch (field->summary_kind) {
    case SummaryKind::kEarliest: return CopyOf(EarliestOfRows(rows, *field), false);
    case SummaryKind::kLatest: return CopyOf(LatestOfRows(rows, *field), false);
    case SummaryKind::kTotal: return TotalOfRows(rows, *field);
    default: return SharedNull();
  }
}

// A new item of the band of one record.
template <typename Item, typename Record>
std::unique_ptr<Item> ItemFor(const s_val& value, const GroupBy* group_by, document::Document* document,
                              Record* Item::*member, Record* record) {
  // The pointer to member lets one template fill whichever record field the band type uses. The
  // record may be null and is kept as a plain pointer, so the item does not own it and must not
  // outlive it.
  auto item = std::make_unique<Item>(value, group_by, document);
  (*item).*member = record;
  return item;
}

}  // namespace

// --- ActivityGroupItem ---

std::unique_ptr<ActivityGroupItem> ActivityGroupItem::CreateForWbs(const s_val& value, const GroupBy* group_by,
                                                                   document::Document* document,
                                                                   model::WBSRecord* wbs) {
  return ItemFor(value, group_by, document, &ActivityGroupItem::wbs, wbs);
}

std::unique_ptr<ActivityGroupItem> ActivityGroupItem::CreateForPrimaryResource(const s_val& value,
                                                                               const GroupBy* group_by,
                                                                               document::Document* document,
                                                                               model::ResourceRecord* resource) {
  return ItemFor(value, group_by, document, &ActivityGroupItem::primary_resource, resource);
}

std::unique_ptr<ActivityGroupItem> ActivityGroupItem::CreateForActivity(const s_val& value, const GroupBy* group_by,
                                                                        document::Document* document,
                                                                        model::ActivityRecord* activity) {
  return ItemFor(value, group_by, document, &ActivityGroupItem::first_activity, activity);
}

// Only WBS bands build their title here. A primary resource band without a resource gets a fixed
// text, and other bands use the base title.
std::wstring ActivityGroupItem::GetTitle() const {
  const FieldDescriptor* field = GroupField();
  if (field && field->field_code == kPrimaryResourceCode && !primary_resource) return L"No primary Resource";
  if (!field || field->field_code != kWBSCode) return GroupItem::GetTitle();
  std::wstring title;
  const GroupBy* level = GetGroupBy();
  // A node without a parent is the top of the tree and is labelled as the project.
  if (level->use_title) title = wbs && wbs->parent ? L"WBS: " : L"Project: ";
  if (!wbs) return title;
  // The setting picks the parts shown: 0 gives field 433, 1 gives field 574, and 2 gives both with
  // a space between. Any other value leaves just the prefix.
  switch (level->show_code_value) {
    case 0: return title + wbs->GetFieldValue(433)->to_text();
    case 1: return title + wbs->GetFieldValue(574)->to_text();
    case 2: return title + wbs->GetFieldValue(433)->to_text() + L" " + wbs->GetFieldValue(574)->to_text();
    default: return title;
  }
}

// The result points either into the cache or at the value now owned by `holder`, so the caller
// must keep `holder` alive for as long as it reads the pointer.
const s_val* ActivityGroupItem::Operand(const Rows& rows, int32_t field_id, value_ptr& holder) {
  if (const s_val* cached = FindCachedSummary(field_id)) return cached;
  holder = GetSummary(rows, field_id);
  return holder.get();
}

// The number is read before `holder` goes out of scope. A missing value reads as 0, which is why
// callers that must tell missing from zero pass `is_null`.
double ActivityGroupItem::OperandNumber(const Rows& rows, int32_t field_id, bool* is_null) {
  value_ptr holder;
  const s_val* value = Operand(rows, field_id, holder);
  if (is_null) *is_null = IsAbsentValue(value);
  return value ? value->as_double() : 0.0;
}

// Picks the calendar a band is measured on, or null when there is none. Rows with a common
// calendar text settle it by name, and the result of that lookup is final even when nothing is
// found. Otherwise durations 90 and 91 go straight to the default calendar, while other fields and
// unit totals try the standard calendar first.
const model::CalendarRecord* ActivityGroupItem::BandCalendar(const Rows& rows, bool for_units,
                                                             int32_t field_id) const {
  const document::Document* document = GetDocument();
  if (!document || !CalendarFieldAvailable(document)) return nullptr;
  const std::wstring common = CommonCalendarText(rows);
  if (!common.empty()) return document->FindCalendarByName(common);
  if (!for_units && (field_id == 90 || field_id == 91)) return document->FindDefaultCalendar();
  // A schedule whose calendars have other names still measures its bands:
  // on the default calendar rather than not at all.
  if (const model::CalendarRecord* standard = document->FindCalendarByName(kStandardCalendarName)) return standard;
  return document->FindDefaultCalendar();
}

value_ptr ActivityGroupItem::GetSummary(const Rows& rows, int32_t field_id) {
  // The title and calendar fields are answered before the catalog lookup, so they need no
  // descriptor.
  if (field_id == kGroupNameField) return value_ptr(new s_string(GetTitle()));
  if (field_id == kCalendarField) return value_ptr(new s_string(CommonCalendarText(rows)));
  const FieldCatalog* catalog = CatalogOf(GetDocument());
  const FieldDescriptor* field = catalog ? catalog->FindActivityField(field_id) : nullptr;
  if (!field) return SharedNull();
  switch (field->summary_kind) {
    case SummaryKind::kEarliest: return CopyOf(EarliestOfRows(rows, *field), true);
    case SummaryKind::kLatest: return CopyOf(LatestOfRows(rows, *field), true);
    case SummaryKind::kTotal: {
      value_ptr total = TotalOfRows(rows, *field);
      // The cast below is unchecked and relies on TotalOfRows returning an s_unit for every field
      // of unit type. Without a calendar the total keeps the factors it came with.
      if (field->value_type == ValueType::kUnit && CalendarFieldAvailable(GetDocument()))
        if (const model::CalendarRecord* calendar = BandCalendar(rows, true, field_id))
          static_cast<s_unit*>(total.get())->set_calendar_factors(calendar->GetHourFactors());
      return total;
    }
    case SummaryKind::kDuration:
      // Without calendars (a spreadsheet) working time cannot be counted:
      // nothing is shown rather than a duration of 0 that reads as a fact.
      if (!CalendarFieldAvailable(GetDocument())) return value_ptr(new s_dur());
      return DurationSummary(rows, field_id);
    // Compares 190 + 191 with 194 + 195, and all four must be present. With 30 + 10 over 60 + 20
    // the result is 40 / 80 = 50 percent. The numerator is tested first, so nothing over nothing
    // is 0 percent, while a real amount over nothing is null.
    case SummaryKind::kUnitsPercent: {
      bool n1, n2, n3, n4;
      const double a = OperandNumber(rows, 190, &n1) + OperandNumber(rows, 191, &n2);
      const double b = OperandNumber(rows, 194, &n3) + OperandNumber(rows, 195, &n4);
      if (n1 || n2 || n3 || n4) return NullPercentValue();
      if (a > -0.001 && a < 0.001) return PercentValue(0);
      if (b > -0.001 && b < 0.001) return NullPercentValue();
      return PercentValue(a / b * 100.0);
    }
    case SummaryKind::kPerformancePercent:
    case SummaryKind::kExpensePercent: {
      // Both kinds use the same steps on different fields: 111 over 103 for performance, 11 over
      // 19 for expenses. For example, 50 over 200 gives 25 percent. Amounts within 0.01 of zero
      // count as zero, a wider margin than the 0.001 used for units and durations.
      const bool performance = field->summary_kind == SummaryKind::kPerformancePercent;
      bool n1, n2;
      const double x = OperandNumber(rows, performance ? 111 : 11, &n1);
      const double y = OperandNumber(rows, performance ? 103 : 19, &n2);
      if (n1 || n2) return NullPercentValue();
      if (x > -0.01 && x < 0.01) return PercentValue(0);
      if (y > -0.01 && y < 0.01) return NullPercentValue();
      return PercentValue(x / y * 100.0);
    }
    case SummaryKind::kDurationPercent: {
      bool n1, n2;
      const double original = OperandNumber(rows, 90, &n1);
      const double remaining = OperandNumber(rows, 91, &n2);
      if (n1 || n2) return NullPercentValue();
      // With an original of 80 hours and 20 remaining, the result is 60 / 80 = 75 percent. A
      // remaining duration equal to or above the original gives 0 rather than a negative percent,
      // and the same test keeps a zero original out of the division.
      if (original - remaining < 0.001 || (original > -0.001 && original < 0.001)) return PercentValue(0);
      return PercentValue((original - remaining) / original * 100.0);
    }
    case SummaryKind::kEarnedValue: return EarnedValueSummary(rows, *field);
    default: return SharedNull();
  }
}

value_ptr ActivityGroupItem::DurationSummary(const Rows& rows, int32_t field_id) {
  // One row of the table below: the duration field, the date field it starts from, whether the
  // latest rather than the earliest start counts, and the date field it ends at. For example, {95,
  // 73, true, 206} measures from the latest 73 to the latest 206.
  struct Span {
    int32_t field;
    int32_t start;
    bool start_latest;
    int32_t end;
  };
  // The end date is always the latest of its field.
  constexpr Span kSpans[] = {{87, 65, false, 204}, {88, 85, false, 73},  {90, 77, false, 76},
                             {91, 80, false, 79},  {93, 68, true, 74},   {95, 73, true, 206},
                             {96, 85, false, 207}, {98, 73, true, 229},  {99, 85, false, 230},
                             {214, 207, false, 206}, {237, 230, false, 229}};
  const model::CalendarRecord* calendar = BandCalendar(rows, false, field_id);
  // The calendar may still be null here, because the differences for 94 and 97 are formed before
  // the calendar is required further down.
  auto with_factors = [&](double hours) {
    auto* duration = new s_dur(hours);
    if (calendar) duration->set_calendar_factors(calendar->GetHourFactors());
    return value_ptr(duration);
  };
  auto null_duration = [] { return value_ptr(new s_dur()); };

  // These two are differences of band durations, not spans between dates. If 214 is 100 hours and
  // 88 is 120, field 94 is -20. Both operands have rows in the table above, so the nested calls
  // end there.
  if (field_id == 94 || field_id == 97) {
    bool n1, n2;
    const double baseline = OperandNumber(rows, field_id == 94 ? 214 : 237, &n1);
    const double at_completion = OperandNumber(rows, 88, &n2);
    if (n1 || n2) return null_duration();
    return with_factors(baseline - at_completion);
  }
  const Span* span = nullptr;
  for (const Span& s : kSpans)
    if (s.field == field_id) span = &s;
  if (!span) return null_duration();
  const FieldCatalog* catalog = CatalogOf(GetDocument());
  const FieldDescriptor* start_field = catalog ? catalog->FindActivityField(span->start) : nullptr;
  const FieldDescriptor* end_field = catalog ? catalog->FindActivityField(span->end) : nullptr;
  // Past this point the calendar is known to exist, which FloatSummary relies on when it takes it
  // by reference.
  if (!start_field || !end_field || !calendar) return null_duration();
  // Total float takes just its pair of date fields from the table; FloatSummary chooses which
  // activities count.
  if (field_id == kTotalFloatField) return FloatSummary(rows, *start_field, *end_field, *calendar);
  const s_val* start = span->start_latest ? LatestOfRows(rows, *start_field) : EarliestOfRows(rows, *start_field);
  const s_val* end = LatestOfRows(rows, *end_field);
  const bool stored_seconds = field_id == 87 || field_id == 88 || field_id == 90 || field_id == 91 || field_id == 93;
  // The fields listed above go on to the calendar even when a date is null; for the others one
  // missing date blanks the duration.
  if (!stored_seconds && (start->is_null || end->is_null)) return null_duration();
  const s_date from(start->as_time()), to(end->as_time());
  const bool signed_span = field_id == 93 || field_id == 95 || field_id == 96 || field_id == 98 || field_id == 99;
  double minutes = calendar->GetWorkingMinutes(from, to);
  // When the end lies before the start, the span is counted the other way round and negated. If
  // the end is two 8-hour working days early, the swapped count is 960 minutes and the result is
  // -16 hours.
  if (signed_span && to.as_time() < from.as_time()) minutes = -static_cast<double>(calendar->GetWorkingMinutes(to, from));
  return with_factors(minutes / 60.0);
}

value_ptr ActivityGroupItem::FloatSummary(const Rows& rows, const FieldDescriptor& early_finish,
                                           const FieldDescriptor& late_finish, const model::CalendarRecord& calendar) {
  // The float of the band's activities that have one: complete activities
  // have none, and their early and late dates (which formats write
  // differently, or not at all) must not give the band one.
  std::vector<model::ActivityRecord*> floating;
  // A stack of rows still to visit replaces recursion, so nested bands of any depth are covered.
  // The order of visiting does not matter, since only the latest dates are taken from the
  // collected activities.
  std::vector<Row*> pending;
  for (const auto& row : rows) pending.push_back(row.get());
  while (!pending.empty()) {
    Row* row = pending.back();
    pending.pop_back();
    if (row->IsGroupRow()) {
      for (const auto& child : row->children) pending.push_back(child.get());
    } else if (model::ActivityRecord* activity = row->IsActivityRow() ? row->GetActivity() : nullptr;
               activity && !activity->total_float_hr_cnt.is_blank) {
      floating.push_back(activity);
    }
  }
  if (floating.empty()) return value_ptr(new s_dur());
  // The latest of a finish: an activity without one does not empty it.
  const auto latest = [&](const FieldDescriptor& field) {
    const s_val* result = nullptr;
    for (model::ActivityRecord* activity : floating) {
      const s_val* value = activity->GetFieldValue(static_cast<uint32_t>(field.field_code));
      // A null result gives way to the first real date, and a null value never replaces a real
      // one. For null, 3 May, 1 May the outcome is 3 May; it stays null only if every activity
      // lacks the date.
      if (!result || (result->is_null && !value->is_null) ||
          (result->is_null == value->is_null && !result->greater(*value)))
        result = value;
    }
    // `result` is set by now, because the list was checked to be non-empty before this runs.
    return s_date(result->as_time());
  };
  const s_date from = latest(early_finish), to = latest(late_finish);
  double minutes = calendar.GetWorkingMinutes(from, to);
  // A late finish before the early one gives negative float. Forty working hours of slack are 2400
  // minutes and are stored as 40; the same distance backwards is stored as -40.
  if (to.as_time() < from.as_time()) minutes = -static_cast<double>(calendar.GetWorkingMinutes(to, from));
  auto* duration = new s_dur(minutes / 60.0);
  duration->set_calendar_factors(calendar.GetHourFactors());
  return value_ptr(duration);
}

value_ptr ActivityGroupItem::EarnedValueSummary(const Rows& rows, const FieldDescriptor& field) {
  // The null flag is dropped here, so a missing operand counts as 0 in the figures below.
  auto n = [&](int32_t id) { return OperandNumber(rows, id); };
  double figure = 0;
  switch (field.field_id) {
    // Operands can be figures from this same switch: 115 needs 114, which needs 103, 102 and 111.
    // With 103 = 400, 102 = 100 and 111 = 80, field 105 is 0.8, 114 is 420 and 126 is -20. A new
    // case must not lead back to itself, as computed operands are not kept and the calls would
    // never end.
    case 100: figure = n(117) - n(102); break;
    case 101: figure = n(118) - n(190); break;
    case 105: figure = Ratio(n(111), n(102)); break;
    case 106: figure = Ratio(n(112), n(190)); break;
    case 109: figure = Ratio(n(107), n(111)); break;
    case 110: figure = Ratio(n(108), n(112)); break;
    case 113: figure = n(104) + n(190) - n(112); break;
    case 114: figure = n(103) + n(102) - n(111); break;
    case 115: figure = n(114) - n(102); break;
    case 116: figure = n(113) - n(190); break;
    case 119: figure = Ratio(n(111), n(117)); break;
    case 120: figure = Ratio(n(112), n(118)); break;
    case 123: figure = Ratio(n(121), n(117)); break;
    case 124: figure = Ratio(n(122), n(118)); break;
    case 125: {
      // As for one activity: empty when the estimate left is nothing.
      const s_double index = model::ActivityRecord::ToCompletePerformanceIndex(n(103), n(111), n(114), n(102));
      // Returned directly as a copy of the local value, so an empty index stays empty. Passing it
      // through `figure` would turn it into a plain number.
      return value_ptr(index.clone());
    }
    case 126: figure = n(103) - n(114); break;
    case 127: figure = n(225) - n(113); break;
    default: break;
  }
  if (!std::isfinite(figure)) figure = 0;
  // The field's value type decides the class of the result, so a work figure is formatted as hours
  // and a cost as money.
  if (field.value_type == ValueType::kUnit) return value_ptr(new s_unit(figure, Work));
  if (field.value_type == ValueType::kCost) return value_ptr(new s_cost(figure));
  return value_ptr(new s_double(figure));
}

// --- Code and resource bands ---

std::unique_ptr<ActivityCodeGroupItem> ActivityCodeGroupItem::Create(const s_val& value, const GroupBy* group_by,
                                                                     document::Document* document,
                                                                     model::ActivityCodeRecord* code_value) {
  return ItemFor(value, group_by, document, &ActivityCodeGroupItem::code_value, code_value);
}

std::wstring ActivityCodeGroupItem::GetTitle() const {
  // A band without a code value is named after its field: a field titled Phase gives "No Phase".
  if (code_value) return code_value->actv_code_name.to_text();
  const FieldDescriptor* field = GroupField();
  return field ? L"No " + field->GetTitle() : GroupItem::GetTitle();
}

value_ptr ActivityCodeGroupItem::GetSummary(const Rows& rows, int32_t field_id) {
  return PlainSummary(*this, rows, field_id);
}

std::unique_ptr<ResourceGroupItem> ResourceGroupItem::Create(const s_val& value, const GroupBy* group_by,
                                                             document::Document* document,
                                                             model::ResourceRecord* resource) {
  return ItemFor(value, group_by, document, &ResourceGroupItem::resource, resource);
}

value_ptr ResourceGroupItem::GetSummary(const Rows& rows, int32_t field_id) {
  return PlainSummary(*this, rows, field_id);
}

std::unique_ptr<ProjectCodeGroupItem> ProjectCodeGroupItem::Create(const s_val& value, const GroupBy* group_by,
                                                                   document::Document* document,
                                                                   model::ProjectCodeRecord* code_value) {
  return ItemFor(value, group_by, document, &ProjectCodeGroupItem::code_value, code_value);
}

}  // namespace primavera::view
