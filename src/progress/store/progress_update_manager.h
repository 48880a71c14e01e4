#pragma once
// The progress-update change store of one opened schedule: one project store
// per project, the change records of activities, relationships and
// assignments found and made by item, which fields the user may edit, and
// the state the window and the views share (the mode, Hide Updates, the
// user name and options, the columns of the companion layout files).
//
// The schedule file is never written: every update goes to the projects'
// update workbooks. UI thread only.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "progress/store/project_update_store.h"

namespace primavera {
struct FieldDescriptor;
class s_val;
}  // namespace primavera
namespace primavera::model {
class CostAccountRecord;
}

namespace primavera::progress {

class ProgressUpdateManager {
 public:
  // Takes the user name and the two user options from the settings.
  explicit ProgressUpdateManager(document::Document* document);
  ~ProgressUpdateManager();
  ProgressUpdateManager(const ProgressUpdateManager&) = delete;
  ProgressUpdateManager& operator=(const ProgressUpdateManager&) = delete;

  // One store per project, with its workbook path, and the columns of the
  // companion layout files beside the schedule. Reads no workbook.
  void Load(const std::filesystem::path& schedule);
  bool IsLoaded() const { return loaded_; }
  const std::filesystem::path& GetDocumentPath() const { return document_path_; }
  document::Document* GetDocument() const { return document_; }
  // The user name and options go back to the process-wide settings.
  void WriteBackSettings() const;
  // After the user name or options changed: they go back to the settings,
  // so the next edit is stamped by them, and each project's pair is renamed
  // to the name they give it. Where it cannot be (a pair of that name
  // exists, or a file cannot be renamed) the project takes the pair of the
  // new name, which the next start reads too, and the old pair stays as it
  // is: the edits not saved yet go with the project, what was read from the
  // old pair does not. TakePairsLeftBehind says which.
  void ApplyUserSettings();
  struct PairLeftBehind {
    std::wstring project;
    std::filesystem::path now_read;  // the .xls of each pair
    std::filesystem::path earlier;
    ProjectUpdateStore::PairMove why;
    bool edits_carried = false;
  };
  std::vector<PairLeftBehind> TakePairsLeftBehind() { return std::exchange(pairs_left_behind_, {}); }

  const std::vector<std::unique_ptr<ProjectUpdateStore>>& Stores() const { return stores_; }
  ProjectUpdateStore* FindProjectStore(uint32_t project_id) const;
  bool HasEdits() const;
  bool HasSavedValues() const;

  // --- Activities ---
  ProjectUpdateStore* StoreOf(const model::ActivityRecord* activity) const;
  ActivityChange* FindActivityChange(const model::ActivityRecord* activity) const;
  // The record, made when missing; null when the activity's project has no store.
  ActivityChange* SetActivityValue(model::ActivityRecord* activity, uint32_t field, const s_val& value);
  void RemoveActivityChange(const model::ActivityRecord* activity);
  bool IsActivityDeleted(const model::ActivityRecord* activity) const;
  // The edited status, else the saved one, else the record's, else the
  // activity's own (s_activity_status codes).
  int32_t GetActivityStatus(const model::ActivityRecord* activity) const;
  bool IsActivityFieldEditable(const model::ActivityRecord* activity, uint32_t field) const;

  // --- Relationships ---
  RelationshipChange* FindRelationshipChange(const model::RelationshipRecord* relationship) const;
  RelationshipChange* SetRelationshipValue(model::RelationshipRecord* relationship, uint32_t field,
                                           const s_val& value);
  void SetRelationshipDeleted(model::RelationshipRecord* relationship, bool deleted);
  bool IsRelationshipDeleted(const model::RelationshipRecord* relationship) const;
  void RemoveRelationshipChange(const model::RelationshipRecord* relationship);

  // --- Assignments ---
  AssignmentChange* FindAssignmentChange(const model::AssignmentRecord* assignment) const;
  AssignmentChange* SetAssignmentValue(model::AssignmentRecord* assignment, uint32_t field, const s_val& value);
  bool IsAssignmentDeleted(const model::AssignmentRecord* assignment) const;
  bool IsAssignmentFieldEditable(const model::AssignmentRecord* assignment, uint32_t field) const;
  void RemoveAssignmentChange(const model::AssignmentRecord* assignment);

