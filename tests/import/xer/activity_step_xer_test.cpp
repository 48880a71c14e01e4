// Reading TASK and TASKPROC rows into activities and steps.

#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "import/xer/document_xer.h"
#include "import/xer/xer_parser.h"
#include "model/records.h"
#include "support/english_texts.h"
#include "support/samples.h"
#include "values/display_settings.h"

namespace primavera::document {
namespace {

namespace fs = std::filesystem;
using model::ActivityRecord;
using model::ActivityStepRecord;

// The ERMHDR line that opens an XER export. It ends with its own newline, so the %T line that
// Table appends begins a line of its own.
const std::string kHeader = "ERMHDR\t8.2\t2024-01-05 10:00\tProject\tu\tUser\tdb\tPM\tUSD\n";

// An XER text of one table with these columns and rows (cells TAB-separated).
std::string Table(const std::string& name, const std::string& columns, const std::vector<std::string>& rows) {
  // Table("TASK", "a\tb", {"1\t2"}) gives, after the header, the lines %T TASK, %F a b, %R 1 2 and
  // %E, with TABs between the parts. Cells pair with columns by position, so a row needs a TAB for
  // each cell it leaves empty. An empty row string still writes a %R line.
  std::string text = kHeader + "%T\t" + name + "\n%F\t" + columns + "\n";
  for (const auto& row : rows) text += "%R\t" + row + "\n";
  return text + "%E\n";
}

// GoogleTest builds a new fixture object for each test, so settings_ exists before SetUp runs and
// is destroyed after the test body. Each test builds its own documents.
class ActivityXer : public ::testing::Test {
 protected:
  void SetUp() override { testing::UseEnglishTexts(); }
  ScopedDisplaySettings settings_;
};

// Loads one row in which each named column has a cell and compares the fields one by one, so a
// cell that lands in the wrong member shows up as a wrong value.
TEST_F(ActivityXer, FilledCellsGiveTheirValues) {
  const std::string columns =
      "task_id\tproj_id\twbs_id\tclndr_id\trsrc_id\test_wt\tphys_complete_pct\trev_fdbk_flag\tcomplete_pct_type\t"
      "task_type\tduration_type\tstatus_code\ttask_code\ttask_name\ttotal_float_hr_cnt\tremain_drtn_hr_cnt\t"
      "act_work_qty\tcstr_date\tcstr_type\tpriority_type\tguid\tcstr_type2\tfloat_path\tupdate_user\t"
      "create_user\tact_start_date";
  // The cells follow the order of the columns above, 26 of each, so a new column needs a new cell
  // at the same place. A hex escape takes in all hex digits that follow it; \x80 stays one byte
  // here because a backslash comes next.
  const std::string row =
      "4101\t7\t30\t2\t9\t1.5\t40\tY\tCP_Units\tTT_FinMile\tDT_FixedDrtn\tTK_Active\tA-\x80\tPour \"\"slab\"\"\t"
      "-16\t24.5\t12\t2024-02-29 08:00\tCS_MSO\tPT_High\tg\x80\tCS_MEOB\t3\tann\tbob\t2024-01-02 07:30";
  // The rows alone: the steps after loading derive some of these fields anew.
  Document_xer doc(nullptr);
  xer_parser().load_bytes(doc, Table("TASK", columns, {row}));
  // Fatal, because the next line indexes the list.
  ASSERT_EQ(doc.task_list.size(), 1u);
  const ActivityRecord& a = *doc.task_list[0];
  EXPECT_EQ(a.task_id.value, 4101u);
  EXPECT_EQ(a.proj_id.value, 7u);
  EXPECT_EQ(a.wbs_id.value, 30u);
  EXPECT_EQ(a.clndr_id.value, 2u);
  EXPECT_EQ(a.rsrc_id.value, 9u);
  EXPECT_DOUBLE_EQ(a.est_wt.value, 1.5);
  EXPECT_DOUBLE_EQ(a.phys_complete_pct.value, 40);
  EXPECT_TRUE(a.rev_fdbk_flag.value);
  // Code numbers count per field: 2 is TK_Active for status_code but CS_MSO for cstr_type, and 1
  // is DT_FixedDrtn for duration_type but PT_High for priority_type.
  EXPECT_EQ(a.complete_pct_type.code, 3);
  EXPECT_EQ(a.task_type.code, 4);
  EXPECT_FALSE(a.task_type.is_null);
  EXPECT_EQ(a.duration_type.code, 1);
  EXPECT_EQ(a.status_code.code, 2);
  EXPECT_EQ(a.task_code.text, L"A-\u20AC");  // through the code page (1252)
  EXPECT_EQ(a.guid.text, L"g\u0080");         // byte for byte
  // The cell holds doubled quotes, and each pair becomes one quote in the text.
  EXPECT_EQ(a.task_name.text, L"Pour \"slab\"");
  EXPECT_DOUBLE_EQ(a.total_float_hr_cnt.value, -16);
  // is_null and is_blank are separate marks, and a filled cell must clear both. The next test
  // shows them apart: an empty act_work_qty is blank but not null.
  EXPECT_FALSE(a.total_float_hr_cnt.is_null || a.total_float_hr_cnt.is_blank);
  EXPECT_DOUBLE_EQ(a.remain_drtn_hr_cnt.value, 24.5);
  EXPECT_DOUBLE_EQ(a.act_work_qty.value, 12);
  EXPECT_FALSE(a.act_work_qty.is_null || a.act_work_qty.is_blank);
  // A leap day, so a calendar calculation that ignores leap years would miss this value.
  EXPECT_EQ(a.cstr_date.seconds, s_date(2024, 2, 29, 8, 0).seconds);
  EXPECT_FALSE(a.cstr_date.is_null || a.cstr_date.is_blank);
  EXPECT_EQ(a.act_start_date.seconds, s_date(2024, 1, 2, 7, 30).seconds);
  EXPECT_EQ(a.cstr_type.code, 2);
  EXPECT_EQ(a.priority_type.code, 1);
  EXPECT_EQ(a.cstr_type2.code, 7);
  EXPECT_EQ(a.float_path.value, 3);
  EXPECT_FALSE(a.float_path.is_null || a.float_path.is_blank);
  EXPECT_EQ(a.update_user.text, L"ann");
  EXPECT_EQ(a.create_user.text, L"bob");
}

// What an empty cell becomes depends on the field, not just on its type: null and blank, a plain
// 0, or a blank that is not null. Code that tests only one of the two marks will treat these
// fields differently.
TEST_F(ActivityXer, EmptyCellsFollowTheirKindsRules) {
  const std::string columns =
      "task_id\tphys_complete_pct\ttotal_float_hr_cnt\tfree_float_hr_cnt\tremain_drtn_hr_cnt\ttarget_drtn_hr_cnt\t"
      "act_work_qty\tremain_equip_qty\tupdate_user\tcreate_user\tact_end_date\tfloat_path\tfloat_path_order\test_wt\t"
      "review_type\ttask_type";
  Document_xer doc(nullptr);
  // Fourteen TABs put RV_OK into review_type, the 15th column, and the last TAB leaves task_type
  // empty. The second row is the empty string.
  xer_parser().load_bytes(doc, Table("TASK", columns, {"\t\t\t\t\t\t\t\t\t\t\t\t\t\tRV_OK\t", ""}));
  ASSERT_EQ(doc.task_list.size(), 2u);  // a row without cells still yields an activity
  EXPECT_TRUE(doc.task_list[1]->phys_complete_pct.is_null);  // cells it does not have keep the defaults
  {
    const ActivityRecord& a = *doc.task_list[0];
    EXPECT_FALSE(a.task_id.is_null);
    // An empty id reads as 0 and is not null, so a missing id has to be recognised by its value.
    EXPECT_EQ(a.task_id.value, 0u);
    EXPECT_FALSE(a.phys_complete_pct.is_null);
    // The two floats are null and blank when empty: having no float is kept apart from a float of
    // 0.
    for (const s_dur* f : {&a.total_float_hr_cnt, &a.free_float_hr_cnt}) {
      EXPECT_TRUE(f->is_null && f->is_blank);
      EXPECT_EQ(f->value, 0);
    }
    // Same type as the floats above but another rule: an empty duration is an ordinary 0 with
    // neither mark set.
    for (const s_dur* d : {&a.remain_drtn_hr_cnt, &a.target_drtn_hr_cnt}) {
      EXPECT_FALSE(d->is_null || d->is_blank);
      EXPECT_EQ(d->value, 0);
    }
    // Quantities take a third way: not null, yet blank. The display kind must be set to Work even
    // though the cell gave no number.
    for (const s_unit* u : {&a.act_work_qty, &a.remain_equip_qty}) {
      EXPECT_FALSE(u->is_null);
      EXPECT_TRUE(u->is_blank);
      EXPECT_EQ(u->display_kind, Work);
    }
    EXPECT_TRUE(a.update_user.is_null);
    EXPECT_TRUE(a.create_user.text.empty());
    EXPECT_TRUE(a.act_end_date.is_null && a.act_end_date.is_blank);
    EXPECT_TRUE(a.float_path.is_null && a.float_path.is_blank);
    EXPECT_TRUE(a.est_wt.is_null && a.est_wt.is_blank);
    // The cell is filled and its code is read as 1, yet the null mark stays set. A check of the
    // null mark alone would therefore report this field as unread.
    EXPECT_TRUE(a.review_type.is_null);
    EXPECT_EQ(a.review_type.code, 1);
    EXPECT_EQ(a.task_type.code, 0);
    // No complete_pct_type column: the record's own default stays.
    EXPECT_EQ(a.complete_pct_type.code, 2);
    EXPECT_FALSE(a.complete_pct_type.is_null);
  }
}

// The row has four cells: ann, empty, bob, empty. update_user keeps ann because its empty cell is
// passed over, while the empty create_user cell replaces bob with empty text.
TEST_F(ActivityXer, AnEmptyLastEditorCellKeepsTheOneAlreadyRead) {
  // The column named twice: the second, empty cell must not wipe the first.
  Document_xer doc(nullptr);
  doc.LoadFromBytes(Table("TASK", "update_user\tupdate_user\tcreate_user\tcreate_user", {"ann\t\tbob\t"}));
  ASSERT_EQ(doc.task_list.size(), 1u);
  EXPECT_EQ(doc.task_list[0]->update_user.text, L"ann");
  EXPECT_TRUE(doc.task_list[0]->create_user.text.empty());
}

// Goes through the complete load with five step rows: one filled, three whose descriptions hold no
// real text, and one without cells.
TEST_F(ActivityXer, StepsReadTheirCellsAndDescriptionsAsPlainText) {
  const std::string columns =
      "proc_id\ttask_id\tproj_id\tseq_num\tproc_name\tcomplete_flag\tproc_wt\tcomplete_pct\tproc_descr";
  Document_xer doc(nullptr);
  // The descriptions of steps 12 to 14 are a UTF-8 byte-order mark alone, a question mark before
  // an HTML body with nothing in it, and the first two bytes of that mark followed by a question
  // mark. All three must come out as empty text.
  doc.LoadFromBytes(Table("TASKPROC", columns,
                          {"11\t4101\t7\t20\tInspect\tY\t2.5\t40\t<HTML><BODY><P>one</P><P>two</P></BODY></HTML>",
                           "12\t4101\t7\t\t\tN\t\t\t\xEF\xBB\xBF",
                           "13\t\t\t\t\t\t\t\t?<HTML><BODY></BODY></HTML>",
                           "14\t\t\t\t\t\t\t\t\xEF\xBB?",
                           ""}));
  ASSERT_EQ(doc.taskproc_list.size(), 5u);
  const ActivityStepRecord& s = *doc.taskproc_list[0];
  EXPECT_EQ(s.proc_id.value, 11u);
  EXPECT_EQ(s.task_id.value, 4101u);
  EXPECT_EQ(s.proj_id.value, 7u);
  EXPECT_EQ(s.seq_num.value, 20);
  EXPECT_EQ(s.proc_name.text, L"Inspect");
  EXPECT_TRUE(s.complete_flag.value);
  EXPECT_DOUBLE_EQ(s.proc_wt.value, 2.5);
  EXPECT_DOUBLE_EQ(s.complete_pct.value, 40);
  EXPECT_NE(s.proc_descr.text.find(L"one"), std::wstring::npos);
  // The two paragraphs must stay apart by a line break once the tags are gone. The exact text is
  // not fixed here, only that break, the word and the absence of tags.
  EXPECT_NE(s.proc_descr.text.find(L'\n'), std::wstring::npos);
  EXPECT_EQ(s.proc_descr.text.find(L'<'), std::wstring::npos);

  const ActivityStepRecord& empty = *doc.taskproc_list[1];
  EXPECT_TRUE(empty.seq_num.is_null && empty.seq_num.is_blank);
  EXPECT_FALSE(empty.complete_flag.value);
  EXPECT_TRUE(empty.proc_wt.is_null && empty.proc_wt.is_blank);
  // Unlike the weight above, an empty percentage counts as a plain 0.
  EXPECT_FALSE(empty.complete_pct.is_null);
  EXPECT_EQ(empty.complete_pct.value, 0);
  for (size_t i = 1; i < 4; ++i) EXPECT_TRUE(doc.taskproc_list[i]->proc_descr.text.empty()) << i;
  // A row without cells leaves the description null, whereas rows 12 to 14 had a cell that was
  // read and found empty.
  EXPECT_TRUE(doc.taskproc_list[4]->proc_descr.is_null);
  EXPECT_TRUE(doc.taskproc_list[4]->weight_percent.is_null);
}

// Uses from_chars because it expects a decimal point whatever the locale. If the text is empty or
// no number, from_chars leaves value untouched and the result is 0, so callers test for an empty
// cell first.
double Number(const std::string& text) {
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

// The cells of one table of an XER file, read independently of the reader:
// column name to the cells of that column, row by row.
std::map<std::string, std::vector<std::string>> ReadColumns(const fs::path& path, const std::string& table) {
  // Binary mode keeps the line ends as they are in the file; the loop below drops a trailing
  // carriage return itself. A file that cannot be opened gives an empty map.
  std::ifstream in(path, std::ios::binary);
  std::map<std::string, std::vector<std::string>> cells;
  std::vector<std::string> names;
  std::string line, current;
  // Returns one part more than there are TABs, so empty cells keep their place: "a", TAB, TAB, "b"
  // gives a, an empty part and b, and an empty text gives one empty part.
  const auto split = [](const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t tab; (tab = text.find('\t', start)) != std::string::npos; start = tab + 1)
      parts.push_back(text.substr(start, tab - start));
    parts.push_back(text.substr(start));
    return parts;
  };
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("%T\t", 0) == 0) current = line.substr(3);
    // The table name holds until the next %T line, so the lines of other tables are passed over
    // here.
    if (current != table) continue;
    if (line.rfind("%F\t", 0) == 0) names = split(line.substr(3));
    if (line.rfind("%R\t", 0) == 0) {
      const auto row = split(line.substr(3));
      // A row shorter than the column list is filled up with empty cells and surplus cells are
      // dropped. With columns a, b, c and the row 1, 2, column c gets an empty cell. A table
      // without rows adds nothing to the map.
      for (size_t k = 0; k < names.size(); ++k) cells[names[k]].push_back(k < row.size() ? row[k] : "");
    }
  }
  return cells;
}

