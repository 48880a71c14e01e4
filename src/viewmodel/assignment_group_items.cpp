/*
 * Titles the bands of the assignment table and computes their summaries, both for the whole band
 * and for one period of a time-phased usage field. Unit totals need care, because a band may mix
 * hours with quantities of materials in different units. The rows are therefore surveyed once, the
 * findings are kept in the item, and they decide whether a total is shown as work, as a labelled
 * quantity or as not applicable. Period totals are cached in the item by field, period unit and
 * date, and are stored only while the document is not busy.
 */
#include "viewmodel/assignment_group_items.h"

#include <algorithm>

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

// These are compared with the field id of the grouping level, the two codes after them with type
// codes held by records, and the last pair with a descriptor's field_code.
constexpr int32_t kByActivity = 668, kByResourceIdName = 670, kByResource = 671, kByWBS = 734;
constexpr int32_t kMaterial = 2;
constexpr int32_t kResourceDependent = 1;
constexpr int32_t kActivityCodeFieldCode = 4, kResourceCodeFieldCode = 6;

value_ptr SharedNull() { return value_ptr(s_val::get_null_value()); }

const FieldCatalog* CatalogOf(const document::Document* document) {
  return document ? document->field_catalog.get() : nullptr;
}

bool IsMaterial(const model::ResourceRecord& resource) { return resource.rsrc_type.code == kMaterial; }

std::wstring UnitOf(const model::ResourceRecord& resource) {
  // A resource without a unit of measure gives an empty label.
  return resource.unit_of_measure ? resource.unit_of_measure->unit_abbrev.to_text() : std::wstring();
}

std::wstring CodeAndName(int32_t show_code_value, const std::wstring& code, const std::wstring& name) {
  switch (show_code_value) {
    case 0: return code;
    case 1: return name;
    case 2: return code + L" " + name;
    // An unknown setting adds nothing, so the title is then just its prefix, if it has one.
    default: return {};
  }
}

}  // namespace

std::unique_ptr<AssignmentGroupItem> AssignmentGroupItem::Create(const s_val& value, const GroupBy* group_by,
                                                                 document::Document* document) {
  return std::make_unique<AssignmentGroupItem>(value, group_by, document);
}

std::unique_ptr<AssignmentGroupItem> AssignmentGroupItem::CreateForActivity(const s_val& value,
                                                                            const GroupBy* group_by,
                                                                            document::Document* document,
                                                                            model::ActivityRecord* record) {
  // Each of these factories attaches one kind of record and leaves the others as they were, so the
  // methods below test a record before using it.
  auto item = Create(value, group_by, document);
  item->activity = record;
  return item;
}

std::unique_ptr<AssignmentGroupItem> AssignmentGroupItem::CreateForResource(const s_val& value,
                                                                            const GroupBy* group_by,
                                                                            document::Document* document,
                                                                            model::ResourceRecord* record) {
  auto item = Create(value, group_by, document);
  item->resource = record;
  return item;
}

std::unique_ptr<AssignmentGroupItem> AssignmentGroupItem::CreateForWbs(const s_val& value, const GroupBy* group_by,
                                                                       document::Document* document,
                                                                       model::WBSRecord* record) {
  auto item = Create(value, group_by, document);
  item->wbs = record;
  return item;
}

// Without a grouping level this is 0, which matches none of the kBy constants, so callers can
// compare without a null check.
int32_t AssignmentGroupItem::GroupFieldId() const { return GetGroupBy() ? GetGroupBy()->field_id : 0; }

