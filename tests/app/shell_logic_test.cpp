// The parts of the program shell that need no window: the kind of a file by
// its name, the open into a context of its own, the numbered strings, the
// outline menu ids and the fill-pattern numbering.

#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/main_frame.h"
#include "app/outline_menu.h"
#include "app/pattern_cell.h"
#include "viewmodel/pattern_styles.h"
#include "app/reason_texts.h"
#include "app/resource_strings.h"
#include "app/schedule_open.h"
#include "import/p6xml/xml_parser.h"
#include "import/xls/xls_workbook.h"
#include "platform/draw/drawing_records.h"
#include "platform/draw/recording_surface.h"
#include "platform/files.h"
#include "platform/utf8.h"
#include "settings/data_folders.h"
#include "settings/document_context.h"
#include "support/allocation_counter.h"
#include "support/samples.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace primavera::app;
using primavera::view::HatchStyleToPatternIndex;
using primavera::view::kSolidHatchStyle;
using primavera::view::PatternIndexToHatchStyle;
using primavera::testing::FixturesFolder;
using primavera::testing::TempFolder;

// Also takes plain narrow text, since a string converts to a path; the check of the encrypted
// workbook's reason relies on that.
std::wstring Wide(const fs::path& path) { return ::platform::Utf8ToWide(path.string()); }

// The last four characters decide, so "xlsx" fits no kind although it begins like one, and "xer"
// is too short. A path of exactly four characters is compared as it stands: ".xer" is accepted,
// ".XER" is not.
TEST(ScheduleKind, LastFourCharactersLowerCased) {
  const struct {
    const wchar_t* path;
    ScheduleKind kind;
  } cases[] = {
      {L"/plans/Tower.XER", ScheduleKind::kXer},
      {L"/plans/tower.xer", ScheduleKind::kXer},
      {L"/plans/Tower.Xml", ScheduleKind::kXml},
      {L"/plans/Tower.XLS", ScheduleKind::kXls},
      {L"/plans/Tower.xlsx", ScheduleKind::kNone},
      {L"/plans/Tower.xer.bak", ScheduleKind::kNone},
      {L".xer", ScheduleKind::kXer},
      {L".XER", ScheduleKind::kNone},
      {L"xer", ScheduleKind::kNone},
      {L"", ScheduleKind::kNone},
  };
  for (const auto& c : cases) EXPECT_EQ(ScheduleKindOfPath(c.path), c.kind) << c.path;
}

TEST(LoadScheduleSession, UpperCaseXerOpensIntoItsOwnContext) {
  TempFolder folder;
  const fs::path file = folder.path() / "DEMO.XER";
  fs::copy_file(fs::path(PLANDECK_DEMO_DIR) / "demo.xer", file);
  const ScheduleLoad load = LoadScheduleSession(Wide(file));
  // Has to stop the test on failure, as the lines below go through the context.
  ASSERT_TRUE(load.ok()) << ::platform::WideToUtf8(load.reason);
  ASSERT_NE(load.context->GetDocument(), nullptr);
  EXPECT_TRUE(load.context->GetDocument()->IsXER());
  // The document points back to the context that holds it, so the pointer must name this load's
  // context and no other.
  EXPECT_EQ(load.context->GetDocument()->owner, load.context.get());
  EXPECT_GT(load.context->GetDocument()->task_list.size(), 0U);
}

