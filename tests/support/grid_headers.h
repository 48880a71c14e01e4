#pragma once
// Test support: the column headers of a grid as its header renderer draws
// them, read back from a drawing that keeps its texts (SVG), and the check
// that each shows its whole title or its start and "…" within its column;
// the same of the cells' texts.

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/dcsvg.h>
#include <wx/grid.h>

#include <algorithm>
#include <filesystem>
#include <functional>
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

// The attributes the grid draws a cell with (its own, its column's and the
// grid's merged), which wxGrid keeps to itself and its subclasses; the
// caller releases them.
inline wxGridCellAttr* DrawnCellAttr(const wxGrid& grid, int row, int col) {
  struct Access : wxGrid {
    using wxGrid::GetCellAttr;
  };
  wxGridCellAttr* (wxGrid::*get)(int, int) const = &Access::GetCellAttr;
  return (grid.*get)(row, col);
}

// A text drawn in `width` pixels shows whole, or its start and "…" within
// the width; true when it is cut.
inline bool ExpectWholeOrEllipsized(const std::wstring& text, const std::wstring& drawn, const wxDC& measure,
                                    int width) {
  if (drawn == text) {
    EXPECT_LE(measure.GetTextExtent(wxString(text)).x, width) << "a whole text that does not fit";
    return false;
  }
  if (drawn.empty()) {
    ADD_FAILURE() << "nothing drawn";
    return true;
  }
  EXPECT_EQ(drawn.back(), L'\u2026') << "a cut text ends in an ellipsis";
  EXPECT_EQ(text.rfind(drawn.substr(0, drawn.size() - 1), 0), 0u) << "a cut text keeps its start";
  EXPECT_LE(measure.GetTextExtent(wxString(drawn)).x, width);
  return true;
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
    if (ExpectWholeOrEllipsized(title, drawn, measure, grid.GetColSize(col))) ++cut;
  }
  return cut;
}

// Each text cell of the grid's first `rows` rows shows its whole text or,
// drawn by a renderer of texts that ends a text too long for its cell in
// "…", its start; `whole` says which cells must not be cut (the ones the
// user edits).
inline void ExpectCellsFitTheirColumns(wxGrid& grid, int rows, const std::function<bool(int, int)>& whole,
                                       const std::string& where) {
  wxClientDC measure(grid.GetGridWindow());
  for (int row = 0; row < std::min(rows, grid.GetNumberRows()); ++row)
    for (int col = 0; col < grid.GetNumberCols(); ++col) {
      const std::wstring text = grid.GetCellValue(row, col).ToStdWstring();
      int rows_spanned = 0, cols_spanned = 0;
      // Covered by a merged cell to its left: not drawn.
      if (text.empty() || grid.GetCellSize(row, col, &rows_spanned, &cols_spanned) == wxGrid::CellSpan_Inside)
        continue;
      wxGridCellAttr* attr = DrawnCellAttr(grid, row, col);
      wxGridCellRenderer* renderer = attr->GetRenderer(&grid, row, col);
      // A tick or a picture: its value is no text to show.
      const bool texts = dynamic_cast<wxGridCellStringRenderer*>(renderer) != nullptr;
      const wxGridFitMode fit = attr->GetFitMode();
      const bool ellipsized = fit.IsSpecified() && !fit.IsClip() && !fit.IsOverflow();
      measure.SetFont(attr->GetFont());
      renderer->DecRef();
      attr->DecRef();
      if (!texts) continue;
      SCOPED_TRACE(where + " row " + std::to_string(row) + " column " + std::to_string(col) + " \"" +
                   ::platform::WideToUtf8(text) + "\"");
      // The renderer keeps a pixel clear on either side.
      const bool fits = measure.GetTextExtent(wxString(text)).x <= grid.CellToRect(row, col).width - 2;
      if (!fits) EXPECT_TRUE(ellipsized) << "a cut text that does not end in an ellipsis";
      if (whole && whole(row, col)) EXPECT_TRUE(fits) << "an edited cell cut";
    }
}

}  // namespace primavera::testing
