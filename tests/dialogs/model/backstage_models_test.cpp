// The File tab's pages without a display: the layout name check, the
// layouts page's copy, rename, reset, import and delete on the demo's data
// folder, the two baselines pages, the reports page and the information page.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "dialog_session.h"
#include "dialogs/model/baselines_page_model.h"
#include "dialogs/model/info_page_model.h"
#include "dialogs/model/layouts_page_model.h"
#include "dialogs/model/reports_page_model.h"
#include "import/p6xml/document_xml.h"
#include "model/records.h"
#include "platform/files.h"
#include "platform/utf8.h"
#include "settings/data_folders.h"
#include "settings/document_context.h"
#include "settings/file_name_lists.h"
#include "settings/layout_file.h"
#include "settings/report_file.h"
#include "support/english_texts.h"
#include "support/samples.h"
#include "viewmodel/layout.h"
#include "viewmodel/linear_scheduling_layout.h"

namespace primavera::dialogs {
namespace {

namespace fs = std::filesystem;

// A file that cannot be read gives an empty text, so two missing files would compare as equal.
std::string Bytes(const fs::path& path) { return platform::ReadWholeFile(path).value_or(""); }

// The two parts are joined as plain text: sub has no leading slash, so the data folder path has to
// end in a separator.
fs::path DataPath(const std::wstring& sub) { return platform::PathFromWide(settings::GetDataFolderPath() + sub); }

std::wstring Wide(const fs::path& path) { return platform::Utf8ToWide(path.string()); }

// Gives each layouts test a page's surroundings: a session on the demo schedule and the services
// built on its context. The tests make their own page, so they can prepare layouts before it first
// lists them.
class LayoutsPage : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(session.loaded()); }
  // Returns the index that SelectDefault and SelectCustom take, or -1 when the name is not listed.
  // Kind rows are skipped, since a title such as "Activity" could otherwise be taken for a layout.
  static int RowOf(const std::vector<LayoutRow>& rows, const std::wstring& name) {
    for (size_t i = 0; i < rows.size(); ++i)
      if (!rows[i].kind_row && rows[i].text == name) return static_cast<int>(i);
    return -1;
  }
  testing::DialogSession session{testing::DemoSchedule()};
  // Has to stay below session: members are initialised in declaration order, and this one is built
  // from session.context.
  LayoutServices services{session.context};
};

// A name turns into a file name, so separators and ".." are refused along with names already
// taken. The length limit sits between 60 and 61 characters.
TEST(LayoutName, TheWholeNameIsCheckedAtOk) {
  testing::UseEnglishTexts();
  struct Case {
    std::wstring name;
    bool accepted;
  } const cases[] = {
      {std::wstring(60, L'a'), true},
      {std::wstring(61, L'a'), false},
      {L"Activity", false},  // the kind titles that name tables are reserved
      {L"activity", true},   // letter case counts
      {L"Resource", false},
      {L"Linear Scheduling", true},
      {L"Taken", false},  // a file of that name is listed
      {L"../escape", false},
      {L"a/b", false},
      {L"a\\b", false},
      {L"c:d", false},
      {L"x..y", false},
      {L"Tower 3 (rev. 2)", true},
  };
  for (const Case& c : cases) {
    // The second list holds the files already there, the third the reserved ones. Both carry the
    // extension while the typed name does not: "Taken" collides with "Taken.xml".
    NameModel model(c.name, {L"Taken.xml"}, {L"Activity.xml", L"Resource.xml"});
    EXPECT_EQ(model.Accept(), c.accepted) << platform::WideToUtf8(c.name);
    // The hint and the result exclude each other: a refused name shows the hint and gives no
    // result, an accepted one the reverse.
    EXPECT_EQ(model.hint_shown(), !c.accepted);
    EXPECT_EQ(model.Result().has_value(), c.accepted);
  }
  // An empty name closes with OK but gives no name; Cancel gives none.
  NameModel empty(L"", {}, {});
  // Acceptance and result are therefore separate questions: a caller has to look at Result even
  // after Accept returned true.
  EXPECT_TRUE(empty.Accept());
  EXPECT_FALSE(empty.Result());
  NameModel cancelled(L"Fine", {}, {});
  cancelled.Cancel();
  EXPECT_FALSE(cancelled.Result());
  // "OnCancel" is a name like any other.
  NameModel on_cancel(L"OnCancel", {}, {});
  EXPECT_TRUE(on_cancel.Accept());
  EXPECT_EQ(on_cancel.Result(), L"OnCancel");
  // These nine characters are refused one at a time. A single dot passes, as in "Tower 3 (rev.
  // 2)", so the ".." in "x..y" is caught when the whole name is checked.
  for (wchar_t c : std::wstring(L"/\\:*?\"<>|")) EXPECT_TRUE(IsRefusedNameCharacter(c));
  EXPECT_FALSE(IsRefusedNameCharacter(L'.'));
}

// Covers what gets a row and how the two lists share one selection. A layout needs both a file in
// the folder and an object in the context.
TEST_F(LayoutsPage, ListsTheLayoutsHeldWithAFileAndSelectsOneListAtATime) {
  LayoutsPageModel page(services);
  const auto& rows = page.DefaultRows();
  ASSERT_GE(rows.size(), 8u);
  EXPECT_TRUE(rows[0].kind_row);
  EXPECT_EQ(rows[0].text, L"Activity");
  EXPECT_EQ(rows[1].text, L"Default Activities");
  // Row 0 is a kind title, so the page opens on row 1, the first real layout.
  EXPECT_EQ(page.selected_default(), 1);
  EXPECT_EQ(RowOf(rows, L"Default WBS") > RowOf(rows, L"Default Activities"), true);
  // A file whose layout the context does not hold is not listed.
  std::ofstream(DataPath(L"Layouts/DEFAULT/Stray.xml")) << "<Layout/>";
  // Stray.xml is now in the folder, but no layout of that name was loaded into the context, so
  // rereading the folder adds no row.
  page.Refresh();
  EXPECT_EQ(RowOf(page.DefaultRows(), L"Stray"), -1);
  // The custom list has its seven kind rows and nothing else yet.
  EXPECT_EQ(page.CustomRows().size(), 7u);
  // Selecting in one list sets the other list's selection to -1, here and in the opposite
  // direction below.
  page.SelectCustom(0);
  EXPECT_EQ(page.selected_default(), -1);
  EXPECT_FALSE(page.CanDelete());  // a kind row
  page.SelectDefault(1);
  EXPECT_EQ(page.selected_custom(), -1);
  // A shipped default can be selected but not renamed.
  EXPECT_FALSE(page.CanRename());
}

