// Spreadsheet exports read into a document: one small workbook per behaviour
// (tests/fixtures/xls, written by make_fixtures.py there).

#include "import/xls/document_xls.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "catalog/field_catalog.h"
#include "model/records.h"
#include "support/english_texts.h"
#include "support/hostile_xls.h"
#include "support/temp_folder.h"
#include "values/html_to_text.h"
#include "values/display_settings.h"

namespace primavera::document {
namespace {

using model::ActivityRecord;

class DocumentXlsTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::UseEnglishTexts(); }

  // The document of a fixture; the test fails when it does not load.
  Document_xls& Load(const std::string& name) {
    document_ = std::make_unique<Document_xls>(nullptr);
    loaded_ = document_->LoadFromNarrowPath(std::string(PLANDECK_XLS_FIXTURES) + "/" + name);
    EXPECT_TRUE(loaded_) << name << ": " << document_->GetLoadError();
    return *document_;
  }

  ActivityRecord* Activity(const std::wstring& code) const {
    for (const auto& activity : document_->task_list)
      if (std::wstring_view(activity->task_code.text) == code) return activity.get();
    return nullptr;
  }
  model::ResourceRecord* Resource(const std::wstring& short_name) const {
    for (const auto& resource : document_->rsrc_list)
      if (std::wstring_view(resource->rsrc_short_name.text) == short_name) return resource.get();
    return nullptr;
  }

  ScopedDisplaySettings settings_;
  std::unique_ptr<Document_xls> document_;
  bool loaded_ = false;
};

std::wstring Text(const s_string& value) { return std::wstring(value.text); }

TEST_F(DocumentXlsTest, WithoutUserDataOnlyTheProjectAndTheDefaultCurrencyAreMade) {
  Document_xls& d = Load("no_userdata.xls");
  ASSERT_EQ(d.project_list.size(), 1u);
  EXPECT_EQ(d.project_list[0]->proj_id.value, 1u);
  EXPECT_FALSE(d.project_list[0]->proj_id.is_null);
  ASSERT_EQ(d.currtype_list.size(), 1u);
  const model::CurrencyRecord& currency = *d.currtype_list[0];
  EXPECT_EQ(currency.curr_id.value, 1u);
  EXPECT_EQ(Text(currency.curr_symbol), L"$");
  EXPECT_EQ(Text(currency.curr_type), L"Dollar");
  EXPECT_EQ(Text(currency.curr_short_name), L"USA");
  EXPECT_TRUE(d.task_list.empty());
  EXPECT_TRUE(d.rsrc_list.empty());
  EXPECT_TRUE(d.IsProgressDataMissing());
  EXPECT_FALSE(d.HasStartFinishColumns());
  EXPECT_FALSE(d.HasUsableDateColumns());
}

TEST_F(DocumentXlsTest, DurationsAndUnitsAreReadInTheUnitsUserDataNames) {
  Document_xls& d = Load("units.xls");
  ActivityRecord* a1 = Activity(L"A1");
  ASSERT_NE(a1, nullptr);
  EXPECT_DOUBLE_EQ(a1->target_drtn_hr_cnt.value, 10.0);  // 1.25 days, not 1 (a trailing blank matches)
  EXPECT_DOUBLE_EQ(a1->act_work_qty.value, 80.0);        // 2 weeks
  EXPECT_DOUBLE_EQ(a1->act_cost.value, 12.5);
  const ActivityRecord* a2 = Activity(L"A2");
  ASSERT_NE(a2, nullptr);
  EXPECT_TRUE(a2->target_drtn_hr_cnt.is_null);
  EXPECT_TRUE(a2->act_work_qty.is_null);
  EXPECT_FALSE(a2->act_cost.is_null);  // an empty cost is an amount of 0
  ASSERT_EQ(d.taskpred_list.size(), 1u);
  EXPECT_DOUBLE_EQ(d.taskpred_list[0]->lag_hr_cnt.value, 4.0);  // half a day
  // The currency from the cost title and the CurrencyFormat line, for the
  // document's own money texts: the load leaves the ones in use.
  EXPECT_EQ(Text(d.currtype_list[0]->curr_symbol), L"£");
  EXPECT_EQ(Text(d.currtype_list[0]->curr_type), L"Pound Sterling");
  ASSERT_TRUE(d.display_state.money_texts.has_value());
  EXPECT_EQ(d.display_state.money_texts->currency_symbol, L"£");
  EXPECT_EQ(CostDisplaySymbols().currency_symbol, L"$");
}

