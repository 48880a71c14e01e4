#pragma once
// The cells of the report table grid as the grid asks for them: each text
// from the grid's view::ReportGrid, and one shared attribute per kind of
// cell (a record's, a band's bold one, the first cell of a tree row, an
// indicator picture), so a table of 100,000 rows costs nothing per cell
// until its row comes into view. The row and column counts follow what the
// grid was told (its appends and deletes), the texts the model.
//
// The model must outlive the table. Threads: UI thread only.

#include <wx/grid.h>

#include <array>
#include <vector>

#include "views/reports/report_grid_model.h"

namespace primavera::reports {

class ReportGridTable final : public wxGridTableBase {
 public:
  // `cell_font`: the grid's cell font, which bands show bold; `dpi_scale`
  // sizes the indicator pictures.
  ReportGridTable(const view::ReportGrid* model, const wxFont& cell_font, float dpi_scale);
  ~ReportGridTable() override;
  ReportGridTable(const ReportGridTable&) = delete;
  ReportGridTable& operator=(const ReportGridTable&) = delete;

  // Remakes the indicator pictures when the scale changed.
  void SetDpiScale(float dpi_scale);

  int GetNumberRows() override { return static_cast<int>(rows_); }
  int GetNumberCols() override { return static_cast<int>(labels_.size()); }
  wxString GetValue(int row, int col) override;
  void SetValue(int, int, const wxString&) override {}
  bool IsEmptyCell(int row, int col) override;
  bool AppendRows(size_t count) override;
  bool DeleteRows(size_t pos, size_t count) override;
  bool AppendCols(size_t count) override;
  bool DeleteCols(size_t pos, size_t count) override;
  void SetColLabelValue(int col, const wxString& label) override;
  wxString GetColLabelValue(int col) override;
  wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind kind) override;

 private:
  // Within the rows the grid was told of.
  bool Shows(int row, int col) const;
  void Notify(int message, size_t first, size_t count);

  const view::ReportGrid* model_;
  size_t rows_ = 0;
  std::vector<wxString> labels_;
  float dpi_scale_ = 0;
  wxGridCellAttr* record_ = nullptr;
  wxGridCellAttr* band_ = nullptr;
  wxGridCellAttr* record_tree_ = nullptr;
  wxGridCellAttr* band_tree_ = nullptr;
  // Bitmaps 174 to 177.
  std::array<wxGridCellAttr*, 4> indicators_{};
};

}  // namespace primavera::reports
