/*
 * Checks, on real temporary folders, how the user's data folder is created or taken over from an
 * earlier name, how files are listed by pattern, and how a schedule's side folder is named and
 * probed for writing. Each test builds its own tree, calls the settings functions and then looks
 * at the disk or at the returned lists. The file-name lists are one shared object that the
 * relisting calls refill. The program folder path is global too, so the test that sets it must
 * clear it again.
 */
#include "settings/data_folders.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/files.h"
#include "settings/file_name_lists.h"
#include "support/temp_folder.h"

namespace primavera::settings {
namespace {
namespace fs = std::filesystem;

TEST(DataFolder, IsCreatedWithItsTwelveSubFolders) {
  testing::TempFolder home;
  const std::wstring folder = GetUserDataFolder(home.path());
  EXPECT_EQ(folder, platform::WideFromPath(home.path() / "Plandeck") + L"/");
  // Nine leaf paths cover all twelve folders, since their parents must exist as well: Filters is
  // 1, Layouts with its three is 4, Reports with its three is 4, Baselines with its two is 3.
  for (const char* sub : {"Filters", "Layouts/CUSTOM", "Layouts/DEFAULT", "Layouts/ORG", "Reports/CUSTOM",
                          "Reports/DEFAULT", "Reports/ORG", "Baselines/xer", "Baselines/xml"}) {
    EXPECT_TRUE(fs::is_directory(home.path() / "Plandeck" / sub)) << sub;
  }
}

TEST(DataFolder, AnEarlierVersionsFolderMovesIntoPlaceOnce) {
  testing::TempFolder home;
  fs::create_directories(home.path() / "Orbiflow" / "Layouts");
  // The stream is a temporary, so the file is flushed and closed before the next call moves its
  // folder. Its presence under the new name shows that the contents moved too.
  std::ofstream(home.path() / "Orbiflow" / "Settings.cfg") << "TableRowHeight:22\r\n";
  GetUserDataFolder(home.path());
  EXPECT_FALSE(fs::exists(home.path() / "Orbiflow"));
  EXPECT_TRUE(fs::exists(home.path() / "Plandeck" / "Settings.cfg"));
  // The earlier folder held only Layouts, so the missing sub-folders are still added after a move.
  EXPECT_TRUE(fs::is_directory(home.path() / "Plandeck" / "Baselines" / "xml"));

  // With both present, neither is touched.
  fs::create_directories(home.path() / "Orbiflow");
  std::ofstream(home.path() / "Orbiflow" / "old.txt") << "kept";
  GetUserDataFolder(home.path());
  EXPECT_TRUE(fs::exists(home.path() / "Orbiflow" / "old.txt"));
  EXPECT_TRUE(fs::exists(home.path() / "Plandeck" / "Settings.cfg"));
}

TEST(DataFolder, ListsNonEmptyMatchingFilesByName) {
  testing::TempFolder folder;
  fs::create_directories(folder.path() / "Layouts" / "DEFAULT");
  const fs::path sub = folder.path() / "Layouts" / "DEFAULT";
  // Written before a.xml, so the expected order must come from sorting by name and not from the
  // order of creation.
  std::ofstream(sub / "b.xml") << "x";
  std::ofstream(sub / "a.xml") << "x";
  // Opening and closing without writing leaves a file of zero bytes, which the listing skips.
  std::ofstream(sub / "empty.xml");
  std::ofstream(sub / "notes.txt") << "x";
  // A folder whose name fits the pattern must not be listed as a file.
  fs::create_directory(sub / "dir.xml");
  const std::vector<std::wstring> expected = {L"a.xml", L"b.xml"};
  EXPECT_EQ(ListFilesInFolder(platform::WideFromPath(folder.path()), L"Layouts/DEFAULT/", L"*.xml"), expected);
  // With an empty first part, the second part alone is the full path. A folder that does not exist
  // gives an empty list, not an error.
  EXPECT_EQ(ListFilesInFolder(L"", platform::WideFromPath(sub), L"*.xml"), expected);
  EXPECT_TRUE(ListFilesInFolder(platform::WideFromPath(folder.path()), L"Missing/", L"*.xml").empty());
}

// The loaders' file-name lists: what the folders of the program, the data
// folder and the earlier version hold, relisted on demand; the shipped
// filters the user lacks are copied in, never over the user's own.
TEST(DataFolder, FileNameListsFollowTheFolders) {
  testing::TempFolder temp;
  const fs::path program = temp.path() / "program" / "share" / "plandeck";
  const fs::path data = temp.path() / "home" / "Plandeck";
  for (const fs::path& sub : {program / "Filters", program / "Layouts", data / "Filters", data / "Layouts" / "CUSTOM",
                              data / "Layouts" / "DEFAULT", data / "Reports" / "DEFAULT", data / "Reports" / "CUSTOM",
                              temp.path() / "home" / "Kelmora" / "Orbiflow" / "Layouts" / "VP_CUST"})
    fs::create_directories(sub);
  // Binary mode keeps the bytes the same on every platform, so the texts can be compared exactly
  // later.
  const auto write = [](const fs::path& path, const char* text) { std::ofstream(path, std::ios::binary) << text; };
  write(program / "Filters" / "A.xml", "shipped A");
  write(program / "Filters" / "B.xml", "shipped B");
  write(program / "Layouts" / "L.plf", "x");
  write(program / "Layouts" / "M.xml", "x");
  // The user's B.xml differs from the shipped one, so a copy that overwrote it would show.
  write(data / "Filters" / "B.xml", "mine");
  write(data / "Filters" / "empty.xml", "");
  write(data / "Layouts" / "CUSTOM" / "C.xml", "x");
  write(data / "Layouts" / "DEFAULT" / "D.xml", "x");
  write(data / "Reports" / "DEFAULT" / "R.xml", "x");
  write(data / "Reports" / "CUSTOM" / "S.xml", "x");
  write(temp.path() / "home" / "Kelmora" / "Orbiflow" / "Layouts" / "VP_CUST" / "Old.plf", "x");
  // The shipped files are found from the bin folder through its sibling share/plandeck, so the
  // tree above has to keep that shape.
  SetProgramFolderPath(temp.path() / "program" / "bin");
  fs::create_directories(temp.path() / "program" / "bin");
  {
    const ScopedDataFolder folder(data);
    using Names = std::vector<std::wstring>;
    // One reference is enough: later relisting changes the same object, and the checks below see
    // it.
    const FileNameLists& lists = GetFileNameLists();
    RelistFilterFiles();
    EXPECT_EQ(lists.shipped_filters, (Names{L"A.xml", L"B.xml"}));
    EXPECT_EQ(lists.user_filters, (Names{L"B.xml"}));
    CopyShippedFilters();
    EXPECT_EQ(platform::ReadWholeFile(data / "Filters" / "A.xml").value_or(""), "shipped A");
    EXPECT_EQ(platform::ReadWholeFile(data / "Filters" / "B.xml").value_or(""), "mine");
    EXPECT_EQ(lists.user_filters, (Names{L"B.xml"}));  // until relisted
    RelistUserFilterFiles();
    EXPECT_EQ(lists.user_filters, (Names{L"A.xml", L"B.xml"}));

    // This one call fills five lists: shipped layouts of both extensions, the earlier version's
    // custom ones, and the user's custom and default ones.
    PrepareLayoutFolders();
    EXPECT_EQ(lists.shipped_plf_layouts, (Names{L"L.plf"}));
    EXPECT_EQ(lists.shipped_xml_layouts, (Names{L"M.xml"}));
    EXPECT_EQ(lists.earlier_custom_layouts, (Names{L"Old.plf"}));
    EXPECT_EQ(lists.custom_layouts, (Names{L"C.xml"}));
    EXPECT_EQ(lists.default_layouts, (Names{L"D.xml"}));
    RelistDefaultReports();
    RelistCustomReports();
    EXPECT_EQ(lists.default_reports, (Names{L"R.xml"}));
    EXPECT_EQ(lists.custom_reports, (Names{L"S.xml"}));

    Names given{L"X.xml"};
    // The names replace the list without a look at the disk, as no X.xml exists there. The
    // caller's vector is left empty.
    SetCustomReportFileNames(given);
    EXPECT_TRUE(given.empty());
    EXPECT_EQ(lists.custom_reports, (Names{L"X.xml"}));
  }
  SetProgramFolderPath({});
}

TEST(ScheduleFolder, IsNamedAfterTheFileWithoutItsLastExtension) {
  // Only the last extension goes, so plan.rev2.xer gives plan.rev2. A dot in a parent folder is no
  // extension, and backslashes stay while the added separator is a forward slash.
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"/plans/Tower.xer", L"/plans/Tower/"},
      {L"/data/plan.rev2.xer", L"/data/plan.rev2/"},
      {L"/a.b/noext", L"/a.b/noext/"},
      {L"plan.xer", L"plan/"},
      {L"C:\\Plans\\Tower.xer", L"C:\\Plans\\Tower/"},
  };
  for (const auto& [path, folder] : cases) EXPECT_EQ(ScheduleSideFolder(path), folder) << path;
}

TEST(ScheduleFolder, WritableTestCreatesTheFolderAndLeavesNoFile) {
  testing::TempFolder folder;
  const fs::path schedule = folder.path() / "plan.rev2.xer";
  // The schedule itself is never written: the test needs only its path. These two checks stop the
  // test on failure because is_empty throws on a missing folder.
  ASSERT_TRUE(IsFolderWritable(platform::WideFromPath(schedule)));
  ASSERT_TRUE(fs::is_directory(folder.path() / "plan.rev2"));
  EXPECT_TRUE(fs::is_empty(folder.path() / "plan.rev2"));

  std::ofstream(folder.path() / "blocker") << "x";  // a file where the folder must go
  EXPECT_FALSE(IsFolderWritable(platform::WideFromPath(folder.path() / "blocker" / "plan.xer")));
}

}  // namespace
}  // namespace primavera::settings
