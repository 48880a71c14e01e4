/*
 * Pairs the records of a loaded baseline with those of the current document and keeps track of
 * what fills each slot. Assigning a slot stores the holder, clears the slot's old values, copies
 * the new ones through a matcher built for that transfer, and then drops the loaded document.
 * Matching uses text keys: task codes for activities, and code paths without the project level for
 * WBS elements. Baselines whose paths still carry the project's name are aligned by renaming the
 * leading segment.
 */
#include "model/baseline_slots.h"

#include <unordered_set>

#include "model/document.h"
#include "model/records/activity_record.h"
#include "model/records/project_record.h"
#include "model/records/wbs_record.h"

namespace primavera::document {

const wchar_t* BaselineSlotName(int slot) {
  switch (slot) {
    case ProjectBaseline: return L"ProjectBaseline";
    case PrimaryBaseline: return L"PrimaryBaseline";
    case SecondaryBaseline: return L"SecondaryBaseline";
    case TertiaryBaseline: return L"TertiaryBaseline";
    default: return L"";
  }
}

BaselineDocument::BaselineDocument(std::unique_ptr<Document> loaded, std::wstring loaded_path)
    : document(std::move(loaded)), path(std::move(loaded_path)) {}

BaselineDocument::~BaselineDocument() = default;

std::wstring BaselineWBSPath(const model::WBSRecord& element) {
  if (!element.parent) return element.wbs_short_name.text;
  std::vector<const model::WBSRecord*> chain;
  std::unordered_set<const model::WBSRecord*> seen;
  // The walk goes from the element up to its top, so the path is joined in reverse below. The set
  // of visited elements ends the walk when a parent link leads back to one of them.
  for (const model::WBSRecord* e = &element; e && seen.insert(e).second; e = e->parent) chain.push_back(e);
  std::wstring path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    if (it != chain.rbegin()) path += L'.';
    path += (*it)->wbs_short_name.text;
  }
  // As the element's WBS path shows it: everything after the first dot.
  const size_t dot = path.find(L'.');
  // Short names P1, A and B from the top down join to "P1.A.B", which gives "A.B". Text without a
  // dot, as when an element is its own parent, is returned whole.
  return dot == std::wstring::npos ? path : path.substr(dot + 1);
}

BaselineMatcher::BaselineMatcher(Document& baseline) {
  // emplace keeps the first record of a key, as the lists' order asks.
  activities_.reserve(baseline.task_list.size());
  for (const auto& activity : baseline.task_list) activities_.emplace(activity->task_code.text, activity.get());
  wbs_elements_.reserve(baseline.projwbs_list.size());
  // A top element is keyed by its own short name, so a differently named project level finds no
  // match here; TransferXerBaseline pairs it through FirstProjectRoot instead.
  for (const auto& element : baseline.projwbs_list) wbs_elements_.emplace(BaselineWBSPath(*element), element.get());
  if (!baseline.project_list.empty()) first_project_ = baseline.project_list.front().get();
}

model::ActivityRecord* BaselineMatcher::FindActivity(const s_string& task_code) const {
  const auto it = activities_.find(task_code.text);
  return it == activities_.end() ? nullptr : it->second;
}

model::WBSRecord* BaselineMatcher::FindWBS(const model::WBSRecord& current) const {
  const auto it = wbs_elements_.find(BaselineWBSPath(current));
  return it == wbs_elements_.end() ? nullptr : it->second;
}

model::WBSRecord* BaselineMatcher::FirstProjectRoot() const { return first_project_ ? first_project_->root_wbs : nullptr; }

std::wstring ReplaceLeadingCodeSegment(const std::wstring& code_path, const std::wstring& old_short_name,
                                       const std::wstring& new_short_name) {
  if (old_short_name.empty() || code_path.compare(0, old_short_name.size(), old_short_name) != 0) return code_path;
  // Only the whole first segment names the project: "P1.AP" under "P" stays.
  if (code_path.size() > old_short_name.size() && code_path[old_short_name.size()] != L'.') return code_path;
  // The rest starts at the dot, so "P1.AP" with P1 renamed to P2 gives "P2.AP", and "P1" alone
  // gives "P2".
  return new_short_name + code_path.substr(old_short_name.size());
}

void AlignBaselineWBSCodes(const Document& current, uint32_t owner_project_id, const s_string& baseline_short_name,
                           const std::vector<std::unique_ptr<model::WBSRecord>>& baseline_elements) {
  const model::Project* owner = current.FindProjectById(owner_project_id);
  if (!owner) return;
  for (const auto& element : baseline_elements) {
    s_string aligned = element->wbs_concat_name;  // keeps the null mark
    aligned.text =
        ReplaceLeadingCodeSegment(element->wbs_concat_name.text, baseline_short_name.text, owner->proj_short_name.text);
    // Written for each element, even when its leading segment did not match, so later comparisons
    // can rely on this field alone. wbs_concat_name itself is left unchanged.
    element->baseline_match_path = aligned;
  }
}

bool IsSameWBSCodePath(const s_string& code_path, const model::WBSRecord& baseline_element) {
  return code_path.text == baseline_element.baseline_match_path.text;
}

bool BaselineSlots::HoldsPath(int slot, const std::wstring& path) const {
  if (slot < 0 || slot >= kBaselineSlotCount) return false;
  return holders_[slot] && holders_[slot]->path == path;
}

std::wstring BaselineSlots::GetPath(int slot) const {
  if (slot < 0 || slot >= kBaselineSlotCount || !holders_[slot]) return std::wstring();
  return holders_[slot]->path;
}

const BaselineDocument* BaselineSlots::Holder(int slot) const {
  return IsEmpty(slot) ? nullptr : holders_[slot].get();
}

bool BaselineSlots::IsEmpty(int slot) const { return slot < 0 || slot >= kBaselineSlotCount || !holders_[slot]; }

void BaselineSlots::Assign(Document& current, int slot, std::unique_ptr<BaselineDocument> holder) {
  if (slot < 0 || slot >= kBaselineSlotCount) return;
  // A holder without a document is dropped here, so its path is not remembered and HoldsPath will
  // not report that file as already open.
  if (holder && !holder->document) holder.reset();
  holders_[slot] = std::move(holder);
  // The previous baseline's values go even when the new file did not load.
  ClearBaselineSlot(current, slot);
  BaselineDocument* filled = holders_[slot].get();
  if (!filled) return;
  // Must follow the clearing: some WBS and project dates are left as they are when the baseline
  // has none, and WBS cache entries already present are kept, so old figures would otherwise
  // survive.
  TransferXerBaseline(current, *filled->document, slot);
  // Earned value is measured against the project baseline only, and the WBS and project totals
  // need every activity copied first.
  if (slot == ProjectBaseline) RecomputeEarnedValueFromProjectBaseline(current);
  // Only the path is kept, to recognise a reopening and to save the assignment.
  filled->document.reset();
}

void BaselineSlots::Clear(Document& current, int slot) {
  if (slot < 0 || slot >= kBaselineSlotCount) return;
  holders_[slot].reset();
  // Runs even if the slot was already empty. For the project baseline it also resets the earned
  // values, which are not recomputed here.
  ClearBaselineSlot(current, slot);
}

}  // namespace primavera::document
