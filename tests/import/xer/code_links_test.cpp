/*
 * Loads one small XER text and checks the links between codes, their types, their parents and the
 * records they are assigned to, for activities and resources. The complete load runs in the
 * fixture's SetUp, and the tests then only look at the finished document. Each code type becomes a
 * field in the catalogue, and each code value gets its parent, its children and a short name that
 * holds the path from the top. The input lists children before parents and contains loops and ids
 * that match no record, so the results must not depend on row order or on complete data.
 */
#include <gtest/gtest.h>

#include <string>

#include "catalog/field_catalog.h"
#include "catalog/load_time_fields.h"
#include "import/xer/document_xer.h"
#include "model/records.h"
#include "support/english_texts.h"
#include "values/display_settings.h"

namespace primavera::document {
namespace {

// Activity code values listed children first (x under 1 under A), one that
// names itself as parent and two that name each other; resource code values
// likewise child first and one self parent.
const char* const kCodedFile =
    "ERMHDR\t8.2\t2024-01-05 10:00\tProject\tu\tUser\tdb\tPM\tUSD\n"
    "%T\tPROJECT\n%F\tproj_id\n%R\t5\n"
    "%T\tRSRC\n%F\trsrc_id\n%R\t7\n"
    "%T\tTASK\n%F\ttask_id\tproj_id\n%R\t100\t5\n"
    "%T\tACTVTYPE\n%F\tactv_code_type_id\tproj_id\tactv_code_type\tactv_code_type_scope\n"
    "%R\t30\t\tResp. Dept\tAS_Global\n%R\t31\t5\tArea\tAS_Project\n"
    "%T\tACTVCODE\n%F\tactv_code_id\tactv_code_type_id\tshort_name\tparent_actv_code_id\n"
    "%R\t302\t30\tx\t301\n%R\t301\t30\t1\t300\n%R\t300\t30\tA\t\n"
    "%R\t303\t30\tSelf\t303\n%R\t304\t31\tP\t305\n%R\t305\t31\tQ\t304\n"
    "%T\tTASKACTV\n%F\ttask_id\tactv_code_type_id\tactv_code_id\tproj_id\n"
    "%R\t100\t30\t302\t5\n%R\t100\t31\t999\t5\n%R\t555\t30\t300\t5\n"
    "%T\tRCATTYPE\n%F\trsrc_catg_type_id\trsrc_catg_type\n%R\t40\tSkill Level\n"
    "%T\tRCATVAL\n%F\trsrc_catg_id\trsrc_catg_type_id\trsrc_catg_short_name\tparent_rsrc_catg_id\n"
    "%R\t402\t40\tSenior\t401\n%R\t401\t40\tEng\t400\n%R\t400\t40\tTech\t\n%R\t403\t40\tLoop\t403\n"
    "%T\tRSRCRCAT\n%F\trsrc_id\trsrc_catg_type_id\trsrc_catg_id\n%R\t7\t40\t402\n"
    "%E\n";

class XerCodeLinks : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::UseEnglishTexts();
    doc_.LoadFromBytes(kCodedFile);
    // The tests and the helpers below dereference these records: they must be there.
    for (uint32_t id = 300; id <= 305; ++id) ASSERT_NE(doc_.FindActivityCodeById(id), nullptr) << id;
    // A fatal failure here stops the test body from running, which is what allows Code and
    // ResourceCodeName to dereference without a check.
    for (uint32_t id = 400; id <= 403; ++id) ASSERT_NE(doc_.FindResourceCodeById(id), nullptr) << id;
    for (uint32_t id : {30u, 31u}) ASSERT_NE(doc_.FindActivityCodeTypeById(id), nullptr) << id;
    ASSERT_NE(doc_.FindResourceCodeTypeById(40), nullptr);
    ASSERT_NE(doc_.FindActivityById(100), nullptr);
  }
  // Only for ids 300 to 305, which SetUp has verified.
  model::ActivityCodeRecord& Code(uint32_t id) { return *doc_.FindActivityCodeById(id); }
  std::wstring ResourceCodeName(uint32_t id) { return doc_.FindResourceCodeById(id)->rsrc_catg_short_name.text; }
  ScopedDisplaySettings settings_;
  Document_xer doc_{nullptr};
};

// The field id is a base plus the type's id: 2'000'000 + 30 for an activity code type and
// 4'000'000 + 40 for a resource code type. The key is built from the type's title, with Resp. Dept
// becoming resp_dept. A project's own type also carries the project id, hence area_5, while the
// global type has none.
TEST_F(XerCodeLinks, EachCodeTypeRegistersOneFieldFoundByIdAndByItsColumnKey) {
  const FieldCatalog& catalog = *doc_.field_catalog;
  struct Case {
    const FieldDescriptor* field;
    int32_t field_id;
    int32_t field_code;
    const wchar_t* name;
    const wchar_t* title;
    ColumnGroup group;
  };
  const Case cases[] = {
      {catalog.FindActivityField(2'000'030), 2'000'030, 4, L"actv_code_resp_dept_id", L"Resp. Dept",
       ColumnGroup::kActivityCodesGlobal},
      {catalog.FindActivityField(2'000'031), 2'000'031, 4, L"actv_code_area_5_id", L"Area",
       ColumnGroup::kActivityCodesProject},
      {catalog.FindResourceField(4'000'040), 4'000'040, 6, L"res_code_skill_level_id", L"Skill Level",
       ColumnGroup::kResourceCodes},
  };
  for (const Case& c : cases) {
    // Fatal, since the lines below dereference the descriptor.
    ASSERT_NE(c.field, nullptr) << c.field_id;
    EXPECT_EQ(c.field->field_code, c.field_code);
    EXPECT_EQ(c.field->field_name, c.name);
    EXPECT_EQ(c.field->sheet_column_name, c.name);
    EXPECT_EQ(c.field->title, c.title);
    EXPECT_EQ(c.field->value_type, ValueType::kString);
    EXPECT_EQ(c.field->column_group, c.group);
  }
  // Compares addresses: the search by name must lead to the very descriptor found by id.
  EXPECT_EQ(catalog.FindActivityFieldByName(L"actv_code_area_5_id"), cases[1].field);
  EXPECT_EQ(doc_.FindActivityCodeTypeByKey(L"actv_code_resp_dept_id"), doc_.FindActivityCodeTypeById(30));
  EXPECT_EQ(doc_.FindResourceCodeTypeById(40)->column_key.text, L"res_code_skill_level_id");
}

