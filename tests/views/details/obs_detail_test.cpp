// The OBS detail pane and the responsibility table over the OBS table of a
// small file with a missing parent, a loop and a self-parent among its
// elements, and WBS elements naming present and absent OBS elements.

#include <gtest/gtest.h>

#include <algorithm>

#include "model/records.h"
#include "platform/draw/recording_surface.h"
#include "support/test_document.h"
#include "values/translator.h"
#include "viewmodel/linear_scheduling_layout.h"
#include "views/details/obs_detail_view.h"
#include "views/details/obs_responsibility_table_view.h"
#include "views/tables/obs_table_view.h"
#include "views/tables/table_fixture.h"

namespace primavera::view {
namespace {

using platform::draw::RecordedPrimitive;
using platform::draw::RecordingSurface;
using testing::DrawnTexts;
using testing::LoadXer;
using testing::ScopedTableSettings;

void Paint(View& view, RecordingSurface& surface, float width = 1000, float height = 400, int32_t oy = 0) {
  view.GetCanvas().SetOffsets(0, oy);
  const ViewCanvas::Pass pass(view.GetCanvas(), surface);
  view.Draw({0, 0, width, height});
}

// The texts as laid out on one line each, which is what the pane shows.
std::vector<std::wstring> ShownTexts(const RecordingSurface& surface) {
  std::vector<std::wstring> shown;
  for (const auto& p : surface.Primitives()) {
    if (p.kind != RecordedPrimitive::Kind::kText) continue;
    std::wstring line;
    for (const auto& laid : p.lines) line += laid.text;
    shown.push_back(line);
  }
  return shown;
}

const RecordedPrimitive* FindText(const RecordingSurface& surface, const std::wstring& text) {
  for (const auto& p : surface.Primitives())
    if (p.kind == RecordedPrimitive::Kind::kText && p.text == text) return &p;
  return nullptr;
}

// The panes as the frame makes them.
struct OBSPanes {
  explicit OBSPanes(document::Document* document)
      : table(document), detail(document), responsibility(&table, document) {
    detail.SetPartner(&table);
    detail.AppendSectionCaption(GetText(51632));
    detail.AppendSectionCaption(GetText(30572));
    detail.SetCurrentSection(GetText(51632));
    table.Rebuild();
  }
  // Selects the element's row as a click would.
  void Select(const std::wstring& name) {
    RowList& rows = *table.GetVisibleRows();
    for (size_t i = 0; i < rows.GetRowCount(); ++i)
      rows.GetRow(i)->selected = rows.GetRow(i)->GetOBS()->obs_name.to_text() == name;
  }
  OBSTableView table;
  OBSDetailView detail;
  OBSResponsibilityTableView responsibility;
};

class OBSDetail : public ::testing::Test {
 protected:
  void SetUp() override {
    document = LoadXer(PLANDECK_FIXTURES_DIR "/obs_tree.xer");
    ASSERT_NE(document, nullptr);
    panes = std::make_unique<OBSPanes>(document.get());
  }
  ScopedTableSettings settings;
  std::unique_ptr<document::Document_xer> document;
  std::unique_ptr<OBSPanes> panes;
};

TEST_F(OBSDetail, ShowsNameAndDescriptionOfTheSelectedElement) {
  struct Case {
    const wchar_t* selected;
    const wchar_t* name;
    const wchar_t* description;
  };
  const Case cases[] = {
      {L"", L"", L""},
      // The reader ends each converted line with a line feed.
      {L"Engineering", L"Engineering", L"Plain & simple "},
      {L"Orphan", L"Orphan", L"Parent is not in the file "},
      {L"Field Crews", L"Field Crews", L""},
      {L"Enterprise", L"Enterprise", L"Line one Line two "},  // from HTML, on one line
  };
  for (const Case& c : cases) {
    panes->Select(c.selected);
    RecordingSurface surface;
    Paint(panes->detail, surface);
    // The section list, then the two labels and the two values (an empty
    // text leaves no trace on the surface).
    std::vector<std::wstring> expected{L"General", L"Responsibility", L"OBS Name:", L"OBS Description:", c.name,
                                       c.description};
    std::erase(expected, L"");
    EXPECT_EQ(ShownTexts(surface), expected) << c.selected;
  }
}

TEST_F(OBSDetail, LabelsAndValuesSitRightOfTheList) {
  struct Case {
    float zoom;
    int32_t language;
    float label;
  };
  for (const Case c : {Case{1.0F, Translator::kEnglish, 120}, Case{1.5F, Translator::kEnglish, 120},
                       Case{1.0F, Translator::kSpanish, 200}}) {
    ZoomFactor() = c.zoom;
    Translator::GetInstance().language = c.language;
    OBSDetailView detail(document.get());
    detail.SetPartner(&panes->table);
    panes->Select(L"Engineering");
    RecordingSurface surface;
    Paint(detail, surface);
    Translator::GetInstance().language = Translator::kEnglish;
    const float z = c.zoom, L = 250 * z + 30 * z, C = c.label * z;
    std::vector<const RecordedPrimitive*> texts;
    for (const auto& p : surface.Primitives())
      if (p.kind == RecordedPrimitive::Kind::kText) texts.push_back(&p);
    ASSERT_EQ(texts.size(), 4u);
    const float lefts[] = {L, L + C + 10 * z + 200 * z + 20 * z, L + C + 10 * z,
                           L + C + 10 * z + 200 * z + 20 * z + C + 10 * z};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(texts[i]->rect.left, static_cast<int>(lefts[i])) << i << " zoom " << z;
    EXPECT_NE(texts[0]->flags & platform::draw::kTextRight, 0u);
    EXPECT_NE(texts[2]->flags & platform::draw::kTextWordEllipsis, 0u);
    EXPECT_TRUE(texts[2]->font.bold);
    EXPECT_FALSE(texts[0]->font.bold);
    EXPECT_EQ(texts[2]->rect.bottom - texts[2]->rect.top, static_cast<int>(24 * z));
    // The grey line under the row runs to 30 × zoom short of the right edge.
    bool line = false;
    for (const auto& p : surface.Primitives())
      if (p.kind == RecordedPrimitive::Kind::kPolyline && p.pen && p.pen->colour == ColourGrey200()) {
        line = true;
        ASSERT_EQ(p.points.size(), 2u);
        EXPECT_EQ(p.points[0].x, static_cast<int>(L));
        EXPECT_EQ(p.points[0].y, static_cast<int>(24 * z));
        EXPECT_EQ(p.points[1].x, static_cast<int>(1000 - 30 * z));
      }
    EXPECT_TRUE(line);
  }
}

// The list keeps the zoom of construction; the labels read it at each draw.
TEST_F(OBSDetail, AfterAZoomChangeTheListStaysAndTheLabelsMove) {
  panes->Select(L"Engineering");
  ZoomFactor() = 2.0F;
  RecordingSurface surface;
  Paint(panes->detail, surface);
  const RecordedPrimitive& list = surface.Primitives().front();
  ASSERT_EQ(list.kind, RecordedPrimitive::Kind::kFillRect);
  EXPECT_EQ(list.rect.right - list.rect.left, 250);
  const RecordedPrimitive* label = FindText(surface, L"OBS Name:");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->rect.left, 250 + 60);
  EXPECT_EQ(label->font.height, 15);
}

TEST_F(OBSDetail, WithoutPartnerNothingIsDrawn) {
  OBSDetailView detail(document.get());
  detail.AppendSectionCaption(L"General");
  RecordingSurface surface;
  Paint(detail, surface);
  EXPECT_TRUE(surface.Primitives().empty());
  OBSResponsibilityTableView responsibility(nullptr, document.get());
  responsibility.Rebuild();
  EXPECT_EQ(responsibility.GetVisibleRows()->GetRowCount(), 0u);
}

TEST_F(OBSDetail, ResponsibilityListsTheWBSOfTheSelectedElementInFileOrder) {
  OBSResponsibilityTableView& table = panes->responsibility;
  panes->Select(L"Engineering");
  table.Rebuild();
  ASSERT_EQ(table.GetVisibleRows()->GetRowCount(), 2u);
  RecordingSurface surface;
  Paint(table, surface);
  const std::vector<std::wstring> texts = DrawnTexts(surface);
  const std::vector<std::wstring> names{L"OBS Project", L"Construction of the main building with a long name"};
  for (const std::wstring& name : names) EXPECT_NE(std::find(texts.begin(), texts.end(), name), texts.end());
  EXPECT_LT(std::find(texts.begin(), texts.end(), names[0]), std::find(texts.begin(), texts.end(), names[1]));
  EXPECT_EQ(texts[texts.size() - 2], L"Project ID / WBS Code");
  EXPECT_EQ(texts.back(), L"Project Name / WBS Name");
  // The rows stay those of the last Rebuild until the next one.
  panes->Select(L"Field Crews");
  EXPECT_EQ(table.GetVisibleRows()->GetRowCount(), 2u);
  table.Rebuild();
  ASSERT_EQ(table.GetVisibleRows()->GetRowCount(), 1u);
  EXPECT_EQ(table.GetVisibleRows()->GetRow(0)->GetWBS()->wbs_name.to_text(), L"Design");
  // An element responsible for nothing, and no selection: the header only.
  for (const wchar_t* name : {L"Orphan", L""}) {
    panes->Select(name);
    table.Rebuild();
    EXPECT_EQ(table.GetVisibleRows()->GetRowCount(), 0u);
    RecordingSurface empty;
    Paint(table, empty);
    EXPECT_EQ(DrawnTexts(empty).size(), 2u);
  }
  EXPECT_EQ(table.GetClipboardText(), L"");
}

TEST_F(OBSDetail, ResponsibilityRowsAreChosenByAClick) {
  OBSResponsibilityTableView& table = panes->responsibility;
  panes->Select(L"Engineering");
  table.Rebuild();
  const float H = table.GetHeaderHeight(), R = table.GetRowHeight();
  // Before a paint no row has a rectangle, so nothing is hit.
  EXPECT_FALSE(table.OnLButtonDown(0, {0, 0}));
  EXPECT_EQ(table.GetSelectedRow(), nullptr);
  RecordingSurface surface;
  Paint(table, surface);
  EXPECT_FALSE(table.OnLButtonDown(0, {100, H + R + R / 2}));
  ASSERT_NE(table.GetSelectedRow(), nullptr);
  EXPECT_EQ(table.GetSelectedRow()->position, 1);
  EXPECT_TRUE(table.OnLButtonUp(0, {100, H + R + R / 2}));
  EXPECT_FALSE(table.OnLButtonDown(0, {100, H + 5 * R}));
  EXPECT_EQ(table.GetSelectedRow(), nullptr);
}

TEST_F(OBSDetail, ResponsibilityTableFollowsTheZoom) {
  panes->Select(L"Engineering");
  for (const float z : {1.0F, 2.0F}) {
    ZoomFactor() = z;
    OBSResponsibilityTableView& table = panes->responsibility;
    table.UpdateMetrics();
    table.Rebuild();
    EXPECT_FLOAT_EQ(table.GetHeaderHeight(), 18 * z);
    EXPECT_FLOAT_EQ(table.GetRowHeight(), 18 * z);
    EXPECT_FLOAT_EQ(table.GetContentWidth(), 600 * z);
    RecordingSurface surface;
    Paint(table, surface);
    const RecordedPrimitive* code = FindText(surface, L"Project Name / WBS Name");
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->rect.left, static_cast<int>(300 * z + 5 * z));
    EXPECT_EQ(code->font.height, static_cast<int>(15 * z));
    const RecordedPrimitive* name = FindText(surface, L"OBS Project");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->rect.top, static_cast<int>(18 * z));
    EXPECT_EQ(name->font.height, static_cast<int>(15 * z));
  }
}

