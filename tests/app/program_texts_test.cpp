// The texts the user reads come from the text tables, in every language.
// The sources of every layer are read for string literals that are English
// prose or the caption of a file dialog's filter: each one found must be in
// the list below, which names every such literal the program keeps and why
// it is no text of the window or of a printout. A sentence added anywhere,
// a refusal, a message or a filter's caption, is found here until it is
// given a number and its texts.
//
// The P6 XML reader and its guards say why a file is refused in English
// sentences, which the open path words by number (app/reason_texts): every
// sentence of their sources must be one the catalogue holds, so that a new
// one cannot reach the window in English.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/pane/cell_edit_rules.h"
#include "app/reason_texts.h"
#include "app/resource_strings.h"
#include "dialogs/backstage/backstage_strings.h"
#include "dialogs/model/layouts_page_model.h"
#include "dialogs/model/print_settings_model.h"
#include "import/xer/xer_load_result.h"
#include "import/xls/xls_workbook.h"
#include "platform/utf8.h"

namespace primavera::app {
namespace {

namespace fs = std::filesystem;

struct Literal {
  std::string file;  // relative to the source folder
  int line = 0;
  std::string text;  // as written between the quotes, escapes kept
  bool compile_time = false;  // the message of a static_assert
};

// Whether the literal that starts at `at` is the message of a static_assert:
// its statement, back to the end of the one before, begins with one.
bool InStaticAssert(const std::string& source, size_t at) {
  const size_t start = source.find_last_of(";{}", at);
  const size_t from = start == std::string::npos ? 0 : start + 1;
  return source.find("static_assert", from) < at;
}

// The string literals of a C++ source, comments and character literals
// passed over; raw strings and the L, u8, u and U prefixes read.
std::vector<Literal> StringLiterals(const std::string& file, const std::string& source) {
  std::vector<Literal> found;
  int line = 1;
  const size_t n = source.size();
  for (size_t i = 0; i < n;) {
    const char c = source[i];
    if (c == '\n') {
      ++line;
      ++i;
    } else if (source.compare(i, 2, "//") == 0) {
      i = std::min(source.find('\n', i), n);
    } else if (source.compare(i, 2, "/*") == 0) {
      const size_t end = std::min(source.find("*/", i + 2), n - 2);
      line += static_cast<int>(std::count(source.begin() + static_cast<long>(i), source.begin() + static_cast<long>(end), '\n'));
      i = end + 2;
    } else if (c == '\'') {
      // A digit separator (1'000, 0xFF'FF) or a character literal (L'"').
      if (i > 0 && i + 1 < n && std::isxdigit(static_cast<unsigned char>(source[i - 1])) != 0 &&
          std::isxdigit(static_cast<unsigned char>(source[i + 1])) != 0) {
        ++i;
        continue;
      }
      size_t j = i + 1;
      while (j < n && source[j] != '\'' && source[j] != '\n') j += source[j] == '\\' ? 2 : 1;
      i = j + 1;
    } else if (c == '"') {
      const bool raw = i > 0 && source[i - 1] == 'R';
      if (raw) {
        const size_t open = source.find('(', i);
        const std::string end = ")" + source.substr(i + 1, open - i - 1) + "\"";
        const size_t close = std::min(source.find(end, open), n);
        found.push_back({file, line, source.substr(open + 1, close - open - 1), InStaticAssert(source, i)});
        line += static_cast<int>(std::count(source.begin() + static_cast<long>(i), source.begin() + static_cast<long>(close), '\n'));
        i = close + end.size();
        continue;
      }
      size_t j = i + 1;
      while (j < n && source[j] != '"' && source[j] != '\n') j += source[j] == '\\' ? 2 : 1;
      found.push_back({file, line, source.substr(i + 1, j - i - 1), InStaticAssert(source, i)});
      i = j + 1;
    } else {
      ++i;
    }
  }
  return found;
}

// Whether a literal is (a piece of) a file dialog's filter:
// "Layouts (*.plf)|*.plf", "|*.plf", "Bitmap (*.bmp)". A pattern alone
// ("*.xml") is none.
bool IsFilter(const std::string& literal) {
  return literal.find("|*") != std::string::npos || literal.find("(*.") != std::string::npos;
}

// A filter without its wildcards and their brackets: its captions. A
// wildcard runs from its star to the next blank, bar or bracket.
std::string Captions(const std::string& filter) {
  std::string captions;
  for (size_t at = 0; at < filter.size();) {
    if (filter[at] == '*' || filter.compare(at, 2, "(*") == 0) {
      while (at < filter.size() && std::string_view(" |)").find(filter[at]) == std::string_view::npos) ++at;
      if (at < filter.size() && filter[at] == ')') ++at;
    } else {
      captions += filter[at++];
    }
  }
  return captions;
}

// Whether a literal reads as English prose: words with a blank between them
// and one of them in small letters, once escapes and the places of printf
// conversions are taken out ("%s is not a date" is prose, "%d/%d" is not,
// nor a name such as "task\\7Ctask_name" or "Early Start").
bool IsProse(const std::string& literal) {
  std::string text;
  for (size_t i = 0; i < literal.size(); ++i) {
    if (literal[i] == '\\' && i + 1 < literal.size()) {
      text += literal[i + 1] == 'n' || literal[i + 1] == 't' ? ' ' : '\\';
      ++i;
    } else if (literal[i] == '%') {
      // %s, %d, %ls, %zu, %1$s, %%: a place, not a word.
      size_t j = i + 1;
      while (j < literal.size() && std::string_view("0123456789.-+$#lzh").find(literal[j]) != std::string_view::npos) ++j;
      text += ' ';
      i = j;
    } else {
      text += literal[i];
    }
  }
  if (text.find(' ') == std::string::npos) return false;
  size_t words = 0;
  bool small = false;
  for (size_t i = 0; i < text.size();) {
    if (std::isalpha(static_cast<unsigned char>(text[i])) == 0) {
      ++i;
      continue;
    }
    size_t j = i;
    bool lower = true;
    while (j < text.size() && (std::isalpha(static_cast<unsigned char>(text[j])) != 0 || text[j] == '\'')) {
      lower = lower && std::isupper(static_cast<unsigned char>(text[j])) == 0;
      ++j;
    }
    // A word stands between blanks or punctuation, not inside a name.
    const bool joined = (i > 0 && (text[i - 1] == '_' || text[i - 1] == '\\' || std::isdigit(static_cast<unsigned char>(text[i - 1])) != 0)) ||
                        (j < text.size() && (text[j] == '_' || text[j] == '\\' || std::isdigit(static_cast<unsigned char>(text[j])) != 0));
    if (j - i >= 2 && !joined) {
      ++words;
      small = small || lower;
    }
    i = j;
  }
  return words >= 2 && small;
}

// A literal the user could read: prose, or a filter with a caption in
// words, however short ("Layouts|*.plf", "Reports (*.XML)|*.XML", which
// IsProse passes over); a filter's wildcards are no words ("|*.plf").
bool IsWindowText(const std::string& literal) {
  if (!IsFilter(literal)) return IsProse(literal);
  const std::string captions = Captions(literal);
  return std::any_of(captions.begin(), captions.end(),
                     [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; });
}

fs::path SourceFolder() { return fs::path(PLANDECK_SOURCE_DIR) / "src"; }

// The literals of the sources under `folders` (relative to src/; "" for all
// of it) that read as texts of the window.
std::vector<Literal> ProseLiterals(const std::vector<std::string>& folders) {
  std::vector<Literal> prose;
  for (const std::string& folder : folders) {
    const fs::path root = SourceFolder() / folder;
    std::vector<fs::path> files;
    if (fs::is_regular_file(root)) {
      files.push_back(root);
    } else {
      for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && (entry.path().extension() == ".cpp" || entry.path().extension() == ".h"))
          files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
      std::ifstream in(path, std::ios::binary);
      const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      for (Literal& literal : StringLiterals(fs::relative(path, SourceFolder()).generic_string(), source))
        if (!literal.compile_time && IsWindowText(literal.text)) prose.push_back(std::move(literal));
    }
  }
  return prose;
}

// Every layer: the readers' refusals and the platform's texts reach the
// window too, and a layer added later is read without being named here.
const std::vector<std::string> kEveryLayer = {""};

// The sources of the P6 XML reader and its guards, whose sentences the
// reason catalogue words by number.
const std::vector<std::string> kXmlReaderSources = {"import/p6xml", "platform/xml_guard.cpp", "platform/xml_guard.h",
                                                    "platform/xml_decoding.cpp", "platform/xml_decoding.h"};

// English texts the sources keep that are no texts of the window, each
// with its reason. A file named without a text: every literal of the file.
struct Kept {
  std::string file;
  std::string text;  // empty: the whole file
};
const std::vector<Kept> kKeptEnglish = {
    // Texts given in English whatever the language: the filter summary of a
    // report section and the title of the band of activities without a
    // primary resource.
    {"dialogs/model/filters_model.cpp", "All of the filters: "},
    {"dialogs/model/filters_model.cpp", "Any of the filters:"},
    {"viewmodel/activity_group_items.cpp", "No primary Resource"},
    // The names of image formats, the same in every language.
    {"dialogs/print/print_settings_dialog.cpp", "|PNG (*.png)|*.png|JPEG (*.jpg)|*.jpg"},
    // The DCMA 14 summary on the clipboard says its verdicts in English, for
    // the programs that read it.
    {"reports/dcma14_details.cpp", "Not evaluated"},
    // Values of P6 files the program compares with, never shows: the total
    // float setting of a P6 XML project and the names of P6 Gantt bars.
    {"views/details/project_detail_view.cpp", "Smallest of Start Float and Finish Float"},
    {"settings/document_context.cpp", "Actual Level of Effort"},
    // The command line's help, for the terminal.
    {"app/primavera_app.cpp", "schedule file (.xer, .xml or .xls)"},
    // The PDF syntax of a joined document.
    {"app/print/pdf_join.cpp", ""},
    // The English column of the program's text table, and the words of P6
    // files read as enumerated values in any language.
    {"values/english_texts.cpp", ""},
    {"values/enum_tables.cpp", ""},
    // Kept for the tests and the log, never shown: why a baseline was not
    // assigned, why a file of the data folder was skipped, and why a P6
    // layout file gave no layout in that list (the layout import dialog
    // words its refusals by number).
    {"settings/document_context.cpp", "the schedule is not a P6 XML export"},
    {"settings/document_context_files.cpp", "not a file of this kind or damaged"},
    {"plf/shipped_layouts.cpp", ""},
    // The XER and spreadsheet readers' reasons, for tools and logs: the open
    // path words each refusal by its code.
    {"import/xer/xer_load_result.cpp", ""},
    {"import/xls/xls_workbook.cpp", "The file is not an Excel 97-2003 workbook (.xls)."},
    {"import/xls/xls_workbook.cpp",
     "The workbook is damaged, incomplete or of an older Excel version, and cannot be read."},
    {"import/xls/xls_workbook.cpp",
     "The workbook is protected by a password; save it without one and open it again."},
    {"import/xls/xls_workbook.cpp",
     "The workbook's directory is damaged: its entries are more, or nest deeper, or its streams hold "},
    {"import/xls/xls_workbook.cpp", "more, than in a sound workbook of its size, and it is not read."},
    {"import/xls/document_xls.cpp", "The workbook could not be read into a schedule."},
    // The parts of an .xlsx package, written for other programs, and why a
    // package is refused, which the update workbooks never ask.
    {"platform/xlsx/xlsx_workbook.cpp", ""},
};

std::string Unescaped(std::string literal) {
  for (size_t at = literal.find("\\\""); at != std::string::npos; at = literal.find("\\\"", at + 1)) literal.replace(at, 2, "\"");
  return literal;
}

// A sentence of the XML reader as the reason catalogue holds it, to look it
// up by: the catalogue gives it its numbered text.
bool IsCatalogueKey(const Literal& literal) {
  if (literal.file != "app/reason_texts.cpp") return false;
  const std::string text = Unescaped(literal.text);
  const auto patterns = P6XmlReasonPatterns();
  return std::any_of(patterns.begin(), patterns.end(), [&](const ReasonPattern& p) { return p.english == text; });
}

// Names of libxml2's own messages, by which the XML reader knows them, and
// the checks of the element tables when the program starts.
const std::set<std::string> kXmlReaderNotSentences = {"malformed XML", "not proper UTF-8", "out of bounds",
                                                      "Excessive depth", "huge text node", "a name is listed twice",
                                                      "an element is listed twice"};

// Whether `literal` (escapes kept) is a piece of one of the catalogue's
// sentences: a whole one, or the words before or after the name it quotes.
bool IsCatalogued(const std::string& escaped) {
  const std::string literal = Unescaped(escaped);
  for (const ReasonPattern& pattern : P6XmlReasonPatterns())
    if (std::string(pattern.english).find(literal) != std::string::npos) return true;
  return false;
}

bool IsXmlReaderSource(const std::string& file) {
  return std::any_of(kXmlReaderSources.begin(), kXmlReaderSources.end(),
                     [&](const std::string& source) { return file.starts_with(source); });
}

bool IsKept(const Literal& literal) {
  if (IsCatalogueKey(literal)) return true;
  // The XML reader's sentences have a test of their own, below.
  if (IsXmlReaderSource(literal.file)) return true;
  return std::any_of(kKeptEnglish.begin(), kKeptEnglish.end(), [&](const Kept& kept) {
    return kept.file == literal.file && (kept.text.empty() || kept.text == literal.text);
  });
}

std::string Listed(const std::vector<Literal>& literals) {
  std::ostringstream out;
  for (const Literal& literal : literals) out << "\n  " << literal.file << ":" << literal.line << ": \"" << literal.text << "\"";
  return out.str();
}

TEST(ProgramTexts, NoEnglishTextOfAnyLayerIsLeftOutsideTheTextTables) {
  std::vector<Literal> english;
  for (const Literal& literal : ProseLiterals(kEveryLayer))
    if (!IsKept(literal)) english.push_back(literal);
  EXPECT_TRUE(english.empty()) << "English texts outside the text tables; give each an id and the texts of every "
                                  "language, or list it with its reason:"
                               << Listed(english);
  // Every text kept in English is still there: the list holds no more than it must.
  const std::vector<Literal> all = ProseLiterals(kEveryLayer);
  for (const Kept& kept : kKeptEnglish) {
    EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const Literal& literal) {
      return literal.file == kept.file && (kept.text.empty() || literal.text == kept.text);
    })) << kept.file << ": \"" << kept.text << "\" is no longer there";
  }
}

