#pragma once
// Test and bench support: .xlsx packages made with libgsf from the parts
// given, and the parts of a small workbook around the rows of its sheet,
// for packages a reader must refuse or read in linear time and memory.

#include <gsf/gsf-outfile-zip.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace primavera::testing {

// A part of a package: its text, then `repeats` times the filler (written
// in pieces, so a part of gigabytes is never held whole), then `tail`.
struct ZipPart {
  std::string text;
  size_t repeats = 0;
  std::string tail;
  std::string filler = " ";
};

// A zip package of the parts by path.
inline std::vector<uint8_t> ZipPackage(const std::map<std::string, ZipPart>& parts) {
  GsfOutput* memory = gsf_output_memory_new();
  GsfOutfile* zip = gsf_outfile_zip_new(memory, nullptr);
  std::map<std::string, GsfOutfile*> folders;
  auto write = [](GsfOutput* child, const std::string& text, size_t size) {
    gsf_output_write(child, size, reinterpret_cast<const guint8*>(text.data()));
  };
  for (const auto& [path, part] : parts) {
    GsfOutfile* parent = zip;
    size_t from = 0;
    for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', from)) {
      const std::string folder = path.substr(0, slash);
      if (!folders.count(folder))
        folders[folder] = GSF_OUTFILE(gsf_outfile_new_child(parent, path.substr(from, slash - from).c_str(), TRUE));
      parent = folders[folder];
      from = slash + 1;
    }
    GsfOutput* child = gsf_outfile_new_child(parent, path.substr(from).c_str(), FALSE);
    write(child, part.text, part.text.size());
    std::string chunk;
    while (!part.filler.empty() && chunk.size() < (size_t{1} << 20)) chunk += part.filler;
    const size_t per_chunk = part.filler.empty() ? 0 : chunk.size() / part.filler.size();
    for (size_t left = per_chunk ? part.repeats : 0; left > 0; left -= std::min(left, per_chunk))
      write(child, chunk, std::min(left, per_chunk) * part.filler.size());
    write(child, part.tail, part.tail.size());
    gsf_output_close(child);
    g_object_unref(child);
  }
  for (auto it = folders.rbegin(); it != folders.rend(); ++it) {
    gsf_output_close(GSF_OUTPUT(it->second));
    g_object_unref(it->second);
  }
  gsf_output_close(GSF_OUTPUT(zip));
  g_object_unref(zip);
  const guint8* bytes = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory));
  std::vector<uint8_t> out(bytes, bytes + gsf_output_size(memory));
  g_object_unref(memory);
  return out;
}

// The parts of a workbook whose sheet part holds `rows` in its sheetData
// and whose shared strings are the `strings` ("<si>" elements). With
// `sheets` above 1, that many sheets all name the one sheet part.
inline std::map<std::string, ZipPart> WorkbookParts(const std::string& rows, const std::string& strings = "",
                                                    size_t sheets = 1) {
  constexpr const char* kRels = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  std::string book =
      "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" xmlns:r=\"" + std::string(kRels) +
      "\"><sheets>";
  std::string book_rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
  for (size_t k = 1; k <= sheets; ++k) {
    const std::string n = std::to_string(k);
    book += "<sheet name=\"" + (k == 1 ? std::string("TASK") : "S" + n) + "\" sheetId=\"" + n + "\" r:id=\"s" + n +
            "\"/>";
    book_rels += "<Relationship Id=\"s" + n + "\" Type=\"" + kRels + "/worksheet\" Target=\"sheets/one.xml\"/>";
  }
  book += "</sheets></workbook>";
  book_rels += "<Relationship Id=\"t\" Type=\"" + std::string(kRels) + "/sharedStrings\" Target=\"strings.xml\"/>";
  book_rels += "</Relationships>";
  return {
      {"_rels/.rels",
       {"<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"r1\" Type=\"" +
        std::string(kRels) + "/officeDocument\" Target=\"book/main.xml\"/></Relationships>"}},
      {"book/main.xml", {book}},
      {"book/_rels/main.xml.rels", {book_rels}},
      {"book/strings.xml", {"<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">" + strings +
                            "</sst>"}},
      {"book/sheets/one.xml",
       {"<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" + rows +
        "</sheetData></worksheet>"}},
  };
}

// `count` rows from row `first` of `columns` cells that each name shared
// string 0, listed from the last column to the first when `backwards`.
inline std::string SharedStringRows(size_t count, size_t columns, bool backwards = false, size_t first = 1) {
  std::string rows;
  for (size_t r = first; r < first + count; ++r) {
    const std::string n = std::to_string(r);
    rows += "<row r=\"" + n + "\">";
    for (size_t k = 0; k < columns; ++k) {
      size_t c = backwards ? columns - k : k + 1;
      std::string letters;
      for (; c > 0; c = (c - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
      rows += "<c r=\"" + letters + n + "\" t=\"s\"><v>0</v></c>";
    }
    rows += "</row>";
  }
  return rows;
}


// ---- Large sheet parts -----------------------------------------------------

// A part of `bytes` random bytes, which do not pack: a package holding it is
// at least that large, and so is its bound on what its parts unpack to.
inline ZipPart IncompressiblePart(size_t bytes) {
  std::string noise(bytes, '\0');
  uint32_t state = 7;
  for (char& c : noise) {
    state = state * 1664525u + 1013904223u;
    c = static_cast<char>(state >> 24);
  }
  return {noise};
}

// The parts of a workbook whose one sheet part holds `rows` rows of every
// column's number cell (15 bytes of XML each, without references), then
// `tail_rows`; a part of many megabytes that packs a thousand times.
inline std::map<std::string, ZipPart> NumberCellRows(size_t rows, size_t columns, const std::string& tail_rows = "") {
  auto parts = WorkbookParts("");
  std::string row = "<row>";
  for (size_t c = 0; c < columns; ++c) row += "<c><v>1</v></c>";
  parts["book/sheets/one.xml"] = {
      "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>", rows,
      tail_rows + "</sheetData></worksheet>", row + "</row>"};
  return parts;
}

}  // namespace primavera::testing
