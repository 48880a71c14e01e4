// The role detail pane and its three sub-tables over the role table of a
// small schedule of roles: what each shows for the selected role, for no
// selection and for a role without prices, limits or resources; the order of
// limits and links; the zoom; clicks.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <memory>
#include <string>
#include <vector>

#include "model/records.h"
#include "platform/draw/recording_surface.h"
#include "support/role_schedule.h"
#include "values/translator.h"
#include "viewmodel/linear_scheduling_layout.h"
#include "views/details/role_detail_view.h"
#include "views/details/role_sub_table_views.h"
#include "views/tables/role_table_view.h"
#include "views/tables/table_fixture.h"

namespace primavera::view {
namespace {

using platform::draw::RecordedPrimitive;
using platform::draw::RecordingSurface;
using testing::DrawnTexts;
using testing::ScopedTableSettings;

// Checks the role panes by selecting a row in the role table, rebuilding the sub-tables and
// reading back the texts and shapes they record. The selection lives in the role table's row
// flags: the detail pane picks it up when it paints, while a sub-table picks it up only in
// Rebuild. RolePanes.Select therefore sets the flags first and rebuilds the three sub-tables
// after. Cells turns recorded texts back into a grid, so that the rows can be compared with the
// records of the loaded document.
void Paint(View& view, RecordingSurface& surface, float width = 1000) { testing::Paint(view, surface, width, 400); }

// The cell texts of a sub-table's rows, each row's cells placed by the
// columns' left edges (an empty text leaves no primitive). The header's
// captions are not included.
std::vector<std::vector<std::wstring>> Cells(View& table, const std::vector<int>& lefts) {
  RecordingSurface surface;
  Paint(table, surface);
  std::map<int, std::vector<std::wstring>> rows;
  const int header = static_cast<int>(table.GetHeaderHeight());
  for (const auto& p : surface.Primitives()) {
    // Texts that start above the header's height are captions; the rest belong to rows.
    if (p.kind != RecordedPrimitive::Kind::kText || p.rect.top < header) continue;
    const auto column = std::find(lefts.begin(), lefts.end(), p.rect.left);
    // A text has to start exactly at one of the given edges. One that does not fails the test and
    // is then skipped, so the index below stays in range.
    EXPECT_NE(column, lefts.end()) << p.rect.left;
    if (column == lefts.end()) continue;
    // The first text at a given top creates a row of empty strings, one per column; later texts at
    // that top find the same row. A row with only its second cell drawn thus comes out as {"",
    // text, ""}. A row with no text at all is missing from the result.
    auto& row = rows.try_emplace(p.rect.top, lefts.size()).first->second;
    row[static_cast<size_t>(column - lefts.begin())] = p.text;
  }
  std::vector<std::vector<std::wstring>> cells;
  // The map is ordered by top, so rows come out from top to bottom whatever order they were drawn
  // in.
  for (auto& [top, row] : rows) cells.push_back(std::move(row));
  return cells;
}

// The panes as the frame makes them, in its order.
struct RolePanes {
  // Members are initialised in the order they are declared, so the table exists before the
  // sub-tables take its address. The closing Rebuild gives the table the rows that Select goes
  // through.
  explicit RolePanes(document::Document* document)
      : table(document), detail(document), resources(&table, document), prices(&table, document),
        limits(&table, document) {
    detail.SetPartner(&table);
    for (const int32_t caption : {51632, 50745, 57455, 57537}) detail.AppendSectionCaption(GetText(caption));
    detail.SetCurrentSection(GetText(51632));
    table.Rebuild();
  }
  // Selects the role's row as a click would, then rebuilds what follows it.
  void Select(const std::wstring& short_name) {
    // Every row's flag is written, so a name that no role has clears the selection.
    RowList& rows = *table.GetVisibleRows();
    for (size_t i = 0; i < rows.GetRowCount(); ++i)
      rows.GetRow(i)->selected = rows.GetRow(i)->GetRole()->role_short_name.to_text() == short_name;
    for (View* sub : std::initializer_list<View*>{&resources, &prices, &limits}) sub->Rebuild();
  }
  RoleTableView table;
  RoleDetailView detail;
  ResourceRoleTableView resources;
  RoleRateTableView prices;
  RoleLimitTableView limits;
};

// Members are destroyed in reverse order: the panes go first, then the document they point into,
// and the settings last.
class RoleDetail : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed load ends SetUp here, and the test body, which would use a null panes_, is not run.
    ASSERT_TRUE(document_.LoadFromBytes(primavera::testing::kRoleSchedule));
    panes_ = std::make_unique<RolePanes>(&document_);
  }
  ScopedTableSettings settings_;
  document::Document_xer document_{nullptr};
  std::unique_ptr<RolePanes> panes_;
};

