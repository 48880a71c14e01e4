// What a whole XER load gives back: refusals, what it passed over, one load
// sequence for paths and bytes, relationship values, and the document's own
// display state.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "import/xer/baseline_loading.h"
#include "import/xer/document_xer.h"
#include "model/records.h"
#include "support/english_texts.h"
#include "support/temp_folder.h"
#include "values/display_settings.h"

namespace primavera::document {
namespace {

namespace fs = std::filesystem;

const std::string kHeader = "ERMHDR\t8.2\t2024-01-05 10:00\tProject\tu\tUser\tdb\tPM\tUSD\n";

class XerLoadOutcome : public ::testing::Test {
 protected:
  void SetUp() override { testing::UseEnglishTexts(); }

  fs::path Write(const std::string& name, const std::string& bytes) {
    const fs::path path = folder_.path() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  ScopedDisplaySettings settings_;
  testing::TempFolder folder_;
};

void ExpectNothingStored(const Document_xer& doc, const std::string& what) {
  EXPECT_TRUE(doc.task_list.empty()) << what;
  EXPECT_TRUE(doc.project_list.empty()) << what;
  EXPECT_TRUE(doc.calendar_list.empty()) << what;
  EXPECT_TRUE(doc.GetXerVersion().text.empty()) << what;
}

TEST_F(XerLoadOutcome, RefusedFilesStoreNothingAndSayWhy) {
  std::string spaced = kHeader + "%T\tPROJECT\n%F\tproj_id\n%R\t5\n";
  for (char& c : spaced)
    if (c == '\t') c = ' ';
  const std::pair<std::string, XerRefusal> byte_cases[] = {
      {"", XerRefusal::kEmpty},
      {"plain text, no header\n%T\tPROJECT\n%F\tproj_id\n%R\t5\n", XerRefusal::kNoErmHeader},
      {spaced, XerRefusal::kNoErmHeader},
      {kHeader.substr(0, kHeader.size() - 1), XerRefusal::kNoErmHeader},  // no line end at all
  };
  int n = 0;
  for (const auto& [bytes, refusal] : byte_cases) {
    const std::string what = "case " + std::to_string(n);
    const fs::path path = Write("f" + std::to_string(n++) + ".xer", bytes);
    Document_xer from_path(nullptr);
    EXPECT_FALSE(from_path.LoadFromPath(path.wstring())) << what;
    EXPECT_EQ(from_path.GetLoadResult().refusal, refusal) << what;
    ExpectNothingStored(from_path, what);
    Document_xer from_bytes(nullptr);
    EXPECT_FALSE(from_bytes.LoadFromBytes(bytes)) << what;
    EXPECT_EQ(from_bytes.GetLoadResult().refusal, refusal) << what;
    ExpectNothingStored(from_bytes, what);
  }

  const fs::path pipe = folder_.path() / "pipe.xer";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::pair<fs::path, XerRefusal> path_cases[] = {
      {folder_.path(), XerRefusal::kNotRegularFile},
      {pipe, XerRefusal::kNotRegularFile},
      {folder_.path() / "missing.xer", XerRefusal::kCannotOpen},
      {"/bin/ls", XerRefusal::kNoErmHeader},
  };
  for (const auto& [path, refusal] : path_cases) {
    if (!fs::exists(path)) continue;
    Document_xer doc(nullptr);
    EXPECT_FALSE(doc.LoadFromPath(path.wstring())) << path;
    EXPECT_EQ(doc.GetLoadResult().refusal, refusal) << path;
    EXPECT_FALSE(doc.GetLoadResult().RefusalMessage().empty());
    ExpectNothingStored(doc, path.string());
  }
  Document_xer missing(nullptr);
  missing.LoadFromPath((folder_.path() / "missing.xer").wstring());
  EXPECT_EQ(missing.GetLoadResult().RefusalMessage(), "cannot open the file (No such file or directory)");
}

// Other tools write short headers and editors add byte-order marks: both
// files load; a short header only leaves the header values unset, and after a
// mark the texts are UTF-8.
TEST_F(XerLoadOutcome, ShortHeadersAndByteOrderMarksLoad) {
  const std::string tables = "%T\tPROJECT\n%F\tproj_id\tproj_short_name\n%R\t5\tP\xC3\xA9\n%E\n";
  const std::string mark = "\xEF\xBB\xBF";
  const struct {
    std::string bytes;
    std::wstring version;
    std::wstring short_name;
  } cases[] = {
      {"ERMHDR\t8.2\n" + tables, L"", L"P\u00C3\u00A9"},
      {"ERMHDR\r\n" + tables, L"", L"P\u00C3\u00A9"},
      {kHeader + tables, L"8.2", L"P\u00C3\u00A9"},  // no mark: bytes widened one to one
      {mark + kHeader + tables, L"8.2", L"P\u00E9"},
      {mark + "ERMHDR\t8.2\n" + tables, L"", L"P\u00E9"},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string what = "case " + std::to_string(n);
    const fs::path path = Write("short" + std::to_string(n++) + ".xer", c.bytes);
    for (const bool from_path : {true, false}) {
      Document_xer doc(nullptr);
      ASSERT_TRUE(from_path ? doc.LoadFromPath(path.wstring()) : doc.LoadFromBytes(c.bytes))
          << what << ": " << doc.GetLoadResult().RefusalMessage();
      EXPECT_EQ(doc.GetXerVersion().text.str(), c.version) << what;
      ASSERT_EQ(doc.project_list.size(), 1u) << what;
      EXPECT_EQ(doc.project_list[0]->proj_short_name.text.str(), c.short_name) << what;
    }
  }
}

TEST_F(XerLoadOutcome, SkippedTablesColumnsAndStrayRowsAreListed) {
  Document_xer doc(nullptr);
  ASSERT_TRUE(doc.LoadFromBytes(kHeader +
                                "%R\tstray\n"
                                "%T\tXTABLE\n%F\ta\tb\n%R\t1\t2\n%R\t3\t4\n"
                                // A field line whose tabs became spaces knows no column.
                                "%T\tTASK\n%F\ttask_id proj_id\n%R\t1 5\n%R\t2 5\n%R\t3 5\n"
                                "%T\tPROJECT\n%F\tproj_id\tcolour\tproj_short_name\n%R\t5\tred\tP\n"
                                "%T\tCALENDAR\n%R\t1\n"  // no field line
                                "%E\n"));
  const XerLoadResult& result = doc.GetLoadResult();
  using Reason = XerSkippedTable::Reason;
  ASSERT_EQ(result.skipped_tables.size(), 3u);
  EXPECT_EQ(result.skipped_tables[0].name, "XTABLE");
  EXPECT_EQ(result.skipped_tables[0].rows, 2u);
  EXPECT_EQ(result.skipped_tables[0].reason, Reason::kUnknownTable);
  EXPECT_EQ(result.skipped_tables[1].name, "TASK");
  EXPECT_EQ(result.skipped_tables[1].rows, 3u);
  EXPECT_EQ(result.skipped_tables[1].reason, Reason::kNoKnownColumns);
  EXPECT_EQ(result.skipped_tables[2].name, "CALENDAR");
  EXPECT_EQ(result.skipped_tables[2].reason, Reason::kNoKnownColumns);
  ASSERT_EQ(result.skipped_columns.size(), 1u);
  EXPECT_EQ(result.skipped_columns[0].table, "PROJECT");
  EXPECT_EQ(result.skipped_columns[0].columns, std::vector<std::string>{"colour"});
  EXPECT_EQ(result.rows_outside_tables, 1u);
  // A skipped table makes no records; the rest is read.
  EXPECT_TRUE(doc.task_list.empty());
  EXPECT_TRUE(doc.calendar_list.empty());
  ASSERT_EQ(doc.project_list.size(), 1u);
  EXPECT_EQ(doc.project_list[0]->proj_short_name.text, L"P");
}

// 8 working hours a day, Monday to Friday, 08:00-12:00 and 13:00-17:00.
const std::string kWeek =
    "(0||CalendarData()((0||DaysOfWeek()((0||1()())"
    "(0||2()((0||0(s|08:00|f|12:00)())(0||1(s|13:00|f|17:00)())))"
    "(0||3()((0||0(s|08:00|f|12:00)())(0||1(s|13:00|f|17:00)())))"
    "(0||4()((0||0(s|08:00|f|12:00)())(0||1(s|13:00|f|17:00)())))"
    "(0||5()((0||0(s|08:00|f|12:00)())(0||1(s|13:00|f|17:00)())))"
    "(0||6()((0||0(s|08:00|f|12:00)())(0||1(s|13:00|f|17:00)())))(0||7()())))))";

// P finishes Wednesday 2024-01-10 17:00; S starts the next Monday and may
// start late until Tuesday; T starts right when P finishes. P to S is
// finish-to-start with 8 h lag, P to T with none. Financial periods out of
// order and the three fields of a linear schedule.
const std::string kSchedule =
    kHeader + "%T\tCALENDAR\n%F\tclndr_id\tclndr_name\tclndr_data\n%R\t1\tWeek\t" + kWeek +
    "\n"
    "%T\tPROJECT\n%F\tproj_id\tproj_short_name\tclndr_id\n%R\t5\tP\t1\n"
    "%T\tTASK\n%F\ttask_id\tproj_id\tclndr_id\ttask_code\tstatus_code\tearly_start_date\tearly_end_date\t"
    "restart_date\treend_date\tlate_start_date\tlate_end_date\n"
    "%R\t1\t5\t1\tP\tTK_NotStart\t2024-01-10 08:00\t2024-01-10 17:00\t2024-01-10 08:00\t2024-01-10 17:00\t"
    "2024-01-10 08:00\t2024-01-10 17:00\n"
    "%R\t2\t5\t1\tS\tTK_NotStart\t2024-01-15 08:00\t2024-01-15 17:00\t2024-01-15 08:00\t2024-01-15 17:00\t"
    "2024-01-16 08:00\t2024-01-16 17:00\n"
    "%R\t3\t5\t1\tT\tTK_NotStart\t2024-01-10 17:00\t2024-01-11 17:00\t2024-01-10 17:00\t2024-01-11 17:00\t"
    "2024-01-11 08:00\t2024-01-11 17:00\n"
    "%T\tTASKPRED\n%F\ttask_pred_id\ttask_id\tpred_task_id\tpred_type\tlag_hr_cnt\n"
    "%R\t1\t2\t1\tPR_FS\t8\n%R\t2\t3\t1\tPR_FS\t0\n"
    "%T\tFINDATES\n%F\tfin_dates_id\tfin_dates_name\tstart_date\tend_date\n"
    "%R\t2\tFeb\t2024-02-01 00:00\t2024-02-29 00:00\n%R\t1\tJan\t2024-01-01 00:00\t2024-01-31 00:00\n"
    "%T\tUDFTYPE\n%F\tudf_type_id\ttable_name\tudf_type_label\tlogical_data_type\n"
    "%R\t1\tTASK\tLINEAR_SHAPE_CODE\tFT_TEXT\n%R\t2\tTASK\tLINEAR_START_POSITION\tFT_FLOAT_2_DECIMALS\n"
    "%R\t3\tTASK\tLINEAR_END_POSITION\tFT_FLOAT_2_DECIMALS\n"
    "%E\n";

int64_t At(const char* text) { return s_date(std::string_view(text), s_date::kXerForm).seconds; }

void ExpectScheduleDerived(Document_xer& doc, const char* how) {
  SCOPED_TRACE(how);
  // The load's own orders and flags.
  ASSERT_EQ(doc.findates_list.size(), 2u);
  EXPECT_EQ(doc.findates_list[0]->fin_dates_name.text, L"Jan");
  EXPECT_TRUE(doc.linear_scheduling);

  ASSERT_EQ(doc.taskpred_list.size(), 2u);
  model::RelationshipRecord& lagged = *doc.taskpred_list[0];
  ASSERT_NE(lagged.predecessor, nullptr);
  EXPECT_EQ(lagged.res.seconds, At("2024-01-10 17:00"));
  EXPECT_EQ(lagged.ref.seconds, At("2024-01-11 17:00"));
  EXPECT_EQ(lagged.rlf.seconds, At("2024-01-16 08:00"));
  EXPECT_EQ(lagged.rls.seconds, At("2024-01-15 08:00"));
  EXPECT_DOUBLE_EQ(lagged.rtf.as_double(), 16);
  EXPECT_DOUBLE_EQ(lagged.rff.as_double(), 8);
  EXPECT_FALSE(lagged.driving_flag.as_bool());
  EXPECT_DOUBLE_EQ(lagged.GetFieldValue(633)->as_double(), 8);

  model::RelationshipRecord& tight = *doc.taskpred_list[1];
  EXPECT_DOUBLE_EQ(tight.rff.as_double(), 0);
  EXPECT_FALSE(tight.rff.is_null);
  EXPECT_TRUE(tight.driving_flag.as_bool());
  EXPECT_TRUE(tight.GetFieldValue(626)->as_bool());
}

TEST_F(XerLoadOutcome, PathsAndBytesRunTheSameLoadToTheRelationshipValues) {
  Document_xer from_bytes(nullptr);
  ASSERT_TRUE(from_bytes.LoadFromBytes(kSchedule));
  ASSERT_NO_FATAL_FAILURE(ExpectScheduleDerived(from_bytes, "bytes"));

  Document_xer from_path(nullptr);
  ASSERT_TRUE(from_path.LoadFromPath(Write("schedule.xer", kSchedule).wstring()));
  ASSERT_NO_FATAL_FAILURE(ExpectScheduleDerived(from_path, "path"));
  EXPECT_TRUE(from_path.GetLoadResult().skipped_tables.empty());
}

TEST_F(XerLoadOutcome, ABaselineLoadLeavesTheOpenDocumentsMoneyTextsAndSeparator) {
  const std::string euro_header = "ERMHDR\t8.2\t2024-01-05 10:00\tProject\tu\tUser\tdb\tPM\tEUR\n";
  const std::string currencies =
      "%T\tCURRTYPE\n%F\tcurr_id\tcurr_short_name\tcurr_symbol\tdecimal_symbol\tdigit_group_symbol\n"
      "%R\t1\tEUR\t\x80\t,\t.\n%R\t2\tUSD\t$\t.\t,\n";
  const fs::path euro =
      Write("open.xer", euro_header + currencies + "%T\tCALENDAR\n%F\tclndr_id\tday_hr_cnt\n%R\t1\t7,5\n%E\n");
  const fs::path dollar =
      Write("baseline.xer", kHeader + currencies + "%T\tCALENDAR\n%F\tclndr_id\tday_hr_cnt\n%R\t1\t6.5\n%E\n");

  Document_xer open(nullptr);
  ASSERT_TRUE(open.LoadFromPath(euro.wstring()));
  open.ApplyDisplayState();
  auto expect_open_state = [&](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_EQ(CostDisplaySymbols().currency_symbol, L"\u20AC");
    EXPECT_EQ(CostDisplaySymbols().decimal_symbol, L",");
    EXPECT_EQ(PriceDisplaySymbols().digit_group_symbol, L".");
    EXPECT_EQ(XerDecimalComma(), 1);
    ASSERT_TRUE(open.display_state.money_texts);
    EXPECT_EQ(open.display_state.money_texts->currency_symbol, L"\u20AC");
    EXPECT_EQ(open.display_state.decimal_comma, 1);
  };
  ASSERT_NO_FATAL_FAILURE(expect_open_state("after the open"));
  ASSERT_EQ(open.calendar_list.size(), 1u);
  EXPECT_DOUBLE_EQ(open.calendar_list[0]->day_hr_cnt.value, 7.5);

  BaselineSlots slots;
  ASSERT_TRUE(AssignXerBaselineFile(slots, open, 0, dollar.wstring()));
  ASSERT_NO_FATAL_FAILURE(expect_open_state("after a baseline"));

  // The baseline read its numbers with its own separator while the open
  // document's comma was in force, and keeps its own texts.
  std::unique_ptr<BaselineDocument> baseline = LoadBaselineDocument(dollar.wstring());
  ASSERT_TRUE(baseline->document);
  ASSERT_NO_FATAL_FAILURE(expect_open_state("after a second baseline"));
  ASSERT_EQ(baseline->document->calendar_list.size(), 1u);
  EXPECT_DOUBLE_EQ(baseline->document->calendar_list[0]->day_hr_cnt.value, 6.5);
  ASSERT_TRUE(baseline->document->display_state.money_texts);
  EXPECT_EQ(baseline->document->display_state.money_texts->currency_symbol, L"$");
  EXPECT_EQ(baseline->document->display_state.decimal_comma, 0);

  // Whichever becomes active brings its own.
  baseline->document->ApplyDisplayState();
  EXPECT_EQ(CostDisplaySymbols().currency_symbol, L"$");
  EXPECT_EQ(XerDecimalComma(), 0);
  open.ApplyDisplayState();
  ASSERT_NO_FATAL_FAILURE(expect_open_state("active again"));
}

// A file that ends inside a table or without its end marker may have been cut
// short: the load says so and keeps what it read; a whole file does not.
TEST_F(XerLoadOutcome, AFileEndingInsideATableOrWithoutItsEndMarkerMayBeCutShort) {
  const std::string project = "%T\tPROJECT\n%F\tproj_id\tproj_short_name\n%R\t5\tP\n";
  const std::string wbs = "%T\tPROJWBS\n%F\twbs_id\tproj_id\twbs_short_name\n%R\t7\t5\tA\n%R\t8\t5\tB";
  const struct {
    const char* what;
    std::string bytes;
    bool cut_short;
    size_t elements;
  } cases[] = {
      {"whole", kHeader + project + wbs + "\n%E\n", false, 2},
      {"whole, no line end after the marker", kHeader + project + wbs + "\n%E", false, 2},
      {"cut inside a row", kHeader + project + wbs.substr(0, wbs.size() - 1), true, 2},
      {"cut after a row", kHeader + project + wbs + "\n", true, 2},
      {"cut after a table line", kHeader + project + "%T\tPROJWBS\n", true, 0},
      {"a table after the end marker", kHeader + project + "%E\n" + wbs + "\n", true, 2},
      {"header only", kHeader, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Document_xer doc(nullptr);
    ASSERT_TRUE(doc.LoadFromBytes(c.bytes));
    EXPECT_EQ(doc.GetLoadResult().cut_short, c.cut_short);
    EXPECT_EQ(doc.projwbs_list.size(), c.elements);
  }
}

}  // namespace
}  // namespace primavera::document
