#include "app/print/print_out.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/dcprint.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/paper.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "app/print/pdf_join.h"
#include "app/resource_strings.h"
#include "platform/draw/wx/wx_surface.h"

namespace primavera::app {

namespace {

constexpr double kScreenPixelsPerInch = 96.0;
constexpr double kPointsPerInch = 72.0;

// The paper in screen pixels: the views measure themselves in them.
wxSize ScreenPixelsOf(const PdfPaper& paper) {
  return {static_cast<int>(paper.width * kScreenPixelsPerInch), static_cast<int>(paper.height * kScreenPixelsPerInch)};
}

std::wstring WithNumber(int32_t id, const std::optional<int32_t>& number) {
  std::wstring text = ResourceString(id);
  if (number) {
    const size_t at = text.find(L"%d");
    if (at != std::wstring::npos) text.replace(at, 2, std::to_wstring(*number));
  }
  return text;
}

// A graphics-context dc of a known size. A context made from a cairo context
// knows no size, and the plain graphics dc would clip everything drawn after
// a clip is removed to that empty size.
class SizedContextImpl : public wxGCDCImpl {
 public:
  SizedContextImpl(wxDC* owner, wxGraphicsContext* context, int width, int height)
      : wxGCDCImpl(owner, context), width_(width), height_(height) {}
  void DoGetSize(int* width, int* height) const override {
    if (width) *width = width_;
    if (height) *height = height_;
  }

 private:
  int width_;
  int height_;
};

// Owns the context.
class SizedContextDC : public wxDC {
 public:
  SizedContextDC(wxGraphicsContext* context, int width, int height)
      : wxDC(new SizedContextImpl(this, context, width, height)) {}
};

// Shows the pages drawn on one PDF surface on a thread of its own, while
// pages of other surfaces are drawn: cairo's PDF surface does most of its
// work (analysis, emission, compression) when a page is shown. The surface
// is handed back and forth: the thread touches it only between Show and the
// end of the next Wait.
class PdfPageShower {
 public:
  explicit PdfPageShower(cairo_surface_t* pdf) : pdf_(pdf), thread_([this] { Run(); }) {}
  ~PdfPageShower() { Finish(); }
  PdfPageShower(const PdfPageShower&) = delete;
  PdfPageShower& operator=(const PdfPageShower&) = delete;

  // Waits until the page last shown is written: the surface is free to draw
  // on again. False once writing failed.
  bool Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !showing_; });
    return !failed_;
  }

  // Shows the page drawn on the surface since the last Wait.
  void Show() {
    {
      std::lock_guard lock(mutex_);
      showing_ = true;
    }
    changed_.notify_all();
  }

  // Waits until every page is written and ends the thread; false if one failed.
  bool Finish() {
    if (thread_.joinable()) {
      {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !showing_; });
        closed_ = true;
      }
      changed_.notify_all();
      thread_.join();
    }
    return !failed_;
  }

  int32_t pages() const { return pages_; }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return showing_ || closed_; });
      if (!showing_) return;
      lock.unlock();
      cairo_surface_show_page(pdf_);
      const bool ok = cairo_surface_status(pdf_) == CAIRO_STATUS_SUCCESS;
      lock.lock();
      if (ok) ++pages_;
      else failed_ = true;
      showing_ = false;
      changed_.notify_all();
    }
  }

  cairo_surface_t* pdf_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool showing_ = false;
  bool closed_ = false;
  bool failed_ = false;
  int32_t pages_ = 0;
  std::thread thread_;
};

// How many PDF surfaces the pages are drawn on in turn, each shown on a
// thread of its own: two at least, so drawing and writing overlap, and up
// to four, since a page takes about three times as long to write as to
// draw. The parts are joined in the end, which reads the file layout of
// cairo before 1.17 only.
int32_t PdfSurfaceCount(int32_t asked, int32_t pages) {
  if (cairo_version() >= CAIRO_VERSION_ENCODE(1, 17, 0)) return 1;
  const auto spare = static_cast<int32_t>(std::thread::hardware_concurrency()) - 1;
  const int32_t count = asked > 0 ? asked : std::clamp(spare, 2, 4);
  return std::max(1, std::min(count, pages));
}

