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
#include "import/xls/document_xls.h"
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

using Keep = std::function<bool(const model::ActivityRecord&)>;

// The WBS band of each element, its rows the element's activities and the
// bands of its children, by the element's path. A filter keeps some of the
// activities; the bands it empties stay, as they do in a table that shows
// every band, unless they are left out.
class WBSBands {
 public:
  explicit WBSBands(document::Document& document, Keep keep = {}, bool without_empty_bands = false)
      : keep_(std::move(keep)), without_empty_bands_(without_empty_bands) {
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
    if (depth < 64)
      for (model::WBSRecord* child : wbs.children)
        if (child)
          if (auto sub = Build(document, *child, depth + 1)) band->AddChild(std::move(sub));
    for (model::ActivityRecord* activity : wbs.activities)
      if (activity && (!keep_ || keep_(*activity))) band->AddChild(ActivityRow::Create(activity));
    if (without_empty_bands_ && band->children.empty()) return nullptr;
    bands_[wbs.GetFieldValue(433)->to_text()] = band.get();
    if (depth == 0) roots_.push_back(std::move(band));
    return depth == 0 ? nullptr : std::move(band);
  }

  Keep keep_;
  bool without_empty_bands_;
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

// The demo schedule in its three formats.
struct DemoTwins {
  bool Loaded() {
    const std::filesystem::path folder = primavera::testing::DemoFolder();
    return xer.LoadFromPath((folder / "demo.xer").wstring()) && xml.LoadFromPath((folder / "demo.xml").wstring()) &&
           xls.LoadFromPath((folder / "demo.xls").wstring());
  }
  document::Document_xer xer{nullptr};
  document::Document_xml xml{nullptr};
  document::Document_xls xls{nullptr};
};

// The demo's WBS bands read alike from demo.xer and demo.xml: the total
// float of a band comes from its activities that have a float (complete
// ones have none, and their early and late dates differ by format), a band
// whose activities share no calendar measures on the default calendar, and
// actual dates keep their "A"; the WBS table shows a parent's start and
// finish as its band does.
TEST(FormatTwins, DemoBandsShowTheSameValuesInXerAndP6Xml) {
  testing::UseEnglishTexts();
  ScopedDisplaySettings settings;
  DemoTwins twins;
  ASSERT_TRUE(twins.Loaded());
  document::Document_xer& xer = twins.xer;
  document::Document_xml& xml = twins.xml;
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

// Under a filter a band sums only the activities it shows: the bands the
// filter empties add nothing to the bands above them, on every format, and
// the formats agree.
TEST(FormatTwins, FilteredBandsSumOnlyTheActivitiesTheyShow) {
  testing::UseEnglishTexts();
  ScopedDisplaySettings settings;
  DemoTwins twins;
  ASSERT_TRUE(twins.Loaded());
  // What a progress update looks at: the activities not yet complete.
  const Keep open = [](const model::ActivityRecord& a) { return a.status_code.code != 1; };
  const struct {
    const char* format;
    document::Document* document;
  } formats[] = {{"XER", &twins.xer}, {"P6 XML", &twins.xml}, {"spreadsheet", &twins.xls}};
  for (const auto& f : formats) {
    SCOPED_TRACE(f.format);
    WBSBands all(*f.document, open), shown(*f.document, open, true);
    ASSERT_LT(shown.All().size(), all.All().size());
    size_t compared = 0;
    for (const auto& [path, band] : shown.All()) {
      GroupRow* twin = all.Find(path);
      ASSERT_NE(twin, nullptr);
      for (const int32_t field : {85, 73, 90, 91, 88, 194, 190}) {
        EXPECT_EQ(twin->GetValue(field)->to_text(), band->GetValue(field)->to_text())
            << "field " << field << " of " << platform::WideToUtf8(path);
        ++compared;
      }
      EXPECT_FALSE(band->GetValue(85)->to_text().empty()) << platform::WideToUtf8(path);
    }
    EXPECT_GT(compared, 100u);
  }
  WBSBands a(twins.xer, open), b(twins.xml, open);
  ExpectSameBandTexts(a, b, "filtered, xer against xml");
}

}  // namespace
}  // namespace primavera::view
