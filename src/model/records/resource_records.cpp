/*
 * Keeps a resource's rates in date order, links it into the resource tree, prepares its values for
 * display after loading and answers its fields by id. The post-load step chooses the current rate,
 * sets how prices and quantities are shown, and gathers role lists and feedback entries from the
 * linked records, so rates, unit, roles and assignments must be in place before it runs.
 * GetFieldValue then reads those stored results and shows prices from the current rate alone.
 */
#include "model/records/resource_records.h"

#include <algorithm>
#include <unordered_set>

#include "model/calendar_record.h"
#include "model/document.h"
#include "model/records/activity_record.h"
#include "model/records/assignment_record.h"
#include "model/records/code_records.h"
#include "model/records/field_id_ranges.h"
#include "model/records/notebook_records.h"
#include "model/records/reference_records.h"
#include "model/records/role_records.h"
#include "model/records/udf_records.h"
#include "values/display_settings.h"

namespace primavera::model {

// Both flags begin as null, which keeps "not set" apart from false.
ResourceRecord::ResourceRecord() {
  assigned_flag.is_null = true;
  primary_flag.is_null = true;
}

ResourceRecord::~ResourceRecord() = default;

void ResourceRecord::AddRate(ResourceRateRecord* rate) {
  // Inserts in ascending start order, with a rate of equal start going after those already there.
  // The search needs the list ascending, so rates are added before SortRates reverses the order.
  const auto later = std::upper_bound(rates.begin(), rates.end(), rate, [](const auto* a, const auto* b) {
    return a->start_date.seconds < b->start_date.seconds;
  });
  rates.insert(later, rate);
}

void ResourceRecord::SortRates() {
  // Latest start first; the stable sort keeps rates of equal start in their existing order.
  std::stable_sort(rates.begin(), rates.end(), [](const auto* a, const auto* b) {
    return a->start_date.seconds > b->start_date.seconds;
  });
}

ResourceRateRecord* ResourceRecord::GetCurrentRate() const {
  // Rate start dates are wall-clock times, so they are compared with the
  // local time now; a rate that starts within the coming hour already counts.
  const int64_t reference = s_date::make_now().seconds + 3600;
  ResourceRateRecord* current = nullptr;
  for (ResourceRateRecord* rate : rates) {
    const int64_t start = rate->start_date.seconds;
    // The whole list is scanned, so either sort order works. At 10:00 a rate starting at 10:59
    // counts and one at 11:00 does not. Among equal starts the first in the list wins, and the
    // result is null when no rate has started.
    if (start < reference && (!current || start > current->start_date.seconds)) current = rate;
  }
  return current;
}

bool ResourceRecord::LinkParent(ResourceRecord* candidate) {
  // The link is refused when this resource is already among the candidate's
  // ancestors (or is the candidate); the visited set ends any loop left above.
  std::unordered_set<const ResourceRecord*> visited;
  // If B already sits under A, linking A under B walks from B up to A and is refused. A loop that
  // does not include this resource is refused as well.
  for (const ResourceRecord* r = candidate; r; r = r->parent) {
    if (r == this || !visited.insert(r).second) return false;
  }
  // A null candidate skips the loop and is refused here; no refusal changes either record.
  if (!candidate) return false;
  parent = candidate;
  candidate->AddChild(this);
  return true;
}

void ResourceRecord::PostLoadXER() {
  constexpr int32_t kMaterial = 2;  // RT_Mat
  const bool material = rsrc_type.code == kMaterial;
  // Stays null without a unit of measure; the display kinds below are then set but no label is.
  const s_string* label = unit_of_measure ? &unit_of_measure->unit_abbrev : nullptr;
  current_rate = GetCurrentRate();
  if (ResourceRateRecord* rate = current_rate) {
    // Only the current rate is prepared, as it is the one whose prices GetFieldValue shows.
    for (s_unit* price : {&rate->cost_per_qty, &rate->cost_per_qty2, &rate->cost_per_qty3, &rate->cost_per_qty4,
                          &rate->cost_per_qty5}) {
      price->display_kind = material ? PricePerUnit : PricePerHour;
      if (material && label) price->set_unit_label(std::wstring_view(label->text));
    }
    if (material) {
      rate->max_qty_per_hr.display_kind = QuantityPerTime;
      if (label) rate->max_qty_per_hr.set_unit_label(std::wstring_view(label->text));
    }
  }
  if (material) {
    def_qty_per_hr.display_kind = QuantityPerTime;
    if (label) def_qty_per_hr.set_unit_label(std::wstring_view(label->text));
  }

  // Codes and names are joined in the same order, as in "A, B", so their positions correspond.
  std::wstring codes, names;
  for (size_t i = 0; i < resource_roles.size(); ++i) {
    if (i > 0) {
      codes += L", ";
      names += L", ";
    }
    codes += std::wstring_view(resource_roles[i]->role_short_name.text);
    names += std::wstring_view(resource_roles[i]->role_name.text);
  }
  // Without roles both lists keep what they held before.
  if (!resource_roles.empty()) {
    role_code_list = s_string(std::move(codes));
    role_list = s_string(std::move(names));
  }

  // Cleared first so that running the step again does not add the entries twice.
  feedback_entries.clear();
  for (const AssignmentRecord* assignment : assignments) {
    const ActivityFeedbackRecord* feedback = assignment->activity ? assignment->activity->feedback : nullptr;
    if (!feedback) continue;
    // The feedback record keeps ownership of its entries; these are plain pointers and must not
    // outlive it.
    for (const auto& entry : feedback->entries) feedback_entries.push_back(entry.get());
  }
}

void ResourceRecord::PostLoadXML() {
  PostLoadXER();
  // Drops what the shared step has just gathered, so a resource loaded from XML has no feedback
  // entries here.
  feedback_entries.clear();
}

}  // namespace primavera::model

