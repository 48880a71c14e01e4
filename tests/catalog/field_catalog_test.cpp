// Lookups, indexes, appending and availability of the field catalogue.

#include "catalog/field_catalog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "support/english_texts.h"

namespace primavera {
namespace {

// Exercises the field catalogue from outside: lookups by id, P6 name, title and sheet column, then
// appending, rebuilding and the availability flags. Tests that need more than the built-in rows
// add them through the Add operations or AppendField, keep the returned reference, and compare
// addresses to prove that a lookup yields the stored row and not a similar one. The ids used
// follow the built-in layout, in which the tables hold successive ranges, from activities starting
// at 7 to expenses ending at 846. Flags are changed through Editable, so the tests can see which
// lookups heed availability and which ignore it.
class FieldCatalogTest : public ::testing::Test {
 protected:
  // Titles are compared with literal English text below, for instance "Finish" for text id 51335,
  // so the English texts have to be selected before a test body runs.
  void SetUp() override { testing::UseEnglishTexts(); }

  // An activity field as a reader would add it, untranslated.
  FieldDescriptor& AddActivity(int32_t field_id, std::wstring_view title, std::wstring_view name = L"") {
    // The text id of 0 keeps the given title. The name is passed twice, as P6 name and as sheet
    // column name, and the final true makes the field available, so lookups that skip unavailable
    // fields can see it. The result refers to the row in the catalogue, which lets tests compare
    // addresses.
    return catalog_.AddActivityField(field_id, 0, title, ColumnGroup::kUserDefined, ValueType::kString,
                                     FieldTableKind::kActivity, SummaryKind::kNone, name, name, true);
  }

