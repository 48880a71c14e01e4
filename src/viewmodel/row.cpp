#include "viewmodel/row.h"

#include "model/calendar_record.h"
#include "model/document.h"
#include "model/records.h"

namespace primavera::view {

namespace {

const s_val* SharedNull() { return s_val::get_null_value(); }

constexpr int32_t kFirstResourceCodeField = 4'000'000;
constexpr int32_t kLastResourceCodeField = 4'999'999;

}  // namespace

Row::~Row() = default;

const s_val* Row::GetValue(int32_t) { return SharedNull(); }

const s_val* Row::GetPeriodValue(int32_t, s_date, int32_t) { return SharedNull(); }

const s_val* ActivityRow::GetValue(int32_t field_id) {
  if (!activity_ || field_id < 0) return SharedNull();
  return activity_->GetFieldValue(static_cast<uint32_t>(field_id));
}

const s_val* ProjectRow::GetValue(int32_t field_id) {
  if (!project_ || field_id < 0) return SharedNull();
  return project_->GetFieldValue(static_cast<uint32_t>(field_id));
}

// The resource table's fields that the record holds itself or reaches
// through one link.
const s_val* ResourceRow::GetValue(int32_t field_id) {
  if (!resource_) return SharedNull();
  model::ResourceRecord& r = *resource_;
  switch (field_id) {
    case 577: return &r.active_flag;
    case 579: return &r.auto_compute_act_flag;
    case 580: return &r.def_cost_qty_link_flag;
    case 581: return r.calendar ? static_cast<const s_val*>(&r.calendar->clndr_name) : SharedNull();
    case 583: return &r.def_qty_per_hr;
    case 584: return &r.email_addr;
    case 585: return &r.employee_code;
    case 587: return &r.office_phone;
    case 588: return &r.other_phone;
    case 589: return &r.ot_flag;
    case 590: return &r.ot_factor;
    case 597: return r.primary_role ? static_cast<const s_val*>(&r.primary_role->role_name) : SharedNull();
    case 598: return &r.rsrc_short_name;
    case 599: return &r.rsrc_name;
    case 600: return &r.rsrc_notes;
    case 601: return &r.rsrc_type;
    case 602: return &r.role_code_list;
    case 603: return &r.role_list;
    case 605: return &r.rsrc_title_name;
    default: break;
  }
  if (field_id >= kFirstResourceCodeField && field_id <= kLastResourceCodeField && r.document) {
    const auto* assignment = r.document->FindResourceCodeAssignment(
        r.rsrc_id.value, static_cast<uint32_t>(field_id - kFirstResourceCodeField));
    if (assignment && assignment->code_value) return &assignment->code_value->rsrc_catg_short_name;
  }
  return SharedNull();
}

const s_val* RoleRow::GetValue(int32_t field_id) { return role_ ? role_->GetFieldValue(field_id) : SharedNull(); }

}  // namespace primavera::view
