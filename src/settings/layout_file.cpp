/*
 * Turns layouts into XML with a "Layout" root and back. ReadLayoutTree checks the root, creates
 * the layout class for its "type" and passes the children by element name to one reader per part;
 * WriteLayoutElement chooses the parts to write by the layout's kind. Files refer to fields by
 * name while the layout holds ids, so both directions go through the document's field catalog.
 * Plain records use member tables shared by reader and writer, which keeps the element names the
 * same on both sides. Filter definitions met on the way are looked up in or added to the
 * document's context, and the layout's selections merely point to them.
 */
#include "settings/layout_file.h"

#include <algorithm>

#include "catalog/field_catalog.h"
#include "model/document.h"
#include "settings/data_folders.h"
#include "settings/document_context.h"
#include "settings/filter_encoding.h"
#include "settings/xml_values.h"
#include "values/number_text.h"
#include "values/text_conversions.h"
#include "values/translator.h"
#include "viewmodel/filters.h"
#include "viewmodel/layout_kinds.h"
#include "viewmodel/linear_scheduling_layout.h"

namespace primavera::settings {

namespace {

using view::ColumnArray;
using view::FilterDefinition;
using view::FilterSelection;
using view::GanttBar;
using view::GanttBarList;
using view::Layout;
using view::PageSetup;

// The values are the numbers in the root's "type" attribute and also the index into the table in
// CaptionTable. They are passed on as the field table number when filters are read and written as
// well, so they can't be renumbered without changing what existing files mean.
enum LayoutKind : int32_t { kActivity = 0, kWBS = 1, kProject = 2, kResource = 3, kAssignment = 4, kLinear = 5,
                            kProjectCost = 6 };

// The column lists of a layout file.
enum class ColumnFamily { kMain, kTaskRsrc, kTaskPred, kTaskSucc, kProjCost, kDateGrid, kByResource, kByRole };

constexpr int32_t kNoField = view::kNoFieldId;
constexpr int32_t kPercentCompleteStart = 85;
constexpr int32_t kPercentCompleteEnd = 73;

// Cell widths are divided by this factor on reading and multiplied by it on writing. A value
// outside 0.01 to 100 is replaced by 1, which rules out a division by zero; NaN fails both
// comparisons and gives 1 too.
float ScreenScale() {
  const float scale = GetDpiScale();
  return scale > 0.01f && scale < 100.0f ? scale : 1.0f;
}

const FieldCatalog* CatalogOf(const document::Document& document) { return document.field_catalog.get(); }

// The value elements of the records, in writing order.
using view::DateRange;
using view::HistogramDisplay;
using view::PaneSettings;
// The tables are split where another element has to be written in between: "active_tab" goes
// between the positions and the flags. Entries are written in table order, so a reordering here
// changes the files.
constexpr XmlMember<PaneSettings> kPanePositions[] = {{"top_window", &PaneSettings::top_window},
                                                      {"bottom_window", &PaneSettings::bottom_window},
                                                      {"position_x", &PaneSettings::position_x},
                                                      {"position_y", &PaneSettings::position_y}};
constexpr XmlMember<PaneSettings> kPaneFlags[] = {{"show_task_name", &PaneSettings::show_task_name},
                                                  {"show_bottom", &PaneSettings::show_bottom}};
// Kept apart from the other date range members because WriteDateRange puts "cell_width", which
// needs scaling and so can't be a plain table entry, straight after it.
constexpr XmlMember<DateRange> kDateScale[] = {{"date_scale", &DateRange::date_scale}};
constexpr XmlMember<DateRange> kDateRangeRest[] = {{"ordinal_unit", &DateRange::ordinal_unit},
                                                   {"show_primary_dates", &DateRange::show_primary_dates},
                                                   {"timescale_type", &DateRange::timescale_type}};
constexpr XmlMember<DateRange> kOrdinalLabels[] = {{"YearLabel", &DateRange::YearLabel},
                                                   {"QuarterLabel", &DateRange::QuarterLabel},
                                                   {"MonthLabel", &DateRange::MonthLabel},
                                                   {"WeekLabel", &DateRange::WeekLabel}};
constexpr XmlMember<Layout> kPanes[] = {{"left_width", &Layout::left_width}, {"top_height", &Layout::top_height}};
constexpr XmlMember<PageSetup> kPage[] = {{"use_fit_to", &PageSetup::use_fit_to},
                                          {"fit_to_x", &PageSetup::fit_to_x},
                                          {"fit_to_y", &PageSetup::fit_to_y},
                                          {"scale", &PageSetup::scale},
                                          {"legend_mode", &PageSetup::legend_mode},
                                          {"use_scale", &PageSetup::use_scale}};
constexpr XmlMember<PageSetup> kMargins[] = {{"left", &PageSetup::left_margin},
                                             {"top", &PageSetup::top_margin},
                                             {"right", &PageSetup::right_margin},
                                             {"bottom", &PageSetup::bottom_margin}};
constexpr XmlMember<PageSetup> kCustomSettings[] = {{"show_table", &PageSetup::show_table},
                                                    {"show_all_cols", &PageSetup::show_all_cols},
                                                    {"show_gantt", &PageSetup::show_gantt},
                                                    {"show_grid_lines", &PageSetup::show_grid_lines},
                                                    {"print_bottom_chart", &PageSetup::print_bottom_chart},
                                                    {"print_trace_logic", &PageSetup::print_trace_logic}};
constexpr XmlMember<view::PageSetupSection> kSection[] = {
    {"type", &view::PageSetupSection::type},
    {"width_percent", &view::PageSetupSection::width_percent},
    {"section_text", &view::PageSetupSection::section_text},
    {"image_path", &view::PageSetupSection::image_path},
    {"predefined_field", &view::PageSetupSection::predefined_field}};
// These stand directly under the histogram element, while the three tables that follow are wrapped
// in "Bars", "Curves" and "Colors". Moving an entry from one table to another moves it to another
// place in the file.
constexpr XmlMember<HistogramDisplay> kHistogramShows[] = {{"show_costs", &HistogramDisplay::show_costs},
                                                           {"show_limit", &HistogramDisplay::show_limit},
                                                           {"show_overalloc", &HistogramDisplay::show_overalloc},
                                                           {"show_overtime", &HistogramDisplay::show_overtime}};
constexpr XmlMember<HistogramDisplay> kHistogramBars[] = {{"show_planned", &HistogramDisplay::show_planned},
                                                          {"show_actual", &HistogramDisplay::show_actual},
                                                          {"show_remain", &HistogramDisplay::show_remain},
                                                          {"show_late_remain", &HistogramDisplay::show_late_remain}};
constexpr XmlMember<HistogramDisplay> kHistogramCurves[] = {
    {"show_planned_cum", &HistogramDisplay::show_planned_cum},
    {"show_actual_cum", &HistogramDisplay::show_actual_cum},
    {"show_remain_cum", &HistogramDisplay::show_remain_cum},
    {"show_late_remain_cum", &HistogramDisplay::show_late_remain_cum}};
constexpr XmlMember<HistogramDisplay> kHistogramColours[] = {
    {"planned_color", &HistogramDisplay::planned_color},
    {"actual_color", &HistogramDisplay::actual_color},
    {"remain_early_color", &HistogramDisplay::remain_early_color},
    {"remain_late_color", &HistogramDisplay::remain_late_color}};
constexpr XmlMember<view::HistogramSettings> kHistogramModes[] = {
    {"histogram_mode", &view::HistogramSettings::histogram_mode},
    {"rup_option", &view::HistogramSettings::rup_option}};
// A table of its own for one member, because "Legend" is written after the two histogram blocks
// and the modes before them.
constexpr XmlMember<view::HistogramSettings> kHistogramLegend[] = {{"Legend", &view::HistogramSettings::Legend}};
constexpr XmlMember<view::LinearCode> kLinearCode[] = {
    {"name", &view::LinearCode::name},           {"type", &view::LinearCode::type},
    {"main_color", &view::LinearCode::main_color}, {"border_color", &view::LinearCode::border_color},
    {"display", &view::LinearCode::display},     {"start_shape", &view::LinearCode::start_shape},
    {"end_shape", &view::LinearCode::end_shape}};
constexpr XmlMember<view::GanttBarShape> kBarShape[] = {{"shape", &view::GanttBarShape::shape},
                                                        {"color", &view::GanttBarShape::colour},
                                                        {"border_color", &view::GanttBarShape::border_colour}};

// Lets tables of different lengths go to the same XML helpers, with N taken from the array. The
// span merely refers to the array; that holds here because the tables at namespace scope last as
// long as the program.
template <typename Record, size_t N>
std::span<const XmlMember<Record>> Members(const XmlMember<Record> (&table)[N]) {
  return std::span<const XmlMember<Record>>(table);
}

// --- Column lists ---

struct ColumnArrays {
  // A column list in two halves: columns whose field has an id in the catalog, and columns kept
  // under the field name from the file. Both arrays belong to the layout. A null pointer means
  // that the layout has no such list, and callers test for it.
  ColumnArray* by_id = nullptr;
  ColumnArray* named = nullptr;
};

// Finds the arrays behind one column element, so that ReadColumns and WriteColumns need not know
// where a layout keeps them. The resource and role lists hang off the usage view; if the view or
// its list is missing, the result is a pair of nulls, which ReadColumns takes as nothing to do.
ColumnArrays ArraysOf(Layout& layout, ColumnFamily family) {
  auto detail = [&](view::DetailColumns which) {
    return ColumnArrays{layout.GetDetailColumns(which), layout.GetNamedDetailColumns(which)};
  };
  switch (family) {
    case ColumnFamily::kMain: return {layout.GetColumns(), layout.GetNamedColumns()};
    case ColumnFamily::kTaskRsrc: return detail(view::DetailColumns::kTaskRsrc);
    case ColumnFamily::kTaskPred: return detail(view::DetailColumns::kTaskPred);
    case ColumnFamily::kTaskSucc: return detail(view::DetailColumns::kTaskSucc);
    case ColumnFamily::kProjCost: return detail(view::DetailColumns::kProjCost);
    case ColumnFamily::kDateGrid: return detail(view::DetailColumns::kDateGrid);
    case ColumnFamily::kByResource:
    case ColumnFamily::kByRole: {
      view::TaskRsrcFilterView* view = layout.GetTaskRsrcFilterView();
      view::ColumnList* list = view ? (family == ColumnFamily::kByResource ? view->by_resource.get()
                                                                             : view->by_role.get())
                                    : nullptr;
      return list ? ColumnArrays{&list->columns, &list->named_columns} : ColumnArrays{};
    }
  }
  return {};
}

// Kind 5 has no case, so the main columns of a linear layout resolve to no field. The cases must
// match those of FindMainFieldById: a kind handled here alone would have its columns read by id
// and then left out when WriteColumns looks the ids up again.
const FieldDescriptor* FindMainFieldByName(int32_t kind, std::wstring_view name, const FieldCatalog& catalog) {
  switch (kind) {
    case kActivity: return catalog.FindActivityFieldByName(name);
    case kWBS: return catalog.FindWBSFieldByName(name);
    case kProject: return catalog.FindProjectFieldByName(name);
    case kResource: return catalog.FindResourceFieldByName(name);
    case kAssignment: return catalog.FindAssignmentFieldByName(name);
    case kProjectCost: return catalog.FindExpenseFieldByName(name);
    default: return nullptr;
  }
}

const FieldDescriptor* FindMainFieldById(int32_t kind, int32_t id, const FieldCatalog& catalog) {
  switch (kind) {
    case kActivity: return catalog.FindActivityField(id);
    case kWBS: return catalog.FindWBSField(id);
    case kProject: return catalog.FindProjectField(id);
    case kResource: return catalog.FindResourceField(id);
    case kAssignment: return catalog.FindAssignmentField(id);
    case kProjectCost: return catalog.FindExpenseField(id);
    default: return nullptr;
  }
}

// The kind matters for the main list alone; the other families have one fixed table whatever the
// layout is. Predecessors and successors are searched separately, although CaptionTable gives them
// the same caption table.
const FieldDescriptor* FindColumnFieldByName(ColumnFamily family, int32_t kind, std::wstring_view name,
                                             const FieldCatalog& catalog) {
  switch (family) {
    case ColumnFamily::kMain: return FindMainFieldByName(kind, name, catalog);
    case ColumnFamily::kTaskRsrc: return catalog.FindAssignmentFieldByName(name);
    case ColumnFamily::kTaskPred: return catalog.FindPredecessorFieldByName(name);
    case ColumnFamily::kTaskSucc: return catalog.FindSuccessorFieldByName(name);
    case ColumnFamily::kProjCost: return catalog.FindExpenseFieldByName(name);
    case ColumnFamily::kDateGrid: return catalog.FindUsageFieldByName(name);
    case ColumnFamily::kByResource: return catalog.FindResourceFieldByName(name);
    case ColumnFamily::kByRole: return catalog.FindRoleFieldByName(name);
  }
  return nullptr;
}

// The way back from id to name for writing. Each family must use the same catalog table as in
// FindColumnFieldByName, or an id could be written under the name of a field from another table.
const FieldDescriptor* FindColumnFieldById(ColumnFamily family, int32_t kind, int32_t id,
                                           const FieldCatalog& catalog) {
  switch (family) {
    case ColumnFamily::kMain: return FindMainFieldById(kind, id, catalog);
    case ColumnFamily::kTaskRsrc: return catalog.FindAssignmentField(id);
    case ColumnFamily::kTaskPred: return catalog.FindPredecessorField(id);
    case ColumnFamily::kTaskSucc: return catalog.FindSuccessorField(id);
    case ColumnFamily::kProjCost: return catalog.FindExpenseField(id);
    case ColumnFamily::kDateGrid: return catalog.FindUsageField(id);
    case ColumnFamily::kByResource: return catalog.FindResourceField(id);
    case ColumnFamily::kByRole: return catalog.FindRoleField(id);
  }
  return nullptr;
}

// Chooses the table used to caption a column. Main columns go by kind: kind 6 gives the expense
// table, kind 5 shares the activity table with kind 0, and a number outside 0 to 6, such as 9,
// falls back to the activity table instead of reading past the array.
FieldTableKind CaptionTable(ColumnFamily family, int32_t kind) {
  switch (family) {
    case ColumnFamily::kMain: {
      constexpr FieldTableKind kByKind[] = {FieldTableKind::kActivity, FieldTableKind::kWBS,
                                            FieldTableKind::kProject,  FieldTableKind::kResource,
                                            FieldTableKind::kAssignment, FieldTableKind::kActivity,
                                            FieldTableKind::kExpense};
      return kind >= 0 && kind <= 6 ? kByKind[kind] : FieldTableKind::kActivity;
    }
    case ColumnFamily::kTaskRsrc: return FieldTableKind::kAssignment;
    case ColumnFamily::kTaskPred:
    case ColumnFamily::kTaskSucc: return FieldTableKind::kRelationship;
    case ColumnFamily::kProjCost: return FieldTableKind::kExpense;
    case ColumnFamily::kDateGrid: return FieldTableKind::kResourceUsage;
    case ColumnFamily::kByResource: return FieldTableKind::kResource;
    case ColumnFamily::kByRole: return FieldTableKind::kRole;
  }
  return FieldTableKind::kActivity;
}

// Adds the file's columns to what the list already holds; nothing is cleared first. "Column"
// elements without a "field" are skipped, and child elements that are missing leave the defaults
// set below: width 100, no title, alignment 0.
void ReadColumns(const xmlNode* element, Layout& layout, ColumnFamily family, document::Document& document) {
  const ColumnArrays arrays = ArraysOf(layout, family);
  const FieldCatalog* catalog = CatalogOf(document);
  if (!arrays.by_id || !arrays.named || !catalog) return;
  const bool usage_table = family == ColumnFamily::kByResource || family == ColumnFamily::kByRole;
  for (const xmlNode* column : ElementChildren(element)) {
    if (!ElementNameIs(column, "Column")) continue;
    const std::optional<std::wstring> name = Attribute(column, "field");
    if (!name) continue;
    float width = 100.0f;
    std::wstring title;
    bool use_title = false;
    int32_t alignment = 0;
    for (const xmlNode* child : ElementChildren(column)) {
      // Zero stands first in the max call on purpose: a negative width becomes 0, and so does NaN,
      // since the comparison with it is false and the first argument is returned.
      if (ElementNameIs(child, "width")) width = std::max(0.0f, ReadFloatElement(child));
      else if (ElementNameIs(child, "title")) title = FirstChildText(child);
      else if (ElementNameIs(child, "use_title")) use_title = ReadFlagElement(child);
      else if (ElementNameIs(child, "alignment")) alignment = ReadIntElement(child);
    }
    const FieldDescriptor* field = FindColumnFieldByName(family, layout.kind, *name, *catalog);
    // A field that is found and available is stored by id. One that is found but not available is
    // kept by name, so that saving writes it again. A name the catalog doesn't know is also kept
    // by name, except in the resource and role lists, where it is dropped.
    if (field && field->available)
      view::AppendColumn(*arrays.by_id, &document, field->field_id, width, std::move(title), use_title, alignment);
    else if (field || !usage_table)
      view::AppendNamedColumn(*arrays.named, &document, *name, width, std::move(title), use_title, alignment);
  }
}

void WriteColumn(XmlWriter& writer, std::wstring_view field_name, view::LayoutColumn& column, FieldTableKind table) {
  writer.StartElement("Column");
  writer.Attribute("field", field_name);
  const float width = column.width;
  // The fraction is cut off, so 120.7 is written as 120. The cap of 4.0e9 lies just below the
  // largest 32-bit unsigned number, 4294967295, because converting a larger float would be
  // undefined. Zero, negative and NaN widths fail the test and are written as 0.
  WriteUnsigned(writer, "width", width > 0 ? static_cast<uint32_t>(std::min(width, 4.0e9f)) : 0u);
  // Takes the caption the column gives for this table, whether or not "use_title" is set; the flag
  // follows as its own element, and ReadColumns reads the two independently.
  writer.TextElement("title", column.GetCaption(table));
  WriteFlag(writer, "use_title", column.use_title);
  WriteInt(writer, "alignment", column.alignment);
  writer.EndElement();
}

// Writes the columns held by id first and those held by name after them. On reading, the catalog
// lookup sorts them into the two arrays again. Columns whose id has no field in the family's table
// are left out.
void WriteColumns(XmlWriter& writer, const char* element, Layout& layout, ColumnFamily family,
                  const document::Document& document, bool always) {
  const ColumnArrays arrays = ArraysOf(layout, family);
  const FieldCatalog* catalog = CatalogOf(document);
  // A missing array counts as empty. With `always` set, the element is written even then, with no
  // "Column" in it; the resource and role tables ask for that.
  const bool empty = (!arrays.by_id || arrays.by_id->empty()) && (!arrays.named || arrays.named->empty());
  if (empty && !always) return;
  writer.StartElement(element);
  const FieldTableKind table = CaptionTable(family, layout.kind);
  if (arrays.by_id && catalog) {
    for (const auto& column : *arrays.by_id) {
      const FieldDescriptor* field = FindColumnFieldById(family, layout.kind, column->field_id, *catalog);
      if (field) WriteColumn(writer, field->field_name, *column, table);
    }
  }
  if (arrays.named) {
    for (const auto& column : *arrays.named) WriteColumn(writer, column->key_text, *column, table);
  }
  writer.EndElement();
}

// --- Filters ---

FilterDefinition* FindLayoutFilter(DocumentContext& context, int32_t kind, const std::wstring& id) {
  switch (kind) {
    case kActivity: return context.FindActivityFilterById(id);
    case kWBS: return context.FindWBSFilterById(id);
    case kProject: return context.FindProjectFilterById(id);
    // Resource layouts are filtered by the stacked filters, so the entry is found first and its
    // definition returned. An entry without a definition gives null, the same result as an unknown
    // id.
    case kResource: {
      view::StackedFilter* entry = context.FindResourceStackedFilterById(id);
      return entry ? entry->filter : nullptr;
    }
    default: return nullptr;
  }
}

void ReadLayoutFilters(const xmlNode* element, Layout& layout, FilterSelection* selection, bool for_bar,
                       document::Document& document) {
  // Resolves the filters under an element against the context. An id that is already known wins:
  // the selection gets the existing definition, and the criteria in the file are not read. With a
  // null selection the filters are merely made available in the context, as for
  // "AvailableLayoutFilters".
  DocumentContext* context = document.owner;
  if (!context) return;
  for (const xmlNode* child : ElementChildren(element)) {
    const std::optional<FilterNameAndId> named = ReadFilterNameAndId(child);
    if (!named) continue;
    if (FilterDefinition* found = FindLayoutFilter(*context, layout.kind, named->id)) {
      // Unusable filters are left out of the layout's own selection but kept for bars.
      // ReadGanttBars relies on this: it asks the bar for an unusable filter and suppresses the
      // bar.
      if (selection && (for_bar || found->usable)) selection->AddFilter(found);
      continue;
    }
    FilterList* list = nullptr;
    // New definitions are made for two kinds alone: activity layouts add what they don't find, and
    // project layouts do so when the filter is selected and its id is one the project list keeps.
    // For the other kinds an unknown filter is passed over.
    if (layout.kind == kActivity) list = &context->activity_filters;
    if (layout.kind == kProject && selection && view::IsFilterIdKept(named->id, 2)) list = &context->project_filters;
    if (!list) continue;
    // The context's list becomes the owner, so the bare pointer is fetched after the push. Later
    // growth of the list moves the unique_ptrs and not the definitions, and the pointers in the
    // selections stay good.
    list->push_back(ReadNewFilter(child, *named, layout.kind, document));
    FilterDefinition* made = list->back().get();
    if (selection && (for_bar || made->usable)) selection->AddFilter(made);
  }
}

std::unique_ptr<FilterSelection> ReadSelection(const xmlNode* element, Layout& layout, bool for_bar,
                                               document::Document& document) {
  // Without "op" there is no selection, and the filters inside the element are not read into the
  // context either. Bars and "TaskView" keep an earlier selection in that case, while "Filters"
  // directly under the root sets the null result.
  const std::optional<std::wstring> op = Attribute(element, "op");
  if (!op) return nullptr;
  auto selection = FilterSelection::Create(ParseLong(*op));
  ReadLayoutFilters(element, layout, selection.get(), for_bar, document);
  return selection;
}

void WriteSelection(XmlWriter& writer, const FilterSelection* selection, int32_t kind,
                    const document::Document& document) {
  // No selection and an empty selection are different in the file: null writes nothing, while an
  // empty one writes "Filters" with its "op", so that the combine mode survives a save.
  if (!selection) return;
  writer.StartElement("Filters");
  writer.Attribute("op", FormatIntText(selection->combine_mode));
  for (const FilterDefinition* definition : selection->filters) {
    if (definition) WriteFilterElement(writer, definition->GetName(), *definition, kind, document);
  }
  writer.EndElement();
}

// Saves activity filters of the context along with the layout, whether the layout selects them or
// not, restricted to definitions whose id kind is 2. If the list has filters but none of that
// kind, an empty element is written.
void WriteAvailableLayoutFilters(XmlWriter& writer, const document::Document& document) {
  const DocumentContext* context = document.owner;
  if (!context || context->activity_filters.empty()) return;
  writer.StartElement("AvailableLayoutFilters");
  for (const auto& definition : context->activity_filters) {
    if (definition->GetIdKind() == 2)
      WriteFilterElement(writer, definition->GetName(), *definition, kActivity, document);
  }
  writer.EndElement();
}

// --- Group and sort ---

const FieldDescriptor* FindGroupField(int32_t kind, std::wstring_view name, const FieldCatalog& catalog,
                                      bool for_sort) {
  // Assignment layouts may be grouped by a resource field when no assignment field has the name,
  // but they are sorted by assignment fields alone. The order matters for a name found in both
  // tables: the assignment field is taken.
  if (kind == kAssignment) {
    const FieldDescriptor* field = catalog.FindAssignmentFieldByName(name);
    return field || for_sort ? field : catalog.FindResourceFieldByName(name);
  }
  // This test has to come before the general lookup, which would find expense fields for the
  // project cost kind. With it, "GroupBy" and "SortBy" elements in those two kinds are ignored.
  if (kind == kLinear || kind == kProjectCost) return nullptr;
  return FindMainFieldByName(kind, name, catalog);
}

const FieldDescriptor* FindGroupFieldById(int32_t kind, int32_t id, const FieldCatalog& catalog, bool for_sort) {
  // A stored group id may come from the assignment or the resource table, so grouping asks the
  // catalog at large, while sorting stays with the assignment table as in FindGroupField.
  if (kind == kAssignment) return for_sort ? catalog.FindAssignmentField(id) : catalog.FindField(id);
  if (kind == kLinear || kind == kProjectCost) return nullptr;
  return FindMainFieldById(kind, id, catalog);
}

// Levels and sort keys are added in file order, which is their order of precedence in the record's
// lists. An entry is dropped when its "field" is missing or not found for this kind of layout, and
// the ones after it move up.
void ReadGroupSortBy(const xmlNode* element, Layout& layout, const document::Document& document) {
  view::GroupSortBy* record = layout.GetGroupSortBy();
  const FieldCatalog* catalog = CatalogOf(document);
  if (!record || !catalog) return;
  for (const xmlNode* part : ElementChildren(element)) {
    if (ElementNameIs(part, "GroupBys")) {
      for (const xmlNode* item : ElementChildren(part)) {
        if (!ElementNameIs(item, "GroupBy")) continue;
        const std::optional<std::wstring> name = Attribute(item, "field");
        const FieldDescriptor* field = name ? FindGroupField(layout.kind, *name, *catalog, false) : nullptr;
        if (!field) continue;
        view::GroupBy* level = record->AddGroupBy(field->field_id);
        for (const xmlNode* child : ElementChildren(item)) {
          if (ElementNameIs(child, "show_code_value")) level->show_code_value = ReadIntElement(child);
          else if (ElementNameIs(child, "include_all")) level->include_all = ReadFlagElement(child);
          else if (ElementNameIs(child, "date_unit")) level->date_unit = ReadIntElement(child);
          else if (ElementNameIs(child, "double_interval")) {
            // An interval implies date unit 1 and overrides a unit read earlier. With "date_unit"
            // 3 followed by "double_interval" 2.5, the level ends with unit 1; in the reverse
            // order it ends with 3. The writer puts the unit first and adds an interval only for
            // unit 1, so its own output reads back unchanged.
            level->double_interval = ReadDoubleElement(child);
            level->date_unit = 1;
          } else if (ElementNameIs(child, "max_level")) {
            // Zero is treated as not given and leaves the value the new level came with. The
            // writer matches this by leaving out a "max_level" of 0.
            if (const int32_t value = ReadIntElement(child)) level->max_level = value;
          } else if (ElementNameIs(child, "groupby_type")) {
            // Just the exact text "T" sets the flag. The writer's other value "R", an empty
            // element and lower-case "t" all clear it.
            level->groupby_type = FirstChildText(child) == L"T";
          } else if (ElementNameIs(child, "Caption")) {
            for (const xmlNode* caption : ElementChildren(child))
              if (ElementNameIs(caption, "use_title")) level->use_title = ReadFlagElement(caption);
          }
        }
      }
    } else if (ElementNameIs(part, "SortBys")) {
      for (const xmlNode* item : ElementChildren(part)) {
        if (!ElementNameIs(item, "SortBy")) continue;
        const std::optional<std::wstring> name = Attribute(item, "field");
        const FieldDescriptor* field = name ? FindGroupField(layout.kind, *name, *catalog, true) : nullptr;
        if (!field) continue;
        int32_t type = 0;
        for (const xmlNode* child : ElementChildren(item))
          if (ElementNameIs(child, "type")) type = ReadIntElement(child);
        record->AddSortBy(field->field_id, type);
      }
    } else if (ElementNameIs(part, "Levels")) {
      // The file's formats replace the ones the record already has instead of following them.
      // Group and sort entries above are appended without such a step.
      record->ClearLevels();
      for (const xmlNode* item : ElementChildren(part)) {
        if (!ElementNameIs(item, "Level")) continue;
        // Reset for each "Level", so that one without colours gets black on white and not the
        // colours of the level before.
        RgbaColour back = MakeColour(255, 255, 255);
        RgbaColour text = ColourBlack();
        for (const xmlNode* child : ElementChildren(item)) {
          if (ElementNameIs(child, "back_color")) back = ReadColourElement(child);
          else if (ElementNameIs(child, "color")) text = ReadColourElement(child);
        }
        record->AddLevel(back)->SetColour(text);
      }
    }
  }
}

// The outer element is written even when the record or the catalog is missing. "GroupBys" and
// "SortBys" depend on their lists being non-empty, not on how many fields are found, so they can
// come out without entries.
void WriteGroupSortBy(XmlWriter& writer, Layout& layout, const document::Document& document) {
  view::GroupSortBy* record = layout.GetGroupSortBy();
  const FieldCatalog* catalog = CatalogOf(document);
  writer.StartElement("GroupSortBy");
  if (record && catalog) {
    if (!record->group_bys.empty()) {
      writer.StartElement("GroupBys");
      for (const auto& level : record->group_bys) {
        const FieldDescriptor* field = FindGroupFieldById(layout.kind, level->field_id, *catalog, false);
        if (!field) continue;
        writer.StartElement("GroupBy");
        writer.Attribute("field", field->field_name);
        WriteInt(writer, "show_code_value", level->show_code_value);
        WriteFlag(writer, "include_all", level->include_all);
        WriteInt(writer, "date_unit", level->date_unit);
        // Written for unit 1 alone, because ReadGroupSortBy sets the unit to 1 whenever it meets
        // this element. Writing it for a level with unit 3 would turn that level into unit 1 at
        // the next read.
        if (level->date_unit == 1) WriteFloat(writer, "double_interval", level->double_interval);
        if (level->max_level != 0) WriteUnsigned(writer, "max_level", static_cast<uint32_t>(level->max_level));
        writer.TextElement("groupby_type", level->groupby_type ? L"T" : L"R");
        writer.StartElement("Caption");
        WriteFlag(writer, "use_title", level->use_title);
        writer.EndElement();
        writer.EndElement();
      }
      writer.EndElement();
    }
    if (!record->sort_bys.empty()) {
      writer.StartElement("SortBys");
      for (const auto& key : record->sort_bys) {
        const FieldDescriptor* field = FindGroupFieldById(layout.kind, key->field_id, *catalog, true);
        if (!field) continue;
        writer.StartElement("SortBy");
        writer.Attribute("field", field->field_name);
        WriteInt(writer, "type", key->type);
        writer.EndElement();
      }
      writer.EndElement();
    }
    // An empty list is written too: without "Levels" a reader keeps the default formats.
    {
      writer.StartElement("Levels");
      for (const auto& level : record->levels) {
        writer.StartElement("Level");
        WriteColour(writer, "back_color", level->back_colour);
        WriteColour(writer, "color", level->colour);
        writer.EndElement();
      }
      writer.EndElement();
    }
  }
  writer.EndElement();
}

// --- Settings, timescale, panes ---

void ReadSettings(const xmlNode* element, Layout& layout) {
  view::PaneSettings* settings = layout.GetPaneSettings();
  if (!settings) return;
  for (const xmlNode* child : ElementChildren(element)) {
    // A true result means that the child matched a table entry and has been stored, so the later
    // tests can be skipped. The || tries the second table only if the first had no such element.
    if (ReadXmlMember(child, *settings, Members(kPanePositions)) || ReadXmlMember(child, *settings, Members(kPaneFlags)))
      continue;
    if (ElementNameIs(child, "active_tab")) {
      std::wstring tab = FirstChildText(child);
      // An empty name is not stored as such; GetText(51632) supplies the tab instead. A missing
      // "active_tab" element doesn't come here and leaves the tab as it was.
      settings->SetActiveTab(tab.empty() ? GetText(51632) : std::move(tab));
    }
  }
}

void WriteSettings(XmlWriter& writer, Layout& layout) {
  const view::PaneSettings* settings = layout.GetPaneSettings();
  if (!settings) return;
  writer.StartElement("Settings");
  WriteXmlMembers(writer, *settings, Members(kPanePositions));
  writer.TextElement("active_tab", settings->active_tab);
  WriteXmlMembers(writer, *settings, Members(kPaneFlags));
  writer.EndElement();
}

void ReadDateRange(const xmlNode* element, Layout& layout) {
  view::DateRange* range = layout.GetDateRange();
  if (!range) return;
  for (const xmlNode* child : ElementChildren(element)) {
    // Plain members are dealt with through the tables first. What remains needs its own treatment:
    // the width is scaled, and the labels lie one level deeper.
    if (ReadXmlMember(child, *range, Members(kDateScale)) || ReadXmlMember(child, *range, Members(kDateRangeRest)))
      continue;
    if (ElementNameIs(child, "cell_width")) {
      // The file holds the width in screen units and the layout holds it unscaled. At a scale of
      // 1.5 a "cell_width" of 30 becomes 20, and WriteDateRange turns 20 into 30 again. The base
      // width has to follow, so that both start from the width just read.
      range->cell_width = std::max(0.0f, ReadFloatElement(child)) / ScreenScale();
      range->base_cell_width = range->cell_width;
    } else if (ElementNameIs(child, "OrdinalLabels")) {
      ReadXmlMembers(child, *range, Members(kOrdinalLabels));
    }
  }
}

void WriteDateRange(XmlWriter& writer, Layout& layout) {
  const view::DateRange* range = layout.GetDateRange();
  if (!range) return;
  writer.StartElement("DateRange");
  WriteXmlMembers(writer, *range, Members(kDateScale));
  // Must stay the exact inverse of the division in ReadDateRange; if one side changed alone, the
  // cells would grow or shrink with each save and load.
  WriteFloat(writer, "cell_width", range->cell_width * ScreenScale());
  WriteXmlMembers(writer, *range, Members(kDateRangeRest));
  WriteXmlElement(writer, "OrdinalLabels", *range, Members(kOrdinalLabels));
  writer.EndElement();
}

// Serves "Panes" both under the root and under "TaskView", since activity layouts write it inside
// "TaskView" and the other kinds that have it write it at the top.
void ReadPanes(const xmlNode* element, Layout& layout) { ReadXmlMembers(element, layout, Members(kPanes)); }

void WritePanes(XmlWriter& writer, const Layout& layout) { WriteXmlElement(writer, "Panes", layout, Members(kPanes)); }

// --- Page setup ---

void ReadSectionList(const xmlNode* element, PageSetup& setup, bool header) {
  auto& sections = header ? setup.header_sections : setup.footer_sections;
  int32_t& count = header ? setup.header_section_count : setup.footer_section_count;
  // The sections in the file replace those in the setup. The count is not reset here, so it keeps
  // its former value when the list has no "section_count".
  sections.clear();
  for (const xmlNode* child : ElementChildren(element)) {
    if (ElementNameIs(child, "section_count")) {
      // The count is held to 0 to 3, so 5 becomes 3 and -1 becomes 0. It is stored apart from the
      // section list and is not compared with the number of "section" elements.
      count = std::clamp(ReadIntElement(child), 0, 3);
    } else if (ElementNameIs(child, "section")) {
      const std::optional<std::wstring> index = Attribute(child, "index");
      // A section without an index becomes number 0. Sections stay in file order; they are neither
      // sorted by index nor checked for repeated numbers.
      auto section = std::make_unique<view::PageSetupSection>(index ? ParseLong(*index) : 0);
      ReadXmlMembers(child, *section, Members(kSection));
      sections.push_back(std::move(section));
    }
  }
}

void ReadHeaderOrFooter(const xmlNode* element, PageSetup& setup, bool header) {
  for (const xmlNode* child : ElementChildren(element)) {
    if (ElementNameIs(child, "height"))
      (header ? setup.header_height : setup.footer_height) = ReadFloatElement(child);
    else if (ElementNameIs(child, "section_list"))
      ReadSectionList(child, setup, header);
  }
}

// Shared by header and footer, which differ in the element name alone. The nesting mirrors the
// readers: "height" and "section_list" are taken by ReadHeaderOrFooter, and the count and sections
// inside the list by ReadSectionList.
void WriteSections(XmlWriter& writer, const char* element, float height, int32_t count,
                   const std::vector<std::unique_ptr<view::PageSetupSection>>& sections) {
  writer.StartElement(element);
  WriteFloat(writer, "height", height);
  writer.StartElement("section_list");
  WriteInt(writer, "section_count", count);
  for (const auto& section : sections) {
    writer.StartElement("section");
    writer.Attribute("index", FormatIntText(section->section_number));
    WriteXmlMembers(writer, *section, Members(kSection));
    writer.EndElement();
  }
  writer.EndElement();
  writer.EndElement();
}

void ReadLayoutPageSetup(const xmlNode* element, Layout& layout) {
  PageSetup* setup = layout.GetPageSetup();
  if (!setup) return;
  for (const xmlNode* gantt : ElementChildren(element)) {
    // The settings lie one level down in "Gantt"; other children of "PageSetup" are ignored.
    // Margins, header and footer go through ReadPageSetupChild, which needs no layout, while
    // "page" and "CustomSettings" are read here alone.
    if (!ElementNameIs(gantt, "Gantt")) continue;
    for (const xmlNode* child : ElementChildren(gantt)) {
      if (ElementNameIs(child, "page")) ReadXmlMembers(child, *setup, Members(kPage));
      else if (ElementNameIs(child, "CustomSettings")) ReadXmlMembers(child, *setup, Members(kCustomSettings));
      else ReadPageSetupChild(child, *setup);
    }
  }
}

// The page setup is written too, so that a save keeps what was read.
void WriteLayoutPageSetup(XmlWriter& writer, const Layout& layout) {
  const PageSetup* setup = layout.GetPageSetup();
  if (!setup) return;
  writer.StartElement("PageSetup");
  writer.StartElement("Gantt");
  WriteXmlElement(writer, "page", *setup, Members(kPage));
  WritePageMargins(writer, *setup);
  WritePageHeaderAndFooter(writer, *setup);
  WriteXmlElement(writer, "CustomSettings", *setup, Members(kCustomSettings));
  writer.EndElement();
  writer.EndElement();
}

// --- Usage tables and histograms ---

void ReadTaskRsrcFilterView(const xmlNode* element, Layout& layout, document::Document& document) {
  view::TaskRsrcFilterView* view = layout.GetTaskRsrcFilterView();
  if (!view) return;
  for (const xmlNode* child : ElementChildren(element)) {
    if (ElementNameIs(child, "ResourceUsageProfileOption")) {
      const int32_t option = ReadIntElement(child);
      // The option is narrowed to two values: 0 and 3 give 3, and anything else, such as 1 or 7,
      // gives 7. A file that had 0 is therefore saved with 3, which reads back as the same choice.
      view->ResourceUsageProfileOption = option == 0 || option == 3 ? 3 : 7;
    } else if (ElementNameIs(child, "ByResource") || ElementNameIs(child, "ByRole")) {
      const ColumnFamily family = ElementNameIs(child, "ByResource") ? ColumnFamily::kByResource
                                                                      : ColumnFamily::kByRole;
      for (const xmlNode* columns : ElementChildren(child))
        if (ElementNameIs(columns, "Columns")) ReadColumns(columns, layout, family, document);
    }
  }
}

void WriteTaskRsrcFilterView(XmlWriter& writer, Layout& layout, const document::Document& document) {
  const view::TaskRsrcFilterView* view = layout.GetTaskRsrcFilterView();
  if (!view) return;
  writer.StartElement("TaskRsrcFilterView");
  WriteInt(writer, "ResourceUsageProfileOption", view->ResourceUsageProfileOption);
  writer.StartElement("ByResource");
  // The last argument asks for "Columns" even when the list is empty or missing, so both usage
  // elements have the same shape in each file.
  WriteColumns(writer, "Columns", layout, ColumnFamily::kByResource, document, true);
  writer.EndElement();
  writer.StartElement("ByRole");
  WriteColumns(writer, "Columns", layout, ColumnFamily::kByRole, document, true);
  writer.EndElement();
  writer.EndElement();
}

void ReadStackedSettings(const xmlNode* element, view::StackedHistogramSettings& settings, bool by_role,
                         const document::Document& document) {
  for (const xmlNode* child : ElementChildren(element)) {
    if (ElementNameIs(child, "stacked_histogram_display")) {
      settings.stacked_histogram_display = ReadIntElement(child);
    } else if (ElementNameIs(child, "stacked_histogram_show")) {
      settings.stacked_histogram_show = ReadIntElement(child);
    } else if (ElementNameIs(child, "filter_list")) {
      if (!document.owner) continue;
      for (const xmlNode* item : ElementChildren(child)) {
        if (!ElementNameIs(item, "filter_id")) continue;
        // Stacked filters are held under their kept id, so the text in the file has to go through
        // the same conversion before the lookup, or an id that gets converted would not be found.
        // The filters must also be in the context before the layout is read, since an id without
        // an entry is dropped here.
        const std::wstring id = KeptFilterId(FirstChildText(item));
        view::StackedFilter* entry = by_role ? document.owner->FindRoleStackedFilterById(id)
                                             : document.owner->FindResourceStackedFilterById(id);
        if (entry && entry->filter && entry->filter->usable) settings.AddFilter(entry);
      }
    } else if (ElementNameIs(child, "custom_colors")) {
      int32_t index = 0;
      for (const xmlNode* item : ElementChildren(child)) {
        // Colours are taken by counting: the next one is accepted only under its expected name.
        // For cc0, cc2, cc1 the first fills slot 0, cc2 is skipped because cc1 is awaited, and cc1
        // then fills slot 1. From cc16 on, the count goes ahead but nothing is stored, as the last
        // slot is 15.
        const std::string expected = "cc" + std::to_string(index);
        if (!ElementNameIs(item, expected.c_str())) continue;
        if (index <= 15) settings.SetCustomColour(index, ReadColourElement(item));
        ++index;
      }
    }
  }
}

void WriteStackedSettings(XmlWriter& writer, const view::StackedHistogramSettings& settings) {
  writer.StartElement("StackedHistogramSettings");
  writer.StartElement("filter_list");
  // Just the ids go into the layout; the criteria stay with the stacked filters in the context.
  // Entries without a definition have no id to write and are skipped.
  for (const view::StackedFilter* entry : settings.filter_list) {
    if (entry && entry->filter) writer.TextElement("filter_id", entry->filter->GetId());
  }
  writer.EndElement();
  writer.EndElement();
}

void ReadHistogramDisplay(const xmlNode* element, view::HistogramDisplay& display,
                          view::StackedHistogramSettings& stacked, bool by_role,
                          const document::Document& document) {
  // One element feeds two records: the shows, bars, curves and colours go to the display, and the
  // nested stacked settings to their own object. `by_role` is passed on because it decides in
  // which of the context's two stacked lists the filter ids are looked up.
  for (const xmlNode* child : ElementChildren(element)) {
    if (ReadXmlMember(child, display, Members(kHistogramShows))) continue;
    if (ElementNameIs(child, "Bars")) ReadXmlMembers(child, display, Members(kHistogramBars));
    else if (ElementNameIs(child, "Curves")) ReadXmlMembers(child, display, Members(kHistogramCurves));
    else if (ElementNameIs(child, "Colors")) ReadXmlMembers(child, display, Members(kHistogramColours));
    else if (ElementNameIs(child, "StackedHistogramSettings")) ReadStackedSettings(child, stacked, by_role, document);
  }
}

void WriteHistogramDisplay(XmlWriter& writer, const char* element, const view::HistogramDisplay& display,
                           const view::StackedHistogramSettings& stacked) {
  writer.StartElement(element);
  WriteXmlMembers(writer, display, Members(kHistogramShows));
  WriteXmlElement(writer, "Bars", display, Members(kHistogramBars));
  WriteXmlElement(writer, "Curves", display, Members(kHistogramCurves));
  WriteXmlElement(writer, "Colors", display, Members(kHistogramColours));
  WriteStackedSettings(writer, stacked);
  writer.EndElement();
}

void ReadHistogramSettings(const xmlNode* element, Layout& layout, const document::Document& document) {
  view::HistogramSettings* settings = layout.GetHistogramSettings();
  if (!settings) return;
  for (const xmlNode* child : ElementChildren(element)) {
    if (ReadXmlMember(child, *settings, Members(kHistogramModes)) ||
        ReadXmlMember(child, *settings, Members(kHistogramLegend)))
      continue;
    // The two blocks have the same structure but separate records. The flag must agree with the
    // record passed beside it, or role filter ids would be searched among the resource filters.
    if (ElementNameIs(child, "HistogramSettingsByResource"))
      ReadHistogramDisplay(child, settings->by_resource, settings->by_resource_stacked, false, document);
    else if (ElementNameIs(child, "HistogramSettingsByRole"))
      ReadHistogramDisplay(child, settings->by_role, settings->by_role_stacked, true, document);
  }
}

void WriteHistogramSettings(XmlWriter& writer, Layout& layout) {
  const view::HistogramSettings* settings = layout.GetHistogramSettings();
  if (!settings) return;
  writer.StartElement("HistogramSettings");
  WriteXmlMembers(writer, *settings, Members(kHistogramModes));
  WriteHistogramDisplay(writer, "HistogramSettingsByResource", settings->by_resource, settings->by_resource_stacked);
  WriteHistogramDisplay(writer, "HistogramSettingsByRole", settings->by_role, settings->by_role_stacked);
  WriteXmlMembers(writer, *settings, Members(kHistogramLegend));
  writer.EndElement();
}

// --- Linear scheduling ---

void ReadLocationScale(const xmlNode* element, Layout& layout) {
  view::LocationScale* scale = layout.GetLocationScale();
  if (!scale) return;
  for (const xmlNode* child : ElementChildren(element)) {
    // The same conversion as for the date range: negative widths become 0, then the screen scale
    // is taken out. WriteLocationScale multiplies it in again.
    if (ElementNameIs(child, "cell_width")) scale->cell_width = std::max(0.0f, ReadFloatElement(child)) / ScreenScale();
    else if (ElementNameIs(child, "segment_value")) scale->segment_value = ReadIntElement(child);
  }
}

void WriteLocationScale(XmlWriter& writer, Layout& layout) {
  const view::LocationScale* scale = layout.GetLocationScale();
  if (!scale) return;
  writer.StartElement("LocationScale");
  WriteFloat(writer, "cell_width", scale->cell_width * ScreenScale());
  WriteInt(writer, "segment_value", scale->segment_value);
  writer.EndElement();
}

void ReadLinearSettings(const xmlNode* element, Layout& layout) {
  view::LinearCodeArray* codes = layout.GetLinearCodes();
  if (!codes) return;
  for (const xmlNode* list : ElementChildren(element)) {
    if (!ElementNameIs(list, "LinearCodes")) continue;
    for (const xmlNode* item : ElementChildren(list)) {
      if (!ElementNameIs(item, "Code")) continue;
      // Each code starts from a new object, so members missing in the file have that object's
      // defaults. Codes are appended to the layout's array, and repeated names are not merged.
      auto code = std::make_unique<view::LinearCode>();
      ReadXmlMembers(item, *code, Members(kLinearCode));
      codes->push_back(std::move(code));
    }
  }
}

void WriteLinearSettings(XmlWriter& writer, Layout& layout) {
  const view::LinearCodeArray* codes = layout.GetLinearCodes();
  if (!codes) return;
  // Both elements are written even without codes. A layout that has no code array at all writes
  // neither of them.
  writer.StartElement("LinearSettings");
  writer.StartElement("LinearCodes");
  for (const auto& code : *codes) WriteXmlElement(writer, "Code", *code, Members(kLinearCode));
  writer.EndElement();
  writer.EndElement();
}

// --- Gantt bars ---

std::unique_ptr<view::GanttBarShape> ReadShape(const xmlNode* element) {
  // Shapes start as number 0 with a white fill and a black border. A child without text is passed
  // over, so an empty "color" element leaves the white in place.
  auto shape = view::GanttBarShape::Create(0, MakeColour(255, 255, 255), ColourBlack(), 1);
  for (const xmlNode* child : ElementChildren(element))
    if (HasText(child)) ReadXmlMember(child, *shape, Members(kBarShape));
  return shape;
}

void WriteShape(XmlWriter& writer, const char* element, const view::GanttBarShape* shape) {
  // A null shape leaves its element out, and since ReadGanttBars creates shapes only for elements
  // it meets, the bar gets null again on reading.
  if (shape) WriteXmlElement(writer, element, *shape, Members(kBarShape));
}

const FieldDescriptor* FindLabelField(int32_t kind, std::wstring_view name, const FieldCatalog& catalog) {
  // Labels may use fields in resource and assignment layouts too, unlike the ends of a bar, for
  // which FindBarField knows three kinds.
  switch (kind) {
    case kActivity: return catalog.FindActivityFieldByName(name);
    case kWBS: return catalog.FindWBSFieldByName(name);
    case kProject: return catalog.FindProjectFieldByName(name);
    case kResource: return catalog.FindResourceFieldByName(name);
    case kAssignment: return catalog.FindAssignmentFieldByName(name);
    default: return nullptr;
  }
}

const FieldDescriptor* FindBarField(int32_t kind, std::wstring_view name, const FieldCatalog& catalog) {
  // An empty name is the normal case for a bar end without a field, so it is answered before the
  // catalog is asked. The caller stores kNoField for null.
  if (name.empty()) return nullptr;
  switch (kind) {
    case kActivity: return catalog.FindActivityFieldByName(name);
    case kWBS: return catalog.FindWBSFieldByName(name);
    case kProject: return catalog.FindProjectFieldByName(name);
    default: return nullptr;
  }
}

void ReadLabels(const xmlNode* element, GanttBar& bar, int32_t kind, const FieldCatalog& catalog) {
  for (const xmlNode* label : ElementChildren(element)) {
    // A label needs at least one child node, a "field" name and a field that is available. Failing
    // one of these, it is dropped; unlike columns and bar ends, labels don't keep the unresolved
    // name.
    if (!ElementNameIs(label, "Label") || !label->children) continue;
    const std::optional<std::wstring> name = Attribute(label, "field");
    if (!name) continue;
    const FieldDescriptor* field = FindLabelField(kind, *name, catalog);
    if (!field || !field->available) continue;
    // Position 1 applies when the element is missing or has no text, so an empty "position"
    // doesn't turn into 0.
    int32_t position = 1;
    for (const xmlNode* child : ElementChildren(label))
      if (ElementNameIs(child, "position") && HasText(child)) position = ReadIntElement(child);
    bar.AddLabel(field->field_id, position);
  }
}

bool HasProgressUpdateBar(const GanttBarList& list) {
  for (size_t i = 0; i < list.GetBarCount(); ++i)
    if (list.GetBar(i)->isPU_bar) return true;
  return false;
}

// Gathers one bar's children into local variables first, since they may come in any order, and
// creates the bar once its fields can be looked up. The bars are added to those already in the
// list. Without a catalog nothing is read, not even the progress bar added at the end.
void ReadGanttBars(const xmlNode* element, GanttBarList& list, Layout& layout, document::Document& document) {
  const FieldCatalog* catalog = CatalogOf(document);
  if (!catalog) return;
  for (const xmlNode* item : ElementChildren(element)) {
    if (!ElementNameIs(item, "GanttBar")) continue;
    const std::optional<std::wstring> name = Attribute(item, "name");
    if (!name || *name == L"All EPS Elements") continue;
    int32_t timescale = 0;
    std::wstring start_name, end_name;
    // Row 1 unless the file gives another; negative rows become 0. That also suits
    // WriteGanttSettings, which casts the row to unsigned.
    int32_t row_position = 1;
    // The file stores the opposite of `visible` in "hide", and only the number 1 hides a bar: 0, 2
    // or a missing element leaves it visible.
    bool visible = true, summary = false, collapsed = false, progress_bar = false;
    std::unique_ptr<view::GanttBarShape> middle, start, end;
    std::unique_ptr<FilterSelection> selection;
    // A temporary bar that exists so that ReadLabels can add labels before the real bar is made.
    // Its label list is moved into the real bar below, and the rest of it is discarded.
    GanttBar labels_holder;
    for (const xmlNode* child : ElementChildren(item)) {
      if (ElementNameIs(child, "bar_timescale")) timescale = ReadIntElement(child);
      else if (ElementNameIs(child, "start_source_field")) start_name = FirstChildText(child);
      else if (ElementNameIs(child, "end_source_field")) end_name = FirstChildText(child);
      else if (ElementNameIs(child, "row_position")) row_position = std::max(0, ReadIntElement(child));
      else if (ElementNameIs(child, "hide")) visible = ReadIntElement(child) != 1;
      else if (ElementNameIs(child, "summary")) summary = ReadFlagElement(child);
      else if (ElementNameIs(child, "collapsed")) collapsed = ReadFlagElement(child);
      else if (ElementNameIs(child, "isPU_bar")) progress_bar = ReadFlagElement(child);
      else if (ElementNameIs(child, "Filters")) {
        if (auto read = ReadSelection(child, layout, true, document)) selection = std::move(read);
      } else if (ElementNameIs(child, "MidRect")) middle = ReadShape(child);
      else if (ElementNameIs(child, "StartPoint")) start = ReadShape(child);
      else if (ElementNameIs(child, "EndPoint")) end = ReadShape(child);
      else if (ElementNameIs(child, "Labels")) ReadLabels(child, labels_holder, layout.kind, *catalog);
    }
    const FieldDescriptor* start_field = FindBarField(layout.kind, start_name, *catalog);
    const FieldDescriptor* end_field = FindBarField(layout.kind, end_name, *catalog);
    // A name that is empty or not found becomes kNoField. The bar is still created, and the names
    // themselves are stored on it further down, so they can be written again.
    GanttBar* bar = list.AddBar(*name, start_field ? start_field->field_id : kNoField,
                                end_field ? end_field->field_id : kNoField, visible, summary, collapsed,
                                row_position);
    bar->bar_timescale = 0;
    if (layout.kind == kActivity) {
      // Activity bars settle their timescale in three steps. A non-zero number in the file is
      // applied as it is. With 0, a bar named "% Complete" gets timescale 1 and the fields 85 and
      // 73, replacing the ones found by name. Other bars with 0 have the timescale worked out from
      // the two field ids that AddBar was given. Bars of other kinds stay at 0.
      if (timescale != 0) {
        bar->SetTimescale(timescale);
      } else if (*name == L"% Complete") {
        bar->bar_timescale = 1;
        bar->start_field = kPercentCompleteStart;
        bar->end_field = kPercentCompleteEnd;
      } else {
        bar->SetTimescaleFromFields(bar->start_field, bar->end_field, 0);
      }
    }
    bar->middle_shape = std::move(middle);
    bar->start_shape = std::move(start);
    bar->end_shape = std::move(end);
    bar->labels = std::move(labels_holder.labels);
    // Has to be in place before HasUnusableFilter is asked below, as that question is about these
    // filters. It is null when the bar had no "Filters" element with an "op".
    bar->filters = std::move(selection);
    bar->isPU_bar = progress_bar;
    // Not drawn for this document, but saved as the user left it.
    if (bar->HasUnusableFilter()) bar->suppressed = true;
    // The names are kept even when the fields were found. WriteGanttSettings prefers the name from
    // the catalog and uses these if the id leads nowhere, so an unknown field isn't lost by a
    // save.
    bar->start_field_name = start_name;
    bar->end_field_name = end_name;
  }
  // An activity list without a progress bar gets one, with no fields, visible, in row 1. The test
  // looks at the whole list and not just at the bars read now, so reading into a list that has
  // such a bar adds no second one. It runs for the default bars as well.
  if (layout.kind == kActivity && !HasProgressUpdateBar(list)) {
    GanttBar* bar = list.AddBar(L"Progress Update Bar", kNoField, kNoField, true, false, false, 1);
    bar->SetTimescale(view::kUserDefinedTimescale);
    bar->isPU_bar = true;
    bar->middle_shape = view::GanttBarShape::Create(1, MakeColourFromColorref(0xFF80FF), ColourBlack(), 1);
  }
}

void ReadGanttSettings(const xmlNode* element, Layout& layout, document::Document& document) {
  GanttBarList* list = layout.GetGanttBars();
  if (!list) return;
  // In "GanttSettings" the bars lie inside a "GanttBars" element, whereas "DefaultGanttBars" holds
  // them directly and is passed to ReadGanttBars without this step.
  for (const xmlNode* child : ElementChildren(element))
    if (ElementNameIs(child, "GanttBars")) ReadGanttBars(child, *list, layout, document);
}

const FieldDescriptor* FindBarFieldById(int32_t kind, int32_t id, const FieldCatalog& catalog) {
  // Used for bar ends and labels alike, so it also covers the resource and assignment kinds that
  // FindLabelField accepts; without them, labels in those layouts could be read but not written.
  switch (kind) {
    case kActivity: return catalog.FindActivityField(id);
    case kWBS: return catalog.FindWBSField(id);
    case kProject: return catalog.FindProjectField(id);
    case kResource: return catalog.FindResourceField(id);
    case kAssignment: return catalog.FindAssignmentField(id);
    default: return nullptr;
  }
}

void WriteGanttSettings(XmlWriter& writer, Layout& layout, const document::Document& document) {
  writer.StartElement("GanttSettings");
  GanttBarList* list = layout.GetGanttBars();
  const FieldCatalog* catalog = CatalogOf(document);
  // Counts the bars actually written, so that "GanttBars" is opened by the first of them and
  // closed only if it was opened. If the first of three bars belongs to the document alone, the
  // second opens the element and the third finds the count at 1. With no bar to write,
  // "GanttSettings" stays empty.
  size_t written = 0;
  for (size_t i = 0; list && i < list->GetBarCount(); ++i) {
    const GanttBar* bar = list->GetBar(i);
    // Bars added for the open document alone are not the layout's.
    if (bar->document_only) continue;
    if (written++ == 0) writer.StartElement("GanttBars");
    const FieldDescriptor* start = catalog ? FindBarFieldById(layout.kind, bar->start_field, *catalog) : nullptr;
    const FieldDescriptor* end = catalog ? FindBarFieldById(layout.kind, bar->end_field, *catalog) : nullptr;
    writer.StartElement("GanttBar");
    writer.Attribute("name", bar->name);
    WriteInt(writer, "bar_timescale", bar->bar_timescale);
    // An id with a field in the catalog gives the current field name. For kNoField or an unknown
    // id, the text read from the file is written back.
    writer.TextElement("start_source_field", start ? start->field_name : bar->start_field_name);
    writer.TextElement("end_source_field", end ? end->field_name : bar->end_field_name);
    WriteUnsigned(writer, "row_position", static_cast<uint32_t>(bar->row_position));
    WriteFlag(writer, "hide", !bar->visible);
    WriteFlag(writer, "summary", bar->summary);
    WriteFlag(writer, "collapsed", bar->collapsed);
    WriteFlag(writer, "isPU_bar", bar->isPU_bar);
    WriteShape(writer, "MidRect", bar->middle_shape.get());
    WriteShape(writer, "StartPoint", bar->start_shape.get());
    WriteShape(writer, "EndPoint", bar->end_shape.get());
    if (!bar->labels.empty()) {
      writer.StartElement("Labels");
      for (const auto& label : bar->labels) {
        const FieldDescriptor* field = catalog ? FindBarFieldById(layout.kind, label->field_id, *catalog) : nullptr;
        if (!field) continue;
        writer.StartElement("Label");
        writer.Attribute("field", field->field_name);
        WriteInt(writer, "position", label->position);
        writer.EndElement();
      }
      writer.EndElement();
    }
    // The filters are written in full and not as ids, so an activity layout can recreate one that
    // the reading context doesn't have.
    WriteSelection(writer, bar->filters.get(), layout.kind, document);
    writer.EndElement();
  }
  if (written > 0) writer.EndElement();
  writer.EndElement();
}

// --- The layout ---

std::unique_ptr<Layout> CreateLayoutOfKind(int32_t kind, document::Document& document) {
  // Maps the file's type number to the layout class. Null for another number makes ReadLayoutTree
  // fail before it has read any content, so nothing has been added to the context by then.
  switch (kind) {
    case kActivity: return view::ActivityLayout::Create(&document);
    case kWBS: return view::WBSLayout::Create(&document);
    case kProject: return view::ProjectLayout::Create(&document);
    case kResource: return view::ResourceLayout::Create(&document);
    case kAssignment: return view::AssignmentLayout::Create(&document);
    case kLinear: return view::LinearSchedulingLayout::Create(&document);
    case kProjectCost: return view::ProjectCostLayout::Create(&document);
    default: return nullptr;
  }
}

void ReadTaskView(const xmlNode* element, Layout& layout, document::Document& document) {
  // The selection is collected here and set once after the loop. If "TaskView" has no "Filters"
  // with an "op", the layout's selection is set to null, also when a "Filters" element before it
  // under the root had filled it.
  std::unique_ptr<FilterSelection> selection;
  for (const xmlNode* child : ElementChildren(element)) {
    if (ElementNameIs(child, "Columns")) ReadColumns(child, layout, ColumnFamily::kMain, document);
    else if (ElementNameIs(child, "GroupSortBy")) ReadGroupSortBy(child, layout, document);
    else if (ElementNameIs(child, "Filters")) {
      if (auto read = ReadSelection(child, layout, false, document)) selection = std::move(read);
    } else if (ElementNameIs(child, "GanttSettings")) ReadGanttSettings(child, layout, document);
    else if (ElementNameIs(child, "AvailableLayoutFilters")) ReadLayoutFilters(child, layout, nullptr, false, document);
    else if (ElementNameIs(child, "Panes")) ReadPanes(child, layout);
  }
  layout.SetFilters(std::move(selection));
}

void ReadLayoutChildren(const xmlNode* root, Layout& layout, document::Document& document) {
  struct ListElement {
    const char* name;
    ColumnFamily family;
  };
  // The column elements that may stand directly under the root. Activity layouts have their main
  // "Columns" inside "TaskView" instead, where ReadTaskView handles it; both places lead to the
  // same main list.
  constexpr ListElement kLists[] = {
      {"Columns", ColumnFamily::kMain},          {"TaskRsrcColumns", ColumnFamily::kTaskRsrc},
      {"TaskPredColumns", ColumnFamily::kTaskPred}, {"TaskSuccColumns", ColumnFamily::kTaskSucc},
      {"ProjCostColumns", ColumnFamily::kProjCost}, {"DateGridFields", ColumnFamily::kDateGrid},
  };
  for (const xmlNode* child : ElementChildren(root)) {
    bool done = false;
    for (const ListElement& list : kLists) {
      if (ElementNameIs(child, list.name)) {
        ReadColumns(child, layout, list.family, document);
        done = true;
      }
    }
    if (done) continue;
    // WriteLayoutElement writes the id as unsigned, so -1 appears in the file as 4294967295, and
    // the cast here turns that number back into -1.
    if (ElementNameIs(child, "id")) layout.layout_id = static_cast<int32_t>(ReadUnsignedElement(child));
    else if (ElementNameIs(child, "TaskView")) ReadTaskView(child, layout, document);
    else if (ElementNameIs(child, "DateRange")) ReadDateRange(child, layout);
    else if (ElementNameIs(child, "Settings")) ReadSettings(child, layout);
    else if (ElementNameIs(child, "GroupSortBy")) ReadGroupSortBy(child, layout, document);
    else if (ElementNameIs(child, "PageSetup")) ReadLayoutPageSetup(child, layout);
    else if (ElementNameIs(child, "Panes")) ReadPanes(child, layout);
    else if (ElementNameIs(child, "TaskRsrcFilterView")) ReadTaskRsrcFilterView(child, layout, document);
    else if (ElementNameIs(child, "HistogramSettings")) ReadHistogramSettings(child, layout, document);
    else if (ElementNameIs(child, "LocationScale")) ReadLocationScale(child, layout);
    else if (ElementNameIs(child, "LinearSettings")) ReadLinearSettings(child, layout);
    else if (ElementNameIs(child, "proj_id")) {
      // The project a linear schedule shows; the other kinds have none.
      if (auto* linear = dynamic_cast<view::LinearSchedulingLayout*>(&layout))
        linear->SetProjectId(ReadUnsignedElement(child));
    } else if (ElementNameIs(child, "Filters")) layout.SetFilters(ReadSelection(child, layout, false, document));
    else if (ElementNameIs(child, "GanttSettings")) ReadGanttSettings(child, layout, document);
    else if (ElementNameIs(child, "DefaultGanttBars")) {
      // The defaults go to a list of their own and don't mix with the layout's bars. Layouts for
      // which that list is null ignore the element.
      if (GanttBarList* list = layout.GetDefaultGanttBars()) ReadGanttBars(child, *list, layout, document);
    }
  }
}

// Runs after the file has been read, so defaults fill only what it left empty. For the usage
// tables the test looks at the columns held by id: a list with nothing but named columns gets the
// default columns too.
void AddActivityDefaults(Layout& layout) {
  if (view::TaskRsrcFilterView* view = layout.GetTaskRsrcFilterView()) {
    if (view->by_resource && view->by_resource->columns.empty()) view->by_resource->AddDefaultResourceColumns();
    if (view->by_role && view->by_role->columns.empty()) view->by_role->AddDefaultRoleColumns();
  }
  if (layout.GetProjCostColumnCount() == 0) layout.AddDefaultProjCostColumns();
}

// Null is returned for a missing tree, another root, a missing attribute or an unknown type. "ver"
// has to be there, but its value is not looked at.
std::unique_ptr<Layout> ReadLayoutTree(const XmlDocument& tree, document::Document& document) {
  if (!tree) return nullptr;
  const xmlNode* root = xmlDocGetRootElement(tree.get());
  if (!ElementNameIs(root, "Layout")) return nullptr;
  const std::optional<std::wstring> name = Attribute(root, "name");
  const std::optional<std::wstring> type = Attribute(root, "type");
  const std::optional<std::wstring> ver = Attribute(root, "ver");
  if (!name || !type || !ver) return nullptr;
  const int32_t kind = ParseLong(*type);
  std::unique_ptr<Layout> layout = CreateLayoutOfKind(kind, document);
  if (!layout) return nullptr;
  // Must be set before the children are read, because the readers of columns, groups, bars and
  // filters choose their field tables by it.
  layout->kind = kind;
  layout->SetName(*name);
  ReadLayoutChildren(root, *layout, document);
  // Other kinds keep exactly the columns the file and their Create call gave them.
  if (kind == kActivity) AddActivityDefaults(*layout);
  return layout;
}

// The id comes first, then the parts for the kind, and the page setup last for every kind. A part
// that is added to a case here also needs its element name in ReadLayoutChildren, or in
// ReadTaskView for the block inside "TaskView", since readers skip names they don't know.
void WriteLayoutElement(XmlWriter& writer, Layout& layout, const document::Document& document) {
  writer.StartElement("Layout");
  writer.Attribute("name", layout.GetName());
  writer.Attribute("type", FormatIntText(layout.kind));
  writer.Attribute("ver", L"4.0");
  WriteUnsigned(writer, "id", static_cast<uint32_t>(layout.layout_id));
  switch (layout.kind) {
    case kActivity:
      WriteColumns(writer, "TaskRsrcColumns", layout, ColumnFamily::kTaskRsrc, document, false);
      WriteColumns(writer, "TaskPredColumns", layout, ColumnFamily::kTaskPred, document, false);
      WriteColumns(writer, "TaskSuccColumns", layout, ColumnFamily::kTaskSucc, document, false);
      WriteColumns(writer, "ProjCostColumns", layout, ColumnFamily::kProjCost, document, false);
      WriteSettings(writer, layout);
      writer.StartElement("TaskView");
      WriteColumns(writer, "Columns", layout, ColumnFamily::kMain, document, false);
      WriteGroupSortBy(writer, layout, document);
      WriteGanttSettings(writer, layout, document);
      // The selected filters are written before the available ones, and a filter may be in both.
      // On reading, the first occurrence makes the definition, and the second finds it by id and
      // adds nothing.
      WriteSelection(writer, layout.GetFilters(), layout.kind, document);
      WriteAvailableLayoutFilters(writer, document);
      WritePanes(writer, layout);
      writer.EndElement();
      WriteTaskRsrcFilterView(writer, layout, document);
      WriteHistogramSettings(writer, layout);
      WriteDateRange(writer, layout);
      break;
    case kWBS:
    case kProject:
    case kAssignment:
      // Three kinds share this order. Of them, the project layout alone adds its filter selection
      // and the assignment layout alone its date grid columns.
      WriteColumns(writer, "Columns", layout, ColumnFamily::kMain, document, false);
      WriteGroupSortBy(writer, layout, document);
      WriteGanttSettings(writer, layout, document);
      WritePanes(writer, layout);
      if (layout.kind == kProject) WriteSelection(writer, layout.GetFilters(), layout.kind, document);
      if (layout.kind == kAssignment)
        WriteColumns(writer, "DateGridFields", layout, ColumnFamily::kDateGrid, document, false);
      WriteDateRange(writer, layout);
      break;
    case kResource:
      WriteColumns(writer, "Columns", layout, ColumnFamily::kMain, document, false);
      WritePanes(writer, layout);
      break;
    case kLinear:
      // The project id is written only while the document has a project; otherwise the element is
      // left out and a reader doesn't set one.
      if (document.GetProjectCount() > 0) {
        if (auto* linear = dynamic_cast<view::LinearSchedulingLayout*>(&layout))
          WriteUnsigned(writer, "proj_id", linear->GetProjectId().value);
      }
      WriteDateRange(writer, layout);
      WriteLocationScale(writer, layout);
      WriteLinearSettings(writer, layout);
      break;
    case kProjectCost: WriteColumns(writer, "Columns", layout, ColumnFamily::kMain, document, false); break;
    default: break;
  }
  WriteLayoutPageSetup(writer, layout);
  writer.EndElement();
}

// Keeps apart two ways to fail: a file that could not be read or parsed returns the reader's own
// reason, and one that parsed but has another root gives kOtherRoot. The whole file is parsed for
// this, but no layout is made and the attributes are not examined; ReadLayoutTree checks those.
XmlReadFailure LayoutFileFailure(const std::string& utf8_path) {
  XmlReadFailure why = XmlReadFailure::kNone;
  const XmlDocument tree = ReadXmlFile(utf8_path, &why);
  if (!tree) return why;
  return ElementNameIs(xmlDocGetRootElement(tree.get()), "Layout") ? XmlReadFailure::kNone : XmlReadFailure::kOtherRoot;
}

}  // namespace

// Takes a PageSetup and not a layout, so it also serves a page setup held elsewhere. Elements
// other than these three are ignored, which lets ReadLayoutPageSetup pass on whatever it doesn't
// handle itself.
void ReadPageSetupChild(const xmlNode* element, PageSetup& setup) {
  if (ElementNameIs(element, "margins")) {
    ReadXmlMembers(element, setup, Members(kMargins));
  } else if (ElementNameIs(element, "header")) {
    ReadHeaderOrFooter(element, setup, true);
  } else if (ElementNameIs(element, "footer")) {
    ReadHeaderOrFooter(element, setup, false);
  }
}

void WritePageMargins(XmlWriter& writer, const PageSetup& setup) {
  WriteXmlElement(writer, "margins", setup, Members(kMargins));
}

// Header and footer are written even with no sections, each with its height and count, so a reader
// gets both values back.
void WritePageHeaderAndFooter(XmlWriter& writer, const PageSetup& setup) {
  WriteSections(writer, "header", setup.header_height, setup.header_section_count, setup.header_sections);
  WriteSections(writer, "footer", setup.footer_height, setup.footer_section_count, setup.footer_sections);
}

bool xml_layout_parser::is_layout_file(const std::wstring& path) const {
  return is_layout_file_utf8(ConvertWideToUtf8(path));
}

bool xml_layout_parser::is_layout_file_utf8(const std::string& path) const {
  return LayoutFileFailure(path) == XmlReadFailure::kNone;
}

XmlReadFailure xml_layout_parser::check_layout_file(const std::wstring& path) const {
  return LayoutFileFailure(ConvertWideToUtf8(path));
}

std::unique_ptr<Layout> xml_layout_parser::read_layout(const std::wstring& path, document::Document& document) const {
  return read_layout_utf8(ConvertWideToUtf8(path), document);
}

std::unique_ptr<Layout> xml_layout_parser::read_layout_utf8(const std::string& path,
                                                            document::Document& document) const {
  return ReadLayoutTree(ReadXmlFile(path), document);
}

std::unique_ptr<Layout> xml_layout_parser::read_layout_text(std::string_view bytes,
                                                            document::Document& document) const {
  return ReadLayoutTree(ReadXmlText(bytes), document);
}

// The layout is not const because the column and settings accessors used for writing hand out
// changeable pointers. The result is the text that write_layout would produce for the same layout
// and document.
std::optional<std::string> xml_layout_parser::layout_text(Layout& layout, const document::Document& document) const {
  XmlWriter writer;
  WriteLayoutElement(writer, layout, document);
  return writer.Finish();
}

bool xml_layout_parser::write_layout(Layout* layout, const std::wstring& path, const document::Document& document,
                                     int* error) const {
  // A null layout is answered before a writer exists, so neither the file nor `error` is touched.
  if (!layout) return false;
  XmlWriter writer;
  WriteLayoutElement(writer, *layout, document);
  return FinishAndWrite(writer, path, error);
}

}  // namespace primavera::settings