std::wstring AssignmentGroupItem::GetTitle() const {
  const GroupBy* level = GetGroupBy();
  const int32_t g = GroupFieldId();
  if (g == kByResource) return resource ? resource->rsrc_name.to_text() : GroupItem::GetTitle();
  if (g == kByResourceIdName && resource) {
    const std::wstring prefix = level->use_title ? L"Resource ID Name: " : L"";
    return prefix + CodeAndName(level->show_code_value, resource->rsrc_short_name.to_text(), resource->rsrc_name.to_text());
  }
  if (g == kByActivity) return activity ? activity->GetFieldValue(133)->to_text() : GroupItem::GetTitle();
  if (g == kByWBS) {
    if (!wbs) return GroupItem::GetTitle();
    // The project prefix appears on a node without a parent whatever `use_title` says, and both
    // fields are shown whatever `show_code_value` says.
    return (wbs->parent ? L"" : L"Project: ") + wbs->GetFieldValue(433)->to_text() + L" " +
           wbs->GetFieldValue(574)->to_text();
  }
  const FieldDescriptor* field = GroupField();
  document::Document* document = GetDocument();
  // Code titles need a band by value in an XER document; intervals, date units and other documents
  // use the base title.
  if (!field || level->date_unit != kBandByValue || !document || !document->IsXER()) return GroupItem::GetTitle();
  if (field->field_code == kActivityCodeFieldCode && activity) {
    // The grouping field id carries the number of the code type on top of an offset of 2,000,000,
    // so 2,000,015 looks up type 15 for this activity.
    const auto* assignment = document->FindActivityCodeAssignment(activity->task_id.value,
                                                                  static_cast<uint32_t>(g - 2'000'000));
    if (!assignment || !assignment->code_value) return GroupItem::GetTitle();
    const model::ActivityCodeRecord& code = *assignment->code_value;
    std::wstring title = level->use_title && code.code_type ? code.code_type->actv_code_type.to_text() + L": " : L"";
    return title + CodeAndName(level->show_code_value, code.short_name.to_text(), code.actv_code_name.to_text());
  }
  if (field->field_code == kResourceCodeFieldCode && resource) {
    // The same scheme with an offset of 4,000,000: 4,000,007 looks up type 7 for this resource.
    const auto* assignment = document->FindResourceCodeAssignment(resource->rsrc_id.value,
                                                                  static_cast<uint32_t>(g - 4'000'000));
    if (!assignment || !assignment->code_value) return GroupItem::GetTitle();
    const model::ResourceCodeRecord& code = *assignment->code_value;
    std::wstring title;
    // If the code's type cannot be found, the title simply goes without its prefix.
    if (level->use_title)
      if (const auto* type = document->FindResourceCodeTypeById(code.rsrc_catg_type_id.value))
        title = type->rsrc_catg_type.to_text() + L": ";
    return title + CodeAndName(level->show_code_value, code.rsrc_catg_short_name.to_text(),
                               code.rsrc_catg_name.to_text());
  }
  return GroupItem::GetTitle();
}

void AssignmentGroupItem::SurveyUnits(const BandRows& rows) {
  // The rows are examined once in the item's life and later calls keep the first findings, so an
  // item must be used with one set of rows.
  if (!units_examined) {
    for (const auto& row : rows) {
      const model::AssignmentRecord* assignment = row->GetAssignment();
      if (!assignment) continue;
      if (const model::ResourceRecord* r = assignment->resource) {
        if (!IsMaterial(*r)) {
          non_material_seen = true;
          continue;
        }
        material_seen = true;
        // A material without a unit still counts as material but does not make the units mixed.
        if (!r->unit_of_measure) continue;
        const std::wstring unit = UnitOf(*r);
        // The first unit found becomes the common one, and any different one marks the band as
        // mixed: "m3", "m3" stays common, "m3", "t" does not.
        if (common_unit.empty())
          common_unit = unit;
        else if (unit != common_unit)
          mixed_units = true;
      } else if (assignment->role && assignment->rsrc_type.code == kMaterial) {
        // A material role has no resource to take a unit from, so it cannot be shown to agree with
        // the others.
        mixed_units = true;
      }
    }
  }
  // Hours and quantities cannot be added into a meaningful total, so having both is as mixed as
  // having two units.
  mixed_units = mixed_units || (material_seen && non_material_seen);
  units_examined = true;
}

