/*
 * Orders a role's limits and answers its table fields from the role, its rate record or the limit
 * in effect. The limit lookup takes the first match, so SortLimits must have run before field 810
 * is asked for. Answers are pointers into the records, not copies.
 */
#include "model/records/role_records.h"

#include <algorithm>

namespace primavera::model {

RoleRecord::RoleRecord() {
  def_cost_qty_link_flag.is_null = true;
  assigned_flag.is_null = true;
}

void RoleRecord::SortLimits() {
  std::stable_sort(limits.begin(), limits.end(), [](const RoleLimitRecord* a, const RoleLimitRecord* b) {
    return a->start_date.seconds > b->start_date.seconds;
  });
}

RoleLimitRecord* RoleRecord::GetLimitInEffect() const {
  // A limit that starts within the coming hour already counts.
  const int64_t now = s_date::make_now().seconds + 3600;
  // First match is the latest only because the list is sorted: with starts 100, 50 and 10 and a
  // bound of 60, the 50 wins. A start equal to the bound does not count.
  for (RoleLimitRecord* limit : limits)
    if (limit->start_date.seconds < now) return limit;
  return nullptr;
}

const s_val* RoleRecord::GetFieldValue(int32_t field_id) const {
  const s_val* const null_value = s_val::get_null_value();
  switch (field_id) {
    case 800: return &role_short_name;
    case 801: return &role_name;
    case 802: return &assigned_flag;
    case 803: return &def_cost_qty_link_flag;
    case 804: return rate ? &rate->cost_per_qty : null_value;
    case 805: return rate ? &rate->cost_per_qty2 : null_value;
    case 806: return rate ? &rate->cost_per_qty3 : null_value;
    case 807: return rate ? &rate->cost_per_qty4 : null_value;
    case 808: return rate ? &rate->cost_per_qty5 : null_value;
    case 809: return &role_descr;
    case 810: {
      // Looked up afresh on each call, so the answer can change as the clock passes a limit's
      // start.
      const RoleLimitRecord* limit = GetLimitInEffect();
      return limit ? &limit->max_qty_per_hr : null_value;
    }
    default: return null_value;
  }
}

}  // namespace primavera::model
