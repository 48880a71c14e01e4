#include "model/records/resource_records.h"

#include <algorithm>
#include <unordered_set>

#include "model/records/activity_record.h"
#include "model/records/assignment_record.h"
#include "model/records/notebook_records.h"
#include "model/records/reference_records.h"

namespace primavera::model {

ResourceRecord::ResourceRecord() {
  assigned_flag.is_null = true;
  primary_flag.is_null = true;
}

ResourceRecord::~ResourceRecord() = default;

void ResourceRecord::AddRate(ResourceRateRecord* rate) {
  const auto later = std::upper_bound(rates.begin(), rates.end(), rate, [](const auto* a, const auto* b) {
    return a->start_date.seconds < b->start_date.seconds;
  });
  rates.insert(later, rate);
}

void ResourceRecord::SortRates() {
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
    if (start < reference && (!current || start > current->start_date.seconds)) current = rate;
  }
  return current;
}

bool ResourceRecord::LinkParent(ResourceRecord* candidate) {
  // The link is refused when this resource is already among the candidate's
  // ancestors (or is the candidate); the visited set ends any loop left above.
  std::unordered_set<const ResourceRecord*> visited;
  for (const ResourceRecord* r = candidate; r; r = r->parent) {
    if (r == this || !visited.insert(r).second) return false;
  }
  if (!candidate) return false;
  parent = candidate;
  candidate->AddChild(this);
  return true;
}

void ResourceRecord::PostLoadXER() {
  constexpr int32_t kMaterial = 2;  // RT_Mat
  const bool material = rsrc_type.code == kMaterial;
  const s_string* label = unit_of_measure ? &unit_of_measure->unit_abbrev : nullptr;
  current_rate = GetCurrentRate();
  if (ResourceRateRecord* rate = current_rate) {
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

  std::wstring codes, names;
  for (size_t i = 0; i < resource_roles.size(); ++i) {
    if (i > 0) {
      codes += L", ";
      names += L", ";
    }
    codes += std::wstring_view(resource_roles[i]->role_short_name.text);
    names += std::wstring_view(resource_roles[i]->role_name.text);
  }
  if (!resource_roles.empty()) {
    role_code_list = s_string(std::move(codes));
    role_list = s_string(std::move(names));
  }

  feedback_entries.clear();
  for (const AssignmentRecord* assignment : assignments) {
    const ActivityFeedbackRecord* feedback = assignment->activity ? assignment->activity->feedback : nullptr;
    if (!feedback) continue;
    for (const auto& entry : feedback->entries) feedback_entries.push_back(entry.get());
  }
}

void ResourceRecord::PostLoadXML() {
  PostLoadXER();
  feedback_entries.clear();
}

}  // namespace primavera::model