// The assigned baselines come with the workspace; one that cannot be read
// is reported and the schedule opens without it.
TEST(LoadScheduleSession, AssignedBaselinesAreReadWithTheWorkspace) {
  TempFolder folder, data;
  // Declared after the temporary folder it points to, so it is destroyed first, while that folder
  // still exists.
  const primavera::settings::ScopedDataFolder data_folder(data.path());
  const fs::path file = folder.path() / "plan.xer";
  fs::copy_file(fs::path(PLANDECK_DEMO_DIR) / "demo.xer", file);
  const fs::path baseline = folder.path() / "plan-baseline.xer";
  fs::copy_file(fs::path(PLANDECK_DEMO_DIR) / "demo-baseline.xer", baseline);

  // Loaded before any assignment exists. This shows that a plan without baselines is not reported
  // as failed, and it gives the path where the assignments are looked for.
  const ScheduleLoad plain = LoadScheduleSession(Wide(file));
  ASSERT_TRUE(plain.ok());
  EXPECT_FALSE(plain.baselines_failed);
  const fs::path assigned = ::platform::PathFromWide(plain.context->GetAssignedBaselinesPath());
  // An output stream does not create missing folders, so without this the assignments would
  // silently not be written.
  fs::create_directories(assigned.parent_path());

  const struct {
    fs::path primary;
    bool failed;
  } cases[] = {{baseline, false}, {folder.path() / "gone.xer", true}};
  for (const auto& c : cases) {
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the load below reads it. Opening it again in the second round replaces the first assignment.
    std::ofstream(assigned) << "<?xml version=\"1.0\"?>\n<Baselines ver=\"4.0\" type=\"xer\"><PrimaryBaseline>"
                            << c.primary.string() << "</PrimaryBaseline></Baselines>\n";
    const ScheduleLoad load = LoadScheduleSession(Wide(file));
    // A baseline that is gone must not keep the plan itself from opening; only baselines_failed
    // tells of it.
    ASSERT_TRUE(load.ok()) << c.primary;
    EXPECT_EQ(load.baselines_failed, c.failed) << c.primary;
    EXPECT_TRUE(load.context->keep_assigned_baselines);
    // The primary baseline is number 1. Its path is set only when the file could be read, and is
    // empty for the missing one.
    EXPECT_EQ(load.context->GetBaselinePath(1), c.failed ? L"" : Wide(c.primary));
  }
}

TEST(LoadScheduleSession, RefusalsSayWhy) {
  TempFolder folder;
  const fs::path xlsx = folder.path() / "plan.xlsx";
  // The content is a workbook, but the name ends in .xlsx, so the refusal is about the kind of
  // file and not about what it holds.
  fs::copy_file(FixturesFolder() / "xls" / "units.xls", xlsx);
  const fs::path fake_xer = folder.path() / "notes.xer";
  std::ofstream(fake_xer) << "just some text\n";
  const fs::path fake_xml = folder.path() / "notes.xml";
  std::ofstream(fake_xml) << "<?xml version=\"1.0\"?><Other/>\n";
  // An export of a few bytes declaring an encoding no export is written in.
  const fs::path small_xml = folder.path() / "small.xml";
  std::ofstream(small_xml) << "<?xml version=\"1.0\" encoding=\"UCS-2\"?>\n<APIBusinessObjects/>\n";

  // An empty reason means that the wording is left open: the load must still give some reason, but
  // the test does not fix which.
  const struct {
    fs::path path;
    std::wstring reason;
  } cases[] = {
      {xlsx, ResourceString(kStrNotAScheduleType)},
      {FixturesFolder() / "xls" / "encrypted.xls",
       Wide(primavera::document::DescribeXlsOpenResult(primavera::document::XlsOpenResult::kEncrypted))},
      {FixturesFolder() / "xls" / "not_a_workbook.xls", L""},
      {fake_xer, L""},
      {fake_xml, ResourceString(kStrNotP6Xml)},
      {small_xml, L"the file declares the encoding \"UCS-2\", which files of this kind never use"},
      {folder.path() / "missing.xer", L""},
  };
  for (const auto& c : cases) {
    const ScheduleLoad load = LoadScheduleSession(Wide(c.path));
    EXPECT_FALSE(load.ok()) << c.path;
    EXPECT_FALSE(load.reason.empty()) << c.path;
    if (!c.reason.empty()) {
      EXPECT_EQ(load.reason, c.reason) << c.path;
    }
    // The message shown to the user has to name the file as well as the cause, whatever the
    // wording around them.
    const std::wstring message = OpenFailureMessage(Wide(c.path), load.reason);
    EXPECT_NE(message.find(Wide(c.path)), std::wstring::npos);
    EXPECT_NE(message.find(load.reason), std::wstring::npos);
  }
}