// The scan finds what it is meant to find: a refusal written as a literal,
// in any of its forms, a filter's caption however short, and none of the
// names and forms that are no prose.
TEST(ProgramTexts, TheScanTellsSentencesFromNames) {
  const std::string source =
      "// \"a comment is not read\"\n"
      "auto a = L\"\\\"%s\\\" is negative: a duration cannot be below 0.\";\n"
      "auto b = \"The date lies before the actual start.\";\n"
      "auto c = R\"(not evaluated: it needs a run)\";\n"
      "int d = 1'000; char e = '\"'; wchar_t k = L'\"'; int m = 0xFF'FF;\n"
      "auto f = L\"task\\\\7Ctask_name\"; auto g = \"Early Start\"; auto h = \"%d/%d\"; auto i = \"XML_PARSE_HUGE\";\n"
      "auto j = \"cannot open the file\";\n"
      "static_assert(sizeof(int) == 4, \"an int has four bytes\");\n"
      "auto n = L\"Layouts|*.plf\"; auto o = \"Reports (*.XML)|*.XML\"; auto p = L\"Bitmap (*.bmp)\";\n"
      "auto q = L\"|*.plf\"; auto r = L\"*.xml\"; auto s = L\" (*.xer)|*.xer;*.XER\"; auto t = \"a|b\";\n";
  std::vector<std::string> prose;
  for (const Literal& literal : StringLiterals("sample.cpp", source))
    if (!literal.compile_time && IsWindowText(literal.text)) prose.push_back(literal.text);
  EXPECT_EQ(prose, (std::vector<std::string>{"\\\"%s\\\" is negative: a duration cannot be below 0.",
                                             "The date lies before the actual start.", "not evaluated: it needs a run",
                                             "cannot open the file", "Layouts|*.plf", "Reports (*.XML)|*.XML",
                                             "Bitmap (*.bmp)"}));
}

