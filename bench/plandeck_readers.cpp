// plandeck-readers [--limit-mb N] [--seconds N] [CASE...]: the readers of
// outside files on hostile inputs a small file can hold: layout XML with a
// declared entity, .xlsx packages (a shared string named by many cells, very
// many cells, one sheet part named by many sheets, cells listed backwards, a
// part that unpacks to gigabytes), .xls streams (a far cell in every row,
// ROW and DBCELL records without cells), spreadsheet exports (data rows far
// below the titles, sheets declaring the largest size, one sheet named by
// many entries, many sheets), P6 layout files (long escapes, many
// filters, deep nesting, titles of every escape) and XML saved as UTF-16
// (entities in layouts, crowded elements in layouts, P6 XML and .xlsx
// parts); compound files whose directory is a chain or whose streams share
// one sector chain, sheet parts of number cells that unpack to gigabytes,
// XER files without line ends or of millions of minimal rows, code values
// each the child of the one before, and P6 XML notebook notes of one CDATA
// section of markup (beside plain text of the same size), and the P6 XML
// pass's other shapes (sections after a document type and in 8-bit
// encodings, text and sections in turn, references of millions of digits,
// a section of "=" read at one thread and in pieces). Each input is made
// in a process of its own and written to a file; another process reads it,
// so its peak memory is the read's own. Prints a line per case: its input size, the time of the
// read, the peak resident size and what the reader said. A read is stopped
// at the address-space limit (default 3,000 MB, 0 for none) or after the
// seconds (default 60), and the line says so. Files of numbers at the edge
// of a double say what their percent columns show.
//   plandeck-readers --seeds FOLDER writes each kind small (under the fuzz
// targets' 16 KB) into FOLDER/settings, FOLDER/workbook, FOLDER/xls,
// FOLDER/plf, FOLDER/p6xml, FOLDER/app_settings and FOLDER/xer.

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "bench_document.h"
#include "catalog/field_catalog.h"
#include "import/p6xml/document_xml.h"
#include "import/xer/document_xer.h"
#include "import/xls/document_xls.h"
#include "model/records.h"
#include "platform/parallel.h"
#include "platform/utf8.h"
#include "platform/xlsx/xlsx_workbook.h"
#include "plf/plf_file.h"
#include "progress/biff/excel_workbook.h"
#include "settings/document_context.h"
#include "settings/layout_file.h"
#include "support/hostile_numbers.h"
#include "support/hostile_texts.h"
#include "support/hostile_xls.h"
#include "support/hostile_xlsx.h"
#include "values/text_conversions.h"
#include "viewmodel/layout.h"