// The export's units say how its numbers are read; they are shown by the
// display settings, as on the other roads, which the load leaves alone.
TEST_F(DocumentXlsTest, DurationsAndUnitsShowInTheDisplaySettings) {
  Document_xls& d = Load("units.xls");
  const DisplaySettings defaults;
  EXPECT_EQ(SettingsInUse().duration_UnitOfTime, defaults.duration_UnitOfTime);
  EXPECT_EQ(SettingsInUse().unit_UnitOfTime, defaults.unit_UnitOfTime);
  EXPECT_EQ(SettingsInUse().duration_Decimals, defaults.duration_Decimals);
  EXPECT_EQ(SettingsInUse().duration_ShowDurationLabel, defaults.duration_ShowDurationLabel);
  EXPECT_EQ(SettingsInUse().unit_Decimals, defaults.unit_Decimals);
  EXPECT_EQ(SettingsInUse().unit_ShowDurationLabel, defaults.unit_ShowDurationLabel);
  ActivityRecord* a1 = Activity(L"A1");
  ASSERT_NE(a1, nullptr);
  const struct {
    int unit, decimals;
    bool label;
    const wchar_t *duration, *units, *lag;
  } cases[] = {
      {1, 1, false, L"1", L"10", L"1"},           // days without decimals: the defaults
      {1, 3, true, L"1.25d", L"10.00d", L"0.50d"},  // two decimals and the unit
      {0, 1, false, L"10", L"80", L"4"},          // hours
      {2, 0, true, L"0.25w", L"2w", L"0.1w"},      // weeks, free decimals
  };
  for (const auto& c : cases) {
    DisplaySettings& s = SettingsInUse();
    s.duration_UnitOfTime = s.unit_UnitOfTime = c.unit;
    s.duration_Decimals = s.unit_Decimals = c.decimals;
    s.duration_ShowDurationLabel = s.unit_ShowDurationLabel = c.label;
    EXPECT_EQ(a1->GetFieldValue(90)->to_text(), c.duration) << c.unit << " " << c.decimals;
    EXPECT_EQ(a1->GetFieldValue(190)->to_text(), c.units) << c.unit << " " << c.decimals;
    EXPECT_EQ(d.taskpred_list[0]->GetFieldValue(619)->to_text(), c.lag) << c.unit << " " << c.decimals;
  }
}

TEST_F(DocumentXlsTest, WithoutUnitLinesDurationsAndUnitsAreHours) {
  Document_xls& d = Load("hour_units.xls");
  const ActivityRecord* a1 = Activity(L"A1");
  ASSERT_NE(a1, nullptr);
  EXPECT_DOUBLE_EQ(a1->target_drtn_hr_cnt.value, 1.25);
  EXPECT_DOUBLE_EQ(a1->act_work_qty.value, 2.0);
  // A cost title without parentheses leaves the default symbol.
  EXPECT_EQ(Text(d.currtype_list[0]->curr_symbol), L"$");
}