// A reason of the P6 XML reader that the text tables hold is shown in the
// interface language, with the line the reader names, whether the file test
// or the load finds it.
TEST(LoadScheduleSession, AReaderReasonTheTablesHoldIsShownInTheLanguage) {
  TempFolder folder;
  // A reference to character 41 hex, padded with forty zeros. The character itself is an ordinary
  // letter, so only the length of the reference can be the ground for refusing it.
  const std::string reference = "&#x" + std::string(40, '0') + "41;";
  const auto write = [&](const char* name, size_t activities) {
    std::string text = "<APIBusinessObjects>\n<Project><ObjectId>1</ObjectId>\n";
    // The ids start at 2 because the project already has 1.
    for (size_t k = 0; k < activities; ++k) text += "<Activity><ObjectId>" + std::to_string(k + 2) + "</ObjectId></Activity>";
    const fs::path path = folder.path() / name;
    std::ofstream(path, std::ios::binary) << text << "<Name>" << reference << "</Name></Project></APIBusinessObjects>\n";
    return path;
  };
  // The file test parses a small file whole; a longer one it reads only up
  // to the root, and the load finds the reference.
  const fs::path files[] = {write("small.xml", 0), write("long.xml", 20000)};
  std::wstring shown[2];
  for (const int language : {0, 1}) {
    LoadResourceStrings(language ? L"RUS" : L"ENU");
    shown[language] = ResourceString(kStrLongCharacterReference) + (language ? L" (строка 3)" : L" (line 3)");
    // Both files must give exactly the same reason, so a user cannot tell which of the two stages
    // found the fault.
    for (const fs::path& file : files) EXPECT_EQ(LoadScheduleSession(Wide(file)).reason, shown[language]) << file;
  }
  // The loaded language is shared by the whole program, so it is set back to English for the tests
  // that run after this one.
  LoadResourceStrings(L"ENU");
  // If the two tables held the same text, the loop above would pass without showing that the
  // language matters.
  EXPECT_NE(shown[0], shown[1]);
  // The English entry must match the reader's own constant word for word, which keeps the table
  // and the reader from drifting apart.
  EXPECT_EQ(ResourceString(kStrLongCharacterReference), ::platform::Utf8ToWide(primavera::document::kLongReferenceReason));
}

// A byte the declared encoding does not define is the reason shown, with
// its encoding and line, whether the file test or the load finds it.
TEST(LoadScheduleSession, AByteTheDeclaredEncodingDoesNotDefineIsShownWithItsLine) {
  TempFolder folder;
  const auto write = [&](const char* name, size_t activities) {
    std::string text = "<?xml version=\"1.0\" encoding=\"windows-1253\"?>\n<APIBusinessObjects>\n<Project>\n";
    for (size_t k = 0; k < activities; ++k) text += "<Activity><ObjectId>" + std::to_string(k + 2) + "</ObjectId></Activity>";
    const fs::path path = folder.path() / name;
    // In windows-1253 the byte C0 is a Greek letter and AA is not assigned. The first shows that
    // bytes above 127 are accepted as such, so the second alone is the cause.
    std::ofstream(path, std::ios::binary) << text << "\n<Name>\xC0\xAA</Name></Project></APIBusinessObjects>\n";
    return path;
  };
  const fs::path files[] = {write("small.xml", 0), write("long.xml", 20000)};
  const std::pair<const wchar_t*, std::wstring> shown[] = {
      {L"ENU", L"the file holds a byte that its declared encoding \"windows-1253\" does not define (line 5)"},
      {L"RUS", L"в файле есть байт, который не определён в объявленной кодировке «windows-1253» (строка 5)"},
  };
  for (const auto& [language, reason] : shown) {
    LoadResourceStrings(language);
    for (const fs::path& file : files) EXPECT_EQ(LoadScheduleSession(Wide(file)).reason, reason) << file;
  }
  LoadResourceStrings(L"ENU");
}

