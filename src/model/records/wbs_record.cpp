#include "model/records/wbs_record.h"

#include <unordered_map>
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

  // The code path of each ancestor from the top down, as the elements'
  // own derivations would build it, one at a time.
  std::wstring concat;
  bool cut = false;
  for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it) {
    if (it != ancestors.rbegin()) {
      cut = cut || concat.size() >= kMaxCodePathLength;
      if (cut)
        concat.clear();
      else
        concat += L'.';
    }
    concat += (*it)->wbs_short_name.text;
  }
  FillCodeTexts(!ancestors.empty() && !cut && concat.size() < kMaxCodePathLength ? &concat : nullptr);
}

void WBSRecord::DeriveCodeTextsBelowParent() {
  // A parent whose own ancestors were left out has a parent and no path.
  const bool parent_cut = parent->parent != nullptr && parent->parent_path.text.empty();
  const std::wstring& concat = parent->wbs_concat_name.text;
  FillCodeTexts(!parent_cut && concat.size() < kMaxCodePathLength ? &concat : nullptr);
}

void WBSRecord::FillCodeTexts(const std::wstring* parent_concat) {
  // Each text is built whole and stored once. The null marks of
  // `parent_path`, `wbs_concat_name` and `code_and_name` stay as built; only
  // their texts are filled.
  std::wstring text;
  if (parent_concat) {
    text.reserve(parent_concat->size() + 1 + wbs_short_name.text.size());
    text += *parent_concat;
    text += L'.';
  }
  parent_path.text = text;
  text += wbs_short_name.text.view();
  if (parent)
    wbs_path = StripFirstSegment(text);
  else
    wbs_path = wbs_short_name;

  wbs_concat_name = parent_path;  // its marks, as the steps copy them
  wbs_concat_name.text = text;

  text += L' ';
  text += wbs_name.text.view();
  code_and_name.text = text;
}

void WBSRecord::PostLoad() {
  DeriveCodeTexts();
  // The calendar first: the percents below measure durations on it.
  FinishPostLoad(FindWBSCalendar());
}

void WBSRecord::FinishPostLoad(CalendarRecord* found_calendar) {
  node_type.code = parent ? 1 : 2;
  node_type.is_null = false;
  calendar = found_calendar;
  // The activities once for all the sums and dates below.
  FillLoadSummaries();
  effort_complete_pct = ComputeUnitsPercentComplete();
  drtn_complete_pct = ComputeDurationPercentComplete();
  expense_complete_pct = ComputeExpensePercentComplete();
}

void WBSRecord::PostLoadTree(const std::vector<WBSRecord*>& elements) {
  // Top-down: the tops of the group first, then children after parents.
  // Each element reached is marked once it has finished.
  std::unordered_set<const WBSRecord*> members(elements.begin(), elements.end());
  std::unordered_map<const WBSRecord*, bool> finished;
  std::vector<WBSRecord*> order;
  order.reserve(elements.size());
  for (WBSRecord* e : elements)
    if ((e->parent == nullptr || members.count(e->parent) == 0) && finished.try_emplace(e, false).second)
      order.push_back(e);
  const size_t tops = order.size();
  for (size_t k = 0; k < order.size(); ++k)
    for (WBSRecord* child : order[k]->children)
      if (child != nullptr && child->parent == order[k] && members.count(child) != 0 &&
          finished.try_emplace(child, false).second)
        order.push_back(child);

  // The texts from the parent's, top-down.
  for (size_t k = 0; k < order.size(); ++k) {
    if (k < tops)
      order[k]->DeriveCodeTexts();
    else
      order[k]->DeriveCodeTextsBelowParent();
  }
  // The rest as each element's calendar is found, children first, so the
  // element reads its activities just after the calendar walk has.
  for (size_t k = 0; k < tops; ++k)
    order[k]->ForEachSubTreeCalendar([&finished](WBSRecord& e, CalendarRecord* found) {
      const auto it = finished.find(&e);
      if (it == finished.end() || it->second) return;
      it->second = true;
      e.FinishPostLoad(found);
    });
  for (WBSRecord* e : order)
    if (!finished.at(e)) e->FinishPostLoad(e->FindWBSCalendar());
  // Elements no top reaches (parents that loop) derive on their own.
  for (WBSRecord* e : elements)
    if (finished.count(e) == 0) e->PostLoad();
}

}  // namespace primavera::model
