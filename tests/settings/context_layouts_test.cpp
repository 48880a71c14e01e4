/*
 * Checks how a document context keeps its activity layouts, filters and Gantt bars consistent. The
 * fixture gives the context a stub document; tests set its flags and the availability of catalogue
 * fields, add layouts and filters, and then call the operation under test. The context owns what
 * is added, while the tests hold raw pointers that are valid only until the object is deleted.
 * Much of the checking is about references: deleting a filter must also clear it from layouts,
 * bars and histogram settings, and removing the current layout must select another.
 */
#include <gtest/gtest.h>

#include "catalog/field_catalog.h"
#include "settings/document_context.h"
#include "support/english_texts.h"
#include "viewmodel/gantt_bars.h"
#include "viewmodel/group_sort.h"
#include "viewmodel/layout_kinds.h"
#include "values/translator.h"

namespace {
using namespace primavera;
using view::ActivityLayout;
using view::FilterDefinition;

// A spreadsheet-like document whose answers the test sets.
class SheetDocument : public document::Document {
 public:
  // Both load functions report failure and LinkRecords() does nothing, so the document holds only
  // what its constructor sets up. The flags are read at each call, so a test can change them after
  // the context has taken the document.
  explicit SheetDocument(DocumentContext* context) : Document(context) {}
  bool LoadFromNarrowPath(const std::string&) override { return false; }
  bool LoadFromPath(const std::wstring&) override { return false; }
  void LinkRecords() override {}
  bool IsXLS() const override { return xls; }
  bool IsProgressDataMissing() const override { return progress_missing; }
  bool HasStartFinishColumns() const override { return start_finish; }

  bool xls = false;
  bool progress_missing = false;
  bool start_finish = false;
};

class ContextLayouts : public ::testing::Test {
 protected:
  // The raw pointer is taken before the move, which leaves doc empty. The context owns the
  // document from then on.
  void SetUp() override {
    primavera::testing::UseEnglishTexts();
    auto doc = std::make_unique<SheetDocument>(&context_);
    document_ = doc.get();
    context_.SetDocument(std::move(doc));
  }

  // A group_field of 0 means no grouping. The returned pointer belongs to the context.
  view::Layout* AddActivityLayout(const std::wstring& name, int32_t group_field = 0) {
    auto layout = ActivityLayout::Create(document_);
    layout->SetName(name);
    if (group_field) layout->GetGroupSortBy()->AddGroupBy(group_field);
    return context_.AddLayout(DocumentContext::ActivityLayouts, std::move(layout));
  }

  // The lookup gives a const descriptor, so the change goes through Editable(). A failed ASSERT
  // leaves only this helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the
  // test as well.
  void SetAvailable(int32_t field_id, bool available) {
    FieldCatalog& catalog = *document_->field_catalog;
    const FieldDescriptor* field = catalog.FindField(field_id);
    ASSERT_NE(field, nullptr) << field_id;
    catalog.Editable(field)->available = available;
  }

  // The list holds owning pointers, so the returned address stays valid when more filters are
  // added.
  FilterDefinition* AddActivityFilter(const std::wstring& name, const std::wstring& id) {
    auto filter = FilterDefinition::Create(name);
    filter->SetId(id);
    context_.activity_filters.push_back(std::move(filter));
    return context_.activity_filters.back().get();
  }