// Every refusal says why in the interface language, whichever reader
// refused the file: the missing path the program may be started with, a
// folder, a file of another kind, the XER, workbook and P6 XML readers' own
// reasons and a message of the XML parser. In Chinese, Japanese, Korean and
// Russian no English word is left outside the quoted names; in the other
// languages the reason is not the English one.
TEST(LoadScheduleSession, RefusalsSayWhyInTheInterfaceLanguage) {
  TempFolder folder;
  // Written in binary mode so that the bytes reach the disk as given, with no change of line ends,
  // and the line numbers in the reasons stay the same.
  const auto file = [&](const std::string& name, const std::string& bytes) {
    const fs::path path = folder.path() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  };
  // A folder with a name ending in .xer passes the test by name, so the refusal has to come from
  // the attempt to read it.
  fs::create_directory(folder.path() / "folder.xer");
  // The order matters: the English reasons are kept by the same index, and the check of the
  // parser's message picks broken.xml as number 12. A new file put in before it shifts that
  // number.
  const std::vector<fs::path> refused = {
      folder.path() / "missing.xer",
      folder.path() / "missing.xml",
      folder.path() / "missing.xls",
      folder.path() / "missing" / "plan.xer",
      folder.path() / "folder.xer",
      file("notes.xer", "just some text\n"),
      file("empty.xer", ""),
      file("empty.xml", ""),
      file("other.xml", "<?xml version=\"1.0\"?><Other/>\n"),
      file("ucs2.xml", "<?xml version=\"1.0\" encoding=\"UCS-2\"?>\n<APIBusinessObjects/>\n"),
      file("unknown.xml", "<?xml version=\"1.0\" encoding=\"X-NONE\"?>\n<APIBusinessObjects/>\n"),
      file("cut.xml", "<?xml version=\"1.0\"?>\n<APIBusinessObjects>\n<Project>\n"),
      file("broken.xml", "<?xml version=\"1.0\"?>\n<APIBusinessObjects>\n<a></b>\n</APIBusinessObjects>\n"),
      file("nul.xml", std::string("<?xml version=\"1.0\"?>\n<APIBusinessObjects>\0</APIBusinessObjects>\n", 60)),
      FixturesFolder() / "p6xml" / "crowded_element.xml",
      FixturesFolder() / "xls" / "encrypted.xls",
      FixturesFolder() / "xls" / "not_a_workbook.xls",
      FixturesFolder() / "xls" / "truncated.xls",
      file("cp1253.xml", "<?xml version=\"1.0\" encoding=\"windows-1253\"?>\n<APIBusinessObjects>\xAA</APIBusinessObjects>\n"),
  };
  LoadResourceStrings(L"ENU");
  std::vector<std::wstring> english;
  for (const fs::path& path : refused) {
    const ScheduleLoad load = LoadScheduleSession(Wide(path));
    // Stops the test, since an entry left out would shift the English reasons against the files
    // they belong to.
    ASSERT_FALSE(load.ok()) << path;
    english.push_back(load.reason);
    EXPECT_FALSE(load.reason.empty()) << path;
  }
  // The parser's own message is worded by the program, with its line.
  EXPECT_EQ(english[12].rfind(ResourceString(kStrNotWellFormedXml), 0), 0u) << ::platform::WideToUtf8(english[12]);
  for (const wchar_t* code : {L"DEU", L"FRA", L"ESP", L"ITA", L"RUS", L"CHS", L"JPN", L"KOR"}) {
    LoadResourceStrings(code);
    // The four languages written in another script can be searched for stray Latin words. For the
    // others the test can only ask that the reason differs from the English one.
    const bool other_script = std::wstring(L"RUS CHS JPN KOR").find(code) != std::wstring::npos;
    for (size_t i = 0; i < refused.size(); ++i) {
      const ScheduleLoad load = LoadScheduleSession(Wide(refused[i]));
      const std::string where = ::platform::WideToUtf8(code) + " " + refused[i].filename().string() + ": " +
                                ::platform::WideToUtf8(load.reason);
      EXPECT_FALSE(load.reason.empty()) << where;
      EXPECT_NE(load.reason, english[i]) << where;
      const std::wstring message = OpenFailureMessage(Wide(refused[i]), load.reason);
      EXPECT_NE(message.find(load.reason), std::wstring::npos) << where;
      if (!other_script) continue;
      // Quoted names ("UCS-2", "Other") aside, no Latin word.
      std::wstring rest = load.reason;
      // The pairs cover the quotation marks of the languages tested. Where both marks are the same
      // character, the search for the closing one must start one place further on, or it would
      // find the opening one again.
      for (const auto& [open, close] : {std::pair{L'"', L'"'}, std::pair{L'«', L'»'}, std::pair{L'“', L'”'},
                                        std::pair{L'「', L'」'}, std::pair{L'\'', L'\''}}) {
        for (size_t at = rest.find(open); at != std::wstring::npos; at = rest.find(open, at)) {
          const size_t end = rest.find(close, at + 1);
          // An opening mark with no partner ends the work on this pair; going on would find the
          // same mark forever.
          if (end == std::wstring::npos) break;
          // Takes out the name with both its marks: an opening mark at 4 and a closing one at 10
          // remove 7 characters. The next search starts at the same place, where the rest of the
          // text has moved up.
          rest.erase(at, end + 1 - at);
        }
      }
      // Names stand in every language: of the formats, the programs and the
      // elements the files must have.
      for (const wchar_t* name : {L"APIBusinessObjects", L"ERMHDR", L"Excel", L"XER", L"XML", L"UTF", L"NUL", L"xls"})
        for (size_t at = rest.find(name); at != std::wstring::npos; at = rest.find(name)) rest.erase(at, wcslen(name));
      size_t run = 0, longest = 0;
      for (const wchar_t c : rest) {
        // Only ASCII letters count. Without the limit of 128, iswalpha could also accept Cyrillic
        // or Chinese characters, and every reason would look like one long word.
        run = (c < 128 && std::iswalpha(c)) ? run + 1 : 0;
        longest = std::max(longest, run);
      }
      // A single letter is let through, as in P6, where the digit ends the run after one. Two
      // Latin letters in a row already fail.
      EXPECT_LE(longest, 1u) << where;
    }
  }
  // Korean was loaded last, and later tests expect the English texts.
  LoadResourceStrings(L"ENU");
}