TEST(ProgramTexts, EverySentenceOfTheXmlReaderIsWordedByNumber) {
  std::vector<Literal> unworded;
  for (const Literal& literal : ProseLiterals(kXmlReaderSources))
    if (!kXmlReaderNotSentences.count(literal.text) && !IsCatalogued(literal.text)) unworded.push_back(literal);
  EXPECT_TRUE(unworded.empty()) << "sentences of the XML reader without a numbered text in app/reason_texts.cpp:"
                                << Listed(unworded);
}

// The texts of the loaded language the program words itself: the
// catalogue's sentences, the cell editor's refusals, the readers' refusals
// worded by their codes and the captions of the file dialogs' filters.
std::vector<std::wstring> OwnTexts() {
  std::vector<int32_t> ids = {edit_texts::kNotWholeNumber,
                              edit_texts::kNegativeDuration,
                              edit_texts::kFinishBeforeStart,
                              edit_texts::kNotDate,
                              edit_texts::kBeforeActualStart,
                              edit_texts::kNoFraction,
                              kStrNotWellFormedXml,
                              dialogs::kStrPlfLayoutsFilter,
                              dialogs::kStrXmlLayoutsFilter,
                              dialogs::kStrXmlFilesFilter,
                              dialogs::kStrReportsFilter,
                              dialogs::kStrBitmapFilter};
  for (const ReasonPattern& pattern : P6XmlReasonPatterns()) ids.push_back(pattern.text);
  for (int32_t id = edit_texts::kNotWholeNumber; id <= edit_texts::kNoFraction; ++id) ids.push_back(id);
  std::vector<std::wstring> texts;
  const auto marked = [&](const std::wstring& text, const wchar_t* what, int number) {
    texts.push_back(text + L" [" + what + std::to_wstring(number) + L"]");
  };
  for (const int32_t id : ids) marked(ResourceString(id), L"", id);
  using document::XerRefusal;
  for (const XerRefusal refusal : {XerRefusal::kCannotOpen, XerRefusal::kNotRegularFile, XerRefusal::kTooLarge,
                                   XerRefusal::kCannotRead, XerRefusal::kEmpty, XerRefusal::kNoErmHeader})
    marked(XerRefusalReason(refusal, 0), L"XER refusal ", static_cast<int>(refusal));
  using document::XlsOpenResult;
  for (const XlsOpenResult result : {XlsOpenResult::kOpen, XlsOpenResult::kNotAWorkbook, XlsOpenResult::kUnreadable,
                                     XlsOpenResult::kEncrypted, XlsOpenResult::kUnsoundDirectory})
    marked(XlsRefusalReason(result), L"workbook refusal ", static_cast<int>(result));
  for (const int error : {ENOENT, EACCES, ENOTDIR, ENAMETOOLONG, ELOOP, EIO})
    marked(SystemErrorReason(error), L"errno ", error);
  return texts;
}

