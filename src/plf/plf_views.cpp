// The WBS, project, resource, assignment and project-expense views of a
// layout file. Their sections sit under the root; every lookup by name
// searches the view's own catalogue table.

#include <cctype>
#include <memory>
#include <string>
#include <utility>

#include "catalog/field_catalog.h"
#include "plf/plf_filters.h"
#include "plf/plf_sections.h"
#include "plf/plf_text.h"
#include "settings/document_context.h"
#include "values/text_conversions.h"
#include "viewmodel/filters.h"
#include "viewmodel/layout_kinds.h"

using primavera::FieldCatalog;
using primavera::FieldDescriptor;
using primavera::document::data_node;
using primavera::view::FilterSelection;
using primavera::view::Layout;

namespace primavera::plf {

namespace {

// Turns the node tree of a layout file into a layout of one of five kinds. Each import method has
// StartLayout create the layout, name it and fill its columns, then reads the further sections its
// kind has, and hands the layout to AddLayout last, so the context receives it complete. The
// resource and expense kinds stop after the columns. The WBS, project and assignment kinds share
// ReadGroupSort and differ in the function that picks a level's field. An absent section leaves
// that part of the layout as it was created.
constexpr std::wstring_view kProjectCodePath = L"PROJECT.PROJCATG_";

// The project-code field (field code 5) of a table whose title, without the
// special characters and upper-cased, matches the code name: "_" in the code
// name stands for any character, a blank for "_".
const FieldDescriptor* FindProjectCodeField(const FieldCatalog::Table& table, std::wstring_view code_name) {
  for (const FieldDescriptor& field : table) {
    // The first match in table order wins, so of two titles that reduce to the same text the later
    // one is never reached.
    if (field.field_code != 5) continue;
    std::wstring title = RemoveSpecialCharacters(field.title);
    // Only ASCII is upper-cased, since toupper is defined just for unsigned char values and EOF; a
    // letter past ASCII must match as it stands. The code name is not upper-cased here, so a
    // lower-case letter in it matches nothing.
    for (wchar_t& c : title)
      if (c >= 0 && c < 128) c = static_cast<wchar_t>(std::toupper(static_cast<int>(c)));
    // A "_" stands for exactly one character, so unequal lengths can't match; this also keeps the
    // index into the code name below within bounds.
    if (title.size() != code_name.size()) continue;
    bool same = true;
    for (size_t i = 0; i < title.size() && same; ++i) {
      const wchar_t want = code_name[i];
      // The code name "A_B" accepts the titles "A B", "A_B" and "AXB"; "A B" accepts "A B" and
      // "A_B" but not "AXB". The blank rule works in one direction only, as "_" already accepts
      // everything.
      same = want == title[i] || want == L'_' || (want == L' ' && title[i] == L'_');
    }
    if (same) return &field;
  }
  return nullptr;
}

// Grouping levels, sort keys and level formats of the WBS, project and
// assignment views; `level_field` picks a level's field (null: no level).
template <typename PickField>
void ReadGroupSort(const data_node& group_sort_node, view::GroupSortBy& group_sort, PickField level_field,
                   const FieldLookup& sort_field, bool show_code_and_caption) {
  if (const data_node* group_bys = group_sort_node.find_child(L"GroupBys")) {
    for (uint32_t i = 0; i < group_bys->child_count(); ++i) {
      const data_node& child = *group_bys->child_at(i);
      const FieldDescriptor* field = level_field(child);
      // A level without a field is left out and the later ones close up: of three children with
      // the second unknown, the layout gets two levels, in file order.
      if (!field) continue;
      view::GroupBy* level = group_sort.AddGroupBy(field->field_id);
      // The WBS view passes false and takes only "include_all" from a level; the project and
      // assignment views take the code value and caption settings too, but no banding.
      if (show_code_and_caption) {
        ReadGroupLevel(child, *level, false);
      } else {
        ReadYesFlag(child, L"include_all", level->include_all);
      }
    }
  }
  // The true asks for "sort_type": a child without it gives no sort key instead of an ascending
  // one.
  if (const data_node* sort_bys = group_sort_node.find_child(L"SortBys")) ReadSortKeys(*sort_bys, group_sort, sort_field, true);
  if (const data_node* levels = group_sort_node.find_child(L"Levels")) ReadLevelFormats(*levels, group_sort);
}

// The bars of the WBS and project views: both fields must be in the table.
void ReadTableBars(DocumentContext& context, const data_node& root, Layout& layout, const FieldLookup& by_name,
                   bool project) {
  const data_node* gantt = root.find_child(L"GanttSettings");
  const data_node* bars = gantt ? gantt->find_child(L"GanttBars") : nullptr;
  view::GanttBarList* list = layout.GetGanttBars();
  view::GanttBarList* defaults = layout.GetDefaultGanttBars();
  // Bars go into both lists or neither, so the defaults never lack a bar that was read here.
  if (!bars || !list || !defaults) return;
  for (uint32_t i = 0; i < bars->child_count(); ++i) {
    const data_node& node = *bars->child_at(i);
    const std::wstring name = PlfNameText(node.name());
    // The comparison needs the decoded name, as the node's raw name may still hold backslash
    // escapes.
    if (project && name == L"All EPS Elements") continue;
    const auto start_name = Prop(node, L"start_source_field");
    const auto end_name = Prop(node, L"end_source_field");
    // A bar needs both ends: a missing property here, or a name the view's table lacks below,
    // drops the whole bar before anything is added to the list.
    if (!start_name || !end_name) continue;
    const FieldDescriptor* start = by_name(*start_name);
    const FieldDescriptor* end = by_name(*end_name);
    if (!start || !end) continue;
    view::GanttBar* bar = AddPlfBar(*list, node, name, start->field_id, end->field_id);
    // An empty filter list creates no selection. One whose ids are all unknown does create one,
    // which then stays without filters.
    if (const data_node* filters = node.find_child(L"FilterList"); filters && filters->child_count() > 0) {
      bar->filters = FilterSelection::Create(PlfCombineMode(*filters));
      for (uint32_t k = 0; k < filters->child_count(); ++k) {
        const std::wstring id = PropOr(*filters->child_at(k), L"filter_id");
        // The ids are looked up among the context's filters of the view's own kind; an unknown id
        // is passed over and the bar keeps its other filters.
        auto* filter = project ? context.FindProjectFilterById(id) : context.FindWBSFilterById(id);
        if (filter) bar->filters->AddFilter(filter);
      }
    }
    ReadBarShapes(node, *bar);
    ReadBarLabels(node, *bar, by_name);
    // The copy comes last because it must carry the filters, shapes and labels set above; anything
    // set on the bar after this line would be absent from the defaults.
    defaults->AddBarCopy(*bar);
  }
}

// Gives the layout a selection of project filters, reusing those the context holds by id and
// building the others from their nodes. Without "source_field" on the section the layout's filters
// stay untouched. The selection gets plain pointers while context.project_filters keeps the
// filters, so a filter must not be taken out of there while a layout still selects it.
void ReadProjectFilter(DocumentContext& context, const data_node& filter_node, Layout& layout) {
  if (!HasProp(filter_node, L"source_field")) return;
  layout.SetFilters(FilterSelection::Create(PlfCombineMode(filter_node)));
  FilterSelection* selection = layout.GetFilters();
  FilterListIndex filters(context.project_filters);
  for (uint32_t i = 0; i < filter_node.child_count(); ++i) {
    const data_node& node = *filter_node.child_at(i);
    const auto id = Prop(node, L"filter_id");
    // A child without "filter_id" finds nothing and is never built either, since building needs
    // both the id and "filter_name".
    view::FilterDefinition* found = id ? filters.ByNode(*id) : nullptr;
    if (!found && id && HasProp(node, L"filter_name")) {
      // The new filter joins the context before its usable flag is looked at, so an unusable one
      // is still filed there and merely not selected.
      context.project_filters.push_back(BuildPlfFilter(context, node, true));
      found = context.project_filters.back().get();
    }
    if (found && found->usable && selection) selection->AddFilter(found);
  }
}

// Reads the scale alone, unlike ReadDateRange, which also takes "ordinal_unit" and
// "date_offset_type". Without "date_scale" the range keeps the scale it has.
void ReadAssignmentDateRange(const data_node& range, view::DateRange& date_range) {
  if (auto scale_text = Prop(range, L"date_scale")) {
    // Text without digits gives 0 and so ends as 4, as do "7" and "10"; "3" and "8" are kept.
    const int32_t scale = PlfInteger(*scale_text);
    // The financial-period scales (9 to 12) and anything unknown fall back to weeks.
    date_range.date_scale = (scale >= 1 && scale <= 6) || scale == 8 ? scale : 4;
  }
}

}  // namespace

}  // namespace primavera::plf

