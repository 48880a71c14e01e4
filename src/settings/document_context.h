#pragma once
// Everything the main frame keeps for the open schedule besides the window:
// the loaded document, the four baseline slots of an XER schedule, the name
// of the current layout of each of the seven layout kinds, and the path of
// the schedule's assigned-baselines file.
//
// Ownership: the context owns its document and the baseline slots; the
// document refers back to the context (`Document::owner`). The frame makes a
// fresh context for every file it opens and destroys the previous one with
// everything it owns.
//
// Threads: UI thread only.

#include <array>
#include <memory>
#include <string>

#include "model/baseline_slots.h"
#include "model/document.h"

class DocumentContext {
 public:
  // The seven layout kinds, in the order of the context's lists.
  enum LayoutKind : int {
    ActivityLayouts = 0,
    WBSLayouts = 1,
    ProjectLayouts = 2,
    ResourceLayouts = 3,
    AssignmentLayouts = 4,
    LinearSchedulingLayouts = 5,
    ProjectCostLayouts = 6,
  };
  static constexpr int kLayoutKindCount = 7;

  DocumentContext();
  ~DocumentContext();
  DocumentContext(const DocumentContext&) = delete;
  DocumentContext& operator=(const DocumentContext&) = delete;

  // Takes the loaded schedule and points its owner at this context.
  void SetDocument(std::unique_ptr<primavera::document::Document> loaded);
  primavera::document::Document* GetDocument() const { return document_.get(); }

  // Current layout names; the frame assigns them when the user picks a layout.
  std::wstring GetCurrentActivityLayoutName() const { return current_layout_names[ActivityLayouts]; }
  std::wstring GetCurrentWBSLayoutName() const { return current_layout_names[WBSLayouts]; }
  std::wstring GetCurrentProjectLayoutName() const { return current_layout_names[ProjectLayouts]; }
  std::wstring GetCurrentResourceLayoutName() const { return current_layout_names[ResourceLayouts]; }
  std::wstring GetCurrentAssignmentLayoutName() const { return current_layout_names[AssignmentLayouts]; }
  std::wstring GetCurrentLinearSchedulingLayoutName() const { return current_layout_names[LinearSchedulingLayouts]; }
  std::wstring GetCurrentProjectCostLayoutName() const { return current_layout_names[ProjectCostLayouts]; }
  std::array<std::wstring, kLayoutKindCount> current_layout_names;

  // Read by the layout import: "+" in imported texts stands for a blank.
  bool plus_means_blank = false;

  // XER baselines, slot 0 project, 1 primary, 2 secondary, 3 tertiary. Opening
  // the path the slot already holds changes nothing; another path replaces
  // the slot's baseline (its values are reset in every record, then the new
  // file's are copied, and for the project slot earned value is computed
  // again); a file that does not load, or an empty path, leaves the slot
  // empty and its values reset. The answer is the slot's baseline afterwards,
  // or null. A document that is not an XER document takes no XER baseline.
  const primavera::document::BaselineDocument* OpenProjectBaselineFile(const std::wstring& path);
  const primavera::document::BaselineDocument* OpenPrimaryBaselineFile(const std::wstring& path);
  const primavera::document::BaselineDocument* OpenSecondaryBaselineFile(const std::wstring& path);
  const primavera::document::BaselineDocument* OpenTertiaryBaselineFile(const std::wstring& path);
  const primavera::document::BaselineDocument* OpenBaselineFile(int slot, const std::wstring& path);
  // Removes the slot's baseline and resets its values in every record.
  void RemoveBaseline(int slot);
  // The path the slot was filled from; "" when empty.
  std::wstring GetBaselinePath(int slot) const { return baseline_slots_.GetPath(slot); }
  bool HasAnyBaseline() const;

  // The assigned-baselines file of the open schedule: data folder +
  // "Baselines/xer/" (or "xml/") + file title + "_Baselines.xml".
  void BuildAssignedBaselinesPath();
  std::wstring GetAssignedBaselinesPath() const { return assigned_baselines_path_; }
  bool HasAssignedBaselinesFile() const;
  // False only when the file names an XER baseline file that does not load.
  bool LoadAssignedBaselines();
  // True when the file was written: an XER document with a filled slot and
  // the keep flag set. Nothing on disk changes otherwise.
  bool SaveAssignedBaselines();
  // The workspace save's step for the file: kept and rewritten when there is
  // something to keep, else deleted. A document that failed to load never
  // reaches here, so its file is never lost.
  void SaveOrDeleteAssignedBaselines();

  // Whether the assigned baselines are to be kept (set at open from
  // HasAssignedBaselinesFile, changed by the backstage baselines page).
  bool keep_assigned_baselines = false;

 private:
  std::unique_ptr<primavera::document::Document> document_;
  primavera::document::BaselineSlots baseline_slots_;
  std::wstring assigned_baselines_path_;
};
