// The demo schedule in its three formats shows the same band values: the
// WBS bands of the activity table, built over the same activities, give the
// same total float, dates and durations whichever reader filled them.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "import/p6xml/document_xml.h"
#include "import/xer/document_xer.h"
#include "model/records.h"
#include "platform/utf8.h"
#include "support/english_texts.h"
#include "support/samples.h"
#include "values/display_settings.h"
#include "viewmodel/activity_group_items.h"
#include "viewmodel/group_sort.h"
#include "viewmodel/row.h"

namespace primavera::view {
namespace {

constexpr int32_t kWBSField = 153;

// The WBS band of each element, its rows the element's activities and the
// bands of its children, by the element's path.
class WBSBands {
 public:
  explicit WBSBands(document::Document& document) {
    level_.document = &document;
    level_.field_id = kWBSField;
    for (const auto& project : document.project_list)
      if (project->root_wbs) Build(document, *project->root_wbs, 0);
  }
  GroupRow* Find(const std::wstring& path) {
    const auto it = bands_.find(path);
    return it == bands_.end() ? nullptr : it->second;
  }
  const std::map<std::wstring, GroupRow*>& All() const { return bands_; }

 private:
  std::unique_ptr<GroupRow> Build(document::Document& document, model::WBSRecord& wbs, int depth) {
    auto band = std::make_unique<GroupRow>(
        ActivityGroupItem::CreateForWbs(*wbs.GetFieldValue(433), &level_, &document, &wbs));
    bands_[wbs.GetFieldValue(433)->to_text()] = band.get();
    if (depth < 64)
      for (model::WBSRecord* child : wbs.children)
        if (child) band->AddChild(Build(document, *child, depth + 1));
    for (model::ActivityRecord* activity : wbs.activities)
      if (activity) band->AddChild(ActivityRow::Create(activity));
    if (depth == 0) roots_.push_back(std::move(band));
    return depth == 0 ? nullptr : std::move(band);
  }

  GroupBy level_;
  std::map<std::wstring, GroupRow*> bands_;
  std::vector<std::unique_ptr<GroupRow>> roots_;
};

// Every band value compared, by the element's code; the texts as shown.
void ExpectSameBandTexts(WBSBands& a, WBSBands& b, const char* what) {
  ASSERT_EQ(a.All().size(), b.All().size()) << what;
  for (const int32_t field : {93, 85, 73, 90, 91, 87, 88}) {
    size_t differing = 0;
    std::string first;
    for (const auto& [path, band] : a.All()) {
      GroupRow* twin = b.Find(path);
      ASSERT_NE(twin, nullptr) << what << " " << platform::WideToUtf8(path);
      const std::wstring x = band->GetValue(field)->to_text(), y = twin->GetValue(field)->to_text();
      if (x != y && differing++ == 0) first = platform::WideToUtf8(path + L": " + x + L" against " + y);
    }
    EXPECT_EQ(differing, 0u) << what << " field " << field << " differs in " << differing << " bands, " << first;
  }
}

// The activities of a band and of its sub-bands.
void ForEachActivity(Row& row, const std::function<void(model::ActivityRecord&)>& visit) {
  for (const auto& child : row.children) {
    if (child->IsGroupRow()) ForEachActivity(*child, visit);
    else if (child->GetActivity()) visit(*child->GetActivity());
  }
}

// The demo's WBS bands read alike from demo.xer and demo.xml: the total
// float of a band comes from its activities that have a float (complete
// ones have none, and their early and late dates differ by format), a band
// whose activities share no calendar measures on the default calendar, and
// actual dates keep their "A"; the WBS table shows a parent's start and
// finish as its band does.
TEST(FormatTwins, DemoBandsShowTheSameValuesInXerAndP6Xml) {
  testing::UseEnglishTexts();
  ScopedDisplaySettings settings;
  document::Document_xer xer(nullptr);
  ASSERT_TRUE(xer.LoadFromPath(primavera::testing::DemoSchedule().wstring()));
  document::Document_xml xml(nullptr);
  ASSERT_TRUE(xml.LoadFromPath((primavera::testing::DemoFolder() / "demo.xml").wstring())) << xml.load_error();
  WBSBands a(xer), b(xml);
  ExpectSameBandTexts(a, b, "xer against xml");

  for (document::Document* document : {static_cast<document::Document*>(&xer), static_cast<document::Document*>(&xml)}) {
    WBSBands bands(*document);
    size_t with_float = 0, actual_starts = 0;
    for (const auto& [path, band] : bands.All()) {
      bool any_float = false, all_started = true;
      ForEachActivity(*band, [&](model::ActivityRecord& activity) {
        any_float |= !activity.total_float_hr_cnt.is_blank;
        all_started &= activity.status_code.code == 1 || activity.status_code.code == 2;
      });
      // A float exactly where an activity has one.
      EXPECT_EQ(band->GetValue(93)->to_text().empty(), !any_float) << platform::WideToUtf8(path);
      with_float += any_float;
      if (all_started && !band->children.empty()) {
        EXPECT_TRUE(band->GetValue(85)->to_text().ends_with(L" A")) << platform::WideToUtf8(path);
        ++actual_starts;
      }
    }
    EXPECT_GT(with_float, 100u);
    EXPECT_GT(actual_starts, 10u);

    // The WBS table, flat: a parent element shows its sub-tree's dates.
    for (const auto& wbs : document->projwbs_list) {
      if (wbs->children.empty()) continue;
      GroupRow* band = bands.Find(wbs->GetFieldValue(433)->to_text());
      ASSERT_NE(band, nullptr);
      WBSRow row(wbs.get());
      row.summary = true;
      EXPECT_EQ(row.GetValue(495)->to_text(), band->GetValue(85)->to_text()) << platform::WideToUtf8(band->GetTitle());
      EXPECT_EQ(row.GetValue(488)->to_text(), band->GetValue(73)->to_text()) << platform::WideToUtf8(band->GetTitle());
    }
  }
}

}  // namespace
}  // namespace primavera::view
