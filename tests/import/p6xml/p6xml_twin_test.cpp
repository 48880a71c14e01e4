// The sample exports: every P6 XML sample loads, and the XER and P6 XML
// exports of the same schedule show the same texts in the built-in fields
// of activities, WBS elements and projects, except where the two formats
// carry different things.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <type_traits>
#include <vector>
#include <string>

#include "catalog/builtin_fields.h"
#include "import/p6xml/document_xml.h"
#include "import/xer/baseline_loading.h"
#include "import/xer/document_xer.h"
#include "model/records.h"
#include "platform/utf8.h"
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

// The demo twin differs in all of those but 438 (its WBS elements carry
// their units), and in these:
// - 74, 75 Late Finish, Late Start: as 68 and 69, the remaining late dates,
//   which a completed activity has none of; the XER file gives its late
//   dates at the project finish.
// - 268 Has Lag: set from the relationships' lags on the XER road only.
// - 685, 686 the assignment's finish and start: P6 XML writes them (the
//   remaining dates of work not begun); the XER road shows the planned ones.
// - 721 the assignment's price: P6 XML writes none, so the reader takes the
//   resource's rate at the assignment's start; the XER file gives the price
//   it was costed at, the rate at its planned start (they part where the
//   rates changed in between).
// - 128 the feedback text: the same entries, four DEL characters apart in
//   the XER file (shown as blanks) and a blank line apart in P6 XML.
const std::set<int32_t> kDemoDiffersByFormat = {68,  69,  74,  75,  128, 136, 137, 142,
                                                143, 268, 685, 686, 705, 706, 720, 721};

