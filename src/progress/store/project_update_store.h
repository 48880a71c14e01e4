#pragma once
// The progress updates of one project of the loaded schedule: its change
// records, the path of its update workbook pair, and what the workbook
// reader and writer share (the column maps by the sheets' field-name rows,
// the row indexes, the workbook's date format).
//
// Saving writes both files of the pair from the same records in the same
// order, so that they stay alike row for row, and only when every step of
// both passes succeeded; a failed save leaves both files as they were and
// the edits in memory. A file of the pair that exists but cannot be read is
// never replaced: its rows would be lost.
//
// UI thread only.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <unordered_map>
#include <utility>
#include <vector>

#include "progress/store/change_records.h"
#include "progress/store/update_layout.h"

namespace XlsBiff {
class ExcelWorkbook;
}
namespace platform::xlsx {
class Workbook;
}
namespace primavera::document {
class Document;
}
namespace primavera::progress {
class WorkbookPrefetch;
}
namespace primavera::model {
class ActivityRecord;
class AssignmentRecord;
class RelationshipRecord;
}  // namespace primavera::model

namespace primavera::progress {

class ProgressUpdateManager;
class UpdateSheet;

// A column of a sheet by its field: 0-based, and whether it is read back and
// rewritten.
struct ColumnEntry {
  int column = 0;
  bool writable = false;
};
using ColumnMap = std::map<uint32_t, ColumnEntry>;

// How often a locked or unreadable file is tried again, and how to wait.
struct RetryPolicy {
  int attempts = 10;
  std::chrono::milliseconds delay{500};
  std::function<void(std::chrono::milliseconds)> sleep;  // empty: the thread sleeps
};

// Why a save of a project failed.
enum class SaveFailure {
  kNone,
  kLocked,       // another program keeps a file open
  kUnreadable,   // a file of the pair exists but cannot be read: it is kept
  kLayout,       // a sheet or a key column is missing, or a cell is out of reach
  kWrite,        // the files could not be written
};

// What is wrong with one file of the pair.
enum class WorkbookTrouble {
  kMissing,       // its twin exists
  kLocked,        // another program holds it (its lock file, or our lock)
  kUnreadable,    // permissions or I/O
  kEmpty,
  kNotAWorkbook,  // no workbook signature
  kDamaged,       // a workbook's signature, but cut short or damaged
  kLayout,        // a sheet or a key column the updates need is missing
  kNotWritten,
  kOutOfMemory,   // too large to read in the memory left
  kNotSetAside,   // a damaged file that could not be renamed
};
struct WorkbookProblem {
  std::filesystem::path path;
  WorkbookTrouble trouble = WorkbookTrouble::kDamaged;
  // kNotWritten: the system's error number of the write (0 when none).
  int error = 0;
  friend bool operator==(const WorkbookProblem&, const WorkbookProblem&) = default;
};

// What the last reading back found: the files that could not be read, and
// the file the records came from (empty when none was read).
struct ReadReport {
  std::vector<WorkbookProblem> problems;
  std::filesystem::path read_from;
};

// The lock file a desktop office suite keeps beside a document it has open
// (".~lock.NAME#").
std::filesystem::path OfficeLockFileOf(const std::filesystem::path& file);

class ProjectUpdateStore {
 public:
  ProjectUpdateStore(uint32_t project_id, document::Document* document, ProgressUpdateManager* manager);
  static std::unique_ptr<ProjectUpdateStore> Create(uint32_t project_id, document::Document* document,
                                                    ProgressUpdateManager* manager) {
    return std::make_unique<ProjectUpdateStore>(project_id, document, manager);
  }
  ~ProjectUpdateStore();
  ProjectUpdateStore(const ProjectUpdateStore&) = delete;
  ProjectUpdateStore& operator=(const ProjectUpdateStore&) = delete;

  uint32_t GetProjectId() const { return project_id_; }
  document::Document* GetDocument() const { return document_; }
  // The .xls file of the pair; empty when the project was not found.
  const std::filesystem::path& GetWorkbookPath() const { return workbook_path_; }
  std::filesystem::path GetXlsxPath() const { return XlsxTwinOf(workbook_path_); }
  void SetWorkbookPath(std::filesystem::path path) { workbook_path_ = std::move(path); }

  bool HasEdits() const;
  bool HasSavedValues() const;
  // Destroys every record; maps, row indexes and the date format stay.
  void Clear();

  // The fields that may appear in the workbooks and be edited at all.
  bool IsActivityFieldEditable(uint32_t field) const;
  bool IsAssignmentFieldEditable(uint32_t field) const;

