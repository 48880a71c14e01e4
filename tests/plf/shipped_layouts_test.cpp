// The shipped and earlier-version P6 layouts converted into layout files of
// the data folder at a schedule's opening: which are converted, under which
// names, and that a conversion is not repeated.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "import/xer/document_xer.h"
#include "platform/files.h"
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
  std::ofstream(earlier_ / "Broken.plf") << "not a layout";
  Pass();
  EXPECT_EQ(platform::ReadWholeFile(data_ / "Layouts" / "DEFAULT" / "Tower.xml").value_or(""), "the user's own");
  for (const char* folder : {"CUSTOM", "ORG"}) {
    EXPECT_TRUE(fs::exists(data_ / "Layouts" / folder / "Tower1.xml")) << folder;
    EXPECT_TRUE(fs::exists(data_ / "Layouts" / folder / "Bridge.xml")) << folder;
    EXPECT_FALSE(fs::exists(data_ / "Layouts" / folder / "Broken.xml")) << folder;
  }
  EXPECT_EQ(NameIn(data_ / "Layouts" / "CUSTOM" / "Tower1.xml"), L"Tower1");
  EXPECT_EQ(NameIn(data_ / "Layouts" / "CUSTOM" / "Bridge.xml"), L"Bridge");
  // The earlier version's files stay where they are.
  EXPECT_TRUE(fs::exists(earlier_ / "Tower.plf"));

  // The next opening converts nothing again.
  Pass();
  EXPECT_FALSE(fs::exists(data_ / "Layouts" / "CUSTOM" / "Tower11.xml"));
  // Without the record, Tower is not a custom name yet: both taken names are
  // passed.
  fs::remove(data_ / plf::kEarlierLayoutsRecord);
  Pass();
  EXPECT_TRUE(fs::exists(data_ / "Layouts" / "CUSTOM" / "Tower11.xml"));
  EXPECT_FALSE(fs::exists(data_ / "Layouts" / "CUSTOM" / "Bridge1.xml"));
}

}  // namespace
