// The shipped and earlier-version P6 layouts converted into layout files of
// the data folder at a schedule's opening: which are converted, under which
// names, and that a conversion is not repeated.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "import/xer/document_xer.h"
#include "platform/files.h"
#include "platform/utf8.h"
#include "plf/shipped_layouts.h"
#include "settings/data_folders.h"
#include "settings/document_context.h"
#include "settings/file_name_lists.h"
#include "support/english_texts.h"
#include "support/samples.h"
#include "support/temp_folder.h"
#include "viewmodel/layout.h"

namespace {
using namespace primavera;
namespace fs = std::filesystem;

class ShippedLayouts : public ::testing::Test {
 protected:
  void SetUp() override {
    primavera::testing::UseEnglishTexts();
    auto document = std::make_unique<document::Document_xer>(&context_);
    ASSERT_TRUE(document->LoadFromPath(platform::WideFromPath(primavera::testing::DemoSchedule())));
    context_.SetDocument(std::move(document));
    for (const char* sub : {"Layouts/DEFAULT", "Layouts/CUSTOM", "Layouts/ORG"}) fs::create_directories(data_ / sub);
    fs::create_directories(program_ / "bin");
    fs::create_directories(shipped_);
    fs::create_directories(earlier_);
    settings::SetProgramFolderPath(program_ / "bin");
    folder_ = std::make_unique<settings::ScopedDataFolder>(data_);
  }
  void TearDown() override {
    folder_.reset();
    settings::SetProgramFolderPath({});
  }
  // A pass as a schedule opening makes it: the folders listed, then converted.
  void Pass() {
    settings::PrepareLayoutFolders();
    plf::ImportShippedLayouts(context_);
  }
  static void CopyDemoLayout(const fs::path& to) { fs::copy_file(primavera::testing::DemoFolder() / "demo.plf", to); }
  // The name a written layout file reads back with.
  std::wstring NameIn(const fs::path& file) {
    view::Layout* layout = context_.LoadLayoutFile(platform::WideFromPath(file));
    return layout != nullptr ? layout->GetName() : L"(unreadable)";
  }
  size_t ActivityLayoutCount() const { return context_.GetLayouts(DocumentContext::ActivityLayouts).size(); }