TEST_F(DocumentXlsTest, DottedPathsBuildTheWBSTree) {
  Document_xls& d = Load("wbs_paths.xls");
  const model::Project& project = *d.project_list[0];
  ASSERT_NE(project.root_wbs, nullptr);
  const model::WBSRecord& root = *project.root_wbs;
  EXPECT_EQ(Text(root.wbs_short_name), L"PRJ");
  EXPECT_EQ(Text(project.proj_short_name), L"PRJ");
  EXPECT_EQ(root.node_type.code, 2);
  EXPECT_EQ(Text(root.wbs_name), L"Project");  // the row whose path ends there
  ASSERT_EQ(root.children.size(), 1u);
  const model::WBSRecord& a = *root.children[0];
  EXPECT_EQ(Text(a.wbs_short_name), L"A");
  // No row names A: it has no name, not that of the first row below it.
  EXPECT_EQ(Text(a.wbs_name), L"");
  ASSERT_EQ(a.children.size(), 2u);
  EXPECT_EQ(Text(a.children[0]->wbs_short_name), L"B");
  EXPECT_EQ(Text(a.children[1]->wbs_short_name), L"C");
  EXPECT_EQ(Activity(L"A1")->wbs, a.children[0]);
  EXPECT_EQ(Activity(L"A2")->wbs, a.children[1]);
  EXPECT_EQ(Activity(L"A3")->wbs, &root);
  EXPECT_EQ(Activity(L"A5")->wbs, nullptr);
  // A path of another first part makes a second tree.
  const model::WBSRecord* x = Activity(L"A4")->wbs;
  ASSERT_NE(x, nullptr);
  ASSERT_NE(x->parent, nullptr);
  EXPECT_EQ(Text(x->parent->wbs_short_name), L"OTHER");
  EXPECT_EQ(Text(x->parent->wbs_name), L"");  // the root of a tree no row names
  EXPECT_EQ(Text(x->wbs_name), L"Ex");
  EXPECT_EQ(x->parent->parent, nullptr);
  EXPECT_EQ(d.projwbs_list.size(), 6u);
  EXPECT_EQ(Text(a.children[0]->wbs_concat_name), L"PRJ.A.B");
}

TEST_F(DocumentXlsTest, UserFieldAndCodeColumnsRegisterTheirFieldsAndNameActivitiesByTheirFinalId) {
  Document_xls& d = Load("udf_codes.xls");
  FieldCatalog& catalog = *d.field_catalog;
  const FieldDescriptor* field = catalog.FindActivityField(1'000'012);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->title, L"Contractor");
  EXPECT_TRUE(field->available);
  EXPECT_EQ(catalog.FindActivityField(1'000'000), nullptr);  // user_field_0
  ASSERT_NE(catalog.FindActivityField(2'000'001), nullptr);
  ASSERT_NE(catalog.FindActivityField(2'000'002), nullptr);
  EXPECT_EQ(catalog.FindActivityField(2'000'001)->title, L"Phase");
  ASSERT_EQ(d.actvtype_list.size(), 2u);
  // Phase cells A, B, A and an empty one: three values, four assignments.
  std::vector<std::wstring> phase_values;
  for (const auto& code : d.actvcode_list)
    if (code->actv_code_type_id.value == 1) phase_values.push_back(Text(code->short_name));
  EXPECT_EQ(phase_values, (std::vector<std::wstring>{L"A", L"B", L""}));
  EXPECT_EQ(d.taskactv_list.size(), 8u);
  // The task_id column stands right of the user field and codes: they still
  // name the activity by the id it ends with.
  ActivityRecord* a1 = Activity(L"A1");
  ASSERT_NE(a1, nullptr);
  EXPECT_EQ(a1->task_id.value, 101u);
  EXPECT_EQ(a1->GetFieldValue(1'000'012)->to_text(), L"Acme");
  EXPECT_EQ(Activity(L"A2")->GetFieldValue(2'000'001)->to_text(), L"B");
  for (const auto& assignment : d.taskactv_list) EXPECT_GE(assignment->task_id.value, 101u);
  // The RSRC sheet's user_field_12 is a resource field of its own.
  const FieldDescriptor* resource_field = catalog.FindResourceField(1'000'012);
  ASSERT_NE(resource_field, nullptr);
  EXPECT_EQ(resource_field->title, L"Badge");
  const model::UDFValueRecord* badge = d.FindUDFValue(1, 12, L"RSRC");
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(Text(badge->udf_text), L"B-1");
  EXPECT_EQ(d.FindUDFValue(1, 12, L"TASK"), nullptr);
  ASSERT_NE(d.FindUDFValue(101, 12, L"TASK"), nullptr);
}