// A custom layout lives in three places: its file in CUSTOM, its reset point in ORG and its object
// in the context. The test follows them through copy, two refused renames, a good rename and a
// delete.
TEST_F(LayoutsPage, CopyRenameAndDeleteKeepTheResetPointWithTheLayout) {
  LayoutsPageModel page(services);
  const fs::path default_file = DataPath(L"Layouts/DEFAULT/Default Activities.xml");
  view::Layout* source = session.context.FindLayoutByName(L"Default Activities");
  ASSERT_NE(source, nullptr);
  page.SelectDefault(1);
  // Copy writes the new layout to CUSTOM, puts a reset point of the same name in ORG and selects
  // the new row in the custom list.
  ASSERT_TRUE(page.Copy(L"Mine"));
  // The default stays where it was, its file holding it as it is in memory.
  EXPECT_EQ(session.context.FindLayoutByName(L"Default Activities"), source);
  // The source keeps its own path: copying must not redirect later saves of the default to
  // Mine.xml.
  EXPECT_EQ(source->GetFilePath(), Wide(default_file));
  EXPECT_TRUE(settings::xml_layout_parser().is_layout_file(Wide(default_file)));
  EXPECT_TRUE(fs::exists(DataPath(L"Layouts/CUSTOM/Mine.xml")));
  EXPECT_TRUE(fs::exists(DataPath(L"Layouts/ORG/Mine.xml")));
  ASSERT_NE(session.context.FindLayoutByName(L"Mine"), nullptr);
  ASSERT_EQ(page.selected_custom(), RowOf(page.CustomRows(), L"Mine"));
  EXPECT_TRUE(page.CanDelete());
  // The shared file name lists are updated too, with the extension kept in the entry.
  EXPECT_EQ(settings::GetFileNameLists().custom_layouts, std::vector<std::wstring>{L"Mine.xml"});

  // A name that cannot be a file name is refused before anything goes.
  EXPECT_FALSE(page.Rename(L"../Mine"));
  EXPECT_TRUE(fs::exists(DataPath(L"Layouts/CUSTOM/Mine.xml")));
  // When the new layout cannot be stored, the old one stays.
  fs::rename(DataPath(L"Layouts/CUSTOM/Mine.xml"), DataPath(L"Layouts/CUSTOM/Mine.bak"));
  // With Mine.xml moved aside the rename cannot go through. The layout in memory and its reset
  // point both have to survive that.
  EXPECT_FALSE(page.Rename(L"Ours"));
  EXPECT_NE(session.context.FindLayoutByName(L"Mine"), nullptr);
  EXPECT_TRUE(fs::exists(DataPath(L"Layouts/ORG/Mine.xml")));
  fs::rename(DataPath(L"Layouts/CUSTOM/Mine.bak"), DataPath(L"Layouts/CUSTOM/Mine.xml"));
  // The file is back under its old name. The list is read anew and the row selected by name,
  // because Rename works on the selected row.
  page.Refresh();
  page.SelectCustom(RowOf(page.CustomRows(), L"Mine"));

  // The good rename moves file, reset point and context entry together, and the selection follows
  // to the row of the new name.
  ASSERT_TRUE(page.Rename(L"Ours"));
  EXPECT_FALSE(fs::exists(DataPath(L"Layouts/CUSTOM/Mine.xml")));
  EXPECT_FALSE(fs::exists(DataPath(L"Layouts/ORG/Mine.xml")));
  EXPECT_TRUE(fs::exists(DataPath(L"Layouts/ORG/Ours.xml")));
  EXPECT_EQ(session.context.FindLayoutByName(L"Mine"), nullptr);
  ASSERT_NE(session.context.FindLayoutByName(L"Ours"), nullptr);
  EXPECT_EQ(page.selected_custom(), RowOf(page.CustomRows(), L"Ours"));

  const int row = page.selected_custom();
  ASSERT_TRUE(page.Delete());
  EXPECT_FALSE(fs::exists(DataPath(L"Layouts/CUSTOM/Ours.xml")));
  EXPECT_FALSE(fs::exists(DataPath(L"Layouts/ORG/Ours.xml")));
  EXPECT_EQ(session.context.FindLayoutByName(L"Ours"), nullptr);
  // After a delete the selection moves one row up, so it does not depend on a row following the
  // deleted one.
  EXPECT_EQ(page.selected_custom(), row - 1);
}

// A context must not be left naming a current layout that is gone. Deleting it falls back to the
// default of the same kind.
TEST_F(LayoutsPage, RemovingTheCurrentLayoutMakesTheKindsDefaultCurrent) {
  LayoutsPageModel page(services);
  page.SelectDefault(1);
  ASSERT_TRUE(page.Copy(L"Mine"));
  // Sets the name directly, which is enough to make the fresh copy the current activity layout.
  session.context.current_layout_names[DocumentContext::ActivityLayouts] = L"Mine";
  // The copy is still the selected row from the Copy call, so this deletes "Mine".
  ASSERT_TRUE(page.Delete());
  EXPECT_EQ(session.context.GetCurrentActivityLayoutName(), L"Default Activities");
}

// Reset brings back the bytes in ORG. The test goes through a damaged, an intact and a missing
// reset point in turn, each starting from the state the one before has left.
TEST_F(LayoutsPage, ResetChecksTheResetPointBeforeReplacingTheFile) {
  LayoutsPageModel page(services);
  page.SelectDefault(1);
  ASSERT_TRUE(page.Copy(L"Mine"));
  const fs::path file = DataPath(L"Layouts/CUSTOM/Mine.xml");
  const fs::path reset_point = DataPath(L"Layouts/ORG/Mine.xml");
  // Read while the copy is fresh. These bytes repair the reset point later on and are the expected
  // content after a good reset.
  const std::string reset_bytes = Bytes(reset_point);

  // The layout changes and is saved: its file now differs from the reset point.
  view::Layout* mine = session.context.FindLayoutByName(L"Mine");
  ASSERT_NE(mine, nullptr);
  const size_t columns = mine->GetColumnCount();
  // Taking a column away must leave one or more, so the changed layout still has columns to save.
  ASSERT_GT(columns, 1u);
  mine->GetColumns()->pop_back();
  session.context.SaveLayoutByName(L"Mine");
  const std::string changed = Bytes(file);
  // Without a difference between the two files the comparisons after the resets would prove
  // nothing.
  ASSERT_NE(changed, reset_bytes);

  // A damaged reset point leaves the user's file and layout alone.
  std::ofstream(reset_point, std::ios::binary | std::ios::trunc) << "not a layout";
  // The refusal has to come before anything is replaced: the file keeps the changed bytes, and the
  // context still holds the same object, not a reloaded one.
  EXPECT_FALSE(page.Reset());
  EXPECT_EQ(Bytes(file), changed);
  EXPECT_EQ(session.context.FindLayoutByName(L"Mine"), mine);
  // A refused reset leaves no side file in the folder either.
  EXPECT_FALSE(fs::exists(DataPath(L"Layouts/CUSTOM/Mine.xml.reset")));

  std::ofstream(reset_point, std::ios::binary | std::ios::trunc) << reset_bytes;
  const int row = page.selected_custom();
  ASSERT_TRUE(page.Reset());
  EXPECT_EQ(Bytes(file), reset_bytes);
  // Looked up by name again and not through mine, because a reset that succeeds may put a new
  // object in the old one's place.
  view::Layout* again = session.context.FindLayoutByName(L"Mine");
  ASSERT_NE(again, nullptr);
  // The dropped column is back, so the reset reached the layout in memory as well as its file.
  EXPECT_EQ(again->GetColumnCount(), columns);
  EXPECT_EQ(page.selected_custom(), row);

  // Without a reset point the file's content becomes one.
  fs::remove(reset_point);
  // Here the copying runs the other way: the current file is written to ORG, and Reset still
  // reports success.
  ASSERT_TRUE(page.Reset());
  EXPECT_EQ(Bytes(reset_point), Bytes(file));
}

