// The detail-pane base: the section list it draws, the caption rectangles it
// records and the click that chooses a section.

#include <gtest/gtest.h>

#include "platform/draw/recording_surface.h"
#include "support/english_texts.h"
#include "texts/language_step.h"
#include "viewmodel/linear_scheduling_layout.h"
#include "views/details/detail_view.h"

namespace primavera::view {
namespace {

using platform::draw::RecordedPrimitive;
using platform::draw::RecordingSurface;

// The smallest concrete pane: the list and nothing else.
class ListOnlyPane : public DetailView {
 public:
  ListOnlyPane() : DetailView(nullptr) {}
  ViewKind Kind() const override { return ViewKind::kDetail; }
  void Rebuild() override {}
  void Draw(const FloatRect& client) override { DrawSectionList(client); }
};

struct ScopedZoom {
  explicit ScopedZoom(float zoom) : saved(ZoomFactor()) { ZoomFactor() = zoom; }
  ~ScopedZoom() { ZoomFactor() = saved; }
  float saved;
};

void Paint(DetailView& pane, RecordingSurface& surface, float height, int32_t ox = 0, int32_t oy = 0) {
  pane.GetCanvas().SetOffsets(ox, oy);
  const ViewCanvas::Pass pass(pane.GetCanvas(), surface);
  pane.Draw({0, 0, 800, height});
}

std::unique_ptr<ListOnlyPane> ThreeSections() {
  auto pane = std::make_unique<ListOnlyPane>();
  for (const wchar_t* caption : {L"General", L"Costs", L"Notes"}) pane->AppendSectionCaption(caption);
  pane->SetCurrentSection(L"General");
  return pane;
}

TEST(DetailPane, MetricsFollowTheZoomOfConstruction) {
  ScopedZoom zoom(1.5F);
  ListOnlyPane pane;
  EXPECT_TRUE(pane.IsDetailView());
  EXPECT_FLOAT_EQ(pane.GetListWidth(), 375.0F);
  EXPECT_FLOAT_EQ(pane.GetCaptionHeight(), 36.0F);
  EXPECT_FLOAT_EQ(pane.GetContentHeight(), 9 * 36.0F);
  EXPECT_FLOAT_EQ(pane.GetContentWidth(), 0.0F);
  EXPECT_EQ(pane.GetCurrentSection(), L"");
  EXPECT_TRUE(pane.GetSectionCaptions().empty());
  EXPECT_EQ(pane.GetPartner(), nullptr);
  // A later zoom leaves the list as it was made.
  ZoomFactor() = 2.0F;
  EXPECT_FLOAT_EQ(pane.GetListWidth(), 375.0F);
}

TEST(DetailPane, SectionListHighlightsTheCurrentCaption) {
  ScopedZoom zoom(1.0F);
  auto pane = ThreeSections();
  RecordingSurface surface;
  Paint(*pane, surface, 400);
  std::vector<const RecordedPrimitive*> texts, fills;
  for (const auto& p : surface.Primitives()) {
    if (p.kind == RecordedPrimitive::Kind::kText) texts.push_back(&p);
    if (p.kind == RecordedPrimitive::Kind::kFillRect) fills.push_back(&p);
  }
  ASSERT_EQ(texts.size(), 3u);
  ASSERT_EQ(fills.size(), 2u);
  // The grey list reaches the bottom of a taller client area.
  EXPECT_EQ(fills[0]->rect.right - fills[0]->rect.left, 250);
  EXPECT_EQ(fills[0]->rect.bottom - fills[0]->rect.top, 400);
  EXPECT_EQ(*fills[0]->fill, ColourGrey240());
  // The current caption: blue from y + 1, white bold text.
  EXPECT_EQ(*fills[1]->fill, ColourSelectionBlue());
  EXPECT_EQ(fills[1]->rect.top, 1);
  EXPECT_EQ(fills[1]->rect.bottom, 24);
  EXPECT_EQ(texts[0]->text, L"General");
  EXPECT_EQ(*texts[0]->fill, ColourWhite());
  EXPECT_TRUE(texts[0]->font.bold);
  EXPECT_EQ(texts[0]->font.height, 15);
  // The others: black, regular, 10 pixels in, one caption row down each.
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_EQ(*texts[i]->fill, ColourBlack());
    EXPECT_FALSE(texts[i]->font.bold);
    EXPECT_EQ(texts[i]->rect.left, 10);
    EXPECT_EQ(texts[i]->rect.top, static_cast<int>(24 * i));
  }
}

TEST(DetailPane, GreyListReachesTheLastCaptionOfALongList) {
  ScopedZoom zoom(1.0F);
  ListOnlyPane pane;
  for (int i = 0; i < 20; ++i) pane.AppendSectionCaption(L"S" + std::to_wstring(i));
  RecordingSurface surface;
  Paint(pane, surface, 100);
  const auto& fill = surface.Primitives().front();
  ASSERT_EQ(fill.kind, RecordedPrimitive::Kind::kFillRect);
  EXPECT_EQ(fill.rect.bottom - fill.rect.top, 20 * 24);
}

TEST(DetailPane, ACurrentSectionOfNoCaptionHighlightsNone) {
  ScopedZoom zoom(1.0F);
  auto pane = ThreeSections();
  pane->SetCurrentSection(L"general");  // case counts
  RecordingSurface surface;
  Paint(*pane, surface, 300);
  for (const auto& p : surface.Primitives()) {
    if (p.kind == RecordedPrimitive::Kind::kFillRect) {
      EXPECT_NE(*p.fill, ColourSelectionBlue());
    }
  }
}

TEST(DetailPane, TwoCaptionsOfOneTextAreBothHighlighted) {
  ScopedZoom zoom(1.0F);
  ListOnlyPane pane;
  for (const wchar_t* caption : {L"Notes", L"General", L"Notes"}) pane.AppendSectionCaption(caption);
  pane.SetCurrentSection(L"Notes");
  RecordingSurface surface;
  Paint(pane, surface, 300);
  int blue = 0;
  for (const auto& p : surface.Primitives())
    if (p.kind == RecordedPrimitive::Kind::kFillRect && *p.fill == ColourSelectionBlue()) ++blue;
  EXPECT_EQ(blue, 2);
}

TEST(DetailPane, AClickChoosesTheCaptionUnderThePoint) {
  ScopedZoom zoom(1.0F);
  struct Case {
    FloatPoint point;
    int32_t scroll_y;
    const wchar_t* current;
  };
  const Case cases[] = {
      {{100, 30}, 0, L"Costs"},
      {{0, 0}, 0, L"General"},
      {{250, 71}, 0, L"Notes"},
      {{100, 24}, 0, L"General"},  // the border belongs to the upper caption
      {{100, 48}, 0, L"Costs"},
      {{100, 80}, 0, L"General"},  // below the last caption
      {{251, 30}, 0, L"General"},  // right of the list
      {{100, 10}, 40, L"Notes"},   // scrolled: content y is 50
      {{-1, 10}, 0, L"General"},
  };
  for (const Case& c : cases) {
    auto pane = ThreeSections();
    RecordingSurface surface;
    Paint(*pane, surface, 300, 0, c.scroll_y);
    EXPECT_FALSE(pane->OnLButtonUp(0, c.point));
    EXPECT_EQ(pane->GetCurrentSection(), c.current) << c.point.x << "," << c.point.y << " +" << c.scroll_y;
  }
}

TEST(DetailPane, AClickBeforeAnyPaintOrOnNoCaptionsChangesNothing) {
  ScopedZoom zoom(1.0F);
  auto pane = ThreeSections();
  EXPECT_FALSE(pane->OnLButtonUp(0, {100, 30}));
  EXPECT_EQ(pane->GetCurrentSection(), L"General");
  ListOnlyPane empty;
  RecordingSurface surface;
  Paint(empty, surface, 300);
  EXPECT_FALSE(empty.OnLButtonUp(0, {0, 0}));
  EXPECT_EQ(empty.GetCurrentSection(), L"");
  // Captions appended after the last paint are not hit until the next one.
  empty.AppendSectionCaption(L"General");
  EXPECT_FALSE(empty.OnLButtonUp(0, {5, 5}));
  EXPECT_EQ(empty.GetCurrentSection(), L"");
}

// A layout keeps its tab as written: the English name of the shipped
// layouts or the caption of the language it was saved in. Either opens the
// section in every language; a name of no section opens General.
TEST(DetailPane, AStoredTabOpensItsSectionInEveryLanguage) {
  constexpr int32_t kGeneral = 51632, kStatus = 51945, kCodes = 51634;
  struct Case {
    const wchar_t* stored;  // nullptr: the caption of `expected` in the language
    int32_t expected;
  };
  const Case cases[] = {
      {L"General", kGeneral}, {L"Status", kStatus}, {L"Codes", kCodes},       {nullptr, kStatus},
      {nullptr, kCodes},      {L"Nonesuch", kGeneral}, {L"status", kGeneral},
  };
  for (const wchar_t* language : {L"ENU", L"DEU", L"FRA", L"JPN"}) {
    SelectInterfaceLanguage(Translator::GetInstance(), language, 0);
    for (const Case& c : cases) {
      ListOnlyPane pane;
      for (const int32_t text : {kStatus, kGeneral, kCodes}) pane.AppendSection(text);
      pane.SetCurrentSection(GetText(kCodes));
      const std::wstring stored = c.stored != nullptr ? c.stored : GetText(c.expected);
      pane.OpenStoredSection(stored);
      EXPECT_EQ(pane.GetCurrentSection(), GetText(c.expected)) << language << " " << stored;
    }
  }
  SelectInterfaceLanguage(Translator::GetInstance(), L"ENU", 0);
  // A captions-only pane without General opens its first section.
  ListOnlyPane plain;
  for (const wchar_t* caption : {L"Costs", L"Notes"}) plain.AppendSectionCaption(caption);
  plain.OpenStoredSection(L"General");
  EXPECT_EQ(plain.GetCurrentSection(), L"Costs");
}

}  // namespace
}  // namespace primavera::view
