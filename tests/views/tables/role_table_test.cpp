// The role table on a small schedule of roles: the tree and its order, the
// Role ID of top-level and child roles, painting of the scrolled range only,
// the header, column resizing and the outline boxes.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "model/records.h"
#include "support/english_texts.h"
#include "support/role_schedule.h"
#include "table_fixture.h"
#include "views/tables/role_table_view.h"

namespace primavera::view {
namespace {

using namespace testing;
using platform::draw::RecordedPrimitive;

class RoleTable : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(document_.LoadFromBytes(primavera::testing::kRoleSchedule)); }

  // Each visible row as its role's short name and level.
  static std::vector<std::pair<std::wstring, uint32_t>> Shown(View& view) {
    std::vector<std::pair<std::wstring, uint32_t>> shown;
    RowList& rows = *view.GetVisibleRows();
    for (size_t i = 0; i < rows.GetRowCount(); ++i)
      shown.emplace_back(rows.GetRow(i)->GetRole()->role_short_name.to_text(), rows.GetRow(i)->level);
    return shown;
  }

  static void PaintAt(View& view, platform::draw::RecordingSurface& surface, int32_t oy = 0, float height = 600) {
    Paint(view, surface, 800, height, 0, oy);
  }

  ScopedTableSettings settings_;
  document::Document_xer document_{nullptr};
};

TEST_F(RoleTable, TreeBySequenceWithMissingAndCyclicParentsAtTheTop) {
  RoleTableView view(&document_);
  view.Rebuild();
  // Equal sequence numbers (CIV, STR) keep the file order; ORP names no
  // role and SLF itself, so both stand at the top; of the loop LPA/LPB the
  // link listed last is refused.
  const std::vector<std::pair<std::wstring, uint32_t>> expected = {
      {L"MGT", 1}, {L"ENG", 1}, {L"ELE", 2}, {L"CIV", 2}, {L"STR", 2},
      {L"ORP", 1}, {L"LPB", 1}, {L"LPA", 2}, {L"SLF", 1}};
  EXPECT_EQ(Shown(view), expected);
  EXPECT_TRUE(view.IsRoleTableView());
  EXPECT_FALSE(view.IsLayoutTableView());
  EXPECT_EQ(view.GetClipboardText(), L"");
}

// Child lists that lead back to a role already placed, which the model's
// link step never makes, still end: every role is placed once at most, and
// a loop that no top-level role reaches is not shown.
TEST_F(RoleTable, ChildListsThatCloseALoopEndTheWalk) {
  auto& roles = document_.roles_list;
  model::RoleRecord* mgt = roles[5].get();
  model::RoleRecord* eng = roles[0].get();
  model::RoleRecord* civ = roles[1].get();
  model::RoleRecord* lpa = roles[6].get();
  model::RoleRecord* lpb = roles[7].get();
  ASSERT_EQ(mgt->role_short_name.to_text(), L"MGT");
  civ->children = {eng, mgt, civ};
  lpb->parent = lpa;
  lpa->children = {lpb};
  RoleTableView view(&document_);
  view.Rebuild();
  std::vector<std::wstring> names;
  for (const auto& [name, level] : Shown(view)) names.push_back(name);
  std::vector<std::wstring> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << "a role shown twice";
  EXPECT_EQ(std::count(names.begin(), names.end(), L"LPA"), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), L"LPB"), 0);
  EXPECT_EQ(std::count(names.begin(), names.end(), L"CIV"), 1);
  platform::draw::RecordingSurface surface;
  PaintAt(view, surface);
  view.CollapseAll();
  view.ExpandAll();
  EXPECT_EQ(Shown(view).size(), names.size());
}

