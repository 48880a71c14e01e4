#include "app/print/print_out.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/log.h>

#include <cmath>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "app/resource_strings.h"
#include "platform/draw/wx/wx_surface.h"

namespace primavera::app {

namespace {

constexpr double kScreenPixelsPerInch = 96.0;
constexpr double kPointsPerInch = 72.0;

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

class PdfPageDC : public wxDC {
 public:
  PdfPageDC(wxGraphicsContext* context, int width, int height)
      : wxDC(new SizedContextImpl(this, context, width, height)) {}
};

// Writes drawn pages into the PDF on a thread of its own, in page order,
// while the next page is drawn: cairo's PDF surface does most of its work
// (analysis, emission, compression) when a page is shown. That thread
// touches only the PDF surface and the page handed to it; written pages
// come back to be destroyed on the drawing thread, so the fonts they hold
// are let go where pango uses them. One page waits at most.
class PdfPageWriter {
 public:
  explicit PdfPageWriter(cairo_surface_t* pdf) : pdf_(pdf), thread_([this] { Run(); }) {}
  ~PdfPageWriter() { Finish(); }
  PdfPageWriter(const PdfPageWriter&) = delete;
  PdfPageWriter& operator=(const PdfPageWriter&) = delete;

  // Queues a drawn page, owned from here on; false once writing failed.
  bool Add(cairo_surface_t* page) {
    std::vector<cairo_surface_t*> written;
    bool ok = false;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return waiting_ == nullptr || failed_; });
      ok = !failed_;
      if (ok) waiting_ = page;
      written.swap(written_);
    }
    changed_.notify_all();
    if (!ok) cairo_surface_destroy(page);
    for (cairo_surface_t* done : written) cairo_surface_destroy(done);
    return ok;
  }

  // Waits until every queued page is written; false if one failed.
  bool Finish() {
    if (thread_.joinable()) {
      {
        std::lock_guard lock(mutex_);
        closed_ = true;
      }
      changed_.notify_all();
      thread_.join();
    }
    for (cairo_surface_t* done : written_) cairo_surface_destroy(done);
    written_.clear();
    return !failed_;
  }

  int32_t pages() const { return pages_; }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return waiting_ != nullptr || closed_; });
      if (waiting_ == nullptr) return;
      cairo_surface_t* page = std::exchange(waiting_, nullptr);
      const bool write = !failed_;
      lock.unlock();
      changed_.notify_all();
      const bool ok = write && WritePage(page);
      lock.lock();
      written_.push_back(page);
      if (ok) ++pages_;
      else failed_ = true;
    }
  }

  // The recorded page replayed onto a page of the PDF as vector drawing.
  bool WritePage(cairo_surface_t* page) {
    cairo_t* cr = cairo_create(pdf_);
    cairo_set_source_surface(cr, page, 0, 0);
    cairo_paint(cr);
    cairo_show_page(cr);
    const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    return ok;
  }

  cairo_surface_t* pdf_;
  std::mutex mutex_;
  std::condition_variable changed_;
  cairo_surface_t* waiting_ = nullptr;
  std::vector<cairo_surface_t*> written_;
  bool closed_ = false;
  bool failed_ = false;
  int32_t pages_ = 0;
  std::thread thread_;
};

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

JobPrintout::~JobPrintout() = default;