// A load that runs out of memory anywhere is refused with the reason, what
// it built freed (the leak check of the sanitizer build sees it), and the
// next load, with memory, reads the file whole.
TEST(LoadScheduleSession, ALoadWithoutMemoryIsRefused) {
  // Read without a limit, to have the full number of activities for comparison at the end.
  const ScheduleLoad whole = LoadScheduleSession(Wide(fs::path(PLANDECK_DEMO_DIR) / "demo.xer"));
  ASSERT_TRUE(whole.ok());
  const size_t activities = whole.context->GetDocument()->task_list.size();
  for (const char* file : {"demo.xer", "demo.xml", "demo.xls"}) {
    bool any_refused = false;
    // 16 KiB, 256 KiB and 2 MiB, so that memory runs out at different stages of the load.
    for (const long limit : {16l << 10, 256l << 10, 2l << 20}) {
      // Declared outside the block below so that the result outlives the limit. The checks need
      // memory of their own for their messages and must run after it is lifted.
      ScheduleLoad load;
      bool refused = false;
      {
        const primavera::testing::AllocationLimit memory(limit);
        load = LoadScheduleSession(Wide(fs::path(PLANDECK_DEMO_DIR) / file));
        // Has to be asked inside the block, while the limit object still exists.
        refused = memory.Refused();
      }
      // What a reader finds it can do without (a helper thread) it does without.
      if (!refused || load.ok()) continue;
      any_refused = true;
      EXPECT_EQ(load.reason, ResourceString(kStrOutOfMemory)) << file << " within " << limit;
    }
    // At least one limit must lead to a refused load for each file, or the loop would pass without
    // having checked a reason.
    EXPECT_TRUE(any_refused) << file;
  }
  const ScheduleLoad again = LoadScheduleSession(Wide(fs::path(PLANDECK_DEMO_DIR) / "demo.xer"));
  ASSERT_TRUE(again.ok());
  // The same count as before the failures shows that no half-finished state is carried over into a
  // later load.
  EXPECT_EQ(again.context->GetDocument()->task_list.size(), activities);
}