namespace {
namespace plf = primavera::plf;

// Creates the layout of a kind, names it from "view_name" and reads its columns.
template <typename LayoutKind>
std::unique_ptr<LayoutKind> StartLayout(primavera::document::Document* document, const data_node& root, int kind,
                                        const plf::FieldLookup& by_name, const plf::FieldLookup& by_title,
                                        bool plus_as_blank) {
  // The layout belongs to the caller until it goes to AddLayout. An empty `by_title` means that
  // columns are found by node name only.
  auto layout = LayoutKind::Create(document);
  layout->kind = kind;
  // The name is taken as it stands in the property, without the decoding that bar names and titles
  // get; an absent "view_name" gives an empty name.
  layout->SetName(plf::PropOr(root, L"view_name"));
  if (const data_node* columns = root.find_child(L"Columns"))
    plf::ReadMainColumns(*columns, *layout, by_name, by_title, plus_as_blank);
  return layout;
}

}  // namespace

Layout* DocumentContext::ImportPlfWBSLayout(const data_node& root) {
  const FieldCatalog& catalog = plf::CatalogOf(document_.get());
  const plf::FieldLookup by_name = [&](std::wstring_view n) { return catalog.FindWBSFieldByName(n); };
  auto layout = StartLayout<primavera::view::WBSLayout>(
      document_.get(), root, WBSLayouts, by_name, [&](std::wstring_view t) { return catalog.FindWBSFieldByTitle(t); },
      plus_means_blank);
  if (const data_node* group_sort = root.find_child(L"GroupSortBy")) {
    const auto level_field = [&](const data_node& child) -> const FieldDescriptor* {
      // A present "source_field" settles the level: when its name is unknown the level is dropped,
      // and "join_path" is not tried.
      if (auto source = plf::Prop(child, L"source_field")) return catalog.FindWBSFieldByName(*source);
      const auto path = plf::Prop(child, L"join_path");
      if (!path) return nullptr;
      if (*path == L"OBS") return catalog.FindWBSField(535);
      if (*path == L"PROJWBS") return catalog.FindWBSField(433);
      // The rest of the path after the prefix is the code name: "PROJECT.PROJCATG_PHASE" searches
      // the table for "PHASE".
      if (path->starts_with(plf::kProjectCodePath))
        return plf::FindProjectCodeField(catalog.Fields(primavera::CatalogTable::kWBS),
                                         std::wstring_view(*path).substr(plf::kProjectCodePath.size()));
      return nullptr;
    };
    plf::ReadGroupSort(*group_sort, *layout->GetGroupSortBy(), level_field, by_name, false);
  }
  plf::ReadTableBars(*this, root, *layout, by_name, false);
  if (const data_node* range = root.find_child(L"DateRange")) plf::ReadDateRange(*range, *layout->GetDateRange());
  return AddLayout(WBSLayouts, std::move(layout));
}

