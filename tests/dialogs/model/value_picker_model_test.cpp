// The value pickers: which records each lists, how the search narrows
// trees and lists, and the text each returns.

#include <gtest/gtest.h>

#include "dialog_session.h"
#include "dialogs/model/value_picker_model.h"

namespace primavera::dialogs {
namespace {

using testing::DialogSession;

// Opens value pickers of several kinds on the records of one fixture and checks the rows they
// list, how a search narrows them and the text that GetResult returns. A test makes a model
// through Picker, may narrow it with SetSearch, then calls Pick with a position among the rows
// shown at that moment. Shown flattens the rows to level and first cell so that a whole list can
// be compared at once. The models are given a pointer to the document of session_, so the session
// has to outlive them.
class ValuePickerTest : public ::testing::Test {
 protected:
  ValuePickerTest() : session_(testing::RecordsFixture()) {}
  void SetUp() override { ASSERT_TRUE(session_.loaded()); }

  ValuePickerModel Picker(PickerKind kind, std::wstring code_type = {}, int32_t field_code = 0) {
    PickerRequest request;
    request.kind = kind;
    request.code_type = std::move(code_type);
    request.field_code = field_code;
    return ValuePickerModel(&session_.document(), request, L"as handed in");
  }
  // "level:first cell" of every row.
  static std::vector<std::wstring> Shown(const ValuePickerModel& picker) {
    std::vector<std::wstring> shown;
    for (const PickerRow& row : picker.Rows()) shown.push_back(std::to_wstring(row.level) + L":" + row.cells[0]);
    return shown;
  }

  DialogSession session_;
};

TEST_F(ValuePickerTest, ResourceSearchKeepsTheBranchesThatLeadToAMatch) {
  ValuePickerModel picker = Picker(PickerKind::kPrimaryResource);
  EXPECT_EQ(Shown(picker), (std::vector<std::wstring>{L"0:STAFF", L"1:ENG1", L"1:CLK", L"0:ENGS", L"0:CRN"}));
  picker.SetSearch(L"eng");
  // STAFF stays only because its child ENG1 matches, while CLK beside it goes. Position 1 then
  // means ENG1 in the narrowed rows.
  EXPECT_EQ(Shown(picker), (std::vector<std::wstring>{L"0:STAFF", L"1:ENG1", L"0:ENGS"}));
  picker.Pick(1);
  EXPECT_EQ(picker.GetResult(), L"ENG1.Engineer");
  EXPECT_EQ(picker.Rows()[0].cells[2], L"Labor");
  // Only the names are searched.
  picker.SetSearch(L"STAFF");
  EXPECT_TRUE(picker.Rows().empty());
  // The list is empty, so position 0 names no row and the earlier pick stands.
  picker.Pick(0);
  EXPECT_EQ(picker.GetResult(), L"ENG1.Engineer");
}

TEST_F(ValuePickerTest, NothingPickedKeepsTheValueHandedIn) {
  ValuePickerModel picker = Picker(PickerKind::kShift);
  picker.Pick(-1);
  EXPECT_EQ(picker.GetResult(), L"as handed in");
  ASSERT_EQ(picker.Columns().size(), 1u);
  picker.Pick(1);
  EXPECT_EQ(picker.GetResult(), L"Night Shift");
  EXPECT_EQ(picker.Title(), L"Select Shift");
}

TEST_F(ValuePickerTest, WBSAndActivityCodeTreesSearchTheirNames) {
  ValuePickerModel wbs = Picker(PickerKind::kWBS);
  ASSERT_EQ(wbs.Rows().size(), 4u);
  EXPECT_EQ(wbs.Rows()[0].level, 0);
  EXPECT_EQ(wbs.Rows()[2].level, 2);
  wbs.SetSearch(L"des");
  ASSERT_EQ(wbs.Rows().size(), 3u);
  EXPECT_EQ(wbs.Rows()[2].cells[1], L"Design Office");
  wbs.Pick(2);
  // The search matched the name in cell 1, but the result comes from cell 0.
  EXPECT_EQ(wbs.GetResult(), wbs.Rows()[2].cells[0]);
  EXPECT_NE(wbs.GetResult().find(L'D'), std::wstring::npos);

  ValuePickerModel codes = Picker(PickerKind::kActivityCode, L"Phase");
  EXPECT_EQ(Shown(codes), (std::vector<std::wstring>{L"0:P1", L"1:P1.P1A", L"0:P2"}));
  codes.SetSearch(L"PER");
  EXPECT_EQ(Shown(codes), (std::vector<std::wstring>{L"0:P1", L"1:P1.P1A"}));
  codes.Pick(1);
  EXPECT_EQ(codes.GetResult(), L"P1.P1A");
  EXPECT_TRUE(Picker(PickerKind::kActivityCode, L"Other").Rows().empty());
}

TEST_F(ValuePickerTest, RolesAreLabelledByTheirParentsIdAndTheSearchNarrowsLeaves) {
  ValuePickerModel by_id = Picker(PickerKind::kRole, {}, 800);
  // A, its child B, B's child C: only the direct parent goes into the label.
  EXPECT_EQ(Shown(by_id), (std::vector<std::wstring>{L"0:A", L"0:A.B", L"0:B.C", L"0:D"}));
  by_id.Pick(2);
  EXPECT_EQ(by_id.GetResult(), L"B.C");
  EXPECT_EQ(by_id.Title(), L"Select Role ID");
  // Field code 801 changes the result, not the labels in the first cell: picking row 2 gives the
  // name Gamma where 800 gave B.C.
  ValuePickerModel by_name = Picker(PickerKind::kRole, {}, 801);
  by_name.Pick(2);
  EXPECT_EQ(by_name.GetResult(), L"Gamma");
  by_name.SetSearch(L"zzz");
  // A and A.B stay though nothing matches, because each has a role below it. The search takes away
  // only roles without children, here B.C and D.
  EXPECT_EQ(Shown(by_name), (std::vector<std::wstring>{L"0:A", L"0:A.B"}));
  by_name.SetSearch(L"del");
  EXPECT_EQ(Shown(by_name), (std::vector<std::wstring>{L"0:A", L"0:A.B", L"0:D"}));
}

TEST_F(ValuePickerTest, ResourceCodesListEveryLevelOfTheirTypeOnly) {
  ValuePickerModel picker = Picker(PickerKind::kResourceCode, L"Trade");
  EXPECT_EQ(Shown(picker), (std::vector<std::wstring>{L"0:EL", L"0:EL.EL2"}));
  picker.SetSearch(L"electrical l");
  // These rows are flat, so EL is dropped even though EL2 sits below it, and position 0 now means
  // EL.EL2.
  EXPECT_EQ(Shown(picker), (std::vector<std::wstring>{L"0:EL.EL2"}));
  picker.Pick(0);
  EXPECT_EQ(picker.GetResult(), L"EL.EL2");
  EXPECT_EQ(picker.Title(), L"Select Trade");
}

TEST(ValuePickerSearch, FoldsLatinCapitalsOnly) {
  // Folding reaches past A to Z to accented Latin letters such as É, while the Greek Ω comes back
  // unchanged.
  EXPECT_EQ(LowerForSearch(L"ÉCOLE Ω"), L"école Ω");
  EXPECT_TRUE(BeginsWithSearch(L"Engineering", L"eng"));
  EXPECT_FALSE(BeginsWithSearch(L"Site Engineering", L"eng"));
  EXPECT_TRUE(BeginsWithSearch(L"anything", L""));
}

}  // namespace
}  // namespace primavera::dialogs
