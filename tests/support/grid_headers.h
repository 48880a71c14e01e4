#pragma once
// Test support: the column headers of a grid as its header renderer draws
// them, read back from a drawing that keeps its texts (SVG), and the check
// that each shows its whole title or its start and "…" within its column.

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/dcsvg.h>
#include <wx/grid.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/utf8.h"

namespace primavera::testing {

// The texts of an SVG drawing, in drawing order, with XML's escapes read.
inline std::vector<std::wstring> SvgTexts(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream whole;
  whole << in.rdbuf();
  const std::string svg = whole.str();
  std::vector<std::wstring> texts;
  for (size_t at = svg.find("<text"); at != std::string::npos; at = svg.find("<text", at + 1)) {
    const size_t begin = svg.find('>', at) + 1, end = svg.find("</text>", begin);
    if (begin == 0 || end == std::string::npos) break;
    std::string text = svg.substr(begin, end - begin);
    for (const auto& [escape, plain] : {std::pair<std::string, std::string>{"&lt;", "<"}, {"&gt;", ">"},
                                        {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}})
      for (size_t found = text.find(escape); found != std::string::npos; found = text.find(escape, found + 1))
        text.replace(found, escape.size(), plain);
    texts.push_back(::platform::Utf8ToWide(text));
  }
  return texts;
}

// What a column's header says as the grid draws it: the header renderer the
// grid draws with puts it into a drawing that keeps its texts.
inline std::wstring DrawnColumnTitle(wxGrid& grid, int col, const std::filesystem::path& file) {
  static const wxGridColumnHeaderRendererDefault plain;
  wxGridCellAttrProvider* provider = grid.GetTable()->GetAttrProvider();
  const wxGridColumnHeaderRenderer& renderer = provider != nullptr ? provider->GetColumnHeaderRenderer(col) : plain;
  {
    wxSVGFileDC dc(file.string(), grid.GetColSize(col), grid.GetColLabelSize());
    wxRect rect(0, 0, grid.GetColSize(col), grid.GetColLabelSize());
    renderer.DrawBorder(grid, dc, rect);
    int horizontal = 0, vertical = 0;
    grid.GetColLabelAlignment(&horizontal, &vertical);
    renderer.DrawLabel(grid, dc, grid.GetColLabelValue(col), rect, horizontal, vertical, wxHORIZONTAL);
  }
  std::wstring drawn;
  for (const std::wstring& text : SvgTexts(file)) drawn += text;
  return drawn;
}

// Each header of the grid shows its whole title or, when that does not fit
// its column, the title's start and an ellipsis within the column; the
// answer is how many were cut. The drawings go into `folder`.
inline int ExpectHeadersFitTheirColumns(wxGrid& grid, const std::filesystem::path& folder, const std::string& where) {
  int cut = 0;
  wxClientDC measure(grid.GetGridColLabelWindow());
  measure.SetFont(grid.GetLabelFont());
  for (int col = 0; col < grid.GetNumberCols(); ++col) {
    const std::wstring title = grid.GetColLabelValue(col).ToStdWstring();
    const std::wstring drawn = DrawnColumnTitle(grid, col, folder / ("header-" + std::to_string(col) + ".svg"));
    SCOPED_TRACE(where + " column " + std::to_string(col) + " \"" + ::platform::WideToUtf8(title) + "\" drawn \"" +
                 ::platform::WideToUtf8(drawn) + "\"");
    if (drawn == title) {
      EXPECT_LE(measure.GetTextExtent(wxString(title)).x, grid.GetColSize(col)) << "a whole title that does not fit";
      continue;
    }
    ++cut;
    if (drawn.empty()) {
      ADD_FAILURE() << "no title drawn";
      continue;
    }
    EXPECT_EQ(drawn.back(), L'\u2026') << "a cut title ends in an ellipsis";
    EXPECT_EQ(title.rfind(drawn.substr(0, drawn.size() - 1), 0), 0u) << "a cut title keeps its start";
    EXPECT_LE(measure.GetTextExtent(wxString(drawn)).x, grid.GetColSize(col));
  }
  return cut;
}

}  // namespace primavera::testing
