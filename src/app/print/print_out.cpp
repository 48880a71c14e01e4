#include "app/print/print_out.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/log.h>

#include <cmath>
#include <system_error>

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
  for (int32_t page = 1; ok && page <= begun.max_page; ++page) {
    cairo_t* cr = cairo_create(pdf);
    // Screen pixels to points: the views draw in screen pixels.
    cairo_scale(cr, kPointsPerInch / kScreenPixelsPerInch, kPointsPerInch / kScreenPixelsPerInch);
    {
      PdfPageDC dc(renderer->CreateContextFromNativeContext(cr), pageW, pageH);
      platform::draw::WxSurface surface(dc, bitmaps, true);
      job.DrawPage(surface, page, [&dc](const std::wstring& image, const FloatRect& section) {
        return DrawSectionImage(dc, image, section);
      });
    }
    cairo_show_page(cr);
    ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    if (ok) ++result.pages;
  }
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