TEST_F(RoleDetail, KindsAndTheDetailOfTheSelectedRole) {
  EXPECT_TRUE(panes_->detail.IsDetailView());
  EXPECT_TRUE(panes_->detail.IsRoleDetailView());
  EXPECT_TRUE(panes_->resources.IsResourceRoleTableView());
  EXPECT_TRUE(panes_->prices.IsRoleRateTableView());
  EXPECT_TRUE(panes_->limits.IsRoleLimitTableView());
  // The first case selects no role and expects the captions and the two labels without values.
  for (const auto& [selected, id, name] : std::vector<std::tuple<std::wstring, std::wstring, std::wstring>>{
           {L"", L"", L""}, {L"CIV", L"CIV", L"Civil"}, {L"MGT", L"MGT", L"Management"}}) {
    panes_->Select(selected);
    RecordingSurface surface;
    Paint(panes_->detail, surface);
    std::vector<std::wstring> expected{L"General", L"Resources", L"Prices", L"Limits", L"Role ID:", L"Role Name:",
                                       id, name};
    // An empty text leaves no primitive, so the empty ID and name of the first case must not be
    // expected.
    std::erase(expected, L"");
    EXPECT_EQ(DrawnTexts(surface), expected) << selected;
  }
}

TEST_F(RoleDetail, LabelsKeepTheirPlaceInEveryLanguageAndWidth) {
  for (const float z : {1.0F, 1.5F}) {
    for (const int32_t language : {Translator::kEnglish, Translator::kSpanish}) {
      ZoomFactor() = z;
      Translator::GetInstance().language = language;
      // This pane gets no section captions, so it draws just four texts: two labels and two
      // values.
      RoleDetailView detail(&document_);
      detail.SetPartner(&panes_->table);
      panes_->Select(L"CIV");
      for (const float width : {800.0F, 1600.0F}) {
        RecordingSurface surface;
        Paint(detail, surface, width);
        // At zoom 1, L is 280 and C is 120, which puts the texts at 280, 630, 410 and 760; at zoom
        // 1.5 they are at 420, 945, 615 and 1140. Both labels are drawn before both values, hence
        // the order of the array. The pane's width does not enter into it.
        const float L = 250 * z + 30 * z, C = 120 * z;
        std::vector<const RecordedPrimitive*> texts;
        for (const auto& p : surface.Primitives())
          if (p.kind == RecordedPrimitive::Kind::kText) texts.push_back(&p);
        ASSERT_EQ(texts.size(), 4u);
        const float lefts[] = {L, L + C + 10 * z + 200 * z + 20 * z, L + C + 10 * z,
                               L + C + 10 * z + 200 * z + 20 * z + C + 10 * z};
        for (size_t i = 0; i < 4; ++i) EXPECT_EQ(texts[i]->rect.left, static_cast<int>(lefts[i])) << i;
        bool line = false;
        for (const auto& p : surface.Primitives())
          if (p.kind == RecordedPrimitive::Kind::kPolyline && p.pen && p.pen->colour == ColourGrey200()) {
            line = true;
            // The line does follow the width and stops 30 zoomed pixels short of it: 755 for a
            // width of 800 at zoom 1.5.
            EXPECT_EQ(p.points.at(1).x, static_cast<int>(width - 30 * z));
          }
        EXPECT_TRUE(line);
      }
      Translator::GetInstance().language = Translator::kEnglish;
    }
  }
}

TEST_F(RoleDetail, ResourcesOfTheRoleInFileOrderWithTheirPrimaryRole) {
  panes_->Select(L"CIV");
  // CIV is the second role of the schedule; changing the order of roles there breaks this index.
  const model::RoleRecord& civ = *document_.roles_list[1];
  ASSERT_EQ(civ.resource_roles.size(), 4u);
  // The links in file order; the one naming no loaded resource shows its
  // proficiency only; the resource with CIV as primary role but no link is
  // not listed.
  const std::vector<std::vector<std::wstring>> expected = {
      {L"Ben Struct", civ.resource_roles[0]->skill_level.to_text(), L"No"},
      {L"Anna Civil", civ.resource_roles[1]->skill_level.to_text(), L"Yes"},
      {L"", civ.resource_roles[2]->skill_level.to_text(), L""},
      {L"Cara None", civ.resource_roles[3]->skill_level.to_text(), L"No"}};
  // The edges are those of columns 400, 200 and 100 wide, with the text 5 in from the left;
  // together they make the content width of 700.
  EXPECT_EQ(Cells(panes_->resources, {5, 405, 605}), expected);
  RecordingSurface surface;
  Paint(panes_->resources, surface);
  const std::vector<std::wstring> texts = DrawnTexts(surface);
  // The header is drawn after the rows, so its captions are the last three texts.
  EXPECT_EQ(std::vector<std::wstring>(texts.end() - 3, texts.end()),
            (std::vector<std::wstring>{L"Resource", L"Proficiency", L"Primary Role"}));
  // Without this, a proficiency that is empty both in the record and on screen would pass the
  // comparison above.
  for (const auto& row : expected) EXPECT_FALSE(row[1].empty());
  EXPECT_FLOAT_EQ(panes_->resources.GetContentWidth(), 700);
}