// Draws pages 1 to `last` and writes them into `files`, one PDF surface and
// thread each, page i into file (i - 1) % size; false if any fails.
bool WritePdfPages(view::PrintPages& job, int32_t last, const std::vector<std::filesystem::path>& files,
                   const PdfPaper& paper, platform::draw::WxBitmapStore* bitmaps, int32_t& written) {
  written = 0;
  const double pointsW = paper.width * kPointsPerInch, pointsH = paper.height * kPointsPerInch;
  const wxSize pageSize = ScreenPixelsOf(paper);
  const int32_t pageW = pageSize.x, pageH = pageSize.y;
  std::vector<cairo_surface_t*> pdfs;
  bool ok = true;
  for (const std::filesystem::path& file : files) {
    pdfs.push_back(cairo_pdf_surface_create(file.c_str(), pointsW, pointsH));
    ok = ok && cairo_surface_status(pdfs.back()) == CAIRO_STATUS_SUCCESS;
  }
  wxGraphicsRenderer* renderer = wxGraphicsRenderer::GetCairoRenderer();
  ok = ok && renderer != nullptr;
  {
    std::vector<std::unique_ptr<PdfPageShower>> showers;
    for (cairo_surface_t* pdf : pdfs) showers.push_back(std::make_unique<PdfPageShower>(pdf));
    for (int32_t page = 1; ok && page <= last; ++page) {
      const size_t turn = static_cast<size_t>(page - 1) % pdfs.size();
      if (!showers[turn]->Wait()) {
        ok = false;
        break;
      }
      cairo_t* cr = cairo_create(pdfs[turn]);
      // Screen pixels to points: the views draw in screen pixels.
      cairo_scale(cr, kPointsPerInch / kScreenPixelsPerInch, kPointsPerInch / kScreenPixelsPerInch);
      {
        SizedContextDC dc(renderer->CreateContextFromNativeContext(cr), pageW, pageH);
        platform::draw::WxSurface surface(dc, bitmaps, true);
        job.DrawPage(surface, page, [&dc](const std::wstring& image, const FloatRect& section) {
          return DrawSectionImage(dc, image, section);
        });
      }
      ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
      cairo_destroy(cr);
      if (ok) showers[turn]->Show();
    }
    for (const std::unique_ptr<PdfPageShower>& shower : showers) {
      ok = shower->Finish() && ok;
      written += shower->pages();
    }
  }
  for (cairo_surface_t* pdf : pdfs) {
    cairo_surface_finish(pdf);
    ok = ok && cairo_surface_status(pdf) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(pdf);
  }
  return ok;
}

}  // namespace

std::wstring FormatPrintMessage(const view::PrintMessage& message) {
  std::wstring text = WithNumber(message.id, message.number);
  if (message.appended_id != 0) text += L"\n" + WithNumber(message.appended_id, message.appended_number);
  return text;
}

bool DrawSectionImage(wxDC& dc, const std::wstring& path, const FloatRect& section) {
  wxImage image;
  {
    wxLogNull quiet;
    if (!image.LoadFile(wxString(path)) || !image.IsOk()) return false;
  }
  const FloatRect place = view::FitImageInSection(static_cast<float>(image.GetWidth()),
                                                  static_cast<float>(image.GetHeight()), section);
  const int w = static_cast<int>(place.width), h = static_cast<int>(place.height);
  if (w <= 0 || h <= 0) return false;
  dc.DrawBitmap(wxBitmap(image.Scale(w, h, wxIMAGE_QUALITY_HIGH)), static_cast<int>(std::lround(place.x)),
                static_cast<int>(std::lround(place.y)));
  return true;
}

JobPrintout::JobPrintout(std::unique_ptr<view::PrintPages> job, const wxString& title, PrintMessageReporter reporter,
                         platform::draw::WxBitmapStore* bitmaps)
    : wxPrintout(title), job_(std::move(job)), reporter_(std::move(reporter)), bitmaps_(bitmaps) {}

JobPrintout::~JobPrintout() { job_->End(); }

void JobPrintout::OnPreparePrinting() {
  job_->PrepareDates();
  const view::PrintPages::Begun begun = BeginJob();
  maxPage_ = begun.max_page;
  if (reporter_)
    for (const view::PrintMessage& message : begun.messages) reporter_(message);
  // A preview draws each page between OnBeginPrinting and OnEndPrinting
  // and waits for the user in between: the screen keeps its zoom meanwhile.
  if (IsPreview()) job_->End();
}

void JobPrintout::OnBeginPrinting() {
  if (IsPreview()) BeginJob();
}

view::PrintPages::Begun JobPrintout::BeginJob() {
  int pixelsW = 0, pixelsH = 0, mmW = 0, mmH = 0, ppiX = 0, ppiY = 0, screenX = 0, screenY = 0;
  GetPageSizePixels(&pixelsW, &pixelsH);
  GetPageSizeMM(&mmW, &mmH);
  GetPPIPrinter(&ppiX, &ppiY);
  GetPPIScreen(&screenX, &screenY);
  // The page in screen pixels: every view measures itself in them.
  const auto toScreen = [](int pixels, int screen, int printer) {
    return printer > 0 ? static_cast<int32_t>(static_cast<int64_t>(pixels) * screen / printer) : 0;
  };
  return job_->Begin(toScreen(pixelsW, screenX, ppiX), toScreen(pixelsH, screenY, ppiY),
                     static_cast<float>(mmW) / 25.4f, static_cast<float>(mmH) / 25.4f);
}

void JobPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) {
  *minPage = 1;
  *maxPage = maxPage_;
  *pageFrom = 1;
  *pageTo = maxPage_;
}

