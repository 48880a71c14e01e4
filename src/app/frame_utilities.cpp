/*
 * Answers the frame's shared questions about categories, row heights, titles and placement from
 * its arguments alone, and carries out two operations with effects. Category lookups chain: a
 * category gives a table, and the table gives the layout kind. The linear-scheduling function
 * changes the context's current layout name and may add a layout, and the folder deletion passes a
 * series of refusals before it touches the disk.
 */
#include "app/frame_utilities.h"

#include <algorithm>
#include <system_error>

#include "settings/data_folders.h"
#include "settings/document_context.h"
#include "viewmodel/layout.h"

namespace primavera::app {

namespace fs = std::filesystem;

// Categories 12 and 13 share the activity table with 1, and 11 shares the assignment table with 5,
// so moving to one of those tabs keeps the same table.
FrameView TableOfCategory(int category) {
  switch (category) {
    case 1:
    case 12:
    case 13:
      return FrameView::kActivityTable;
    case 2:
      return FrameView::kWBSTable;
    case 3:
      return FrameView::kProjectTable;
    case 4:
      return FrameView::kResourceTable;
    case 5:
    case 11:
      return FrameView::kAssignmentTable;
    case 10:
      return FrameView::kProjectCostTable;
    default:
      return FrameView::kNone;
  }
}

FrameView ChartOfCategory(int category) {
  switch (category) {
    case 1:
    case 12:
    case 13:
      return FrameView::kActivityGantt;
    case 2:
      return FrameView::kWBSGantt;
    case 3:
      return FrameView::kProjectGantt;
    case 5:
    case 11:
      return FrameView::kAssignmentSpreadsheet;
    default:
      return FrameView::kNone;
  }
}

// Charts and kNone give -1, which callers must test before using the result as an index.
int LayoutKindOfTable(FrameView table) {
  switch (table) {
    case FrameView::kActivityTable:
      return DocumentContext::ActivityLayouts;
    case FrameView::kWBSTable:
      return DocumentContext::WBSLayouts;
    case FrameView::kProjectTable:
      return DocumentContext::ProjectLayouts;
    case FrameView::kResourceTable:
      return DocumentContext::ResourceLayouts;
    case FrameView::kAssignmentTable:
      return DocumentContext::AssignmentLayouts;
    case FrameView::kProjectCostTable:
      return DocumentContext::ProjectCostLayouts;
    default:
      return -1;
  }
}

// Categories 11 to 13 have a table of their own in the lookups above but answer kLeave here, so
// selecting one does not take away the context it belongs to.
RibbonContext ContextOfCategory(int category) {
  if (category < 1 || category > 10) return RibbonContext::kLeave;
  if (category == 1) return RibbonContext::kActivities;
  if (category == 5) return RibbonContext::kAssignments;
  return RibbonContext::kNone;
}

TableRowHeights ComputeTableRowHeights(bool update_mode, bool any_baseline, bool xml_without_baselines, float scale,
                                       float setting) {
  const float t = setting * scale;
  const float editing = 24.0F * scale;
  const float with_baselines = 30.0F * scale;
  if (update_mode) {
    // With scale 1.5 and setting 20, activity and assignment rows get 36 and project and WBS rows
    // 30. In the other case the first three get 45 and the assignment height stays unchanged.
    if (!any_baseline || xml_without_baselines) return {editing, t, t, editing};
    return {with_baselines, with_baselines, with_baselines, std::nullopt};
  }
  if (any_baseline || !xml_without_baselines) return {with_baselines, with_baselines, with_baselines, t};
  return {t, t, t, t};
}

// Each half is cut to a whole number on its own: edges 10 and 1011 with width 301 give 510 - 150 =
// 360. A dialog larger than the frame starts outside it: edges 0 and 200 with width 300 give -50.
Placement CentreOn(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t width, int32_t height) {
  return {(left + right) / 2 - width / 2, (top + bottom) / 2 - height / 2};
}

std::wstring FrameTitle(const std::wstring& program, const std::wstring& path) {
  // A path that ends in a slash leaves an empty name and so gives the program's name alone, like
  // an empty path.
  const size_t slash = path.find_last_of(L'/');
  const std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
  return name.empty() ? program : name + L" - " + program;
}

std::wstring LinearLayoutName(std::wstring_view file_title) { return std::wstring(file_title) + L" Default Layout"; }

view::Layout* EnsureLinearSchedulingLayout(DocumentContext& context) {
  const document::Document* document = context.GetDocument();
  if (document == nullptr || !document->linear_scheduling) return nullptr;
  const std::wstring name = LinearLayoutName(document->GetFileTitle().to_text());
  // The name becomes current before the lookup, so this holds whether the layout is found or has
  // to be created.
  context.current_layout_names[DocumentContext::LinearSchedulingLayouts] = name;
  const settings::LayoutList& list = context.GetLayouts(DocumentContext::LinearSchedulingLayouts);
  const size_t found = settings::FindLayoutInListByName(list, name);
  if (found < list.size()) return list[found].get();
  return context.CreateLinearSchedulingLayout(name);
}

namespace {

// True when `inner` is `outer` or lies inside it (both normal, absolute).
bool IsWithin(const fs::path& inner, const fs::path& outer) {
  // Whole path components are compared, not characters, so "/a/bc" does not count as lying inside
  // "/a/b".
  auto i = inner.begin();
  for (auto o = outer.begin(); o != outer.end(); ++o, ++i) {
    if (o->empty()) continue;  // a trailing separator
    if (i == inner.end() || *i != *o) return false;
  }
  return true;
}

// Links and dot parts are resolved so that two spellings of one folder compare equal. The weak
// form accepts paths that do not exist, which the kept folders may not; on an error the path is
// only tidied as text.
fs::path Normal(const fs::path& path) {
  std::error_code ec;
  fs::path resolved = fs::weakly_canonical(path, ec);
  if (ec) resolved = path;
  return resolved.lexically_normal();
}

}  // namespace

// The order matters: the link test looks at the path as given, because Normal would already have
// replaced a link by its target. Folders inside the data home can be deleted, apart from the
// earlier version's.
bool DeleteFolderTree(const fs::path& folder, const fs::path& data_home) {
  if (folder.empty() || !folder.is_absolute()) return false;
  std::error_code ec;
  // A link to a folder is not followed: only real folders are deleted.
  if (fs::is_symlink(folder, ec) || !fs::is_directory(folder, ec)) return false;
  const fs::path target = Normal(folder);
  if (target == target.root_path()) return false;
  const fs::path home = Normal(data_home.empty() ? settings::UserDataHome() : data_home);
  // Never the data home, the data folder or anything that holds them.
  for (const fs::path& kept : {home, home / "Plandeck"})
    if (IsWithin(kept, target)) return false;
  // The earlier version's data stays where it is, whole.
  for (const fs::path& earlier : {home / "Orbiflow", home / "Kelmora"})
    if (IsWithin(target, earlier) || IsWithin(earlier, target)) return false;
  fs::remove_all(target, ec);
  // Success needs both no error and the folder being gone; after a failure part of the contents
  // may already be deleted.
  return !ec && !fs::exists(target, ec);
}

}  // namespace primavera::app