TEST_F(DocumentXlsTest, ResourcesRolesAndAssignments) {
  Document_xls& d = Load("resources.xls");
  ASSERT_EQ(d.rsrc_list.size(), 3u);
  model::ResourceRecord* r1 = Resource(L"R1");
  model::ResourceRecord* r2 = Resource(L"R2");
  model::ResourceRecord* r3 = Resource(L"R3");
  ASSERT_TRUE(r1 && r2 && r3);
  // Active flags "", "N" and "n".
  EXPECT_TRUE(r1->active_flag.value);
  EXPECT_FALSE(r2->active_flag.value);
  EXPECT_TRUE(r3->active_flag.value);
  // Roles in byte order of their codes, named by their pairing.
  ASSERT_EQ(d.roles_list.size(), 3u);
  EXPECT_EQ(Text(d.roles_list[0]->role_short_name), L"A");
  EXPECT_EQ(Text(d.roles_list[0]->role_name), L"Architect");
  EXPECT_EQ(Text(d.roles_list[1]->role_short_name), L"B");
  EXPECT_EQ(d.roles_list[2]->role_id.value, 3u);
  EXPECT_EQ(r1->primary_role, d.roles_list[0].get());
  EXPECT_EQ(r2->primary_role, d.roles_list[2].get());
  EXPECT_EQ(r3->primary_role, nullptr);
  // Own calendar, currency and rate per row; notes without the unfinished tag.
  ASSERT_NE(r2->calendar, nullptr);
  EXPECT_EQ(Text(r2->calendar->clndr_name), L"Crane 24h");
  EXPECT_EQ(Text(r2->currency->curr_type), L"Euro");
  ASSERT_EQ(r1->rates.size(), 1u);
  EXPECT_DOUBLE_EQ(r1->rates[0]->cost_per_qty.value, 45.5);
  EXPECT_EQ(Text(r1->rsrc_notes), ConvertHtmlToText(L"<p>x</p>", true));
  EXPECT_NE(r1->shift, nullptr);
  EXPECT_EQ(r2->shift, nullptr);
  // The resource tree from the concat names: R1.R2 is part of R1.R2.R3.
  EXPECT_EQ(r2->parent, r1);
  EXPECT_EQ(r3->parent, r2);
  EXPECT_EQ(r1->parent, nullptr);
  // Rows naming no activity or no resource are passed over; the rows after
  // them are read.
  ASSERT_EQ(d.taskrsrc_list.size(), 2u);
  const model::AssignmentRecord& first = *d.taskrsrc_list[0];
  const model::AssignmentRecord& second = *d.taskrsrc_list[1];
  EXPECT_EQ(first.activity, Activity(L"A1"));
  EXPECT_EQ(first.resource, r1);
  EXPECT_EQ(second.activity, Activity(L"A2"));
  EXPECT_EQ(second.resource, r3);
  EXPECT_DOUBLE_EQ(first.target_qty.value, 8.0);
  EXPECT_TRUE(second.target_qty.is_null);
  EXPECT_FALSE(second.target_cost.is_null);
  ASSERT_NE(first.curve, nullptr);
  ASSERT_NE(second.curve, nullptr);
  EXPECT_NE(first.curve, second.curve);
  EXPECT_EQ(Text(first.curve->curv_name), L"Linear");
  EXPECT_EQ(first.calendar, r1->calendar);
  EXPECT_EQ(Text(r1->calendar->clndr_name), L"Standard 5 day");
  EXPECT_EQ(Text(first.curve_text), L"Linear");
  EXPECT_EQ(Activity(L"A1")->assignments.size(), 1u);
  EXPECT_EQ(r1->assignments.size(), 1u);
}

TEST_F(DocumentXlsTest, RelationshipsTakeTypeAndLagAndPassOverRowsWithoutAnEnd) {
  Document_xls& d = Load("relationships.xls");
  ASSERT_EQ(d.taskpred_list.size(), 3u);
  const model::RelationshipRecord& ss = *d.taskpred_list[0];
  EXPECT_EQ(ss.task_pred_id.value, 1u);
  EXPECT_EQ(ss.pred_type.code, s_relationship_type(std::wstring_view(L"PR_SS")).code);
  EXPECT_DOUBLE_EQ(ss.lag_hr_cnt.value, -8.0);
  EXPECT_EQ(ss.predecessor, Activity(L"A1"));
  EXPECT_EQ(ss.successor, Activity(L"A2"));
  // Empty type and lag: finish to start, 0 hours, neither null.
  const model::RelationshipRecord& plain = *d.taskpred_list[1];
  EXPECT_EQ(plain.pred_type.code, s_relationship_type(std::wstring_view(L"PR_FS")).code);
  EXPECT_FALSE(plain.pred_type.is_null);
  EXPECT_DOUBLE_EQ(plain.lag_hr_cnt.value, 0.0);
  EXPECT_FALSE(plain.lag_hr_cnt.is_null);
  EXPECT_EQ(plain.task_pred_id.value, 2u);
  // "a1" does not name A1; the row after it is read.
  EXPECT_EQ(d.taskpred_list[2]->pred_type.code, s_relationship_type(std::wstring_view(L"PR_FF")).code);
  EXPECT_EQ(Activity(L"A3")->predecessors.size(), 2u);
  EXPECT_EQ(Activity(L"A1")->successors.size(), 2u);
  EXPECT_EQ(d.taskpred_list[0]->proj_id.value, 1u);
}