  DocumentContext context_;
  SheetDocument* document_ = nullptr;
};

TEST_F(ContextLayouts, TheCurrentLayoutIsTheFirstOfItsName) {
  EXPECT_EQ(context_.GetCurrentActivityLayout(), nullptr);
  // Nothing selects this layout. It becomes current because its name is the one the context starts
  // with; of two with that name, the first counts.
  view::Layout* first = AddActivityLayout(L"Default Activities");
  AddActivityLayout(L"Default Activities");
  EXPECT_EQ(context_.GetCurrentActivityLayout(), first);
  first->SetFilePath(L"/data/Layouts/DEFAULT/a.xml");
  EXPECT_EQ(context_.FindLayoutByFilePath(L"/data/Layouts/DEFAULT/a.xml"), first);
  // The second layout has this name, so a null result shows that the search compares file paths
  // and not names.
  EXPECT_EQ(context_.FindLayoutByFilePath(L"Default Activities"), nullptr);

  // Ownership passes to the caller, so the layout is still alive when its address is compared
  // below.
  std::unique_ptr<view::Layout> taken = context_.RemoveLayout(first);
  EXPECT_EQ(taken.get(), first);
  EXPECT_EQ(context_.GetLayouts(DocumentContext::ActivityLayouts).size(), 1u);
  context_.DeleteAssignmentLayoutAt(5);  // out of range: nothing
}

TEST_F(ContextLayouts, LayoutsGroupedByAMissingFieldGoAndTheFirstOtherBecomesCurrent) {
  // Field 131 is made available explicitly, so that "By Code" survives whatever the catalogue's
  // initial state is.
  const int32_t wbs_field = 131;
  ASSERT_NO_FATAL_FAILURE(SetAvailable(wbs_field, true));
  AddActivityLayout(L"By Code", wbs_field);
  view::Layout* unusable = AddActivityLayout(L"Default Activities", 139);
  ASSERT_NO_FATAL_FAILURE(SetAvailable(139, false));
  AddActivityLayout(L"Unknown field", 987654);  // not in the catalogue: never makes a layout unusable
  // The current layout has to be the one about to go, or the switch to "By Code" would prove
  // nothing.
  ASSERT_EQ(context_.GetCurrentActivityLayout(), unusable);

  context_.RemoveUnusableActivityLayouts();
  const auto& list = context_.GetLayouts(DocumentContext::ActivityLayouts);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]->GetName(), L"By Code");
  EXPECT_EQ(list[1]->GetName(), L"Unknown field");
  EXPECT_EQ(context_.GetCurrentActivityLayoutName(), L"By Code");
}

TEST_F(ContextLayouts, DeletingAFilterLeavesNoSelectionPointingAtIt) {
  FilterDefinition* normal = AddActivityFilter(L"Normal", L"-100");
  AddActivityFilter(L"Other", L"-101");
  view::Layout* layout = AddActivityLayout(L"Default Activities");
  // The same filter goes in twice, so removing only the first match would leave one entry behind.
  auto selection = view::FilterSelection::Create(0);
  selection->AddFilter(normal);
  selection->AddFilter(normal);
  layout->SetFilters(std::move(selection));
  // A bar has a filter selection of its own, apart from the layout's, and both must lose the
  // filter.
  view::GanttBar* bar = layout->GetGanttBars()->AddBar(L"Bar", 85, 73, true, false, false, 1);
  bar->filters = view::FilterSelection::Create(1);
  bar->filters->AddFilter(normal);

  EXPECT_EQ(context_.FindActivityFilterById(L"-100"), normal);
  // From here on normal points at a deleted object and must not be followed. The filter still
  // counted at the end is "Other".
  context_.DeleteActivityFilter(normal);
  EXPECT_EQ(context_.FindActivityFilterById(L"-100"), nullptr);
  EXPECT_TRUE(layout->GetFilters()->filters.empty());
  EXPECT_TRUE(bar->filters->filters.empty());
  EXPECT_EQ(context_.activity_filters.size(), 1u);
}

TEST_F(ContextLayouts, AStackedFilterGoesWithEveryEntryOfItsIdAndItsDefinitionOnce) {
  view::Layout* layout = AddActivityLayout(L"Default Activities");
  // Two entries share one id, each added with its own definition. Deleting through the first must
  // remove both, and also the reference held by the layout's histogram settings.
  for (int k = 0; k < 2; ++k) {
    auto filter = FilterDefinition::Create(L"Crew");
    filter->SetId(L"0b7f3c9e-2d4a-4c1b-9e8f-1a2b3c4d5e6f");
    auto entry = view::StackedFilter::Create(L"Crew", MakeColour(1, 2, 3), 100, nullptr);
    context_.AddResourceStackedFilter(std::move(entry), std::move(filter));
  }
  view::StackedFilter* first = context_.GetResourceStackedFilters().front().get();
  layout->GetHistogramSettings()->by_resource_stacked.AddFilter(first);
  ASSERT_EQ(context_.FindResourceStackedFilterById(L"0b7f3c9e-2d4a-4c1b-9e8f-1a2b3c4d5e6f"), first);

  context_.DeleteResourceStackedFilter(first);
  EXPECT_TRUE(context_.GetResourceStackedFilters().empty());
  EXPECT_TRUE(layout->GetHistogramSettings()->by_resource_stacked.filter_list.empty());
}

