#pragma once
// The baseline projects of a P6 XML document: one record of assigned
// baselines per project (the names of the file's baseline projects taken
// from it, and the baseline project chosen for each of the four slots) and
// the baseline project read for an assignment.
//
// A baseline project is read, when it is assigned, into a document of its
// own: its project record with its WBS elements, activities, assignments,
// relationships and expenses, and the calendars, resources, roles and curves
// of the file it came from. It is linked and derived by the same load steps
// as any P6 XML project, so its values are those the project would show if
// it were opened; none of its records (notes and user-defined values
// included) enters the current document. Its values are copied into the
// current project's records and it is deleted again; only the slot's name
// stays.
//
// Threads: UI thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/baseline_slots.h"
#include "values/string_value.h"
#include "values/unit_values.h"

namespace primavera::model {

class BaselineProjectXML {
 public:
  // `records` holds the baseline project as its only project; `owner_id` is
  // the current project it is a baseline of.
  BaselineProjectXML(std::unique_ptr<document::Document> records, uint32_t owner_id);
  BaselineProjectXML(const BaselineProjectXML&) = delete;
  BaselineProjectXML& operator=(const BaselineProjectXML&) = delete;
  ~BaselineProjectXML();

  bool IsBaselineProject() const { return true; }

  document::Document& records() const { return *records_; }
  // The baseline project's own record; null when the reading held none.
  Project* project() const;
  WBSRecord* root_wbs() const;
  // The first activity, in list order, with this task code; null when none.
  ActivityRecord* FindActivityByCode(const s_string& task_code) const;
  // The project's field values (null value without a project).
  const s_val* GetFieldValue(uint32_t field_id) const;

  // The current project the baseline belongs to.
  s_unsigned_long owner_project_id;

 private:
  std::unique_ptr<document::Document> records_;
  // The first activity of each task code.
  mutable std::unordered_map<std::wstring, ActivityRecord*> activities_by_code_;
};

}  // namespace primavera::model

namespace primavera::document {

// The assigned baselines of one project of a P6 XML document.
class AssignedBaselines {
 public:
  AssignedBaselines() = default;
  AssignedBaselines(const AssignedBaselines&) = delete;
  AssignedBaselines& operator=(const AssignedBaselines&) = delete;
  ~AssignedBaselines();

  // The Ids of the file's baseline projects taken from the project, in file
  // order (a name that occurs twice is listed twice).
  std::vector<std::wstring> available_names;
  // The loaded baseline project of each slot; null except during an
  // assignment.
  std::array<std::unique_ptr<model::BaselineProjectXML>, kBaselineSlotCount> slot_projects;
  // The Id of the baseline project assigned to each slot; "" when empty.
  std::array<std::wstring, kBaselineSlotCount> slot_names;

  std::wstring GetProjectBaselineName() const { return slot_names[ProjectBaseline]; }
  std::wstring GetPrimaryBaselineName() const { return slot_names[PrimaryBaseline]; }
  std::wstring GetSecondaryBaselineName() const { return slot_names[SecondaryBaseline]; }
  std::wstring GetTertiaryBaselineName() const { return slot_names[TertiaryBaseline]; }
  void SetProjectBaselineName(std::wstring name) { slot_names[ProjectBaseline] = std::move(name); }
  void SetPrimaryBaselineName(std::wstring name) { slot_names[PrimaryBaseline] = std::move(name); }
  void SetSecondaryBaselineName(std::wstring name) { slot_names[SecondaryBaseline] = std::move(name); }
  void SetTertiaryBaselineName(std::wstring name) { slot_names[TertiaryBaseline] = std::move(name); }
  bool HasNoSlotNames() const;
};

// Resets the slot's values in the project's activities, WBS elements and in
// the project itself; the document's other projects keep theirs.
void ClearBaselineSlotOfProject(Document& current, model::Project& project, int slot);

// Copies the baseline project's values into the slot of the project's
// matching records: each activity from the baseline activity with its task
// code, each WBS element from the first baseline element whose code path,
// its leading segment renamed to the project's short name, is the same, and
// the project from the baseline project (in the other slots only its start
// and finish). Clear the slot first.
void TransferXmlBaseline(Document& current, model::Project& project, model::BaselineProjectXML& baseline, int slot);

// After a project baseline was copied into one project: the earned values of
// its activities and its WBS and project values computed from the baseline.
void RecomputeEarnedValueOfProject(Document& current, model::Project& project);

}  // namespace primavera::document