// The Role ID column shows the role's own short name, the value of field
// 800, for top-level and child roles alike: no parent prefix.
TEST_F(RoleTable, RoleIdIsTheOwnShortNameAtEveryLevel) {
  RoleTableView view(&document_);
  view.Rebuild();
  platform::draw::RecordingSurface surface;
  PaintAt(view, surface);
  RowList& rows = *view.GetVisibleRows();
  for (size_t i = 0; i < rows.GetRowCount(); ++i) {
    Row& row = *rows.GetRow(i);
    const std::wstring id = row.GetRole()->role_short_name.to_text();
    EXPECT_EQ(row.GetValue(800)->to_text(), id);
    const RecordedPrimitive* drawn = FindText(surface, id);
    ASSERT_NE(drawn, nullptr) << id;
    EXPECT_EQ(drawn->rect.left, static_cast<int>(20.0F * static_cast<float>(row.level)));
    const RecordedPrimitive* name = FindText(surface, row.GetRole()->role_name.to_text());
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->rect.left, 305);
  }
}

TEST_F(RoleTable, WithoutRolesOnlyTheHeaderAndWithoutDocumentNothing) {
  document::Document_xer empty(nullptr);
  ASSERT_TRUE(empty.LoadFromBytes("ERMHDR\t8.2\t2024-01-05 10:00\tProject\tu\tUser\tdb\tPM\tUSD\n%E\n"));
  RoleTableView view(&empty);
  view.Rebuild();
  EXPECT_EQ(view.GetVisibleRows()->GetRowCount(), 0u);
  platform::draw::RecordingSurface surface;
  PaintAt(view, surface);
  EXPECT_EQ(DrawnTexts(surface), (std::vector<std::wstring>{L"Role ID", L"Role Name"}));
  EXPECT_FLOAT_EQ(view.GetContentHeight(), 20.0F);
  EXPECT_EQ(view.GetSelectedRow(), nullptr);

  RoleTableView without(nullptr);
  without.Rebuild();
  platform::draw::RecordingSurface blank;
  PaintAt(without, blank);
  EXPECT_TRUE(blank.Primitives().empty());
  EXPECT_FALSE(without.OnLButtonUp(0, {10, 30}));
}

TEST_F(RoleTable, PaintsTheScrolledRangeOnly) {
  RoleTableView view(&document_);
  view.Rebuild();
  const float R = view.GetRowHeight();
  ASSERT_GT(R, 0);
  // Scrolled by three rows, a client two rows high shows rows 3 to 5.
  platform::draw::RecordingSurface surface;
  PaintAt(view, surface, static_cast<int32_t>(3 * R), 2 * R);
  const std::vector<std::wstring> texts = DrawnTexts(surface);
  for (const auto& [name, shown] : std::vector<std::pair<std::wstring, bool>>{
           {L"MGT", false}, {L"ELE", false}, {L"CIV", true}, {L"STR", true}, {L"ORP", true}, {L"LPB", false}})
    EXPECT_EQ(std::count(texts.begin(), texts.end(), name), shown ? 1 : 0) << name;
}

TEST_F(RoleTable, HeaderCaptionsBordersAndGrips) {
  for (const float zoom : {1.0F, 2.0F}) {
    ZoomFactor() = zoom;
    RoleTableView view(&document_);
    view.Rebuild();
    EXPECT_FLOAT_EQ(view.GetHeaderHeight(), 20 * zoom);
    EXPECT_FLOAT_EQ(view.GetContentWidth(), 600 * zoom);
    platform::draw::RecordingSurface surface;
    PaintAt(view, surface);
    const RecordedPrimitive* id = FindText(surface, L"Role ID");
    const RecordedPrimitive* name = FindText(surface, L"Role Name");
    ASSERT_NE(id, nullptr);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(id->rect.left, static_cast<int>(5 * zoom));
    EXPECT_EQ(name->rect.left, static_cast<int>(305 * zoom));
    // A press on the second grip starts resizing column 1, whose marker
    // then covers the header only.
    EXPECT_TRUE(view.OnLButtonDown(0, {600 * zoom, 10 * zoom}));
    platform::draw::RecordingSurface dragging;
    PaintAt(view, dragging);
    bool marker = false;
    for (const auto& p : dragging.Primitives())
      if (p.kind == RecordedPrimitive::Kind::kPolyline && p.pen && p.pen->colour == ColourMarkerBlue()) {
        marker = true;
        EXPECT_EQ(p.points.at(0).x, static_cast<int>(600 * zoom));
        EXPECT_EQ(p.points.at(1).y, static_cast<int>(20 * zoom));
      }
    EXPECT_TRUE(marker);
  }
}