// Records of the two files paired by position (`by_id` null) or by id.
// A field that differs is reported once, with its count and first record.
template <typename List, typename Id = std::nullptr_t>
void ExpectSameTexts(const List& xer, const List& xml, CatalogTable table, const std::string& what,
                     const std::set<int32_t>& differ_by_format = kDifferByFormat, Id by_id = nullptr) {
  ASSERT_EQ(xer.size(), xml.size()) << what;
  std::vector<size_t> partner(xer.size());
  for (size_t r = 0; r < xer.size(); ++r) partner[r] = r;
  if constexpr (!std::is_same_v<Id, std::nullptr_t>) {
    std::map<uint32_t, size_t> at;
    for (size_t r = 0; r < xml.size(); ++r) at[by_id(*xml[r])] = r;
    for (size_t r = 0; r < xer.size(); ++r) {
      const auto found = at.find(by_id(*xer[r]));
      ASSERT_NE(found, at.end()) << what << " record " << r << " is not in the P6 XML file";
      partner[r] = found->second;
    }
  }
  for (const BuiltinFieldRow& row : BuiltinFieldRows(table)) {
    if (differ_by_format.count(row.field_id)) continue;
    const auto id = static_cast<uint32_t>(row.field_id);
    size_t differing = 0;
    std::string first;
    for (size_t r = 0; r < xer.size(); ++r) {
      const std::wstring a = xer[r]->GetFieldValue(id)->to_text();
      const std::wstring b = xml[partner[r]]->GetFieldValue(id)->to_text();
      if (a == b) continue;
      if (differing++ == 0)
        first = "record " + std::to_string(r) + ": \"" + platform::WideToUtf8(a) + "\" against \"" +
                platform::WideToUtf8(b) + "\"";
    }
    EXPECT_EQ(differing, 0u) << what << " field " << row.field_id << " differs in " << differing << " records, "
                             << first;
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

// The converted twin writes its relationships in another order than the XER
// file: the predecessor and successor lists read the same all the same.
TEST(P6XmlSamples, TwinsListRelationshipsInTheSameOrder) {
  testing::UseEnglishTexts();
  const fs::path xer_path = Sample("xer", "wk2-8.2.xer");
  const fs::path xml_path = Sample("p6xml", "wk2-8.2-converted.xml");
  if (!fs::exists(xer_path) || !fs::exists(xml_path)) GTEST_SKIP() << "no twin samples under " << testing::SamplesFolder();
  Document_xer xer(nullptr);
  ASSERT_TRUE(xer.LoadFromPath(xer_path.wstring()));
  Document_xml xml(nullptr);
  ASSERT_TRUE(xml.LoadFromPath(xml_path.wstring())) << xml.load_error();
  std::map<std::wstring, model::ActivityRecord*> by_code;
  for (const auto& a : xml.task_list) by_code[a->task_code.text.str()] = a.get();
  size_t lists = 0;
  for (const auto& a : xer.task_list) {
    model::ActivityRecord* twin = by_code[a->task_code.text.str()];
    ASSERT_NE(twin, nullptr);
    for (const uint32_t field : {160u, 165u}) {
      EXPECT_EQ(a->GetFieldValue(field)->to_text(), twin->GetFieldValue(field)->to_text())
          << platform::WideToUtf8(a->task_code.text.str()) << " field " << field;
      lists += a->GetFieldValue(field)->to_text().find(L',') != std::wstring::npos;
    }
  }
  EXPECT_GT(lists, 10u);
}

// The repository's demo schedule and its P6 XML twin, written by the same
// generator from the same rows, load with the same texts in every field
// both formats carry.
TEST(P6XmlSamples, TheDemoTwinShowsTheSameFieldTexts) {
  testing::UseEnglishTexts();
  Document_xer xer(nullptr);
  ASSERT_TRUE(xer.LoadFromPath(testing::DemoSchedule().wstring()));
  Document_xml xml(nullptr);
  ASSERT_TRUE(xml.LoadFromPath((testing::DemoFolder() / "demo.xml").wstring())) << xml.load_error();
  ASSERT_EQ(xer.task_list.size(), 1538u);
  ExpectSameTexts(xer.task_list, xml.task_list, CatalogTable::kActivity, "activity", kDemoDiffersByFormat);
  ExpectSameTexts(xer.projwbs_list, xml.projwbs_list, CatalogTable::kWBS, "wbs", kDemoDiffersByFormat,
                  [](const model::WBSRecord& w) { return w.wbs_id.value; });
  ExpectSameTexts(xer.project_list, xml.project_list, CatalogTable::kProject, "project", kDemoDiffersByFormat);
  ExpectSameTexts(xer.taskrsrc_list, xml.taskrsrc_list, CatalogTable::kAssignment, "assignment",
                  kDemoDiffersByFormat);
  ExpectSameTexts(xer.rsrc_list, xml.rsrc_list, CatalogTable::kResource, "resource", kDemoDiffersByFormat);
  // The relationships, in file order: their ends, types and lags.
  ASSERT_EQ(xer.taskpred_list.size(), xml.taskpred_list.size());
  for (size_t k = 0; k < xer.taskpred_list.size(); ++k) {
    const model::RelationshipRecord& a = *xer.taskpred_list[k];
    const model::RelationshipRecord& b = *xml.taskpred_list[k];
    ASSERT_TRUE(a.predecessor && a.successor && b.predecessor && b.successor) << "relationship " << k;
    EXPECT_EQ(a.predecessor->task_code.text, b.predecessor->task_code.text) << "relationship " << k;
    EXPECT_EQ(a.successor->task_code.text, b.successor->task_code.text) << "relationship " << k;
    EXPECT_EQ(a.pred_type.code, b.pred_type.code) << "relationship " << k;
    EXPECT_EQ(a.lag_hr_cnt.value, b.lag_hr_cnt.value) << "relationship " << k;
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
  // A scan rather than a regular expression: this runs once a line of the
  // XER file, and compiling the expression each time cost most of the test.
  const auto digits = [&](size_t at, size_t count) {
    for (size_t k = at; k < at + count; ++k)
      if (text[k] < '0' || text[k] > '9') return false;
    return true;
  };
  const auto number = [&](size_t at, size_t count) { return std::stoi(text.substr(at, count)); };
  const size_t width = 10 + separator.size();
  std::string out;
  size_t last = 0;
  for (size_t at = 0; at + width <= text.size();) {
    const bool date = digits(at, 4) && text[at + 4] == '-' && digits(at + 5, 2) && text[at + 7] == '-' &&
                      digits(at + 8, 2) && text.compare(at + 10, separator.size(), separator) == 0;
    if (!date) {
      ++at;
      continue;
    }
    const std::chrono::year_month_day day{std::chrono::year(number(at, 4)),
                                          std::chrono::month(static_cast<unsigned>(number(at + 5, 2))),
                                          std::chrono::day(static_cast<unsigned>(number(at + 8, 2)))};
    const std::chrono::year_month_day later{std::chrono::sys_days(day) + std::chrono::days(7)};
    char shifted[16];
    std::snprintf(shifted, sizeof shifted, "%04d-%02u-%02u", static_cast<int>(later.year()),
                  static_cast<unsigned>(later.month()), static_cast<unsigned>(later.day()));
    out.append(text, last, at - last);
    out += shifted + separator;
    at += width;
    last = at;
  }
  out.append(text, last, std::string::npos);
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
  std::regex_search(body, id, std::regex("\n[ \t]*<ObjectId>(\\d+)</ObjectId>"));
  std::string baseline = std::regex_replace(ShiftDatesByAWeek(body, "T"), std::regex("\n[ \t]*<Id>.*</Id>"),
                                            "\n<Id>BL-WEEK</Id>", std::regex_constants::format_first_only);
  baseline += "<OriginalProjectObjectId>" + id[1].str() + "</OriginalProjectObjectId>";
  const size_t after = end + 10;
  return xml.substr(0, after) + "<BaselineProject>" + baseline + "</BaselineProject>" + xml.substr(after);
}

// The same schedule with the same baseline, once as an XER file with an XER
// baseline file, once as a P6 XML export holding its baseline project: the
// baseline values and variances of every activity, WBS element and project
// agree, in every slot, but for the fields in `differ`.
void ExpectSameBaselines(const fs::path& xer_path, const fs::path& xml_path, const std::set<int32_t>& differ) {
  testing::UseEnglishTexts();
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
  std::set<int32_t> skipped = {210, 211, 233, 234, 256, 257, 264, 265};
  skipped.insert(differ.begin(), differ.end());
  ExpectSameTexts(xer.task_list, xml.task_list, CatalogTable::kActivity, "activity", skipped);
  ExpectSameTexts(xer.projwbs_list, xml.projwbs_list, CatalogTable::kWBS, "wbs", skipped,
                  [](const model::WBSRecord& w) { return w.wbs_id.value; });
  ExpectSameTexts(xer.project_list, xml.project_list, CatalogTable::kProject, "project", skipped);
}

TEST(P6XmlSamples, ABaselineProjectComparesAsTheSameXerBaseline) {
  const fs::path xer_path = Sample("xer", "resource-rates-test.xer");
  const fs::path xml_path = Sample("p6xml", "resource-rates-test.xml");
  if (!fs::exists(xer_path) || !fs::exists(xml_path)) GTEST_SKIP() << "no twin samples under " << testing::SamplesFolder();
  ExpectSameBaselines(xer_path, xml_path, kDifferByFormat);
}

// The demo's calendar has holidays, which the week's shift moves some
// activities across: the shifted XER file keeps the durations and floats
// its columns give for the unshifted dates, while P6 XML measures
// them between the shifted dates. So the baseline durations, floats and
// duration variances (94, 97, 214, 215, 218, 237, 238, 241) differ by the
// fixture, and the baseline late dates (212, 213, 235, 236, 258, 259, 266,
// 267) by format, as 74 and 75 do. Dates, date variances, units and costs
// are compared.
TEST(P6XmlSamples, TheDemoBaselineProjectComparesAsTheSameXerBaseline) {
  std::set<int32_t> differ = {94, 97, 212, 213, 214, 215, 218, 235, 236, 237, 238, 241, 258, 259, 266, 267};
  differ.insert(kDemoDiffersByFormat.begin(), kDemoDiffersByFormat.end());
  ExpectSameBaselines(testing::DemoSchedule(), testing::DemoFolder() / "demo.xml", differ);
}

}  // namespace
}  // namespace primavera::document
