// The document context's files in the data folder, and every shipped file
// and fixture through a read, a write and a second read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "settings/filter_file.h"
#include "settings/layout_file.h"
#include "settings/report_file.h"
#include "settings/shipped_files.h"
#include "settings/xml_support.h"
#include "settings/xml_values.h"
#include "settings_files_support.h"
#include "support/allocation_counter.h"
#include "support/hostile_texts.h"
#include "support/temp_folder.h"
#include "viewmodel/filters.h"
#include "viewmodel/layout.h"
#include "viewmodel/linear_scheduling_layout.h"
#include "model/records.h"

namespace {
using namespace primavera;
namespace fs = std::filesystem;
using primavera::testing::FileContext;

// An unreadable file gives the same empty string as an empty one, so comparisons with non-empty
// text also prove that the file is there.
std::string ReadBytes(const fs::path& path) { return platform::ReadWholeFile(path).value_or(""); }

// Binary mode keeps line ends as given, and existing content is replaced. The stream is a
// temporary, so the file is closed before the function returns and can be read at once.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

std::wstring Wide(const fs::path& path) { return platform::WideFromPath(path); }

// Read, write; read that, write again: both writes must be the same bytes.
std::string LayoutPass(const std::string& bytes) {
  FileContext files;
  auto layout = settings::xml_layout_parser().read_layout_text(bytes, *files.document);
  // Bytes that are not a layout give an empty string, which lets the round-trip test try every
  // file as every kind and go by the result.
  return layout ? settings::xml_layout_parser().layout_text(*layout, *files.document).value_or("") : "";
}

// The reader files the filters into the context's lists by kind, and the writer then takes each
// list in turn. The five texts are joined in a fixed order, so two results can be compared as
// plain strings; SplitDocuments takes them apart again.
std::string FilterPass(const std::string& bytes) {
  FileContext files;
  if (!settings::xml_filter_parser().read_filters_text(bytes, *files.document)) return "";
  const settings::xml_filter_parser parser;
  std::string all;
  all += parser.filters_text(0, files.context.activity_filters, *files.document).value_or("");
  all += parser.filters_text(1, files.context.wbs_filters, *files.document).value_or("");
  all += parser.filters_text(2, files.context.project_filters, *files.document).value_or("");
  all += parser.stacked_filters_text(3, files.context.GetResourceStackedFilters(), *files.document).value_or("");
  all += parser.stacked_filters_text(7, files.context.GetRoleStackedFilters(), *files.document).value_or("");
  return all;
}

std::string ReportPass(const std::string& bytes) {
  FileContext files;
  // The DCMA flag is on for every file, so the first and the second read of a report go the same
  // way.
  auto report = settings::xml_report_parser().read_report_text(bytes, *files.document, true);
  return report ? settings::xml_report_parser().report_text(*report, *files.document).value_or("") : "";
}

// The first pass of each of the five filter files of a pass, as one file.
std::vector<std::string> SplitDocuments(const std::string& all) {
  std::vector<std::string> parts;
  // Each part runs from one XML declaration to just before the next. In "<?xml A<?xml B" the marks
  // are at 0 and 7: the first part is the 7 characters from 0, the second has no successor and
  // takes the rest, and npos then ends the loop. Text without a declaration gives no parts.
  for (size_t at = all.find("<?xml"); at != std::string::npos;) {
    // Searching from at + 1 passes over the mark just found; from at itself the loop would find
    // the same one for ever.
    const size_t next = all.find("<?xml", at + 1);
    parts.push_back(all.substr(at, next == std::string::npos ? std::string::npos : next - at));
    at = next;
  }
  return parts;
}

TEST(SettingsFiles, EveryShippedFileAndFixtureReadsWritesAndReadsBackEqual) {
  std::vector<fs::path> files;
  for (const char* sub : {"Layouts", "Filters", "Reports"})
    for (const auto& entry : fs::directory_iterator(settings::ProgramResourceFolder() / sub))
      files.push_back(entry.path());
  for (const auto& entry : fs::directory_iterator(fs::path(PLANDECK_FIXTURES_DIR) / "settings"))
    files.push_back(entry.path());
  // Guards the loop below, which would pass without checking anything if the folders were empty.
  ASSERT_GE(files.size(), 12u);
  size_t read = 0;
  for (const fs::path& path : files) {
    // The kind of a file is not looked up: all three passes run on it and an empty result means
    // the file is not of that kind. The comparison is between the first and second write, not with
    // the file's own bytes, whose layout may differ.
    const std::string bytes = ReadBytes(path);
    const std::string layout = LayoutPass(bytes);
    const std::string report = ReportPass(bytes);
    const std::string filters = FilterPass(bytes);
    if (!layout.empty()) {
      ++read;
      EXPECT_EQ(LayoutPass(layout), layout) << path;
    }
    if (!report.empty()) {
      ++read;
      EXPECT_EQ(ReportPass(report), report) << path;
    }
    if (!filters.empty()) {
      ++read;
      // Each written filter file read alone gives itself again.
      for (const std::string& part : SplitDocuments(filters)) {
        FileContext one;
        ASSERT_TRUE(settings::xml_filter_parser().read_filters_text(part, *one.document)) << path;
        // FilterPass writes all five lists although the part fills only its own kind, so the part
        // is looked for among the results instead of being compared with the whole.
        const std::vector<std::string> written = SplitDocuments(FilterPass(part));
        EXPECT_NE(std::find(written.begin(), written.end(), part), written.end()) << path << "\n" << part;
      }
    }
  }
  // Counts successful reads rather than files, so readers that refused everything could not pass
  // unnoticed.
  EXPECT_GE(read, 12u);
}

// Element text is read whole, as attribute values are: a character
// reference or a CDATA section does not end it.
TEST(SettingsFiles, ElementTextAfterAReferenceIsKept) {
  // The character references &#69; and &#x45; both stand for E, 0x45 being 69. They are placed in
  // the middle, at the end and alone, so that text before and after a reference is covered; the
  // element c puts a CDATA section before plain text.
  const settings::XmlDocument doc = settings::ReadXmlText(
      "<?xml version=\"1.0\"?>"
      "<r a=\"C&#69;D\"><title>C&#69;D</title><n>1&#x45;</n><m>&#69;</m><c><![CDATA[x<]]>y</c><z/><w>4</w></r>");
  ASSERT_TRUE(doc);
  const xmlNode* root = xmlDocGetRootElement(doc.get());
  EXPECT_EQ(settings::Attribute(root, "a").value_or(L""), L"CED");
  const std::pair<const char*, std::wstring> cases[] = {
      {"title", L"CED"}, {"n", L"1E"}, {"m", L"E"}, {"c", L"x<y"}, {"z", L""}, {"w", L"4"}};
  for (const auto& [name, text] : cases) {
    const xmlNode* node = root->children;
    while (node && !settings::ElementNameIs(node, name)) node = node->next;
    ASSERT_NE(node, nullptr) << name;
    EXPECT_EQ(settings::FirstChildText(node), text) << name;
    // HasText must agree with the text: of these elements only the empty z has none.
    EXPECT_EQ(settings::HasText(node), !text.empty()) << name;
  }
}

// One element with very many attributes would keep libxml2 busy for
// minutes: such a file is refused before it is parsed.
TEST(SettingsFiles, AnElementWithTooManyAttributesIsRefused) {
  // The attributes are named a0, a1 and so on because a repeated name is not well-formed XML, and
  // the text would then be refused for the wrong reason.
  const auto element = [](int attributes) {
    std::string xml = "<layout";
    for (int k = 0; k < attributes; ++k) xml += " a" + std::to_string(k) + "=\"1\"";
    return xml + "><name>x</name></layout>";
  };
  // With 40 accepted and 1001 refused, the limit may lie anywhere from 40 to 1000 for this test to
  // pass.
  EXPECT_TRUE(settings::ReadXmlText(element(40)));
  EXPECT_FALSE(settings::ReadXmlText(element(1001)));
  EXPECT_FALSE(settings::ReadXmlText(element(90000)));
}

// The problems noted when a data folder's custom layouts (a title and a
// bars layout) and activity filters are loaded from these bytes, none of
// which may be filed.
std::vector<std::wstring> RefusedDataFolderFiles(const std::string& title, const std::string& bars,
                                                 const std::string& filters) {
  primavera::testing::TempFolder temp;
  // Declared after temp and so destroyed before it: the data folder setting is released while the
  // temporary folder still exists.
  settings::ScopedDataFolder data(temp.path() / "Plandeck");
  const fs::path folder = temp.path() / "Plandeck";
  WriteBytes(folder / "Layouts" / "CUSTOM" / "Title.xml", title);
  WriteBytes(folder / "Layouts" / "CUSTOM" / "Bars.xml", bars);
  WriteBytes(folder / "Filters" / "ActivityFilters.xml", filters);
  FileContext files;
  // The loaders read from the data folder, so the redirection and the three files must be in place
  // by now.
  files.context.LoadCustomLayouts();
  files.context.LoadUserFilterFiles();
  EXPECT_TRUE(files.context.GetLayouts(1).empty());
  EXPECT_TRUE(files.context.activity_filters.empty());
  // The list is returned by value, so it outlives the context that gathered it.
  return files.context.GetFileProblems();
}

// One declared entity named many times would expand to hundreds of
// megabytes wherever its text is read; the program's own files never declare
// one, and such a file is refused before parsing, the reason noted.
TEST(SettingsFiles, AFileThatDeclaresEntitiesIsRefusedAndSaysWhy) {
  // A small text, so that the refusal comes from the declaration and not from the size.
  const std::string small = primavera::testing::EntityLayoutXml(10, 3, false);
  EXPECT_FALSE(settings::ReadXmlText(small));
  // The same file naming the predefined entity only reads.
  std::string plain = small.substr(small.find("<Layout"));
  // Cutting at <Layout has removed the declaration, so each &e; must go too, or the text would
  // name an undeclared entity. The search can resume at the same place because &amp; does not
  // contain &e;.
  for (size_t at = plain.find("&e;"); at != std::string::npos; at = plain.find("&e;", at)) plain.replace(at, 3, "&amp;");
  EXPECT_TRUE(settings::ReadXmlText(plain));
  const auto problems = RefusedDataFolderFiles(
      primavera::testing::EntityLayoutXml(100000, 1000, false), primavera::testing::EntityLayoutXml(1000, 10000, true),
      "<!DOCTYPE Filters [<!ENTITY e \"x\">]><Filters type=\"0\" ver=\"4.0\"><Filter name=\"&e;\" "
      "id=\"-20\"/></Filters>");
  // One problem for each of the three files: the two layouts and the filter file.
  ASSERT_EQ(problems.size(), 3u);
  for (const std::wstring& problem : problems)
    EXPECT_NE(problem.find(L": the file declares XML entities, which files of this kind never use; skipped"),
              std::wstring::npos)
        << problem;
}

// The same files saved as UTF-16 (what a text editor offers) slip past no
// look: each is refused for its encoding before libxml2 decodes and expands
// it, whether read from the data folder or as text, at the cost of a look.
TEST(SettingsFiles, Utf16FilesAreRefusedForTheirEncodingAndCostALook) {
  using primavera::testing::AsUtf16;
  const std::string title = primavera::testing::Utf16EntityLayoutXml(1000, 1000, false);
  const std::string bars = primavera::testing::Utf16EntityLayoutXml(1000, 1000, true);
  const std::string filters = AsUtf16(
      "<?xml version=\"1.0\" encoding=\"UTF-16\"?><!DOCTYPE Filters [<!ENTITY e \"x\">]><Filters type=\"0\" "
      "ver=\"4.0\"><Filter name=\"&e;\" id=\"-20\"/></Filters>",
      false, true);
  for (const std::string* bytes : {&title, &bars}) {
    FileContext files;
    long allocated = 0;
    {
      // The inner block limits the count to the read itself; the context is made before it. The
      // total is taken inside the block because the counter ends with it.
      primavera::testing::AllocationCounter counter;
      EXPECT_EQ(settings::xml_layout_parser().read_layout_text(*bytes, *files.document), nullptr);
      allocated = counter.Bytes();
    }
    // The bound grows with the input: a file of 1000 bytes must cost less than 16000 allocated
    // bytes. Expanding an entity at each of its many references would go far beyond that.
    EXPECT_LT(allocated, static_cast<long>(16 * bytes->size()));
  }
  const auto problems = RefusedDataFolderFiles(title, bars, filters);
  ASSERT_EQ(problems.size(), 3u);
  for (const std::wstring& problem : problems)
    EXPECT_NE(problem.find(L": the file is saved as UTF-16 text"), std::wstring::npos) << problem;
}

TEST(SettingsFiles, ShippedFilesNameWhatTheProgramExpects) {
  primavera::testing::TempFolder temp;
  settings::ScopedDataFolder data(temp.path() / "Plandeck");
  fs::create_directories(temp.path() / "Plandeck");
  // The data folder is new and empty, so the copy has to come before the loads, which read from
  // that folder.
  settings::CopyShippedDataFiles();
  FileContext files;
  files.context.LoadUserFilterFiles();
  files.context.LoadDefaultLayouts();
  files.context.LoadDefaultReports();
  EXPECT_TRUE(files.context.GetFileProblems().empty());
  const std::wstring names[] = {L"Default Activities", L"Default WBS", L"All Projects", L"Default Resources",
                                L"Default Resource Assignments", L"Default Project Expenses"};
  // Kind 5, the linear-scheduling layouts, is left out. Names are indexed by kind up to 4, and
  // kind 6 takes the last slot, 5.
  for (int kind : {0, 1, 2, 3, 4, 6}) {
    const auto& list = files.context.GetLayouts(kind);
    EXPECT_TRUE(std::any_of(list.begin(), list.end(),
                            [&](const auto& layout) { return layout->GetName() == names[kind == 6 ? 5 : kind]; }))
        << kind;
  }
  // The search gives an index, and one below the list's size means the filter was found.
  for (const wchar_t* name : {L"Normal", L"Level of Effort"})
    EXPECT_LT(settings::FindFilterInListByName(files.context.activity_filters, name),
              files.context.activity_filters.size());
  for (const wchar_t* id : {L"-45", L"-46", L"-47", L"-48", L"-49", L"-50"})
    EXPECT_NE(files.context.FindActivityFilterById(id), nullptr) << id;
  EXPECT_NE(files.context.FindWBSFilterById(L"-108"), nullptr);
  ASSERT_FALSE(files.context.default_reports.empty());
  EXPECT_TRUE(std::any_of(files.context.default_reports.begin(), files.context.default_reports.end(),
                          [](const auto& report) { return report->IsDCMA14Report(); }));
  // The user's copy is never replaced by a later start.
  const fs::path user = temp.path() / "Plandeck" / "Filters" / "ActivityFilters.xml";
  // The text is not even XML, so the second copy must leave the file alone whatever it holds.
  WriteBytes(user, "mine");
  settings::CopyShippedDataFiles();
  EXPECT_EQ(ReadBytes(user), "mine");
}

TEST(SettingsFiles, ADamagedFileIsSkippedTheRestLoadsAndNothingIsWrittenOverIt) {
  primavera::testing::TempFolder temp;
  settings::ScopedDataFolder data(temp.path() / "Plandeck");
  const fs::path folder = temp.path() / "Plandeck";
  // Cut off inside a start tag, so this cannot be parsed as XML. It sits in the file where
  // activity filters are normally kept, which makes the later save a real test.
  const std::string damaged = "<?xml version=\"1.0\"?><Filters type=\"0\" ver=\"4.0\"><Filter name=";
  WriteBytes(folder / "Filters" / "ActivityFilters.xml", damaged);
  WriteBytes(folder / "Filters" / "More.xml",
             R"(<Filters type="0" ver="4.0"><Filter name="Kept" id="-20"/></Filters>)");
  WriteBytes(folder / "Layouts" / "CUSTOM" / "Broken.xml", "<Layout name=\"B\" type=\"0\" ver=\"4.0\">");
  WriteBytes(folder / "Layouts" / "CUSTOM" / "WBS.xml", R"(<Layout name="Mine" type="1" ver="4.0"/>)");
  WriteBytes(folder / "Reports" / "DEFAULT" / "Old.xml", R"(<Report ver="4.0" name="Summary" viewType="1"/>)");
  WriteBytes(folder / "Reports" / "DEFAULT" / "Bad.xml", "<Report");
  WriteBytes(folder / "Reports" / "CUSTOM" / "Evil.xml", R"(<Report ver="4.0" name="../../Escape" viewType="1"/>)");

  FileContext files;
  files.context.LoadUserFilterFiles();
  files.context.LoadCustomLayouts();
  files.context.LoadDefaultReports();
  files.context.LoadCustomReports();
  // The three are the cut-off filter file, Broken.xml and Bad.xml. The report with path parts in
  // its name is well formed and loads without a problem.
  EXPECT_EQ(files.context.GetFileProblems().size(), 3u);
  ASSERT_EQ(files.context.activity_filters.size(), 1u);
  ASSERT_EQ(files.context.GetLayouts(1).size(), 1u);
  // The layout's path is that of the file it was read from, although its own name is Mine.
  EXPECT_EQ(files.context.GetLayouts(1)[0]->GetFilePath(), Wide(folder / "Layouts" / "CUSTOM" / "WBS.xml"));
  ASSERT_EQ(files.context.default_reports.size(), 1u);

  // The saves come after all loads, so the context already knows which files it could not read.
  files.context.SaveFilterFiles();
  files.context.SaveDefaultReports();
  files.context.SaveCustomReports();
  files.context.SaveAllLayouts();
  // The filter Kept is an activity filter and was loaded, yet saving must leave these bytes as
  // they were. The WBS filters, whose file did not exist, are still written.
  EXPECT_EQ(ReadBytes(folder / "Filters" / "ActivityFilters.xml"), damaged);
  EXPECT_TRUE(fs::exists(folder / "Filters" / "WBSFilters.xml"));
  // A report's file is named after the report, so Summary appears beside the Old.xml it was read
  // from, and Old.xml stays.
  EXPECT_TRUE(fs::exists(folder / "Reports" / "DEFAULT" / "Summary.xml"));
  EXPECT_TRUE(fs::exists(folder / "Reports" / "DEFAULT" / "Old.xml"));
  // Slashes in the name become underscores while dots stay, so ../../Escape turns into a single
  // file name inside the CUSTOM folder.
  EXPECT_TRUE(fs::exists(folder / "Reports" / "CUSTOM" / ".._.._Escape.xml"));
  EXPECT_FALSE(fs::exists(temp.path() / "Escape.xml"));
  EXPECT_EQ(ReadBytes(folder / "Layouts" / "CUSTOM" / "Broken.xml"), "<Layout name=\"B\" type=\"0\" ver=\"4.0\">");
}

TEST(SettingsFiles, LinearSchedulingLayoutIsWrittenWhenMade) {
  primavera::testing::TempFolder temp;
  settings::ScopedDataFolder data(temp.path() / "Plandeck");
  fs::create_directories(temp.path() / "Plandeck" / "Layouts" / "DEFAULT");
  FileContext files;
  // No save is called in this test: creating the layout must itself put it in list 5 and write its
  // file. The slash in the name becomes an underscore in the file name only through this step.
  view::Layout* layout = files.context.CreateLinearSchedulingLayout(L"Tower/A Default Layout");
  ASSERT_NE(layout, nullptr);
  EXPECT_EQ(files.context.GetLayouts(5).size(), 1u);
  const fs::path written = temp.path() / "Plandeck" / "Layouts" / "DEFAULT" / "Tower_A Default Layout.xml";
  EXPECT_EQ(layout->GetFilePath(), Wide(written));
  // Reads the file back from disk, so a path that was set without a file being written would fail
  // here.
  EXPECT_TRUE(settings::xml_layout_parser().is_layout_file(Wide(written)));
}

// The project a linear-scheduling layout shows is read back as it was
// written, not replaced by the document's first project.
TEST(SettingsFiles, LinearSchedulingLayoutKeepsItsProjectId) {
  FileContext files;
  // The document holds only project 1 while the layout names 7. The id must survive although no
  // such project exists; a fallback to the first project would give 1.
  model::Project* first = files.document->CreateProject();
  first->proj_id = s_unsigned_long(1);
  auto layout = settings::xml_layout_parser().read_layout_text(
      R"(<Layout name="Tower" type="5" ver="4.0"><proj_id>7</proj_id></Layout>)", *files.document);
  ASSERT_NE(layout, nullptr);
  // The cast gives null unless type 5 made a linear-scheduling layout, so the check after it also
  // tests the type.
  auto* linear = dynamic_cast<view::LinearSchedulingLayout*>(layout.get());
  ASSERT_NE(linear, nullptr);
  EXPECT_EQ(linear->GetProjectId().value, 7u);
  EXPECT_FALSE(linear->GetProjectId().is_null);
  EXPECT_FALSE(linear->IsForFirstProject());
  const std::string text = settings::xml_layout_parser().layout_text(*layout, *files.document).value_or("");
  EXPECT_NE(text.find("<proj_id>7</proj_id>"), std::string::npos) << text;
  // Without the element the layout shows the first project.
  auto plain = settings::xml_layout_parser().read_layout_text(R"(<Layout name="T" type="5" ver="4.0"/>)",
                                                              *files.document);
  ASSERT_NE(plain, nullptr);
  EXPECT_TRUE(dynamic_cast<view::LinearSchedulingLayout*>(plain.get())->IsForFirstProject());
}

TEST(SettingsFiles, FilterParametersComeFromTheFirstCriterion) {
  FileContext files;
  // The ids and the first criterion's argument both matter here. D has an id that merely begins
  // like A's -49 and has no criterion, so it must get no parameters.
  ASSERT_TRUE(settings::xml_filter_parser().read_filters_text(R"(<Filters type="0" ver="4.0">
      <Filter name="A" id="-49"><FilterGroup op="0"><FilterEntry field="end_date" test="9"><arg1>CD+2W</arg1></FilterEntry></FilterGroup></Filter>
      <Filter name="B" id="-50"><FilterGroup op="0"><FilterEntry field="end_date" test="9"><arg1>DD+10D</arg1></FilterEntry></FilterGroup></Filter>
      <Filter name="C" id="-46"><FilterGroup op="0"><FilterEntry field="target_drtn_hr_cnt" test="6"><arg1>QT_Week=5.000000</arg1></FilterEntry></FilterGroup></Filter>
      <Filter name="D" id="-490"/></Filters>)", *files.document));
  // Works on the filters already in the context's list, so it has to follow the read.
  files.context.PrepareActivityFilterParameters();
  const auto& list = files.context.activity_filters;
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0]->text_list_1.size(), 13u);
  // The argument is split into an amount and a unit: CD+2W gives 2 and Weeks, DD+10D gives 10 and
  // Days.
  EXPECT_EQ(list[0]->extra_text_1, L"2");
  EXPECT_EQ(list[0]->extra_text_2, L"Weeks");
  EXPECT_EQ(list[1]->extra_text_1, L"10");
  EXPECT_EQ(list[1]->extra_text_2, L"Days");
  EXPECT_EQ(list[2]->text_list_1.size(), 30u);
  // Here the unit comes from the name before the equals sign, and 5.000000 is shortened to 5.
  EXPECT_EQ(list[2]->extra_text_1, L"5");
  EXPECT_EQ(list[2]->extra_text_2, L"Weeks");
  EXPECT_TRUE(list[3]->text_list_1.empty());
}

}  // namespace
