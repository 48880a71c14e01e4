/*
 * Exercises the text form of the application settings: how key:value pairs are parsed, which
 * numbers are accepted, how strings are escaped and what a failed read or write leaves behind. The
 * fixture points the data folder at a temporary folder, so a plain save or load works on a
 * Settings.cfg there. Most tests apply a text and then inspect the settings objects or the
 * formatted text; the saving tests go through the disk. The settings are reached through accessor
 * functions and shared by all steps of a test, so table-driven cases reset them before applying
 * the next text.
 */
#include "settings/app_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "settings/data_folders.h"
#include "support/temp_folder.h"

namespace primavera::settings {
namespace {

class SettingsFile : public ::testing::Test {
 protected:
  // Splits at CR LF only, so a lone LF stays inside its line and upsets the line count. A final CR
  // LF adds no empty entry, because the loop ends once start reaches the size: "a\r\nb\r\n" moves
  // start through 0, 3 and 6 and gives two lines.
  std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
      const size_t end = text.find("\r\n", start);
      if (end == std::string::npos) {
        lines.push_back(text.substr(start));
        break;
      }
      lines.push_back(text.substr(start, end - start));
      start = end + 2;
    }
    return lines;
  }

  // Members are built from top to bottom and destroyed in reverse. data_folder_ takes its path
  // from folder_, so folder_ has to stay declared above it.
  ScopedAppSettings settings_;
  testing::TempFolder folder_;
  ScopedDataFolder data_folder_{folder_.path()};
};