using ActivityField = const s_val& (*)(const ActivityRecord&);
// Pairs the column name, made from the member name by the # operator, with a function that returns
// that member as its base s_val. The lambda captures nothing, which lets it convert to the plain
// function pointer ActivityField. The member must be spelled exactly like the column.
#define FIELD(name) {#name, [](const ActivityRecord& a) -> const s_val& { return a.name; }}

TEST_F(ActivityXer, EverySampleColumnWithCellsFillsItsField) {
  // Every TASK column the record reads; the null mark tells whether a cell reached the field.
  const std::map<std::string, ActivityField> fields = {
      FIELD(task_id), FIELD(proj_id), FIELD(wbs_id), FIELD(clndr_id), FIELD(rsrc_id), FIELD(est_wt),
      FIELD(phys_complete_pct), FIELD(rev_fdbk_flag), FIELD(lock_plan_flag), FIELD(auto_compute_act_flag),
      FIELD(complete_pct_type), FIELD(task_type), FIELD(duration_type), FIELD(status_code), FIELD(task_code),
      FIELD(task_name), FIELD(total_float_hr_cnt), FIELD(free_float_hr_cnt), FIELD(remain_drtn_hr_cnt),
      FIELD(act_work_qty), FIELD(remain_work_qty), FIELD(target_work_qty), FIELD(target_drtn_hr_cnt),
      FIELD(target_equip_qty), FIELD(act_equip_qty), FIELD(remain_equip_qty), FIELD(cstr_date),
      FIELD(act_start_date), FIELD(act_end_date), FIELD(late_start_date), FIELD(late_end_date),
      FIELD(expect_end_date), FIELD(early_start_date), FIELD(early_end_date), FIELD(restart_date),
      FIELD(reend_date), FIELD(target_start_date), FIELD(target_end_date), FIELD(review_end_date),
      FIELD(rem_late_start_date), FIELD(rem_late_end_date), FIELD(cstr_type), FIELD(priority_type), FIELD(guid),
      FIELD(tmpl_guid), FIELD(cstr_date2), FIELD(cstr_type2), FIELD(float_path), FIELD(float_path_order),
      FIELD(act_this_per_work_qty), FIELD(act_this_per_equip_qty), FIELD(driving_path_flag), FIELD(suspend_date),
      FIELD(resume_date), FIELD(external_early_start_date), FIELD(external_late_end_date), FIELD(update_date),
      FIELD(update_user), FIELD(create_date), FIELD(create_user),
  };
  int checked = 0;
  for (const fs::path& path : testing::XerSampleFiles()) {
    const auto columns = ReadColumns(path, "TASK");
    Document_xer doc(nullptr);
    ASSERT_TRUE(doc.LoadFromPath(path.wstring())) << path;
    ASSERT_FALSE(columns.empty()) << path;
    // The first column can stand for all of them, since ReadColumns gives each row a cell in each
    // column.
    ASSERT_EQ(doc.task_list.size(), columns.begin()->second.size()) << path;
    for (const auto& [name, cells] : columns) {
      const auto field = fields.find(name);
      if (field == fields.end()) continue;  // review_type and columns the program does not read
      ASSERT_EQ(cells.size(), doc.task_list.size());
      for (size_t i = 0; i < cells.size(); ++i) {
        // Empty cells are skipped because, as the rules above show, some fields become null from
        // them and others do not.
        if (cells[i].empty()) continue;
        EXPECT_FALSE(field->second(*doc.task_list[i]).is_null) << path.filename() << " row " << i << " " << name;
        ++checked;
      }
    }
  }
  // Without this floor the test would pass when no sample was found or no column name matched.
  EXPECT_GT(checked, 1000);
}
#undef FIELD

