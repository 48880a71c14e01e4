/*
 * Drives the choice of interface language from settings files to the filled text table. A case
 * writes the machine's or the user's file, calls LoadInterfaceLanguage and reads the language
 * number, code page and texts from the process-wide Translator. The fixture empties the nine
 * tables first, so texts found afterwards were put there by the call under test. Files must be
 * written before that call.
 */
#include "texts/language_step.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/config.h"
#include "support/temp_folder.h"
#include "values/translator.h"

namespace primavera {
namespace {

namespace fs = std::filesystem;

// A settings store in a fresh folder, and a translator state put back after
// each case (the translator is process-wide).
class LanguageStep : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = temp_.path();
    store_ = std::make_unique<platform::ConfigStore>(folder_ / "user.conf", folder_ / "machine.conf");
    // LoadInterfaceLanguage takes no store, so this scope is what makes it read the files of the
    // test folder.
    scope_ = std::make_unique<platform::ScopedConfigStore>(*store_);
    Translator& t = Translator::GetInstance();
    saved_language_ = t.language;
    saved_code_page_ = t.code_page;
    // Languages are numbered from 1 to 9 and the array from 0, hence n - 1.
    for (int n = 1; n <= 9; ++n) {
      saved_tables_[n - 1] = *t.TableOfLanguage(n);
      t.TableOfLanguage(n)->clear();
    }
  }
  void TearDown() override {
    Translator& t = Translator::GetInstance();
    t.language = saved_language_;
    t.code_page = saved_code_page_;
    for (int n = 1; n <= 9; ++n) *t.TableOfLanguage(n) = saved_tables_[n - 1];
    // The scope was made from *store_, so it is ended while the store still exists.
    scope_.reset();
  }
  // The temporary stream is closed at the end of the statement, so the text is on disk before the
  // next line runs.
  void WriteMachine(const std::string& text) { std::ofstream(folder_ / "machine.conf") << text; }
  void WriteUser(const std::string& text) { std::ofstream(folder_ / "user.conf") << text; }

  // Declared first and so destroyed last, after the store that uses its files.
  testing::TempFolder temp_;
  fs::path folder_;
  std::unique_ptr<platform::ConfigStore> store_;
  std::unique_ptr<platform::ScopedConfigStore> scope_;
  int32_t saved_language_ = 1, saved_code_page_ = 0;
  Translator::TextTable saved_tables_[9];
};

TEST_F(LanguageStep, WithoutSettingsEnglishIsFilledAndTheCodePageIsStoredAsZero) {
  EXPECT_EQ(LoadInterfaceLanguage(), Translator::kEnglish);
  const Translator& t = Translator::GetInstance();
  EXPECT_EQ(t.language, 1);
  EXPECT_EQ(t.code_page, 0);
  EXPECT_EQ(t.GetText(1024), L"Fixed Duration and Units/Time");
  // The missing number value is written to the user's level as 0.
  EXPECT_EQ(store_->ReadAt(platform::ConfigStore::Level::User, kProgramKey, L"CodePage"), L"0");
}

TEST_F(LanguageStep, TheChosenLanguagesOwnTableIsFilledWithEnglishBeneath) {
  WriteMachine("[SOFTWARE\\Plandeck]\nLanguage=DEU\nCodePage=1251\n");
  EXPECT_EQ(LoadInterfaceLanguage(), Translator::kGerman);
  Translator& t = Translator::GetInstance();
  EXPECT_EQ(t.language, 2);
  EXPECT_EQ(t.code_page, 1251);
  EXPECT_FALSE(t.TableOfLanguage(Translator::kGerman)->empty());
  // The English fallback goes into the German table itself; the English table stays empty.
  EXPECT_TRUE(t.TableOfLanguage(Translator::kEnglish)->empty());
  EXPECT_FALSE(t.GetText(1024).empty());  // never an empty text for a known id
}

TEST_F(LanguageStep, TheUsersValueWinsOverTheMachines) {
  WriteMachine("[SOFTWARE\\Plandeck]\nLanguage=DEU\n");
  WriteUser("[SOFTWARE\\Plandeck]\nLanguage=KOR\nCodePage=949\n");
  EXPECT_EQ(LoadInterfaceLanguage(), Translator::kKorean);
  EXPECT_EQ(Translator::GetInstance().code_page, 949);
}

TEST_F(LanguageStep, CodesMatchExactlyAndUnknownCodesGiveEnglish) {
  const std::pair<const wchar_t*, int32_t> codes[] = {
      {L"ENU", 1}, {L"FRA", 3}, {L"DEU", 2}, {L"ESP", 4}, {L"ITA", 5},
      {L"CHS", 6}, {L"JPN", 7}, {L"RUS", 8}, {L"KOR", 9}, {L"deu", 0}, {L"XYZ", 0}, {L"", 0}};
  // The lookup minds case and gives 0 for no match. SelectInterfaceLanguage below turns that 0
  // into English, language 1, yet keeps the code page it was given.
  for (const auto& [code, number] : codes) EXPECT_EQ(LanguageNumberOfCode(code), number) << code;

  Translator& t = Translator::GetInstance();
  EXPECT_EQ(SelectInterfaceLanguage(t, L"deu", 1252), Translator::kEnglish);
  EXPECT_EQ(t.language, 1);
  EXPECT_EQ(t.code_page, 1252);
  EXPECT_EQ(t.GetText(1046), L"No");
}

}  // namespace
}  // namespace primavera