bool JobPrintout::OnPrintPage(int page) {
  wxDC* dc = GetDC();
  if (!dc) return false;
  MapScreenSizeToPaper();
  const auto draw = [this, page](wxDC& on) {
    platform::draw::WxSurface surface(on, bitmaps_, true);
    job_->DrawPage(surface, page,
                   [&on](const std::wstring& path, const FloatRect& section) { return DrawSectionImage(on, path, section); });
  };
  // The GTK printer's dc has no graphics context: one made for its smooth
  // figures shares its Cairo context and keeps the dc's scale on it while it
  // lives, so the dc's own lines and text after the first such figure came
  // out scaled twice (by the printer's dots per screen pixel). The page is
  // drawn through a graphics context over the printer's page instead, in
  // the dc's mapping, as a PDF file is written.
  if (auto* printer = dynamic_cast<wxPrinterDC*>(dc); printer != nullptr && dc->GetGraphicsContext() == nullptr) {
    if (wxGraphicsContext* context = wxGraphicsContext::Create(*printer)) {
      const wxRect logical = GetLogicalPageRect();
      SizedContextDC on(context, logical.width, logical.height);
      draw(on);
      return true;
    }
  }
  draw(*dc);
  return true;
}

void JobPrintout::OnEndPrinting() { job_->End(); }

PdfPaper PaperOf(const wxPrintData& data) {
  wxSize mm = data.GetPaperSize();
  // Settings that name no paper print on A4, as the print dialog offers.
  const wxPaperSize id = data.GetPaperId() != wxPAPER_NONE ? data.GetPaperId() : wxPAPER_A4;
  if (data.GetPaperId() != wxPAPER_NONE || mm.x <= 0 || mm.y <= 0)
    if (const wxPrintPaperType* type =
            wxThePrintPaperDatabase != nullptr ? wxThePrintPaperDatabase->FindPaperType(id) : nullptr)
      mm = type->GetSize() / 10;  // tenths of a millimetre
  if (mm.x <= 0 || mm.y <= 0) return {};
  PdfPaper paper{static_cast<float>(mm.x) / 25.4f, static_cast<float>(mm.y) / 25.4f};
  if ((data.GetOrientation() == wxLANDSCAPE) != (paper.width > paper.height)) std::swap(paper.width, paper.height);
  return paper;
}

PreviewPage DrawPreviewPage(view::PrintPages& job, int32_t page, const PdfPaper& paper,
                            platform::draw::WxBitmapStore* bitmaps) {
  PreviewPage result;
  job.PrepareDates();
  const wxSize pageSize = ScreenPixelsOf(paper);
  const view::PrintPages::Begun begun = job.Begin(pageSize.x, pageSize.y, paper.width, paper.height);
  result.max_page = std::max(1, begun.max_page);
  result.messages = begun.messages;
  wxBitmap bitmap(std::max(1, pageSize.x), std::max(1, pageSize.y), 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    platform::draw::WxSurface surface(dc, bitmaps, true);
    job.DrawPage(surface, std::clamp(page, 1, result.max_page),
                 [&dc](const std::wstring& path, const FloatRect& section) { return DrawSectionImage(dc, path, section); });
  }
  job.End();
  result.bitmap = bitmap;
  return result;
}

PdfResult PrintJobToPdf(view::PrintPages& job, const std::filesystem::path& path, const PdfPaper& paper,
                        platform::draw::WxBitmapStore* bitmaps, int32_t writers) {
  PdfResult result;
  job.PrepareDates();
  const wxSize pageSize = ScreenPixelsOf(paper);
  const view::PrintPages::Begun begun = job.Begin(pageSize.x, pageSize.y, paper.width, paper.height);
  result.messages = begun.messages;
  std::filesystem::path temporary = path;
  temporary += ".part";
  std::error_code error;
  int32_t written = 0;
  bool ok = false;
  bool single = true;
  if (const int32_t count = PdfSurfaceCount(writers, begun.max_page); count > 1) {
    std::vector<std::filesystem::path> parts;
    for (int32_t i = 1; i <= count; ++i) parts.push_back(temporary.string() + std::to_string(i));
    const bool drawn = WritePdfPages(job, begun.max_page, parts, paper, bitmaps, written);
    ok = drawn && JoinPdfPagesInTurn(parts, temporary);
    // Parts that cannot be joined are written again into one file.
    single = drawn && !ok;
    for (const std::filesystem::path& part : parts) std::filesystem::remove(part, error);
  }
  if (single) ok = WritePdfPages(job, begun.max_page, {temporary}, paper, bitmaps, written);
  job.End();
  if (ok) std::filesystem::rename(temporary, path, error);
  if (!ok || error) {
    std::filesystem::remove(temporary, error);
    return result;
  }
  result.pages = written;
  result.written = true;
  return result;
}

}  // namespace primavera::app