TEST_F(ActivityXer, SampleStepsKeepTheirWeightsAndPercents) {
  size_t files_with_steps = 0;
  for (const fs::path& path : testing::XerSampleFiles()) {
    const auto columns = ReadColumns(path, "TASKPROC");
    // Empty when the file has no TASKPROC table or the table has no rows.
    if (columns.empty()) continue;
    ++files_with_steps;
    Document_xer doc(nullptr);
    ASSERT_TRUE(doc.LoadFromPath(path.wstring())) << path;
    // map::at throws when the column is missing, which GoogleTest reports as a failure of this
    // test.
    const auto& weights = columns.at("proc_wt");
    const auto& percents = columns.at("complete_pct");
    ASSERT_EQ(weights.size(), doc.taskproc_list.size()) << path;
    for (size_t i = 0; i < weights.size(); ++i) {
      const ActivityStepRecord& step = *doc.taskproc_list[i];
      // The weight is null exactly when its cell is empty; the percentage below is not null in
      // either case.
      EXPECT_EQ(step.proc_wt.is_null, weights[i].empty()) << path << " " << i;
      if (!weights[i].empty()) {
        EXPECT_DOUBLE_EQ(step.proc_wt.value, Number(weights[i])) << path << " " << i;
      }
      EXPECT_FALSE(step.complete_pct.is_null) << path << " " << i;
      if (!percents[i].empty()) {
        EXPECT_DOUBLE_EQ(step.complete_pct.value, Number(percents[i])) << path << " " << i;
      }
      EXPECT_EQ(step.proc_name.is_null, columns.at("proc_name")[i].empty()) << path << " " << i;
    }
  }
  EXPECT_GE(files_with_steps, testing::SharedSamplesPresent() ? 3u : 2u);  // the demo files, and wk2
}

}  // namespace
}  // namespace primavera::document