// This kind resets differently: its codes are rebuilt in the existing object, its file is left as
// it is and no reset point is made.
TEST_F(LayoutsPage, ALinearSchedulingLayoutIsListedForTheFirstProjectAndItsResetRebuildsItsCodes) {
  view::Layout* linear = session.context.CreateLinearSchedulingLayout(L"Lines");
  ASSERT_NE(linear, nullptr);
  // The context hands out the base type. The cast holds because the layout was created as a linear
  // scheduling one just above.
  auto* lines = static_cast<view::LinearSchedulingLayout*>(linear);
  LayoutsPageModel page(services);
  const int row = RowOf(page.DefaultRows(), L"Lines");
  // Has to come before the cast to size_t below, where a -1 would become a huge index.
  ASSERT_GE(row, 0);
  EXPECT_EQ(page.DefaultRows()[static_cast<size_t>(row)].kind, DocumentContext::LinearSchedulingLayouts);
  const fs::path file = DataPath(L"Layouts/DEFAULT/Lines.xml");
  const std::string bytes = Bytes(file);
  const size_t codes = lines->GetLinearCodes()->size();
  // Empties the codes in memory alone. The reset has to bring back the count taken before, while
  // the file keeps its bytes.
  lines->GetLinearCodes()->clear();
  page.SelectDefault(row);
  ASSERT_TRUE(page.Reset());
  EXPECT_EQ(lines->GetLinearCodes()->size(), codes);
  EXPECT_EQ(session.context.FindLayoutByName(L"Lines"), linear);
  EXPECT_EQ(Bytes(file), bytes);
  EXPECT_FALSE(fs::exists(DataPath(L"Layouts/ORG/Lines.xml")));
  // Made for another project, it is not listed.
  lines->SetProjectId(987654);
  // The object and its file are both still there. The project id by itself takes the row away.
  page.Refresh();
  EXPECT_EQ(RowOf(page.DefaultRows(), L"Lines"), -1);
}

// Import has two steps: CheckImport returns 0 and proposes a name, then Import stores the file
// under the name it is given, proposed or not.
TEST_F(LayoutsPage, ImportTakesXmlAndP6LayoutFilesUnderTheGivenName) {
  LayoutsPageModel page(services);
  std::wstring proposed;
  const fs::path plf = session.temp.path() / "plan.plf";
  fs::copy_file(testing::DemoFolder() / "demo.plf", plf);
  ASSERT_EQ(page.CheckImport(Wide(plf), proposed), 0);
  // The proposal is the file name without folder and extension: plan.plf gives "plan".
  EXPECT_EQ(proposed, L"plan");
  ASSERT_TRUE(page.Import(Wide(plf), proposed));
  EXPECT_TRUE(fs::exists(DataPath(L"Layouts/CUSTOM/plan.xml")));
  EXPECT_TRUE(fs::exists(DataPath(L"Layouts/ORG/plan.xml")));
  EXPECT_EQ(page.selected_custom(), RowOf(page.CustomRows(), L"plan"));

  const fs::path xml = DataPath(L"Layouts/DEFAULT/Default WBS.xml");
  ASSERT_EQ(page.CheckImport(Wide(xml), proposed), 0);
  EXPECT_EQ(proposed, L"Default WBS");
  // The proposal was "Default WBS". Another name is passed, and the layout is held under that one.
  ASSERT_TRUE(page.Import(Wide(xml), L"Tree"));
  EXPECT_NE(session.context.FindLayoutByName(L"Tree"), nullptr);

  // With no file there is nothing to name.
  EXPECT_EQ(page.CheckImport(L"", proposed), kMsgNotALayoutFile);
  // An empty path gets its answer from the return value alone. The separate reason stays 0, as
  // there is no file to describe.
  EXPECT_EQ(page.ImportRefusal(), 0);
}

