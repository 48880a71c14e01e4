// Printing of the main frame: the arrangement on the panes (its table, the
// chart beside it, the trace diagram below, or the report shown), which on
// the File tab is that of the category shown before it, printed through the
// GTK print dialog, previewed, or written to a PDF file.

#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/print.h>

#include <utility>

#include "app/activity_commands.h"
#include "app/frame_utilities.h"
#include "app/main_frame.h"
#include "app/pane_factory.h"
#include "app/print/print_out.h"
#include "app/resource_strings.h"
#include "reports/report_definition.h"
#include "reports/views/primavera_reports_view.h"
#include "settings/document_context.h"
#include "uikit/dialog_kit.h"
#include "viewmodel/layout.h"
#include "views/tables/view.h"

using namespace primavera;

// Gathers what the panes show into pages and sends them to the printer, the preview window or a
// PDF file. All three outputs take their pages from MakePrintPages, which prefers the report on
// screen and otherwise builds a job from MakePrintArrangement. Messages raised on the way collect
// in last_print_messages_, and print_data_ carries the printer settings from one successful print
// to the next. The panes are redrawn once an output is done, for the preview when its window
// closes.
int CMainFrame::GetPrintedCategory() const {
  const int current = GetCurrentCategory();
  return current == app::kFileCategory ? arranged_category_ : current;
}

// The arrangement points at the live views instead of copying them, so it must not outlive them.
view::PrintArrangement CMainFrame::MakePrintArrangement() const {
  view::PrintArrangement a;
  const int category = GetPrintedCategory();
  a.table = TableViewOfCategory(category);
  a.top_right = GanttViewOfCategory(category);
  a.top_right_shown = IsGanttPaneVisible();
  const bool activities = app::TableOfCategory(category) == app::FrameView::kActivityTable;
  if (activities && bottom_view_choice == 1) {
    view::View* trace = TraceLogicView();
    if (trace != nullptr && trace->GetDocument() != nullptr) a.trace = trace;
  }
  // The usage profile or stacked histogram under the Gantt chart, with its list.
  if (activities && app::IsChartBottomChoice(bottom_view_choice)) {
    view::View* chart = app::HostedView(panes_[3]);
    // The hosted view is compared with the two chart views themselves, so another view in that
    // pane adds neither a chart nor a list.
    if (chart != nullptr && (chart == usage_profile_.get() || chart == stacked_histogram_.get())) {
      a.bottom_chart = chart;
      a.bottom_list = app::HostedView(panes_[2]);
    }
  }
  a.layout = LayoutOfTableView(a.table);
  a.pane_client_width = panes_[0] != nullptr ? static_cast<float>(panes_[0]->GetClientSize().x) : 0.0f;
  a.document = context_ != nullptr ? context_->GetDocument() : nullptr;
  // Only the file name becomes the title: "/plans/site.xer" gives "site.xer".
  a.document_title = wxFileName(wxString(open_path_)).GetFullName().ToStdWstring();
  if (a.table != nullptr) a.layout_name = a.layout != nullptr ? a.layout->GetName() : L"No Layout";
  a.strings = [](int32_t id) { return app::ResourceString(id); };
  return a;
}

// A layout's page setup wins over a report's. `report` may be null; it becomes true only when the
// returned setup is the report's, which keeps ownership of it.
view::PageSetup* CMainFrame::GetPrintPageSetup(bool* report) const {
  if (report != nullptr) *report = false;
  if (view::Layout* layout = LayoutOfTableView(TableViewOfCategory(GetPrintedCategory())))
    return layout->GetPageSetup();
  reports::PrimaveraReportsView* shown = PrintedReportView();
  reports::Report* printed = shown != nullptr ? shown->GetReport() : nullptr;
  if (printed == nullptr || printed->page_setup == nullptr) return nullptr;
  if (report != nullptr) *report = true;
  return printed->page_setup.get();
}

// Without `say` the messages travel only in the returned page, and last_print_messages_ keeps its
// earlier content.
app::PreviewPage CMainFrame::DrawPrintPreviewPage(int32_t page, bool say) {
  std::unique_ptr<view::PrintPages> job = MakePrintPages();
  app::PreviewPage drawn = app::DrawPreviewPage(*job, page, app::PaperOf(print_data_), &app::PaneBitmaps());
  if (say) {
    last_print_messages_.clear();
    for (const view::PrintMessage& message : drawn.messages) ReportPrintMessage(message);
  }
  return drawn;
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

// The caller owns the printout. Its reporter captures this frame, so the frame must outlive it.
wxPrintout* CMainFrame::MakePrintout(bool later) {
  last_print_messages_.clear();
  // A preview says its messages after drawing its first page: a box shown
  // while it draws would paint the page half drawn.
  app::PrintMessageReporter reporter = [this](const view::PrintMessage& message) { ReportPrintMessage(message); };
  // The delayed call holds its own copy of the message, because the reference may be gone when the
  // event loop gets to it.
  if (later)
    reporter = [this](const view::PrintMessage& message) { CallAfter([this, message] { ReportPrintMessage(message); }); };
  return new app::JobPrintout(MakePrintPages(), GetTitle(), std::move(reporter), &app::PaneBitmaps());
}

void CMainFrame::RedrawAfterPrinting() {
  for (wxWindow* pane : panes_)
    if (pane != nullptr) pane->Refresh();
  Refresh();
  Update();
}

bool CMainFrame::PrintWithPrinter(bool prompt) {
  if (!HasOpenDocument()) return false;
  wxPrintDialogData data(print_data_);
  wxPrinter printer(&data);
  std::unique_ptr<wxPrintout> printout(MakePrintout());
  const bool printed = printer.Print(this, printout.get(), prompt);
  // wxPrinter works on its own copy of the dialog data, so the settings are read back from it and
  // not from `data`. A cancelled or failed print leaves print_data_ as it was.
  if (printed) print_data_ = printer.GetPrintDialogData().GetPrintData();
  printout.reset();
  RedrawAfterPrinting();
  return printed;
}

void CMainFrame::OnFilePrint(wxCommandEvent& /*event*/) { PrintWithPrinter(true); }

void CMainFrame::OnFilePrintPreview(wxCommandEvent& /*event*/) {
  if (!HasOpenDocument()) return;
  wxPrintDialogData data(print_data_);
  // The preview owns both printouts: the first draws the screen pages, the second serves printing
  // from the preview window.
  auto* preview = new wxPrintPreview(MakePrintout(true), MakePrintout(), &data);
  if (!preview->IsOk()) {
    delete preview;
    RedrawAfterPrinting();
    return;
  }
  auto* frame = new wxPreviewFrame(preview, this, GetTitle(), wxDefaultPosition, wxSize(1000, 760));
  // Skip lets the preview frame's own close handler run, and the redraw is put off until after it.
  frame->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
    event.Skip();
    CallAfter([this] { RedrawAfterPrinting(); });
  });
  frame->Initialize();
  frame->Show();
}

void CMainFrame::OnUpdateFilePrint(wxUpdateUIEvent& event) { event.Enable(HasOpenDocument()); }

// No box is shown here: the messages go into the result and last_print_messages_ for the caller to
// read.
app::PdfResult CMainFrame::PrintToPdf(const std::wstring& path, int32_t writers) {
  last_print_messages_.clear();
  std::unique_ptr<view::PrintPages> job = MakePrintPages();
  app::PdfResult result = app::PrintJobToPdf(*job, std::filesystem::path(wxString(path).utf8_string()), {},
                                             &app::PaneBitmaps(), writers);
  last_print_messages_ = result.messages;
  RedrawAfterPrinting();
  return result;
}
