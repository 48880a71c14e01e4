// The custom report wizard in the main window on a real schedule: a report
// with a table section and a chart section created through Create Report,
// edited through Edit Report (Cancel first, which changes nothing), renamed
// and deleted on the File tab's Reports page; after each step the report
// files are read back and compared with the report in memory, and the report
// on screen is the one just finished. With PLANDECK_SHOT_DIR set every wizard
// page looked at, and the report shown after each Finish, is written there as
// a PNG.

#include <wx/textctrl.h>
#include <wx/tglbtn.h>

#include <algorithm>

#include "app/ribbon_lists.h"
#include "dialog_frame_fixture.h"
#include "dialogs/backstage/backstage_pages.h"
#include "dialogs/reports/report_wizard_dialog.h"
#include "platform/files.h"
#include "reports/report_definition.h"
#include "reports/views/primavera_custom_reports_view.h"
#include "reports/views/report_chart_control.h"
#include "reports/views/table_grid_control.h"
#include "settings/data_folders.h"
#include "settings/report_file.h"
#include "uikit/backstage_view.h"
#include "uikit/kit_grid.h"

namespace primavera::dialogs {
namespace {

class ReportWizardInFrame : public FrameDialogTest {
 protected:
  static fs::path ReportFile(const std::wstring& folder, const std::wstring& name) {
    return platform::PathFromWide(settings::GetDataFolderPath() + L"Reports/" + folder + L"/" + name + L".xml");
  }
  std::string TextOf(const reports::Report& report) {
    return settings::xml_report_parser().report_text(report, *Context().GetDocument()).value_or("");
  }
  // Both files of the report hold what the report in memory holds.
  void ExpectFilesReadBackEqual(const reports::Report& report) {
    for (const wchar_t* folder : {L"CUSTOM", L"ORG"}) {
      const fs::path path = ReportFile(folder, report.GetName());
      auto read =
          settings::xml_report_parser().read_report(platform::WideFromPath(path), *Context().GetDocument(), false);
      ASSERT_TRUE(read) << path;
      EXPECT_EQ(read->GetName(), report.GetName());
      EXPECT_EQ(TextOf(*read), TextOf(report)) << path;
    }
  }
  bool MenuHolds(const std::wstring& name) {
    const app::MenuEntries& menu = frame_->GetRuntimeMenu(app::kCustomReportsButton);
    return std::any_of(menu.begin(), menu.end(), [&](const app::MenuEntry& entry) { return entry.caption == name; });
  }
  // Drives the wizard the next command opens.
  void DriveWizard(std::function<void(ReportWizardDialog&)> steps) {
    Drive([steps](wxDialog& dialog) {
      auto* wizard = dynamic_cast<ReportWizardDialog*>(&dialog);
      ASSERT_NE(wizard, nullptr);
      wizard->Show();
      Settle();
      steps(*wizard);
      wizard->Hide();
    });
  }
  void PageShot(ReportWizardDialog& wizard, const std::string& name) {
    Settle();
    Shot(wizard, name);
  }
  std::wstring Name(const std::wstring& stem) { return stem + L" " + std::wstring(GetParam().begin(), GetParam().end()); }
  // The custom view on screen after Finish: the report's, in the Reports
  // category, one grid and one chart filled from its sections.
  reports::PrimaveraCustomReportsView* ExpectShown(const reports::Report& report, size_t chart_series,
                                                   const std::string& shot) {
    Settle();
    EXPECT_EQ(frame_->GetCurrentCategory(), app::kReportsCategory);
    reports::PrimaveraCustomReportsView* view = frame_->GetShownCustomReportView();
    EXPECT_NE(view, nullptr);
    if (view == nullptr) return nullptr;
    EXPECT_TRUE(view->IsShown());
    EXPECT_EQ(view->GetReport(), &report);
    EXPECT_EQ(view->GetTitle(), report.GetName());
    EXPECT_EQ(frame_->GetCurrentCustomReportName(), report.GetName());
    EXPECT_EQ(view->GetGrids().size(), 1u);
    EXPECT_EQ(view->GetCharts().size(), 1u);
    if (view->GetGrids().size() != 1 || view->GetCharts().size() != 1) return view;
    const reports::TableGridControl& grid = *view->GetGrids()[0];
    EXPECT_EQ(grid.GetNumberCols(), static_cast<int>(report.sections[0]->primavera_table->columns.size()));
    EXPECT_GT(grid.GetNumberRows(), 1);
    const view::ReportChart& chart = view->GetCharts()[0]->GetChart();
    EXPECT_EQ(chart.category, report.sections[1]->primavera_table->chart_category);
    EXPECT_EQ(chart.series.size(), chart_series);
    Shot(*view, shot);
    return view;
  }
  bool Enabled(int id) {
    wxUpdateUIEvent state(id);
    frame_->ProcessWindowEvent(state);
    return !state.GetSetEnabled() || state.GetEnabled();
  }
};

TEST_P(ReportWizardInFrame, CreatesEditsRenamesAndDeletesACustomReport) {
  const std::wstring name = Name(L"Costs by WBS");
  const std::wstring renamed = Name(L"WBS costs (renamed)");

  // Create: layout 5, a table of two columns grouped by WBS and a chart of
  // one column as columns.
  DriveWizard([&](ReportWizardDialog& wizard) {
    EXPECT_EQ(wizard.PageCount(), 2u);
    wizard.UserTypeName(name + L"/:");
    auto* edit = dynamic_cast<wxTextCtrl*>(wizard.FindWindow(2114));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetValue().ToStdWstring(), name) << "characters a file name cannot hold never reach the name";
    wizard.UserChooseLayout(5);
    EXPECT_EQ(wizard.PageCount(), 3u);
    EXPECT_TRUE(dynamic_cast<wxToggleButton*>(wizard.FindWindow(1259))->GetValue());
    EXPECT_FALSE(dynamic_cast<wxToggleButton*>(wizard.FindWindow(1257))->GetValue());
    PageShot(wizard, "report-wizard-layout.png");
    wizard.PressNext();
    ASSERT_EQ(wizard.CurrentPage(), 1u);
    ReportSectionPage& table = *wizard.SectionPage(0);
    // Next without a column stays.
    wizard.PressNext();
    EXPECT_EQ(wizard.CurrentPage(), 1u);
    EXPECT_TRUE(wizard.FindWindow(2223) != nullptr);
    table.UserSelectAvailable({0, 1});
    EXPECT_EQ(table.SelectedAvailable().size(), 2u);
    table.UserAdd();
    EXPECT_EQ(table.Model().Chosen().size(), 2u);
    table.UserSelectCombo(1);
    PageShot(wizard, "report-wizard-table.png");
    wizard.PressNext();
    ASSERT_EQ(wizard.CurrentPage(), 2u);
    ReportSectionPage& chart = *wizard.SectionPage(1);
    chart.UserSelectAvailable({0});
    chart.UserAdd();
    chart.UserSelectCombo(1);
    PageShot(wizard, "report-wizard-chart.png");
    wizard.PressOk();
  });
  Command(2095);
  reports::Report* report = Context().FindCustomReport(name);
  ASSERT_NE(report, nullptr);
  ASSERT_EQ(report->sections.size(), 2u);
  EXPECT_EQ(report->view_type, 5);
  EXPECT_EQ(report->sections[0]->primavera_table->columns.size(), 2u);
  EXPECT_EQ(report->sections[0]->primavera_table->GetHierarchy(), reports::hierarchy_wbs);
  EXPECT_EQ(report->sections[1]->primavera_table->chart_category, 8);
  EXPECT_EQ(report->sections[1]->primavera_table->GetHierarchy(), reports::hierarchy_none);
  ExpectFilesReadBackEqual(*report);
  EXPECT_TRUE(MenuHolds(name));
  // Finish shows the new report; Edit Report then edits it.
  reports::PrimaveraCustomReportsView* view = ExpectShown(*report, 1, "report-shown-new.png");
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(Enabled(2097));