namespace primavera::model {

namespace {

// Units per time and prices are shown on the resource's calendar.
s_unit* OnCalendar(const CalendarRecord* calendar, s_unit& value) {
  // Factors already set are kept, so the calendar is consulted only on the first request.
  if (calendar && !value.calendar_factors_set) value.set_calendar_factors(calendar->GetHourFactors());
  return &value;
}

}  // namespace

const s_val* ResourceRecord::GetFieldValue(uint32_t id) {
  const s_val* const null = s_val::get_null_value();
  // The resource-code test further down has no upper limit, so ids of the user-defined block are
  // picked out before it.
  if (InFieldBlock(id, kUserDefinedFieldBase)) {
    const UDFValueRecord* value =
        document ? document->FindUDFValue(rsrc_id.value, IdInBlock(id, kUserDefinedFieldBase)) : nullptr;
    const s_val* shown = value ? value->GetShownValue(false) : nullptr;
    return shown ? shown : null;
  }
  if (id > static_cast<uint32_t>(kResourceCodeFieldBase)) {
    const ResourceCodeAssignmentRecord* code =
        document ? document->FindResourceCodeAssignment(rsrc_id.value, IdInBlock(id, kResourceCodeFieldBase)) : nullptr;
    // An assignment may exist without a linked code value, and both cases give the shared null
    // value.
    if (!code || !code->code_value) return null;
    return SettingsInUse().CodeDisplay == 1 ? &code->code_value->rsrc_catg_short_name
                                            : &code->code_value->rsrc_catg_name;
  }
  // Null until the post-load step has found a rate that has started; the rate fields then give the
  // shared null value.
  ResourceRateRecord* const rate = current_rate;
  switch (id) {
    case 577: return &active_flag;
    case 578: return &assigned_flag;
    case 579: return &auto_compute_act_flag;
    case 580: return &def_cost_qty_link_flag;
    case 581: return calendar ? &calendar->clndr_name : null;
    case 582: return currency ? &currency->curr_type : null;
    case 583: return OnCalendar(calendar, def_qty_per_hr);
    case 584: return &email_addr;
    case 585: return &employee_code;
    case 586: return rate ? OnCalendar(calendar, rate->max_qty_per_hr) : null;
    case 587: return &office_phone;
    case 588: return &other_phone;
    case 589: return &ot_flag;
    case 590: return &ot_factor;
    case 591: return rate ? OnCalendar(calendar, rate->cost_per_qty) : null;
    case 592: return rate ? OnCalendar(calendar, rate->cost_per_qty2) : null;
    case 593: return rate ? OnCalendar(calendar, rate->cost_per_qty3) : null;
    case 594: return rate ? OnCalendar(calendar, rate->cost_per_qty4) : null;
    case 595: return rate ? OnCalendar(calendar, rate->cost_per_qty5) : null;
    case 596: return &primary_flag;
    case 597: return primary_role ? &primary_role->role_name : null;
    case 598: return &rsrc_short_name;
    case 599: return &rsrc_name;
    case 600: return &rsrc_notes;
    case 601: return &rsrc_type;
    case 602: return &role_code_list;
    case 603: return &role_list;
    case 604: return shift ? &shift->shift_name : null;
    case 605: return &rsrc_title_name;
    case 607: return &user_name;
    default: return null;
  }
}

}  // namespace primavera::model
