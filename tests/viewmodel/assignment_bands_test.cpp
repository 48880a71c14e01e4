// Bands of the assignment table: titles, units under their unit of measure,
// durations and cached period totals.

#include <gtest/gtest.h>

#include "catalog/field_catalog.h"
#include "model/records.h"
#include "support/english_texts.h"
#include "support/test_document.h"
#include "values/display_settings.h"
#include "values/unit_values.h"
#include "viewmodel/assignment_group_items.h"
#include "viewmodel/group_sort.h"
#include "viewmodel/row.h"

namespace primavera::view {
namespace {

// 743 is the total the cases add up; the other two are read only where a band must answer null.
constexpr int32_t kAtCompletionUnits = 743, kUnitsPercent = 737, kActualDuration = 697;

// An assignment row whose period values are counted.
class CountingRow final : public Row {
 public:
  // Does not own the record; the document that created it must outlive the row.
  explicit CountingRow(model::AssignmentRecord* assignment) : assignment_(assignment) {}
  model::AssignmentRecord* GetAssignment() const override { return assignment_; }
  // Answers every field, date and period with the same 3.0, so the count of calls is the only
  // thing that tells a cached total from a fresh one. The returned pointer refers to a member and
  // is valid as long as the row.
  const s_val* GetPeriodValue(int32_t, s_date, int32_t) override {
    ++reads;
    return &value_;
  }
  int reads = 0;

 private:
  model::AssignmentRecord* assignment_;
  s_unit value_{3.0, Work};
};

// Builds bands from in-memory records. Each case sets the level's field first, then creates
// resources, assignments and a band over them. Bands are locals of a case, so they are destroyed
// before the document and level whose addresses they were given.
class AssignmentBandsTest : public ::testing::Test {
 protected:
  AssignmentBandsTest() {
    testing::UseEnglishTexts();
    level_.document = &document_;
  }
  // Type code 2 marks a material, 0 a resource measured in hours. A null unit leaves the resource
  // without a unit of measure.
  model::ResourceRecord* Resource(bool material, const wchar_t* unit) {
    model::ResourceRecord* resource = document_.CreateResource();
    resource->rsrc_type.code = material ? 2 : 0;
    if (unit) {
      model::UnitOfMeasureRecord* measure = document_.CreateUnitOfMeasure();
      measure->unit_abbrev = s_string(unit);
      resource->unit_of_measure = measure;
    }
    return resource;
  }
  model::AssignmentRecord* Assignment(model::ResourceRecord* resource, double units) {
    model::AssignmentRecord* assignment = document_.CreateAssignment();
    assignment->resource = resource;
    // The amount is stored as Work even for materials, so a Quantity result can only come from the
    // band looking at the resource.
    assignment->total_qty = s_unit(units, Work);
    return assignment;
  }
  // Takes over the item and wraps each record in a row of its own; the records stay with the
  // document, so one record may appear in several bands.
  std::unique_ptr<GroupRow> Band(std::unique_ptr<AssignmentGroupItem> item,
                                 std::initializer_list<model::AssignmentRecord*> assignments) {
    auto band = GroupRow::Create(std::move(item));
    for (model::AssignmentRecord* a : assignments) band->AddChild(AssignmentRow::Create(a));
    return band;
  }
  // The cast is unchecked: pass only values of fields that hold units.
  int32_t DisplayKind(const s_val* value) { return static_cast<const s_unit*>(value)->display_kind; }