// Many WBS elements under one OBS element: only a screen of rows is painted.
TEST(OBSResponsibility, PaintsOnlyTheRowsInTheScrolledRange) {
  ScopedTableSettings settings;
  primavera::testing::TestDocument document;
  auto* obs = document.obs_list.emplace_back(std::make_unique<model::OBSRecord>()).get();
  obs->obs_name = L"Owner";
  for (int i = 0; i < 5000; ++i) {
    auto* wbs = document.projwbs_list.emplace_back(std::make_unique<model::WBSRecord>()).get();
    wbs->wbs_name = L"W" + std::to_wstring(i);
    obs->AddWBS(wbs);
  }
  OBSTableView table(&document);
  table.Rebuild();
  ASSERT_EQ(table.GetVisibleRows()->GetRowCount(), 1u);
  table.GetVisibleRows()->GetRow(0)->selected = true;
  OBSResponsibilityTableView responsibility(&table, &document);
  responsibility.Rebuild();
  ASSERT_EQ(responsibility.GetVisibleRows()->GetRowCount(), 5000u);
  EXPECT_FLOAT_EQ(responsibility.GetContentHeight(), 18 + 5000 * 18);
  RecordingSurface surface;
  Paint(responsibility, surface, 600, 180, 18 * 2000);
  const std::vector<std::wstring> texts = DrawnTexts(surface);
  EXPECT_LT(texts.size(), 2u * 12 + 2);
  EXPECT_NE(std::find(texts.begin(), texts.end(), L"W2000"), texts.end());
  EXPECT_EQ(std::find(texts.begin(), texts.end(), L"W1998"), texts.end());
}

