/*
 * Builds the phase, project, WBS and OBS bands of a grouped view and works out project titles and
 * band summaries. A GetSummary call finds the field's descriptor and follows its summary kind:
 * totals and extremes come from CommonSummary, durations from a date span, a roll-up or a
 * difference, and percentages from PercentSummary. Derived fields fetch operands through a local
 * `own` function, which prefers a cached summary and otherwise calls GetSummary again. WBS and OBS
 * bands share one GetSummary and supply their own calendar and descriptor lookup.
 */
#include "viewmodel/project_group_items.h"

#include "catalog/field_catalog.h"
#include "model/calendar_record.h"
#include "model/document.h"
#include "model/records.h"
#include "values/string_value.h"
#include "values/unit_values.h"
#include "viewmodel/group_sort.h"
#include "viewmodel/row.h"

namespace primavera::view {

namespace {

constexpr int32_t kProjectCodeFieldCode = 5;
constexpr int32_t kWBSGroupNameField = 575;

value_ptr SharedNull() { return value_ptr(s_val::get_null_value()); }

const FieldCatalog* CatalogOf(const document::Document* document) {
  return document ? document->field_catalog.get() : nullptr;
}

// One calendar for every row, else the standard calendar.
template <typename CalendarOfRow>
const model::CalendarRecord* CommonCalendar(const document::Document* document, const BandRows& rows,
                                            CalendarOfRow calendar_of) {
  const model::CalendarRecord* common = nullptr;
  // Null is a possible calendar for the first row, so a flag marks the start. Testing `common` for
  // null instead would let a row without a calendar followed by one with calendar A pass as
  // agreement on A.
  bool first = true;
  for (const auto& row : rows) {
    const model::CalendarRecord* calendar = calendar_of(*row);
    if (first) {
      common = calendar;
      first = false;
    } else if (calendar != common) {
      common = nullptr;
      break;
    }
  }
  if (common) return common;
  return document ? document->FindCalendarByName(kStandardCalendarName) : nullptr;
}

// The sums of plain operands, or the shared null for a field of no number type.
value_ptr SumOperand(const document::Document* document, const BandRows& rows, int32_t field_id) {
  const FieldCatalog* catalog = CatalogOf(document);
  const FieldDescriptor* field = catalog ? catalog->FindField(field_id) : nullptr;
  if (!field) return SharedNull();
  const double sum = SumOfRows(rows, field_id);
  if (field->value_type == ValueType::kUnit) return value_ptr(new s_unit(sum, Work));
  if (field->value_type == ValueType::kCost) return value_ptr(new s_cost(sum));
  return SharedNull();
}

// Field ids of the operands. For units, the first two are added to form the numerator and the last
// two the denominator; performance and expense hold the numerator, then the denominator.
struct PercentOperands {
  int32_t units[4];
  int32_t performance[2];
  int32_t original, remaining;
  int32_t expense[2];
};
constexpr PercentOperands kProjectOperands = {{420, 421, 424, 425}, {355, 347}, 338, 339, {285, 293}};
constexpr PercentOperands kWBSOperands = {{561, 562, 565, 566}, {516, 508}, 499, 500, {448, 456}};

// The percent kinds 6 to 9; `summary` gives the band's own summary of a field.
template <typename Summary>
value_ptr PercentSummary(const document::Document* document, const BandRows& rows, SummaryKind kind,
                         const PercentOperands& operands, double h, Summary summary) {
  // `absent` is only ever switched on, so one missing operand makes the whole percentage null,
  // whatever order the sums are evaluated in. The number read from a missing operand is discarded
  // by the test that follows.
  auto sum = [&](int32_t id, bool& absent) {
    const value_ptr value = SumOperand(document, rows, id);
    absent = absent || IsAbsentValue(value.get());
    return value->as_double();
  };
  bool absent = false;
  switch (kind) {
    case SummaryKind::kUnitsPercent: {
      const double a = sum(operands.units[0], absent) + sum(operands.units[1], absent);
      const double b = sum(operands.units[2], absent) + sum(operands.units[3], absent);
      if (absent) return NullPercentValue();
      // The numerator is tested first, so 0 over 0 gives 0 percent, while a real numerator over 0
      // gives null. With a = 30 and b = 120 the result is 25. This limit is fixed at 0.001 and
      // does not use `h`.
      if (a > -0.001 && a < 0.001) return PercentValue(0);
      if (b > -0.001 && b < 0.001) return NullPercentValue();
      return PercentValue(a / b * 100.0);
    }
    case SummaryKind::kPerformancePercent:
    case SummaryKind::kExpensePercent: {
      const int32_t* ids = kind == SummaryKind::kPerformancePercent ? operands.performance : operands.expense;
      const double e = sum(ids[0], absent);
      const double t = sum(ids[1], absent);
      if (absent) return NullPercentValue();
      // Same order as for units, but `h` sets what counts as zero: with h = 0.01, a numerator of
      // 0.005 gives 0 percent.
      if (e > -h && e < h) return PercentValue(0);
      if (t > -h && t < h) return NullPercentValue();
      return PercentValue(e / t * 100.0);
    }
    case SummaryKind::kDurationPercent: {
      // Takes the band's own durations instead of adding up the rows, because a band's duration
      // can be a span between dates, and overlapping rows would be counted twice in a sum.
      const value_ptr o = summary(operands.original);
      const value_ptr r = summary(operands.remaining);
      if (IsAbsentValue(o.get()) || IsAbsentValue(r.get())) return NullPercentValue();
      const double original = o->as_double(), d = original - r->as_double();
      // Original 80 and remaining 20 give d = 60 and 75 percent; remaining 100 gives -25. Unlike
      // the other kinds, an original near zero gives 0 percent here, not null.
      const bool outside = (d <= -h || d >= h) && (original <= -h || original >= h);
      return PercentValue(outside ? d / original * 100.0 : 0.0);
    }
    default: return NullPercentValue();
  }
}

// Totals and earliest and latest values, as every band kind gives them.
value_ptr CommonSummary(const BandRows& rows, const FieldDescriptor& field) {
  switch (field.summary_kind) {
    // The extreme is found as a pointer to an existing value, so a copy is made for the caller to
    // own.
    case SummaryKind::kEarliest: return CopyOf(EarliestOfRows(rows, field), false);
    case SummaryKind::kLatest: return CopyOf(LatestOfRows(rows, field), false);
    case SummaryKind::kTotal: return TotalOfRows(rows, field);
    default: return nullptr;
  }
}

// The duration from the earliest of one field to the latest of another.
value_ptr SpanDuration(const document::Document* document, const BandRows& rows,
                       const model::CalendarRecord* calendar, int32_t start_id, int32_t end_id,
                       bool null_dates_count) {
  const FieldCatalog* catalog = CatalogOf(document);
  const FieldDescriptor* start_field = catalog ? catalog->FindField(start_id) : nullptr;
  const FieldDescriptor* end_field = catalog ? catalog->FindField(end_id) : nullptr;
  if (!start_field || !end_field || !calendar) return NullDuration();
  const s_val* start = EarliestOfRows(rows, *start_field);
  const s_val* end = LatestOfRows(rows, *end_field);
  if (!null_dates_count && (start->is_null || end->is_null)) return NullDuration();
  return WorkingDuration(calendar, start->as_time(), end->as_time());
}

// Computes a minus b, so the order of the arguments sets the sign: 100 and 80 give 20, swapped
// they give -20.
value_ptr Difference(const value_ptr& a, const value_ptr& b) {
  if (IsAbsentValue(a.get()) || IsAbsentValue(b.get())) return NullDuration();
  return value_ptr(new s_dur(a->as_double() - b->as_double()));
}

}  // namespace

// --- Phase ---

std::unique_ptr<PhaseGroupItem> PhaseGroupItem::Create(const s_val& value, const GroupBy* group_by,
                                                       document::Document* document, model::PhaseRecord* phase) {
  auto item = std::make_unique<PhaseGroupItem>(value, group_by, document);
  item->phase = phase;
  return item;
}

// --- Project ---

std::unique_ptr<ProjectGroupItem> ProjectGroupItem::Create(const s_val& value, const GroupBy* group_by,
                                                           document::Document* document, model::Project* project) {
  auto item = std::make_unique<ProjectGroupItem>(value, group_by, document);
  item->project = project;
  return item;
}

// Composes a title only for a project code band grouped by value, with a project, in an XER
// document. Every other case, and a project without an assigned code value, uses the base title.
std::wstring ProjectGroupItem::GetTitle() const {
  const FieldDescriptor* field = GroupField();
  const GroupBy* level = GetGroupBy();
  document::Document* document = GetDocument();
  if (!field || field->field_code != kProjectCodeFieldCode || level->date_unit != kBandByValue || !project ||
      !document || !document->IsXER())
    return GroupItem::GetTitle();
  // The code type's id is the group field id less 3,000,000, so field 3000012 looks up type 12.
  const auto* assignment = document->FindProjectCodeAssignment(
      project->proj_id.value, static_cast<uint32_t>(level->field_id - 3'000'000));
  if (!assignment || !assignment->code_value) return GroupItem::GetTitle();
  const model::ProjectCodeRecord& code = *assignment->code_value;
  std::wstring title;
  if (level->use_title)
    if (const auto* type = document->FindProjectCodeTypeById(code.proj_catg_type_id.value))
      title = type->proj_catg_type.to_text() + L": ";
  // With type "Region", short name "N" and name "North", mode 2 gives "Region: N North" if the
  // type title is on. An unknown mode leaves just the prefix, which is empty if the title is off.
  switch (level->show_code_value) {
    case 0: return title + code.proj_catg_short_name.to_text();
    case 1: return title + code.proj_catg_name.to_text();
    case 2: return title + code.proj_catg_short_name.to_text() + L" " + code.proj_catg_name.to_text();
    default: return title;
  }
}

value_ptr ProjectGroupItem::GetSummary(const BandRows& rows, int32_t field_id) {
  document::Document* document = GetDocument();
  const FieldCatalog* catalog = CatalogOf(document);
  const FieldDescriptor* field = catalog ? catalog->FindProjectField(field_id) : nullptr;
  if (!field) return SharedNull();
  // Each row's project's root WBS element gives the row's calendar.
  const model::CalendarRecord* calendar = CommonCalendar(document, rows, [](const Row& row) {
    const model::Project* p = row.GetProject();
    return p && p->root_wbs ? p->root_wbs->calendar : nullptr;
  });
  // The cached value is cloned because the result is owned by the caller. An uncached operand is a
  // nested GetSummary call, so an operand must not depend on the field that asks for it.
  auto own = [&](int32_t id) {
    if (const s_val* cached = FindCachedSummary(id)) return value_ptr(cached->clone());
    return GetSummary(rows, id);
  };
  if (value_ptr common = CommonSummary(rows, *field)) {
    // The cast relies on TotalOfRows giving an s_unit for a field of unit type, so the type test
    // has to stay in front of it.
    if (field->summary_kind == SummaryKind::kTotal && field->value_type == ValueType::kUnit && calendar)
      static_cast<s_unit*>(common.get())->set_calendar_factors(calendar->GetHourFactors());
    return common;
  }
  switch (field->summary_kind) {
    case SummaryKind::kDuration: {
      // Without a calendar the answer is a zero duration, whereas a field id not listed below
      // gives a null one.
      if (!calendar) return value_ptr(new s_dur(0.0));
      switch (field_id) {
        case 336: return SpanDuration(document, rows, calendar, 334, 326, true);
        case 338: return SpanDuration(document, rows, calendar, 332, 333, true);
        case 337:
        case 339: {
          // Only the first row's project is used: its root WBS element rolls up field 498 for 337
          // and field 500 for 339.
          const model::Project* first = rows.empty() ? nullptr : rows.front()->GetProject();
          if (!first || !first->root_wbs) return NullDuration();
          auto* rolled = new s_dur(first->root_wbs->RollUpDuration(field_id == 337 ? 498 : 500));
          // Factors already set by the roll-up are kept; the band's calendar only fills them in
          // when they are missing.
          if (!rolled->calendar_factors_set) rolled->set_calendar_factors(calendar->GetHourFactors());
          return value_ptr(rolled);
        }
        case 341: return Difference(own(337), own(336));
        default: return NullDuration();
      }
    }
    case SummaryKind::kUnitsPercent:
    case SummaryKind::kPerformancePercent:
    case SummaryKind::kDurationPercent:
    case SummaryKind::kExpensePercent:
      return PercentSummary(document, rows, field->summary_kind, kProjectOperands, 0.01, own);
    default: return SharedNull();
  }
}

// --- WBS and OBS ---

value_ptr WBSTableGroupItem::GetSummary(const BandRows& rows, int32_t field_id) {
  // Answered before the descriptor lookup, so the title does not depend on the catalog having this
  // field.
  if (field_id == kWBSGroupNameField) return value_ptr(new s_string(GetTitle()));
  const FieldDescriptor* field = Descriptor(field_id);
  if (!field) return SharedNull();
  if (value_ptr common = CommonSummary(rows, *field)) return common;
  document::Document* document = GetDocument();
  auto own = [&](int32_t id) {
    if (const s_val* cached = FindCachedSummary(id)) return value_ptr(cached->clone());
    return GetSummary(rows, id);
  };
  switch (field->summary_kind) {
    case SummaryKind::kDuration: {
      // Asked for per field, since an OBS band uses different calendars for different durations.
      // Unlike in the project band, unit totals have already returned by now without any calendar
      // factors.
      const model::CalendarRecord* calendar = BandCalendar(rows, field_id);
      if (!calendar) return value_ptr(new s_dur(0.0));
      switch (field_id) {
        case 496: return SpanDuration(document, rows, calendar, 477, 576, true);
        case 497: return SpanDuration(document, rows, calendar, 495, 488, true);
        // The only span here that becomes null when either of its dates is null; the others go on
        // with the dates as they are.
        case 498: return SpanDuration(document, rows, calendar, 481, 480, false);
        case 499: return SpanDuration(document, rows, calendar, 492, 491, true);
        case 500: return SpanDuration(document, rows, calendar, 494, 493, true);
        case 502: return Difference(own(498), own(497));
        default: return NullDuration();
      }
    }
    case SummaryKind::kUnitsPercent:
    case SummaryKind::kPerformancePercent:
    case SummaryKind::kDurationPercent:
    case SummaryKind::kExpensePercent:
      // The limit for treating an operand as zero comes from Threshold(), where project bands pass
      // a fixed 0.01.
      return PercentSummary(document, rows, field->summary_kind, kWBSOperands, Threshold(), own);
    default: return SharedNull();
  }
}

std::unique_ptr<WBSGroupItem> WBSGroupItem::Create(const s_val& value, const GroupBy* group_by,
                                                   document::Document* document, model::WBSRecord* wbs) {
  auto item = std::make_unique<WBSGroupItem>(value, group_by, document);
  item->wbs = wbs;
  return item;
}

// The field id is ignored: the rows' own WBS elements decide, and one row without an element among
// others that have a calendar is enough to fall back to the standard calendar.
const model::CalendarRecord* WBSGroupItem::BandCalendar(const BandRows& rows, int32_t) const {
  return CommonCalendar(GetDocument(), rows, [](const Row& row) {
    const model::WBSRecord* w = row.GetWBS();
    return w ? w->calendar : nullptr;
  });
}

const FieldDescriptor* WBSGroupItem::Descriptor(int32_t field_id) const {
  const FieldCatalog* catalog = CatalogOf(GetDocument());
  return catalog ? catalog->FindWBSField(field_id) : nullptr;
}

std::unique_ptr<OBSGroupItem> OBSGroupItem::Create(const s_val& value, const GroupBy* group_by,
                                                   document::Document* document, model::OBSRecord* obs) {
  auto item = std::make_unique<OBSGroupItem>(value, group_by, document);
  item->obs = obs;
  return item;
}

// Ignores the rows. Fields 499 and 500 use the default calendar and are also the operands of the
// duration percentage, so both sides of that ratio are measured in the same calendar.
const model::CalendarRecord* OBSGroupItem::BandCalendar(const BandRows&, int32_t field_id) const {
  const document::Document* document = GetDocument();
  if (!document) return nullptr;
  if (field_id == 499 || field_id == 500) return document->FindDefaultCalendar();
  return document->FindCalendarByName(kStandardCalendarName);
}

// Uses the general field lookup, where a WBS band searches the WBS fields.
const FieldDescriptor* OBSGroupItem::Descriptor(int32_t field_id) const {
  const FieldCatalog* catalog = CatalogOf(GetDocument());
  return catalog ? catalog->FindField(field_id) : nullptr;
}

}  // namespace primavera::view
