// The Options pages without a display: what each shows of the settings,
// what OK stores and writes to "Settings.cfg", what Cancel takes back, and
// the language page's settings store.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "dialogs/model/options_model.h"
#include "platform/config.h"
#include "platform/files.h"
#include "settings/app_settings.h"
#include "settings/data_folders.h"
#include "support/english_texts.h"
#include "support/temp_folder.h"

namespace primavera::dialogs {
namespace {

namespace fs = std::filesystem;

// When the read yields no value the text is empty, so a search in it gives npos and the check
// fails as an ordinary mismatch instead of throwing on an empty optional.
std::string Bytes(const fs::path& path) { return platform::ReadWholeFile(path).value_or(""); }

// The order of the fields matters: data_ takes the path of folder_, so the folder has to be built
// first, and destruction in reverse order ends the data folder scope before the folder object
// goes.
class OptionsPages : public ::testing::Test {
 protected:
  void SetUp() override { testing::UseEnglishTexts(); }
  std::string SettingsFile() { return Bytes(settings::SettingsFilePath()); }
  testing::TempFolder folder_;
  settings::ScopedDataFolder data_{folder_.path()};
  settings::ScopedAppSettings settings_;
};

// Each case types both numbers into a fresh page and reads back what Accept stored. The interval
// is held to 1 to 100 and the extra cells to 5 to 30: "250" gives 100 and "31" gives 30. Leading
// digits count, so "7 rows" gives 7, while text without a number falls to the lower bound. A
// number too large for 32 bits still ends at the upper bound instead of wrapping.
TEST_F(OptionsPages, GridlinesClampTheTypedNumbers) {
  struct Case {
    std::wstring interval, cells;
    uint32_t stored_interval, stored_cells;
  } const cases[] = {
      {L"0", L"3", 1, 5}, {L"250", L"31", 100, 30}, {L"", L"", 1, 5}, {L"abc", L"x", 1, 5},
      {L"7 rows", L"12", 7, 12}, {L"-4", L"99999999999", 1, 30}, {L"100", L"5", 100, 5},
  };
  for (const Case& c : cases) {
    GridlinesPageModel page;
    page.horizontal_interval = c.interval;
    page.extra_cells = c.cells;
    page.Accept();
    EXPECT_EQ(settings::GetAppSettings().gridlines_HorizontalScale, c.stored_interval) << c.interval.size();
    EXPECT_EQ(settings::GetAppSettings().timescale_ExtraCells, c.stored_cells);
  }
  // The last case stored 100, so this also shows that Accept writes the file and not just the
  // settings in memory.
  EXPECT_NE(SettingsFile().find("gridlines_HorizontalScale:100"), std::string::npos);
  // The interval list offers day, week and month; another stored code stays.
  settings::GetAppSettings().gridlines_VerticalScale = 8;
  // Code 8 has no entry in the list, so the page shows no selection (-1), and accepting with -1
  // must leave the stored code alone.
  GridlinesPageModel hours;
  EXPECT_EQ(hours.vertical_scale, -1);
  hours.Accept();
  EXPECT_EQ(settings::GetAppSettings().gridlines_VerticalScale, 8);
  GridlinesPageModel week;
  // The page holds a list position and the settings hold a code: position 1, the week, is stored
  // as 4.
  week.vertical_scale = 1;
  week.vertical_enabled = false;
  week.Accept();
  EXPECT_EQ(settings::GetAppSettings().gridlines_VerticalScale, 4);
  EXPECT_FALSE(settings::GetAppSettings().gridlines_VerticalEnabled);
}

TEST_F(OptionsPages, TheDateSampleFollowsEveryChoiceAndCancelTakesThemBack) {
  DateFormatPageModel page(s_date(2024, 3, 5));
  EXPECT_EQ(page.Sample(), L"05-Mar-24");
  EXPECT_FALSE(page.ShowMinutesEnabled());
  page.SetFourDigitYear(true);
  EXPECT_EQ(page.Sample(), L"05-Mar-2024");
  page.SetMonthName(false);
  page.SetSeparator(2);
  page.SetDateOrder(2);
  EXPECT_EQ(page.Sample(), L"2024/03/05");
  page.SetLeadingZeroes(false);
  EXPECT_EQ(page.Sample(), L"2024/3/5");
  // The hour shows as "0" and not "00" because leading zeroes were switched off above; the minutes
  // choice opens up once a time format is chosen.
  page.SetTimeFormat(1);
  EXPECT_TRUE(page.ShowMinutesEnabled());
  EXPECT_EQ(page.Sample(), L"2024/3/5 0:00");
  page.Cancel();
  EXPECT_EQ(s_date(2024, 3, 5).to_text(), L"05-Mar-24");
  // Nothing in this test has accepted a page yet, so a file here could only come from a setter or
  // from Cancel.
  EXPECT_FALSE(fs::exists(settings::SettingsFilePath()));

  // The expected "05.Mar.24" differs from the first sample in the separator alone, which also
  // proves that the year, month name, order, zero and time choices cancelled above left no trace.
  DateFormatPageModel accepted(s_date(2024, 3, 5));
  accepted.SetSeparator(1);
  accepted.Accept();
  EXPECT_EQ(SavedSettings().dateFormat_DateSeparator, L".");
  EXPECT_EQ(s_date(2024, 3, 5).to_text(), L"05.Mar.24");
  EXPECT_NE(SettingsFile().find("dateFormat_DateSeparator:."), std::string::npos);
}

TEST_F(OptionsPages, CodeDisplayOtherThanOneOrTwoIsStoredAsTwo) {
  SettingsInUse().CodeDisplay = 7;
  CodeDisplayPageModel page;
  EXPECT_FALSE(page.short_name);
  EXPECT_FALSE(page.description);
  // With neither choice ticked, Accept falls back to 2, so the 7 does not survive an OK.
  page.Accept();
  EXPECT_EQ(SettingsInUse().CodeDisplay, 2);
  EXPECT_EQ(SavedSettings().CodeDisplay, 2);
  CodeDisplayPageModel again;
  EXPECT_TRUE(again.description);
  // The description is still ticked here, so the stored 1 shows that the short name wins when both
  // are set.
  again.short_name = true;
  again.Accept();
  EXPECT_EQ(SettingsInUse().CodeDisplay, 1);
}

TEST_F(OptionsPages, UnitsAndRowHeightsGoToBothCopiesAndTheFile) {
  UnitsPageModel units(false);
  EXPECT_FALSE(units.enabled());
  EXPECT_EQ(units.duration_unit, 1);
  EXPECT_EQ(units.duration_decimals, 0);  // code 1: no decimals
  units.duration_unit = 0;
  // The list position is one less than the stored code: position 2 is saved as 3, just as code 1
  // opened at position 0.
  units.duration_decimals = 2;
  units.work_label = true;
  units.Accept();
  EXPECT_EQ(SettingsInUse().duration_UnitOfTime, 0);
  EXPECT_EQ(SavedSettings().duration_Decimals, 3);
  EXPECT_TRUE(SavedSettings().unit_ShowDurationLabel);
  EXPECT_NE(SettingsFile().find("duration_Decimals:3"), std::string::npos);
  // A free-decimals code shows as "0" and is stored as no decimals.
  SettingsInUse().unit_Decimals = 0;
  EXPECT_EQ(UnitsPageModel(true).work_decimals, 0);

  settings::GetAppSettings().TableRowHeight = 13;
  // A height of 13 matches no list entry, so the main table opens at -1 and keeps its 13 through
  // Accept, while position 0 for the detail table is stored as 12.
  TableFormatPageModel table;
  EXPECT_EQ(table.main_height, -1);
  EXPECT_EQ(table.detail_height, 3);
  table.detail_height = 0;
  table.Accept();
  EXPECT_EQ(settings::GetAppSettings().TableRowHeight, 13u);
  EXPECT_EQ(settings::GetAppSettings().DetailTableRowHeight, 12u);
}

// The store takes its paths from folder_ and scoped_ refers to store_, so the three must stay
// declared in this order.
class LanguagePage : public ::testing::Test {
 protected:
  std::string UserFile() { return Bytes(folder_.path() / "user.conf"); }
  testing::TempFolder folder_;
  platform::ConfigStore store_{folder_.path() / "user.conf", folder_.path() / "machine.conf"};
  platform::ScopedConfigStore scoped_{store_};
};

TEST_F(LanguagePage, WithoutACodePageItCreatesZeroListsAndWrites1252) {
  // Building the page is enough to write CodePage=0; Accept has not run yet when the next line
  // looks for it.
  LanguagePageModel page(0);
  EXPECT_NE(UserFile().find("CodePage=0"), std::string::npos);
  EXPECT_EQ(page.language, 0);  // ENU by default
  // The page holds a position in CodePages(), not the number itself; position 2 stands for 1252.
  ASSERT_EQ(page.code_page, 2);
  EXPECT_EQ(LanguagePageModel::CodePages()[2].number, 1252);
  EXPECT_TRUE(page.Accept());
  EXPECT_EQ(page.ResultCodePage(), 1252);
  EXPECT_NE(UserFile().find("CodePage=1252"), std::string::npos);
  // Nothing changed: nothing written, no restart.
  LanguagePageModel again(1252);
  EXPECT_FALSE(again.Accept());
  EXPECT_EQ(UserFile().find("Language="), std::string::npos);
}

TEST_F(LanguagePage, ALanguageChangeIsWrittenAndAnUnknownCodeIsNeverReplacedUnasked) {
  // The stream is a temporary, so the file is flushed and closed at the end of this statement. The
  // store already exists by then, so the test relies on it reading machine.conf later than its own
  // construction.
  std::ofstream(folder_.path() / "machine.conf") << "[SOFTWARE\\Plandeck]\nLanguage=XYZ\nCodePage=1251\n";
  LanguagePageModel unknown(0);
  EXPECT_EQ(unknown.language, -1);
  EXPECT_EQ(unknown.code_page, 1);
  // The unknown XYZ shows as -1. Accept must report no change and write no language, or pressing
  // OK would replace a code the user never touched.
  EXPECT_FALSE(unknown.Accept());
  EXPECT_EQ(UserFile().find("Language="), std::string::npos);

  LanguagePageModel page(0);
  page.language = 2;   // DEU
  page.code_page = 5;  // 932
  EXPECT_TRUE(page.Accept());
  EXPECT_EQ(platform::ReadRegistryString(L"SOFTWARE\\Plandeck", L"Language", L""), L"DEU");
  EXPECT_EQ(platform::ReadRegistryDword(L"SOFTWARE\\Plandeck", L"CodePage"), 932u);
  EXPECT_EQ(page.ResultCodePage(), 932);
}

}  // namespace
}  // namespace primavera::dialogs