  // Edit, then Cancel: the report and its files stay as they were.
  const std::string before = TextOf(*report);
  const auto file_before = platform::ReadWholeFile(ReportFile(L"CUSTOM", name));
  DriveWizard([&](ReportWizardDialog& wizard) {
    EXPECT_FALSE(wizard.FindWindow(1257)->IsEnabled());
    wizard.UserTypeName(renamed);
    wizard.PressNext();
    ReportSectionPage& table = *wizard.SectionPage(0);
    table.UserSelectChosen({0});
    table.UserRemove();
    table.UserSelectCombo(2);
    wizard.PressCancel();
  });
  Command(2097);
  EXPECT_EQ(report->GetName(), name);
  EXPECT_EQ(TextOf(*report), before);
  EXPECT_EQ(platform::ReadWholeFile(ReportFile(L"CUSTOM", name)), file_before);
  EXPECT_EQ(frame_->GetShownCustomReportView(), view);
  EXPECT_EQ(view->GetGrids().size(), 1u);

  // Edit: one more chart column, "Line"; the chart stays ungrouped.
  DriveWizard([&](ReportWizardDialog& wizard) {
    auto* edit = dynamic_cast<wxTextCtrl*>(wizard.FindWindow(2114));
    EXPECT_EQ(edit->GetValue().ToStdWstring(), name);
    PageShot(wizard, "report-wizard-edit.png");
    wizard.PressNext();
    ReportSectionPage& table = *wizard.SectionPage(0);
    EXPECT_EQ(table.Model().ComboSelection(), 1);
    table.UserSelectChosen({1});
    table.UserMoveUp();
    EXPECT_EQ(table.SelectedChosen(), std::vector<size_t>{0});
    wizard.PressNext();
    ReportSectionPage& chart = *wizard.SectionPage(1);
    EXPECT_EQ(chart.Model().ComboSelection(), 1);
    chart.UserSelectAvailable({0});
    chart.UserAdd();
    chart.UserSelectCombo(0);
    PageShot(wizard, "report-wizard-chart-edit.png");
    wizard.PressOk();
  });
  const int32_t first_column = report->sections[0]->primavera_table->columns[1]->field_id;
  Command(2097);
  ASSERT_EQ(Context().FindCustomReport(name), report);
  EXPECT_EQ(report->sections[0]->primavera_table->columns[0]->field_id, first_column);
  EXPECT_EQ(report->sections[1]->primavera_table->columns.size(), 2u);
  EXPECT_EQ(report->sections[1]->primavera_table->chart_category, 1);
  EXPECT_EQ(report->sections[1]->primavera_table->GetHierarchy(), reports::hierarchy_none);
  ExpectFilesReadBackEqual(*report);
  // The same view shows the new content: two series drawn as lines.
  EXPECT_EQ(ExpectShown(*report, 2, "report-shown-edited.png"), view);

