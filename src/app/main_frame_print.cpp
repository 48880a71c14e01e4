// Printing of the main frame: the current arrangement of the ribbon category
// (its table, the chart beside it, the trace diagram below) printed through
// the GTK print dialog, previewed, or written to a PDF file.

#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/print.h>

#include "app/activity_commands.h"
#include "app/main_frame.h"
#include "app/pane_factory.h"
#include "app/print/print_out.h"
#include "app/resource_strings.h"
#include "settings/document_context.h"
#include "uikit/dialog_kit.h"
#include "viewmodel/layout.h"
#include "views/tables/view.h"

using namespace primavera;

view::PrintArrangement CMainFrame::MakePrintArrangement() const {
  view::PrintArrangement a;
  a.table = GetCurrentTableView();
  a.top_right = GetCurrentGanttView();
  a.top_right_shown = IsGanttPaneVisible();
  if (GetCurrentCategory() == app::kActivitiesCategory && bottom_view_choice == 1) {
    view::View* trace = TraceLogicView();
    if (trace != nullptr && trace->GetDocument() != nullptr) a.trace = trace;
  }
  // The usage profile or stacked histogram under the Gantt chart, with its list.
  if (GetCurrentCategory() == app::kActivitiesCategory && app::IsChartBottomChoice(bottom_view_choice)) {
    view::View* chart = app::HostedView(panes_[3]);
    if (chart != nullptr && (chart == usage_profile_.get() || chart == stacked_histogram_.get())) {
      a.bottom_chart = chart;
      a.bottom_list = app::HostedView(panes_[2]);
    }
  }
  a.layout = GetCurrentLayout();
  a.pane_client_width = panes_[0] != nullptr ? static_cast<float>(panes_[0]->GetClientSize().x) : 0.0f;
  a.document = context_ != nullptr ? context_->GetDocument() : nullptr;
  a.document_title = wxFileName(wxString(open_path_)).GetFullName().ToStdWstring();
  if (a.table != nullptr) a.layout_name = a.layout != nullptr ? a.layout->GetName() : L"No Layout";
  a.strings = [](int32_t id) { return app::ResourceString(id); };
  return a;
}

std::unique_ptr<view::PrintPages> CMainFrame::MakePrintPages() {
  // The report on screen prints itself on one page.
  if (std::unique_ptr<view::PrintPages> report = MakeReportPrintJob()) return report;
  return std::make_unique<view::PrintJob>(MakePrintArrangement());
}

void CMainFrame::ReportPrintMessage(const view::PrintMessage& message) {
  last_print_messages_.push_back(message);
  if (!quiet_messages_)
    uikit::MessageBox(wxString(app::FormatPrintMessage(message)), GetTitle(), wxOK | wxICON_INFORMATION, this);
}

wxPrintout* CMainFrame::MakePrintout() {
  last_print_messages_.clear();
  return new app::JobPrintout(MakePrintPages(), GetTitle(),
                              [this](const view::PrintMessage& message) { ReportPrintMessage(message); },
                              &app::PaneBitmaps());
}

void CMainFrame::RedrawAfterPrinting() {
  for (wxWindow* pane : panes_)
    if (pane != nullptr) pane->Refresh();
  Refresh();
  Update();
}

void CMainFrame::OnFilePrint(wxCommandEvent& /*event*/) {
  if (!HasOpenDocument()) return;
  wxPrintDialogData data(print_data_);
  wxPrinter printer(&data);
  std::unique_ptr<wxPrintout> printout(MakePrintout());
  if (printer.Print(this, printout.get(), true)) print_data_ = printer.GetPrintDialogData().GetPrintData();
  printout.reset();
  RedrawAfterPrinting();
}

void CMainFrame::OnFilePrintPreview(wxCommandEvent& /*event*/) {
  if (!HasOpenDocument()) return;
  wxPrintDialogData data(print_data_);
  auto* preview = new wxPrintPreview(MakePrintout(), MakePrintout(), &data);
  if (!preview->IsOk()) {
    delete preview;
    RedrawAfterPrinting();
    return;
  }
  auto* frame = new wxPreviewFrame(preview, this, GetTitle(), wxDefaultPosition, wxSize(1000, 760));
  frame->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
    event.Skip();
    CallAfter([this] { RedrawAfterPrinting(); });
  });
  frame->Initialize();
  frame->Show();
}

void CMainFrame::OnUpdateFilePrint(wxUpdateUIEvent& event) { event.Enable(HasOpenDocument()); }

app::PdfResult CMainFrame::PrintToPdf(const std::wstring& path, int32_t writers) {
  last_print_messages_.clear();
  std::unique_ptr<view::PrintPages> job = MakePrintPages();
  app::PdfResult result = app::PrintJobToPdf(*job, std::filesystem::path(wxString(path).utf8_string()), {},
                                             &app::PaneBitmaps(), writers);
  last_print_messages_ = result.messages;
  RedrawAfterPrinting();
  return result;
}
