#pragma once
// The four baseline slots of an XER document and the pairing of baseline
// records with current ones.
//
// A baseline is a second schedule whose values are copied into the current
// records (the Apply and Clear operations of the activity, WBS and project
// records, baseline_transfer.cpp); nothing links back to it afterwards. The
// owner of the open document keeps one `BaselineSlots` per document: each
// slot holds the path of the file it was filled from, so reopening the same
// file is recognised and the assignment can be saved. The loaded baseline
// document lives only while its values are copied.
//
// Reading a baseline file belongs to the XER reader
// (import/xer/baseline_loading.h); this layer takes what it loaded.
//
// Threads: everything here runs on the UI thread.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "values/string_value.h"

namespace primavera::model {
class ActivityRecord;
class Project;
class WBSRecord;
}  // namespace primavera::model

namespace primavera::document {

class Document;

// Slot numbers; any other number makes a slot operation do nothing.
enum BaselineSlot : int {
  ProjectBaseline = 0,
  PrimaryBaseline = 1,
  SecondaryBaseline = 2,
  TertiaryBaseline = 3,
};
constexpr int kBaselineSlotCount = 4;

// "ProjectBaseline", "PrimaryBaseline", "SecondaryBaseline",
// "TertiaryBaseline" (the element names of the saved assignments); "" for a
// number outside 0..3.
const wchar_t* BaselineSlotName(int slot);

// A baseline file for one slot. `document` is the loaded file, or null when
// the file was not an XER export, did not load, or its values have been
// copied; `path` is empty unless the file loaded.
class BaselineDocument {
 public:
  BaselineDocument() = default;
  BaselineDocument(std::unique_ptr<Document> loaded, std::wstring loaded_path);
  BaselineDocument(const BaselineDocument&) = delete;
  BaselineDocument& operator=(const BaselineDocument&) = delete;
  virtual ~BaselineDocument();

  std::unique_ptr<Document> document;
  std::wstring path;
};

// The WBS path a baseline element is matched by: the dotted code path of
// the element and its ancestors without its first segment (the project
// level), or the element's own short name when it has no parent. The same
// text the element's WBS path shows; computed here from the parent chain so
// that it does not depend on the texts having been derived. A parent chain
// that comes back on itself is followed once round.
std::wstring BaselineWBSPath(const model::WBSRecord& element);

// Finds, for current records, the baseline records they take values from:
// the first baseline activity (in list order) with the same task code, the
// first baseline WBS element with the same WBS path, and the baseline's
// first project with its project-level element. Built once per transfer so
// a schedule of 100,000 activities is paired in linear time. The baseline
// document must outlive the matcher.
class BaselineMatcher {
 public:
  explicit BaselineMatcher(Document& baseline);

  model::ActivityRecord* FindActivity(const s_string& task_code) const;
  model::WBSRecord* FindWBS(const model::WBSRecord& current) const;
  // Null when the baseline has no project (or its first project no
  // project-level element).
  model::Project* FirstProject() const { return first_project_; }
  model::WBSRecord* FirstProjectRoot() const;

 private:
  std::unordered_map<std::wstring, model::ActivityRecord*> activities_;
  std::unordered_map<std::wstring, model::WBSRecord*> wbs_elements_;
  model::Project* first_project_ = nullptr;
};

// Resets the slot's values in every activity, WBS element and project of
// `current`.
void ClearBaselineSlot(Document& current, int slot);

// Copies the values of `baseline` into the slot of every matching record of
// `current`: activities, then WBS elements, then every project from the
// baseline's first project (in the other slots only its start and finish).
// Clear the slot first; records without a match keep it cleared. The
// baseline's records compute their on-request values while being read.
void TransferXerBaseline(Document& current, Document& baseline, int slot);

// After a project baseline was copied: the earned values of the activities
// and the WBS and project values computed from the baseline.
void RecomputeEarnedValueFromProjectBaseline(Document& current);

// Rewrites the code paths of a baseline project's WBS elements so that they
// compare with the current project's: each element's `baseline_match_path`
// becomes its `wbs_concat_name` (null mark kept) with the leading segment
// that names the baseline project (`baseline_short_name`) replaced by the
// short name of the current project whose id is `owner_project_id`. Only a
// whole first segment is replaced; a code that merely contains the text
// elsewhere stays as it is. Nothing happens when no project has that id.
void AlignBaselineWBSCodes(const Document& current, uint32_t owner_project_id, const s_string& baseline_short_name,
                           const std::vector<std::unique_ptr<model::WBSRecord>>& baseline_elements);
// `code_path` with its first segment replaced by `new_short_name` when that
// segment is `old_short_name`; unchanged otherwise, and for an empty old name.
std::wstring ReplaceLeadingCodeSegment(const std::wstring& code_path, const std::wstring& old_short_name,
                                       const std::wstring& new_short_name);
// A current element's code path equals, code unit by code unit, the aligned
// path of a baseline element.
bool IsSameWBSCodePath(const s_string& code_path, const model::WBSRecord& baseline_element);

// The four slots of one XER document. Each holds the baseline it was last
// filled from (its path only, once the values are copied) or nothing.
class BaselineSlots {
 public:
  BaselineSlots() = default;
  BaselineSlots(const BaselineSlots&) = delete;
  BaselineSlots& operator=(const BaselineSlots&) = delete;

  // True when the slot was filled from exactly this path; opening it again
  // must change nothing.
  bool HoldsPath(int slot, const std::wstring& path) const;
  // The path the slot was filled from; "" for an empty slot.
  std::wstring GetPath(int slot) const;
  bool IsEmpty(int slot) const;
  // The slot's holder (its path; the loaded document is gone once copied),
  // or null for an empty slot or a number outside 0..3.
  const BaselineDocument* Holder(int slot) const;

  // Puts a freshly read baseline into the slot, replacing what it held. A
  // holder without a document (the file did not load) leaves the slot empty.
  // Either way the slot's values are cleared in `current`; then a loaded
  // baseline's values are copied, the project baseline recomputes earned
  // value, and the loaded document is deleted, the path kept.
  void Assign(Document& current, int slot, std::unique_ptr<BaselineDocument> holder);
  // Empties the slot and clears its values in `current`.
  void Clear(Document& current, int slot);

 private:
  std::array<std::unique_ptr<BaselineDocument>, kBaselineSlotCount> holders_;
};

}  // namespace primavera::document
