#pragma once
// The frame's helpers that many commands share, without a window: which
// table, chart and layout kind belong to a ribbon category, the row heights
// of the tables, which ribbon context a category shows, where the Find
// dialog opens, the name of a schedule's linear-scheduling layout and the
// deletion of a folder tree.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DocumentContext;

namespace primavera::view {
class Layout;
}

namespace primavera::app {

// The frame's view objects a category lookup can answer.
enum class FrameView {
  kNone,
  kActivityTable,
  kActivityGantt,
  kWBSTable,
  kWBSGantt,
  kProjectTable,
  kProjectGantt,
  kResourceTable,
  kAssignmentTable,
  kAssignmentSpreadsheet,
  kProjectCostTable,
};

// The table of a ribbon category; none for OBS, Roles, Reports, Linear
// Scheduling and File.
FrameView TableOfCategory(int category);
// The chart beside the category's table: the Gantt charts, the assignment
// spreadsheet for 5 and 11; none elsewhere.
FrameView ChartOfCategory(int category);
// The layout kind of a table (DocumentContext::LayoutKind), or -1.
int LayoutKindOfTable(FrameView table);

// The ribbon context a category shows: the activity context (progress update
// and format tabs) for Activities, the assignment context for Assignments,
// none for the other categories from 1 to 10; categories outside that range
// (the context tabs themselves) leave the contexts as they are.
enum class RibbonContext { kLeave, kNone, kActivities, kAssignments };
RibbonContext ContextOfCategory(int category);

// --- Table row heights ---

struct TableRowHeights {
  std::optional<float> activity, project, wbs, assignment;  // none: unchanged
};
// `update_mode`: the progress-update mode is on; `any_baseline`: a baseline
// slot holds a file; `xml_without_baselines`: a P6 XML schedule without an
// assigned baseline project; `setting`: the table row height setting.
TableRowHeights ComputeTableRowHeights(bool update_mode, bool any_baseline, bool xml_without_baselines, float scale,
                                       float setting);

// --- Find dialog ---

struct Placement {
  int32_t left = 0, top = 0;
};
// A dialog of that size centred on the frame's window rectangle (integer
// halves, as the rectangle's edges give them).
Placement CentreOn(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t width, int32_t height);

// --- Linear scheduling ---

// The linear-scheduling layout of a schedule: its file title followed by
// " Default Layout" ("Tower" gives "Tower Default Layout").
std::wstring LinearLayoutName(std::wstring_view file_title);
// For a document with the linear-scheduling fields: the layout of that name
// becomes current, found in the context's list or created once. Null for a
// document without the fields (no layout then).
view::Layout* EnsureLinearSchedulingLayout(DocumentContext& context);

// --- Window title ---

// The frame's title: the open file's name (no folder) before the program's
// name, "demo.xer - Plandeck"; the program's name alone without a file.
std::wstring FrameTitle(const std::wstring& program, const std::wstring& path);

// --- Folders ---

// Deletes a folder with everything in it; true when it is gone. Refused
// (false, nothing deleted): an empty or relative path, a path that is not a
// folder, a filesystem root, the user's data home and the data folder or
// anything above them, and the earlier version's folders ("Orbiflow" and
// its maker's "Kelmora" beside the data folder), their contents and anything
// above them. `data_home` is the user's data home (UserDataHome when empty).
bool DeleteFolderTree(const std::filesystem::path& folder, const std::filesystem::path& data_home = {});

}  // namespace primavera::app
