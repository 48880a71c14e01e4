#include "settings/data_folders.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/files.h"
#include "support/temp_folder.h"

namespace primavera::settings {
namespace {
namespace fs = std::filesystem;

TEST(DataFolder, IsCreatedWithItsTwelveSubFolders) {
  testing::TempFolder home;
  const std::wstring folder = GetUserDataFolder(home.path());
  EXPECT_EQ(folder, platform::WideFromPath(home.path() / "Plandeck") + L"/");
  for (const char* sub : {"Filters", "Layouts/CUSTOM", "Layouts/DEFAULT", "Layouts/ORG", "Reports/CUSTOM",
                          "Reports/DEFAULT", "Reports/ORG", "Baselines/xer", "Baselines/xml"}) {
    EXPECT_TRUE(fs::is_directory(home.path() / "Plandeck" / sub)) << sub;
  }
}

TEST(DataFolder, AnEarlierVersionsFolderMovesIntoPlaceOnce) {
  testing::TempFolder home;
  fs::create_directories(home.path() / "Orbiflow" / "Layouts");
  std::ofstream(home.path() / "Orbiflow" / "Settings.cfg") << "TableRowHeight:22\r\n";
  GetUserDataFolder(home.path());
  EXPECT_FALSE(fs::exists(home.path() / "Orbiflow"));
  EXPECT_TRUE(fs::exists(home.path() / "Plandeck" / "Settings.cfg"));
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
  std::ofstream(sub / "b.xml") << "x";
  std::ofstream(sub / "a.xml") << "x";
  std::ofstream(sub / "empty.xml");
  std::ofstream(sub / "notes.txt") << "x";
  fs::create_directory(sub / "dir.xml");
  const std::vector<std::wstring> expected = {L"a.xml", L"b.xml"};
  EXPECT_EQ(ListFilesInFolder(platform::WideFromPath(folder.path()), L"Layouts/DEFAULT/", L"*.xml"), expected);
  EXPECT_EQ(ListFilesInFolder(L"", platform::WideFromPath(sub), L"*.xml"), expected);
  EXPECT_TRUE(ListFilesInFolder(platform::WideFromPath(folder.path()), L"Missing/", L"*.xml").empty());
}

TEST(ScheduleFolder, IsNamedAfterTheFileWithoutItsLastExtension) {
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
  ASSERT_TRUE(IsFolderWritable(platform::WideFromPath(schedule)));
  ASSERT_TRUE(fs::is_directory(folder.path() / "plan.rev2"));
  EXPECT_TRUE(fs::is_empty(folder.path() / "plan.rev2"));

  std::ofstream(folder.path() / "blocker") << "x";  // a file where the folder must go
  EXPECT_FALSE(IsFolderWritable(platform::WideFromPath(folder.path() / "blocker" / "plan.xer")));
}

}  // namespace
}  // namespace primavera::settings
