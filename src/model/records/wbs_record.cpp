#include "model/records/wbs_record.h"

#include <unordered_set>

namespace primavera::model {

namespace {

// The text after the first "."; the whole text when it has none.
s_string StripFirstSegment(const std::wstring& text) {
  const size_t dot = text.find(L'.');
  return s_string(dot == std::wstring::npos ? text : text.substr(dot + 1));
}

}  // namespace

bool WBSRecord::SetParent(WBSRecord* candidate) {
  if (candidate == nullptr) return false;
  // Walk up from the candidate; meeting this element means it would become
  // its own ancestor. The visited set also ends a loop left by other means.
  std::unordered_set<const WBSRecord*> seen;
  for (const WBSRecord* e = candidate; e && seen.insert(e).second; e = e->parent)
    if (e == this) return false;
  parent = candidate;
  candidate->AddChild(this);
  return true;
}

void WBSRecord::DeriveCodeTexts() {
  // Ancestors from the parent up; the element itself counts as seen so a
  // loop back to it ends the walk.
  std::vector<const WBSRecord*> ancestors;
  std::unordered_set<const WBSRecord*> seen{this};
  for (const WBSRecord* e = parent; e && seen.insert(e).second; e = e->parent) ancestors.push_back(e);

  // The null marks of these three stay as built; only their texts are filled.
  parent_path.text.clear();
  for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
    parent_path.text += (*it)->wbs_short_name.text;
    parent_path.text += L'.';
  }
  if (parent)
    wbs_path = StripFirstSegment(parent_path.text + wbs_short_name.text);
  else
    wbs_path = wbs_short_name;

  wbs_concat_name = parent_path;
  wbs_concat_name.text += wbs_short_name.text;

  code_and_name.text = wbs_concat_name.text;
  code_and_name.text += L' ';
  code_and_name.text += wbs_name.text;
}

void WBSRecord::PostLoad() {
  DeriveCodeTexts();
  node_type.code = parent ? 1 : 2;
  node_type.is_null = false;
  // The calendar first: the percents below measure durations on it.
  calendar = FindWBSCalendar();
  ComputeLaborUnitTotals();
  effort_complete_pct = ComputeUnitsPercentComplete();
  drtn_complete_pct = ComputeDurationPercentComplete();
  expense_complete_pct = ComputeExpensePercentComplete();
}

}  // namespace primavera::model
