// The activity view of a layout file: columns, grouping, filters, bars and
// timescale under "TaskView" and the root's "DateRange", then the pane
// arrangement, the detail tables' columns, the histograms and the resource
// usage tables.

#include <memory>
#include <string>
#include <utility>

#include "catalog/field_catalog.h"
#include "plf/plf_filters.h"
#include "plf/plf_sections.h"
#include "plf/plf_text.h"
#include "settings/document_context.h"
#include "values/translator.h"
#include "viewmodel/filters.h"
#include "viewmodel/layout_kinds.h"

using primavera::FieldCatalog;
using primavera::FieldDescriptor;
using primavera::document::data_node;
using primavera::view::FilterDefinition;
using primavera::view::FilterSelection;
using primavera::view::Layout;

namespace primavera::plf {

namespace {

// One filter node of an activity view: the filter of the activity list with
// its P6 number (a wholly numeric id only) or its id text, or one built (and
// filed in the list), or null; `existing` tells which.
view::FilterDefinition* ReadActivityFilterNode(DocumentContext& context, FilterListIndex& filters,
                                               const data_node& node, bool skip_unnamed, bool& existing) {
  existing = false;
  // The id is tried against the known filters before anything is built, so a node that refers to a
  // filter of the list needs no filter_name and adds nothing to the list.
  const auto id = Prop(node, L"filter_id");
  if (id) {
    if (auto* found = filters.ByNode(*id)) {
      existing = true;
      return found;
    }
  }
  // Building takes both an id that matched nothing and a filter_name. A node that lacks either
  // gives null, which is why the callers that select the filter test the result first.
  if (!id || !HasProp(node, L"filter_name")) return nullptr;
  // The document's list owns the new filter through a smart pointer, so the raw pointer returned
  // stays good when the list grows, and a selection can hold it without owning it.
  context.activity_filters.push_back(BuildPlfFilter(context, node, skip_unnamed));
  return context.activity_filters.back().get();
}

// Replaces the layout's selection with one built from the children of the Filter node. A node
// without source_field changes nothing. A filter that is not usable may still be filed in the
// document's list on the way, but it is not selected.
void ReadLayoutFilter(DocumentContext& context, FilterListIndex& filters, const data_node& filter_node,
                      Layout& layout) {
  if (!HasProp(filter_node, L"source_field")) return;
  layout.SetFilters(FilterSelection::Create(PlfCombineMode(filter_node)));
  // The selection was handed over in the call above, so it is fetched back from the layout before
  // filters are added to it.
  FilterSelection* selection = layout.GetFilters();
  for (uint32_t i = 0; i < filter_node.child_count(); ++i) {
    bool existing = false;
    if (auto* filter = ReadActivityFilterNode(context, filters, *filter_node.child_at(i), true, existing))
      if (filter->usable && selection) selection->AddFilter(filter);
  }
}

// Builds the selection of one bar. Unlike ReadLayoutFilter it also adds filters that are not
// usable, because ReadActivityBars asks the finished selection about them to decide whether the
// bar is shown.
std::unique_ptr<FilterSelection> ReadBarFilters(DocumentContext& context, FilterListIndex& filters,
                                                const data_node& list) {
  auto selection = FilterSelection::Create(PlfCombineMode(list));
  for (uint32_t i = 0; i < list.child_count(); ++i) {
    bool existing = false;
    if (auto* filter = ReadActivityFilterNode(context, filters, *list.child_at(i), false, existing))
      selection->AddFilter(filter);
  }
  return selection;
}

// Works by its side effect alone: it walks the groups and the filters within each, and a filter
// the document does not have yet is filed in its list. The returned pointers are dropped, since
// being available does not select a filter in the layout.
void ReadAvailableFilters(DocumentContext& context, FilterListIndex& filters, const data_node& available) {
  for (uint32_t i = 0; i < available.child_count(); ++i) {
    const data_node& group = *available.child_at(i);
    for (uint32_t k = 0; k < group.child_count(); ++k) {
      bool existing = false;
      ReadActivityFilterNode(context, filters, *group.child_at(k), false, existing);
    }
  }
}

// Fills the grouping record from three optional children: the group levels, the sort keys and the
// level formats. The work lies in finding a field id for each level, as the file may name the
// field in several ways.
void ReadActivityGrouping(const data_node& group_sort_node, view::GroupSortBy& group_sort,
                          const FieldCatalog& catalog, bool plus_as_blank) {
  const FieldLookup by_name = [&](std::wstring_view name) { return catalog.FindActivityFieldByName(name); };
  if (const data_node* group_bys = group_sort_node.find_child(L"GroupBys")) {
    for (uint32_t i = 0; i < group_bys->child_count(); ++i) {
      const data_node& child = *group_bys->child_at(i);
      const FieldDescriptor* field = nullptr;
      int32_t field_id = 0;
      // Only the first of these three sources that is present is tried. A source_field the
      // catalogue does not know therefore does not lead to the column title; it leaves the id at 0
      // for the fieldname lookup further down.
      if (auto source = Prop(child, L"source_field")) {
        field = catalog.FindActivityFieldByName(*source);
      } else if (auto title = Prop(child, L"column_title")) {
        field = catalog.FindActivityFieldByTitle(PlfTitleText(*title, plus_as_blank));
      } else if (PropOr(child, L"join_path") == L"PROJWBS") {
        // A level with neither a field name nor a title, but joined through PROJWBS, gets its id
        // directly, without a lookup in the catalogue.
        field_id = 153;
      }
      if (field) field_id = field->field_id;
      // An id of 0 means that nothing was found so far. For example, an unknown source_field
      // together with a known fieldname still gives a level, with the id of the latter.
      if (field_id == 0)
        if (auto name = Prop(child, L"fieldname"))
          if (const FieldDescriptor* named = catalog.FindActivityFieldByName(*name)) field_id = named->field_id;
      // A level without a field is left out altogether, before AddGroupBy, so no empty level takes
      // up a place in the record.
      if (field_id == 0) continue;
      ReadGroupLevel(child, *group_sort.AddGroupBy(field_id), true);
    }
  }
  if (const data_node* sort_bys = group_sort_node.find_child(L"SortBys"))
    ReadSortKeys(*sort_bys, group_sort, by_name, false);
  if (const data_node* levels = group_sort_node.find_child(L"Levels")) ReadLevelFormats(*levels, group_sort);
}

// Reads each bar into the layout's own list and then hands it to the default list as well. If the
// layout lacks either list no bar is read, so the two are not filled one without the other.
void ReadActivityBars(DocumentContext& context, FilterListIndex& index, const data_node& bars, Layout& layout,
                      const FieldCatalog& catalog) {
  view::GanttBarList* list = layout.GetGanttBars();
  view::GanttBarList* defaults = layout.GetDefaultGanttBars();
  if (!list || !defaults) return;
  const FieldLookup by_name = [&](std::wstring_view name) { return catalog.FindActivityFieldByName(name); };
  for (uint32_t i = 0; i < bars.child_count(); ++i) {
    const data_node& node = *bars.child_at(i);
    const auto start_name = Prop(node, L"start_source_field");
    const auto end_name = Prop(node, L"end_source_field");
    // A bar must name both of its fields, but the catalogue need not know them: an unknown name
    // gives kNoFieldId below, and the name itself is kept on the bar.
    if (!start_name || !end_name) continue;
    const FieldDescriptor* start = catalog.FindActivityFieldByName(*start_name);
    const FieldDescriptor* end = catalog.FindActivityFieldByName(*end_name);
    const int32_t start_id = start ? start->field_id : view::kNoFieldId;
    const int32_t end_id = end ? end->field_id : view::kNoFieldId;
    view::GanttBar* bar = AddPlfBar(*list, node, PlfNameText(node.name()), start_id, end_id);
    bar->start_field_name = *start_name;
    bar->end_field_name = *end_name;
    // A missing list and an empty one are treated alike: the bar keeps the filters AddPlfBar left
    // it with.
    if (const data_node* filters = node.find_child(L"FilterList"); filters && filters->child_count() > 0) {
      bar->filters = ReadBarFilters(context, index, *filters);
      // A bar with a filter that is not usable stays in the list with its filters and is only made
      // invisible.
      if (bar->HasUnusableFilter()) bar->visible = false;
    }
    ReadBarShapes(node, *bar);
    ReadBarLabels(node, *bar, by_name);
    // This has to stay the last step, so that the default list receives the bar with its field
    // names, filters, visibility, shapes and labels already set.
    defaults->AddBarCopy(*bar);
  }
}

// --- The sections only activity views have ---

struct DetailTab {
  // Compared with the active_tab property in ReadPaneSettings.
  std::wstring_view name;
  // The number GetText takes for the tab's text. Entries may share one: the predecessor, successor
  // and relationship tabs all have 83079 and so select the same text.
  int32_t text_id;
};
constexpr DetailTab kDetailTabs[] = {
    {L"tbsGeneral", 51632},  {L"TaskDate", 51945},    {L"tbsTaskRsrc", 50745},
    {L"tbsTaskPred", 83079}, {L"tbsTaskSucc", 83079}, {L"tbsTaskActv", 51634},
    {L"tbsTaskMemo", 40117}, {L"tbsTaskProc", 40118}, {L"tbsTaskNote", 2862},
    {L"tbsProjCost", 104083}, {L"tbsTaskRelationship", 83079},
};

// Applies the pane properties that are present; one that is missing leaves its setting as the
// layout had it.
void ReadPaneSettings(const data_node& settings, Layout& layout) {
  view::PaneSettings* panes = layout.GetPaneSettings();
  if (!panes) return;
  if (auto top = Prop(settings, L"top_window")) {
    panes->SetTopWindowFromP6(*top);
    // The check follows the assignment because it needs the number that SetTopWindowFromP6 makes
    // of the text. A window this layout does not accept becomes 9 here, and 0 for the bottom pane
    // below.
    if (!layout.AcceptsTopWindow(panes->top_window)) panes->top_window = 9;
  }
  if (auto bottom = Prop(settings, L"bottom_window")) {
    panes->SetBottomWindowFromP6(*bottom);
    if (!layout.AcceptsBottomWindow(panes->bottom_window)) panes->bottom_window = 0;
  }
  if (auto show = Prop(settings, L"show_bottom")) {
    // Only "N" and "Y" count; any other text leaves the bottom pane as it was.
    if (*show == L"N") panes->show_bottom = false;
    else if (*show == L"Y") panes->show_bottom = true;
  }
  if (auto tab = Prop(settings, L"active_tab")) {
    // The number of the tbsGeneral entry is the fallback, both for a tab the layout does not
    // accept and for an accepted one that the table lacks. An accepted "TaskDate" gives 51945
    // instead.
    int32_t text_id = 51632;
    if (layout.AcceptsDetailTab(*tab))
      for (const DetailTab& known : kDetailTabs)
        if (*tab == known.name) text_id = known.text_id;
    // The tab is passed on by its text, not by its name in the file, so the name has to go through
    // the table first.
    panes->SetActiveTab(GetText(text_id));
  }
  if (auto x = Prop(settings, L"position_x")) panes->position_x = PlfInteger(*x);
  if (auto y = Prop(settings, L"position_y")) panes->position_y = PlfInteger(*y);
}

using AddColumnTo = view::LayoutColumn* (Layout::*)(int32_t, float, std::wstring, bool, int32_t);
using AddNamedColumnTo = view::LayoutColumn* (Layout::*)(std::wstring, float, std::wstring, bool, int32_t);

// Serves all the detail tables: the two member pointers say which table of the layout receives the
// columns. A column arrives at the first callback with a field id or at the second with a text
// key, and both pass on the same width, title and alignment. The title is moved out of the column,
// so nothing may read it afterwards.
void ReadDetailColumns(const data_node& columns, Layout& layout, const FieldLookup& by_name, bool all_properties,
                       AddColumnTo add, AddNamedColumnTo add_named, bool plus_as_blank) {
  ReadColumnNodes(
      columns, by_name, nullptr, plus_as_blank, all_properties,
      [&](int32_t field_id, PlfColumn& c) {
        (layout.*add)(field_id, c.width, std::move(c.title), c.use_title, c.alignment);
      },
      [&](std::wstring key, PlfColumn& c) {
        (layout.*add_named)(std::move(key), c.width, std::move(c.title), c.use_title, c.alignment);
      });
}

// The counterpart of ReadDetailColumns for the usage tables, whose columns go into a list object
// instead of through member functions of the layout. The all-properties argument is fixed at true
// here.
void ReadUsageColumns(const data_node& columns, view::ColumnList& list, const FieldLookup& by_name,
                      bool plus_as_blank) {
  ReadColumnNodes(
      columns, by_name, nullptr, plus_as_blank, true,
      [&](int32_t field_id, PlfColumn& c) {
        list.AddColumn(field_id, c.width, std::move(c.title), c.use_title, c.alignment);
      },
      [&](std::wstring key, PlfColumn& c) {
        list.AddNamedColumn(std::move(key), c.width, std::move(c.title), c.use_title, c.alignment);
      });
}

// Gives the hatch style for the pattern numbers 2 to 10, and 100 for any other, the same value a
// band without a pattern gets in ReadStackedSettings. The table cannot be replaced by a
// subtraction: 7 gives 5, but 8 gives 11 and 9 gives 8.
int32_t HatchStyleOfPattern(int32_t pattern) {
  static constexpr std::pair<int32_t, int32_t> kPatterns[] = {{2, 0}, {3, 1}, {4, 2}, {5, 3}, {6, 4},
                                                              {7, 5}, {8, 11}, {9, 8}, {10, 16}};
  for (const auto& [p6, style] : kPatterns)
    if (pattern == p6) return style;
  return 100;
}

// The text after the first "=" (or all of it) as hexadecimal, at most 7FFFFFFF.
uint32_t CustomColourValue(std::wstring_view text) {
  // For example, "x= 0x1F" loses "x=", then the blank, then "0x", and the remaining "1F" gives 1 *
  // 16 + 15 = 31.
  if (const size_t equals = text.find(L'='); equals != std::wstring_view::npos) text.remove_prefix(equals + 1);
  while (!text.empty() && (text.front() == L' ' || text.front() == L'\t')) text.remove_prefix(1);
  if (text.size() >= 2 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X')) text.remove_prefix(2);
  uint64_t value = 0;
  for (const wchar_t c : text) {
    int digit = -1;
    if (c >= L'0' && c <= L'9') digit = c - L'0';
    else if (c >= L'a' && c <= L'f') digit = c - L'a' + 10;
    else if (c >= L'A' && c <= L'F') digit = c - L'A' + 10;
    // The first character that is not a hexadecimal digit ends the number, so "12;34" gives 0x12,
    // which is 18, and a text without digits gives 0.
    if (digit < 0) break;
    // The limit is applied at every digit, so the 64-bit product cannot overflow however long the
    // text is. "FFFFFFFF" reaches 0FFFFFFF after seven digits, and the eighth would make FFFFFFFF,
    // which is cut to 7FFFFFFF; further digits leave it there.
    value = std::min<uint64_t>(value * 16 + static_cast<uint64_t>(digit), 0x7FFFFFFF);
  }
  return static_cast<uint32_t>(value);
}

// Reads the display choices, the bands and the custom colours of one stacked histogram. `by_role`
// decides whether bands are looked up and filed among the document's role bands or its resource
// bands; the two are kept apart. A choice with an unknown text keeps its present value.
void ReadStackedSettings(DocumentContext& context, const data_node& node, view::StackedHistogramSettings& stacked,
                         bool by_role) {
  if (auto display = Prop(node, L"stacked_histogram_display")) {
    if (*display == L"at_completion_units") stacked.stacked_histogram_display = 1;
    else if (*display == L"at_completion_cost") stacked.stacked_histogram_display = 0;
  }
  if (auto show = Prop(node, L"stacked_histogram_show")) {
    if (*show == L"individual_cumulative_curves") stacked.stacked_histogram_show = 2;
    else if (*show == L"total_cumulative_curve") stacked.stacked_histogram_show = 0;
    else if (*show == L"no_cumulative_curve") stacked.stacked_histogram_show = 1;
  }
  if (const data_node* list = node.find_child(L"filter_list")) {
    for (uint32_t i = 0; i < list->child_count(); ++i) {
      const data_node& entry = *list->child_at(i);
      // Black and hatch 100 stand when the entry gives no colour or pattern. These values and the
      // name serve only a newly made band; one found by its id is used as it is.
      RgbaColour colour = ColourBlack();
      if (auto text = Prop(entry, L"color")) colour = PlfColour(*text);
      int32_t hatch = 100;
      if (auto pattern = Prop(entry, L"pattern")) hatch = HatchStyleOfPattern(PlfInteger(*pattern));
      std::wstring name;
      if (auto text = Prop(entry, L"filter_name")) name = PlfNameText(*text);
      const data_node* filter_node = entry.find_child(L"Filter");
      // An entry without a Filter child makes no band, whatever colour or name it has.
      if (!filter_node) continue;
      const auto id = Prop(*filter_node, L"filter_id");
      if (id) {
        view::StackedFilter* found =
            by_role ? context.FindRoleStackedFilterById(*id) : context.FindResourceStackedFilterById(*id);
        if (found) {
          if (found->filter && found->filter->usable) stacked.AddFilter(found);
          // A known band ends the entry here even when its filter is not usable and it was not
          // added; going on would build a second band for the same id.
          continue;
        }
      }
      if (!id || !HasProp(*filter_node, L"filter_name")) continue;
      std::unique_ptr<FilterDefinition> filter = BuildPlfFilter(context, *filter_node, true);
      // Noted before the filter is moved into the document below, after which the local pointer is
      // empty. The band's raw pointer is taken early for the same reason.
      const bool usable = filter->usable;
      // The band starts with a null filter; the filter is handed over beside it in the Add call,
      // so the document receives both together.
      auto made = view::StackedFilter::Create(std::move(name), colour, hatch, nullptr);
      view::StackedFilter* band = made.get();
      if (by_role) context.AddRoleStackedFilter(std::move(made), std::move(filter));
      else context.AddResourceStackedFilter(std::move(made), std::move(filter));
      // The band is filed in the document in either case, but it appears in this histogram only if
      // its filter is usable.
      if (usable) stacked.AddFilter(band);
    }
  }
  if (const data_node* colours = node.find_child(L"custom_colors")) {
    if (auto count_text = Prop(*colours, L"custom_color_count")) {
      // Colours past the sixteenth are ignored, so no more are looked for.
      const int32_t count = std::min(PlfInteger(*count_text), 16);
      // A count of zero or less runs no turn. At most cc_0 to cc_15 are read, and a missing one
      // leaves the colour at its index alone.
      for (int32_t k = 0; k < count; ++k)
        if (auto text = Prop(*colours, L"cc_" + std::to_wstring(k)))
          stacked.SetCustomColour(k, MakeColourFromColorref(CustomColourValue(*text)));
    }
  }
}

void ReadHistogramSide(DocumentContext& context, const data_node& side, view::HistogramDisplay& display,
                       view::StackedHistogramSettings& stacked, bool by_role) {
  // The presence of show_costs stands for the whole group: without it none of the twelve flags is
  // read and all keep their values. The colours and stacked settings below do not depend on it.
  if (HasProp(side, L"show_costs")) {
    const std::pair<std::wstring_view, bool*> kFlags[] = {
        {L"show_costs", &display.show_costs},
        {L"show_overtime", &display.show_overtime},
        {L"show_limit", &display.show_limit},
        {L"show_overalloc", &display.show_overalloc},
        {L"show_planned", &display.show_planned},
        {L"show_planned_cum", &display.show_planned_cum},
        {L"show_actual", &display.show_actual},
        {L"show_actual_cum", &display.show_actual_cum},
        {L"show_remain", &display.show_remain},
        {L"show_remain_cum", &display.show_remain_cum},
        {L"show_late_remain", &display.show_late_remain},
        {L"show_late_remain_cum", &display.show_late_remain_cum},
    };
    for (const auto& [name, flag] : kFlags) ReadYesFlag(side, name, *flag);
  }
  const std::pair<std::wstring_view, RgbaColour*> kColours[] = {
      {L"PlannedColors", &display.planned_color},
      {L"ActualColors", &display.actual_color},
      {L"RemainTotalColors", &display.remain_early_color},
      {L"LateRemainTotalColors", &display.remain_late_color},
  };
  // Each colour changes only if its node exists and has a bar_color, so a file may set some of
  // them and leave the rest.
  for (const auto& [name, colour] : kColours)
    if (const data_node* node = side.find_child(name))
      if (auto text = Prop(*node, L"bar_color")) *colour = PlfColour(*text);
  if (const data_node* node = side.find_child(L"stacked_histogram_settings"))
    ReadStackedSettings(context, *node, stacked, by_role);
}

// Reads the settings common to both histograms, then each side with the same reader. The last
// argument must match the side, as it chooses which of the document's stacked bands are searched
// and extended.
void ReadHistograms(DocumentContext& context, const data_node& node, view::HistogramSettings& histograms) {
  ReadYesFlag(node, L"show_legend", histograms.Legend);
  // "regular" gives 1 and any other text 0; without the property the mode is left alone.
  if (auto mode = Prop(node, L"histogram_mode")) histograms.histogram_mode = *mode == L"regular" ? 1 : 0;
  if (const data_node* side = node.find_child(L"RSRC"))
    ReadHistogramSide(context, *side, histograms.by_resource, histograms.by_resource_stacked, false);
  if (const data_node* side = node.find_child(L"ROLES"))
    ReadHistogramSide(context, *side, histograms.by_role, histograms.by_role_stacked, true);
}

void ReadUsageTables(const data_node& node, Layout& layout, const FieldCatalog& catalog, bool plus_as_blank) {
  view::TaskRsrcFilterView* usage = layout.GetTaskRsrcFilterView();
  if (!usage) return;
  if (auto option = Prop(node, L"view_options_index")) {
    // Only the exact text "0" gives 3; everything else, "1" or an unreadable value alike, gives 7.
    const int32_t code = *option == L"0" ? 3 : 7;
    usage->ResourceUsageProfileOption = code;
    // The same code is kept in the usage view and in the histogram settings, so a change to one
    // has to be made to the other.
    if (view::HistogramSettings* histograms = layout.GetHistogramSettings()) histograms->rup_option = code;
  }
  // Fills one table if the layout has its list and the file has its columns. Each call brings its
  // own lookup, since resource and role fields are found separately in the catalogue.
  const auto table = [&](std::wstring_view side, view::ColumnList* list, const FieldLookup& by_name) {
    if (!list) return;
    if (const data_node* by = node.find_child(side))
      if (const data_node* columns = by->find_child(L"Columns")) ReadUsageColumns(*columns, *list, by_name, plus_as_blank);
  };
  table(L"By Resource", usage->by_resource.get(), [&](std::wstring_view n) { return catalog.FindResourceFieldByName(n); });
  table(L"By Role", usage->by_role.get(), [&](std::wstring_view n) { return catalog.FindRoleFieldByName(n); });
}

}  // namespace

}  // namespace primavera::plf

// Builds an activity layout from a parsed root and files it in the document. Each section is
// optional, both in the file and in the layout, so a sparse file gives a layout with its initial
// settings where nothing was read.
Layout* DocumentContext::ImportPlfActivityLayout(const data_node& root) {
  namespace plf = primavera::plf;
  auto made = primavera::view::ActivityLayout::Create(document_.get());
  // Refers to the object `made` owns, so it may be used only until the layout is handed over in
  // the return statement.
  Layout& layout = *made;
  layout.kind = ActivityLayouts;
  layout.SetName(plf::PropOr(root, L"view_name"));
  const FieldCatalog& catalog = plf::CatalogOf(document_.get());
  const bool plus = plus_means_blank;

  // One index over the document's filters serves the layout filter, the bars and the available
  // filters alike.
  plf::FilterListIndex filters(activity_filters);
  if (const data_node* task_view = root.find_child(L"TaskView")) {
    if (const data_node* columns = task_view->find_child(L"Columns")) {
      plf::ReadMainColumns(
          *columns, layout, [&](std::wstring_view name) { return catalog.FindActivityFieldByName(name); },
          [&](std::wstring_view title) { return catalog.FindActivityFieldByTitle(title); }, plus);
    }
    if (const data_node* group_sort = task_view->find_child(L"GroupSortBy"))
      if (primavera::view::GroupSortBy* record = layout.GetGroupSortBy())
        plf::ReadActivityGrouping(*group_sort, *record, catalog, plus);
    if (const data_node* filter = task_view->find_child(L"Filter"))
      plf::ReadLayoutFilter(*this, filters, *filter, layout);
    if (const data_node* gantt = task_view->find_child(L"GanttSettings"))
      if (const data_node* bars = gantt->find_child(L"GanttBars"))
        plf::ReadActivityBars(*this, filters, *bars, layout, catalog);
    if (const data_node* available = task_view->find_child(L"AvailableLayoutFilters"))
      plf::ReadAvailableFilters(*this, filters, *available);
  }
  if (const data_node* range = root.find_child(L"DateRange"))
    if (primavera::view::DateRange* date_range = layout.GetDateRange()) plf::ReadDateRange(*range, *date_range);

  if (const data_node* settings = root.find_child(L"Settings")) plf::ReadPaneSettings(*settings, layout);
  // One row for each detail table: its node, the lookup for its fields, whether all properties are
  // read, and the two functions that add to it. A further table needs only a row. The lookups
  // refer to the local catalogue reference and must not outlive this call.
  const struct {
    std::wstring_view node;
    plf::FieldLookup by_name;
    bool all_properties;
    plf::AddColumnTo add;
    plf::AddNamedColumnTo add_named;
  } kDetailLists[] = {
      {L"TaskRsrcColumns", [&](std::wstring_view n) { return catalog.FindAssignmentFieldByName(n); }, true,
       &Layout::AddTaskRsrcColumn, &Layout::AddNamedTaskRsrcColumn},
      {L"ProjCostColumns", [&](std::wstring_view n) { return catalog.FindExpenseFieldByName(n); }, false,
       &Layout::AddProjCostColumn, &Layout::AddNamedProjCostColumn},
      {L"TaskPredColumns", [&](std::wstring_view n) { return catalog.FindPredecessorFieldByName(n); }, true,
       &Layout::AddTaskPredColumn, &Layout::AddNamedTaskPredColumn},
      {L"TaskSuccColumns", [&](std::wstring_view n) { return catalog.FindSuccessorFieldByName(n); }, true,
       &Layout::AddTaskSuccColumn, &Layout::AddNamedTaskSuccColumn},
  };
  for (const auto& list : kDetailLists)
    if (const data_node* columns = root.find_child(list.node))
      plf::ReadDetailColumns(*columns, layout, list.by_name, list.all_properties, list.add, list.add_named, plus);
  if (const data_node* histograms = root.find_child(L"HistogramSettings"))
    if (primavera::view::HistogramSettings* settings = layout.GetHistogramSettings())
      plf::ReadHistograms(*this, *histograms, *settings);
  if (const data_node* usage = root.find_child(L"TaskRsrcFilterView"))
    plf::ReadUsageTables(*usage, layout, catalog, plus);
  // Comes after ReadUsageTables and does not depend on the file having that section: a table still
  // without columns, whether its node was missing or gave none, receives the default ones.
  if (primavera::view::TaskRsrcFilterView* usage = layout.GetTaskRsrcFilterView()) {
    if (usage->by_resource && usage->by_resource->columns.empty()) usage->by_resource->AddDefaultResourceColumns();
    if (usage->by_role && usage->by_role->columns.empty()) usage->by_role->AddDefaultRoleColumns();
  }
  return AddLayout(ActivityLayouts, std::move(made));
}