Layout* DocumentContext::ImportPlfProjectLayout(const data_node& root) {
  const FieldCatalog& catalog = plf::CatalogOf(document_.get());
  const plf::FieldLookup by_name = [&](std::wstring_view n) { return catalog.FindProjectFieldByName(n); };
  const plf::FieldLookup by_title = [&](std::wstring_view t) { return catalog.FindProjectFieldByTitle(t); };
  auto layout =
      StartLayout<primavera::view::ProjectLayout>(document_.get(), root, ProjectLayouts, by_name, by_title, plus_means_blank);
  if (const data_node* group_sort = root.find_child(L"GroupSortBy")) {
    const auto level_field = [&](const data_node& child) -> const FieldDescriptor* {
      if (auto source = plf::Prop(child, L"source_field")) return catalog.FindProjectFieldByName(*source);
      // The sources are tried by presence, not by success: a title that finds no field ends the
      // search and drops the level, even when a "join_path" is there.
      if (auto title = plf::Prop(child, L"column_title"))
        return catalog.FindProjectFieldByTitle(plf::PlfTitleText(*title, plus_means_blank));
      const auto path = plf::Prop(child, L"join_path");
      if (!path) return nullptr;
      if (*path == L"OBS") return catalog.FindProjectField(391);
      if (path->starts_with(plf::kProjectCodePath))
        return plf::FindProjectCodeField(catalog.Fields(primavera::CatalogTable::kProject),
                                         std::wstring_view(*path).substr(plf::kProjectCodePath.size()));
      return nullptr;
    };
    plf::ReadGroupSort(*group_sort, *layout->GetGroupSortBy(), level_field, by_name, true);
  }
  // Has to run before the bars: it may add filters to the context, and the bars look theirs up
  // there by id.
  if (const data_node* filter = root.find_child(L"Filter")) plf::ReadProjectFilter(*this, *filter, *layout);
  plf::ReadTableBars(*this, root, *layout, by_name, true);
  if (const data_node* range = root.find_child(L"DateRange")) plf::ReadDateRange(*range, *layout->GetDateRange());
  return AddLayout(ProjectLayouts, std::move(layout));
}