  // Rename: the old name's files go, the new name's hold the report.
  DriveWizard([&](ReportWizardDialog& wizard) {
    wizard.UserTypeName(renamed);
    wizard.PressNext();
    wizard.PressNext();
    wizard.PressOk();
  });
  Command(2097);
  EXPECT_EQ(report->GetName(), renamed);
  EXPECT_EQ(Context().FindCustomReport(name), nullptr);
  for (const wchar_t* folder : {L"CUSTOM", L"ORG"}) EXPECT_FALSE(fs::exists(ReportFile(folder, name)));
  ExpectFilesReadBackEqual(*report);
  EXPECT_TRUE(MenuHolds(renamed));
  EXPECT_FALSE(MenuHolds(name));
  EXPECT_EQ(frame_->GetCurrentCustomReportName(), renamed);
  EXPECT_EQ(ExpectShown(*report, 2, "report-shown-renamed.png"), view);
  EXPECT_EQ(frame_->FindCustomReportView(renamed), view);
  EXPECT_EQ(frame_->FindCustomReportView(name), nullptr);

  // Delete on the File tab's Reports page.
  uikit::SetQuestionAnswerer([](int32_t) { return true; });
  Command(32873);
  Settle();
  auto* page = frame_->GetBackstage() ? dynamic_cast<ReportsPage*>(frame_->GetBackstage()->GetPage()) : nullptr;
  ASSERT_NE(page, nullptr);
  int row = -1;
  for (size_t i = 0; i < page->List()->GetKitRowCount(); ++i)
    if (page->List()->GetKitCellText(i, 0) == renamed) row = static_cast<int>(i);
  ASSERT_GE(row, 0);
  page->List()->SelectKitRow(row);
  page->Delete();
  uikit::SetQuestionAnswerer(nullptr);
  EXPECT_EQ(Context().FindCustomReport(renamed), nullptr);
  for (const wchar_t* folder : {L"CUSTOM", L"ORG"}) EXPECT_FALSE(fs::exists(ReportFile(folder, renamed)));
  EXPECT_FALSE(MenuHolds(renamed));
  EXPECT_EQ(frame_->FindCustomReportView(renamed), nullptr);
  EXPECT_EQ(frame_->GetShownCustomReportView(), nullptr);
  frame_->SelectCategory(app::kActivitiesCategory);
}

INSTANTIATE_TEST_SUITE_P(Schedules, ReportWizardInFrame, ::testing::Values("demo", "sample"),
                         [](const auto& param_info) { return param_info.param; });

}  // namespace
}  // namespace primavera::dialogs
