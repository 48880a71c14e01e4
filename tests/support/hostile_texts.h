#pragma once
// Test and bench support: text files a reader must refuse or read in time
// and memory linear in their size, made at the size the caller asks for.
// Layout XML with a declared entity, and P6 layout files of long escapes,
// many filters and deep nesting.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace primavera::testing {

// A layout file declaring one entity of `entity_chars` characters, named
// `uses` times in one column title, or with `in_attributes` once in each of
// `uses` bar names.
inline std::string EntityLayoutXml(size_t entity_chars, size_t uses, bool in_attributes) {
  std::string xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE Layout [<!ENTITY e \"" + std::string(entity_chars, 'x') +
                    "\">]>\n<Layout name=\"L\" type=\"1\" ver=\"4.0\">";
  if (in_attributes) {
    xml += "<GanttSettings><GanttBars>";
    for (size_t k = 0; k < uses; ++k) xml += "<GanttBar name=\"&e;\"/>";
    xml += "</GanttBars></GanttSettings>";
  } else {
    xml += "<Columns><Column field=\"wbs_name\"><width>120</width><title>";
    for (size_t k = 0; k < uses; ++k) xml += "&e;";
    xml += "</title><use_title>1</use_title></Column></Columns>";
  }
  return xml + "</Layout>\n";
}

// An activity layout with one column whose title is `escapes` percent
// escapes (UTF-8 pairs and single bytes in turn).
inline std::string PlfEscapedTitle(size_t escapes) {
  std::string title;
  title.reserve(escapes * 4);
  for (size_t k = 0; k < escapes; ++k) title += k % 2 ? "%41" : "%C3%A9";
  return "(0||Root(view_type|VP_ACT|view_name|Titles)((0||TaskView()((0||Columns()((0||task_name(width|90|"
         "column_title|" +
         title + "|use_title|Y)())))))))";
}

// An activity layout whose available filters are `count` filters of ids of
// their own.
inline std::string PlfManyFilters(size_t count) {
  std::string text =
      "(0||Root(view_type|VP_ACT|view_name|Filters)((0||TaskView()((0||AvailableLayoutFilters()((0||G()(";
  for (size_t k = 0; k < count; ++k) {
    const std::string n = std::to_string(k + 1);
    text += "(0||F(filter_id|" + n + "|filter_name|Filter " + n + ")())";
  }
  return text + "))))))))";
}

// An activity layout whose columns list sits `depth` elements down, with
// `columns` columns in the innermost list.
inline std::string PlfDeepNesting(size_t depth, size_t columns) {
  std::string text = "(0||Root(view_type|VP_ACT|view_name|Deep)(";
  for (size_t k = 0; k < depth; ++k) text += "(0||N(a|b)(";
  for (size_t k = 0; k < columns; ++k) text += "(0||task_name(width|90)())";
  for (size_t k = 0; k < depth; ++k) text += "))";
  return text + "))";
}


// ---- XER files --------------------------------------------------------------

// An XER whose header line ends and then `bytes` more without a line end.
inline std::string XerWithoutLineEnds(size_t bytes) {
  std::string text = "ERMHDR\t8.2\n%T\tTASK\t";
  text.append(bytes, 'x');
  return text;
}

// An XER of `rows` minimal TASK rows (an id each), lines ended by `eol`.
inline std::string XerMinimalTaskRows(size_t rows, const std::string& eol) {
  std::string text = "ERMHDR\t8.2" + eol + "%T\tTASK" + eol + "%F\ttask_id" + eol;
  text.reserve(text.size() + rows * (12 + eol.size()));
  for (size_t k = 1; k <= rows; ++k) text += "%R\t" + std::to_string(k) + eol;
  return text + "%E" + eol;
}

// An XER of `depth` activity, project and resource code values each, every
// one the child of the one before (with `chained` false, each at the top of
// its tree).
inline std::string XerCodeValueChains(size_t depth, bool chained = true) {
  std::string text = "ERMHDR\t20.12\t2024-01-05\tProject\tu\tUser\tdb\tPM\tUSD\n";
  text += "%T\tACTVTYPE\n%F\tactv_code_type_id\tactv_code_type\n%R\t1\tPhase\n";
  text += "%T\tPCATTYPE\n%F\tproj_catg_type_id\tproj_catg_type\n%R\t1\tRegion\n";
  text += "%T\tRCATTYPE\n%F\trsrc_catg_type_id\trsrc_catg_type\n%R\t1\tSkill\n";
  for (const char* table : {"ACTVCODE\n%F\tactv_code_id\tparent_actv_code_id\tactv_code_type_id\tshort_name",
                            "PCATVAL\n%F\tproj_catg_id\tparent_proj_catg_id\tproj_catg_type_id\tproj_catg_short_name",
                            "RCATVAL\n%F\trsrc_catg_id\tparent_rsrc_catg_id\trsrc_catg_type_id\trsrc_catg_short_name"}) {
    text += std::string("%T\t") + table + "\n";
    for (size_t k = 1; k <= depth; ++k)
      text += "%R\t" + std::to_string(k) + "\t" + (chained && k > 1 ? std::to_string(k - 1) : "") + "\t1\tab\n";
  }
  return text;
}

// An XER of one activity code value whose short name is `parent_chars`
// characters and `count` values below it; with `every_kind`, project and
// resource code values of the same shape too.
inline std::string XerCodeValuesBelowOne(size_t count, size_t parent_chars, bool every_kind = false) {
  std::string text = "ERMHDR\t20.12\t2024-01-05\tProject\tu\tUser\tdb\tPM\tUSD\n";
  text += "%T\tACTVTYPE\n%F\tactv_code_type_id\tactv_code_type\n%R\t1\tPhase\n";
  std::vector<std::string> tables = {"ACTVCODE\n%F\tactv_code_id\tparent_actv_code_id\tactv_code_type_id\tshort_name"};
  if (every_kind) {
    text += "%T\tPCATTYPE\n%F\tproj_catg_type_id\tproj_catg_type\n%R\t1\tRegion\n";
    text += "%T\tRCATTYPE\n%F\trsrc_catg_type_id\trsrc_catg_type\n%R\t1\tSkill\n";
    tables.push_back("PCATVAL\n%F\tproj_catg_id\tparent_proj_catg_id\tproj_catg_type_id\tproj_catg_short_name");
    tables.push_back("RCATVAL\n%F\trsrc_catg_id\tparent_rsrc_catg_id\trsrc_catg_type_id\trsrc_catg_short_name");
  }
  for (const std::string& table : tables) {
    text += "%T\t" + table + "\n%R\t1\t\t1\t" + std::string(parent_chars, 'p') + "\n";
    for (size_t k = 2; k <= count + 1; ++k) text += "%R\t" + std::to_string(k) + "\t1\t1\tab\n";
  }
  return text;
}

}  // namespace primavera::testing

