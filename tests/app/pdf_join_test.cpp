/*
 * Writes small PDFs with cairo, joins them with JoinPdfPagesInTurn and has poppler read the
 * result. Every page carries a short text naming its part and page, so the texts read back show
 * the order of the joined pages. The fixture skips its tests without poppler and gives each one a
 * folder of its own. One test checks page count, reader complaints and text order, in that
 * sequence; the other pairs a good part with a damaged one and expects a refusal.
 */
#include "app/print/pdf_join.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/pdf_pages.h"
#include "support/temp_folder.h"

namespace primavera::app {
namespace {

using primavera::testing::HavePoppler;
using primavera::testing::PdfPages;
using primavera::testing::PdfPageTexts;

// A PDF from cairo's surface whose pages read `texts`, one a page.
std::filesystem::path WriteParts(const std::filesystem::path& folder, const std::string& name,
                                 const std::vector<std::string>& texts) {
  const std::filesystem::path path = folder / (name + ".pdf");
  cairo_surface_t* pdf = cairo_pdf_surface_create(path.c_str(), 300, 200);
  cairo_t* cr = cairo_create(pdf);
  for (const std::string& text : texts) {
    cairo_set_source_rgb(cr, 0.2, 0.4, 0.8);
    cairo_rectangle(cr, 10, 10, 100, 50);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 24);
    cairo_move_to(cr, 20, 120);
    cairo_show_text(cr, text.c_str());
    // Ends the page; without it all the texts would be drawn on one page.
    cairo_show_page(cr);
  }
  // The surface is released after its context. Cairo completes the file when the surface is
  // finished, so the path is usable only after both calls.
  cairo_destroy(cr);
  cairo_surface_destroy(pdf);
  return path;
}

// pdftotext adds line ends around a page's text, which would spoil the comparison with the bare
// expected words.
std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  while (!text.empty() && (text.front() == '\n' || text.front() == ' ')) text.erase(0, 1);
  return text;
}

// What poppler complains of while reading every page: empty for a sound file.
std::string PopplerComplaints(const std::filesystem::path& pdf) {
  // The page text goes to /dev/null and the error stream into the pipe, so only complaints are
  // returned. A failing command gives no output at all, and the substitute text keeps that from
  // passing as a sound file.
  return primavera::testing::CommandOutput("pdftotext '" + pdf.string() + "' /dev/null 2>&1")
      .value_or("pdftotext failed");
}

class PdfJoinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!HavePoppler()) GTEST_SKIP() << "poppler-utils (pdftoppm) is not installed";
  }
  primavera::testing::TempFolder folder_;
};

// Each round takes one page from every part that still has one. With A1 A2 A3 and B1 B2 the rounds
// are A1 B1, A2 B2 and then A3 alone.
TEST_F(PdfJoinTest, PagesOfThePartsAreTakenInTurn) {
  struct Case {
    std::vector<std::vector<std::string>> parts;
    std::vector<std::string> pages;
  };
  const std::vector<Case> cases = {
      {{{"A1", "A2"}, {"B1", "B2"}, {"C1"}}, {"A1", "B1", "C1", "A2", "B2"}},
      {{{"A1", "A2", "A3"}, {"B1", "B2"}}, {"A1", "B1", "A2", "B2", "A3"}},
      {{{"A1"}, {"B1"}, {"C1"}}, {"A1", "B1", "C1"}},
      {{{"A1", "A2"}}, {"A1", "A2"}},
  };
  int index = 0;
  for (const Case& test : cases) {
    SCOPED_TRACE(index);
    std::vector<std::filesystem::path> parts;
    for (size_t i = 0; i < test.parts.size(); ++i)
      parts.push_back(WriteParts(folder_.path(), std::to_string(index) + "-" + std::to_string(i), test.parts[i]));
    // The index moves on only here, after the part names have used it, so files of different cases
    // never share a name.
    const std::filesystem::path joined = folder_.path() / ("joined" + std::to_string(index++) + ".pdf");
    ASSERT_TRUE(JoinPdfPagesInTurn(parts, joined));
    EXPECT_EQ(PdfPages(joined), static_cast<int>(test.pages.size()));
    EXPECT_EQ(PopplerComplaints(joined), "");
    std::vector<std::string> read = PdfPageTexts(joined);
    for (std::string& text : read) text = Trimmed(text);
    EXPECT_EQ(read, test.pages);
  }
}

// The good part comes first in each call, so a refusal can only be due to the second one.
TEST_F(PdfJoinTest, PartsThatAreNoCairoPdfAreRefused) {
  const std::filesystem::path good = WriteParts(folder_.path(), "good", {"A1", "A2"});
  std::string whole;
  {
    std::ifstream in(good, std::ios::binary);
    whole.assign(std::istreambuf_iterator<char>(in), {});
  }
  const auto write = [&](const std::string& name, const std::string& bytes) {
    const std::filesystem::path path = folder_.path() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  };
  // The last "xref" in a PDF is the tail of "startxref", so noxref.pdf loses the offset that leads
  // a reader to the table. cut.pdf loses its whole second half.
  const std::vector<std::filesystem::path> bad = {
      folder_.path() / "missing.pdf",
      write("empty.pdf", ""),
      write("text.pdf", "no pdf at all\n"),
      write("cut.pdf", whole.substr(0, whole.size() / 2)),
      write("noxref.pdf", whole.substr(0, whole.rfind("xref"))),
  };
  for (const std::filesystem::path& part : bad) {
    SCOPED_TRACE(part.filename().string());
    EXPECT_FALSE(JoinPdfPagesInTurn({good, part}, folder_.path() / "out.pdf"));
  }
  // An empty list is refused as well, rather than giving a PDF without pages.
  EXPECT_FALSE(JoinPdfPagesInTurn({}, folder_.path() / "out.pdf"));
}

}  // namespace
}  // namespace primavera::app