  // --- Records, in creation order ---
  const std::vector<std::unique_ptr<ActivityChange>>& ActivityChanges() const { return activities_; }
  const std::vector<std::unique_ptr<RelationshipChange>>& RelationshipChanges() const { return relationships_; }
  const std::vector<std::unique_ptr<AssignmentChange>>& AssignmentChanges() const { return assignments_; }
  // The first record of that item (ids compared exactly), or null.
  ActivityChange* FindActivityChange(const std::wstring& activity_id) const;
  RelationshipChange* FindRelationshipChange(const std::wstring& predecessor, const std::wstring& successor,
                                             int32_t type) const;
  // By resource id when it is not empty, else by role id among records
  // without resource.
  AssignmentChange* FindAssignmentChange(const std::wstring& activity_id, const std::wstring& resource_id,
                                         const std::wstring& role_id) const;
  ActivityChange& AddActivityChange(std::unique_ptr<ActivityChange> record);
  RelationshipChange& AddRelationshipChange(std::unique_ptr<RelationshipChange> record);
  AssignmentChange& AddAssignmentChange(std::unique_ptr<AssignmentChange> record);
  void RemoveActivityChange(const ActivityChange* record);
  void RemoveRelationshipChange(const RelationshipChange* record);
  void RemoveAssignmentChange(const AssignmentChange* record);

  // --- Reading back ---
  const ColumnMap& GetColumnMap(SheetKind kind) const { return maps_[static_cast<int>(kind)]; }
  // Rebuilds the map from the sheet's first two rows (kept when the sheet has
  // fewer).
  void BuildColumnMap(SheetKind kind, const UpdateSheet& sheet);
  // Checks USERDATA (one column, three rows, a text in A3) and takes the
  // text after "DateFormat=".
  bool ReadUserData(const UpdateSheet& sheet);
  const std::wstring& GetWorkbookDateFormat() const { return date_format_; }
  // ReadWorkbooks once the pair's files are known to exist (either);
  // `reading` names the file being read.
  bool ReadWorkbookPair(WorkbookPrefetch* prefetch, bool xls_exists, bool xlsx_exists, std::filesystem::path& reading);
  // The .xls is the source of values: its rows become saved values, and the
  // items the document lacks are added to it.
  bool ReadXlsSheets(XlsBiff::ExcelWorkbook& workbook);
  // The .xlsx gives its column maps only.
  bool ReadXlsxSheets(platform::xlsx::Workbook& workbook);
  bool ReadTaskSheet(const UpdateSheet* sheet);
  bool ReadTaskPredSheet(const UpdateSheet* sheet);
  bool ReadTaskRsrcSheet(const UpdateSheet* sheet);

  // --- Writing ---
  // True only when TASK, TASKPRED, TASKRSRC and USERDATA were all found and
  // every row and cell was written.
  bool WriteEditsToXls(XlsBiff::ExcelWorkbook& workbook);
  bool WriteEditsToXlsx(platform::xlsx::Workbook& workbook);

  // --- The files (update_workbooks.cpp) ---
  // Writes every record into both workbooks (created when neither exists;
  // a missing twin is made from the other). On success the records are
  // rebuilt from the workbooks, with saved values only.
  // A file held by another program is tried again (the retry policy); one
  // that cannot be read is made again from its twin when the twin is whole,
  // and kept (the save fails) when it is not.
  bool SaveWorkbooks();
  SaveFailure GetLastSaveFailure() const { return last_failure_; }
  // The files behind the last failure, with why.
  const std::vector<WorkbookProblem>& GetLastSaveProblems() const { return save_problems_; }
  // The way on from a pair that cannot be read: its files that exist are
  // renamed beside themselves to names no file has ("NAME.damaged.xls",
  // then "NAME.damaged-2.xls", ..., the twin's the same followed by "x"), so
  // that the next save writes a new pair. Nothing is deleted. `moved` gets
  // each file's old and new path. False when a file could not be renamed;
  // one renamed before it is put back.
  using MovedFiles = std::vector<std::pair<std::filesystem::path, std::filesystem::path>>;
  bool SetAsideWorkbooks(MovedFiles& moved);
  // Gives the pair the name `to` (the .xls path): its files that exist are
  // renamed, so that the updates saved so far are read and written under
  // the new name. Refused, with the path unchanged, when a file of that
  // name is there already or a file could not be renamed (one renamed
  // before it is put back).
  struct PairMove {
    enum Result { kMoved, kNothingToMove, kNameTaken, kNotRenamed } result = kMoved;
    std::filesystem::path file;  // kNotRenamed: the file, and why
    std::error_code error;
    bool Refused() const { return result == kNameTaken || result == kNotRenamed; }
  };
  PairMove MoveWorkbooks(const std::filesystem::path& to);
  // The pair `xls` from now on, in place of the one read so far: the edits
  // not saved yet stay, to be saved there; what was read from the old pair
  // goes, and so do its rows' places.
  void TakePair(std::filesystem::path xls);
  // Reads the pair back: the .xls gives the rows and the .xlsx its column
  // maps; when one file cannot be read or is missing, the rows come from
  // the other. Each file from `prefetch` when it read the file as it still
  // is. GetReadReport says what was found.
  bool ReadWorkbooks(WorkbookPrefetch* prefetch = nullptr);
  const ReadReport& GetReadReport() const { return read_report_; }
  bool ReadXlsWorkbook(WorkbookPrefetch* prefetch = nullptr);
  bool ReadXlsxWorkbook(WorkbookPrefetch* prefetch = nullptr);
  // The rows of an .xlsx, as ReadXlsSheets reads those of the .xls: for a
  // pair whose .xls cannot be read.
  bool ReadXlsxRows(platform::xlsx::Workbook& workbook);
  // New workbooks with the four sheets and their header rows, in memory.
  std::unique_ptr<XlsBiff::ExcelWorkbook> NewXlsWorkbook() const;
  std::unique_ptr<platform::xlsx::Workbook> NewXlsxWorkbook() const;
  void SetRetryPolicy(RetryPolicy policy) { retry_ = std::move(policy); }