TEST(ResourceStrings, UnknownLanguageReadsEnglish) {
  // Neither a code that does not exist nor the English one in lower case may leave the table empty
  // or in another language.
  for (const wchar_t* code : {L"XYZ", L"enu"}) {
    LoadResourceStrings(code);
    EXPECT_EQ(ResourceString(kStrCannotOpen), L"The file %s could not be opened.") << code;
  }
  // A known code gives its own text, which shows that the English above is not simply what every
  // code returns.
  LoadResourceStrings(L"DEU");
  EXPECT_EQ(ResourceString(kStrCannotOpen), L"Die Datei %s konnte nicht geöffnet werden.");
  LoadResourceStrings(L"ENU");
}

TEST(ResourceStrings, EveryCaptionOfTheCommandTableHasItsText) {
  LoadResourceStrings(L"ENU");
  for (const CommandEntry& entry : CommandTable()) {
    // A caption of 0 marks an entry without a text of its own, so there is nothing to look up. In
    // the same way an element kind of kNone leaves the panel unchecked.
    if (entry.caption != 0) {
      EXPECT_FALSE(ResourceString(entry.caption).empty()) << entry.id;
    }
    if (entry.kind != ElementKind::kNone) {
      EXPECT_FALSE(ResourceString(entry.panel).empty()) << entry.id;
    }
  }
  for (const CategoryEntry& category : CategoryTable()) EXPECT_FALSE(ResourceString(category.caption).empty());
}

TEST(CommandTable, EveryIdHasOneEntryAndAUpdateRoute) {
  std::vector<int> seen;
  for (const CommandEntry& entry : CommandTable()) {
    EXPECT_LE(entry.id, entry.last_id);
    EXPECT_NE(entry.command, nullptr) << entry.id;
    EXPECT_NE(entry.update, nullptr) << entry.id;
    // An entry covers all ids from id to last_id, both included. The lookup must give back this
    // very entry by address; if two ranges overlapped, the id would be found in one of them and
    // the check would fail for the other.
    for (int id = entry.id; id <= entry.last_id; ++id) {
      EXPECT_EQ(FindCommand(id), &entry) << id << " lies in two entries";
      seen.push_back(id);
    }
    // Recent files have their own ids.
    EXPECT_TRUE(entry.last_id < kRecentFileBase || entry.id >= kRecentFileBase + kRecentFileCount) << entry.id;
  }
  EXPECT_EQ(FindCommand(1650)->kind, ElementKind::kDropDown);
  // 1720 is no first id of an entry; it is found because it lies within the range that starts at
  // 1701.
  EXPECT_EQ(FindCommand(1720)->id, 1701);  // a WBS level, whatever the category
  EXPECT_EQ(FindCommand(1751)->id, 1751);
}