// Relies on SurveyUnits having run. Bands grouped by other fields than the ones tested here keep
// the kind they came with.
void AssignmentGroupItem::ShowUnits(s_unit& units, bool total_is_zero) const {
  const int32_t g = GroupFieldId();
  // Zero is the same in every unit, so callers may ask for a zero total to be shown even in a
  // mixed band.
  const bool mixed = mixed_units && !total_is_zero;
  if (g == kByResource) {
    if (mixed) units.display_kind = NotApplicable;
    // This comes after the mixed test on purpose: a material band resource overrides "not
    // applicable" with its own unit.
    if (resource && IsMaterial(*resource)) {
      units.display_kind = Quantity;
      units.set_unit_label(UnitOf(*resource));
    }
  } else if (g == kByActivity || g == kByWBS) {
    if (mixed) {
      units.display_kind = NotApplicable;
    } else if (material_seen && !non_material_seen) {
      units.display_kind = Quantity;
      units.set_unit_label(common_unit);
    }
  }
}

const model::CalendarRecord* AssignmentGroupItem::BandCalendar(const BandRows& rows) const {
  const model::CalendarRecord* common = nullptr;
  bool first = true, differ = false;
  for (const auto& row : rows) {
    const model::AssignmentRecord* assignment = row->GetAssignment();
    if (!assignment) continue;
    // A separate flag marks the first assignment because its calendar may itself be null. A null
    // calendar followed by a real one must count as a difference, not as a fresh start.
    if (first) {
      common = assignment->calendar;
      first = false;
    } else if (assignment->calendar != common) {
      differ = true;
    }
  }
  // Without one shared calendar the standard one is used, looked up by name. That may give null
  // too, so callers check the result.
  if (common && !differ) return common;
  const document::Document* document = GetDocument();
  return document ? document->FindCalendarByName(kStandardCalendarName) : nullptr;
}

const model::CalendarRecord* AssignmentGroupItem::DurationCalendar(const BandRows& rows) const {
  const int32_t g = GroupFieldId();
  if (g == kByResource && resource) return resource->calendar;
  if (g == kByActivity && activity && !rows.empty()) {
    const model::AssignmentRecord* first = rows.front()->GetAssignment();
    // Work on a resource-dependent activity follows the resource's calendar, here that of the
    // first row's assignment. Without a resource there, the activity's own calendar is used.
    if (activity->task_type.code == kResourceDependent && first && first->resource) return first->resource->calendar;
    return activity->calendar;
  }
  return BandCalendar(rows);
}

value_ptr AssignmentGroupItem::GetSummary(const BandRows& rows, int32_t field_id) {
  const FieldCatalog* catalog = CatalogOf(GetDocument());
  const FieldDescriptor* field = catalog ? catalog->FindAssignmentField(field_id) : nullptr;
  if (!field) return SharedNull();
  switch (field->summary_kind) {
    case SummaryKind::kEarliest: return CopyOf(EarliestOfRows(rows, *field), false);
    case SummaryKind::kLatest: return CopyOf(LatestOfRows(rows, *field), false);
    case SummaryKind::kTotal: {
      if (field->value_type == ValueType::kInt) return TotalOfRows(rows, *field);
      if (field->value_type != ValueType::kUnit && field->value_type != ValueType::kCost) return SharedNull();
      // Every row's number, null values included.
      double sum = 0;
      // Rows are added through as_double rather than TotalOfRows, which is left to whole numbers.
      for (const auto& row : rows) sum += row->GetValue(field_id)->as_double();
      if (field->value_type == ValueType::kCost) return value_ptr(new s_cost(sum));
      // The survey must come before ShowUnits, which reads its findings. Passing false means that
      // a mixed band shows "not applicable" even when its total is zero.
      SurveyUnits(rows);
      auto* units = new s_unit(sum, Work);
      ShowUnits(*units, false);
      if (const model::CalendarRecord* calendar = BandCalendar(rows))
        units->set_calendar_factors(calendar->GetHourFactors());
      return value_ptr(units);
    }
    case SummaryKind::kDuration: {
      if (field_id == 697 || field_id == 698) return NullDuration();
      const model::CalendarRecord* calendar = DurationCalendar(rows);
      // A missing calendar or an unhandled field gives a duration of 0, whereas 697 and 698 above
      // are null.
      if (!calendar || (field_id != 699 && field_id != 701)) return value_ptr(new s_dur(0.0));
      // Field 699 runs from the earliest 692 to the latest 691, and 701 from the earliest 694 to
      // the latest 693.
      const FieldDescriptor* start = catalog->FindAssignmentField(field_id == 699 ? 692 : 694);
      const FieldDescriptor* end = catalog->FindAssignmentField(field_id == 699 ? 691 : 693);
      if (!start || !end) return value_ptr(new s_dur(0.0));
      return WorkingDuration(calendar, EarliestOfRows(rows, *start)->as_time(), LatestOfRows(rows, *end)->as_time());
    }
    case SummaryKind::kAssignmentUnitsPercent: {
      if (field_id != 737) return SharedNull();
      // A computed operand is a temporary, so its number is read within the same statement, before
      // the value is destroyed.
      auto own = [&](int32_t id) {
        if (const s_val* cached = FindCachedSummary(id)) return cached->as_double();
        return GetSummary(rows, id)->as_double();
      };
      // The divisor is checked first: with 743 at 80 and 742 at 20 the result is 25 percent, and
      // with 743 at 0 it is null.
      const double b = own(743);
      if (b == 0.0) return NullPercentValue();
      return PercentValue(own(742) / b * 100.0);
    }
    default: return SharedNull();
  }
}

