// A workbook written from an XER sample by the fixture script loads the same
// values as the XER file, in every field both carry. The workbook is written
// at test time into a temporary folder (the samples stay outside the
// repository), so the test needs the samples and python3; without either it
// is skipped. The demo schedule's committed workbook is checked the same way.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <unordered_map>

#include "import/xer/document_xer.h"
#include "import/xls/document_xls.h"
#include "model/records.h"
#include "support/english_texts.h"
#include "support/samples.h"
#include "support/temp_folder.h"
#include "values/display_settings.h"

namespace primavera::document {
namespace {

using model::ActivityRecord;

// A Python to run the fixture script, or empty.
std::string Python() {
  for (const char* python : {"python3", "/usr/bin/python3"}) {
    const std::string probe = std::string(python) + " -c '' >/dev/null 2>&1";
    if (std::system(probe.c_str()) == 0) return python;
  }
  return {};
}

// What a comparison of one field says: empty when the two values agree.
template <typename Value>
std::string Differs(const Value& xer, const Value& xls) {
  if constexpr (requires { xer.seconds; }) {
    if (xer.is_null != xls.is_null || (!xer.is_null && xer.seconds != xls.seconds)) return "date";
  } else if constexpr (requires { xer.code; }) {
    if (xer.code != xls.code) return "code";
  } else if constexpr (requires { xer.text; }) {
    if (std::wstring_view(xer.text) != std::wstring_view(xls.text)) return "text";
  } else if constexpr (requires { xer.value; xer.is_blank; }) {
    // Units and durations: an empty cell is null in both.
    if (xer.is_null != xls.is_null || (!xer.is_null && std::abs(xer.value - xls.value) > 1e-9)) return "number";
  } else {
    if (std::abs(double(xer.value) - double(xls.value)) > 1e-9) return "value";
  }
  return {};
}

template <typename Record>
using Check = std::function<std::string(const Record&, const Record&)>;

#define FIELD(member) \
  std::pair<const char*, Check<Record>> { #member, [](const Record& a, const Record& b) { return Differs(a.member, b.member); } }

template <typename Record>
void ExpectSameFields(const Record& xer, const Record& xls, const std::wstring& key,
                      const std::vector<std::pair<const char*, Check<Record>>>& fields) {
  for (const auto& [name, check] : fields) {
    const std::string differs = check(xer, xls);
    EXPECT_TRUE(differs.empty()) << "field " << name << " of " << std::string(key.begin(), key.end()) << ": "
                                 << differs;
  }
}

// The workbook's activities (by activity ID), relationships, resources and
// assignments (in file order) hold the XER file's values in every field the
// sheets carry.
void ExpectSameValuesAsXer(Document_xer& xer, Document_xls& xls) {
  // Activities, by activity ID.
  std::unordered_map<std::wstring, const ActivityRecord*> xls_activities;
  for (const auto& a : xls.task_list) xls_activities.emplace(std::wstring(a->task_code.text), a.get());
  ASSERT_EQ(xls.task_list.size(), xer.task_list.size());
  ASSERT_FALSE(xer.task_list.empty());
  ASSERT_FALSE(xer.taskpred_list.empty());
  ASSERT_FALSE(xer.taskrsrc_list.empty());
  {
    using Record = ActivityRecord;
    const std::vector<std::pair<const char*, Check<Record>>> fields = {
        FIELD(task_name), FIELD(task_type), FIELD(status_code), FIELD(duration_type), FIELD(complete_pct_type),
        FIELD(priority_type), FIELD(cstr_type), FIELD(cstr_date), FIELD(cstr_type2), FIELD(cstr_date2),
        FIELD(phys_complete_pct), FIELD(target_drtn_hr_cnt), FIELD(remain_drtn_hr_cnt),
        FIELD(total_float_hr_cnt), FIELD(free_float_hr_cnt), FIELD(target_work_qty), FIELD(act_work_qty),
        FIELD(remain_work_qty), FIELD(target_equip_qty), FIELD(act_equip_qty), FIELD(remain_equip_qty),
        FIELD(act_this_per_work_qty), FIELD(act_start_date), FIELD(act_end_date), FIELD(early_start_date),
        FIELD(early_end_date), FIELD(late_start_date), FIELD(late_end_date), FIELD(expect_end_date),
        FIELD(restart_date), FIELD(reend_date), FIELD(target_start_date), FIELD(target_end_date),
        FIELD(rem_late_start_date), FIELD(rem_late_end_date), FIELD(suspend_date), FIELD(resume_date),
        FIELD(external_early_start_date), FIELD(external_late_end_date), FIELD(create_date),
        FIELD(update_date), FIELD(create_user), FIELD(update_user), FIELD(rev_fdbk_flag), FIELD(lock_plan_flag),
        FIELD(auto_compute_act_flag), FIELD(driving_path_flag), FIELD(start_date), FIELD(end_date), FIELD(critical_flag),
    };
    for (const auto& a : xer.task_list) {
      const std::wstring code(a->task_code.text);
      const auto it = xls_activities.find(code);
      ASSERT_NE(it, xls_activities.end()) << "activity missing from the workbook";
      ExpectSameFields<Record>(*a, *it->second, code, fields);
      // The WBS element and its path, and the text user fields.
      ASSERT_EQ(a->wbs == nullptr, it->second->wbs == nullptr);
      if (a->wbs) {
        EXPECT_EQ(std::wstring_view(a->wbs->wbs_short_name.text), std::wstring_view(it->second->wbs->wbs_short_name.text));
        EXPECT_EQ(std::wstring_view(a->wbs->wbs_name.text), std::wstring_view(it->second->wbs->wbs_name.text));
      }
      for (const auto& type : xer.udftype_list) {
        if (std::wstring_view(type->table_name.text) != L"TASK" || type->logical_data_type.code != 2) continue;
        const uint32_t field = 1'000'000 + type->udf_type_id.value;
        EXPECT_EQ(const_cast<ActivityRecord&>(*a).GetFieldValue(field)->to_text(),
                  const_cast<ActivityRecord&>(*it->second).GetFieldValue(field)->to_text());
      }
    }
  }

  // Relationships, in file order.
  ASSERT_EQ(xls.taskpred_list.size(), xer.taskpred_list.size());
  for (size_t k = 0; k < xer.taskpred_list.size(); ++k) {
    const model::RelationshipRecord& a = *xer.taskpred_list[k];
    const model::RelationshipRecord& b = *xls.taskpred_list[k];
    ASSERT_TRUE(a.predecessor && a.successor && b.predecessor && b.successor);
    EXPECT_EQ(std::wstring_view(a.predecessor->task_code.text), std::wstring_view(b.predecessor->task_code.text));
    EXPECT_EQ(std::wstring_view(a.successor->task_code.text), std::wstring_view(b.successor->task_code.text));
    EXPECT_EQ(a.pred_type.code, b.pred_type.code);
    EXPECT_DOUBLE_EQ(a.lag_hr_cnt.value, b.lag_hr_cnt.value);
  }

  // Resources, in file order.
  ASSERT_EQ(xls.rsrc_list.size(), xer.rsrc_list.size());
  {
    using Record = model::ResourceRecord;
    const std::vector<std::pair<const char*, Check<Record>>> fields = {
        FIELD(rsrc_short_name), FIELD(rsrc_name), FIELD(rsrc_type), FIELD(active_flag), FIELD(email_addr),
        FIELD(office_phone), FIELD(other_phone), FIELD(rsrc_title_name), FIELD(ot_factor),
    };
    for (size_t k = 0; k < xer.rsrc_list.size(); ++k) {
      const Record& a = *xer.rsrc_list[k];
      const Record& b = *xls.rsrc_list[k];
      ExpectSameFields<Record>(a, b, std::wstring(a.rsrc_short_name.text), fields);
      // The calendar and currency by name; the sheet's price is the first
      // rate's (the rates are kept latest first).
      ASSERT_TRUE(a.calendar && b.calendar && a.currency && b.currency);
      EXPECT_EQ(std::wstring_view(a.calendar->clndr_name.text), std::wstring_view(b.calendar->clndr_name.text));
      EXPECT_EQ(std::wstring_view(a.currency->curr_type.text), std::wstring_view(b.currency->curr_type.text));
      if (!a.rates.empty()) {
        ASSERT_EQ(b.rates.size(), 1u);
        EXPECT_EQ(a.rates.back()->cost_per_qty.value, b.rates.front()->cost_per_qty.value);
      }
    }
  }

  // Assignments, in file order.
  ASSERT_EQ(xls.taskrsrc_list.size(), xer.taskrsrc_list.size());
  {
    using Record = model::AssignmentRecord;
    const std::vector<std::pair<const char*, Check<Record>>> fields = {
        FIELD(target_qty), FIELD(remain_qty), FIELD(act_reg_qty), FIELD(act_ot_qty), FIELD(target_cost),
        FIELD(act_reg_cost), FIELD(act_ot_cost), FIELD(remain_cost), FIELD(target_start_date),
        FIELD(target_end_date), FIELD(act_start_date), FIELD(act_end_date), FIELD(restart_date),
        FIELD(reend_date),
    };
    for (size_t k = 0; k < xer.taskrsrc_list.size(); ++k) {
      const Record& a = *xer.taskrsrc_list[k];
      const Record& b = *xls.taskrsrc_list[k];
      ASSERT_TRUE(a.activity && b.activity && a.resource && b.resource);
      EXPECT_EQ(std::wstring_view(a.activity->task_code.text), std::wstring_view(b.activity->task_code.text));
      EXPECT_EQ(a.resource->rsrc_short_name.text, b.resource->rsrc_short_name.text);
      ExpectSameFields<Record>(a, b, std::wstring(a.activity->task_code.text), fields);
    }
  }
}

TEST(XlsSampleTest, AWorkbookWrittenFromTheXerSampleLoadsTheSameValues) {
  const std::filesystem::path xer_path = testing::SamplesFolder() / "xer" / "sample-8.2.xer";
  if (!std::filesystem::exists(xer_path)) GTEST_SKIP() << "no sample exports at " << xer_path;
  const std::string python = Python();
  if (python.empty()) GTEST_SKIP() << "python3 is not installed: the workbook is written at test time";
  testing::UseEnglishTexts();
  ScopedDisplaySettings settings;
  testing::TempFolder folder;
  const std::filesystem::path xls_path = folder.path() / "sample-8.2.xls";
  const std::string command = python + " '" + PLANDECK_XLS_FIXTURES + "/make_fixtures.py' --from-xer '" +
                              xer_path.string() + "' '" + xls_path.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  Document_xer xer(nullptr);
  ASSERT_TRUE(xer.LoadFromNarrowPath(xer_path.string()));
  Document_xls xls(nullptr);
  ASSERT_TRUE(xls.LoadFromNarrowPath(xls_path.string())) << xls.GetLoadError();

  ExpectSameValuesAsXer(xer, xls);
}

// Shown in the display settings, the durations, floats and
// units of an activity on a calendar of P6's eight hours a day read the same
// on both roads: the workbook's hours were converted with eight hours a day,
// as P6 writes them. (On other calendars the XER road converts with the
// activity's own hours, which the workbook does not carry.)
void ExpectSameShownDurations(Document_xer& xer, Document_xls& xls) {
  std::unordered_map<std::wstring, ActivityRecord*> xls_activities;
  for (const auto& a : xls.task_list) xls_activities.emplace(std::wstring(a->task_code.text), a.get());
  constexpr uint32_t kFields[] = {90, 91, 93, 89, 196, 190, 198};  // durations, floats, labor units
  size_t compared = 0;
  for (const auto& a : xer.task_list) {
    if (!a->calendar || a->calendar->GetHourFactors().hours_per_day != 8) continue;
    ActivityRecord* twin = xls_activities[std::wstring(a->task_code.text)];
    ASSERT_NE(twin, nullptr);
    for (const uint32_t field : kFields) {
      EXPECT_EQ(a->GetFieldValue(field)->to_text(), twin->GetFieldValue(field)->to_text())
          << "field " << field << " of " << std::string(a->task_code.text.view().begin(), a->task_code.text.view().end());
      ++compared;
    }
  }
  EXPECT_GT(compared, 1000u);
  for (size_t k = 0; k < xer.taskpred_list.size(); ++k) {
    const model::RelationshipRecord& a = *xer.taskpred_list[k];
    if (!a.predecessor || !a.predecessor->calendar || a.predecessor->calendar->GetHourFactors().hours_per_day != 8)
      continue;
    EXPECT_EQ(xer.taskpred_list[k]->GetFieldValue(619)->to_text(), xls.taskpred_list[k]->GetFieldValue(619)->to_text());
  }
}

// The repository's demo schedule and its spreadsheet twins, written by the
// same generator from the same rows as P6 writes an export (captions, display
// texts, dates as text, the shown start and finish): demo.xls in days,
// demo-hours.xls in hours. No library needed: the workbooks are committed.
TEST(XlsSampleTest, TheDemoWorkbooksLoadTheSameValuesAsTheDemoXer) {
  for (const char* name : {"demo.xls", "demo-hours.xls"}) {
    SCOPED_TRACE(name);
    testing::UseEnglishTexts();
    ScopedDisplaySettings settings;
    Document_xer xer(nullptr);
    ASSERT_TRUE(xer.LoadFromNarrowPath(testing::DemoSchedule().string()));
    Document_xls xls(nullptr);
    ASSERT_TRUE(xls.LoadFromNarrowPath((testing::DemoFolder() / name).string())) << xls.GetLoadError();
    ASSERT_EQ(xer.task_list.size(), 1538u);
    ExpectSameValuesAsXer(xer, xls);
    // Shown as the XER twin is: the workbook's units changed no display setting.
    EXPECT_EQ(SettingsInUse().duration_UnitOfTime, 1);
    EXPECT_EQ(SettingsInUse().duration_Decimals, DisplaySettings().duration_Decimals);
    ExpectSameShownDurations(xer, xls);
  }
}

}  // namespace
}  // namespace primavera::document
