// The sample exports: every P6 XML sample loads, and the XER and P6 XML
// exports of the same schedule show the same texts in the built-in fields
// of activities, WBS elements and projects, except where the two formats
// carry different things.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "catalog/builtin_fields.h"
#include "import/p6xml/document_xml.h"
#include "import/xer/baseline_loading.h"
#include "import/xer/document_xer.h"
#include "model/records.h"
#include "support/english_texts.h"
#include "support/samples.h"
#include "support/temp_folder.h"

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
void ExpectSameTexts(const List& xer, const List& xml, CatalogTable table, const std::string& what,
                     const std::set<int32_t>& also_differ = {}) {
  ASSERT_EQ(xer.size(), xml.size()) << what;
  for (size_t r = 0; r < xer.size(); ++r) {
    for (const BuiltinFieldRow& row : BuiltinFieldRows(table)) {
      if (kDifferByFormat.count(row.field_id) || also_differ.count(row.field_id)) continue;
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

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Every date of the text one week later: the weekdays, and so the working
// time between dates, stay as they were. `separator` is what stands between
// the day and the time ("T" in P6 XML, " " in XER).
std::string ShiftDatesByAWeek(const std::string& text, const std::string& separator) {
  const std::regex date("(\\d{4})-(\\d{2})-(\\d{2})" + separator);
  std::string out;
  auto last = text.cbegin();
  for (std::sregex_iterator it(text.begin(), text.end(), date), end; it != end; ++it) {
    const std::smatch& m = *it;
    const std::chrono::year_month_day day{std::chrono::year(std::stoi(m[1])),
                                          std::chrono::month(static_cast<unsigned>(std::stoi(m[2]))),
                                          std::chrono::day(static_cast<unsigned>(std::stoi(m[3])))};
    const std::chrono::year_month_day later{std::chrono::sys_days(day) + std::chrono::days(7)};
    char shifted[16];
    std::snprintf(shifted, sizeof shifted, "%04d-%02u-%02u", static_cast<int>(later.year()),
                  static_cast<unsigned>(later.month()), static_cast<unsigned>(later.day()));
    out.append(last, m[0].first);
    out += shifted + separator;
    last = m[0].second;
  }
  out.append(last, text.cend());
  return out;
}

// The XER file with the dates of its project's rows (project, WBS,
// activities, relationships, assignments) a week later.
std::string XerWithProjectAWeekLater(const std::string& xer) {
  static const std::set<std::string> kProjectTables = {"PROJECT", "PROJWBS", "TASK", "TASKPRED", "TASKRSRC"};
  std::istringstream lines(xer);
  std::string line, out;
  bool shifting = false;
  while (std::getline(lines, line)) {
    if (line.rfind("%T\t", 0) == 0) {
      std::string table = line.substr(3);
      if (!table.empty() && table.back() == '\r') table.pop_back();
      shifting = kProjectTables.count(table) > 0;
    }
    out += (shifting && line.rfind("%R\t", 0) == 0 ? ShiftDatesByAWeek(line, " ") : line) + "\n";
  }
  return out;
}

// The XML export with a copy of its project, a week later, as the
// project's baseline project "BL-WEEK".
std::string XmlWithBaselineAWeekLater(const std::string& xml) {
  const size_t begin = xml.find("<Project>");
  const size_t end = xml.find("</Project>");
  if (begin == std::string::npos || end == std::string::npos) return xml;
  const std::string body = xml.substr(begin + 9, end - begin - 9);
  std::smatch id;
  std::regex_search(body, id, std::regex("\n    <ObjectId>(\\d+)</ObjectId>"));
  std::string baseline = std::regex_replace(ShiftDatesByAWeek(body, "T"), std::regex("\n    <Id>.*</Id>"),
                                            "\n    <Id>BL-WEEK</Id>", std::regex_constants::format_first_only);
  baseline += "<OriginalProjectObjectId>" + id[1].str() + "</OriginalProjectObjectId>";
  const size_t after = end + 10;
  return xml.substr(0, after) + "<BaselineProject>" + baseline + "</BaselineProject>" + xml.substr(after);
}

// The same schedule with the same baseline, once as an XER file with an XER
// baseline file, once as a P6 XML export holding its baseline project: the
// baseline values and variances of every activity, WBS element and project
// agree, in every slot.
TEST(P6XmlSamples, ABaselineProjectComparesAsTheSameXerBaseline) {
  testing::UseEnglishTexts();
  const fs::path xer_path = Sample("xer", "resource-rates-test.xer");
  const fs::path xml_path = Sample("p6xml", "resource-rates-test.xml");
  if (!fs::exists(xer_path) || !fs::exists(xml_path)) GTEST_SKIP() << "no twin samples under " << testing::SamplesFolder();
  testing::TempFolder folder;
  const fs::path xer_baseline = folder.path() / "week-later.xer";
  const fs::path xml_both = folder.path() / "with-baseline.xml";
  std::ofstream(xer_baseline, std::ios::binary) << XerWithProjectAWeekLater(ReadAll(xer_path));
  std::ofstream(xml_both, std::ios::binary) << XmlWithBaselineAWeekLater(ReadAll(xml_path));

  Document_xer xer(nullptr);
  ASSERT_TRUE(xer.LoadFromPath(xer_path.wstring()));
  Document_xml xml(nullptr);
  ASSERT_TRUE(xml.LoadFromPath(xml_both.wstring())) << xml.load_error();
  ASSERT_EQ(xml.project_list.size(), 1u);
  const uint32_t project = xml.project_list[0]->proj_id.value;
  ASSERT_EQ(xml.GetBaselineProjectNames(project), std::vector<std::wstring>{L"BL-WEEK"});
  BaselineSlots slots;
  for (int slot = 0; slot < kBaselineSlotCount; ++slot) {
    ASSERT_TRUE(AssignXerBaselineFile(slots, xer, slot, xer_baseline.wstring())) << slot;
    std::string reason;
    ASSERT_TRUE(xml.AssignBaselineProject(project, L"BL-WEEK", slot, reason)) << reason;
  }
  // The baseline starts a week later: a week of working time.
  ASSERT_FALSE(xer.task_list.empty());
  const model::ActivityBaseline& bl = xer.task_list[0]->project_baseline.get();
  ASSERT_FALSE(bl.var_start_date_drtn_hr_cnt.is_null);
  EXPECT_GT(bl.var_start_date_drtn_hr_cnt.value, 0.0);
  // The slots' early dates are copies of the baseline's early dates (68,
  // 69), which differ by format.
  const std::set<int32_t> early_dates = {210, 211, 233, 234, 256, 257, 264, 265};
  ExpectSameTexts(xer.task_list, xml.task_list, CatalogTable::kActivity, "activity", early_dates);
  ExpectSameTexts(xer.projwbs_list, xml.projwbs_list, CatalogTable::kWBS, "wbs");
  ExpectSameTexts(xer.project_list, xml.project_list, CatalogTable::kProject, "project");
}

}  // namespace
}  // namespace primavera::document