TEST_F(SettingsFile, FirstSaveWritesEveryDefaultAsOneCrLfLine) {
  LoadAppSettings();  // no file yet: nothing changes
  ASSERT_TRUE(SaveAppSettings());
  std::ifstream in(folder_.path() / "Settings.cfg", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Lines() gives the same result with or without a final CR LF, so the ending needs its own
  // check.
  ASSERT_EQ(text.substr(text.size() - 2), "\r\n");
  const std::vector<std::string> lines = Lines(text);
  // This has to be an assertion, since the indexes below go up to 32. The count and the positions
  // also pin the order of the file, so a new setting means adjusting them.
  ASSERT_EQ(lines.size(), 33u);
  EXPECT_EQ(lines[0], "unit_UnitOfTime:1");
  EXPECT_EQ(lines[17], "dateFormat_DateSeparator:-");
  EXPECT_EQ(lines[18], "TableRowHeight:18");
  EXPECT_EQ(lines[20], "TableRowHeightInUpdateProgressMode:24");
  EXPECT_EQ(lines[26], "CodeDisplay:1");
  // An empty string setting still gets its line, with nothing after the colon.
  EXPECT_EQ(lines[29], "ProgressUpdateUsername:");
  EXPECT_EQ(lines[32], "ReportTableColumnMaxCount:10");
}

TEST_F(SettingsFile, NumbersAndFlagsReadTheLeadingPartOfTheirText) {
  // A number may start with a blank and a plus sign, and letters after its digits are dropped. A
  // flag is stricter: "0" gives false, but " 0" and "false" leave it true. The last two numbers
  // are 2^32 - 8, which has the 32-bit pattern of -8, and 2^32, which would wrap to 0; both must
  // give 18.
  struct Case {
    const char* text;
    uint32_t row_height;
    bool hide_labels;
  };
  // A number outside what the program can set is the default (18).
  const Case cases[] = {
      {"TableRowHeight:22ab\r\nHideBarLabels:0", 22, false},
      {"TableRowHeight:\r\nHideBarLabels:", 18, true},
      {"TableRowHeight:ab\r\nHideBarLabels:false", 18, true},
      {"TableRowHeight: +14\r\nHideBarLabels: 0", 14, true},
      {"TableRowHeight:99999999999", 18, false},
      {"TableRowHeight:-8", 18, false},
      {"TableRowHeight:4294967288", 18, false},
      {"TableRowHeight:4294967296", 18, false},
  };
  for (const Case& c : cases) {
    // The last four cases don't mention HideBarLabels, so without a reset they would see whatever
    // an earlier case left.
    GetAppSettings() = AppSettings();
    ApplySettingsText(c.text);
    EXPECT_EQ(GetAppSettings().TableRowHeight, c.row_height) << c.text;
    EXPECT_EQ(GetAppSettings().HideBarLabels, c.hide_labels) << c.text;
  }
  ApplySettingsText("TraceLogicBoxStyle:-99999999999");
  EXPECT_EQ(GetAppSettings().TraceLogicBoxStyle, 1);
}

// Every number at the top of 32 bits, as a damaged or hand-made file may
// hold, reads as the defaults: no row billions of pixels high.
TEST_F(SettingsFile, NumbersOutsideWhatTheProgramSetsReadAsTheDefaults) {
  const char* const numbers[] = {"unit_UnitOfTime", "unit_Decimals", "duration_UnitOfTime", "duration_Decimals",
                                 "gridlines_VerticalScale", "gridlines_HorizontalScale", "timescale_ExtraCells",
                                 "dateFormat_DateFormat", "dateFormat_TimeFormat", "TableRowHeight",
                                 "DetailTableRowHeight", "TableRowHeightInUpdateProgressMode",
                                 "TraceLogicNumberOfPredecessorsLevel", "TraceLogicNumberOfSuccessorsLevel",
                                 "TraceLogicBoxStyle", "TraceLogicZoom", "CodeDisplay", "ReportTableColumnMaxCount"};
  // Taken before anything is applied, this text holds the defaults, so they need not be listed
  // again. Comparing the whole text also catches a change to a setting that was not named.
  // 4294967295 is 2^32 - 1, or -1 when taken as a signed 32-bit number, and neither reading may
  // get through.
  const std::string defaults = FormatSettingsText();
  std::string text;
  for (const char* key : numbers) text += std::string(key) + ":4294967295\r\n";
  ApplySettingsText(text);
  EXPECT_EQ(FormatSettingsText(), defaults);

  // The edges of the ranges the Options pages and the ribbon set.
  const std::pair<const char*, const char*> cases[] = {
      {"TableRowHeight:12", "TableRowHeight:12"},
      {"TableRowHeight:30", "TableRowHeight:30"},
      {"TableRowHeight:11", "TableRowHeight:18"},
      {"TableRowHeight:31", "TableRowHeight:18"},
      {"DetailTableRowHeight:25", "DetailTableRowHeight:18"},
      {"timescale_ExtraCells:30", "timescale_ExtraCells:30"},
      {"timescale_ExtraCells:4", "timescale_ExtraCells:5"},
      {"gridlines_HorizontalScale:100", "gridlines_HorizontalScale:100"},
      {"gridlines_HorizontalScale:0", "gridlines_HorizontalScale:5"},
      {"gridlines_VerticalScale:4", "gridlines_VerticalScale:4"},
      {"gridlines_VerticalScale:3", "gridlines_VerticalScale:2"},
      {"TraceLogicZoom:300", "TraceLogicZoom:300"},
      {"TraceLogicZoom:301", "TraceLogicZoom:100"},
      {"TraceLogicNumberOfSuccessorsLevel:101", "TraceLogicNumberOfSuccessorsLevel:3"},
      {"dateFormat_DateFormat:2", "dateFormat_DateFormat:2"},
      {"dateFormat_DateFormat:-1", "dateFormat_DateFormat:1"},
      {"duration_UnitOfTime:5", "duration_UnitOfTime:1"},
      {"CodeDisplay:3", "CodeDisplay:1"},
      {"ReportTableColumnMaxCount:0", "ReportTableColumnMaxCount:10"},
  };
  // An accepted value comes back as written and a refused one as the default: a row height of 30
  // stays, 31 becomes 18. Accepted values need not be contiguous: gridlines_VerticalScale keeps 4
  // but turns 3 into 2.
  for (const auto& [line, read] : cases) {
    GetAppSettings() = AppSettings();
    ApplySettingsText(line);
    // The added CR LF ties the match to the end of the line; otherwise an expected value of 3
    // would also be met by 30.
    EXPECT_NE(FormatSettingsText().find(std::string(read) + "\r\n"), std::string::npos) << line;
  }
}

TEST_F(SettingsFile, LinesAndTokensFollowTheFileRules) {
  ApplySettingsText(
      "TableRowHeight:22\tDetailTableRowHeight:24\n"  // two pairs on one line, LF only
      "unit_Decimals:2\r\nunit_Decimals:0\r\n"        // the last occurrence wins
      " TraceLogicZoom:50\r\n"                        // blank before the key: ignored
      "tablerowheight:5\r\n"                          // other case: ignored
      ":7\r\nNoColonHere\r\n"                         // no usable key
      "ProgressUpdateUsername:ann:site\r\n"           // further ":" belong to the value
      "dateFormat_DateSeparator:\r\n");
  EXPECT_EQ(GetAppSettings().TableRowHeight, 22u);
  EXPECT_EQ(GetAppSettings().DetailTableRowHeight, 24u);
  // Applying a text fills both the copy in use and the saved copy, so both are checked.
  EXPECT_EQ(SettingsInUse().unit_Decimals, 0);
  EXPECT_EQ(SavedSettings().unit_Decimals, 0);
  EXPECT_EQ(GetAppSettings().TraceLogicZoom, 100u);
  EXPECT_EQ(GetAppSettings().ProgressUpdateUsername, L"ann:site");
  EXPECT_EQ(SettingsInUse().dateFormat_DateSeparator, L"");
}

TEST_F(SettingsFile, TheSavedCopyIsWrittenNotTheOneInUse) {
  // Only the copy in use changes here. The formatted text takes this key from the saved copy,
  // which still holds 1.
  SettingsInUse().dateFormat_DateFormat = 2;  // an edit not yet confirmed
  const std::string text = FormatSettingsText();
  EXPECT_NE(text.find("dateFormat_DateFormat:1\r\n"), std::string::npos);
}

TEST_F(SettingsFile, AnyTextReadsBackEqual) {
  // A raw tab or line break would end the value early when read back. The last name merely looks
  // like an escape and must return as the same six characters, not as the letter A.
  const std::wstring names[] = {L"tab\there", L"line\r\nbreak", L"back\\slash\\t", L"\x4E2D\x6587 user", L"\\u{41}"};
  for (const std::wstring& name : names) {
    GetAppSettings().ProgressUpdateUsername = name;
    ASSERT_TRUE(SaveAppSettings());
    // Cleared so that an equal name afterwards can only have come from the file.
    GetAppSettings().ProgressUpdateUsername.clear();
    LoadAppSettings();
    EXPECT_EQ(GetAppSettings().ProgressUpdateUsername, name);
  }
  // An old file's backslash that is no escape stays as written.
  EXPECT_EQ(DecodeSettingsValue("DOMAIN\\ann"), L"DOMAIN\\ann");
  EXPECT_EQ(DecodeSettingsValue("\\u{zz}"), L"\\u{zz}");
}

TEST_F(SettingsFile, AnUnreadableFileChangesNothing) {
  // Set directly, 40 bypasses the range check made when text is read. It differs from the default
  // 18, so a load that fell back to defaults would show.
  GetAppSettings().TableRowHeight = 40;
  LoadAppSettingsFrom(folder_.path() / "missing.cfg");
  std::filesystem::create_directory(folder_.path() / "dir.cfg");
  LoadAppSettingsFrom(folder_.path() / "dir.cfg");
  // The explicit length keeps the leading zero byte, where a plain C string would end at once. It
  // counts three bytes, eight letters and the literal's terminator. The temporary stream closes at
  // the end of the statement, so the file is complete before it is loaded.
  std::ofstream(folder_.path() / "binary.cfg", std::ios::binary) << std::string("\0\xff\x01TableRow", 12);
  LoadAppSettingsFrom(folder_.path() / "binary.cfg");
  EXPECT_EQ(GetAppSettings().TableRowHeight, 40u);
}

TEST_F(SettingsFile, AFailedSaveIsReportedAndKeepsTheValues) {
  // A regular file stands where the target's parent folder should be, so the path below it cannot
  // be created.
  std::ofstream(folder_.path() / "plain-file") << "x";
  EXPECT_FALSE(SaveAppSettingsTo(folder_.path() / "plain-file" / "Settings.cfg"));
  EXPECT_EQ(GetAppSettings().TableRowHeight, 18u);
}

}  // namespace
}  // namespace primavera::settings