namespace {

namespace t = primavera::testing;

enum class Reader { kLayoutXml, kXlsx, kXls, kXlsExport, kPlf, kXer, kP6Xml };

struct Case {
  std::string name;
  Reader reader;
  std::function<std::string()> make;
  // A read of the file of its own instead of the reader's, when set.
  std::function<std::string(const std::filesystem::path&)> read = {};
};

std::string Bytes(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::string Xlsx(const std::map<std::string, t::ZipPart>& parts) { return Bytes(t::ZipPackage(parts)); }

// A shared string of `chars` characters.
std::string SharedString(size_t chars) { return "<si><t>" + std::string(chars, 's') + "</t></si>"; }

// A part of `megabytes` that does not pack: a package that holds it passes
// 4 MB, where the part bound is 1 GiB.
t::ZipPart Noise(size_t megabytes) {
  std::mt19937 random(7);
  std::string noise(megabytes << 20, '\0');
  for (char& c : noise) c = static_cast<char>(random());
  return {noise};
}

// A package of a sheet part of `blanks` spaces.
std::string ZipBomb(size_t blanks) {
  auto parts = t::WorkbookParts("");
  parts["book/sheets/one.xml"] = {"<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">",
                                  blanks, "<sheetData/></worksheet>"};
  parts["pad.bin"] = Noise(4);
  return Xlsx(parts);
}

// A package of `rows` full rows of number cells (15 bytes of XML each, no
// reference), which pack a thousand times.
std::string ManyCells(size_t rows) {
  auto parts = t::WorkbookParts("");
  std::string row = "<row>";
  for (uint32_t c = 0; c < platform::xlsx::kMaxColumns; ++c) row += "<c><v>1</v></c>";
  parts["book/sheets/one.xml"] = {
      "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>", rows,
      "</sheetData></worksheet>", row + "</row>"};
  parts["pad.bin"] = Noise(3);
  return Xlsx(parts);
}

// A spreadsheet export file of those sheets.
std::string Export(const std::vector<t::ExportSheet>& sheets) {
  const auto scratch = std::filesystem::temp_directory_path() / ("plandeck-export-" + std::to_string(::getpid()));
  return t::ExportFileBytes(scratch, t::ExportStream(sheets));
}

std::vector<t::ExportSheet> ManySheets(uint32_t count) {
  auto sheets = t::ExportSheetsWithRowAt(2);
  t::AddLargeDeclaredSheets(sheets, count);
  return sheets;
}

// A package (4 MB of noise beside, for a part bound of 1 GiB) whose one
// sheet part is `megabytes` of full rows of number cells.
std::string NumberCellPackage(size_t megabytes) {
  auto parts = t::NumberCellRows((megabytes << 20) / (platform::xlsx::kMaxColumns * 15), platform::xlsx::kMaxColumns);
  parts["pad.bin"] = t::IncompressiblePart(size_t{4} << 20);
  return Xlsx(parts);
}

std::vector<Case> Cases() {
  std::vector<Case> cases = {
      {"layout_entity_title_1000", Reader::kLayoutXml, [] { return t::EntityLayoutXml(100000, 1000, false); }},
      {"layout_entity_title_10000", Reader::kLayoutXml, [] { return t::EntityLayoutXml(100000, 10000, false); }},
      {"layout_entity_attributes_10000", Reader::kLayoutXml, [] { return t::EntityLayoutXml(100000, 10000, true); }},
      {"xlsx_shared_string_100000_cells", Reader::kXlsx,
       [] { return Xlsx(t::WorkbookParts(t::SharedStringRows(10000, 10), SharedString(50000))); }},
      {"xlsx_49m_cells", Reader::kXlsx, [] { return ManyCells(3000); }},
      {"xlsx_one_part_200_sheets", Reader::kXlsx,
       [] { return Xlsx(t::WorkbookParts(t::SharedStringRows(2000, 20), SharedString(100), 200)); }},
      {"xlsx_cells_in_order", Reader::kXlsx,
       [] { return Xlsx(t::WorkbookParts(t::SharedStringRows(30, 16384), SharedString(1))); }},
      {"xlsx_cells_backwards", Reader::kXlsx,
       [] { return Xlsx(t::WorkbookParts(t::SharedStringRows(30, 16384, true), SharedString(1))); }},
      {"xlsx_zip_bomb", Reader::kXlsx, [] { return ZipBomb(size_t{1200} << 20); }},
      {"xls_far_cell_per_row", Reader::kXls, [] { return Bytes(t::FarCellStream(65536, 255)); }},
      {"xls_row_dbcell_pairs", Reader::kXls, [] { return Bytes(t::RowDbCellStream(100000)); }},
      {"export_rows_at_65535", Reader::kXlsExport, [] { return Export(t::ExportSheetsWithRowAt(65535)); }},
      {"export_declared_65536_rows", Reader::kXlsExport,
       [] { return Export(t::ExportSheetsWithRowAt(0, platform::biff8::kMaxRows)); }},
      {"export_task_sheet_named_20000_times", Reader::kXlsExport,
       [] { return Export(t::ExportTaskSheetNamedOften(20000, 20000)); }},
      {"export_30000_declared_sheets", Reader::kXlsExport, [] { return Export(ManySheets(30000)); }},
      {"export_256_field_columns_65000_rows", Reader::kXlsExport,
       [] { return Export(t::ExportWideTaskSheet(256, 65000)); }},
      {"plf_escapes_300k", Reader::kPlf, [] { return t::PlfEscapedTitle(66000); }},
      {"plf_escapes_900k", Reader::kPlf, [] { return t::PlfEscapedTitle(200000); }},
      {"plf_escapes_3m", Reader::kPlf, [] { return t::PlfEscapedTitle(666000); }},
      {"plf_filters_100000", Reader::kPlf, [] { return t::PlfManyFilters(100000); }},
      {"plf_nesting_254_7m", Reader::kPlf, [] { return t::PlfDeepNesting(254, 270000); }},
  };
  // Compound-file directories, sheet parts unpacked as read, XER indexes,
  // code-value chains.
  using Shape = t::DirectoryShape;
  const std::vector<Case> more = {
      {"compound_right_chain_12000", Reader::kXlsExport,
       [] { return t::HostileCompoundFile(12000, Shape::kRightChain); }},
      {"compound_right_chain_24000", Reader::kXlsExport,
       [] { return t::HostileCompoundFile(24000, Shape::kRightChain); }},
      {"compound_right_chain_100000", Reader::kXlsExport,
       [] { return t::HostileCompoundFile(100000, Shape::kRightChain); }},
      {"compound_child_chain_100000", Reader::kXlsExport,
       [] { return t::HostileCompoundFile(100000, Shape::kChildChain); }},
      {"compound_512_entries_one_chain", Reader::kXlsExport,
       [] { return t::HostileCompoundFile(512, Shape::kBalanced, 1536 << 10); }},
      {"compound_1024_entries_one_chain", Reader::kXlsExport,
       [] { return t::HostileCompoundFile(1024, Shape::kBalanced, 1536 << 10); }},
      {"xlsx_cells_part_450m", Reader::kXlsx, [] { return NumberCellPackage(450); }},
      {"xlsx_cells_part_900m", Reader::kXlsx, [] { return NumberCellPackage(900); }},
      {"xer_no_line_ends_32m", Reader::kXer, [] { return t::XerWithoutLineEnds(size_t{32} << 20); }},
      {"xer_no_line_ends_64m", Reader::kXer, [] { return t::XerWithoutLineEnds(size_t{64} << 20); }},
      {"xer_task_rows_cr_1m", Reader::kXer, [] { return t::XerMinimalTaskRows(1000000, "\r"); }},
      {"xer_task_rows_cr_2m", Reader::kXer, [] { return t::XerMinimalTaskRows(2000000, "\r"); }},
      {"xer_task_rows_lf_2m", Reader::kXer, [] { return t::XerMinimalTaskRows(2000000, "\n"); }},
      {"xer_code_chains_5000", Reader::kXer, [] { return t::XerCodeValueChains(5000); }},
      {"xer_code_chains_10000", Reader::kXer, [] { return t::XerCodeValueChains(10000); }},
      {"xer_code_chains_40000", Reader::kXer, [] { return t::XerCodeValueChains(40000); }},
      {"xer_codes_below_1_char_100000", Reader::kXer, [] { return t::XerCodeValuesBelowOne(100000, 1); }},
      {"xer_codes_below_4095_chars_100000", Reader::kXer, [] { return t::XerCodeValuesBelowOne(100000, 4095); }},
      {"xer_3_kinds_below_1_char_100000", Reader::kXer, [] { return t::XerCodeValuesBelowOne(100000, 1, true); }},
      {"xer_3_kinds_below_4095_chars_100000", Reader::kXer,
       [] { return t::XerCodeValuesBelowOne(100000, 4095, true); }},
  };
  cases.insert(cases.end(), more.begin(), more.end());
  return cases;
}

// --- Encodings that hide markup, escape-dense titles, numbers past range ---

// A package whose sheet part is UTF-16 with a root of `attributes` attributes.
std::string Utf16CrowdedSheet(size_t attributes) {
  auto parts = t::WorkbookParts("");
  parts["book/sheets/one.xml"] = {t::AsUtf16(t::CrowdedElementXml("UTF-16", "worksheet", attributes), true, true)};
  return Xlsx(parts);
}

// An export whose one activity's numbers are "nan", "inf" and past a double.
std::string NotFiniteNumbersExport() {
  return "<APIBusinessObjects><Project><ObjectId>1</ObjectId><Id>P</Id><Activity><ObjectId>1</ObjectId>"
         "<ProjectObjectId>1</ProjectObjectId><Id>A</Id><Status>In Progress</Status>"
         "<PhysicalPercentComplete>nan</PhysicalPercentComplete><PlannedDuration>inf</PlannedDuration>"
         "<RemainingDuration>1e309</RemainingDuration><ActualLaborUnits>-nan</ActualLaborUnits>"
         "</Activity></Project></APIBusinessObjects>";
}

// Every numeric key of the settings file at the top of 32 bits.
std::string NumbersAtTheTop() {
  std::string text;
  for (const char* key : {"unit_UnitOfTime", "unit_Decimals", "gridlines_VerticalScale", "gridlines_HorizontalScale",
                          "timescale_ExtraCells", "dateFormat_DateFormat", "TableRowHeight", "DetailTableRowHeight",
                          "TraceLogicZoom", "CodeDisplay", "ReportTableColumnMaxCount"})
    text += std::string(key) + ":4294967295\r\n";
  return text;
}

std::vector<Case> EncodingCases() {
  return {
      {"layout_utf16_entity_title_127k", Reader::kLayoutXml, [] { return t::Utf16EntityLayoutXml(50000, 5000, false); }},
      {"layout_utf16_entity_title_254k", Reader::kLayoutXml,
       [] { return t::Utf16EntityLayoutXml(100000, 10000, false); }},
      {"layout_utf16_crowded_40000", Reader::kLayoutXml,
       [] { return t::AsUtf16(t::CrowdedElementXml("UTF-16", "Layout", 40000), true, true); }},
      {"layout_utf16_crowded_80000", Reader::kLayoutXml,
       [] { return t::AsUtf16(t::CrowdedElementXml("UTF-16", "Layout", 80000), true, true); }},
      {"p6xml_utf16_crowded_40000", Reader::kP6Xml,
       [] { return t::AsUtf16(t::CrowdedElementXml("UTF-16", "APIBusinessObjects", 40000), true, true); }},
      {"p6xml_utf16_crowded_80000", Reader::kP6Xml,
       [] { return t::AsUtf16(t::CrowdedElementXml("UTF-16", "APIBusinessObjects", 80000), true, true); }},
      {"xlsx_utf16_crowded_sheet_40000", Reader::kXlsx, [] { return Utf16CrowdedSheet(40000); }},
      {"xlsx_utf16_crowded_sheet_80000", Reader::kXlsx, [] { return Utf16CrowdedSheet(80000); }},
      {"plf_every_escape_3_5m", Reader::kPlf, [] { return t::PlfEveryEscapeTitle(size_t{7} << 19); }},
      {"plf_every_escape_7m", Reader::kPlf, [] { return t::PlfEveryEscapeTitle(size_t{7} << 20); }},
  };
}

// --- Numbers at the edge of a double, refusals of small or streamed files ---

// The texts the percent columns of the activity table and of the steps
// table show: how many, and those that are no number.
std::string ShownPercents(primavera::document::Document& document) {
  size_t shown = 0;
  std::map<std::wstring, size_t> not_numbers;
  const auto look = [&](const std::wstring& text) {
    ++shown;
    if (text.find(L"inf") != std::wstring::npos || text.find(L"nan") != std::wstring::npos) ++not_numbers[text];
  };
  for (const auto& activity : document.task_list) {
    for (const int32_t field : {174, 177, 186, 187}) look(activity->GetFieldValue(field)->to_text());
    for (const auto* step : activity->steps) {
      look(step->complete_pct.to_text());
      look(step->weight_percent.to_text());
    }
  }
  std::string said = std::to_string(shown) + " percent texts, ";
  if (not_numbers.empty()) return said + "none inf or nan";
  for (const auto& [text, count] : not_numbers)
    said += platform::WideToUtf8(text) + " x" + std::to_string(count) + " ";
  return said;
}

// Reads an export and tells what its percent columns show.
template <typename Doc>
std::string ReadEdgeNumbers(const std::filesystem::path& path) {
  Doc document(nullptr);
  if (!document.LoadFromNarrowPath(path.string())) return "refused";
  return "read, " + ShownPercents(document);
}

// The file test of a P6 XML file and the load after it, as the window opens
// one.
std::string TestAndReadP6Xml(const std::filesystem::path& path) {
  std::string reason;
  const auto test = primavera::document::TestP6XmlFileUtf8(path.string(), reason);
  if (test == primavera::document::P6XmlFileTest::kOtherRoot) return "refused: not an export";
  if (test == primavera::document::P6XmlFileTest::kUnreadable) return "refused: " + reason;
  primavera::document::Document_xml document(nullptr);
  if (!document.LoadFromNarrowPath(path.string())) return "test passed, load refused: " + document.load_error();
  return "read, " + std::to_string(document.task_list.size()) + " activities";
}

// A small export (under the 1 KB the encoding look takes) in `encoding`.
std::string SmallExport(const char* encoding) {
  return "<?xml version=\"1.0\" encoding=\"" + std::string(encoding) +
         "\"?>\n<APIBusinessObjects><Project><ObjectId>1</ObjectId><Id>P</Id></Project></APIBusinessObjects>\n";
}

// A package whose one sheet part, past the size read as it is unpacked, is
// refused by the guard: UTF-16 from its first bytes, or an element of too
// many attributes after 100 MB of blanks.
std::string StreamedSheetPackage(bool utf16) {
  auto parts = t::WorkbookParts("");
  const std::string head = "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
  const std::string crowded = t::CrowdedElementXml("UTF-8", "row", 1001);
  const std::string row = crowded.substr(crowded.find("<row"));
  if (utf16)
    parts["book/sheets/one.xml"] = {t::AsUtf16(head, true, true), size_t{100} << 20,
                                    t::AsUtf16("</sheetData></worksheet>", true, false), std::string(" \0", 2)};
  else
    parts["book/sheets/one.xml"] = {head, size_t{100} << 20, row + "</sheetData></worksheet>"};
  parts["pad.bin"] = t::IncompressiblePart(size_t{1} << 20);
  return Xlsx(parts);
}

std::vector<Case> EdgeCases() {
  using primavera::document::Document_xer;
  using primavera::document::Document_xml;
  return {
      {"xer_edge_numbers", Reader::kXer, [] { return t::XerEdgeNumbers(t::EdgeActivities()); },
       ReadEdgeNumbers<Document_xer>},
      {"p6xml_edge_numbers", Reader::kP6Xml, [] { return t::P6XmlEdgeNumbers(t::EdgeActivities()); },
       ReadEdgeNumbers<Document_xml>},
      {"p6xml_small_utf16", Reader::kP6Xml, [] { return t::AsUtf16(SmallExport("UTF-16"), true, true); },
       TestAndReadP6Xml},
      {"p6xml_small_declared_utf16", Reader::kP6Xml, [] { return SmallExport("UTF-16"); }, TestAndReadP6Xml},
      {"p6xml_small_declared_utf32", Reader::kP6Xml, [] { return SmallExport("UTF-32"); }, TestAndReadP6Xml},
      {"xlsx_streamed_sheet_utf16", Reader::kXlsx, [] { return StreamedSheetPackage(true); }},
      {"xlsx_streamed_sheet_crowded_row", Reader::kXlsx, [] { return StreamedSheetPackage(false); }},
  };
}

// An export of 100,000 activities, one of them named by a section holding
// a "<" and a thousand "=".
std::string EqualsInSectionExport() {
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<APIBusinessObjects><Project><ObjectId>1</ObjectId>\n";
  for (int k = 1; k <= 100'000; ++k) {
    std::string name = "Activity " + std::to_string(k);
    if (k == 50'000) {
      name = "<![CDATA[a<b";
      for (int e = 0; e <= 1000; ++e) name += " =";
      name += ">]]>";
    }
    text += "<Activity><ObjectId>" + std::to_string(k) + "</ObjectId><ProjectObjectId>1</ProjectObjectId><Id>A" +
            std::to_string(k) + "</Id><Name>" + name + "</Name></Activity>\n";
  }
  return text + "</Project></APIBusinessObjects>\n";
}

// A notebook note of one CDATA section holding markup, 2 MB to 64 MB, and
// plain text of the same sizes beside it.
std::vector<Case> LongNoteCases() {
  std::vector<Case> cases;
  for (const bool plain : {false, true})
    for (const size_t megabytes : {2, 4, 8, 16, 32, 64})
      cases.push_back({std::string("p6xml_note_") + (plain ? "plain_" : "cdata_") + std::to_string(megabytes) + "m",
                       Reader::kP6Xml, [=] { return t::P6XmlLongNote(megabytes << 20, plain); }});
  return cases;
}

// What the P6 XML pass does beside: CDATA notes after a document type and in
// 8-bit encodings, 2 MB up to the most a text may hold; a note of text and
// sections in turn; character references of millions of digits, refused
// as the window opens the file; a section of a thousand "=" in an export
// large enough to be read in pieces, at one thread and at all.
std::vector<Case> PassCases() {
  std::vector<Case> cases;
  const std::pair<const char*, std::string> prologs[] = {
      {"doctype", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE APIBusinessObjects>\n"},
      {"windows1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n"},
      {"iso885915", "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>\n"},
  };
  constexpr size_t kMostText = 9'999'000;
  for (const auto& [name, prolog] : prologs)
    for (const size_t bytes : {size_t{2} << 20, size_t{4} << 20, size_t{8} << 20, kMostText})
      cases.push_back({std::string("p6xml_note_cdata_") + name + "_" +
                           (bytes == kMostText ? "9999k" : std::to_string(bytes >> 20) + "m"),
                       Reader::kP6Xml, [bytes, prolog = prolog] { return t::P6XmlLongNote(bytes, false, prolog); }});
  cases.push_back({"p6xml_note_text_and_sections_1m_times", Reader::kP6Xml, [] {
                     std::string note;
                     for (int k = 0; k < 1'000'000; ++k) note += "a<![CDATA[b]]>";
                     return t::P6XmlWithNote(note);
                   }});
  for (const size_t millions : {1, 2, 4})
    cases.push_back({"p6xml_reference_of_" + std::to_string(millions) + "m_digits", Reader::kP6Xml,
                     [millions] { return t::P6XmlWithNote("&#x" + std::string(millions * 1'000'000, '0') + "41;"); },
                     TestAndReadP6Xml});
  for (const unsigned threads : {1u, 0u})
    cases.push_back({std::string("p6xml_section_of_equals_threads_") + (threads ? "1" : "all"), Reader::kP6Xml,
                     EqualsInSectionExport, [threads](const std::filesystem::path& path) {
                       platform::SetThreadLimit(threads);
                       primavera::document::Document_xml document(nullptr);
                       if (!document.LoadFromNarrowPath(path.string())) return "refused: " + document.load_error();
                       return "read, " + std::to_string(document.task_list.size()) + " activities in " +
                              std::to_string(document.pieces_read()) + " pieces";
                     }});
  return cases;
}

// Each kind of input small, as seeds of the fuzz target that reads it.
void WriteSeeds(const std::filesystem::path& folder) {
  auto blank_sheet = t::WorkbookParts("");
  blank_sheet["book/sheets/one.xml"] = {
      "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">", size_t{4} << 20,
      "<sheetData/></worksheet>"};
  const std::string far_cell = "<row r=\"1048576\"><c r=\"XFD1048576\" t=\"s\"><v>0</v></c></row>";
  const std::pair<const char*, std::string> seeds[] = {
      {"settings/entity_title.xml", t::EntityLayoutXml(16, 8, false)},
      {"settings/entity_attributes.xml", t::EntityLayoutXml(16, 8, true)},
      {"workbook/inflated.xlsx", Xlsx(blank_sheet)},
      {"workbook/one_part_many_sheets.xlsx", Xlsx(t::WorkbookParts(t::SharedStringRows(3, 3), SharedString(4), 40))},
      {"workbook/out_of_order.xlsx",
       Xlsx(t::WorkbookParts(t::SharedStringRows(2, 40, true) + far_cell, SharedString(3)))},
      {"workbook/far_cells.xls", Bytes(t::FarCellStream(150, 255))},
      {"workbook/row_dbcell.xls", Bytes(t::RowDbCellStream(300))},
      {"xls/rows_at_65535.xls", Export(t::ExportSheetsWithRowAt(65535))},
      {"xls/declared_rows.xls", Export(t::ExportSheetsWithRowAt(2, platform::biff8::kMaxRows))},
      {"xls/task_sheet_named_often.xls", Export(t::ExportTaskSheetNamedOften(20, 200))},
      {"xls/declared_sheets.xls", Export(ManySheets(200))},
      {"plf/many_filters.plf", t::PlfManyFilters(250)},
      {"plf/long_escapes.plf", t::PlfEscapedTitle(2500)},
      {"plf/deep.plf", t::PlfDeepNesting(254, 4)},
      {"plf/byte_order_mark.plf", "\xEF\xBB\xBF\r\n" + t::PlfEscapedTitle(2)},
      {"xls/chained_directory.xls", t::HostileCompoundFile(30, t::DirectoryShape::kRightChain)},
      {"xls/nested_storages.xls", t::HostileCompoundFile(30, t::DirectoryShape::kChildChain)},
      {"xls/streams_sharing_a_chain.xls", t::HostileCompoundFile(20, t::DirectoryShape::kBalanced, 4096)},
      {"workbook/chained_directory.xls", t::HostileCompoundFile(30, t::DirectoryShape::kLeftChain)},
      {"xer/without_line_ends.xer", t::XerWithoutLineEnds(4000)},
      {"xer/task_rows_cr.xer", t::XerMinimalTaskRows(500, "\r")},
      {"xer/code_value_chains.xer", t::XerCodeValueChains(120)},
      // Encodings that hide markup from the looks, and escape-dense titles.
      {"settings/utf16_entity_title.xml", t::Utf16EntityLayoutXml(16, 8, false)},
      {"settings/utf16_crowded_element.xml", t::AsUtf16(t::CrowdedElementXml("UTF-16", "Layout", 700), true, true)},
      {"settings/utf7_declared.xml", t::CrowdedElementXml("UTF-7", "Layout", 3)},
      {"workbook/utf16_crowded_sheet.xlsx", Utf16CrowdedSheet(1100)},
      {"p6xml/utf16_crowded_root.xml",
       t::AsUtf16(t::CrowdedElementXml("UTF-16", "APIBusinessObjects", 700), true, true)},
      {"p6xml/not_finite_numbers.xml", NotFiniteNumbersExport()},
      {"plf/every_escape.plf", t::PlfEveryEscapeTitle(12000)},
      {"plf/utf16.plf", t::AsUtf16(t::PlfEscapedTitle(2), true, true)},
      {"app_settings/numbers_at_the_top.cfg", NumbersAtTheTop()},
      {"xer/edge_numbers.xer", t::XerEdgeNumbers(t::EdgeActivities())},
      {"p6xml/edge_numbers.xml", t::P6XmlEdgeNumbers(t::EdgeActivities())},
      {"p6xml/small_utf16.xml", t::AsUtf16(SmallExport("UTF-16"), true, true)},
      {"p6xml/small_declared_utf32.xml", SmallExport("UTF-32")},
      {"p6xml/cdata_note.xml", t::P6XmlLongNote(8000, false)},
  };
  for (const auto& [name, bytes] : seeds) {
    const auto path = folder / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::printf("%s: %zu bytes\n", name, bytes.size());
  }
}

// What the reader made of the bytes (read from `path`).
std::string Read(Reader reader, const std::string& bytes, const std::filesystem::path& path) {
  switch (reader) {
    case Reader::kLayoutXml: {
      DocumentContext context;
      auto document = std::make_unique<BenchDocument>(&context);
      BenchDocument* held = document.get();
      context.SetDocument(std::move(document));
      return primavera::settings::xml_layout_parser().read_layout_text(bytes, *held) ? "read" : "refused";
    }
    case Reader::kXlsx: {
      platform::xlsx::Workbook workbook;
      std::string error;
      const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
      if (!workbook.LoadBytes(std::span<const uint8_t>(data, bytes.size()), &error)) return "refused: " + error;
      size_t cells = 0;
      for (size_t s = 0; s < workbook.GetSheetCount(); ++s)
        for (const auto& row : workbook.GetSheet(s)->GetRows()) cells += row.size();
      return "read, " + std::to_string(workbook.GetSheetCount()) + " sheets, " + std::to_string(cells) + " cells";
    }
    case Reader::kXls: {
      XlsBiff::ExcelWorkbook workbook;
      workbook.LoadStream(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
      const XlsBiff::ExcelWorksheet* sheet = workbook.GetWorksheet(0);
      if (!sheet) return "no sheet";
      return "read, " + std::to_string(sheet->GetRowCount()) + " by " + std::to_string(sheet->GetColumnCount());
    }
    case Reader::kXlsExport: {
      primavera::document::Document_xls document(nullptr);
      if (!document.LoadFromNarrowPath(path.string())) return "refused: " + document.GetLoadError();
      return "read, " + std::to_string(document.task_list.size()) + " activities, " +
             std::to_string(document.rsrc_list.size()) + " resources, " +
             std::to_string(document.taskrsrc_list.size()) + " assignments";
    }
    case Reader::kXer: {
      primavera::document::Document_xer document(nullptr);
      if (!document.LoadFromPath(path.wstring())) return "refused: " + document.GetLoadResult().RefusalMessage();
      return "read, " + std::to_string(document.task_list.size()) + " activities, " +
             std::to_string(document.actvcode_list.size()) + " activity code values";
    }
    case Reader::kP6Xml: {
      primavera::document::Document_xml document(nullptr);
      if (!document.LoadFromNarrowPath(path.string())) return "refused: " + document.load_error();
      return "read, " + std::to_string(document.task_list.size()) + " activities";
    }
    case Reader::kPlf: {
      DocumentContext context;
      context.SetDocument(std::make_unique<BenchDocument>(&context));
      primavera::plf::PlfRefusal why = primavera::plf::PlfRefusal::kNone;
      if (context.ImportPlfLayoutText(bytes, &why)) return "read";
      static constexpr const char* kWhy[] = {"",        "unreadable", "too large",   "empty",           "too deep",
                                             "cut short", "cut in escape", "not a layout", "unknown view type"};
      const auto at = static_cast<size_t>(why);
      return std::string("refused: ") + (at < std::size(kWhy) ? kWhy[at] : "?");
    }
  }
  return {};
}

// Runs `work` in a child process; its exit status, and its resource use.
int InChild(const std::function<int()>& work, rusage& usage) {
  std::fflush(stdout);
  const pid_t child = ::fork();
  if (child == 0) std::_Exit(work());
  int status = 0;
  ::wait4(child, &status, 0, &usage);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  long limit_mb = 3000;
  unsigned seconds = 60;
  std::vector<std::string> wanted;
  for (int k = 1; k < argc; ++k) {
    const std::string arg = argv[k];
    if (arg == "--seeds" && k + 1 < argc) {
      WriteSeeds(argv[k + 1]);
      return 0;
    }
    if (arg == "--limit-mb" && k + 1 < argc) {
      limit_mb = std::atol(argv[++k]);
    } else if (arg == "--seconds" && k + 1 < argc) {
      seconds = static_cast<unsigned>(std::atoi(argv[++k]));
    } else {
      wanted.push_back(arg);
    }
  }
  const auto folder = std::filesystem::temp_directory_path() / ("plandeck-readers-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::vector<Case> cases = Cases();
  for (Case& c : EncodingCases()) cases.push_back(std::move(c));
  for (Case& c : EdgeCases()) cases.push_back(std::move(c));
  for (Case& c : LongNoteCases()) cases.push_back(std::move(c));
  for (Case& c : PassCases()) cases.push_back(std::move(c));
  for (const Case& c : cases) {
    if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), c.name) == wanted.end()) continue;
    const auto path = folder / c.name;
    rusage usage{};
    if (InChild(
            [&] {
              const std::string bytes = c.make();
              std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
              return 0;
            },
            usage) != 0) {
      std::printf("%s: the input could not be made\n", c.name.c_str());
      continue;
    }
    const auto input_kb = std::filesystem::file_size(path) / 1024;
    const auto start = std::chrono::steady_clock::now();
    const int status = InChild(
        [&] {
          // 0 for none (a sanitizer build maps far more than it uses).
          const rlimit memory{static_cast<rlim_t>(limit_mb) << 20, static_cast<rlim_t>(limit_mb) << 20};
          if (limit_mb > 0) ::setrlimit(RLIMIT_AS, &memory);
          ::alarm(seconds);
          std::ifstream in(path, std::ios::binary);
          const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
          const std::string said = c.read ? c.read(path) : Read(c.reader, bytes, path);
          std::printf("  %s\n", said.substr(0, 160).c_str());
          std::fflush(stdout);
          return 0;
        },
        usage);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    std::string outcome = "done";
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0) outcome = "failed, exit " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
      outcome = WTERMSIG(status) == SIGALRM ? "stopped after " + std::to_string(seconds) + " s"
                                            : "killed by signal " + std::to_string(WTERMSIG(status)) +
                                                  " (out of memory at the " + std::to_string(limit_mb) + " MB limit)";
    std::printf("%s: input_kb=%ju ms=%lld peak_mb=%ld %s\n", c.name.c_str(), static_cast<uintmax_t>(input_kb),
                static_cast<long long>(ms), usage.ru_maxrss / 1024, outcome.c_str());
    std::filesystem::remove(path);
  }
  std::filesystem::remove_all(folder);
  return 0;
}