TEST_F(RoleTable, DraggingABorderResizesThatColumnDownToItsMinimum) {
  for (const float z : {1.0F, 1.5F}) {
    ZoomFactor() = z;
    RoleTableView view(&document_);
    view.Rebuild();
    platform::draw::RecordingSurface surface;
    PaintAt(view, surface);
    EXPECT_TRUE(view.OnMouseMove(0, {600 * z, 5}));
    EXPECT_EQ(view.GetRequestedCursor(), TableCursor::kSizeWE);
    EXPECT_FALSE(view.OnMouseMove(0, {500 * z, 5}));
    EXPECT_EQ(view.GetRequestedCursor(), TableCursor::kArrow);
    // Column 1, measured from column 0's right edge.
    ASSERT_TRUE(view.OnLButtonDown(0, {600 * z, 5}));
    EXPECT_TRUE(view.OnMouseMove(0, {450 * z, 300}));
    EXPECT_FLOAT_EQ(view.GetColumnWidth(0), 300 * z);
    EXPECT_FLOAT_EQ(view.GetColumnWidth(1), 150 * z);
    EXPECT_TRUE(view.OnMouseMove(0, {0, 300}));
    EXPECT_FLOAT_EQ(view.GetColumnWidth(1), 30 * z);
    view.OnLButtonUp(0, {0, 300});
    EXPECT_FALSE(view.OnMouseMove(0, {200 * z, 300}));
    // Column 0: at least 30 x z plus 20 x z per level of the deepest row.
    PaintAt(view, surface);
    ASSERT_TRUE(view.OnLButtonDown(0, {300 * z, 5}));
    EXPECT_TRUE(view.OnMouseMove(0, {10, 300}));
    EXPECT_FLOAT_EQ(view.GetColumnWidth(0), 30 * z + 20 * z * 2);
    EXPECT_FLOAT_EQ(view.GetColumnWidth(1), 30 * z);
    view.OnLButtonUp(0, {0, 0});
    view.UpdateMetrics();
    EXPECT_FLOAT_EQ(view.GetColumnWidth(0), 300 * z);
    EXPECT_FLOAT_EQ(view.GetColumnWidth(1), 300 * z);
  }
}

TEST_F(RoleTable, ABoxClickSelectsAndTogglesAndTheFlagsSurviveRebuild) {
  RoleTableView view(&document_);
  view.Rebuild();
  platform::draw::RecordingSurface surface;
  PaintAt(view, surface);
  Row& eng = *view.GetVisibleRows()->GetRow(1);
  ASSERT_EQ(eng.GetRole()->role_short_name.to_text(), L"ENG");
  const FloatRect box = eng.GetToggleRect();
  EXPECT_FLOAT_EQ(box.x, 6);
  EXPECT_EQ(view.GetVisibleRows()->GetRow(0)->GetToggleRect().width, 0) << "MGT has no child role";
  const FloatPoint centre{box.x + 4, box.y + 4};
  view.OnLButtonDown(0, centre);
  EXPECT_EQ(view.GetSelectedRow(), &eng);
  EXPECT_TRUE(view.OnLButtonUp(0, centre));
  view.Rebuild();
  EXPECT_EQ(Shown(view).size(), 6u);
  EXPECT_EQ(view.GetSelectedRow(), &eng);
  view.ExpandAll();
  EXPECT_EQ(Shown(view).size(), 9u);
  EXPECT_EQ(view.GetSelectedRow(), nullptr);
}

}  // namespace
}  // namespace primavera::view
