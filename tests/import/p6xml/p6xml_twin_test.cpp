// The sample exports: every P6 XML sample loads, and the XER and P6 XML
// exports of the same schedule show the same texts in the built-in fields
// of activities, WBS elements and projects, except where the two formats
// carry different things.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "catalog/builtin_fields.h"
#include "import/p6xml/document_xml.h"
#include "import/xer/document_xer.h"
#include "model/records.h"
#include "support/english_texts.h"
#include "support/samples.h"

namespace primavera::document {
namespace {

namespace fs = std::filesystem;

fs::path Sample(const char* folder, const std::string& name) { return testing::SamplesFolder() / folder / name; }

TEST(P6XmlSamples, EverySampleLoads) {
  const fs::path folder = testing::SamplesFolder() / "p6xml";
  if (!fs::is_directory(folder)) GTEST_SKIP() << "no sample folder at " << folder;
  size_t loaded = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".xml") continue;
    EXPECT_TRUE(IsP6XmlFile(entry.path().wstring())) << entry.path();
    Document_xml document(nullptr);
    EXPECT_TRUE(document.LoadFromPath(entry.path().wstring())) << entry.path() << ": " << document.load_error();
    EXPECT_FALSE(document.task_list.empty()) << entry.path();
    EXPECT_FALSE(document.project_list.empty()) << entry.path();
    ++loaded;
  }
  EXPECT_GT(loaded, 0u);
}

// Fields whose texts differ by format, not by a fault:
// - 68, 69 Early Finish, Early Start: a P6 XML activity shows its remaining
//   early dates there; an XER one shows the file's early dates, which P6
//   leaves empty on activities not started.
// - 136, 137, 142, 143 added by, added on, changed by, changed on: not in a
//   P6 XML export (the fields are hidden for it).
// - 438 Independent ETC Labor Units of the project's own WBS node: an empty
//   element reads as 0, the XER cell stays empty.
// - 705, 706 the assignment's added by and added on: as 136 and 137.
// - 720 the assignment's overtime factor: P6 XML writes 0 where the XER
//   cell is empty.
const std::set<int32_t> kDifferByFormat = {68, 69, 136, 137, 142, 143, 438, 705, 706, 720};

template <typename List>
void ExpectSameTexts(const List& xer, const List& xml, CatalogTable table, const std::string& what) {
  ASSERT_EQ(xer.size(), xml.size()) << what;
  for (size_t r = 0; r < xer.size(); ++r) {
    for (const BuiltinFieldRow& row : BuiltinFieldRows(table)) {
      if (kDifferByFormat.count(row.field_id)) continue;
      const auto id = static_cast<uint32_t>(row.field_id);
      EXPECT_EQ(xer[r]->GetFieldValue(id)->to_text(), xml[r]->GetFieldValue(id)->to_text())
          << what << " record " << r << " field " << row.field_id;
    }
  }
}

TEST(P6XmlSamples, TwinsShowTheSameFieldTexts) {
  testing::UseEnglishTexts();
  const fs::path xer_path = Sample("xer", "resource-rates-test.xer");
  const fs::path xml_path = Sample("p6xml", "resource-rates-test.xml");
  if (!fs::exists(xer_path) || !fs::exists(xml_path)) GTEST_SKIP() << "no twin samples under " << testing::SamplesFolder();
  Document_xer xer(nullptr);
  ASSERT_TRUE(xer.LoadFromPath(xer_path.wstring()));
  Document_xml xml(nullptr);
  ASSERT_TRUE(xml.LoadFromPath(xml_path.wstring())) << xml.load_error();
  ExpectSameTexts(xer.task_list, xml.task_list, CatalogTable::kActivity, "activity");
  ExpectSameTexts(xer.projwbs_list, xml.projwbs_list, CatalogTable::kWBS, "wbs");
  ExpectSameTexts(xer.project_list, xml.project_list, CatalogTable::kProject, "project");
  ExpectSameTexts(xer.taskrsrc_list, xml.taskrsrc_list, CatalogTable::kAssignment, "assignment");
  // The same rates, in the same order.
  ASSERT_EQ(xer.rsrc_list.size(), xml.rsrc_list.size());
  for (size_t r = 0; r < xer.rsrc_list.size(); ++r) {
    const auto& a = xer.rsrc_list[r]->rates;
    const auto& b = xml.rsrc_list[r]->rates;
    ASSERT_EQ(a.size(), b.size()) << "resource " << r;
    for (size_t k = 0; k < a.size(); ++k) {
      EXPECT_EQ(a[k]->start_date.seconds, b[k]->start_date.seconds) << "resource " << r << " rate " << k;
      EXPECT_EQ(a[k]->cost_per_qty.to_text(), b[k]->cost_per_qty.to_text()) << "resource " << r << " rate " << k;
      EXPECT_EQ(a[k]->max_qty_per_hr.to_text(), b[k]->max_qty_per_hr.to_text()) << "resource " << r << " rate " << k;
    }
  }
}

}  // namespace
}  // namespace primavera::document
