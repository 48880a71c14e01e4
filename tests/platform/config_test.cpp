/*
 * Checks settings looked up by key and name in two text files, the user's before the machine's,
 * and written to the user's file. Each test gets a fresh folder, and the free registry functions
 * reach the test's store through a scope object. The files are written and read back as raw text,
 * so their exact layout is checked as well as the values.
 */
#include "platform/config.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/files.h"
#include "support/temp_folder.h"

namespace platform {
namespace {

constexpr std::wstring_view kKey = L"SOFTWARE\\Plandeck";

class ConfigStoreTest : public ::testing::Test {
 protected:
  // Does not create folders: a file under "user" needs that folder made first, or nothing is
  // written and no error is given.
  void Write(const char* file, const std::string& text) { std::ofstream(folder_.path() / file) << text; }
  std::string Read(const char* file) { return ReadWholeFile(folder_.path() / file).value_or("<missing>"); }

  // The order of these members matters: the store takes its paths from the folder, and the scope
  // refers to the store. Destruction runs the other way, so the scope ends first.
  primavera::testing::TempFolder folder_;
  ConfigStore store_{folder_.path() / "user" / "registry.conf", folder_.path() / "machine.conf"};
  ScopedConfigStore scope_{store_};
};

TEST_F(ConfigStoreTest, LooksUpTheUserFirstThenTheMachine) {
  Write("machine.conf", "[SOFTWARE\\Plandeck]\nLanguage=FRA\nCodePage=1250\n");
  EXPECT_EQ(ReadRegistryString(kKey, L"Language", L"ENU"), L"FRA");
  EXPECT_EQ(ReadRegistryDword(kKey, L"CodePage"), 1250u);

  std::filesystem::create_directories(folder_.path() / "user");
  Write("user/registry.conf", "# mine\r\n[software\\plandeck]\r\nlanguage=ITA\r\n");
  EXPECT_EQ(ReadRegistryString(kKey, L"Language", L"ENU"), L"ITA");  // names ignore case, CR is no part of a value
  // The fallback goes value by value: the user's file has this section but no CodePage, so the
  // machine's still counts.
  EXPECT_EQ(ReadRegistryDword(kKey, L"CodePage"), 1250u);
  EXPECT_EQ(ReadRegistryString(kKey, L"Missing", L"dflt"), L"dflt");
  EXPECT_EQ(ReadRegistryString(L"SOFTWARE\\Other", L"Language", L"ENU"), L"ENU");
}

TEST_F(ConfigStoreTest, AMissingNumberIsStoredAsZeroForTheUser) {
  EXPECT_EQ(ReadRegistryDword(kKey, L"CodePage"), 0u);
  EXPECT_EQ(Read("user/registry.conf"), "[SOFTWARE\\Plandeck]\nCodePage=0\n");
  EXPECT_EQ(Read("machine.conf"), "<missing>");
}

TEST_F(ConfigStoreTest, WritesReplaceInPlaceAndKeepOtherLines) {
  std::filesystem::create_directories(folder_.path() / "user");
  Write("user/registry.conf", "[Other]\nCodePage=5\n[SOFTWARE\\Plandeck]\nLanguage=DEU\nCodePage=1\n\n[Last]\nx=y");
  EXPECT_TRUE(WriteRegistryDword(kKey, L"CodePage", 932));
  // A new value goes after the last one of its section, before the blank line.
  EXPECT_TRUE(WriteRegistryDword(kKey, L"Zoom", 100));
  EXPECT_EQ(Read("user/registry.conf"),
            "[Other]\nCodePage=5\n[SOFTWARE\\Plandeck]\nLanguage=DEU\nCodePage=932\nZoom=100\n\n[Last]\nx=y");
  EXPECT_EQ(ReadRegistryDword(kKey, L"CodePage"), 932u);
  EXPECT_EQ(ReadRegistryDword(L"Other", L"CodePage"), 5u);
}

TEST_F(ConfigStoreTest, ValuesThatAreNoNumberReadAsZero) {
  // C is above 4294967295, the largest 32-bit number; E is split at its first equals sign.
  Write("machine.conf", "[SOFTWARE\\Plandeck]\nA=12x\nB=0x1F\nC=99999999999\nD=\nE=a=b\n");
  EXPECT_EQ(ReadRegistryDword(kKey, L"A"), 0u);
  EXPECT_EQ(ReadRegistryDword(kKey, L"B"), 31u);
  EXPECT_EQ(ReadRegistryDword(kKey, L"C"), 0u);
  EXPECT_EQ(ReadRegistryDword(kKey, L"D"), 0u);
  EXPECT_EQ(ReadRegistryString(kKey, L"E", L""), L"a=b");
}

TEST_F(ConfigStoreTest, AnUnwritableUserFileIsReportedAsFailure) {
  // A plain file stands where the store needs a folder, so the folder cannot be made.
  Write("blocker", "a file where a folder should be");
  const ConfigStore blocked(folder_.path() / "blocker" / "registry.conf", folder_.path() / "machine.conf");
  EXPECT_FALSE(blocked.Write(kKey, L"CodePage", L"1"));
}

}  // namespace
}  // namespace platform
