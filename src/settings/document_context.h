#pragma once
// Everything the main frame keeps for the open schedule besides the window:
// the loaded document, the four baseline slots of an XER schedule, the
// layouts of the seven layout kinds with the name of each kind's current
// layout, the activity, WBS and project filters, the stacked-histogram
// filters, and the path of the schedule's assigned-baselines file.
//
// Ownership: the context owns its document, the baseline slots, every layout
// and every filter (a stacked filter's definition too); the document refers
// back to the context (`Document::owner`); layouts and bars only point at the
// filters they select. The frame makes a fresh context for every file it
// opens and destroys the previous one with everything it owns.
//
// Lookups by name, id or path compare whole texts exactly and take the first
// match in list order.
//
// The layouts are this document's copies of the stored ones: adapting them
// to the document (removing layouts it cannot group, dropping or adding
// Gantt bars) never reaches the layout files. Bars are hidden for the
// document by a run-time flag and bars added for it are never written.
//
// Threads: UI thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "import/p6xml/document_xml.h"
#include "model/baseline_slots.h"
#include "model/document.h"
#include "platform/files.h"
#include "reports/report_definition.h"
#include "viewmodel/filters.h"
#include "viewmodel/layout.h"
#include "viewmodel/layout_settings.h"

namespace primavera {
struct FieldDescriptor;
}
namespace primavera::document {
class data_node;
}
namespace primavera::plf {
enum class PlfRefusal : uint8_t;
}
namespace primavera::view {
class FilterGroup;
class FilterEntry;
class FilterValue;
}