// --- Escape keys and settings values in every form ---

namespace primavera::testing {

// A column title of `bytes` bytes holding every percent escape a layout
// file can hold in turn, again and again: every single byte, every two-byte
// UTF-8 sequence and the three-byte ones from U+2000 to U+21FF (the first
// round alone is 17 KB).
inline std::string PlfEveryEscapeTitle(size_t bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  const auto escape = [](std::string& to, unsigned byte) {
    to += '%';
    to += kDigits[byte >> 4];
    to += kDigits[byte & 15];
  };
  std::string round;
  for (unsigned b = 0; b < 256; ++b) escape(round, b);
  for (unsigned c = 0x80; c < 0x800; ++c) {
    escape(round, 0xC0 | c >> 6);
    escape(round, 0x80 | (c & 0x3F));
  }
  for (unsigned c = 0x2000; c < 0x2200; ++c) {
    escape(round, 0xE0 | c >> 12);
    escape(round, 0x80 | (c >> 6 & 0x3F));
    escape(round, 0x80 | (c & 0x3F));
  }
  std::string title;
  title.reserve(bytes + round.size());
  while (title.size() < bytes) title += round;
  title.resize(bytes);
  return "(0||Root(view_type|VP_ACT|view_name|Titles)((0||TaskView()((0||Columns()((0||task_name(width|90|"
         "column_title|" +
         title + "|use_title|Y)())))))))";
}

// The ASCII text as UTF-16 (little- or big-endian), after a byte order mark
// when asked: what a text editor saves when told to.
inline std::string AsUtf16(std::string_view ascii, bool little_endian, bool mark) {
  std::string wide;
  wide.reserve(2 * ascii.size() + 2);
  if (mark) wide += little_endian ? "\xFF\xFE" : "\xFE\xFF";
  for (const char c : ascii) {
    if (!little_endian) wide += '\0';
    wide += c;
    if (little_endian) wide += '\0';
  }
  return wide;
}

// An XML document declared as `encoding` whose root element `root` has
// `attributes` attributes, around `inner`.
inline std::string CrowdedElementXml(std::string_view encoding, std::string_view root, size_t attributes,
                                     std::string_view inner = "") {
  std::string xml = "<?xml version=\"1.0\" encoding=\"" + std::string(encoding) + "\"?>\n<" + std::string(root);
  for (size_t k = 0; k < attributes; ++k) xml += " a" + std::to_string(k) + "=\"1\"";
  return xml + ">" + std::string(inner) + "</" + std::string(root) + ">\n";
}

// EntityLayoutXml declared and saved as UTF-16.
inline std::string Utf16EntityLayoutXml(size_t entity_chars, size_t uses, bool in_attributes) {
  std::string xml = EntityLayoutXml(entity_chars, uses, in_attributes);
  xml.replace(0, xml.find("?>"), "<?xml version=\"1.0\" encoding=\"UTF-16\"");
  return AsUtf16(xml, true, true);
}

// A P6 XML export of one activity whose notebook note is `note` as the file
// holds it, after `prolog`.
inline std::string P6XmlWithNote(std::string_view note,
                                 std::string_view prolog = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") {
  return std::string(prolog) +
         "<APIBusinessObjects><Project><ObjectId>1</ObjectId>"
         "<Id>P</Id><Activity><ObjectId>1</ObjectId><ProjectObjectId>1</ProjectObjectId><Id>A</Id></Activity>"
         "<ActivityNote><ObjectId>1</ObjectId><ActivityObjectId>1</ActivityObjectId><ProjectObjectId>1"
         "</ProjectObjectId><Note>" +
         std::string(note) + "</Note></ActivityNote></Project></APIBusinessObjects>\n";
}

// The same whose note is `bytes` of text: one CDATA section of HTML-like
// text holding "<", "&" and ">", or (with `plain`) the same number of
// letters as plain text.
inline std::string P6XmlLongNote(size_t bytes, bool plain,
                                 std::string_view prolog = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") {
  static constexpr std::string_view kMarkup = "<p>A &amp; B > C</p>\n";
  std::string text;
  text.reserve(bytes + kMarkup.size());
  if (plain)
    text.assign(bytes, 'n');
  else
    while (text.size() < bytes) text += kMarkup;
  text.resize(bytes);
  return P6XmlWithNote(plain ? text : "<![CDATA[" + text + "]]>", prolog);
}

}  // namespace primavera::testing