 private:
  struct DocumentIndex;
  struct WritePass;

  UpdateColumns NewTaskColumns() const;
  UpdateColumns NewTaskRsrcColumns() const;
  void RebuildRecordIndexes();
  ActivityChange& ReadOrAddActivityRecord(const std::wstring& id, const std::wstring& wbs, int32_t status,
                                          const std::wstring& name);
  bool ReadCell(ChangeRecord& record, SheetKind kind, const UpdateSheet& sheet, int row, uint32_t field,
                const DocumentIndex& index, const std::wstring& activity_id, const std::wstring& resource_id);
  void IndexRows(SheetKind kind, const UpdateSheet& sheet);
  bool WriteRows(SheetKind kind, UpdateSheet& sheet, WritePass& pass);
  bool WriteAllSheets(const std::function<UpdateSheet*(std::string_view)>& sheet_of);
  void FillCell(const ColumnEntry& entry, uint32_t field, const ChangeRecord& record, SheetKind kind, int row,
                bool existing, WritePass& pass);
  void Sleep() const;
  std::unique_ptr<XlsBiff::ExcelWorkbook> LoadXlsToRead(WorkbookPrefetch* prefetch) const;
  std::unique_ptr<platform::xlsx::Workbook> LoadXlsxToRead(WorkbookPrefetch* prefetch) const;
  using NamedSheet = std::pair<std::wstring, const UpdateSheet*>;
  bool ReadSheets(const std::vector<NamedSheet>& sheets);

  std::vector<std::unique_ptr<ActivityChange>> activities_;
  std::vector<std::unique_ptr<AssignmentChange>> assignments_;
  std::vector<std::unique_ptr<RelationshipChange>> relationships_;
  document::Document* document_ = nullptr;
  uint32_t project_id_ = 0;
  std::filesystem::path workbook_path_;
  ColumnMap maps_[3];
  // Rows by key texts, shared by the .xls and the .xlsx pass: an existing
  // key keeps its row.
  std::map<std::wstring, int> row_index_[3];
  std::wstring date_format_;
  ProgressUpdateManager* manager_ = nullptr;
  RetryPolicy retry_;
  SaveFailure last_failure_ = SaveFailure::kNone;
  std::vector<WorkbookProblem> save_problems_;
  ReadReport read_report_;
  UpdateSheet* current_sheet_ = nullptr;  // while a sheet is written
  // The document's activities by id while a workbook's sheets are read.
  const DocumentIndex* read_index_ = nullptr;

  std::unordered_map<std::wstring, ActivityChange*> activity_index_;
  std::unordered_map<std::wstring, RelationshipChange*> relationship_index_;
  std::unordered_map<std::wstring, AssignmentChange*> assignment_index_;
};

// The one cell format of every cell written into an .xls (Arial, 10 point).
uint16_t UpdateCellFormat(XlsBiff::ExcelWorkbook& workbook);

// The key texts by which records and rows find each other.
std::wstring RelationshipKey(const std::wstring& predecessor, const std::wstring& successor, int32_t type);
// (activity, resource) when the resource is not empty, else (activity,
// role) when the role is not empty; empty when neither is.
std::wstring AssignmentKey(const std::wstring& activity_id, const std::wstring& resource_id,
                           const std::wstring& role_id);

}  // namespace primavera::progress