  ScopedDisplaySettings settings_;
  testing::TestDocument document_;
  GroupBy level_;
};

TEST_F(AssignmentBandsTest, ResourceBandsSumHoursOrTheMaterialsUnits) {
  level_.field_id = 671;
  model::ResourceRecord* labour = Resource(false, nullptr);
  labour->rsrc_name = s_string(L"Welder");
  auto labour_band = Band(AssignmentGroupItem::CreateForResource(labour->rsrc_name, &level_, &document_, labour),
                          {Assignment(labour, 8), Assignment(labour, 4)});
  EXPECT_EQ(labour_band->GetTitle(), L"Welder");
  // 8 + 4 = 12 hours, kept as Work because the resource is not a material.
  EXPECT_DOUBLE_EQ(labour_band->GetValue(kAtCompletionUnits)->as_double(), 12.0);
  EXPECT_EQ(DisplayKind(labour_band->GetValue(kAtCompletionUnits)), Work);

  model::ResourceRecord* concrete = Resource(true, L"m3");
  auto material_band = Band(AssignmentGroupItem::CreateForResource(s_string(L"C"), &level_, &document_, concrete),
                            {Assignment(concrete, 5)});
  // The 5 was stored as Work; the band turns it into a Quantity and takes the label m3 from the
  // resource's unit of measure.
  const s_val* units = material_band->GetValue(kAtCompletionUnits);
  EXPECT_EQ(DisplayKind(units), Quantity);
  EXPECT_EQ(static_cast<const s_unit*>(units)->unit_label(), L"m3");
}

TEST_F(AssignmentBandsTest, ActivityBandsThatMixUnitsShowNoTotal) {
  level_.field_id = 668;
  model::ActivityRecord* activity = document_.CreateActivity();
  activity->task_name = s_string(L"Pour");
  auto two_materials = Band(AssignmentGroupItem::CreateForActivity(s_string(L"A"), &level_, &document_, activity),
                            {Assignment(Resource(true, L"m3"), 5), Assignment(Resource(true, L"t"), 2)});
  // The title comes from the activity record, not from the key A given to the item.
  EXPECT_EQ(two_materials->GetTitle(), L"Pour");
  // Cubic metres and tonnes cannot be added, so the kind becomes NotApplicable, which prints as
  // dashes rather than as 7 of something.
  EXPECT_EQ(DisplayKind(two_materials->GetValue(kAtCompletionUnits)), NotApplicable);
  auto mixed = Band(AssignmentGroupItem::CreateForActivity(s_string(L"A"), &level_, &document_, activity),
                    {Assignment(Resource(true, L"m3"), 5), Assignment(Resource(false, nullptr), 8)});
  // The result is dropped on purpose: the total has to be worked out before the flag on the item
  // is checked.
  mixed->GetValue(kAtCompletionUnits);
  EXPECT_TRUE(static_cast<AssignmentGroupItem*>(mixed->GetGroupItem())->mixed_units);
  // Nothing to divide by: no percent; no actual duration of a band.
  auto empty = Band(AssignmentGroupItem::CreateForActivity(s_string(L"A"), &level_, &document_, activity),
                    {Assignment(Resource(false, nullptr), 0)});
  EXPECT_TRUE(empty->GetValue(kUnitsPercent)->is_null);
  EXPECT_TRUE(empty->GetValue(kActualDuration)->is_null);
}

TEST_F(AssignmentBandsTest, ARootWBSBandIsAProject) {
  level_.field_id = 734;
  model::WBSRecord* root = document_.CreateWBS();
  root->wbs_short_name = s_string(L"P1");
  root->wbs_name = s_string(L"Plant");
  // The project wording depends on the record having no parent WBS; the expected code is read from
  // the record's field 433 so that the test does not fix its format.
  const auto item = AssignmentGroupItem::CreateForWbs(s_string(L"P1"), &level_, &document_, root);
  EXPECT_EQ(item->GetTitle(), L"Project: " + root->GetFieldValue(433)->to_text() + L" Plant");
}

TEST_F(AssignmentBandsTest, PeriodTotalsAreReadOnceAndZeroIsEmpty) {
  level_.field_id = 668;
  int32_t usage_field = 0;
  // Picks a field by its properties instead of a fixed number. There is no break, so the last
  // match wins, and 0 means none was found, which the assertion below stops on.
  for (const FieldDescriptor& f : document_.field_catalog->Fields(CatalogTable::kUsage))
    if (f.summary_kind == SummaryKind::kTotal && f.value_type == ValueType::kUnit) usage_field = f.field_id;
  ASSERT_NE(usage_field, 0);
  GroupRow band(AssignmentGroupItem::CreateForActivity(s_string(L"A"), &level_, &document_, nullptr));
  // The band owns the row; the returned pointer is kept only to read the counter.
  auto* row = static_cast<CountingRow*>(band.AddChild(std::make_unique<CountingRow>(Assignment(nullptr, 1))));
  const s_date week(int64_t{1'700'000'000});
  EXPECT_DOUBLE_EQ(band.GetPeriodValue(usage_field, week, 3)->as_double(), 3.0);
  EXPECT_DOUBLE_EQ(band.GetPeriodValue(usage_field, week, 3)->as_double(), 3.0);
  EXPECT_EQ(row->reads, 1);
  // Another last argument is another cache entry, so the row is asked once more. The repeated call
  // above left the count at 1.
  band.GetPeriodValue(usage_field, week, 4);
  EXPECT_EQ(row->reads, 2);

  // A band without rows has a sum of zero, which is reported as null so that the cell stays empty.
  GroupRow empty(AssignmentGroupItem::CreateForActivity(s_string(L"A"), &level_, &document_, nullptr));
  EXPECT_TRUE(empty.GetPeriodValue(usage_field, week, 3)->is_null);
}

}  // namespace
}  // namespace primavera::view
