#pragma once
// The view of one custom report: a table grid or a chart for each section
// of the report, placed at the section's percentages of the client area and
// filled from the report engine, under the report's name. The report is not
// owned: it belongs to the document context's custom report list, and the
// frame gives the view its report again (by the name the view keeps) after
// another schedule is opened, or none when the list no longer holds it.
//
// A rebuild is the four steps DeleteSectionControls, CreateSectionControls,
// FillSectionControls and LayoutSectionControls, in this order; the frame
// runs them when it shows the view and after the wizard edited the report.

#include <cstdint>
#include <string>
#include <vector>

#include "reports/custom_report_layout.h"
#include "reports/views/primavera_reports_view.h"

namespace primavera::reports {

// The report kind custom views answer: page headers name no fixed report.
inline constexpr int32_t kCustomReportKind = -1;

class PrimaveraCustomReportsView final : public PrimaveraReportsView {
 public:
  PrimaveraCustomReportsView();

  // Remembers the report and a copy of its name, the view's title.
  void SetReport(Report* report) override;
  const std::wstring& GetTitle() const { return layout_.GetTitle(); }
  // Before the report goes with its document context: no controls and no
  // report, the title kept for the next one.
  void ForgetReport();
  int32_t GetReportKind() const override { return kCustomReportKind; }

  void DeleteSectionControls();
  void CreateSectionControls();
  void FillSectionControls();
  void LayoutSectionControls();
  // The four steps.
  void RebuildSections();

  void InitControls() override;
  // A rebuild: the rows come anew from the engine.
  void RefreshContent() override { RebuildSections(); }
  // The section controls go with the tables they showed.
  void ClearContent() override { DeleteSectionControls(); }
  void LayoutControls() override { LayoutSectionControls(); }

  // The messages printing on a page whose body is `body` (screen pixels)
  // gives before it prints: 549 once when a table has too little room for
  // its rows.
  std::vector<int32_t> PrintMessages(const FloatRect& body) const;

  const CustomReportLayout& GetLayout() const { return layout_; }

 private:
  PixelRect ClientRect() const;
  void SetUpChart(ReportChartControl& chart, const ReportSection& section);

  CustomReportLayout layout_;
  // One control per entry of the layout's sections, in their order.
  std::vector<wxWindow*> controls_;
};

}  // namespace primavera::reports