Layout* DocumentContext::ImportPlfResourceLayout(const data_node& root) {
  const FieldCatalog& catalog = plf::CatalogOf(document_.get());
  auto layout = StartLayout<primavera::view::ResourceLayout>(
      document_.get(), root, ResourceLayouts, [&](std::wstring_view n) { return catalog.FindResourceFieldByName(n); },
      nullptr, plus_means_blank);
  return AddLayout(ResourceLayouts, std::move(layout));
}

Layout* DocumentContext::ImportPlfProjectCostLayout(const data_node& root) {
  const FieldCatalog& catalog = plf::CatalogOf(document_.get());
  auto layout = StartLayout<primavera::view::ProjectCostLayout>(
      document_.get(), root, ProjectCostLayouts, [&](std::wstring_view n) { return catalog.FindExpenseFieldByName(n); },
      nullptr, plus_means_blank);
  return AddLayout(ProjectCostLayouts, std::move(layout));
}

Layout* DocumentContext::ImportPlfAssignmentLayout(const data_node& root) {
  const FieldCatalog& catalog = plf::CatalogOf(document_.get());
  const plf::FieldLookup by_name = [&](std::wstring_view n) { return catalog.FindAssignmentFieldByName(n); };
  auto layout = StartLayout<primavera::view::AssignmentLayout>(document_.get(), root, AssignmentLayouts, by_name,
                                                               nullptr, plus_means_blank);
  if (const data_node* grid = root.find_child(L"DateGridFields")) {
    for (uint32_t i = 0; i < grid->child_count(); ++i) {
      const data_node& column = *grid->child_at(i);
      // The width, title and alignment are read even for a column that is then dropped; unlike an
      // unknown main column, it is not kept under its name.
      plf::PlfColumn read = plf::ReadPlfColumn(column, plus_means_blank);
      // A field the usage table lacks has no place in an assignment layout.
      if (const FieldDescriptor* field = catalog.FindUsageFieldByName(column.name()))
        layout->AddDateGridColumn(field->field_id, read.width, std::move(read.title), read.use_title, read.alignment);
    }
  }
  if (const data_node* group_sort = root.find_child(L"GroupSortBy")) {
    const auto level_field = [&](const data_node& child) -> const FieldDescriptor* {
      const auto source = plf::Prop(child, L"source_field");
      const auto title = plf::Prop(child, L"column_title");
      const auto path = plf::Prop(child, L"join_path");
      if (source) return catalog.FindAssignmentFieldByName(*source);
      // With both present, the path chooses the table and the title names the field in it, so a
      // level may get a resource or activity field instead of an assignment one. An unlisted path
      // drops the level without trying the title among the assignment fields.
      if (title && path) {
        const std::wstring text = plf::PlfTitleText(*title, plus_means_blank);
        // The prefix has 18 characters, so 19 asks for at least one more after it; a bare prefix
        // drops the level. The 15 below does the same for a prefix of 14.
        if (path->size() >= 19 && path->starts_with(L"TASKRSRC.RSRCCATG_")) return catalog.FindResourceFieldByTitle(text);
        if (path->size() >= 15 && path->starts_with(L"TASK.ACTVCODE_")) return catalog.FindActivityFieldByTitle(text);
        if (*path == L"TASK.PROJWBS") return catalog.FindAssignmentField(734);
        return nullptr;
      }
      if (title) return catalog.FindAssignmentFieldByTitle(plf::PlfTitleText(*title, plus_means_blank));
      if (path) {
        if (*path == L"RSRC") return catalog.FindAssignmentField(671);
        if (*path == L"TASK") return catalog.FindAssignmentField(668);
      }
      return nullptr;
    };
    plf::ReadGroupSort(*group_sort, *layout->GetGroupSortBy(), level_field, by_name, true);
  }
  if (const data_node* range = root.find_child(L"DateRange"))
    plf::ReadAssignmentDateRange(*range, *layout->GetDateRange());
  return AddLayout(AssignmentLayouts, std::move(layout));
}