  primavera::testing::TempFolder temp_;
  fs::path program_ = temp_.path() / "program";
  fs::path shipped_ = program_ / "share" / "plandeck" / "Layouts";
  fs::path data_ = temp_.path() / "home" / "Plandeck";
  fs::path earlier_ = temp_.path() / "home" / "Kelmora" / "Orbiflow" / "Layouts" / "VP_CUST";
  DocumentContext context_;
  std::unique_ptr<settings::ScopedDataFolder> folder_;
};

TEST_F(ShippedLayouts, AShippedP6LayoutBecomesADefaultLayoutFileOnce) {
  CopyDemoLayout(shipped_ / "Review.plf");
  std::ofstream(shipped_ / "Broken.plf") << "not a layout";
  const size_t before = ActivityLayoutCount();
  Pass();
  // Written under its file's name, keeping the name it has inside; passed
  // through the context only.
  ASSERT_TRUE(fs::exists(data_ / "Layouts" / "DEFAULT" / "Review.xml"));
  EXPECT_TRUE(fs::exists(data_ / "Layouts" / "ORG" / "Review.xml"));
  EXPECT_FALSE(fs::exists(data_ / "Layouts" / "DEFAULT" / "Broken.xml"));
  EXPECT_EQ(ActivityLayoutCount(), before);
  EXPECT_EQ(NameIn(data_ / "Layouts" / "DEFAULT" / "Review.xml"), L"Demo Review");

  // The user's changes to the default survive the next opening.
  std::ofstream(data_ / "Layouts" / "DEFAULT" / "Review.xml", std::ios::app) << "\n";
  const auto changed = platform::ReadWholeFile(data_ / "Layouts" / "DEFAULT" / "Review.xml");
  Pass();
  EXPECT_EQ(platform::ReadWholeFile(data_ / "Layouts" / "DEFAULT" / "Review.xml"), changed);
}

TEST_F(ShippedLayouts, AnEarlierCustomLayoutIsRenamedPastTakenNamesAndConvertedOnce) {
  // A default layout Tower.xml is there, and a shipped Tower.plf it keeps out.
  CopyDemoLayout(shipped_ / "Tower.plf");
  std::ofstream(data_ / "Layouts" / "DEFAULT" / "Tower.xml") << "the user's own";
  CopyDemoLayout(earlier_ / "Tower.plf");
  CopyDemoLayout(earlier_ / "Bridge.plf");
  Pass();
  EXPECT_EQ(platform::ReadWholeFile(data_ / "Layouts" / "DEFAULT" / "Tower.xml").value_or(""), "the user's own");
  for (const char* folder : {"CUSTOM", "ORG"}) {
    EXPECT_TRUE(fs::exists(data_ / "Layouts" / folder / "Tower1.xml")) << folder;
    EXPECT_TRUE(fs::exists(data_ / "Layouts" / folder / "Bridge.xml")) << folder;
  }
  EXPECT_EQ(NameIn(data_ / "Layouts" / "CUSTOM" / "Tower1.xml"), L"Tower1");
  EXPECT_EQ(NameIn(data_ / "Layouts" / "CUSTOM" / "Bridge.xml"), L"Bridge");
  // The earlier version's files stay where they are.
  EXPECT_TRUE(fs::exists(earlier_ / "Tower.plf"));

  // The next opening converts nothing again: the record keeps them out, even
  // though their names are custom layouts' now.
  Pass();
  EXPECT_FALSE(fs::exists(data_ / "Layouts" / "CUSTOM" / "Tower11.xml"));
  EXPECT_FALSE(fs::exists(data_ / "Layouts" / "CUSTOM" / "Bridge1.xml"));
}

// The name an earlier custom layout Tower.plf is converted under, by the
// default and custom layout files already there.
TEST_F(ShippedLayouts, EarlierLayoutNamesPassEveryTakenName) {
  struct Case {
    std::vector<const char*> defaults, customs;
    const wchar_t* name;
  };
  const Case cases[] = {
      {{}, {}, L"Tower"},
      {{"Tower.xml"}, {}, L"Tower1"},
      // The user's own custom layout of that name does not keep it out.
      {{}, {"Tower.xml"}, L"Tower1"},
      {{"Tower.xml"}, {"Tower1.xml"}, L"Tower11"},
      {{"Tower1.xml"}, {"Tower.xml", "Tower11.xml"}, L"Tower111"},
      // Names compare whole, case and extension included.
      {{"tower.xml", "Tower1.plf"}, {}, L"Tower"},
  };
  for (const Case& test : cases) {
    for (const char* sub : {"Layouts/DEFAULT", "Layouts/CUSTOM", "Layouts/ORG"}) {
      fs::remove_all(data_ / sub);
      fs::create_directories(data_ / sub);
    }
    fs::remove(data_ / plf::kEarlierLayoutsRecord);
    for (const char* name : test.defaults) std::ofstream(data_ / "Layouts" / "DEFAULT" / name) << "taken";
    for (const char* name : test.customs) std::ofstream(data_ / "Layouts" / "CUSTOM" / name) << "taken";
    fs::remove(earlier_ / "Tower.plf");
    CopyDemoLayout(earlier_ / "Tower.plf");
    Pass();
    const fs::path written = data_ / "Layouts" / "CUSTOM" / (platform::WideToUtf8(test.name) + ".xml");
    ASSERT_TRUE(fs::exists(written)) << written;
    EXPECT_EQ(NameIn(written), test.name);
    EXPECT_TRUE(fs::exists(data_ / "Layouts" / "ORG" / written.filename())) << written;
    for (const char* name : test.customs)
      EXPECT_EQ(platform::ReadWholeFile(data_ / "Layouts" / "CUSTOM" / name).value_or(""), "taken") << name;
  }
}

// Earlier custom layouts whose resolved names meet each other: each lands
// on a file of its own, none over another, the user's or a reset point.
TEST_F(ShippedLayouts, CollidingEarlierLayoutsEachKeepAFileOfTheirOwn) {
  struct Case {
    std::vector<const char*> earlier;  // the earlier files, without ".plf"
    std::vector<const char*> customs;  // the user's own custom layout files
    std::vector<const char*> resets;   // reset points with no layout listed
    std::vector<const char*> written;  // the name each earlier file is converted under
  };
  const Case cases[] = {
      {{"A", "A1"}, {"A.xml"}, {}, {"A1", "A11"}},
      {{"A", "A1", "A11"}, {"A.xml"}, {}, {"A1", "A11", "A111"}},
      {{"A", "A1"}, {"A.xml", "A11.xml"}, {}, {"A1", "A111"}},
      {{"A", "A1"}, {}, {"A.xml"}, {"A1", "A11"}},
  };
  const std::string demo = platform::ReadWholeFile(primavera::testing::DemoFolder() / "demo.plf").value_or("");
  const std::string title = "Activity%20ID";
  ASSERT_NE(demo.find(title), std::string::npos);
  for (const Case& test : cases) {
    for (const fs::path& folder : {data_ / "Layouts", earlier_}) {
      fs::remove_all(folder);
      fs::create_directories(folder);
    }
    for (const char* sub : {"DEFAULT", "CUSTOM", "ORG"}) fs::create_directories(data_ / "Layouts" / sub);
    for (const char* name : test.customs) std::ofstream(data_ / "Layouts" / "CUSTOM" / name) << "the user's own";
    for (const char* name : test.resets) std::ofstream(data_ / "Layouts" / "ORG" / name) << "a reset point";
    // Each earlier layout told apart by its first column's title.
    for (const char* stem : test.earlier) {
      std::string text = demo;
      text.replace(text.find(title), title.size(), std::string("From%20") + stem);
      std::ofstream(earlier_ / (std::string(stem) + ".plf"), std::ios::binary) << text;
    }
    Pass();
    const std::string label = "case " + std::to_string(&test - cases) + ": ";
    for (size_t i = 0; i < test.earlier.size(); ++i) {
      const std::string file = std::string(test.written[i]) + ".xml";
      for (const char* folder : {"CUSTOM", "ORG"}) {
        const std::string text = platform::ReadWholeFile(data_ / "Layouts" / folder / file).value_or("");
        EXPECT_NE(text.find(std::string("<title>From ") + test.earlier[i] + "</title>"), std::string::npos)
            << label << folder << "/" << file;
      }
      EXPECT_EQ(NameIn(data_ / "Layouts" / "CUSTOM" / file), platform::Utf8ToWide(test.written[i])) << label;
    }
    for (const char* name : test.customs)
      EXPECT_EQ(platform::ReadWholeFile(data_ / "Layouts" / "CUSTOM" / name).value_or(""), "the user's own") << label;
    for (const char* name : test.resets)
      EXPECT_EQ(platform::ReadWholeFile(data_ / "Layouts" / "ORG" / name).value_or(""), "a reset point") << label;
    const auto count = [&] {
      return std::distance(fs::directory_iterator(data_ / "Layouts" / "CUSTOM"), fs::directory_iterator());
    };
    EXPECT_EQ(static_cast<size_t>(count()), test.customs.size() + test.earlier.size()) << label;
    // All recorded, so the next opening adds none of them again.
    Pass();
    EXPECT_EQ(static_cast<size_t>(count()), test.customs.size() + test.earlier.size()) << label;
  }
}

// A layout whose file could not be written is not recorded as converted:
// the next opening brings it in, under its own name.
TEST_F(ShippedLayouts, AnEarlierLayoutNotWrittenIsTriedAgain) {
  CopyDemoLayout(earlier_ / "Tower.plf");
  fs::remove_all(data_ / "Layouts" / "CUSTOM");
  std::ofstream(data_ / "Layouts" / "CUSTOM") << "a file where the folder belongs";
  Pass();
  EXPECT_FALSE(fs::exists(data_ / "Layouts" / "ORG" / "Tower.xml"));
  fs::remove(data_ / "Layouts" / "CUSTOM");
  fs::create_directories(data_ / "Layouts" / "CUSTOM");
  Pass();
  EXPECT_EQ(NameIn(data_ / "Layouts" / "CUSTOM" / "Tower.xml"), L"Tower");
  EXPECT_TRUE(fs::exists(data_ / "Layouts" / "ORG" / "Tower.xml"));
}

// A layout the conversion refuses is named among the data folder's
// problems with the reason, and converted from nowhere.
TEST_F(ShippedLayouts, ARefusedLayoutIsNamedWithItsReason) {
  std::ofstream(shipped_ / "Broken.plf") << "not a layout";
  std::ofstream(earlier_ / "Cut.plf") << "(0||Root(view_type|VP_ACT|view_name|Cut)((0||TaskView(";
  Pass();
  EXPECT_FALSE(fs::exists(data_ / "Layouts" / "DEFAULT" / "Broken.xml"));
  EXPECT_FALSE(fs::exists(data_ / "Layouts" / "CUSTOM" / "Cut.xml"));
  const std::vector<std::wstring>& problems = context_.GetFileProblems();
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[0].find(platform::WideFromPath(shipped_ / "Broken.plf") + L": "), std::wstring::npos)
      << platform::WideToUtf8(problems[0]);
  EXPECT_NE(problems[1].find(platform::WideFromPath(earlier_ / "Cut.plf") + L": "), std::wstring::npos)
      << platform::WideToUtf8(problems[1]);
  EXPECT_NE(problems[0].find(L".plf: not a P6 layout: it names no view type"), std::wstring::npos);
  EXPECT_NE(problems[1].find(L".plf: ends inside an unclosed group"), std::wstring::npos);
  // A refused earlier layout is not recorded as converted: once mended, it comes in.
  fs::remove(earlier_ / "Cut.plf");
  CopyDemoLayout(earlier_ / "Cut.plf");
  Pass();
  EXPECT_TRUE(fs::exists(data_ / "Layouts" / "CUSTOM" / "Cut.xml"));
}

}  // namespace