TEST_F(ContextLayouts, ASpreadsheetWithoutProgressGetsOneStartFinishBarThatIsNeverStored) {
  // The extra bar is expected with all three flags set; the second half of the test turns one of
  // them off again.
  document_->xls = true;
  document_->progress_missing = true;
  document_->start_finish = true;
  FilterDefinition* normal = AddActivityFilter(Translator::GetInstance().GetText(3135), L"-100");
  view::Layout* layout = AddActivityLayout(L"Default Activities");
  view::GanttBarList& bars = *layout->GetGanttBars();
  bars.AddBar(L"Remaining Work", 85, 73, true, false, false, 1);
  bars.AddBar(L"Baseline", 207, 206, true, false, false, 1);

  context_.AdaptActivityBarsToSpreadsheet();
  // Two bars were added above, and the third comes from the call. "Remaining Work" is hidden,
  // while the baseline bar stays visible.
  ASSERT_EQ(bars.GetBarCount(), 3u);
  EXPECT_TRUE(bars.GetBar(0)->suppressed);
  EXPECT_FALSE(bars.GetBar(1)->suppressed);
  const view::GanttBar& added = *bars.GetBar(2);
  EXPECT_EQ(added.name, L"universal_star_finish_bar");
  EXPECT_EQ(added.bar_timescale, 3);
  EXPECT_EQ(added.start_field, 85);
  EXPECT_EQ(added.end_field, 73);
  EXPECT_TRUE(added.document_only);
  EXPECT_EQ(ColourToColorref(added.middle_shape->colour), ColourToColorref(MakeColour(121, 188, 255)));
  ASSERT_EQ(added.filters->filters.size(), 1u);  // no "Level of Effort" filter here
  EXPECT_EQ(added.filters->filters[0], normal);
  EXPECT_EQ(added.filters->combine_mode, 1);

  document_->start_finish = false;
  // Without start and finish columns there is nothing left to show: the second pass also hides the
  // baseline bar and the one added earlier. The loop takes the count afresh and so covers however
  // many bars there are.
  context_.AdaptActivityBarsToSpreadsheet();
  for (size_t k = 0; k < bars.GetBarCount(); ++k) EXPECT_TRUE(bars.GetBar(k)->suppressed) << k;
}

TEST_F(ContextLayouts, OtherDocumentsKeepTheirBarsAndBaselineDatesNeedBothEnds) {
  view::Layout* layout = AddActivityLayout(L"Default Activities");
  layout->GetGanttBars()->AddBar(L"Remaining Work", 85, 73, true, false, false, 1);
  // The stub's flags all start as false, so this document is not a spreadsheet and its bars must
  // stay untouched.
  context_.AdaptActivityBarsToSpreadsheet();  // progress data present
  EXPECT_FALSE(layout->GetGanttBars()->GetBar(0)->suppressed);

  // All listed fields are switched off first, so the result depends only on the two turned on
  // again. With 230 alone the answer is false; adding 229 makes it true.
  for (int32_t id : {207, 206, 230, 229, 253, 252, 261, 260}) ASSERT_NO_FATAL_FAILURE(SetAvailable(id, false));
  ASSERT_NO_FATAL_FAILURE(SetAvailable(230, true));
  document_->xls = true;
  EXPECT_FALSE(context_.SpreadsheetHasBaselineDates());
  ASSERT_NO_FATAL_FAILURE(SetAvailable(229, true));
  EXPECT_TRUE(context_.SpreadsheetHasBaselineDates());
  // The same fields are still available, so the answer turns false only because the document is no
  // longer a spreadsheet.
  document_->xls = false;
  EXPECT_FALSE(context_.SpreadsheetHasBaselineDates());
}

}  // namespace
