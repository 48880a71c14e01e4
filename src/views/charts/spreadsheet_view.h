#pragma once
// The time-phased spreadsheet right of the assignment table: for each of the
// table's rows one line per date-grid field of the layout, the field's value
// in every period of the layout's timescale, and a pinned column naming the
// fields. It owns no rows: rows, heights, selection and the cell cursor are
// the partner table's.
//
// The periods span the assignments' own dates. Scales without calendar
// periods of their own (7 and the financial scales 9 to 12) fall back to the
// nearest calendar scale, and every period step must move forward, so the
// period list always ends. Drawing touches only the rows and periods in the
// clip, found by arithmetic. A layout without date-grid fields shows rows
// one table line high with no values.
//
// The partner and the layout are not owned; both must outlive the view or
// be replaced first. UI thread only; the spreads it reads are ready once the
// document's background computation has ended (the frame waits for it).

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/draw/font_descriptor.h"
#include "values/date_value.h"
#include "views/tables/view.h"

namespace primavera::view {

class AssignmentUpdates;
struct DateRange;

// The calendar scale the spreadsheet builds its periods with.
int32_t SpreadsheetDateScale(int32_t date_scale);

class SpreadsheetView final : public View {
 public:
  explicit SpreadsheetView(document::Document* document);
  ~SpreadsheetView() override;

  ViewKind Kind() const override { return ViewKind::kSpreadsheet; }

  float GetContentWidth() override;
  float GetContentHeight() override;
  float GetRowHeight() override;
  RowList* GetVisibleRows() override;
  // The periods again.
  void Rebuild() override;
  void Draw(const FloatRect& client) override;
  Row* GetSelectedRow() override;
  void UpdateMetrics() override;
  CellCursor* GetCellCursor() override;
  bool GetEditableCell(uint64_t /*packedCell*/, EditableCell& /*cell*/) override { return false; }
  void SetLayout(Layout* layout) override { StoreLayout(layout); }
  // Selects the one row under the point; always answers false.
  bool OnLButtonDown(uint32_t flags, FloatPoint point) override;

  // The assignment table (not owned; null for none).
  void SetPartner(View* partner) { partner_ = partner; }
  View* GetPartner() const { return partner_; }
  // The progress-update store's view of the changes; null outside one.
  void SetUpdates(const AssignmentUpdates* updates) { updates_ = updates; }

  // Empty (null and blank) without periods.
  s_date GetFirstPeriodDate() const;
  s_date GetLastPeriodDate() const;
  // x of a date from the first period before scrolling, caption column
  // and origin; 64-bit differences.
  float DateToX(const s_date& date) const;
  // The date at an x of DateToX, to the second; empty without periods.
  s_date XToDate(float x) const;
  void BuildPeriods();
  s_date GetRangeStart() const;
  s_date GetRangeFinish() const;
  static std::wstring FormatPeriodLabel(const s_date& date, int32_t date_scale, bool minor);

  const std::vector<s_date>& GetPeriodDates() const { return period_dates_; }
  const std::vector<s_date>& GetMajorDates() const { return major_dates_; }
  float GetCaptionColumnWidth() const { return caption_width_; }
  void SetPrintOffset(int32_t offset) { print_offset_ = offset; }

 private:
  struct Frame;
  DateRange* Timescale() const;
  bool Ready() const;
  void DrawNonWorkShading(const Frame& frame);
  void DrawCells(const Frame& frame);
  void DrawHeader(const Frame& frame);
  void DrawFieldCaptions(const Frame& frame);
  void DrawCorner(const Frame& frame);
  // A row's progress-update colour in `marked`, its selection or band fill in
  // `filled`; answers the colour its texts take.
  RgbaColour DrawRowBackground(const Frame& frame, Row& row, const FloatRect& marked, const FloatRect& filled);

  std::vector<s_date> period_dates_;
  std::vector<s_date> major_dates_;
  std::unique_ptr<FontDescriptor> header_font_;
  std::unique_ptr<FontDescriptor> cell_font_;
  int64_t extra_cells_ = 5;
  float caption_width_ = 250;
  int32_t print_offset_ = 0;
  View* partner_ = nullptr;
  const AssignmentUpdates* updates_ = nullptr;
};

}  // namespace primavera::view