TEST(OutlineMenu, ActivitiesGroupedByWbsExpandTheHierarchy) {
  const int32_t by_wbs[] = {153};
  std::vector<int> ids;
  // These are the outline entries alone. BuildOutlineMenu puts Expand All, Collapse All and the
  // separator in front of them, so the ids start at 1651 here.
  for (const OutlineEntry& e : BuildOutlineEntries(kActivityOutline, by_wbs, 3)) ids.push_back(e.id);
  // 1652 stays unused when the hierarchy is the first field, and its three levels follow from
  // 1653.
  EXPECT_EQ(ids, (std::vector<int>{1651, 1653, 1654, 1655}));

  // The first field takes 1652 and one of the three levels, which leaves 1654 and 1655 to the
  // hierarchy.
  const int32_t field_then_wbs[] = {55, 153};
  ids.clear();
  for (const OutlineEntry& e : BuildOutlineEntries(kActivityOutline, field_then_wbs, 3)) ids.push_back(e.id);
  EXPECT_EQ(ids, (std::vector<int>{1651, 1652, 1654, 1655}));

  // The Projects menu gives the hierarchy no entry and goes on.
  const int32_t project_fields[] = {433, 60};
  ids.clear();
  for (const OutlineEntry& e : BuildOutlineEntries(kProjectOutline, project_fields, 2)) ids.push_back(e.id);
  EXPECT_EQ(ids, (std::vector<int>{1751, 1753}));
}

TEST(OutlineMenu, DeepTablesStayInsideTheMenuRange) {
  const int32_t by_wbs[] = {153};
  for (const OutlineEntry& e : BuildOutlineEntries(kActivityOutline, by_wbs, 200)) EXPECT_LE(e.id, 1699);
  // The same field 120 times is enough, since only the number of fields matters, and the WBS menu
  // ends at 1749.
  std::vector<int32_t> many(120, 55);
  const auto entries = BuildOutlineEntries(kWBSOutline, many, 120);
  for (const OutlineEntry& e : entries) EXPECT_LE(e.id, 1749);
  // The entries must also reach the last id. A menu that stopped much too early would pass the
  // check above.
  EXPECT_EQ(entries.back().id, 1749);
}

TEST(PatternStyles, IndexAndStyleMappings) {
  // The place in the array is the pattern index and the value its hatch style. They are equal up
  // to 5 and then part: index 6 is style 8, 7 is 11, 8 is 16 and 9 is 100.
  const int styles[] = {0, 1, 2, 3, 4, 5, 8, 11, 16, 100};
  for (uint32_t i = 0; i < 10; ++i) {
    EXPECT_EQ(PatternIndexToHatchStyle(i), styles[i]);
    EXPECT_EQ(HatchStyleToPatternIndex(static_cast<uint32_t>(styles[i])), static_cast<int>(i));
  }
  EXPECT_EQ(PatternIndexToHatchStyle(6), 8);
  EXPECT_EQ(PatternIndexToHatchStyle(8), 16);
  EXPECT_EQ(PatternIndexToHatchStyle(9), 100);
  EXPECT_EQ(PatternIndexToHatchStyle(12), 100);
  // As an unsigned number -1 becomes the largest value, so it is past the end like 12 and gives
  // style 100 too.
  EXPECT_EQ(PatternIndexToHatchStyle(static_cast<uint32_t>(-1)), 100);
  EXPECT_EQ(HatchStyleToPatternIndex(11), 7);
  EXPECT_EQ(HatchStyleToPatternIndex(100), 9);
  // Style 9 belongs to no pattern and ends at index 9, which stands for style 100. Going to the
  // index and back therefore does not preserve such a style.
  EXPECT_EQ(HatchStyleToPatternIndex(9), 9);
}

}  // namespace