TEST_F(DocumentXlsTest, CellsOfEveryKindAndBadNumbersLoadWithoutLoss) {
  Document_xls& d = Load("cell_kinds.xls");
  ASSERT_EQ(d.task_list.size(), 3u);
  const ActivityRecord& a1 = *Activity(L"A1");
  EXPECT_DOUBLE_EQ(a1.target_drtn_hr_cnt.value, 1.25);
  EXPECT_EQ(Text(a1.task_name), L"Right");  // the right-hand of two columns decides
  EXPECT_EQ(a1.act_start_date.seconds, s_date(2020, 1, 5, 8, 0).seconds);
  EXPECT_EQ(a1.end_date.seconds, s_date(2020, 1, 6, 17, 30).seconds);
  EXPECT_DOUBLE_EQ(a1.complete_pct.value, 45.5);
  EXPECT_DOUBLE_EQ(a1.target_cost.value, 12.75);
  EXPECT_DOUBLE_EQ(a1.target_work_qty.value, 0.0);  // "abc"
  EXPECT_FALSE(a1.target_work_qty.is_null);
  EXPECT_EQ(a1.status_code.code, s_activity_status(std::wstring_view(L"TK_Complete")).code);
  EXPECT_EQ(a1.task_type.code, s_activity_type(std::wstring_view(L"TT_Mile")).code);
  EXPECT_TRUE(a1.critical_flag.value);
  EXPECT_EQ(a1.act_progress_date.seconds, a1.end_date.seconds);  // complete: its finish
  const ActivityRecord& a2 = *Activity(L"A2");
  EXPECT_FALSE(a2.critical_flag.value);  // "y"
  // Only a start: a start milestone whose finish is the start, not shown.
  EXPECT_EQ(a2.task_type.code, 3);
  EXPECT_EQ(a2.end_date.seconds, a2.start_date.seconds);
  EXPECT_TRUE(a2.end_date.is_blank);
  EXPECT_EQ(a2.act_progress_date.seconds, a2.restart_date.seconds);  // in progress
  const ActivityRecord& a3 = *Activity(L"A3");
  EXPECT_EQ(a3.task_type.code, 4);  // only a finish
  EXPECT_DOUBLE_EQ(a3.target_drtn_hr_cnt.value, 0.0);  // "eight"
  EXPECT_DOUBLE_EQ(a3.target_cost.value, 1.0);         // "1,5"
  EXPECT_DOUBLE_EQ(a3.target_work_qty.value, 3.5);
  EXPECT_FALSE(a3.complete_pct.is_null);
  EXPECT_FALSE(d.IsProgressDataMissing());
  EXPECT_TRUE(d.HasStartFinishColumns());
  EXPECT_TRUE(d.HasUsableDateColumns());
  EXPECT_TRUE(d.field_catalog->FindActivityField(85)->available);
  EXPECT_FALSE(d.field_catalog->FindActivityField(141)->available);  // no duration_type column
}

TEST_F(DocumentXlsTest, SheetsWithoutDataRowsGiveNoActivities) {
  Document_xls& d = Load("header_only.xls");
  EXPECT_TRUE(d.task_list.empty());
  EXPECT_EQ(d.field_catalog->FindActivityField(1'000'003), nullptr);
  Document_xls& e = Load("titles_only.xls");
  EXPECT_TRUE(e.task_list.empty());
}