// Each text the program words itself has its text in every language, with
// the places of the names it quotes. The mark after each text (its id, or
// the code it words) names it in a failure.
TEST(ProgramTexts, TheProgramsOwnTextsHaveTheirTextsInEveryLanguage) {
  LoadResourceStrings(L"ENU");
  const std::vector<std::wstring> english = OwnTexts();
  const auto bare = [](const std::wstring& t) { return t.substr(0, t.rfind(L" [")); };
  for (const wchar_t* code : {L"ENU", L"DEU", L"FRA", L"ESP", L"ITA", L"RUS", L"CHS", L"JPN", L"KOR"}) {
    LoadResourceStrings(code);
    const std::vector<std::wstring> texts = OwnTexts();
    ASSERT_EQ(texts.size(), english.size());
    for (size_t k = 0; k < texts.size(); ++k) {
      const std::string where = platform::WideToUtf8(std::wstring(code) + L": " + texts[k]);
      EXPECT_FALSE(bare(texts[k]).empty()) << where;
      if (std::wstring_view(code) != L"ENU") {
        EXPECT_NE(bare(texts[k]), bare(english[k])) << where;
      }
      const auto places = [](const std::wstring& t) {
        size_t count = 0;
        for (size_t at = t.find(L"%s"); at != std::wstring::npos; at = t.find(L"%s", at + 2)) ++count;
        return count;
      };
      EXPECT_EQ(places(texts[k]), places(english[k])) << where;
    }
  }
  LoadResourceStrings(L"ENU");
}

}  // namespace
}  // namespace primavera::app
