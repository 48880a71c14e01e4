// The numbered strings of every interface language against the English ones.

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <map>
#include <string>

#include "settings/data_folders.h"

namespace primavera::app {
namespace {

// Each id once: a second line of an id would hide the first one's text.
std::map<int, std::string> ReadStrings(const std::string& code) {
  std::map<int, std::string> table;
  std::ifstream in(settings::ProgramResourceFolder() / "lang" / code / "strings.tsv", std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    const size_t tab = line.find('\t');
    if (line.starts_with('#') || tab == std::string::npos) continue;
    const bool first = table.emplace(std::stoi(line.substr(0, tab)), line.substr(tab + 1)).second;
    EXPECT_TRUE(first) << code << " holds " << line.substr(0, tab) << " twice";
  }
  return table;
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

TEST(ResourceStringLanguages, EveryLanguageHoldsEveryEnglishStringWithItsPlaceholders) {
  const auto english = ReadStrings("ENU");
  ASSERT_FALSE(english.empty());
  for (const char* code : {"FRA", "DEU", "ESP", "RUS", "CHS", "JPN", "ITA", "KOR"}) {
    const auto table = ReadStrings(code);
    EXPECT_EQ(table.size(), english.size()) << code;
    for (const auto& [id, text] : english) {
      const auto found = table.find(id);
      if (found == table.end()) {
        ADD_FAILURE() << code << " lacks " << id;
        continue;
      }
      const std::string& own = found->second;
      EXPECT_FALSE(own.empty()) << code << " " << id;
      // Placeholders, line breaks and the fields of file-type lists are read by the code.
      for (const char* mark : {"%s", "%d", "\\n", "|", "*."})
        EXPECT_EQ(Count(own, mark), Count(text, mark)) << code << " " << id << " " << mark;
      EXPECT_EQ(own.starts_with(' '), text.starts_with(' ')) << code << " " << id;
    }
  }
}

// The language list of the options shows every language in its own name,
// the same in every interface language, so a user who picked a language he
// cannot read finds his own again.
TEST(ResourceStringLanguages, TheLanguageListNamesEachLanguageInItsOwnName) {
  const std::map<int, std::string> own = {{203, "English"},  {204, "简体中文"}, {205, "Deutsch"},
                                          {206, "Français"}, {207, "Español"}, {208, "Italiano"},
                                          {209, "日本語"},   {210, "Русский"}, {602, "한국어"}};
  for (const char* code : {"ENU", "FRA", "DEU", "ESP", "RUS", "CHS", "JPN", "ITA", "KOR"}) {
    const auto table = ReadStrings(code);
    for (const auto& [id, name] : own) EXPECT_EQ(table.count(id) ? table.at(id) : "", name) << code << " " << id;
  }
}

// The standard buttons of the dialogs and message boxes read the language.
TEST(ResourceStringLanguages, StandardButtonsAreTranslated) {
  const auto english = ReadStrings("ENU");
  EXPECT_EQ(english.at(284), "OK");
  EXPECT_EQ(english.at(285), "Cancel");
  EXPECT_EQ(english.at(60027), "Yes");
  EXPECT_EQ(english.at(60028), "No");
  const std::map<std::string, std::string> cancel = {{"FRA", "Annuler"}, {"DEU", "Abbrechen"}, {"ESP", "Cancelar"},
                                                     {"RUS", "Отмена"},  {"CHS", "取消"},      {"JPN", "キャンセル"},
                                                     {"ITA", "Annulla"}, {"KOR", "취소"}};
  for (const auto& [code, text] : cancel) {
    const auto table = ReadStrings(code);
    EXPECT_EQ(table.at(285), text) << code;
    EXPECT_NE(table.at(60027), table.at(60028)) << code;
  }
}

// The Chinese strings call a filter by one word, the word the interface
// texts use, so the ribbon, the dialogs and their messages agree.
TEST(ResourceStringLanguages, ChineseNamesTheFilterByOneWord) {
  const auto english = ReadStrings("ENU");
  const auto chinese = ReadStrings("CHS");
  size_t filter_strings = 0;
  for (const auto& [id, text] : english) {
    std::string lower = text;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.find("filter") == std::string::npos) continue;
    ++filter_strings;
    EXPECT_NE(chinese.at(id).find("筛选"), std::string::npos) << id << " " << chinese.at(id);
  }
  EXPECT_GT(filter_strings, 20u);
  for (const auto& [id, text] : chinese)
    for (const char* other : {"过滤", "筛选器"}) EXPECT_EQ(text.find(other), std::string::npos) << id << " " << text;
}

}  // namespace
}  // namespace primavera::app