// The rows between the titles and the last row hold nothing: they are no
// activities, and the last keeps the id of its row.
TEST_F(DocumentXlsTest, ASheetOfSixtyFiveThousandRowsIsReadToItsEnd) {
  Document_xls& d = Load("long_sheet.xls");
  EXPECT_EQ(d.task_list.size(), 1u);
  ASSERT_NE(Activity(L"LAST"), nullptr);
  EXPECT_EQ(Activity(L"LAST")->task_id.value, 65534u);
  ASSERT_EQ(d.taskpred_list.size(), 1u);
  EXPECT_EQ(d.taskpred_list[0]->predecessor, Activity(L"LAST"));
}

TEST_F(DocumentXlsTest, ATextOverSeveralContinuedRecordsIsReadWhole) {
  Document_xls& d = Load("huge_text.xls");
  ASSERT_EQ(d.task_list.size(), 1u);
  EXPECT_EQ(std::wstring(d.task_list[0]->task_name.text), std::wstring(32000, L'y'));
}

TEST_F(DocumentXlsTest, CutAndDamagedCopiesOfAWorkbookNeverCrashTheLoad) {
  std::ifstream in(std::string(PLANDECK_XLS_FIXTURES) + "/resources.xls", std::ios::binary);
  const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(good.size(), 4096u);
  testing::TempFolder folder;
  const std::string path = (folder.path() / "damaged.xls").string();
  auto load = [&](const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    Document_xls d(nullptr);
    if (!d.LoadFromNarrowPath(path)) {
      EXPECT_FALSE(d.GetLoadError().empty());
    }
  };
  for (size_t size = 0; size < good.size(); size += 331) load(good.substr(0, size));
  for (size_t at = 512; at < good.size(); at += 97) {
    std::string bytes = good;
    bytes[at] = static_cast<char>(bytes[at] ^ 0x5A);
    bytes[at + 1 < bytes.size() ? at + 1 : at] = static_cast<char>(0xFF);
    load(bytes);
  }
}

TEST_F(DocumentXlsTest, FilesThatAreNoReadableWorkbookAreRefusedWithAReason) {
  for (const char* name : {"not_a_workbook.xls", "truncated.xls", "corrupted.xls", "encrypted.xls"}) {
    Document_xls d(nullptr);
    EXPECT_FALSE(d.LoadFromNarrowPath(std::string(PLANDECK_XLS_FIXTURES) + "/" + name)) << name;
    EXPECT_FALSE(d.GetLoadError().empty()) << name;
    EXPECT_TRUE(d.task_list.empty()) << name;
  }
  Document_xls d(nullptr);
  EXPECT_FALSE(d.LoadFromPath(std::wstring(L"" PLANDECK_XLS_FIXTURES) + L"/encrypted.xls"));
  EXPECT_NE(d.GetLoadError().find("password"), std::string::npos);
}

// Found by fuzzing: a sheet whose rows all lack an id gives tens of thousands
// of activities and user-field values of one owner; reading each activity's
// user field must not scan every value of that owner (it took minutes).
TEST_F(DocumentXlsTest, ManyRecordsOfOneOwnerAreLookedUpByOwnerAndType) {
  std::vector<testing::ExportSheet> sheets{testing::UserDataSheet(), {"TASK", {}}};
  testing::AppendLabelRow(sheets[1].records, 0, {"task_id", "user_field_1"});
  testing::AppendLabelRow(sheets[1].records, 1, {"ID", "Text"});
  for (uint32_t r = 2; r < 62'002; ++r) testing::AppendLabelRecord(sheets[1].records, static_cast<uint16_t>(r), 0, "");
  testing::TempFolder folder;
  const std::string path = (folder.path() / "one_owner.xls").string();
  ASSERT_TRUE(testing::WriteExportFile(path, testing::ExportStream(sheets)));
  Document_xls d(nullptr);
  ASSERT_TRUE(d.LoadFromNarrowPath(path));
  ASSERT_GT(d.task_list.size(), 60'000U);
  ASSERT_GT(d.udfvalue_list.size(), 60'000U);
  for (const auto& activity : d.task_list) activity->GetFieldValue(1'000'001);
  const auto& first = *d.udfvalue_list.front();
  EXPECT_EQ(d.FindUDFValue(first.fk_id.value, first.udf_type_id.value), &first);
  EXPECT_EQ(d.FindUDFValue(first.fk_id.value, first.udf_type_id.value + 1000), nullptr);
}

}  // namespace
}  // namespace primavera::document
