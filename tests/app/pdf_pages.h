#pragma once
// Test support: PDFs read back by poppler (pdfinfo, pdftoppm), an
// independent reader of what the program printed.

#include <wx/image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace primavera::testing {

inline bool HavePoppler() { return std::system("pdftoppm -v > /dev/null 2>&1") == 0; }

// What a command writes; nullopt when it cannot run or fails.
inline std::optional<std::string> CommandOutput(const std::string& command) {
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string output;
  char buffer[8192];
  for (size_t got = 0; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
  if (pclose(pipe) != 0) return std::nullopt;
  return output;
}

// The page count pdfinfo reads; -1 when it cannot read the file.
inline int PdfPages(const std::filesystem::path& pdf) {
  const std::string command = "pdfinfo '" + pdf.string() + "' 2>/dev/null";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return -1;
  int pages = -1;
  char line[512];
  while (std::fgets(line, sizeof line, pipe) != nullptr) std::sscanf(line, "Pages: %d", &pages);
  pclose(pipe);
  return pages;
}

// A page as pdftoppm renders it at `dpi`, copied into PLANDECK_SHOT_DIR
// as `shot_name`.png when that is set; not ok when it cannot.
inline wxImage RenderedPage(const std::filesystem::path& pdf, int page, const std::string& shot_name, int dpi = 50) {
  const std::filesystem::path stem = pdf.parent_path() / ("page" + std::to_string(page));
  const std::string command = "pdftoppm -singlefile -r " + std::to_string(dpi) + " -png -f " + std::to_string(page) +
                              " -l " + std::to_string(page) + " '" + pdf.string() + "' '" + stem.string() + "'";
  wxImage image;
  if (std::system(command.c_str()) != 0) return image;
  const std::filesystem::path png = stem.string() + ".png";
  if (!image.LoadFile(png.string(), wxBITMAP_TYPE_PNG)) return image;
  if (const char* folder = std::getenv("PLANDECK_SHOT_DIR"))
    std::filesystem::copy_file(png, std::filesystem::path(folder) / (shot_name + ".png"),
                               std::filesystem::copy_options::overwrite_existing);
  return image;
}

// The share of an image's pixels that are not white, and of those that
// are coloured (bars, not black or grey text and lines).
inline double ShareOfPixels(const wxImage& image, bool coloured) {
  if (!image.IsOk()) return -1;
  const unsigned char* data = image.GetData();
  const size_t pixels = static_cast<size_t>(image.GetWidth()) * static_cast<size_t>(image.GetHeight());
  size_t counted = 0;
  for (size_t i = 0; i < pixels; ++i) {
    const unsigned char r = data[3 * i], g = data[3 * i + 1], b = data[3 * i + 2];
    const int spread = std::max({r, g, b}) - std::min({r, g, b});
    if (coloured ? spread > 60 : (r < 200 || g < 200 || b < 200)) ++counted;
  }
  return pixels ? static_cast<double>(counted) / static_cast<double>(pixels) : 0;
}

// The share of pixels that are not white on a page as pdftoppm renders it.
inline double InkedShare(const std::filesystem::path& pdf, int page, const std::string& shot_name) {
  return ShareOfPixels(RenderedPage(pdf, page, shot_name), false);
}

// A page as pdftoppm rasters it (PPM bytes); empty when it cannot.
inline std::string PdfPageRaster(const std::filesystem::path& pdf, int page, int dpi) {
  return CommandOutput("pdftoppm -r " + std::to_string(dpi) + " -f " + std::to_string(page) + " -l " +
                       std::to_string(page) + " '" + pdf.string() + "' 2>/dev/null")
      .value_or("");
}

// The text of each page as pdftotext reads it; empty when it cannot.
inline std::vector<std::string> PdfPageTexts(const std::filesystem::path& pdf) {
  const std::optional<std::string> read = CommandOutput("pdftotext -enc UTF-8 '" + pdf.string() + "' - 2>/dev/null");
  if (!read) return {};
  const std::string& text = *read;
  // Pages end in a form feed.
  std::vector<std::string> pages;
  for (size_t start = 0, end = 0; (end = text.find('\f', start)) != std::string::npos; start = end + 1)
    pages.push_back(text.substr(start, end - start));
  return pages;
}

}  // namespace primavera::testing
