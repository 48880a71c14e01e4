#pragma once
// The window side of printing: a wxPrintout that prints or previews one
// print job through the GTK print dialog, and the same job written straight
// to a PDF file on cairo's PDF surface (vector output, no dialog). Both map
// the page to screen pixels and hand the job a drawing surface; everything
// else happens in the job. UI thread only.

#include <wx/bitmap.h>
#include <wx/print.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "views/print/print_job.h"

namespace platform::draw {
class WxBitmapStore;
}

namespace primavera::app {

// Shows one message of printing (a box, or a test's sink).
using PrintMessageReporter = std::function<void(const view::PrintMessage& message)>;

// The text of a print message from the numbered strings.
std::wstring FormatPrintMessage(const view::PrintMessage& message);

// Draws an image file into a section of the page on `dc`, never enlarged.
bool DrawSectionImage(wxDC& dc, const std::wstring& path, const FloatRect& section);

class JobPrintout : public wxPrintout {
 public:
  // The job is owned by the printout; the views it prints must outlive it.
  JobPrintout(std::unique_ptr<view::PrintPages> job, const wxString& title, PrintMessageReporter reporter,
              platform::draw::WxBitmapStore* bitmaps);
  ~JobPrintout() override;

  void OnPreparePrinting() override;
  void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
  bool HasPage(int page) override { return page >= 1 && page <= maxPage_; }
  void OnBeginPrinting() override;
  bool OnPrintPage(int page) override;
  void OnEndPrinting() override;

 private:
  // Begins the job on this printout's page.
  view::PrintPages::Begun BeginJob();
  std::unique_ptr<view::PrintPages> job_;
  PrintMessageReporter reporter_;
  platform::draw::WxBitmapStore* bitmaps_;
  int maxPage_ = 1;
};

// The page printed to a PDF, in inches; landscape A4 unless given.
struct PdfPaper {
  float width = 11.69f;
  float height = 8.27f;
};

// The paper of the printer settings, in inches as it lies: A4 when they
// name none, upright unless they say landscape.
PdfPaper PaperOf(const wxPrintData& data);

// One page of a job as a preview shows it: drawn at 96 pixels an inch on
// the paper into a bitmap, the job begun for the page and ended after it,
// so the screen keeps its zoom between pages.
struct PreviewPage {
  wxBitmap bitmap;
  int32_t max_page = 1;
  std::vector<view::PrintMessage> messages;
};
PreviewPage DrawPreviewPage(view::PrintPages& job, int32_t page, const PdfPaper& paper,
                            platform::draw::WxBitmapStore* bitmaps = nullptr);

struct PdfResult {
  bool written = false;
  int32_t pages = 0;
  std::vector<view::PrintMessage> messages;
};

// Prints the job to `path` as a PDF at 96 screen pixels an inch; the file is
// written beside its place and renamed in when complete. The pages are drawn
// on `writers` PDF surfaces in turn, each written on a thread of its own
// while the next pages are drawn, and joined in the end (0: as many as the
// machine spares).
PdfResult PrintJobToPdf(view::PrintPages& job, const std::filesystem::path& path, const PdfPaper& paper = {},
                        platform::draw::WxBitmapStore* bitmaps = nullptr, int32_t writers = 0);

}  // namespace primavera::app
