#pragma once
// The File tab's Baselines page, in its two forms: for an XER schedule each
// of the four slots is filled from another XER file; for a P6 XML schedule
// each slot of each project takes one of the baseline projects the file
// carries for it. Both show and set whether the assignment is kept for the
// next opening of the schedule. The slots live in the document context and
// the document; the models keep no copy of them.
//
// Threads: UI thread only.

#include <cstdint>
#include <string>
#include <vector>

class DocumentContext;

namespace primavera::dialogs {

inline constexpr int32_t kMsgNotAUsableXerFile = 307;
inline constexpr int32_t kMsgBaselineAssigned = 460;
inline constexpr int32_t kStrBaselinesTitle = 320;
inline constexpr int kSlotCount = 4;

// What a slot change does besides the context: the frame's tables forget the
// slot's cached summaries before it, and row heights, the chart beside the
// table and (for the project slot) every view and the report counts follow
// after it.
class BaselineServices {
 public:
  virtual ~BaselineServices() = default;
  virtual void DropSummaries(int /*slot*/) {}
  virtual void SlotChanged(int /*slot*/) {}
};

class XerBaselinesModel {
 public:
  XerBaselinesModel(DocumentContext* context, BaselineServices& services);

  // The path the slot holds ("" for an empty slot), and whether Clear is on.
  std::wstring SlotPath(int slot) const;
  bool CanClear(int slot) const { return !SlotPath(slot).empty(); }
  bool Remember() const;
  void SetRemember(bool keep);

  // Opens the file into the slot: 0 when it fills the slot (or already
  // did), 307 when it is not a usable XER file. A refused file is tested
  // before the slot lets go, so the slot keeps what it held.
  int32_t Open(int slot, const std::wstring& path);
  void Clear(int slot);

 private:
  DocumentContext* context_;
  BaselineServices& services_;
};

class XmlBaselinesModel {
 public:
  XmlBaselinesModel(DocumentContext* context, BaselineServices& services);

  // The projects of the document by name (ascending by character codes).
  const std::vector<std::wstring>& Projects() const { return projects_; }
  int selected_project() const { return selected_project_; }
  // Fills the slots for the project; -1 (or no project) empties them.
  void SelectProject(int row);

  // The baseline projects of the selected project, the same in every slot.
  const std::vector<std::wstring>& Choices() const { return choices_; }
  // The entry of each slot (-1 none) and its two buttons.
  int Choice(int slot) const { return slots_[Index(slot)].choice; }
  bool CanAssign(int slot) const { return slots_[Index(slot)].can_assign; }
  bool CanClear(int slot) const { return slots_[Index(slot)].can_clear; }
  void Pick(int slot, int choice);

  // Assigns the picked baseline project: 460 (the confirmation) when it was
  // read and copied, 0 when it could not be (the slot then stays as it
  // was, and nothing confirms it).
  int32_t Assign(int slot);
  void Clear(int slot);

  bool Remember() const;
  void SetRemember(bool keep);

 private:
  struct Slot {
    int choice = -1;
    bool can_assign = false;
    bool can_clear = false;
  };
  static size_t Index(int slot) { return slot >= 0 && slot < kSlotCount ? static_cast<size_t>(slot) : 0; }
  uint32_t SelectedProjectId() const;
  void ResetSlots();
  DocumentContext* context_;
  BaselineServices& services_;
  std::vector<std::wstring> projects_;
  int selected_project_ = -1;
  std::vector<std::wstring> choices_;
  Slot slots_[kSlotCount];
};

}  // namespace primavera::dialogs