value_ptr AssignmentGroupItem::GetPeriodSummary(const BandRows& rows, int32_t field_id, s_date date,
                                                int32_t period_unit) {
  document::Document* document = GetDocument();
  // The spreads are the background computation's until it has finished.
  if (document) document->WaitForBackgroundComputation();
  // The first request for a field creates its empty list here. The list has one entry per period
  // unit, and each entry maps a date to its total.
  std::vector<PeriodTotals>& entries = period_cache_[field_id];
  auto entry = std::find_if(entries.begin(), entries.end(),
                            [&](const PeriodTotals& e) { return e.period_unit == period_unit; });
  double total = 0;
  bool cached = false;
  if (entry != entries.end()) {
    if (const auto found = entry->totals.find(date.as_time()); found != entry->totals.end()) {
      total = found->second;
      cached = true;
    }
  }
  if (!cached) {
    for (const auto& row : rows) total += row->GetPeriodValue(field_id, date, period_unit)->as_double();
    // A total is stored only after this survey, so a cached one implies that the unit findings are
    // already in place.
    SurveyUnits(rows);
    // While the document is busy the total is used for this call but not kept, so the next call
    // adds the rows up again.
    if (!document || !document->IsBusy()) {
      // Inserting may move the list's storage, so `entry` is taken anew from the insertion's
      // result.
      if (entry == entries.end()) entry = entries.insert(entries.end(), PeriodTotals{period_unit, {}});
      entry->totals.emplace(date.as_time(), total);
    }
  }
  const FieldCatalog* catalog = CatalogOf(document);
  const FieldDescriptor* field = catalog ? catalog->FindUsageField(field_id) : nullptr;
  if (!field || field->summary_kind != SummaryKind::kTotal) return SharedNull();
  if (field->value_type == ValueType::kUnit) {
    // A period without units gets a null, blank value instead of a 0, and passing `total == 0`
    // below keeps it from being marked "not applicable".
    auto* units = total != 0 ? new s_unit(total, Work) : new s_unit();
    if (const model::CalendarRecord* calendar = BandCalendar(rows))
      units->set_calendar_factors(calendar->GetHourFactors());
    ShowUnits(*units, total == 0);
    return value_ptr(units);
  }
  if (field->value_type == ValueType::kCost) {
    auto* cost = new s_cost(total);
    // Costs follow the same rule: a zero total is marked both null and blank.
    cost->is_null = cost->is_blank = total == 0;
    return value_ptr(cost);
  }
  return SharedNull();
}

}  // namespace primavera::view