void JobPrintout::OnPreparePrinting() {
  job_->PrepareDates();
  int pixelsW = 0, pixelsH = 0, mmW = 0, mmH = 0, ppiX = 0, ppiY = 0, screenX = 0, screenY = 0;
  GetPageSizePixels(&pixelsW, &pixelsH);
  GetPageSizeMM(&mmW, &mmH);
  GetPPIPrinter(&ppiX, &ppiY);
  GetPPIScreen(&screenX, &screenY);
  // The page in screen pixels: every view measures itself in them.
  const auto toScreen = [](int pixels, int screen, int printer) {
    return printer > 0 ? static_cast<int32_t>(static_cast<int64_t>(pixels) * screen / printer) : 0;
  };
  const view::PrintPages::Begun begun =
      job_->Begin(toScreen(pixelsW, screenX, ppiX), toScreen(pixelsH, screenY, ppiY), static_cast<float>(mmW) / 25.4f,
                  static_cast<float>(mmH) / 25.4f);
  maxPage_ = begun.max_page;
  if (reporter_)
    for (const view::PrintMessage& message : begun.messages) reporter_(message);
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
  platform::draw::WxSurface surface(*dc, bitmaps_, true);
  job_->DrawPage(surface, page,
                 [dc](const std::wstring& path, const FloatRect& section) { return DrawSectionImage(*dc, path, section); });
  return true;
}

void JobPrintout::OnEndPrinting() { job_->End(); }

PdfResult PrintJobToPdf(view::PrintPages& job, const std::filesystem::path& path, const PdfPaper& paper,
                        platform::draw::WxBitmapStore* bitmaps) {
  PdfResult result;
  job.PrepareDates();
  const auto pageW = static_cast<int32_t>(paper.width * kScreenPixelsPerInch);
  const auto pageH = static_cast<int32_t>(paper.height * kScreenPixelsPerInch);
  const view::PrintPages::Begun begun = job.Begin(pageW, pageH, paper.width, paper.height);
  result.messages = begun.messages;
  std::filesystem::path temporary = path;
  temporary += ".part";
  cairo_surface_t* pdf = cairo_pdf_surface_create(temporary.c_str(), paper.width * kPointsPerInch,
                                                  paper.height * kPointsPerInch);
  bool ok = cairo_surface_status(pdf) == CAIRO_STATUS_SUCCESS;
  wxGraphicsRenderer* renderer = wxGraphicsRenderer::GetCairoRenderer();
  ok = ok && renderer != nullptr;
  // Pages are recorded on surfaces like this one: made from the PDF surface,
  // it carries its font options (no hinting), so text is laid out as on the
  // PDF itself.
  const int recordW = static_cast<int>(std::ceil(paper.width * kPointsPerInch));
  const int recordH = static_cast<int>(std::ceil(paper.height * kPointsPerInch));
  cairo_surface_t* pageLike = cairo_surface_create_similar(pdf, CAIRO_CONTENT_COLOR_ALPHA, recordW, recordH);
  ok = ok && cairo_surface_status(pageLike) == CAIRO_STATUS_SUCCESS;
  {
    PdfPageWriter writer(pdf);
    for (int32_t page = 1; ok && page <= begun.max_page; ++page) {
      cairo_surface_t* recording = cairo_surface_create_similar(pageLike, CAIRO_CONTENT_COLOR_ALPHA, recordW, recordH);
      cairo_t* cr = cairo_create(recording);
      // Screen pixels to points: the views draw in screen pixels.
      cairo_scale(cr, kPointsPerInch / kScreenPixelsPerInch, kPointsPerInch / kScreenPixelsPerInch);
      {
        PdfPageDC dc(renderer->CreateContextFromNativeContext(cr), pageW, pageH);
        platform::draw::WxSurface surface(dc, bitmaps, true);
        job.DrawPage(surface, page, [&dc](const std::wstring& image, const FloatRect& section) {
          return DrawSectionImage(dc, image, section);
        });
      }
      ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
      cairo_destroy(cr);
      if (ok) ok = writer.Add(recording);
      else cairo_surface_destroy(recording);
    }
    ok = writer.Finish() && ok;
    result.pages = writer.pages();
  }
  cairo_surface_destroy(pageLike);
  job.End();
  cairo_surface_finish(pdf);
  ok = ok && cairo_surface_status(pdf) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(pdf);
  std::error_code error;
  if (ok) std::filesystem::rename(temporary, path, error);
  if (!ok || error) {
    std::filesystem::remove(temporary, error);
    result.pages = 0;
    return result;
  }
  result.written = true;
  return result;
}

}  // namespace primavera::app
