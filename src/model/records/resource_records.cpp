#include "model/records/resource_records.h"

#include <algorithm>
#include <unordered_set>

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

void ResourceRecord::PostLoadXER() {}

}  // namespace primavera::model
