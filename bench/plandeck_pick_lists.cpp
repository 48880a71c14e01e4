// plandeck-pick-lists FILE: how long the dialogs' lists of interface texts
// take to sort without regard to letter case, in English and in Russian
// (the field titles are taken in the interface language as a schedule
// opens, so FILE is loaded once per language). For each language:
//   chooser_fill_us    the activity column chooser's available list filled
//                      (every field of the activity table sorted by title,
//                      then put into its group);
//   parameter_list_us  the filter editor's Parameter list of a criterion
//                      row (the two group modes and every field title,
//                      sorted), as each build of its grid makes it;
//   titles_sort_us     the titles of every field of the catalogue's tables
//                      sorted on their own;
// each the median of 201 rounds, in microseconds. Prints "name LANG: value"
// lines.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "catalog/field_catalog.h"
#include "dialogs/model/column_chooser_model.h"
#include "dialogs/model/filter_editor_model.h"
#include "dialogs/model/model_texts.h"
#include "import/p6xml/document_xml.h"
#include "import/xer/document_xer.h"
#include "settings/document_context.h"
#include "texts/language_step.h"
#include "values/translator.h"
#include "viewmodel/filters.h"
#include "viewmodel/layout_kinds.h"

namespace {

using namespace primavera;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 201;

template <typename Work>
double MedianMicroseconds(Work work) {
  std::vector<double> rounds;
  rounds.reserve(kRounds);
  for (int i = 0; i < kRounds; ++i) {
    const auto start = Clock::now();
    work();
    rounds.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  std::nth_element(rounds.begin(), rounds.begin() + kRounds / 2, rounds.end());
  return rounds[kRounds / 2];
}

bool EndsWith(const std::string& text, const char* end) {
  const std::string tail(end);
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

int Measure(const std::string& path, const wchar_t* language) {
  SelectInterfaceLanguage(Translator::GetInstance(), language, 0);
  DocumentContext context;
  std::unique_ptr<document::Document> loaded;
  if (EndsWith(path, ".xml")) loaded = std::make_unique<document::Document_xml>(&context);
  else loaded = std::make_unique<document::Document_xer>(&context);
  if (!loaded->LoadFromNarrowPath(path)) {
    std::fprintf(stderr, "plandeck-pick-lists: cannot read %s\n", path.c_str());
    return 1;
  }
  document::Document& document = *loaded;
  context.SetDocument(std::move(loaded));
  const std::string code(language, language + 3);

  auto layout = view::ActivityLayout::Create(&document);
  size_t offered = 0;
  const double chooser = MedianMicroseconds([&] {
    dialogs::ColumnChooserModel model(&context, layout.get());
    offered = 0;
    for (const dialogs::AvailableGroup& group : model.Groups()) offered += group.items.size();
  });
  std::printf("chooser_fields %s: %zu\n", code.c_str(), offered);
  std::printf("chooser_fill_us %s: %.1f\n", code.c_str(), chooser);

  auto filter = view::FilterDefinition::Create(L"bench");
  dialogs::FilterEditorModel editor(&document, *filter, view::FilterEditTable::kActivityTable, {L"bench"});
  size_t parameters = 0;
  const double parameter = MedianMicroseconds([&] { parameters = editor.GridRow(1).cells[1].choices.size(); });
  std::printf("parameter_choices %s: %zu\n", code.c_str(), parameters);
  std::printf("parameter_list_us %s: %.1f\n", code.c_str(), parameter);

  std::vector<std::wstring> titles;
  for (CatalogTable table : {CatalogTable::kActivity, CatalogTable::kWBS, CatalogTable::kProject,
                             CatalogTable::kResource, CatalogTable::kAssignment})
    for (const FieldDescriptor& field : document.field_catalog->Fields(table)) titles.push_back(field.title);
  const double sorted = MedianMicroseconds([&] { dialogs::SortedIgnoringCase(titles); });
  std::printf("titles %s: %zu\n", code.c_str(), titles.size());
  std::printf("titles_sort_us %s: %.1f\n", code.c_str(), sorted);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: plandeck-pick-lists FILE\n");
    return 2;
  }
  for (const wchar_t* language : {L"ENU", L"RUS"})
    if (const int failed = Measure(argv[1], language)) return failed;
  return 0;
}