// The rows come as 302, 301, 300, so each child is read before its parent exists. Names can
// therefore be extended only after all links are made: x becomes A.1.x through 301 and 300.
TEST_F(XerCodeLinks, NestedValuesLinkToTypeAndParentAndCarryTheFullPathWhateverTheOrder) {
  EXPECT_EQ(Code(300).short_name.text, L"A");
  EXPECT_EQ(Code(301).short_name.text, L"A.1");
  EXPECT_EQ(Code(302).short_name.text, L"A.1.x");
  EXPECT_EQ(Code(302).parent, &Code(301));
  EXPECT_EQ(Code(301).parent, &Code(300));
  // The link runs both ways: the parent also lists the child.
  ASSERT_EQ(Code(300).children.size(), 1u);
  EXPECT_EQ(Code(300).children[0], &Code(301));
  EXPECT_EQ(Code(302).code_type, doc_.FindActivityCodeTypeById(30));

  EXPECT_EQ(ResourceCodeName(400), L"Tech");
  EXPECT_EQ(ResourceCodeName(401), L"Tech.Eng");
  EXPECT_EQ(ResourceCodeName(402), L"Tech.Eng.Senior");
  EXPECT_EQ(doc_.FindResourceCodeById(402)->code_type, doc_.FindResourceCodeTypeById(40));
}

TEST_F(XerCodeLinks, ASelfParentOrALoopIsRefusedAndTheValueHeadsItsTree) {
  EXPECT_EQ(Code(303).parent, nullptr);
  EXPECT_TRUE(Code(303).children.empty());
  EXPECT_EQ(Code(303).short_name.text, L"Self");
  // Of the two values naming each other, the link of the one listed last is refused.
  EXPECT_EQ(Code(305).parent, nullptr);
  // Value 304 comes first and gets its link to 305. The link from 305 back to 304 would then close
  // the loop and is dropped, so 305 is the top and the path reads Q.P.
  EXPECT_EQ(Code(304).parent, &Code(305));
  EXPECT_EQ(Code(304).short_name.text, L"Q.P");

  // The tops keep the order of the file. Value 303 counts as a top because its link to itself was
  // refused.
  const auto& global_tops = doc_.FindActivityCodeTypeById(30)->root_codes;
  ASSERT_EQ(global_tops.size(), 2u);
  EXPECT_EQ(global_tops[0], &Code(300));
  EXPECT_EQ(global_tops[1], &Code(303));
  const auto& project_tops = doc_.FindActivityCodeTypeById(31)->root_codes;
  ASSERT_EQ(project_tops.size(), 1u);
  EXPECT_EQ(project_tops[0], &Code(305));

  EXPECT_EQ(ResourceCodeName(403), L"Loop");
}

TEST_F(XerCodeLinks, AssignmentsLinkToTheirOwnersValuesAndTypes) {
  model::ActivityRecord& activity = *doc_.FindActivityById(100);
  // An assignment whose value is unknown stays in the activity's list, so code that walks the list
  // must expect a null code_value, as checked below.
  ASSERT_EQ(activity.code_assignments.size(), 2u);  // the one of value 999 too
  const model::ActivityCodeAssignmentRecord& first = *activity.code_assignments[0];
  EXPECT_EQ(first.code_value, &Code(302));
  EXPECT_EQ(first.code_type, doc_.FindActivityCodeTypeById(30));
  EXPECT_EQ(first.project, doc_.FindProjectById(5));
  EXPECT_EQ(activity.code_assignments[1]->code_value, nullptr);
  // The value lists the activities that carry it, the reverse of the assignment's own link.
  ASSERT_EQ(Code(302).activities.size(), 1u);
  EXPECT_EQ(Code(302).activities[0], &activity);
  ASSERT_GE(doc_.taskactv_list.size(), 3u);
  // Activity 555 is not in the file: the value gains no activity.
  EXPECT_EQ(doc_.taskactv_list[2]->activity, nullptr);
  // Value 300 is named only by the row of the missing activity 555.
  EXPECT_TRUE(Code(300).activities.empty());

  ASSERT_EQ(doc_.rsrcrcat_list.size(), 1u);
  const model::ResourceCodeAssignmentRecord& resource_code = *doc_.rsrcrcat_list[0];
  EXPECT_EQ(resource_code.resource, doc_.FindResourceById(7));
  EXPECT_EQ(resource_code.code_value, doc_.FindResourceCodeById(402));
  EXPECT_EQ(resource_code.code_type, doc_.FindResourceCodeTypeById(40));
  // The lookup takes the resource and the code type, not the value.
  EXPECT_EQ(doc_.FindResourceCodeAssignment(7, 40), &resource_code);
}

}  // namespace
}  // namespace primavera::document