TEST_F(RoleDetail, FivePricesForARoleWithAPriceRecordNoneWithout) {
  panes_->Select(L"CIV");
  const model::RoleRateRecord& rate = *document_.roles_list[1]->rate;
  ASSERT_EQ(panes_->prices.GetVisibleRows()->GetRowCount(), 5u);
  RecordingSurface surface;
  Paint(panes_->prices, surface);
  std::vector<std::wstring> expected;
  // The rows hold pointers to the record's own fields, so the expected texts come from the loaded
  // prices and not from copied numbers.
  const std::pair<const wchar_t*, const s_unit*> rows[] = {{L"Price / Unit", &rate.cost_per_qty},
                                                           {L"Price / Unit2", &rate.cost_per_qty2},
                                                           {L"Price / Unit3", &rate.cost_per_qty3},
                                                           {L"Price / Unit4", &rate.cost_per_qty4},
                                                           {L"Price / Unit5", &rate.cost_per_qty5}};
  for (const auto& [caption, price] : rows) {
    expected.push_back(caption);
    // A price without text leaves only its caption on the surface.
    if (!price->to_text().empty()) expected.push_back(price->to_text());
  }
  expected.push_back(L"Rate Type");
  expected.push_back(L"Price / Unit");
  EXPECT_EQ(DrawnTexts(surface), expected);
  EXPECT_FLOAT_EQ(panes_->prices.GetContentWidth(), 400);
  // A role without a price record: the header only.
  panes_->Select(L"ENG");
  EXPECT_EQ(panes_->prices.GetVisibleRows()->GetRowCount(), 0u);
  RecordingSurface header;
  Paint(panes_->prices, header);
  EXPECT_EQ(DrawnTexts(header), (std::vector<std::wstring>{L"Rate Type", L"Price / Unit"}));
}

TEST_F(RoleDetail, LimitsInFileOrderNotByDate) {
  panes_->Select(L"CIV");
  const model::RoleRecord& civ = *document_.roles_list[1];
  ASSERT_EQ(civ.limits.size(), 3u);
  std::vector<std::vector<std::wstring>> expected;
  // The expected rows are all the limits of the document, so the match below also needs each of
  // them to belong to CIV.
  for (const auto& limit : document_.rolelimit_list)
    expected.push_back({limit->start_date.to_text(), limit->max_qty_per_hr.to_text()});
  // The role itself keeps them latest first.
  EXPECT_NE(civ.limits.front(), document_.rolelimit_list.front().get());
  EXPECT_EQ(Cells(panes_->limits, {5, 205}), expected);
  panes_->Select(L"MGT");
  EXPECT_EQ(panes_->limits.GetVisibleRows()->GetRowCount(), 0u);
  EXPECT_EQ(panes_->resources.GetVisibleRows()->GetRowCount(), 0u);
}

TEST_F(RoleDetail, RowsStayThoseOfTheLastRebuild) {
  panes_->Select(L"CIV");
  RowList& rows = *panes_->table.GetVisibleRows();
  // The flags are cleared directly, not through Select, so no sub-table is rebuilt and the five
  // prices stay until Rebuild is called.
  for (size_t i = 0; i < rows.GetRowCount(); ++i) rows.GetRow(i)->selected = false;
  EXPECT_EQ(panes_->prices.GetVisibleRows()->GetRowCount(), 5u);
  panes_->prices.Rebuild();
  EXPECT_EQ(panes_->prices.GetVisibleRows()->GetRowCount(), 0u);
}