namespace pattern_cell {

using platform::draw::DeviceRect;
using platform::draw::RecordedPrimitive;
using platform::draw::RecordingSurface;

TEST(PatternCell, SwatchIsInsetByTheScreenScale) {
  EXPECT_EQ(PatternSwatchRect({0, 0, 100, 30}, 1.0F), (DeviceRect{10, 3, 90, 27}));
  // The insets of 10 across and 3 down grow with the scale: 15 and 4.5, the latter cut to 4. That
  // gives a top of 4 and a bottom of 30 - 4 = 26.
  EXPECT_EQ(PatternSwatchRect({0, 0, 100, 30}, 1.5F), (DeviceRect{15, 4, 85, 26}));
}

TEST(PatternCell, SwatchFollowsTheSeriesStyle) {
  const DeviceRect cell{0, 0, 100, 30};
  // A style outside the ten still shows as itself until another is picked.
  RecordingSurface hatched;
  // The style passed in is drawn directly. Taking it through the pattern index would turn 9 into
  // 100 and show another fill.
  DrawPatternCell(hatched, cell, L"9", 9, true, 1.0F);
  ASSERT_EQ(hatched.Primitives().size(), 2U);
  EXPECT_EQ(hatched.Primitives()[0].kind, RecordedPrimitive::Kind::kHatchedFill);
  EXPECT_EQ(hatched.Primitives()[0].hatchStyle, 9);
  // The hatched area is not quite the swatch of {10, 3, 90, 27}: its right edge is two less and
  // its bottom one more.
  EXPECT_EQ(hatched.Primitives()[0].rect, (DeviceRect{10, 3, 88, 28}));
  EXPECT_EQ(hatched.Primitives()[1].kind, RecordedPrimitive::Kind::kPolyline);
  EXPECT_EQ(hatched.Primitives()[1].pen->colour, primavera::ColourGrey50());

  RecordingSurface solid;
  // The cell's text is still "9", so the change to a plain fill comes from the style alone.
  DrawPatternCell(solid, cell, L"9", kSolidHatchStyle, true, 1.0F);
  ASSERT_FALSE(solid.Primitives().empty());
  EXPECT_EQ(solid.Primitives()[0].kind, RecordedPrimitive::Kind::kFillRect);

  // An empty, negative or non-numeric text draws nothing, although the style 8 passed with it
  // could be drawn.
  for (const wchar_t* value : {L"", L"-1", L"x"}) {
    RecordingSurface none;
    DrawPatternCell(none, cell, value, 8, true, 1.0F);
    EXPECT_TRUE(none.Primitives().empty()) << value;
  }
  RecordingSurface no_names;
  // Text and style are both valid here; the false flag alone leaves the cell empty.
  DrawPatternCell(no_names, cell, L"3", 3, false, 1.0F);
  EXPECT_TRUE(no_names.Primitives().empty());
}

TEST(PatternCell, EntriesShowTheirPatternOnTheirBackground) {
  RecordingSurface surface;
  // An entry is given by its pattern index, not by a hatch style: index 6 must come out as style
  // 8.
  DrawPatternEntry(surface, {0, 0, 60, 14}, 6, true, true);
  ASSERT_EQ(surface.Primitives().size(), 3U);
  EXPECT_EQ(surface.Primitives()[1].kind, RecordedPrimitive::Kind::kHatchedFill);
  EXPECT_EQ(surface.Primitives()[1].hatchStyle, 8);
  // The gaps between the hatch lines are filled with the entry's own background, here the
  // selection colour, so no differently coloured box shows behind the pattern.
  EXPECT_EQ(*surface.Primitives()[1].back, primavera::ColourSelectionBlue());
  RecordingSurface last;
  // Index 9 is drawn as a plain fill, not as a hatch. With both flags off there are two primitives
  // instead of three.
  DrawPatternEntry(last, {0, 0, 60, 14}, 9, false, false);
  ASSERT_EQ(last.Primitives().size(), 2U);
  EXPECT_EQ(last.Primitives()[1].kind, RecordedPrimitive::Kind::kFillRect);
}

}  // namespace pattern_cell