namespace primavera::settings {
using LayoutList = std::vector<std::unique_ptr<view::Layout>>;
using FilterList = std::vector<std::unique_ptr<view::FilterDefinition>>;
using StackedFilterList = std::vector<std::unique_ptr<view::StackedFilter>>;
using ReportList = std::vector<std::unique_ptr<reports::Report>>;

// Positions of the first match, or the list's size.
size_t FindLayoutInListByName(const LayoutList& list, const std::wstring& name);
size_t FindLayoutInListByFilePath(const LayoutList& list, const std::wstring& path);
size_t FindFilterInListById(const FilterList& list, const std::wstring& id);
size_t FindFilterInListByName(const FilterList& list, const std::wstring& name);
size_t FindStackedFilterInListById(const StackedFilterList& list, const std::wstring& id);
}  // namespace primavera::settings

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

  // --- Layouts ---
  // The first layout of the kind's list named as the kind's current layout;
  // null when none is (a current name may name no layout).
  primavera::view::Layout* GetCurrentLayout(int kind) const;
  primavera::view::Layout* GetCurrentActivityLayout() const { return GetCurrentLayout(ActivityLayouts); }
  primavera::view::Layout* GetCurrentWBSLayout() const { return GetCurrentLayout(WBSLayouts); }
  primavera::view::Layout* GetCurrentProjectLayout() const { return GetCurrentLayout(ProjectLayouts); }
  primavera::view::Layout* GetCurrentResourceLayout() const { return GetCurrentLayout(ResourceLayouts); }
  primavera::view::Layout* GetCurrentAssignmentLayout() const { return GetCurrentLayout(AssignmentLayouts); }
  primavera::view::Layout* GetCurrentLinearSchedulingLayout() const {
    return GetCurrentLayout(LinearSchedulingLayouts);
  }
  primavera::view::Layout* GetCurrentProjectCostLayout() const { return GetCurrentLayout(ProjectCostLayouts); }

  // Appends a layout to its kind's list (kinds outside 0..6 are refused and
  // the layout freed); the answer is the layout, or null.
  primavera::view::Layout* AddLayout(int kind, std::unique_ptr<primavera::view::Layout> layout);
  // The first layout, in kind order, whose file path equals the text.
  primavera::view::Layout* FindLayoutByFilePath(const std::wstring& path) const;
  // The first layout, in kind order, whose name equals the text.
  primavera::view::Layout* FindLayoutByName(const std::wstring& name) const;
  // Takes every occurrence of the layout out of the lists and hands it to
  // the caller; null when no list held it.
  std::unique_ptr<primavera::view::Layout> RemoveLayout(const primavera::view::Layout* layout);
  // Deletes the assignment layout at the index; an index out of range is
  // ignored.
  void DeleteAssignmentLayoutAt(size_t index);
  const primavera::settings::LayoutList& GetLayouts(int kind) const { return layouts_[ClampKind(kind)]; }

  // --- Filters ---
  primavera::settings::FilterList activity_filters;
  primavera::settings::FilterList wbs_filters;
  primavera::settings::FilterList project_filters;
  primavera::view::FilterDefinition* FindActivityFilterById(const std::wstring& id) const;
  primavera::view::FilterDefinition* FindWBSFilterById(const std::wstring& id) const;
  primavera::view::FilterDefinition* FindProjectFilterById(const std::wstring& id) const;
  primavera::view::FilterDefinition* FindActivityFilterByNumber(int32_t number) const;
  primavera::view::FilterDefinition* FindProjectFilterByNumber(int32_t number) const;
  // Takes the filter out of its list and out of every selection of the
  // kind's layouts and of their Gantt bars, then frees it.
  void DeleteActivityFilter(const primavera::view::FilterDefinition* filter);
  void DeleteProjectFilter(const primavera::view::FilterDefinition* filter);
  // Told after a deleted filter is freed, with the layout kind whose
  // selections held it (ActivityLayouts or ProjectLayouts), whichever dialog
  // deleted it: rows a table let through or left out by it are stale. The
  // main window installs it; empty tells no one.
  using FilterDeletedHandler = std::function<void(int layout_kind)>;
  void SetFilterDeletedHandler(FilterDeletedHandler handler) { filter_deleted_ = std::move(handler); }

  // --- Stacked-histogram filters (each owns its filter definition) ---
  primavera::view::StackedFilter* FindResourceStackedFilterById(const std::wstring& id) const;
  primavera::view::StackedFilter* FindRoleStackedFilterById(const std::wstring& id) const;
  // A null entry is ignored; `filter` becomes the entry's definition.
  void AddResourceStackedFilter(std::unique_ptr<primavera::view::StackedFilter> entry,
                                std::unique_ptr<primavera::view::FilterDefinition> filter = nullptr);
  void AddRoleStackedFilter(std::unique_ptr<primavera::view::StackedFilter> entry,
                            std::unique_ptr<primavera::view::FilterDefinition> filter = nullptr);
  // Takes every entry that matches `entry` (same filter id) out of the
  // activity layouts' histogram settings and out of the list, and frees
  // those entries and their definitions.
  void DeleteResourceStackedFilter(const primavera::view::StackedFilter* entry);
  void DeleteRoleStackedFilter(const primavera::view::StackedFilter* entry);
  const primavera::settings::StackedFilterList& GetResourceStackedFilters() const { return resource_stacked_; }
  const primavera::settings::StackedFilterList& GetRoleStackedFilters() const { return role_stacked_; }

  // --- Adapting the layouts to the open document ---
  // In this order at every open and after a layout import.
  void AdaptLayoutsToDocument();
  void RemoveUnusableActivityLayouts() { RemoveUnusableLayouts(ActivityLayouts); }
  void RemoveUnusableWBSLayouts() { RemoveUnusableLayouts(WBSLayouts); }
  void RemoveUnusableResourceLayouts() { RemoveUnusableLayouts(ResourceLayouts); }
  void RemoveUnusableProjectLayouts() { RemoveUnusableLayouts(ProjectLayouts); }
  void RemoveUnusableAssignmentLayouts() { RemoveUnusableLayouts(AssignmentLayouts); }
  void AdaptActivityBarsToSpreadsheet();
  void RemoveWBSGanttBarsWithoutFields();
  void RemoveProjectGanttBarsWithoutFields();
  bool SpreadsheetHasBaselineDates() const;

  // Read by the layout import: "+" in imported texts stands for a blank.
  bool plus_means_blank = false;

  // --- P6 layout files (.plf); built by the plf layer (src/plf) ---
  // Reads the file and builds one layout of the kind its "view_type" names,
  // filed in the kind's list with the filters it makes; null when the file
  // gives none, with the reason in `refusal` when given (kNone after a
  // layout). A file too large, nested too deep or ending inside an open
  // group or escape is refused before anything is built.
  primavera::view::Layout* ImportPlfLayout(const std::wstring& path, primavera::plf::PlfRefusal* refusal = nullptr);
  // The same on the bytes of a file (up to the first zero byte).
  primavera::view::Layout* ImportPlfLayoutText(std::string_view bytes, primavera::plf::PlfRefusal* refusal = nullptr);
  // The builders, one per view type; each files its layout and returns it.
  primavera::view::Layout* ImportPlfActivityLayout(const primavera::document::data_node& root);
  primavera::view::Layout* ImportPlfWBSLayout(const primavera::document::data_node& root);
  primavera::view::Layout* ImportPlfProjectLayout(const primavera::document::data_node& root);
  primavera::view::Layout* ImportPlfResourceLayout(const primavera::document::data_node& root);
  primavera::view::Layout* ImportPlfAssignmentLayout(const primavera::document::data_node& root);
  primavera::view::Layout* ImportPlfProjectCostLayout(const primavera::document::data_node& root);
  // Filter criteria of a layout file. MapPlfFilterField gives the field of
  // a criterion (null when the catalogue lacks it) and puts the criterion's
  // field name in `source_name` when its table is one of the four.
  const primavera::FieldDescriptor* MapPlfFilterField(const primavera::document::data_node& criterion,
                                                      std::wstring& source_name) const;
  std::unique_ptr<primavera::view::FilterGroup> ReadPlfFilterGroup(const primavera::document::data_node& group);
  std::unique_ptr<primavera::view::FilterValue> ParsePlfFilterValue(const primavera::document::data_node& criterion,
                                                                   const primavera::FieldDescriptor* field,
                                                                   primavera::view::FilterEntry* entry) const;
  void SetPlfFilterValueTexts(const primavera::document::data_node& criterion,
                              const primavera::FieldDescriptor* field, primavera::view::FilterEntry* entry,
                              primavera::view::FilterValue* value) const;
  // A relative date ("CD", "CW", "CM", "DD", each with an optional offset
  // such as "+5D"); any other text gives a null date. Never null.
  std::unique_ptr<primavera::view::FilterValue> ParseRelativeDateFilterValue(const std::wstring& text) const;

  // XER baselines, slot 0 project, 1 primary, 2 secondary, 3 tertiary. Opening
  // the path the slot already holds changes nothing; another path replaces
  // the slot's baseline (its values are reset in every record, then the new
  // file's are copied, and for the project slot earned value is computed
  // again); a file that does not load is read before the slot lets go, so
  // the slot keeps what it held; an empty path empties the slot. The answer
  // is the slot's baseline when `path` now fills it, or null. A document that is not an XER document takes no XER baseline.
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

  // Baselines of a P6 XML schedule, per project: the baseline project `name`
  // of the schedule's own file fills the slot of project `proj_id` (the
  // slot's values of that project are replaced; for the project slot earned
  // value is computed again). False, with the reason in `reason` when
  // given, when it cannot be read: the slot is then left as it was. A
  // document that is not a P6 XML document takes none.
  bool AssignBaselineProject(uint32_t proj_id, int slot, const std::wstring& name, std::string* reason = nullptr);
  // Several at once, each file read once (the assigned-baselines file):
  // true when every one was assigned.
  bool AssignBaselineProjects(const std::vector<primavera::document::Document_xml::BaselineAssignment>& assignments);
  // Empties the slot of the project and resets its values there.
  void ClearBaselineProject(uint32_t proj_id, int slot);

  // The assigned-baselines file of the open schedule: data folder +
  // "Baselines/xer/" (or "xml/") + file title + "_Baselines.xml".
  void BuildAssignedBaselinesPath();
  std::wstring GetAssignedBaselinesPath() const { return assigned_baselines_path_; }
  bool HasAssignedBaselinesFile() const;
  // False only when the file names an XER baseline file that does not load,
  // or a baseline project that cannot be read again.
  bool LoadAssignedBaselines();
  // True when the file was written: an XER document with a filled slot, or
  // a P6 XML document with a slot name set, and the keep flag set. Nothing on disk changes otherwise.
  bool SaveAssignedBaselines(platform::WriteFailures* failures = nullptr);
  // The workspace save's step for the file: kept and rewritten when there is
  // something to keep, else deleted. A document that failed to load never
  // reaches here, so its file is never lost; nor is it when it could not be
  // written again.
  void SaveOrDeleteAssignedBaselines(platform::WriteFailures* failures = nullptr);

  // --- Files of the data folder ---
  // The saves below put each file they could not write, with the system's
  // reason, into `failures` when given; what it holds stays in memory, so
  // the next save writes it again.
  // Each loader reads the named files of its folder in list order; without a
  // list it takes the folder's "*.xml" files by name. A file that does not
  // read adds nothing, is noted in GetFileProblems and is never written
  // over by the saves below, and the rest still load.
  primavera::view::Layout* LoadLayoutFile(const std::wstring& path);
  bool SaveLayoutFile(primavera::view::Layout* layout, const std::wstring& path,
                      platform::WriteFailures* failures = nullptr);
  void SaveLayoutByName(const std::wstring& name, platform::WriteFailures* failures = nullptr);
  void LoadDefaultLayouts(const std::vector<std::wstring>& file_names);
  void LoadDefaultLayouts();
  void LoadCustomLayouts(const std::vector<std::wstring>& file_names);
  void LoadCustomLayouts();
  // Every layout of the seven lists to its own file path.
  void SaveAllLayouts(platform::WriteFailures* failures = nullptr);
  // A new linear-scheduling layout, written at once to
  // data folder + "Layouts/DEFAULT/" + name + ".xml" (the name made safe).
  primavera::view::Layout* CreateLinearSchedulingLayout(const std::wstring& name);

  void LoadUserFilterFiles(const std::vector<std::wstring>& file_names);
  void LoadUserFilterFiles();
  void LoadProgramFilterFiles(const std::vector<std::wstring>& file_names);
  void LoadProgramFilterFiles();
  // The five filter files of the data folder's "Filters/".
  void SaveFilterFiles(platform::WriteFailures* failures = nullptr);
  // The number and unit choices of the built-in filters "-49", "-50", "-46".
  void PrepareActivityFilterParameters();

  primavera::settings::ReportList default_reports;
  primavera::settings::ReportList custom_reports;
  primavera::reports::Report* LoadDefaultReportFile(const std::wstring& file_name);
  primavera::reports::Report* LoadCustomReportFile(const std::wstring& file_name);
  void LoadDefaultReports(const std::vector<std::wstring>& file_names);
  void LoadDefaultReports();
  // The default report named "DCMA14" when it is the DCMA 14 report, whose
  // limits the schedule metrics judge by; else null.
  const primavera::reports::DCMA14Report* FindDCMA14Report() const;
  primavera::reports::DCMA14Report* FindDCMA14Report();
  void LoadCustomReports(const std::vector<std::wstring>& file_names);
  void LoadCustomReports();
  // Each report under its name (made safe) + ".xml".
  void SaveDefaultReports(platform::WriteFailures* failures = nullptr);
  void SaveCustomReports(platform::WriteFailures* failures = nullptr);
  // The first custom report of that name (exact comparison), or null.
  primavera::reports::Report* FindCustomReport(const std::wstring& name) const;
  primavera::reports::Report* AddCustomReport(std::unique_ptr<primavera::reports::Report> report);
  // The custom report's two files, "Reports/CUSTOM/" and "Reports/ORG/" with
  // its name made safe + ".xml", each written beside the old one and renamed
  // into place. False when either failed or is a file that did not read
  // (that old file stays as it was).
  bool WriteCustomReportFiles(const primavera::reports::Report& report, platform::WriteFailures* failures = nullptr);
  // Removes the two files of a custom report name; missing ones are no error.
  void RemoveCustomReportFiles(const std::wstring& name) const;
  // The file name a report name is kept under: the name made safe + ".xml",
  // a long name cut and told apart by a hash (MakeUniqueFileName). Every
  // path of a report file is made from a name through this.
  static std::wstring CustomReportFileName(const std::wstring& name);

  // The files that did not read since the context was made, with a short
  // reason each, for the frame to tell the user.
  const std::vector<std::wstring>& GetFileProblems() const { return file_problems_; }
  // Adds "<path>: <reason>; skipped" to them.
  void NoteFileProblem(const std::wstring& path, const std::wstring& reason);

  // Whether the assigned baselines are to be kept (set at open from
  // HasAssignedBaselinesFile, changed by the backstage baselines page).
  bool keep_assigned_baselines = false;

 private:
  static int ClampKind(int kind) { return kind >= 0 && kind < kLayoutKindCount ? kind : 0; }
  void RemoveUnusableLayouts(int kind);
  void NoteUnreadable(const std::wstring& path);
  bool MayWrite(const std::wstring& path) const;
  primavera::reports::Report* LoadReportFile(const std::wstring& folder, const std::wstring& file_name, bool accept_dcma14,
                                  primavera::settings::ReportList& list);
  void SaveReports(const std::wstring& folder, const primavera::settings::ReportList& list,
                   platform::WriteFailures* failures);
  void DeleteFilterFrom(primavera::settings::FilterList& list, int kind,
                        const primavera::view::FilterDefinition* filter);
  void DeleteStackedFilter(primavera::settings::StackedFilterList& list, bool by_role,
                           const primavera::view::StackedFilter* entry);

  // Declared first so it is freed last: layouts and filters refer to it.
  std::unique_ptr<primavera::document::Document> document_;
  std::array<primavera::settings::LayoutList, kLayoutKindCount> layouts_;
  primavera::settings::StackedFilterList resource_stacked_;
  primavera::settings::StackedFilterList role_stacked_;
  primavera::settings::FilterList stacked_definitions_;
  primavera::document::BaselineSlots baseline_slots_;
  std::wstring assigned_baselines_path_;
  std::vector<std::wstring> file_problems_;
  std::vector<std::wstring> unreadable_files_;
  FilterDeletedHandler filter_deleted_;
};