  // --- Companion layout files ---
  bool ActivityLayoutFound() const { return activity_layout_found_; }
  bool AssignmentLayoutFound() const { return assignment_layout_found_; }
  const std::vector<const FieldDescriptor*>& ActivityLayoutColumns() const { return activity_columns_; }
  const std::vector<const FieldDescriptor*>& AssignmentLayoutColumns() const { return assignment_columns_; }

  // --- Mode and files ---
  // Whether the update folder can be made and written.
  bool IsUpdateFolderWritable() const;
  // Reads every project's pair back, then puts into the document the
  // activities, relationships and assignments the records describe and the
  // document lacks (marked as added). Files `prefetch` read ahead, and that
  // did not change since, are taken from it.
  void ReadAllBack(WorkbookPrefetch* prefetch = nullptr);
  // The projects whose files the last ReadAllBack (or DiscardAll) found
  // missing or damaged, with what it found; handed out once.
  struct ReadTrouble {
    std::wstring project;
    ReadReport report;
  };
  std::vector<ReadTrouble> TakeReadTroubles() { return std::exchange(read_troubles_, {}); }
  // Takes the items added in progress-update mode out of the document; the
  // records stay.
  void RemoveAddedItems();
  struct SaveOutcome {
    bool folder_writable = true;
    // The projects whose save failed, with why and the files behind it.
    struct Failed {
      std::wstring project;
      SaveFailure why = SaveFailure::kNone;
      std::vector<WorkbookProblem> files;
      uint32_t project_id = 0;
      // Every file of the pair that is there is damaged, so no save can
      // go into it: SetAsideAndSave is the way on.
      bool CanSetAside() const;
    };
    std::vector<Failed> failed;
    int saved = 0;
  };
  // Saves every project with edits; each saved project is read back.
  SaveOutcome SaveAll();
  // For a project whose save failed with CanSetAside: its damaged files set
  // aside (ProjectUpdateStore::SetAsideWorkbooks) and its records, edited
  // and saved values alike, saved into a new pair, which is read back as
  // after any save.
  struct SetAsideOutcome {
    bool saved = false;
    ProjectUpdateStore::MovedFiles moved;
    SaveOutcome::Failed failed;  // when not saved
  };
  SetAsideOutcome SetAsideAndSave(uint32_t project_id);
  // Every record goes; the workbooks are read back.
  void DiscardAll();
  void SetRetryPolicy(const RetryPolicy& policy);

  bool mode_on = false;
  bool hide_updates = false;
  std::wstring user_name;
  bool insert_user = false;
  bool user_in_workbook_name = false;

 private:
  void ReadActivityLayoutColumns();
  void ReadAssignmentLayoutColumns();
  void RestoreAddedItems();
  std::wstring ProjectNameOf(const ProjectUpdateStore& store) const;
  // Each project's workbook path, in project order.
  std::vector<std::filesystem::path> WorkbookPaths(bool with_user, std::wstring_view user) const;

  std::vector<std::unique_ptr<ProjectUpdateStore>> stores_;
  std::filesystem::path document_path_;
  bool activity_layout_found_ = false;
  bool assignment_layout_found_ = false;
  std::vector<const FieldDescriptor*> activity_columns_;
  std::vector<const FieldDescriptor*> assignment_columns_;
  document::Document* document_ = nullptr;
  bool loaded_ = false;
  std::vector<ReadTrouble> read_troubles_;
  std::vector<PairLeftBehind> pairs_left_behind_;
};

// The texts by which a record names its item.
std::wstring ActivityIdOf(const model::ActivityRecord& activity);
std::wstring ResourceIdOf(const model::AssignmentRecord& assignment);
std::wstring RoleIdOf(const model::AssignmentRecord& assignment);
// The account a workbook's cost account text names: by its ID as a user
// sees it, else, for workbooks written before, by its key; null for none.
model::CostAccountRecord* FindCostAccountByText(const document::Document& document, std::wstring_view text);
// The ID a user sees of the account `text` names; `text` itself when it
// names none.
std::wstring CostAccountIdOfText(const document::Document& document, const std::wstring& text);

}  // namespace primavera::progress
