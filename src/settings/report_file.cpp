/*
 * Turns a "Report" XML tree into a reports::Report and back. Reading runs from the root through
 * the sections to their tables, columns and filters; a table's record kind has to be known before
 * its columns, since fields are looked up by kind. Reading also changes the document's context:
 * filters it lacks are added there, and a table's selection only points at them. Writing walks the
 * same structure and builds the whole text in an XmlWriter before it goes to a file. Both
 * directions share the spelling tables below.
 */
#include "settings/report_file.h"

#include <iterator>

#include "catalog/field_catalog.h"
#include "model/document.h"
#include "reports/dcma14_criteria.h"
#include "settings/document_context.h"
#include "settings/filter_encoding.h"
#include "settings/layout_file.h"
#include "settings/xml_values.h"
#include "values/number_text.h"
#include "values/text_conversions.h"

namespace primavera::settings {

namespace {

using reports::PrimaveraTableChart;
using reports::Report;
using reports::ReportSection;
using reports::TableChart;
using reports::TableChartBase;
using view::FilterDefinition;

// The position of a text in these three tables is the number the model keeps, and the text is what
// files hold, so entries must not be moved or removed. For instance "chart" is 2 here, "resource"
// is 2 in kObjectKinds and "Pie" is 2 in kChartCategories.
constexpr std::wstring_view kSectionKinds[] = {L"prim_table", L"simple_table", L"chart", L"simple_chart"};
constexpr std::wstring_view kObjectKinds[] = {L"activity", L"wbs", L"resource", L"project"};
constexpr std::wstring_view kChartCategories[] = {
    L"",          L"Line",       L"Pie",        L"Pie3D",          L"Pyramid", L"Pyramid3D", L"Funnel",
    L"Funnel3D",  L"Column",     L"Bar",        L"Histogram",      L"Area",    L"Stock",     L"Bubble",
    L"LongData",  L"HistoricalLine", L"Polar",  L"Doughnut",       L"Doughnut3D", L"Torus3D", L"Ternary",
    L"Column3D",  L"Bar3D",      L"Line3D",     L"Area3D",         L"Surface3D", L"DoughnutNested", L"Table"};
// Criteria are written as this prefix and the criterion's id text.
constexpr std::wstring_view kCriterionPrefix = L"eDCMA14Criterion_";

// Compares exactly, case included: in kObjectKinds "wbs" gives 1 and "WBS" gives -1. The callers
// decide what -1 means for their table.
template <size_t N>
int32_t IndexOf(const std::wstring_view (&table)[N], std::wstring_view text) {
  for (size_t i = 0; i < N; ++i)
    if (table[i] == text) return static_cast<int32_t>(i);
  return -1;
}

// The sign is tested before the cast, because -1 as size_t would be a huge index. With the four
// section kinds, 3 gives "simple_chart", while -1 and 4 give an empty text.
template <size_t N>
std::wstring TextAt(const std::wstring_view (&table)[N], int32_t index) {
  return index >= 0 && static_cast<size_t>(index) < N ? std::wstring(table[index]) : std::wstring();
}

// A kind outside these four gives null, which makes ReadColumns keep the column as unresolved
// rather than drop it.
const FieldDescriptor* FindReportFieldByName(int32_t kind, std::wstring_view name, const FieldCatalog& catalog) {
  switch (kind) {
    case reports::object_activity: return catalog.FindActivityFieldByName(name);
    case reports::object_wbs: return catalog.FindWBSFieldByName(name);
    case reports::object_resource: return catalog.FindResourceFieldByName(name);
    case reports::object_project: return catalog.FindProjectFieldByName(name);
    default: return nullptr;
  }
}

// Needed for saving: a resolved column holds a field id while the file holds a field name, and the
// descriptor found here supplies that name.
const FieldDescriptor* FindReportFieldById(int32_t kind, int32_t id, const FieldCatalog& catalog) {
  switch (kind) {
    case reports::object_activity: return catalog.FindActivityField(id);
    case reports::object_wbs: return catalog.FindWBSField(id);
    case reports::object_resource: return catalog.FindResourceField(id);
    case reports::object_project: return catalog.FindProjectField(id);
    default: return nullptr;
  }
}

// Reads table.record_kind to choose the catalogue part, so the caller must have run ReadTableKind
// on the table first. Without a catalogue all columns end up unresolved.
void ReadColumns(const xmlNode* element, TableChartBase& table, const document::Document& document) {
  const FieldCatalog* catalog = document.field_catalog.get();
  for (const xmlNode* column : ElementChildren(element)) {
    if (!ElementNameIs(column, "Column")) continue;
    const std::optional<std::wstring> name = Attribute(column, "name");
    const std::optional<std::wstring> field_name = Attribute(column, "field");
    // "fieldType" only has to be present; its value is not used, as the value type comes from the
    // catalogue. A column without a "width" element keeps the width 0.
    if (!name || !field_name || !Attribute(column, "fieldType")) continue;
    double width = 0.0;
    for (const xmlNode* child : ElementChildren(column))
      if (ElementNameIs(child, "width")) width = ReadDoubleElement(child);
    const FieldDescriptor* field = catalog ? FindReportFieldByName(table.record_kind, *field_name, *catalog) : nullptr;
    // A resolved column takes its title from the catalogue, so the file's "name" matters only for
    // an unresolved one. A field that is known but not available counts as unresolved too, and its
    // caption, name and width are kept for the next save.
    if (field && field->available)
      table.AddColumn(field->GetTitle(), width, field->field_id, field->value_type);
    else
      table.AddUnresolvedColumn(*name, *field_name, width);
  }
}

// Without a "type" attribute the table keeps the kind it was built with. A "type" that is present
// but unknown sets -1 instead.
void ReadTableKind(const xmlNode* element, TableChartBase& table) {
  if (const std::optional<std::wstring> type = Attribute(element, "type"))
    table.record_kind = xml_report_parser::object_kind_from_text(*type);
}

// Fills the selection with pointers to filters held by the document's context. With no context
// there is nothing to hold them, and the selection stays empty.
void ReadTableFilters(const xmlNode* element, view::FilterSelection& selection, document::Document& document) {
  DocumentContext* context = document.owner;
  if (!context) return;
  for (const xmlNode* child : ElementChildren(element)) {
    const std::optional<FilterNameAndId> named = ReadFilterNameAndId(child);
    if (!named) continue;
    // The id decides: when the context already has this filter, its own definition is used and the
    // one in the file is ignored.
    if (FilterDefinition* found = context->FindActivityFilterById(named->id)) {
      selection.AddFilter(found);
      continue;
    }
    // The new filter goes into the context first, so that it has an owner before the selection
    // gets its raw pointer. One that is not usable stays in the context but is not selected.
    context->activity_filters.push_back(ReadNewFilter(child, *named, kActivityFilterFields, document));
    if (context->activity_filters.back()->usable) selection.AddFilter(context->activity_filters.back().get());
  }
}

// The kind is read from the attribute before the loop, because "Columns" may be the first child
// and needs it.
void ReadPrimaveraTable(const xmlNode* element, PrimaveraTableChart& table, document::Document& document) {
  ReadTableKind(element, table);
  for (const xmlNode* child : ElementChildren(element)) {
    if (ElementNameIs(child, "Columns")) {
      ReadColumns(child, table, document);
    } else if (ElementNameIs(child, "Filters")) {
      const std::optional<std::wstring> op = Attribute(child, "op");
      // Without "op" there is no way to know how the filters combine, so the whole element is
      // skipped and none of its filters reach the context.
      if (!op) continue;
      // The selection is set even if no filter could be added to it, so a table can have a
      // selection that is empty. A second "Filters" element would replace the first.
      auto selection = view::FilterSelection::Create(ParseLong(*op));
      ReadTableFilters(child, *selection, document);
      table.filters = std::move(selection);
    } else if (ElementNameIs(child, "Hierarchy")) {
      table.SetHierarchy(ReadIntElement(child));
    } else if (ElementNameIs(child, "ChartCategory")) {
      table.chart_category = xml_report_parser::chart_category_from_text(FirstChildText(child));
    }
  }
}

// Fills a freshly built section. A missing "type" leaves its kind as built, and an unknown one
// becomes prim_table. When an element occurs twice, the later one replaces what the earlier one
// set.
void ReadSection(const xmlNode* element, ReportSection& section, document::Document& document) {
  if (const std::optional<std::wstring> type = Attribute(element, "type"))
    section.kind = xml_report_parser::section_kind_from_text(*type);
  for (const xmlNode* child : ElementChildren(element)) {
    if (ElementNameIs(child, "Rect")) {
      // Starts from zeros, not from the default rectangle, so a side the file leaves out is 0. The
      // default is kept for a section with no "Rect" at all.
      auto rect = std::make_unique<reports::ReportRect>(reports::ReportRect{0, 0, 0, 0});
      for (const xmlNode* item : ElementChildren(child)) {
        if (ElementNameIs(item, "relativePosX")) rect->left = ReadFloatElement(item);
        else if (ElementNameIs(item, "relativePosY")) rect->top = ReadFloatElement(item);
        else if (ElementNameIs(item, "relativeWidth")) rect->width = ReadFloatElement(item);
        else if (ElementNameIs(item, "relativeHeight")) rect->height = ReadFloatElement(item);
      }
      section.rect = std::move(rect);
    } else if (ElementNameIs(child, "PrimaveraTable") || ElementNameIs(child, "PrimaveraChart")) {
      // Both element names fill the same member in the same way. Whether it is shown as a table or
      // a chart is not taken from the element name but from section.kind, set above.
      section.primavera_table = PrimaveraTableChart::Create(&document);
      ReadPrimaveraTable(child, *section.primavera_table, document);
    } else if (ElementNameIs(child, "SimpleTable") || ElementNameIs(child, "SimpleChart")) {
      section.table = std::make_unique<TableChart>();
      ReadTableKind(child, *section.table);
      for (const xmlNode* item : ElementChildren(child))
        if (ElementNameIs(item, "Columns")) ReadColumns(item, *section.table, document);
    }
  }
  // The whole report area for a section the file places nowhere.
  if (!section.rect) section.rect = std::make_unique<reports::ReportRect>();
}

// Changes limits the report already has and adds none. A criterion the file does not mention keeps
// the values the report was built with, and so does a comparator or passing limit missing from its
// element.
void ReadLimits(const xmlNode* element, reports::DCMA14Report& report) {
  for (const xmlNode* child : ElementChildren(element)) {
    if (!ElementNameIs(child, "CriterionLimit")) continue;
    const std::optional<std::wstring> text = Attribute(child, "for_criterion");
    if (!text) continue;
    // A criterion this program does not know is left out rather than taken for the first.
    const int32_t criterion = xml_report_parser::criterion_from_text(*text);
    reports::DCMA14CriterionLimit* limit = nullptr;
    for (auto& candidate : report.limits) {
      if (candidate.criterion == criterion) {
        limit = &candidate;
        break;
      }
    }
    if (!limit) continue;
    for (const xmlNode* item : ElementChildren(child)) {
      if (ElementNameIs(item, "comparator")) {
        limit->comparator = ReadIntElement(item);
      } else if (ElementNameIs(item, "passing_limit")) {
        limit->passing_limit = ReadDoubleElement(item);
        // The flag has to be cleared with the value, since the limit now holds a number read from
        // the file.
        limit->passing_limit_null = false;
      }
    }
  }
}

// The kind of report is settled from the root's attributes before any child is read, because the
// pass limits need a DCMA14Report to go into. Unknown children are passed over.
std::unique_ptr<Report> ReadReportTree(const XmlDocument& tree, document::Document& document, bool accept_dcma14) {
  if (!tree) return nullptr;
  const xmlNode* root = xmlDocGetRootElement(tree.get());
  if (!ElementNameIs(root, "Report")) return nullptr;
  const std::optional<std::wstring> ver = Attribute(root, "ver");
  const std::optional<std::wstring> view_type = Attribute(root, "viewType");
  // "ver" is only required to exist; its value is not compared with anything. A missing "name" is
  // accepted and gives an empty name.
  if (!ver || !view_type) return nullptr;
  const std::wstring name = Attribute(root, "name").value_or(std::wstring());
  std::unique_ptr<Report> report;
  // Both conditions must hold. With accept_dcma14 off, a file named "DCMA14" becomes an ordinary
  // report that keeps the name, and its "CiteriaLimits" are skipped below.
  if (accept_dcma14 && name == L"DCMA14")
    report = std::make_unique<reports::DCMA14Report>();
  else
    report = Report::Create();
  report->SetName(name);
  report->view_type = ParseLong(*view_type);
  for (const xmlNode* child : ElementChildren(root)) {
    if (ElementNameIs(child, "Sections")) {
      for (const xmlNode* item : ElementChildren(child)) {
        if (!ElementNameIs(item, "Section")) continue;
        auto section = std::make_unique<ReportSection>();
        ReadSection(item, *section, document);
        report->AddSection(std::move(section));
      }
    } else if (ElementNameIs(child, "PageSetup")) {
      for (const xmlNode* item : ElementChildren(child)) ReadPageSetupChild(item, *report->page_setup);
    } else if (ElementNameIs(child, "CiteriaLimits") && report->IsDCMA14Report()) {
      // The cast is valid only because IsDCMA14Report was tested in the condition.
      ReadLimits(child, static_cast<reports::DCMA14Report&>(*report));
    }
  }
  return report;
}

// Writes resolved columns first and unresolved ones after them. Both go through the same lambda,
// so the reader cannot tell them apart and tries each name in the catalogue again.
void WriteColumns(XmlWriter& writer, const TableChartBase& table, const document::Document& document) {
  const FieldCatalog* catalog = document.field_catalog.get();
  writer.StartElement("Columns");
  auto write = [&](const reports::ReportColumn& column, std::wstring_view field_name) {
    writer.StartElement("Column");
    writer.Attribute("name", column.caption);
    writer.Attribute("field", field_name);
    // Written empty but not to be removed: ReadColumns skips a column that lacks this attribute.
    writer.Attribute("fieldType", L"");
    WriteFloat(writer, "width", column.width);
    writer.EndElement();
  };
  for (const auto& column : table.columns) {
    const FieldDescriptor* field = catalog ? FindReportFieldById(table.record_kind, column->field_id, *catalog) : nullptr;
    if (field) write(*column, field->field_name);
  }
  for (const auto& column : table.unresolved_columns) write(*column, column->field_name);
  writer.EndElement();
}

// Also used for what was read from a "PrimaveraChart" element; the section's "type" attribute
// carries the difference. A table without a selection gets no "Filters" element and so reads back
// without one.
void WritePrimaveraTable(XmlWriter& writer, const PrimaveraTableChart& table, const document::Document& document) {
  writer.StartElement("PrimaveraTable");
  writer.Attribute("type", xml_report_parser::object_kind_text(table.record_kind));
  WriteColumns(writer, table, document);
  if (table.filters) {
    writer.StartElement("Filters");
    writer.Attribute("op", FormatIntText(table.filters->combine_mode));
    for (const FilterDefinition* definition : table.filters->filters) {
      // The definition is written in full, not just its name and id, so that a document whose
      // context lacks the filter can build it from the file.
      if (definition) WriteFilterElement(writer, definition->GetName(), *definition, kActivityFilterFields, document);
    }
    writer.EndElement();
  }
  WriteInt(writer, "Hierarchy", table.GetHierarchy());
  writer.TextElement("ChartCategory", xml_report_parser::chart_category_text(table.chart_category));
  writer.EndElement();
}

void WriteReportElement(XmlWriter& writer, const Report& report, const document::Document& document) {
  writer.StartElement("Report");
  // ReadReportTree refuses a root without "ver" or "viewType", so both must be written for the
  // file to be read again.
  writer.Attribute("ver", L"4.0");
  writer.Attribute("name", report.GetName());
  writer.Attribute("viewType", FormatIntText(report.view_type));
  writer.StartElement("Sections");
  for (const auto& section : report.sections) {
    writer.StartElement("Section");
    writer.Attribute("type", xml_report_parser::section_kind_text(section->kind));
    // A section without a rectangle gets no "Rect", and the reader then gives it the default one.
    if (const reports::ReportRect* rect = section->rect.get()) {
      writer.StartElement("Rect");
      WriteFloat(writer, "relativePosX", rect->left);
      WriteFloat(writer, "relativePosY", rect->top);
      WriteFloat(writer, "relativeWidth", rect->width);
      WriteFloat(writer, "relativeHeight", rect->height);
      writer.EndElement();
    }
    // Every table the section holds is written, whatever its kind, so that
    // the simple-table settings of a chart section survive a save.
    if (section->primavera_table) WritePrimaveraTable(writer, *section->primavera_table, document);
    if (section->table) {
      writer.StartElement("SimpleTable");
      writer.Attribute("type", xml_report_parser::object_kind_text(section->table->record_kind));
      WriteColumns(writer, *section->table, document);
      writer.EndElement();
    }
    writer.EndElement();
  }
  writer.EndElement();
  if (report.IsDCMA14Report()) {
    writer.StartElement("CiteriaLimits");
    for (const auto& limit : static_cast<const reports::DCMA14Report&>(report).limits) {
      writer.StartElement("CriterionLimit");
      writer.Attribute("for_criterion", xml_report_parser::criterion_text(limit.criterion));
      WriteInt(writer, "comparator", limit.comparator);
      WriteFloat(writer, "passing_limit", limit.passing_limit);
      writer.EndElement();
    }
    writer.EndElement();
  }
  if (report.page_setup) {
    writer.StartElement("PageSetup");
    WritePageMargins(writer, *report.page_setup);
    WritePageHeaderAndFooter(writer, *report.page_setup);
    writer.EndElement();
  }
  writer.EndElement();
}

}  // namespace

// An unknown text falls back to prim_table, so a section always gets a kind from the table.
int32_t xml_report_parser::section_kind_from_text(std::wstring_view text) {
  const int32_t kind = IndexOf(kSectionKinds, text);
  return kind < 0 ? reports::prim_table : kind;
}
std::wstring xml_report_parser::section_kind_text(int32_t kind) { return TextAt(kSectionKinds, kind); }
// Unlike the section kind there is no fallback here: an unknown text stays -1.
int32_t xml_report_parser::object_kind_from_text(std::wstring_view text) { return IndexOf(kObjectKinds, text); }
// "none" is not in kObjectKinds, so it reads back as -1.
std::wstring xml_report_parser::object_kind_text(int32_t kind) {
  return kind == reports::object_none ? L"none" : TextAt(kObjectKinds, kind);
}
// Unknown texts become 0, the value chart_category_text turns into an empty text. "Bar" gives 9
// and 9 gives "Bar" again.
int32_t xml_report_parser::chart_category_from_text(std::wstring_view text) {
  const int32_t category = IndexOf(kChartCategories, text);
  return category < 0 ? 0 : category;
}
std::wstring xml_report_parser::chart_category_text(int32_t category) {
  return category >= 1 ? TextAt(kChartCategories, category) : std::wstring();
}
// The prefix must match exactly, and the prefix alone gives -1 without a lookup. Only what follows
// it is passed to CriterionFromIdText.
int32_t xml_report_parser::criterion_from_text(std::wstring_view text) {
  if (!text.starts_with(kCriterionPrefix)) return -1;
  const std::wstring_view id = text.substr(kCriterionPrefix.size());
  return id.empty() ? -1 : reports::CriterionFromIdText(id);
}

// A criterion without an id text gives an empty text rather than the bare prefix; both would read
// back as -1.
std::wstring xml_report_parser::criterion_text(int32_t criterion) {
  const std::wstring id = reports::CriterionIdText(criterion);
  return id.empty() ? std::wstring() : std::wstring(kCriterionPrefix) + id;
}

bool xml_report_parser::is_report_file(const std::wstring& path) const {
  return is_report_file_utf8(ConvertWideToUtf8(path));
}

// Tests only the root's name, so a file can pass here and still be refused by read_report for
// lacking "ver" or "viewType".
bool xml_report_parser::is_report_file_utf8(const std::string& path) const {
  const XmlDocument tree = ReadXmlFile(path);
  return tree && ElementNameIs(xmlDocGetRootElement(tree.get()), "Report");
}

std::unique_ptr<Report> xml_report_parser::read_report(const std::wstring& path, document::Document& document,
                                                       bool accept_dcma14) const {
  return read_report_utf8(ConvertWideToUtf8(path), document, accept_dcma14);
}

// The reason for a failed read is not asked for, so an unreadable file and a wrong root both come
// back as null.
std::unique_ptr<Report> xml_report_parser::read_report_utf8(const std::string& path, document::Document& document,
                                                            bool accept_dcma14) const {
  return ReadReportTree(ReadXmlFile(path), document, accept_dcma14);
}

std::unique_ptr<Report> xml_report_parser::read_report_text(std::string_view bytes, document::Document& document,
                                                            bool accept_dcma14) const {
  return ReadReportTree(ReadXmlText(bytes), document, accept_dcma14);
}

// Gives no text when any step of the writer failed, never a partial one.
std::optional<std::string> xml_report_parser::report_text(const Report& report,
                                                          const document::Document& document) const {
  XmlWriter writer;
  WriteReportElement(writer, report, document);
  return writer.Finish();
}

// A null report returns false at once and leaves *error as it was.
bool xml_report_parser::write_report(const Report* report, const std::wstring& path,
                                     const document::Document& document, int* error) const {
  if (!report) return false;
  XmlWriter writer;
  WriteReportElement(writer, *report, document);
  return FinishAndWrite(writer, path, error);
}

}  // namespace primavera::settings