// Elements whose parents are missing, loop or name themselves are placed at
// the top and shown in the pane like any other; an empty document shows the
// labels, the list and the header.
TEST_F(OBSDetail, BadTreesAndEmptyDocumentsAreShownAsFarAsTheyExist) {
  std::vector<std::wstring> names;
  RowList& rows = *panes->table.GetVisibleRows();
  for (size_t i = 0; i < rows.GetRowCount(); ++i) names.push_back(rows.GetRow(i)->GetOBS()->obs_name.to_text());
  EXPECT_EQ(names.size(), document->obs_list.size());
  for (const wchar_t* name : {L"Orphan", L"Loop A", L"Loop B", L"Self Parent"}) {
    panes->Select(name);
    RecordingSurface surface;
    Paint(panes->detail, surface);
    EXPECT_NE(FindText(surface, name), nullptr) << name;
    panes->responsibility.Rebuild();
    EXPECT_EQ(panes->responsibility.GetVisibleRows()->GetRowCount(), 0u);
  }

  primavera::testing::TestDocument empty;
  OBSPanes blank(&empty);
  EXPECT_EQ(blank.table.GetVisibleRows()->GetRowCount(), 0u);
  blank.responsibility.Rebuild();
  RecordingSurface surface;
  Paint(blank.detail, surface);
  EXPECT_EQ(DrawnTexts(surface),
            (std::vector<std::wstring>{L"General", L"Responsibility", L"OBS Name:", L"OBS Description:"}));
  RecordingSurface header;
  Paint(blank.responsibility, header);
  EXPECT_EQ(DrawnTexts(header).size(), 2u);

  // Child lists that come back round (as a damaged file could leave them)
  // end: each element is shown once at most.
  primavera::testing::TestDocument looped;
  auto* a = looped.obs_list.emplace_back(std::make_unique<model::OBSRecord>()).get();
  auto* b = looped.obs_list.emplace_back(std::make_unique<model::OBSRecord>()).get();
  a->obs_name = L"A";
  b->obs_name = L"B";
  // Kept as HTML (the file readers convert it; a hand-made record may not).
  b->obs_descr = L"<HTML><BODY><P>first</P><P>second</P></BODY></HTML>";
  a->obs_descr = L"plain <b>not html</b>";
  a->AddChild(b);
  b->AddChild(a);
  b->parent = a;
  OBSPanes loop(&looped);
  EXPECT_EQ(loop.table.GetVisibleRows()->GetRowCount(), 2u);
  loop.Select(L"B");
  RecordingSurface drawn;
  Paint(loop.detail, drawn);
  EXPECT_NE(FindText(drawn, L"B"), nullptr);
  EXPECT_NE(FindText(drawn, L"first second "), nullptr);
  loop.Select(L"A");
  RecordingSurface plain;
  Paint(loop.detail, plain);
  EXPECT_NE(FindText(plain, L"plain <b>not html</b>"), nullptr);
}

}  // namespace
}  // namespace primavera::view
