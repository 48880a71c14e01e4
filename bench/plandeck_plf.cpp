// Imports a P6 layout file of 200 columns, 20 Gantt bars and a layout filter
// of 100 criteria into a fresh document context, and prints the median time
// of one import as plf_import_ms. With a path, that file is timed instead.
//   plandeck-plf [--runs N] [FILE.plf]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench_document.h"
#include "catalog/field_catalog.h"
#include "settings/document_context.h"
#include "values/text_conversions.h"

namespace {

// Column, bar and criterion fields are real activity fields of the catalogue.
std::string MakeLayoutText() {
  const primavera::FieldCatalog catalog;
  std::vector<std::string> names;
  // The names are indexed modulo their count below, so the catalogue must give at least one
  // activity field with a non-empty name.
  for (const auto& field : catalog.Fields(primavera::CatalogTable::kActivity))
    if (!field.field_name.empty()) names.push_back(primavera::ConvertToUtf8(field.field_name));
  std::ostringstream out;
  out << "(0||Root(view_type|VP_ACT|view_name|Bench)((0||TaskView()((0||Columns()(";
  // Fields repeat once the names run out, and widths cycle through 60 to 149 (column 89 gets 149,
  // column 90 gets 60 again). Each title carries percent escapes, among them the two-byte UTF-8
  // letter %C3%A9.
  for (int i = 0; i < 200; ++i)
    out << "(0||" << names[static_cast<size_t>(i) % names.size()] << "(width|" << 60 + i % 90
        << "|column_title|Column%20" << i << "+%C3%A9|title_edited|Y|alignment|R)())";
  // The first two parentheses end Columns, so Filter becomes its sibling inside TaskView.
  out << "))(0||Filter(source_field|bool_and)((0||F(filter_id|500|filter_name|Bench Filter|source_field|bool_or)(";
  // The bar character separates keys from values in this format, so inside a value it is written
  // as its hexadecimal code, \7C.
  const char* kArguments[] = {"CD+5D", "[QT_Day=3]", "45000", "text \\7C bar", "12"};
  // Steps of 7 take the fields in another order than the columns do. The second argument is the
  // next in the list, wrapping round: criterion 4 pairs "12" with "CD+5D".
  for (int i = 0; i < 100; ++i)
    out << "(0||C(table_name|TASK|source_field|" << names[static_cast<size_t>(i * 7) % names.size()]
        << "|op|between|arg1|" << kArguments[i % 5] << "|arg2|" << kArguments[(i + 1) % 5] << ")())";
  out << "))))(0||GanttSettings()((0||GanttBars()(";
  // Each bar's filter list repeats id 500, the id of the layout filter above.
  for (int i = 0; i < 20; ++i)
    out << "(0||Bar " << i << "(start_source_field|start_date|end_source_field|end_date|row_position|" << 1 + i % 3
        << ")((0||MidRect(shape|1|color|" << 255 * i << ")())(0||Labels()((0||task_name(position|R)())))"
        << "(0||FilterList(source_field|bool_and)((0||F(filter_id|500|filter_name|Bench Filter)())))))";
  // Six parentheses close everything up to TaskView, which puts DateRange directly under Root.
  out << "))))))(0||DateRange(date_scale|3)())))";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 30;
  std::string path;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // At least one run is kept, since the median needs an element: "--runs 0" or a word gives 1.
    if (arg == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
    else path = arg;
  }
  std::string text;
  if (path.empty()) {
    text = MakeLayoutText();
  } else {
    std::ifstream in(path, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::vector<double> times;
  size_t columns = 0, bars = 0;
  for (int run = 0; run < runs; ++run) {
    // Built anew before the clock starts, so no run meets an earlier import and the setup is not
    // timed.
    DocumentContext context;
    context.SetDocument(std::make_unique<BenchDocument>(&context));
    const auto start = std::chrono::steady_clock::now();
    primavera::view::Layout* layout = context.ImportPlfLayoutText(text);
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    if (!layout) {
      std::fprintf(stderr, "no layout\n");
      return 1;
    }
    columns = layout->GetColumnCount() + (layout->GetNamedColumns() ? layout->GetNamedColumns()->size() : 0);
    bars = layout->GetGanttBars() ? layout->GetGanttBars()->GetBarCount() : 0;
  }
  std::sort(times.begin(), times.end());
  std::printf("bytes=%zu columns=%zu bars=%zu runs=%d\n", text.size(), columns, bars, runs);
  // For the default 30 runs this is index 15, the upper of the two middle times.
  std::printf("plf_import_ms=%.3f\n", times[times.size() / 2]);
  return 0;
}