TEST_F(RoleDetail, WithoutRolesOrPartnerTheSubTablesShowOnlyTheirHeaders) {
  document::Document_xer empty(nullptr);
  // A header line and an end mark load as a document without any records.
  ASSERT_TRUE(empty.LoadFromBytes("ERMHDR\t8.2\t2024-01-05 10:00\tProject\tu\tUser\tdb\tPM\tUSD\n%E\n"));
  RolePanes panes(&empty);
  for (const int32_t section : {51632, 50745, 57455, 57537}) {
    panes.detail.SetCurrentSection(GetText(section));
    panes.Select(L"");
    RecordingSurface detail;
    Paint(panes.detail, detail);
    // Four captions and two labels, the same count for each section, as there are no values to
    // show.
    EXPECT_EQ(DrawnTexts(detail).size(), 6u);
    for (View* sub : std::initializer_list<View*>{&panes.resources, &panes.prices, &panes.limits}) {
      EXPECT_EQ(sub->GetVisibleRows()->GetRowCount(), 0u);
      RecordingSurface surface;
      Paint(*sub, surface);
      // The resource table has three header captions and the other two tables have two each.
      EXPECT_LE(DrawnTexts(surface).size(), 3u);
      EXPECT_EQ(sub->GetSelectedRow(), nullptr);
      EXPECT_EQ(sub->GetMovedColumnIndex(), -1);
      EXPECT_EQ(sub->GetClipboardText(), L"");
    }
  }
  RoleDetailView lone(&document_);
  RecordingSurface nothing;
  Paint(lone, nothing);
  EXPECT_TRUE(nothing.Primitives().empty());
  // A null partner is allowed: Rebuild then leaves the table without rows.
  RoleRateTableView orphan(nullptr, &document_);
  orphan.Rebuild();
  EXPECT_EQ(orphan.GetVisibleRows()->GetRowCount(), 0u);
}

TEST_F(RoleDetail, SubTablesFollowTheZoom) {
  for (const float z : {1.0F, 2.0F}) {
    ZoomFactor() = z;
    RoleTableView table(&document_);
    ResourceRoleTableView resources(&table, &document_);
    RoleLimitTableView limits(&table, &document_);
    EXPECT_FLOAT_EQ(resources.GetContentWidth(), 700 * z);
    EXPECT_FLOAT_EQ(limits.GetContentWidth(), 400 * z);
    EXPECT_FLOAT_EQ(resources.GetHeaderHeight(), 18 * z);
    RecordingSurface surface;
    Paint(resources, surface);
    std::vector<int> lefts;
    for (const auto& p : surface.Primitives())
      if (p.kind == RecordedPrimitive::Kind::kText) lefts.push_back(p.rect.left);
    // The table was never rebuilt, so only its three captions are drawn; at zoom 2 they start at
    // 10, 810 and 1210.
    EXPECT_EQ(lefts, (std::vector<int>{static_cast<int>(5 * z), static_cast<int>(405 * z),
                                       static_cast<int>(605 * z)}));
  }
  // A zoom change reaches a table made before it.
  ZoomFactor() = 1.0F;
  RoleRateTableView prices(&panes_->table, &document_);
  ZoomFactor() = 1.5F;
  // UpdateMetrics applies the changed zoom: 400 times 1.5 is 600 for the columns, and 18 times 1.5
  // is 27 for the header.
  prices.UpdateMetrics();
  EXPECT_FLOAT_EQ(prices.GetContentWidth(), 600);
  EXPECT_FLOAT_EQ(prices.GetHeaderHeight(), 27);
}

TEST_F(RoleDetail, AClickSelectsTheSubTableRowUnderThePoint) {
  panes_->Select(L"CIV");
  RoleLimitTableView& limits = panes_->limits;
  RecordingSurface surface;
  Paint(limits, surface);
  // One and a half rows below the header is the middle of the second row, index 1.
  const float y = limits.GetHeaderHeight() + 1.5F * limits.GetRowHeight();
  // The press selects the row yet returns false, while the release returns true; a move with no
  // button down returns false.
  EXPECT_FALSE(limits.OnLButtonDown(0, {50, y}));
  EXPECT_EQ(limits.GetSelectedRow(), limits.GetVisibleRows()->GetRow(1));
  EXPECT_TRUE(limits.OnLButtonUp(0, {50, y}));
  EXPECT_FALSE(limits.OnMouseMove(0, {50, y}));
  // Selected rows paint highlighted, on screen as in print.
  RecordingSurface selected;
  Paint(limits, selected);
  bool fill = false;
  for (const auto& p : selected.Primitives())
    if (p.kind == RecordedPrimitive::Kind::kFillRect && p.fill == ColourSelectionBlue()) fill = true;
  EXPECT_TRUE(fill);
  // A press far below the last of the three rows clears the selection.
  limits.OnLButtonDown(0, {50, 5000});
  EXPECT_EQ(limits.GetSelectedRow(), nullptr);
}

}  // namespace
}  // namespace primavera::view
