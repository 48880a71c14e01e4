/*
 * Tests edits of a document: adding activities and relationships, and removing activities,
 * relationships and assignments. An edit has to keep several views in step, namely the document's
 * own table, the lists on the linked records and the id maps, so the tests compare these after
 * each step. The fixture links a small network by hand and ends with BuildIdMaps, which fills the
 * maps that the finders read. Removed records move from their table to a removed list that still
 * owns them, so the raw pointers held by the tests stay valid.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/document.h"
#include "model/records.h"
#include "support/english_texts.h"
#include "support/test_document.h"

namespace primavera::document {
namespace {

using testing::TestDocument;

// Gives the raw pointers in list order, so an owning table can be compared in one step with the
// records a test expects. Ownership stays with the list.
template <typename Record>
std::vector<Record*> Pointers(const std::vector<std::unique_ptr<Record>>& list) {
  std::vector<Record*> pointers;
  for (const auto& record : list) pointers.push_back(record.get());
  return pointers;
}

// A project with a default calendar, one WBS element, activities A (id 1) and
// B (id 2) read from the file, the relationship A -> B and an assignment of
// resource R on A.
class DocumentEdits : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::UseEnglishTexts();
    calendar_ = doc_.CreateCalendar();
    project_ = doc_.CreateProject();
    project_->proj_id = s_unsigned_long(40);
    // AddNewActivity gives a new activity the default calendar of its element's project, so this
    // must be set before the tests add any.
    project_->default_calendar = calendar_;
    wbs_ = doc_.CreateWBS();
    wbs_->project = project_;
    a_ = FileActivity(1);
    b_ = FileActivity(2);
    file_relationship_ = doc_.CreateRelationship();
    Link(file_relationship_, a_, b_);
    resource_ = doc_.CreateResource();
    file_assignment_ = Assign(a_, resource_, 100);
    // Comes last, after the ids are set on the records that the finders have to know.
    doc_.BuildIdMaps();
  }

  // Leaves the added flag alone, so the removals of added activities pass this one over. A test
  // that calls it after SetUp has to call BuildIdMaps again before it looks for the id.
  model::ActivityRecord* FileActivity(uint32_t id) {
    model::ActivityRecord* activity = doc_.CreateActivity();
    activity->task_id = s_unsigned_long(id);
    activity->wbs = wbs_;
    activity->project = project_;
    wbs_->AddActivity(activity);
    project_->AddActivity(activity);
    return activity;
  }

  // Writes the link in four places: both ends on the relationship and one list on each activity.
  // RemoveRelationship is expected to clear both of those lists.
  static void Link(model::RelationshipRecord* r, model::ActivityRecord* pred, model::ActivityRecord* succ) {
    r->predecessor = pred;
    r->successor = succ;
    pred->AddSuccessor(r);
    succ->AddPredecessor(r);
  }

  // A null resource gives an assignment that is listed on the activity alone. The added flag
  // decides whether the RemoveAddedAssignments calls take it.
  model::AssignmentRecord* Assign(model::ActivityRecord* activity, model::ResourceRecord* resource, uint32_t id,
                                  bool added = false) {
    model::AssignmentRecord* t = doc_.CreateAssignment();
    t->taskrsrc_id = s_unsigned_long(id);
    t->activity = activity;
    t->resource = resource;
    t->added_in_update = added;
    activity->AddAssignment(t);
    if (resource) resource->AddAssignment(t);
    return t;
  }

  // The code alone is not enough: the null flag is cleared as well, so that the type counts as a
  // value.
  s_relationship_type Type(int32_t code) {
    s_relationship_type type;
    type.code = code;
    type.is_null = false;
    return type;
  }

  TestDocument doc_;
  model::CalendarRecord* calendar_ = nullptr;
  model::Project* project_ = nullptr;
  model::WBSRecord* wbs_ = nullptr;
  model::ActivityRecord* a_ = nullptr;
  model::ActivityRecord* b_ = nullptr;
  model::RelationshipRecord* file_relationship_ = nullptr;
  model::ResourceRecord* resource_ = nullptr;
  model::AssignmentRecord* file_assignment_ = nullptr;
};

TEST_F(DocumentEdits, AddedActivityJoinsItsElementProjectAndTheIdMap) {
  // The doubled quotes in the name and the empty code of the second activity are both deliberate;
  // the checks below cover how each is stored.
  model::ActivityRecord* first = doc_.AddNewActivity(wbs_, L"Pour \"\"slab\"\"", L"A1000");
  model::ActivityRecord* second = doc_.AddNewActivity(wbs_, L"Cure", L"");

  EXPECT_EQ(Pointers(doc_.task_list), (std::vector{a_, b_, first, second}));
  EXPECT_EQ(wbs_->activities, (std::vector{a_, b_, first, second}));
  EXPECT_EQ(project_->activities, (std::vector{a_, b_, first, second}));
  // The two activities of the fixture hold 0 and 1, so the numbering simply continues.
  EXPECT_EQ(first->load_index.value, 2);
  EXPECT_EQ(first->document, &doc_);
  EXPECT_TRUE(first->added_in_progress_update);
  EXPECT_EQ(first->wbs, wbs_);
  EXPECT_EQ(first->project, project_);
  EXPECT_EQ(first->proj_id.value, 40u);
  EXPECT_FALSE(first->proj_id.is_null);
  EXPECT_EQ(first->calendar, calendar_);
  EXPECT_EQ(first->status_code.code, 3);
  EXPECT_FALSE(first->status_code.is_null);
  // Each doubled quote is stored as a single one.
  EXPECT_EQ(first->task_name.to_text(), L"Pour \"slab\"");
  EXPECT_EQ(first->task_code.to_text(), L"A1000");
  // An empty code becomes a null value and not an empty text.
  EXPECT_TRUE(second->task_code.is_null);
  // Both have task_id 0 (null); the first added holds the id.
  EXPECT_TRUE(second->task_id.is_null);
  EXPECT_EQ(doc_.FindActivityById(0), first);

  doc_.RemoveAddedActivities();
  EXPECT_EQ(Pointers(doc_.task_list), (std::vector{a_, b_}));
  EXPECT_EQ(wbs_->activities, (std::vector{a_, b_}));
  EXPECT_EQ(project_->activities, (std::vector{a_, b_}));
  // Both added activities shared id 0, so the entry has to go completely and not pass from the
  // first to the second.
  EXPECT_EQ(doc_.FindActivityById(0), nullptr);
  EXPECT_EQ(doc_.FindActivityById(1), a_);
  // Still owned by the document: the change store may point at them.
  EXPECT_EQ(Pointers(doc_.removed_activities), (std::vector{first, second}));
  // Reading the name through the old pointer shows that the record outlives its removal.
  EXPECT_EQ(second->task_name.to_text(), L"Cure");
}

// The activity from the file takes id 0 before the added one arrives with the same id. Adding must
// not replace the map entry, and removing must not erase an entry that belongs to another record.
TEST_F(DocumentEdits, RemovingAnAddedActivityLeavesAnotherRecordOfItsIdInTheMap) {
  model::ActivityRecord* zero = FileActivity(0);
  doc_.BuildIdMaps();
  model::ActivityRecord* added = doc_.AddNewActivity(wbs_, L"New", L"N1");
  EXPECT_EQ(doc_.FindActivityById(0), zero);
  doc_.RemoveAddedActivity(added);
  EXPECT_EQ(doc_.FindActivityById(0), zero);
  EXPECT_EQ(Pointers(doc_.task_list), (std::vector{a_, b_, zero}));
}

TEST_F(DocumentEdits, RemoveAddedActivityTakesOnlyAnAddedOne) {
  model::ActivityRecord* first = doc_.AddNewActivity(wbs_, L"One", L"N1");
  model::ActivityRecord* second = doc_.AddNewActivity(wbs_, L"Two", L"N2");
  // An activity read from the file is left alone by this call, even when it is asked for by
  // pointer.
  doc_.RemoveAddedActivity(a_);
  EXPECT_EQ(Pointers(doc_.task_list), (std::vector{a_, b_, first, second}));
  EXPECT_EQ(doc_.FindActivityById(1), a_);

  doc_.RemoveAddedActivity(second);
  EXPECT_EQ(Pointers(doc_.task_list), (std::vector{a_, b_, first}));
  EXPECT_EQ(wbs_->activities, (std::vector{a_, b_, first}));
  EXPECT_EQ(doc_.FindActivityById(0), first);
  // A second removal finds nothing and changes nothing.
  doc_.RemoveAddedActivity(second);
  EXPECT_EQ(doc_.removed_activities.size(), 1u);
}

// Project, project id and calendar all come through the element's project, so without one they
// stay null. The activity still joins the element's list, and the removal has to cope with the
// null project.
TEST_F(DocumentEdits, ElementWithoutProjectGivesAnActivityWithoutProjectOrCalendar) {
  model::WBSRecord* loose = doc_.CreateWBS();
  model::ActivityRecord* activity = doc_.AddNewActivity(loose, L"Loose", L"L1");
  EXPECT_EQ(activity->wbs, loose);
  EXPECT_EQ(loose->activities, (std::vector{activity}));
  EXPECT_EQ(activity->project, nullptr);
  EXPECT_TRUE(activity->proj_id.is_null);
  EXPECT_EQ(activity->calendar, nullptr);
  doc_.RemoveAddedActivities();
  EXPECT_TRUE(loose->activities.empty());
}

TEST_F(DocumentEdits, AddedRelationshipIsLastAtBothEndsAndGoesAgainAlone) {
  model::ActivityRecord* added = doc_.AddNewActivity(wbs_, L"New", L"N1");
  s_dur lag(16.0);
  // Gives the lag its own factors, 10 hours to the day, to check that they are kept with the new
  // relationship.
  lag.set_calendar_factors(HourFactors{10, 50, 200, 2400});
  model::RelationshipRecord* ab = doc_.AddNewRelationship(a_, b_, Type(3), lag);
  model::RelationshipRecord* b_new = doc_.AddNewRelationship(b_, added, Type(1), s_dur(0.0));

  EXPECT_EQ(Pointers(doc_.taskpred_list), (std::vector{file_relationship_, ab, b_new}));
  EXPECT_EQ(a_->successors, (std::vector{file_relationship_, ab}));
  EXPECT_EQ(b_->predecessors, (std::vector{file_relationship_, ab}));
  EXPECT_EQ(b_->successors, (std::vector{b_new}));
  EXPECT_EQ(added->predecessors, (std::vector{b_new}));
  EXPECT_TRUE(ab->added_in_update);
  EXPECT_EQ(ab->predecessor, a_);
  EXPECT_EQ(ab->successor, b_);
  // The relationship's task_id is the successor's id and pred_task_id the predecessor's, so A -> B
  // reads 2 and 1.
  EXPECT_EQ(ab->task_id.value, 2u);
  EXPECT_EQ(ab->pred_task_id.value, 1u);
  EXPECT_EQ(ab->pred_type.code, 3);
  EXPECT_EQ(ab->lag_hr_cnt.value, 16.0);
  EXPECT_EQ(ab->lag_hr_cnt.factors().hours_per_day, 10);
  EXPECT_FALSE(ab->task_pred_id.is_null);
  // The id has at most eight decimal digits, the most that RelationshipIdOfGuid reads in the cases
  // further down.
  EXPECT_LT(ab->task_pred_id.value, 100000000u);

  // Only the added relationships of B go; the file's A -> B stays.
  doc_.RemoveAddedRelationshipsOf(b_);
  EXPECT_EQ(Pointers(doc_.taskpred_list), (std::vector{file_relationship_}));
  EXPECT_EQ(a_->successors, (std::vector{file_relationship_}));
  EXPECT_EQ(b_->predecessors, (std::vector{file_relationship_}));
  EXPECT_TRUE(b_->successors.empty());
  EXPECT_TRUE(added->predecessors.empty());

  // A single relationship goes whether added or not.
  doc_.RemoveRelationship(file_relationship_);
  EXPECT_TRUE(doc_.taskpred_list.empty());
  EXPECT_TRUE(a_->successors.empty());
  EXPECT_TRUE(b_->predecessors.empty());
  EXPECT_EQ(doc_.removed_relationships.size(), 3u);
}

// The lists of predecessor and successor ids are those of the load, however
// the relationships change before they are first shown.
TEST_F(DocumentEdits, RelationshipTextsStayThoseOfTheLoad) {
  a_->task_code = s_string(L"A");
  b_->task_code = s_string(L"B");
  a_->PostLoadXER();
  b_->PostLoadXER();
  model::ActivityRecord* added = doc_.AddNewActivity(wbs_, L"New", L"N1");
  doc_.AddNewRelationship(b_, added, Type(1), s_dur(8.0));
  doc_.RemoveRelationship(file_relationship_);
  EXPECT_EQ(a_->GetFieldValue(165)->to_text(), L"B");
  EXPECT_EQ(b_->GetFieldValue(160)->to_text(), L"A");
  EXPECT_TRUE(b_->GetFieldValue(165)->is_null);
  EXPECT_FALSE(b_->GetFieldValue(268)->as_bool());
  EXPECT_TRUE(added->GetFieldValue(160)->is_null);
}

TEST_F(DocumentEdits, LeavingUpdateModeRemovesEveryAddition) {
  model::ActivityRecord* added = doc_.AddNewActivity(wbs_, L"New", L"N1");
  doc_.AddNewRelationship(a_, added, Type(1), s_dur(0.0));
  model::AssignmentRecord* on_added = Assign(added, resource_, 200, true);
  model::AssignmentRecord* on_a = Assign(a_, resource_, 201, true);
  doc_.BuildIdMaps();

  // The activities go first, so the next two calls meet a relationship and an assignment whose
  // activity has already left its table. That works because the removed activity is still owned by
  // the document.
  doc_.RemoveAddedActivities();
  doc_.RemoveAddedRelationships();
  doc_.RemoveAddedAssignments();
  EXPECT_EQ(Pointers(doc_.task_list), (std::vector{a_, b_}));
  EXPECT_EQ(Pointers(doc_.taskpred_list), (std::vector{file_relationship_}));
  EXPECT_EQ(Pointers(doc_.taskrsrc_list), (std::vector{file_assignment_}));
  EXPECT_EQ(a_->successors, (std::vector{file_relationship_}));
  EXPECT_EQ(a_->assignments, (std::vector{file_assignment_}));
  EXPECT_EQ(resource_->assignments, (std::vector{file_assignment_}));
  EXPECT_EQ(doc_.FindAssignmentById(200), nullptr);
  EXPECT_EQ(doc_.FindAssignmentById(100), file_assignment_);
  // Both were taken, the one on the removed activity and the one on A, in table order.
  EXPECT_EQ(Pointers(doc_.removed_assignments), (std::vector{on_added, on_a}));
}

TEST_F(DocumentEdits, RemovingAssignments) {
  model::AssignmentRecord* role_only = Assign(a_, nullptr, 101);
  model::AssignmentRecord* added_on_b = Assign(b_, resource_, 102, true);
  model::AssignmentRecord* added_on_a = Assign(a_, resource_, 103, true);
  // A later row of the same id as the file's assignment.
  model::AssignmentRecord* same_id = Assign(b_, resource_, 100);
  doc_.BuildIdMaps();

  doc_.RemoveAddedAssignmentsOf(a_);
  // The added assignment on B stays, since the call is limited to the assignments of A.
  EXPECT_EQ(Pointers(doc_.taskrsrc_list), (std::vector{file_assignment_, role_only, added_on_b, same_id}));
  EXPECT_EQ(a_->assignments, (std::vector{file_assignment_, role_only}));
  EXPECT_EQ(doc_.FindAssignmentById(103), nullptr);
  EXPECT_EQ(doc_.FindAssignmentById(102), added_on_b);

  // Without a resource only the activity's list and TASKRSRC change.
  doc_.RemoveAssignment(role_only);
  EXPECT_EQ(a_->assignments, (std::vector{file_assignment_}));
  EXPECT_EQ(resource_->assignments, (std::vector{file_assignment_, added_on_b, same_id}));
  EXPECT_EQ(Pointers(doc_.taskrsrc_list), (std::vector{file_assignment_, added_on_b, same_id}));

  // A file assignment goes too; the finder then answers with the next of its id.
  doc_.RemoveAssignment(file_assignment_);
  EXPECT_EQ(doc_.FindAssignmentById(100), same_id);
  EXPECT_TRUE(a_->assignments.empty());
  EXPECT_EQ(resource_->assignments, (std::vector{added_on_b, same_id}));
  // One not listed changes nothing.
  doc_.RemoveAssignment(file_assignment_);
  // The list is in order of removal, and the repeated call added no second entry for the file's
  // assignment.
  EXPECT_EQ(Pointers(doc_.removed_assignments), (std::vector{added_on_a, role_only, file_assignment_}));
}

TEST(RelationshipIdOfGuid, ReadsTheLeadingDecimalDigits) {
  const struct {
    const wchar_t* guid;
    uint32_t id;
  } cases[] = {
      {L"3a5b09cd-1111-2222-3333-444455556666", 3},
      {L"a3b509cd-1111-2222-3333-444455556666", 0},
      {L"12345678-1111-2222-3333-444455556666", 12345678},
      {L"99999999-9999-9999-9999-999999999999", 99999999},
      {L"00000042-abcd-2222-3333-444455556666", 42},
      {L"", 0},
  };
  // Reading stops at the first character that is not a decimal digit: "3a5b09cd" gives 3, a
  // leading letter gives 0, and "12345678" ends at the hyphen. Leading zeros do not count, so
  // "00000042" gives 42, and an empty text gives 0.
  for (const auto& c : cases) EXPECT_EQ(Document::RelationshipIdOfGuid(c.guid), c.id) << c.guid;
}

}  // namespace
}  // namespace primavera::document