// A file the page cannot import is refused before a name is asked, and the
// refusal names the file and why: another extension, or an .xml file that
// is no layout file of this program for any reason.
TEST_F(LayoutsPage, AFileThatIsNoLayoutIsRefusedNamingTheFileAndWhy) {
  LayoutsPageModel page(services);
  const std::string layout = Bytes(DataPath(L"Layouts/DEFAULT/Default WBS.xml"));
  // Guards the helper below, which replaces the first "UTF-8" in the text and relies on that being
  // the one in the declaration.
  ASSERT_TRUE(layout.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")) << layout.substr(0, 60);
  // Changes the declared encoding alone and leaves the bytes as they were, so a refusal comes from
  // the declaration and not from the content.
  const auto declaring = [&](const std::string& encoding) {
    std::string text = layout;
    text.replace(text.find("UTF-8"), 5, encoding);
    return text;
  };
  // The marker searched for is 14 characters long, so the byte lands directly after the opening
  // quote, as the first one of the layout's name.
  const auto with_byte = [](std::string text, const char* byte) {
    return text.insert(text.find("<Layout name=\"") + 14, byte);
  };
  std::string utf32;  // big-endian, without a byte order mark
  // Puts three zero bytes before each byte, so '<' becomes 00 00 00 3C. There is no mark at the
  // start to announce the encoding.
  for (const char c : layout) utf32 += {'\0', '\0', '\0', c};
  const struct {
    const char* file;
    // The same good layout stands behind many of these texts, so a case differs from it in one
    // respect. "notes.txt" and "plan" hold it unchanged: their extension alone decides.
    std::string text;
    int32_t message;
  } cases[] = {
      {"notes.xml", "<?xml version=\"1.0\"?><Report name=\"Costs\"/>", kMsgLayoutOtherXml},
      {"ucs2.xml", declaring("UCS-2"), kMsgLayoutDeclaredEncoding},
      {"ucs2 lower.XML", declaring("ucs-2"), kMsgLayoutDeclaredEncoding},
      {"iso ucs2.xml", declaring("ISO-10646-UCS-2"), kMsgLayoutDeclaredEncoding},
      {"ucs4.xml", declaring("UCS-4"), kMsgLayoutDeclaredEncoding},
      {"utf16 declared.xml", declaring("UTF-16"), kMsgLayoutDeclaredEncoding},
      {"unknown.xml", declaring("X-NO-SUCH-CODE"), kMsgLayoutDeclaredEncoding},
      {"marked ucs2.xml", "\xEF\xBB\xBF" + declaring("UCS-2"), kMsgLayoutDeclaredEncoding},
      {"cut.xml", layout.substr(0, layout.size() / 2), kMsgLayoutNotWellFormed},
      {"garbled.xml", "<Layout name=\"a\"><Columns></Layout>", kMsgLayoutNotWellFormed},
      // A byte the declared encoding does not define, in a name or after the root.
      {"greek 1253.xml", with_byte(declaring("windows-1253"), "\xAA"), kMsgLayoutUndefinedByte},
      {"greek.xml", declaring("ISO-8859-7") + "<!-- \xAE -->", kMsgLayoutUndefinedByte},
      {"blank.xml", "", kMsgLayoutEmpty},
      {"blanks.xml", " \r\n\t ", kMsgLayoutEmpty},
      {"entities.xml", "<!DOCTYPE Layout [<!ENTITY a \"x\">]><Layout>&a;</Layout>", kMsgLayoutUnreadable},
      {"utf32.xml", utf32, kMsgLayoutUnreadable},
      {"notes.txt", layout, kMsgLayoutWrongExtension},
      {"plan", layout, kMsgLayoutWrongExtension},
  };
  // Stands in for the interface texts. The number shows which message was chosen, and the %s shows
  // that the file name is filled in.
  const NumberedText texts = [](int32_t id) { return L"[" + std::to_wstring(id) + L"] %s"; };
  // CheckImport returns the general message, and the page keeps the particular reason for
  // ImportRefusal and its text. The text carries the bare file name without its folder, and no
  // name is proposed.
  const auto expect_refused = [&](const fs::path& path, int32_t message) {
    std::wstring proposed;
    EXPECT_EQ(page.CheckImport(Wide(path), proposed), kMsgLayoutNotImported);
    EXPECT_EQ(page.ImportRefusal(), message);
    EXPECT_EQ(page.ImportRefusalText(texts), L"[" + std::to_wstring(message) + L"] " + Wide(path.filename()));
    EXPECT_TRUE(proposed.empty());
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path path = session.temp.path() / c.file;
    // Binary mode keeps bytes such as "\r\n" as written. The stream is a temporary, so the file is
    // flushed and closed before the check reads it.
    std::ofstream(path, std::ios::binary) << c.text;
    expect_refused(path, c.message);
  }
  // Missing, or a folder.
  fs::create_directory(session.temp.path() / "folder.xml");
  // "folder.xml" has the right extension but no content to read. It ends with the same reason as a
  // file that does not exist.
  for (const char* file : {"missing.xml", "folder.xml"}) {
    SCOPED_TRACE(file);
    expect_refused(session.temp.path() / file, kMsgLayoutUnreadable);
  }
  // The layout itself, and ones that declare an encoding the reader takes:
  // windows-1252 as Windows reads it, its unassigned bytes the C1 controls.
  for (const auto& [file, text] : {std::pair{"whole.xml", layout}, std::pair{"latin.xml", declaring("ISO-8859-1")},
                                   std::pair{"western.xml", with_byte(declaring("windows-1252"), "\x81\x8D\x8F\x90\x9D")}}) {
    SCOPED_TRACE(file);
    const fs::path path = session.temp.path() / file;
    std::ofstream(path, std::ios::binary) << text;
    std::wstring proposed;
    EXPECT_EQ(page.CheckImport(Wide(path), proposed), 0);
    // The same page has just refused a whole series of files, so a 0 here also shows that a
    // passing check clears the earlier reason.
    EXPECT_EQ(page.ImportRefusal(), 0);
    EXPECT_TRUE(page.ImportRefusalText(texts).empty());
  }
}

// A P6 file is judged later than an XML one: CheckImport lets it through, and the reader's reason
// comes up in Import.
TEST_F(LayoutsPage, ARefusedP6LayoutFileIsNamedWithTheReadersReason) {
  LayoutsPageModel page(services);
  std::string text;
  {
    // Reads the whole demo file unaltered, so that half of it can serve as a file cut short.
    std::ifstream in(testing::DemoFolder() / "demo.plf", std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Each refused file: its reason's message, worded with the file's name.
  const struct {
    const char* file;
    // The UTF-16 case gives its length of 8, because a plain literal would end at the first zero
    // byte. It is split after "\0" so that the digit that follows is not read as part of the
    // escape.
    std::string text;
    int32_t message;
  } cases[] = {
      {"cut.plf", text.substr(0, text.size() / 2), kMsgLayoutCutShort},
      {"notes.plf", "Move the layouts before Friday.", kMsgLayoutNoViewType},
      {"blank.plf", "", kMsgLayoutEmpty},
      {"other view.plf", "(0||R(view_type|VP_TRACKING)())", kMsgLayoutUnknownView},
      {"wide.plf", std::string("\xFF\xFE(\0" "0\0|\0", 8), kMsgLayoutUtf16},
  };
  const NumberedText texts = [](int32_t id) { return L"[" + std::to_wstring(id) + L"] %s"; };
  for (const auto& c : cases) {
    const fs::path file = session.temp.path() / c.file;
    std::ofstream(file, std::ios::binary) << c.text;
    std::wstring proposed;
    // Passes even for the empty file, so for this format a 0 is no promise that the import will
    // work.
    ASSERT_EQ(page.CheckImport(Wide(file), proposed), 0) << c.file;
    EXPECT_FALSE(page.Import(Wide(file), L"Refused")) << c.file;
    EXPECT_EQ(page.ImportRefusal(), c.message) << c.file;
    EXPECT_EQ(page.ImportRefusalText(texts), L"[" + std::to_wstring(c.message) + L"] " + Wide(fs::path(c.file)));
    // The refusal comes before anything is stored: no file is left under the name that was asked
    // for.
    EXPECT_FALSE(fs::exists(DataPath(L"Layouts/CUSTOM/Refused.xml"))) << c.file;
  }
  // A file that imports leaves no reason behind.
  const fs::path plf = session.temp.path() / "plan.plf";
  // Runs on the same page after five refusals, so the success has to clear the last reason.
  fs::copy_file(testing::DemoFolder() / "demo.plf", plf);
  ASSERT_TRUE(page.Import(Wide(plf), L"Plan"));
  EXPECT_EQ(page.ImportRefusal(), 0);
  EXPECT_TRUE(page.ImportRefusalText(texts).empty());
}

// A layout file of this program saved as UTF-16 by an editor is refused
// before a name is asked, and the refusal names the file and why, as a
// refused P6 layout file's does.
TEST_F(LayoutsPage, AUtf16XmlLayoutIsRefusedNamingTheFileAndWhy) {
  LayoutsPageModel page(services);
  const std::string layout = platform::ReadWholeFile(DataPath(L"Layouts/DEFAULT/Default WBS.xml")).value_or("");
  ASSERT_FALSE(layout.empty());
  // The little-endian text starts with its byte order mark, the big-endian one has none and has to
  // be recognised without it.
  std::string little = "\xFF\xFE", big;
  // Widens byte by byte: '<' becomes 3C 00 in one text and 00 3C in the other.
  for (const char c : layout) {
    little += {c, '\0'};
    big += {'\0', c};
  }
  const NumberedText texts = [](int32_t id) { return L"[" + std::to_wstring(id) + L"] %s"; };
  for (const auto& [file, text] : {std::pair{"wide.xml", little}, std::pair{"wide big.XML", big}}) {
    const fs::path path = session.temp.path() / file;
    std::ofstream(path, std::ios::binary) << text;
    std::wstring proposed;
    EXPECT_EQ(page.CheckImport(Wide(path), proposed), kMsgLayoutNotImported) << file;
    // The reason is the same for both byte orders and for the extension in capitals.
    EXPECT_EQ(page.ImportRefusal(), kMsgLayoutUtf16) << file;
    EXPECT_EQ(page.ImportRefusalText(texts), L"[" + std::to_wstring(kMsgLayoutUtf16) + L"] " + Wide(fs::path(file)));
    EXPECT_TRUE(proposed.empty()) << file;
  }
  // A check that passes, or refuses with no reason to give, leaves none behind.
  std::wstring proposed;
  // Clears the reason the loop left behind. The empty path that follows has its own return value
  // and adds no reason.
  ASSERT_EQ(page.CheckImport(Wide(DataPath(L"Layouts/DEFAULT/Default WBS.xml")), proposed), 0);
  EXPECT_EQ(page.ImportRefusal(), 0);
  EXPECT_EQ(page.CheckImport(L"", proposed), kMsgNotALayoutFile);
  EXPECT_TRUE(page.ImportRefusalText(texts).empty());
}

// The choice is written to the context at once and does not wait for the dialog's OK. It acts when
// the P6 file type is chosen and is ignored otherwise.
TEST_F(LayoutsPage, ThePlusChoiceSetsTheFlagAtOnceForP6FilesOnly) {
  // The caption is the interface language's, the wildcard the kind's.
  const NumberedText texts = [](int32_t id) { return L"[" + std::to_wstring(id) + L"]"; };
  ImportLayoutModel xml(&session.context);
  // The filter is the caption, a bar and the wildcard. The stub caption shows which message
  // supplied it.
  EXPECT_EQ(xml.FileFilter(texts), L"[" + std::to_wstring(kStrXmlLayoutsFilter) + L"]|*.xml");
  xml.ChoosePlus(1);
  EXPECT_FALSE(session.context.plus_means_blank) << "the choice is offered for P6 files only";
  {
    // Chosen, then the dialog cancelled: the flag stays for later imports.
    ImportLayoutModel cancelled(&session.context);
    cancelled.plf = true;
    EXPECT_EQ(cancelled.FileFilter(texts), L"[" + std::to_wstring(kStrPlfLayoutsFilter) + L"]|*.plf");
    cancelled.ChoosePlus(1);
  }
  EXPECT_TRUE(session.context.plus_means_blank);
  ImportLayoutModel again(&session.context);
  // A new dialog takes its starting choice from the context, where the cancelled one left it.
  EXPECT_EQ(again.plus_choice, 1);
  again.plf = true;
  // The choice can be taken back in the same way: 0 clears the flag straight away.
  again.ChoosePlus(0);
  EXPECT_FALSE(session.context.plus_means_blank);
}

// --- Baselines ---

struct CountingServices : BaselineServices {
  // The slot numbers are recorded in call order, so a test can compare the whole list and notice a
  // call too many as well as a missing one.
  void DropSummaries(int slot) override { dropped.push_back(slot); }
  void SlotChanged(int slot) override { changed.push_back(slot); }
  std::vector<int> dropped, changed;
};

// Runs through the slots with a wrong extension, a good file and a bad file. A refused file must
// not disturb the baseline a slot already holds.
TEST(XerBaselinesPage, FillsEverySlotAndKeepsItOnAFileThatIsNotAUsableXerFile) {
  testing::DialogSession session(testing::DemoSchedule());
  ASSERT_TRUE(session.loaded());
  CountingServices services;
  XerBaselinesModel page(&session.context, services);
  const std::wstring baseline = Wide(testing::DemoBaseline());
  const fs::path bad = session.temp.path() / "notes.xer";
  // The extension is right and the content is not, so this file gets past a check of the name
  // alone.
  std::ofstream(bad) << "not a schedule\n";
  for (int slot = 0; slot < kSlotCount; ++slot) {
    EXPECT_FALSE(page.CanClear(slot));
    // Refused while the slot is still empty; the slot then takes the good baseline as if nothing
    // had happened.
    EXPECT_EQ(page.Open(slot, L"plan.txt"), kMsgNotAUsableXerFile);
    EXPECT_EQ(page.Open(slot, baseline), 0);
    EXPECT_EQ(page.SlotPath(slot), baseline);
    EXPECT_TRUE(page.CanClear(slot));
    // Tested before the slot lets go: the baseline stays.
    EXPECT_EQ(page.Open(slot, Wide(bad)), kMsgNotAUsableXerFile);
    EXPECT_EQ(page.SlotPath(slot), baseline);
  }
  // Three files were offered to each of the four slots, yet each slot appears once: a refused file
  // reports no change.
  EXPECT_EQ(services.changed, (std::vector<int>{0, 1, 2, 3}));
  const model::ActivityRecord& first = *session.document().task_list.front();
  // Slot 3 fills the tertiary baseline of the activities. Clearing that slot releases it again.
  EXPECT_TRUE(first.tertiary_baseline.allocated());
  page.Clear(3);
  EXPECT_EQ(page.SlotPath(3), L"");
  EXPECT_FALSE(page.CanClear(3));
  EXPECT_FALSE(first.tertiary_baseline.allocated());
  EXPECT_FALSE(page.Remember());
  // Goes straight into the context's setting, with no closing step.
  page.SetRemember(true);
  EXPECT_TRUE(session.context.keep_assigned_baselines);
}

// A project with three baseline projects, "BL Q2" listed before "BL".
std::string Activity(int object_id, int project, const char* start, const char* finish) {
  // The ids fit those that Project writes: project 7 has WBS 70, and its activity belongs to that
  // WBS. Calendar 5 is the one the test file defines.
  return "<Activity><ObjectId>" + std::to_string(object_id) + "</ObjectId><ProjectObjectId>" +
         std::to_string(project) + "</ProjectObjectId><WBSObjectId>" + std::to_string(project * 10) +
         "</WBSObjectId><Id>A1</Id><CalendarObjectId>5</CalendarObjectId><Status>Not Started</Status>"
         "<PlannedStartDate>" + start + "</PlannedStartDate><PlannedFinishDate>" + finish +
         "</PlannedFinishDate><StartDate>" + start + "</StartDate><FinishDate>" + finish +
         "</FinishDate><PlannedDuration>16</PlannedDuration><RemainingDuration>16</RemainingDuration></Activity>";
}

// The element name decides between a project and a baseline project, which are otherwise built
// alike. The tail goes in last, and for a baseline project it names the project it belongs to.
std::string Project(const char* element, int object_id, const char* id, const char* start, const char* finish,
                    const char* tail = "") {
  return std::string("<") + element + "><ObjectId>" + std::to_string(object_id) + "</ObjectId><Id>" + id +
         "</Id><Name>" + id + "</Name><WBSObjectId>" + std::to_string(object_id * 10) + "</WBSObjectId>" +
         Activity(object_id * 100 + 1, object_id, start, finish) + tail + "</" + element + ">";
}

// Writes a schedule with two projects, one of which has two baseline projects, and opens it in a
// context. The file stays on disk, because a test changes it after the load.
class XmlBaselinesPage : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::UseEnglishTexts();
    // Ties a baseline project to project 1, "Plant". "Annex", project 2, is given none, which
    // makes it the case without choices.
    const char* origin = "<OriginalProjectObjectId>1</OriginalProjectObjectId>";
    path = folder.path() / "plant.xml";
    std::ofstream(path, std::ios::binary)
        << "<APIBusinessObjects><Calendar><ObjectId>5</ObjectId><StandardWorkWeek/></Calendar>" +
               Project("Project", 1, "Plant", "2021-03-03T08:00:00", "2021-03-04T17:00:00") +
               Project("Project", 2, "Annex", "2021-03-03T08:00:00", "2021-03-04T17:00:00") +
               Project("BaselineProject", 7, "BL Q2", "2021-03-01T08:00:00", "2021-03-02T17:00:00", origin) +
               Project("BaselineProject", 8, "BL", "2021-02-01T08:00:00", "2021-02-02T17:00:00", origin) +
               "</APIBusinessObjects>";
    // The document is built on the context first and handed over to it after a successful load.
    auto document = std::make_unique<document::Document_xml>(&context);
    ASSERT_TRUE(document->LoadFromPath(Wide(path))) << document->load_error();
    context.SetDocument(std::move(document));
  }
  // The cast is valid because SetUp gives the context a Document_xml and the tests do not replace
  // it.
  document::Document_xml& Xml() { return *static_cast<document::Document_xml*>(context.GetDocument()); }
  // Finds the activity by its project id, so the order of the list does not matter. The first
  // activity is returned if none matches, because a reference has to refer to something.
  const model::ActivityRecord& Plant() {
    for (const auto& a : context.GetDocument()->task_list)
      if (a->proj_id.value == 1) return *a;
    return *context.GetDocument()->task_list.front();
  }
  // Declared before context, so it is destroyed after it: the folder with the file outlasts the
  // document that was loaded from it.
  testing::TempFolder folder;
  fs::path path;
  DocumentContext context;
  CountingServices services;
};

// Choosing and assigning are two steps: Pick marks an entry for a slot, and Assign makes it the
// baseline.
TEST_F(XmlBaselinesPage, ShowsEachProjectsChoicesAndAssignsThePickedBaselineProject) {
  XmlBaselinesModel page(&context, services);
  // The projects are sorted by name, although the file has "Plant" first. The choices further down
  // keep the order of the file.
  EXPECT_EQ(page.Projects(), (std::vector<std::wstring>{L"Annex", L"Plant"}));
  // Annex has no baseline project: empty lists, every button off.
  EXPECT_EQ(page.selected_project(), 0);
  EXPECT_TRUE(page.Choices().empty());
  for (int slot = 0; slot < kSlotCount; ++slot) EXPECT_FALSE(page.CanAssign(slot) || page.CanClear(slot));

  page.SelectProject(1);
  EXPECT_EQ(page.Choices(), (std::vector<std::wstring>{L"BL Q2", L"BL"}));
  // No entry has been picked for slot 2 yet, so there is nothing to assign.
  EXPECT_FALSE(page.CanAssign(2));
  // Slot 2, entry 1: the choice is "BL", whose name is also the beginning of entry 0.
  page.Pick(2, 1);
  EXPECT_TRUE(page.CanAssign(2));
  EXPECT_EQ(page.Assign(2), kMsgBaselineAssigned);
  EXPECT_EQ(Xml().GetAssignedBaselineName(1, 2), L"BL");
  // Slot 2 fills the secondary baseline of the activities, so the assignment has reached the
  // schedule and not just the page.
  EXPECT_TRUE(Plant().secondary_baseline.allocated());
  EXPECT_TRUE(page.CanClear(2));
  // The pick is now what the slot holds, so assigning is off until something else is picked.
  EXPECT_FALSE(page.CanAssign(2));
  EXPECT_EQ(services.changed, std::vector<int>{2});

  // Shown again, the chosen "BL" finds the first entry that begins with it.
  page.SelectProject(0);
  // Going to the other project and back makes the page work out its choices from the assigned
  // names again.
  page.SelectProject(1);
  // Entry 0 is "BL Q2", which begins with "BL" and comes first. Just the entry shown is affected:
  // the slot still has its baseline and can be cleared.
  EXPECT_EQ(page.Choice(2), 0);
  EXPECT_TRUE(page.CanClear(2));

  page.Clear(2);
  EXPECT_EQ(Xml().GetAssignedBaselineName(1, 2), L"");
  EXPECT_FALSE(Plant().secondary_baseline.allocated());
  EXPECT_FALSE(page.CanClear(2));
  // Clearing also drops the entry shown, so -1 stands for no choice.
  EXPECT_EQ(page.Choice(2), -1);
}

// Assigning depends on the file still being the one that was opened. The first assignment sets up
// a slot with something to lose.
TEST_F(XmlBaselinesPage, AFailedAssignmentIsNotConfirmedAndLeavesTheSlot) {
  XmlBaselinesModel page(&context, services);
  page.SelectProject(1);
  page.Pick(0, 0);
  ASSERT_EQ(page.Assign(0), kMsgBaselineAssigned);
  // The file changed since it was opened: it is no longer the one shown.
  std::ofstream(path, std::ios::binary | std::ios::app) << "\n<!-- later -->\n";
  // The file has grown by a comment after its root element. The XML is still well formed, so it is
  // the change itself that stops the next assignment.
  page.Pick(0, 1);
  // A 0 means there is no confirmation to show, in contrast to CheckImport, where 0 means success.
  EXPECT_EQ(page.Assign(0), 0);
  EXPECT_EQ(Xml().GetAssignedBaselineName(1, 0), L"BL Q2");
  // The pick survives the failure and is still waiting to be assigned.
  EXPECT_TRUE(page.CanAssign(0));
  // Holds the first assignment alone: the failed one told the services nothing.
  EXPECT_EQ(services.changed, std::vector<int>{0});
}

// --- Reports ---

TEST(ReportsPage, ImportsExportsAndDeletesCustomReportFiles) {
  testing::DialogSession session(testing::DemoSchedule());
  ASSERT_TRUE(session.loaded());
  ReportsPageModel page(&session.context);
  // The data folder has default reports, one of which is copied below, but the page lists custom
  // ones and starts empty.
  EXPECT_TRUE(page.Rows().empty());
  EXPECT_FALSE(page.CanExport() || page.CanDelete() || page.CanOpen());
  const fs::path source = session.temp.path() / "R1.xml";
  fs::copy_file(DataPath(L"Reports/DEFAULT/Activities by WBS.xml"), source);
  std::wstring proposed;
  ASSERT_EQ(page.CheckImport(Wide(source), proposed), 0);
  EXPECT_EQ(proposed, L"R1");
  // A well-formed XML file of another type is not enough. This one is a layout.
  EXPECT_EQ(page.CheckImport(Wide(DataPath(L"Layouts/DEFAULT/Default WBS.xml")), proposed), kMsgNotAReportFile);
  ASSERT_TRUE(page.Import(Wide(source), L"R1"));
  // The same source goes in a second time under another name, and the report takes the name it was
  // given.
  ASSERT_TRUE(page.Import(Wide(source), L"R2"));
  EXPECT_EQ(page.Rows(), (std::vector<std::wstring>{L"R1", L"R2"}));
  // The selection moves to the report imported last, which the export and the delete below then
  // act on.
  EXPECT_EQ(page.selected(), 1);
  EXPECT_TRUE(fs::exists(DataPath(L"Reports/ORG/R2.xml")));
  EXPECT_TRUE(page.CanOpen());
  ASSERT_NE(page.ImportedReport(), nullptr);
  EXPECT_EQ(page.ImportedReport()->GetName(), L"R2");

  const fs::path exported = session.temp.path() / "out.xml";
  ASSERT_TRUE(page.Export(Wide(exported)));
  // Reads the export back with the program's own check, so the result is known to be a report file
  // and not just a file.
  EXPECT_TRUE(settings::xml_report_parser().is_report_file(Wide(exported)));

  // A missing copy counts as gone: the report still goes.
  fs::remove(DataPath(L"Reports/ORG/R2.xml"));
  // The file in ORG has been removed by hand beforehand. Delete still returns true and takes away
  // the row and the report in memory.
  ASSERT_TRUE(page.Delete());
  EXPECT_EQ(page.Rows(), std::vector<std::wstring>{L"R1"});
  EXPECT_EQ(page.selected(), 0);
  for (const auto& report : session.context.custom_reports) EXPECT_NE(report->GetName(), L"R2");
  ASSERT_TRUE(page.Delete());
  EXPECT_FALSE(fs::exists(DataPath(L"Reports/ORG/R1.xml")));
  EXPECT_TRUE(page.Rows().empty());

  // A file copied in by hand is listed but not held in memory: it can be
  // neither opened nor exported. Without a document nothing is listed.
  fs::copy_file(source, DataPath(L"Reports/CUSTOM/R3.xml"));
  // A new page reads the folder afresh and finds the file that was put there without an import.
  ReportsPageModel again(&session.context);
  EXPECT_EQ(again.Rows(), std::vector<std::wstring>{L"R3"});
  EXPECT_FALSE(again.CanOpen());
  EXPECT_FALSE(again.Export(Wide(exported)));
  // Deleting works on the file, so unlike opening and exporting it needs no report in memory.
  EXPECT_TRUE(again.CanDelete());
  EXPECT_TRUE(ReportsPageModel(nullptr).Rows().empty());
}

// File names have a length limit that report names do not share. Two long names that differ in
// their last character must still end up in two files.
TEST(ReportsPage, ALongNameKeepsAFileOfItsOwnThatDeleteRemovesAlone) {
  testing::DialogSession session(testing::DemoSchedule());
  ASSERT_TRUE(session.loaded());
  const fs::path source = session.temp.path() / "R1.xml";
  fs::copy_file(DataPath(L"Reports/DEFAULT/Activities by WBS.xml"), source);
  // Three bytes a character: both names pass the file-name limit.
  const std::wstring stem(100, L'\u8868');
  // The stem alone takes 300 bytes, more than the 255 that common file systems allow. Cutting the
  // names short would make both the same, as they differ at the very end.
  const std::wstring first = stem + L"1", second = stem + L"2";
  ReportsPageModel page(&session.context);
  ASSERT_TRUE(page.Import(Wide(source), first));
  ASSERT_TRUE(page.Import(Wide(source), second));
  ASSERT_EQ(page.Rows().size(), 2u);
  const std::wstring second_file = DocumentContext::CustomReportFileName(second);
  // A row shows the file name without its extension, so for a long name it is not the report's own
  // name.
  EXPECT_EQ(page.Rows()[static_cast<size_t>(page.selected())] + L".xml", second_file);
  ASSERT_NE(page.SelectedReport(), nullptr);
  // The full name is kept in the report, however its file is called.
  EXPECT_EQ(page.SelectedReport()->GetName(), second);
  for (const wchar_t* folder : {L"Reports/CUSTOM/", L"Reports/ORG/"})
    EXPECT_TRUE(fs::exists(DataPath(folder + second_file)));

  ASSERT_TRUE(page.Delete());
  // The page reports the deleted report by its full name, not by the name of its file.
  EXPECT_EQ(page.DeletedName(), second);
  const std::wstring first_file = DocumentContext::CustomReportFileName(first);
  for (const wchar_t* folder : {L"Reports/CUSTOM/", L"Reports/ORG/"}) {
    EXPECT_FALSE(fs::exists(DataPath(folder + second_file)));
    EXPECT_TRUE(fs::exists(DataPath(folder + first_file)));
  }
  // Takes off the four characters of ".xml" to get from the file name to the row text.
  EXPECT_EQ(page.Rows(), std::vector<std::wstring>{first_file.substr(0, first_file.size() - 4)});
  ASSERT_EQ(session.context.custom_reports.size(), 1u);
  EXPECT_EQ(session.context.custom_reports[0]->GetName(), first);
  ASSERT_NE(page.SelectedReport(), nullptr);
  EXPECT_EQ(page.SelectedReport()->GetName(), first);
}

// --- Information ---

TEST(InfoPage, ShowsTheOpenSchedulesHeaderAndTheVersionAlways) {
  testing::DialogSession session(testing::DemoSchedule());
  ASSERT_TRUE(session.loaded());
  // With no document the given file name and path are ignored: the "No schedule" text becomes the
  // title, and the path and login stay empty.
  const InfoPageModel none = MakeInfoPage(nullptr, L"x", L"/x", L"No schedule", L"Version %d.%d.%d.%d");
  EXPECT_EQ(none.title, L"No schedule");
  EXPECT_EQ(none.path, L"");
  EXPECT_EQ(none.login, L"");
  // rfind with position 0 looks at the start alone, so this tests for a prefix. The version does
  // not depend on an open schedule.
  EXPECT_EQ(none.version_line.rfind(L"Version 0.", 0), 0u);
  const InfoPageModel info =
      MakeInfoPage(&session.document(), L"demo.xer", L"/s/demo.xer", L"No schedule", L"Version %d.%d.%d.%d");
  EXPECT_EQ(info.title, L"demo.xer");
  EXPECT_EQ(info.path, L"/s/demo.xer");
  EXPECT_FALSE(info.file_version.empty());
  EXPECT_FALSE(info.export_date.empty());
  EXPECT_FALSE(info.currency.empty());
}

// Follows the address back to a file on disk, so the test fails if the help page is missing, and
// not just when the address looks wrong.
TEST(InfoPage, LinksOpenTheShippedHelpPageWhenTheBuildNamesNone) {
  const InfoPageModel info = MakeInfoPage(nullptr, L"x", L"/x", L"No schedule", L"Version %d.%d.%d.%d");
  const std::wstring prefix = L"file://";
  ASSERT_EQ(info.help_address.rfind(prefix, 0), 0u) << platform::WideToUtf8(info.help_address);
  // The prefix has two slashes, and the third belongs to the absolute path that is left after the
  // cut.
  const fs::path page = platform::PathFromWide(info.help_address.substr(prefix.size()));
  EXPECT_EQ(page.filename(), "plandeck-help.html");
  const std::string html = platform::ReadWholeFile(page).value_or("");
  EXPECT_NE(html.find("<title>Plandeck help</title>"), std::string::npos) << page;
  // The home link falls back to the same page as the help link.
  EXPECT_EQ(info.home_address, info.help_address);
}

// Slashes stay as separators. A space becomes %20, and '#' becomes %23, because it would otherwise
// start a fragment. The "ä" is encoded as its two UTF-8 bytes, C3 and A4.
TEST(InfoPage, FileAddressesEncodeWhatAnAddressCannotHold) {
  EXPECT_EQ(settings::FileAddressOf("/opt/plan deck/help #1/ä.html"),
            L"file:///opt/plan%20deck/help%20%231/%C3%A4.html");
  // The dot parts are resolved first: "/a/./b/../" becomes "/a/". The characters '-', '_', '~' and
  // '.' need no encoding.
  EXPECT_EQ(settings::FileAddressOf("/a/./b/../c-d_e~f.html"), L"file:///a/c-d_e~f.html");
}

// One ratio serves both directions, which keeps the proportions. For 1200 by 400 in 300 by 200 the
// ratios are 0.25 and 0.5; the smaller one gives 300 by 100.
TEST(InfoPage, TheSnapshotFitsTheButtonByTheSmallerRatio) {
  const struct {
    int button_w, button_h, shot_w, shot_h;
    int width, height;
  } cases[] = {
      // Wider than the button: its width decides, the height follows.
      {300, 200, 1200, 400, 300, 100},
      // Taller: its height decides.
      {300, 200, 400, 800, 100, 200},
      // Smaller than the button: scaled up.
      {300, 200, 150, 100, 300, 200},
  };
  for (const auto& c : cases) {
    // In the second case the ratios are 0.75 and 0.25, giving 100 by 200. In the third both are 2,
    // which enlarges the shot to 300 by 200.
    const SnapshotPicture fit = FitSnapshot(c.button_w, c.button_h, c.shot_w, c.shot_h);
    EXPECT_EQ(fit.width, c.width) << c.shot_w;
    EXPECT_EQ(fit.height, c.height) << c.shot_w;
    // The snapshot itself 5 in from the left and top, 10 smaller both ways.
    EXPECT_EQ(fit.inner_x, 5);
    EXPECT_EQ(fit.inner_y, 5);
    // The margin of 5 counts on both sides: a picture of 300 by 100 leaves 290 by 90 for the
    // snapshot.
    EXPECT_EQ(fit.inner_width, c.width - 10);
    EXPECT_EQ(fit.inner_height, c.height - 10);
  }
  // A snapshot without a size gives no ratio to scale by, and the answer is a width of zero.
  EXPECT_EQ(FitSnapshot(300, 200, 0, 0).width, 0);
}

}  // namespace
}  // namespace primavera::dialogs