  // gtest creates a new fixture object for each test, so a test starts from the built-in rows and
  // flags whatever another one added or cleared.
  FieldCatalog catalog_;
};

// ---- By id --------------------------------------------------------------------

TEST_F(FieldCatalogTest, FindFieldSearchesEveryTableInTableOrder) {
  // Most of these ids lie at the edge of a table: 7 and 268 are the ends of the activities, 269
  // and 432 of the projects, 433 and 576 of the WBS fields, 748 and 799 of the usage fields. A
  // search that left out a table or stopped one row short would fail here.
  for (const int32_t id : {7, 268, 269, 432, 433, 576, 577, 608, 612, 640, 668, 747, 748, 799, 800, 811, 818, 846}) {
    const FieldDescriptor* field = catalog_.FindField(id);
    ASSERT_NE(field, nullptr) << id;
    EXPECT_EQ(field->field_id, id);
  }
  EXPECT_EQ(catalog_.FindField(813)->title, L"Description");
  EXPECT_EQ(catalog_.FindField(818)->title, L"Completed");
  // Comparing pointers shows that the general search returns the very row that the table's own
  // lookup returns.
  EXPECT_EQ(catalog_.FindField(612), catalog_.FindPredecessorField(612));
  EXPECT_EQ(catalog_.FindField(748), catalog_.FindUsageField(748));
  // 0, 1 and 6 lie below the first built-in id and 847 just above the last. 738 is a gap inside
  // the assignment ids, and -7 would be found if a sign were dropped, because 7 exists.
  for (const int32_t id : {0, 1, 6, 738, 847, 1'000'000, -7}) EXPECT_EQ(catalog_.FindField(id), nullptr) << id;
}

TEST_F(FieldCatalogTest, FindFieldInTableTakesTheTableKind) {
  struct Case {
    int32_t field_id;
    FieldTableKind kind;
    bool found;
  };
  // A hit needs both the id and the kind to fit: 668 is found as an assignment field but not as a
  // usage field, and 748 the other way round. kRelationship also reaches 612, which is a
  // predecessor row. The last two rows pass kinds 11 and -1 with an id that exists, so an unknown
  // kind has to give null and not fall back to searching every table.
  const Case cases[] = {
      {7, FieldTableKind::kActivity, true},        {269, FieldTableKind::kActivity, false},
      {395, FieldTableKind::kProject, true},       {433, FieldTableKind::kWBS, true},
      {607, FieldTableKind::kResource, true},      {608, FieldTableKind::kRelationship, true},
      {612, FieldTableKind::kRelationship, true},  {650, FieldTableKind::kRelationship, true},
      {668, FieldTableKind::kAssignment, true},    {748, FieldTableKind::kAssignment, false},
      {748, FieldTableKind::kResourceUsage, true}, {668, FieldTableKind::kResourceUsage, false},
      {809, FieldTableKind::kRole, true},          {811, FieldTableKind::kActivityCode, true},
      {814, FieldTableKind::kActivityCode, false}, {818, FieldTableKind::kStep, true},
      {811, FieldTableKind::kStep, false},         {846, FieldTableKind::kExpense, true},
      {7, static_cast<FieldTableKind>(11), false}, {7, static_cast<FieldTableKind>(-1), false},
  };
  for (const Case& c : cases) {
    const FieldDescriptor* field = catalog_.FindFieldInTable(c.field_id, c.kind);
    EXPECT_EQ(field != nullptr, c.found) << c.field_id << " in kind " << static_cast<int>(c.kind);
    // Null is the expected answer for some cases, and EXPECT_EQ does not stop the test after a
    // wrong one, so the pointer is checked before it is read.
    if (field) {
      EXPECT_EQ(field->field_id, c.field_id);
    }
  }
  EXPECT_EQ(catalog_.FindFieldInTable(650, FieldTableKind::kRelationship)->field_name, L"task\\7Ctask_code");
}

TEST_F(FieldCatalogTest, PerTableLookupsFindOnlyTheirOwnIds) {
  // Four tables divide these ids without overlap: 800 to 810 roles, 811 to 813 activity codes, 814
  // to 818 steps, 819 onwards expenses. For 811, only the activity code lookup may answer. The
  // expense condition needs no upper limit because the loop ends at 830, well before the last
  // expense field, 846.
  for (int32_t id = 800; id <= 830; ++id) {
    EXPECT_EQ(catalog_.FindRoleField(id) != nullptr, id <= 810) << id;
    EXPECT_EQ(catalog_.FindActivityCodeField(id) != nullptr, id >= 811 && id <= 813) << id;
    EXPECT_EQ(catalog_.FindStepField(id) != nullptr, id >= 814 && id <= 818) << id;
    EXPECT_EQ(catalog_.FindExpenseField(id) != nullptr, id >= 819) << id;
  }
  EXPECT_EQ(catalog_.FindActivityField(6), nullptr);
  EXPECT_EQ(catalog_.FindActivityField(269), nullptr);
  // 738 is the id missing between 668 and 747. 748 and 799 are the first and last usage fields, so
  // the assignment lookup must not run over into the table that follows it.
  EXPECT_EQ(catalog_.FindAssignmentField(738), nullptr);
  EXPECT_EQ(catalog_.FindAssignmentField(748), nullptr);
  EXPECT_EQ(catalog_.FindAssignmentField(799), nullptr);
  EXPECT_EQ(catalog_.FindRoleField(809)->field_name, L"role_descr");
  EXPECT_EQ(catalog_.FindWBSField(433)->title, L"WBS Code");
  // Unavailable fields are found by id.
  for (const int32_t id : {636, 637, 639}) EXPECT_NE(catalog_.FindPredecessorField(id), nullptr) << id;
}

// ---- By P6 name -------------------------------------------------------------

TEST_F(FieldCatalogTest, NamesCompareWithAsciiCaseFoldedAndOnlyInEscapedForm) {
  EXPECT_EQ(catalog_.FindActivityFieldByName(L"TASK_Code")->field_id, 131);
  // The literal holds a single backslash followed by 7C, the hexadecimal code of "|". The
  // catalogue keeps the bar between table and column in this escaped form and compares it as such,
  // so a caller holding a plain bar, as in the next lookup, finds nothing.
  EXPECT_EQ(catalog_.FindActivityFieldByName(L"TASKBASE\\7CACT_COST")->field_id, 38);
  EXPECT_EQ(catalog_.FindActivityFieldByName(L"taskbase|act_cost"), nullptr);
  EXPECT_EQ(catalog_.FindProjectFieldByName(L"Project\\7CProj_Short_Name")->field_id, 384);
  EXPECT_EQ(catalog_.FindProjectFieldByName(L"project|proj_short_name"), nullptr);
  // The letter of the escape folds like any other.
  EXPECT_EQ(catalog_.FindProjectFieldByName(L"project\\7cproj_short_name")->field_id, 384);
  EXPECT_EQ(catalog_.FindWBSFieldByName(L"WBS_NAME")->field_id, 574);
  EXPECT_EQ(catalog_.FindWBSFieldByName(L"[caption]")->field_id, 575);
  EXPECT_EQ(catalog_.FindResourceFieldByName(L"Employee_Code")->field_id, 585);
  EXPECT_EQ(catalog_.FindPredecessorFieldByName(L"PREDTASK\\7CTASK_CODE")->field_id, 622);
  EXPECT_EQ(catalog_.FindSuccessorFieldByName(L"task\\7Cend_date")->field_id, 642);
  EXPECT_EQ(catalog_.FindAssignmentFieldByName(L"TASK\\7CEND_DATE")->field_id, 687);
  EXPECT_EQ(catalog_.FindUsageFieldByName(L"U:ACT_COST")->field_id, 748);
  EXPECT_EQ(catalog_.FindRoleFieldByName(L"Role_Name")->field_id, 801);
  EXPECT_EQ(catalog_.FindExpenseFieldByName(L"COST_PER_QTY")->field_id, 835);
  // The same name in two tables is found in each.
  EXPECT_EQ(catalog_.FindPredecessorFieldByName(L"lag_hr_cnt")->field_id, 619);
  EXPECT_EQ(catalog_.FindSuccessorFieldByName(L"lag_hr_cnt")->field_id, 647);
  // Folding touches nothing beyond ASCII.
  FieldDescriptor& accented = AddActivity(1'000'001, L"Ä", L"feld_\u00c4");
  // FELD folds to feld, and U+00C4 is the same character on both sides, so this matches. The next
  // name differs only in U+00E4, the lowercase letter, which a locale-aware fold would accept too.
  EXPECT_EQ(catalog_.FindActivityFieldByName(L"FELD_\u00c4"), &accented);
  EXPECT_EQ(catalog_.FindActivityFieldByName(L"feld_\u00e4"), nullptr);
}

TEST_F(FieldCatalogTest, AvailableOnlyNameLookupsSkipUnavailableFields) {
  // These rows exist and are reachable by id, but they start unavailable, and the predecessor
  // lookup by name passes over them. The usage and assignment lookups below do the same, while the
  // activity lookup at the end does not ask for the flag.
  for (const wchar_t* name : {L"rsff", L"rstf", L"predtask\\7Cdrtn_complete_pct"}) {
    EXPECT_EQ(catalog_.FindPredecessorFieldByName(name), nullptr) << name;
  }
  EXPECT_EQ(catalog_.FindUsageFieldByName(L"U:fin_period_act_cost"), nullptr);
  EXPECT_EQ(catalog_.FindAssignmentFieldByName(L"staffed_remain_qty"), nullptr);
  // Editable turns the pointer from a lookup into one that can be written through. The changed
  // flag counts from the next lookup on, without any rebuild, so the answer must come from the
  // row's present state.
  catalog_.Editable(catalog_.FindAssignmentField(746))->available = true;
  EXPECT_EQ(catalog_.FindAssignmentFieldByName(L"staffed_remain_qty")->field_id, 746);
  // Fields that are not available are still found where availability is not asked.
  EXPECT_EQ(catalog_.FindActivityFieldByName(L"user_id")->field_id, 146);
}

TEST_F(FieldCatalogTest, AnEmptyNameNeverMatchesAFieldWithoutAName) {
  // Fields with an empty P6 name: four assignment fields, and any a reader adds.
  AddActivity(1'000'002, L"No name");
  // Puts a nameless row into the project table as well, so that the empty project lookup below has
  // a row it could wrongly match.
  catalog_.AppendField(CatalogTable::kProject, *catalog_.FindActivityField(1'000'002));
  // These four must be made available first. Otherwise the assignment lookup would skip them for
  // their flag, and the test would pass without showing anything about empty names.
  for (const int32_t id : {669, 708, 719, 728}) catalog_.Editable(catalog_.FindAssignmentField(id))->available = true;

  EXPECT_EQ(catalog_.FindActivityFieldByName(L""), nullptr);
  EXPECT_EQ(catalog_.FindProjectFieldByName(L""), nullptr);
  EXPECT_EQ(catalog_.FindWBSFieldByName(L""), nullptr);
  EXPECT_EQ(catalog_.FindResourceFieldByName(L""), nullptr);
  EXPECT_EQ(catalog_.FindAssignmentFieldByName(L""), nullptr);
  // The matchers are called directly too, because code that walks Fields by itself, like the sheet
  // column test below, depends on them and not on a lookup. The last one uses a row with a title
  // but no name, and an empty title must still not match it.
  EXPECT_FALSE(MatchFieldNameIgnoringCase(*catalog_.FindAssignmentField(669), L""));
  EXPECT_FALSE(MatchSheetColumnName(*catalog_.FindActivityField(7), L""));
  EXPECT_FALSE(MatchAvailableFieldTitle(*catalog_.FindActivityField(1'000'002), L""));
}

// ---- By title and sheet column ----------------------------------------------

TEST_F(FieldCatalogTest, TitleLookupsAreExactAndAmongAvailableFields) {
  // Unlike P6 names, titles are not case-folded: the lowercase spelling of this title gives null
  // below, and so does its beginning, "Actual Progress".
  EXPECT_EQ(catalog_.FindActivityFieldByTitle(L"Actual Progress Date")->field_id, 204);
  EXPECT_EQ(catalog_.FindActivityFieldByTitle(L"Owner"), nullptr);
  EXPECT_EQ(catalog_.FindActivityFieldByTitle(L"Group Name"), nullptr);
  EXPECT_EQ(catalog_.FindActivityFieldByTitle(L"actual progress date"), nullptr);
  EXPECT_EQ(catalog_.FindActivityFieldByTitle(L"Actual Progress"), nullptr);

  EXPECT_EQ(catalog_.FindProjectFieldByTitle(L"Project ID")->field_id, 384);
  EXPECT_EQ(catalog_.FindProjectFieldByTitle(L"WBS Categories")->field_id, 395);
  EXPECT_EQ(catalog_.FindProjectFieldByTitle(L"wbs categories"), nullptr);
  EXPECT_EQ(catalog_.FindProjectFieldByTitle(L"Forecast Start Date"), nullptr);

  EXPECT_EQ(catalog_.FindWBSFieldByTitle(L"WBS Name")->field_id, 574);
  EXPECT_EQ(catalog_.FindWBSFieldByTitle(L"Group Name"), nullptr);
  // The activity lookup above finds this title as field 204, so the null here shows that a title
  // lookup stays within its own table.
  EXPECT_EQ(catalog_.FindWBSFieldByTitle(L"Actual Progress Date"), nullptr);

  for (const wchar_t* title :
       {L"Assigned to Current Project", L"Primary on Current Project", L"Units of Measure", L"User Login Name"}) {
    EXPECT_EQ(catalog_.FindResourceFieldByTitle(title), nullptr) << title;
  }
  EXPECT_EQ(catalog_.FindResourceFieldByTitle(L"Resource ID")->field_id, 598);
  EXPECT_EQ(catalog_.FindAssignmentFieldByTitle(L"Resource ID Name")->field_id, 670);
  EXPECT_EQ(catalog_.FindExpenseFieldByTitle(L"Price / Unit")->field_id, 835);
  EXPECT_EQ(catalog_.FindExpenseFieldByTitle(L"price / unit"), nullptr);
}

TEST_F(FieldCatalogTest, WBSCodeTitleLookupFindsOnlyAvailableProjectCodeFields) {
  FieldDescriptor code;
  code.title = L"Region";
  code.field_code = 5;
  code.field_id = 3'000'004;
  // The kind says project although the row goes into the WBS table. Project code fields are
  // registered that way, and it is what separates them from the table's own fields, such as "WBS
  // Name" below.
  code.table_kind = FieldTableKind::kProject;
  code.available = false;
  catalog_.AppendField(CatalogTable::kWBS, code);
  EXPECT_EQ(catalog_.FindWBSCodeFieldByTitle(L"Region"), nullptr);
  code.available = true;
  // The table now holds two rows with the same id and title, the first of them unavailable. The
  // lookup has to go on past that one and return the second, which the address comparison
  // confirms.
  const FieldDescriptor& available = catalog_.AppendField(CatalogTable::kWBS, code);
  EXPECT_EQ(catalog_.FindWBSCodeFieldByTitle(L"Region"), &available);
  // A built-in WBS field of that title is no project code.
  EXPECT_EQ(catalog_.FindWBSCodeFieldByTitle(L"WBS Name"), nullptr);
}

TEST_F(FieldCatalogTest, SheetColumnNamesMatchExactly) {
  // The return type is spelled out because the two return statements have different types, a
  // pointer and nullptr, from which a lambda cannot deduce one. The first matching row in table
  // order wins.
  const auto find = [this](std::wstring_view header) -> const FieldDescriptor* {
    for (const FieldDescriptor& field : catalog_.Fields(CatalogTable::kAssignment)) {
      if (MatchSheetColumnName(field, header)) return &field;
    }
    return nullptr;
  };
  // Field 669 has an empty P6 name, so its sheet column name is the text to find it by. Case
  // counts here: the same header with a lowercase "task" finds nothing.
  EXPECT_EQ(find(L"TASK__status_code")->field_id, 669);
  EXPECT_EQ(find(L"task__status_code"), nullptr);
  EXPECT_EQ(find(L"rsrc_id")->field_id, 671);
  EXPECT_EQ(find(L"task_id")->field_id, 668);
}

// ---- Indexes, appending and storage -------------------------------------------

TEST_F(FieldCatalogTest, AnAppendAfterAnIndexedLookupIsFound) {
  ASSERT_EQ(catalog_.FindActivityField(1'000'045), nullptr);  // builds the index
  // The id has just been looked up without success. If the earlier miss or an outdated index still
  // decided the answer, the next lookup would return null again.
  const FieldDescriptor& budget = AddActivity(1'000'045, L"Budget");
  EXPECT_EQ(catalog_.FindActivityField(1'000'045), &budget);

  ASSERT_EQ(catalog_.FindWBSField(1'000'046), nullptr);
  // This is a copy, so changing its id leaves the activity row alone. The WBS table then holds the
  // only field with id 1'000'046, and the general search further down can find it nowhere else.
  FieldDescriptor wbs_field = budget;
  wbs_field.field_id = 1'000'046;
  const FieldDescriptor& appended = catalog_.AppendField(CatalogTable::kWBS, wbs_field);
  EXPECT_EQ(catalog_.FindWBSField(1'000'046), &appended);
  EXPECT_EQ(catalog_.FindField(1'000'046), &appended);
}

// The derivation looks fields up from many threads at once, also before the
// loader rebuilt the indexes: a lookup writes nothing (the thread sanitizer
// build checks it), before and after the rebuild.
TEST_F(FieldCatalogTest, LookupsSideBySideFindTheSameFieldsBeforeAndAfterTheRebuild) {
  const FieldDescriptor& activity_field = AddActivity(1'000'050, L"Added");
  FieldDescriptor wbs_field;
  wbs_field.field_id = 3'000'050;
  const FieldDescriptor& appended = catalog_.AppendField(CatalogTable::kWBS, wbs_field);
  for (int pass = 0; pass < 2; ++pass) {
    // Worker threads count their successes instead of using EXPECT, and the counter is atomic
    // because four of them increase it at once.
    std::atomic<int> found{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
      threads.emplace_back([&] {
        // A round counts only if both added rows and the built-in field 85 are found. Four threads
        // with 100 rounds each therefore have to reach exactly 400, and a single miss shows.
        for (int i = 0; i < 100; ++i)
          if (catalog_.FindActivityField(1'000'050) == &activity_field && catalog_.FindWBSField(3'000'050) == &appended &&
              catalog_.FindActivityField(85) != nullptr)
            ++found;
      });
    // Joining comes before reading the counter and before the rebuilds below. A rebuild writes the
    // indexes and must not run beside a lookup. It also keeps the locals captured by reference
    // alive for as long as the threads use them.
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(found.load(), 400) << pass;
    // The rebuild after the first pass is what the second pass tests: the same rows, at the same
    // addresses, now looked up through fresh indexes.
    catalog_.RebuildActivityIndex();
    catalog_.RebuildWBSIndex();
  }
}

TEST_F(FieldCatalogTest, TheFirstOfTwoEqualIdsWinsInEveryLookup) {
  const FieldDescriptor& first = AddActivity(2'000'003, L"Phase");
  const FieldDescriptor& second = AddActivity(2'000'003, L"Phase again");
  // 262 built-in rows and the two added ones make 264. A second row with a taken id is kept and
  // not rejected, but a lookup by id does not reach it.
  EXPECT_EQ(catalog_.Fields(CatalogTable::kActivity).size(), 264u);
  EXPECT_EQ(catalog_.FindActivityField(2'000'003), &first);
  // A rebuild orders the rows by id again, so it has to keep rows with equal ids in the order they
  // were appended. An unstable sort could let "Phase again" win here.
  catalog_.RebuildActivityIndex();
  EXPECT_EQ(catalog_.FindActivityField(2'000'003), &first);
  EXPECT_NE(&first, &second);

  // A load-time field sharing a built-in id does not shadow the built-in one.
  AddActivity(131, L"Shadow");
  // The built-in row was there before any load, so the rule that the first row wins also protects
  // it against ids from a file.
  EXPECT_EQ(catalog_.FindActivityField(131)->title, L"Activity ID");
  const FieldDescriptor& resource_first =
      catalog_.AddResourceField(4'000'001, 0, L"A", ColumnGroup::kResourceCodes, ValueType::kString,
                                FieldTableKind::kResource, SummaryKind::kNone, L"", L"", true);
  catalog_.AddResourceField(4'000'001, 0, L"B", ColumnGroup::kResourceCodes, ValueType::kString,
                            FieldTableKind::kResource, SummaryKind::kNone, L"", L"", true);
  EXPECT_EQ(catalog_.FindResourceField(4'000'001), &resource_first);
}

TEST_F(FieldCatalogTest, IndexesOrderIdsAsUnsigned) {
  // A negative id sorts after every positive one in the index; it is still
  // found and does not hide its neighbours.
  const FieldDescriptor& negative = AddActivity(-5, L"Negative");
  // Read as an unsigned 32-bit number, -5 is 4'294'967'291 and goes to the end of the index.
  // Sorting and searching must use the same order, since a signed comparison in just one of them
  // would miss this row or its neighbours 7 and 268.
  EXPECT_EQ(catalog_.FindActivityField(-5), &negative);
  EXPECT_EQ(catalog_.FindActivityField(268)->title, L"Has Lag");
  EXPECT_EQ(catalog_.FindActivityField(7)->title, L"Activity Step Count");
}

TEST_F(FieldCatalogTest, PointersStayValidWhileFieldsAreAppended) {
  // These pointers are taken before nearly ten thousand appends and read afterwards. Storage that
  // moves its elements when it grows, as a std::vector does, would leave them dangling.
  const FieldDescriptor* start = catalog_.FindActivityField(85);
  const FieldDescriptor* wbs_name = catalog_.FindWBSField(574);
  const FieldDescriptor* first_added = &AddActivity(1'000'001, L"First");
  // Counting starts at 2 because 1'000'001 was added above. The last id is 1'000'000 + 5000 =
  // 1'005'000, which is looked up at the end.
  for (int32_t n = 2; n <= 5000; ++n) AddActivity(1'000'000 + n, L"UDF");
  for (int32_t n = 1; n <= 5000; ++n) {
    FieldDescriptor field;
    field.field_id = 3'000'000 + n;
    catalog_.AppendField(CatalogTable::kWBS, field);
  }
  EXPECT_EQ(catalog_.FindActivityField(85), start);
  // Reads through the old pointer as well, since equal addresses alone would not show that the row
  // still holds its contents.
  EXPECT_EQ(start->title, L"Start");
  EXPECT_EQ(catalog_.FindWBSField(574), wbs_name);
  EXPECT_EQ(catalog_.FindActivityField(1'000'001), first_added);
  EXPECT_EQ(first_added->title, L"First");
  EXPECT_EQ(catalog_.FindActivityField(1'005'000)->field_id, 1'005'000);
  EXPECT_EQ(catalog_.FindWBSField(3'005'000)->field_id, 3'005'000);
}

TEST_F(FieldCatalogTest, RebuildingATableLeavesExactlyItsBuiltInRows) {
  AddActivity(1'000'001, L"UDF");
  ASSERT_NE(catalog_.FindActivityField(1'000'001), nullptr);
  // Alters a built-in row in addition to the field added above, so the rebuild has to restore
  // flags and not just drop extra rows.
  catalog_.Editable(catalog_.FindAssignmentField(746))->available = true;

  catalog_.BuildActivityTable();
  catalog_.BuildAssignmentTable();
  catalog_.BuildResourceTable();
  catalog_.BuildRoleTable();
  catalog_.BuildUsageTable();
  EXPECT_EQ(catalog_.Fields(CatalogTable::kActivity).size(), 262u);
  // The same id was found before the rebuild, so the index must have forgotten the removed row
  // along with the table.
  EXPECT_EQ(catalog_.FindActivityField(1'000'001), nullptr);
  EXPECT_EQ(catalog_.FindActivityField(7)->title, L"Activity Step Count");
  // The ids 668 to 747 would make 80 rows, but 738 is not used, which leaves 79.
  EXPECT_EQ(catalog_.Fields(CatalogTable::kAssignment).size(), 79u);
  EXPECT_FALSE(catalog_.FindAssignmentField(746)->available);
  EXPECT_EQ(catalog_.Fields(CatalogTable::kResource).size(), 31u);
  EXPECT_EQ(catalog_.Fields(CatalogTable::kRole).size(), 11u);
  EXPECT_EQ(catalog_.Fields(CatalogTable::kUsage).size(), 52u);
}

TEST_F(FieldCatalogTest, PositionsPastTheEndGiveNull) {
  EXPECT_EQ(catalog_.ProjectFieldCount(), 164u);
  // Positions count from zero, so the count itself is the first position without a row.
  EXPECT_EQ(catalog_.ProjectFieldAt(catalog_.ProjectFieldCount()), nullptr);
  EXPECT_EQ(catalog_.WBSFieldCount(), 144u);
  EXPECT_EQ(catalog_.WBSFieldAt(catalog_.WBSFieldCount()), nullptr);
  // The largest size_t value tests the bounds check itself: one written as position + 1 <= count
  // would wrap round to 0 and let it through.
  EXPECT_EQ(catalog_.WBSFieldAt(static_cast<size_t>(-1)), nullptr);
}

TEST_F(FieldCatalogTest, AddOperationsTranslateByTextIdAndSetTheFieldCode) {
  // Text id 51335 takes precedence over the title passed in, which is why "ignored" turns into
  // "Finish". The single number 900 becomes both field code and field id.
  const FieldDescriptor& translated =
      catalog_.AddProjectField(900, 51335, L"ignored", ColumnGroup::kDates, ValueType::kDate, FieldTableKind::kProject,
                               SummaryKind::kLatest, L"x_end", L"x_end_sheet", false);
  EXPECT_EQ(translated.title, L"Finish");
  EXPECT_EQ(translated.text_id, 51335);
  EXPECT_EQ(translated.field_code, 900);
  EXPECT_EQ(translated.field_id, 900);
  EXPECT_EQ(translated.summary_kind, SummaryKind::kLatest);
  EXPECT_EQ(translated.GetFieldName(), L"x_end");
  EXPECT_EQ(translated.GetSheetColumnName(), L"x_end_sheet");
  EXPECT_FALSE(translated.available);

  // Without a text id the title stays as given. The row is added as unavailable, yet the lookup by
  // id below still finds it.
  const FieldDescriptor& kept =
      catalog_.AddUsageField(901, 0, L"Own title", ColumnGroup::kNone, ValueType::kCost, FieldTableKind::kAssignment,
                             SummaryKind::kTotal, L"", L"", false);
  EXPECT_EQ(kept.title, L"Own title");
  EXPECT_EQ(catalog_.FindUsageField(901), &kept);

  // Role and expense fields are added here without an availability argument and come out
  // available.
  const FieldDescriptor& role = catalog_.AddRoleField(902, 0, L"R", ColumnGroup::kGeneral, ValueType::kString,
                                                      FieldTableKind::kRole, SummaryKind::kNone, L"r", L"");
  EXPECT_TRUE(role.available);
  const FieldDescriptor& expense = catalog_.AddExpenseField(903, 0, L"E", ColumnGroup::kGeneral, ValueType::kString,
                                                            FieldTableKind::kExpense, SummaryKind::kNone, L"e", L"");
  EXPECT_TRUE(expense.available);

  // This variant takes the code and the id separately, so here they differ: 3 and 5'000'071. It
  // has no text id parameter, so the title is kept, text_id is 0, and the field is available.
  const FieldDescriptor& with_id = catalog_.AddAssignmentFieldWithId(
      3, 5'000'071, L"FY: Actual Cost", ColumnGroup::kFinancialPeriodValue, ValueType::kCost,
      FieldTableKind::kAssignment, SummaryKind::kTotal, L"pf_7_act_cost", L"pf_7_act_cost");
  EXPECT_EQ(with_id.field_code, 3);
  EXPECT_EQ(with_id.field_id, 5'000'071);
  EXPECT_EQ(with_id.text_id, 0);
  EXPECT_TRUE(with_id.available);
  EXPECT_EQ(catalog_.FindAssignmentField(5'000'071), &with_id);
}

// ---- Availability -------------------------------------------------------------

TEST_F(FieldCatalogTest, ClearAvailableFlagsClearsTheFirstEightTablesOnly) {
  // Set by hand so that the check after the clearing proves something about the step table,
  // whichever flag the built-in row starts with.
  catalog_.Editable(catalog_.FindStepField(814))->available = true;
  catalog_.ClearAvailableFlags();
  for (const CatalogTable table :
       {CatalogTable::kActivity, CatalogTable::kProject, CatalogTable::kWBS, CatalogTable::kResource,
        CatalogTable::kRelationship, CatalogTable::kPredecessor, CatalogTable::kSuccessor, CatalogTable::kAssignment}) {
    for (const FieldDescriptor& field : catalog_.Fields(table)) EXPECT_FALSE(field.available) << field.field_id;
  }
  for (const FieldDescriptor& field : catalog_.Fields(CatalogTable::kRole)) EXPECT_TRUE(field.available);
  for (const FieldDescriptor& field : catalog_.Fields(CatalogTable::kExpense)) EXPECT_TRUE(field.available);
  // The usage table keeps its mixture: 748 stays available and 755 stays unavailable, so the
  // clearing neither resets nor enables anything there.
  EXPECT_TRUE(catalog_.FindUsageField(748)->available);
  EXPECT_FALSE(catalog_.FindUsageField(755)->available);
  EXPECT_TRUE(catalog_.FindStepField(814)->available);

  // Lookups by id ignore the flag; lookups among available fields now miss.
  EXPECT_NE(catalog_.FindActivityField(131), nullptr);
  // The lookup by name still finds the activity field with its flag off, while the lookup by title
  // on the next line does not.
  EXPECT_EQ(catalog_.FindActivityFieldByName(L"task_code")->field_id, 131);
  EXPECT_EQ(catalog_.FindActivityFieldByTitle(L"Activity ID"), nullptr);
  // All project flags were cleared above, yet this title is still found. The project title lookup
  // must keep answering for it, unlike the activity one.
  EXPECT_EQ(catalog_.FindProjectFieldByTitle(L"WBS Categories")->field_id, 395);
  EXPECT_EQ(catalog_.FindExpenseFieldByTitle(L"Price / Unit")->field_id, 835);
}

TEST_F(FieldCatalogTest, P6XmlLoadClearsTheFieldsTheFormatLacks) {
  catalog_.ClearP6XmlMissingFlags();
  size_t cleared = 0;
  for (const CatalogTable table :
       {CatalogTable::kActivity, CatalogTable::kProject, CatalogTable::kWBS, CatalogTable::kAssignment}) {
    // Counts the rows that are unavailable now, whether they started so or were cleared by the
    // call above.
    for (const FieldDescriptor& field : catalog_.Fields(table)) cleared += field.available ? 0 : 1;
  }
  // 23 + 67 + 64 + 12 fields start unavailable; 33 more are cleared.
  EXPECT_EQ(cleared, 23u + 67u + 64u + 12u + 33u);
  // The total of 199 would also come out if the wrong fields had been cleared, so some are checked
  // by id, along with a few that have to stay available.
  for (const int32_t id : {89, 136, 167, 210, 218, 233, 241, 256, 267}) {
    EXPECT_FALSE(catalog_.FindActivityField(id)->available) << id;
  }
  EXPECT_FALSE(catalog_.FindWBSField(559)->available);
  for (const int32_t id : {695, 696, 705, 706}) EXPECT_FALSE(catalog_.FindAssignmentField(id)->available) << id;
  EXPECT_TRUE(catalog_.FindActivityField(93)->available);
  EXPECT_TRUE(catalog_.FindActivityField(214)->available);
  EXPECT_TRUE(catalog_.FindResourceField(577)->available);
}

}  // namespace
}  // namespace primavera
