// The view-settings dialogs in the main window on a real schedule: each is
// opened by its ribbon command, driven through its controls, checked for
// what OK changed in the layout (and in the chart's picture) and for Cancel
// changing nothing. With PLANDECK_SHOT_DIR set, each dialog and the charts
// after OK are written there as PNGs.

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include <algorithm>

#include "app/activity_commands.h"
#include "app/pane/primavera_view.h"
#include "app/pane_factory.h"
#include "app/pattern_cell.h"
#include "app/ribbon_lists.h"
#include "dialog_frame_fixture.h"
#include "dialogs/bars/bar_styles_dialog.h"
#include "dialogs/bars/chart_cells.h"
#include "dialogs/calendar/calendar_dialogs.h"
#include "dialogs/charts/chart_options_dialogs.h"
#include "dialogs/filters/filter_editor_dialog.h"
#include "dialogs/filters/filters_dialog.h"
#include "dialogs/timescale/timescale_dialog.h"
#include "model/document.h"
#include "model/records.h"
#include "values/text_conversions.h"
#include "viewmodel/row.h"
#include "views/charts/gantt_view.h"
#include "views/charts/stacked_histogram_view.h"
#include "viewmodel/gantt_bars.h"
#include "viewmodel/layout_settings.h"
#include "viewmodel/linear_scheduling_layout.h"

namespace primavera::dialogs {
namespace {

using Part = BarStylesModel::Part;
// The colour the picker installed in SetUp answers with, whatever colour it is offered. As a pixel
// it is the 0xFF0000 that the bars test counts in the chart's pictures.
constexpr RgbaColour kRed{255, 0, 0, 255};

// The tests follow one pattern: Drive takes the steps, then Command opens the dialog they run in,
// so Drive has to come first. After Command returns, the test reads the layout or document itself.
// A single driver also gets the dialogs opened from inside the first one and tells them apart by
// dynamic_cast.
class SettingsDialogsInFrame : public FrameDialogTest {
 protected:
  // The answer depends on what is on screen, not on the schedule alone: the timescale command of
  // another category and the usage options without their chart are both expected to be off. Tests
  // therefore select the category or show the view before asking.
  bool Enabled(int id) { return frame_->SettingsDialogEnabled(id); }
  // Pane 1 holds the chart beside the table in the categories used here;
  // TimescaleOkKeepsTheDatesOnScreen checks that its hosted view really is a GanttView.
  wxWindow& GanttPane() { return *frame_->GetPane(1); }
  // Counts exact matches only, so a pixel where red is blended with a neighbouring colour is not
  // counted. Compare two counts rather than expecting a fixed one.
  static size_t CountOf(const std::vector<uint32_t>& pixels, uint32_t rgb) {
    return static_cast<size_t>(std::count(pixels.begin(), pixels.end(), rgb));
  }
  // Searches the bars held by the open dialog, which can differ from the layout's until OK. The
  // first of several bars with the same name wins, and -1 means none, so check the result before
  // casting it to size_t.
  static int RowOfBar(const BarStylesDialog& dialog, const std::wstring& name) {
    for (size_t i = 0; i < dialog.Model().BarCount(); ++i)
      if (dialog.Model().BarAt(static_cast<int>(i))->name == name) return static_cast<int>(i);
    return -1;
  }
  // Searches the layout's own list, so nullptr after a Cancel shows that an edit did not get
  // through. The list keeps the bar; the tests look it up again after a command instead of holding
  // the pointer across it.
  view::GanttBar* LayoutBar(const std::wstring& name) {
    view::GanttBarList& bars = *ActivityLayout().GetGanttBars();
    for (size_t i = 0; i < bars.GetBarCount(); ++i)
      if (bars.GetBar(i)->name == name) return bars.GetBar(i);
    return nullptr;
  }
  // Matches by pointer, not by name, so two filters with the same name are told apart. The row is
  // -1 when the dialog does not list the filter.
  static int RowOfFilter(const FiltersDialog& dialog, const view::FilterDefinition* filter) {
    const auto& rows = dialog.Model().Rows();
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i].filter == filter) return static_cast<int>(i);
    return -1;
  }
  // Customize Timescale, when it opens, set to the calendar scale
  // `date_scale` with date labels and closed with OK.
  void DriveTimescaleToScale(int32_t date_scale) {
    // The scale is captured by value because the steps run later, when the caller sends the
    // command, and by then this method and its parameter are gone.
    Drive([date_scale](wxDialog& dialog) {
      auto* timescale = dynamic_cast<TimescaleDialog*>(&dialog);
      ASSERT_NE(timescale, nullptr);
      // True picks the calendar scale and false the ordinal periods. The type chosen next must be
      // the one whose codes are looked up below, both 0 here, or the position would belong to
      // another list.
      timescale->ChooseMode(true);
      timescale->ChooseType(0);
      const std::vector<int32_t>& scales = TimescaleModel::DateScaleCodes(0);
      // The list wants a position, not a code: if the codes were 4, 5, 6, code 6 would give
      // position 2. A code that is missing gives a position one past the end, which is why both
      // callers assert the layout's date_scale afterwards.
      timescale->ChooseScale(static_cast<int>(std::find(scales.begin(), scales.end(), date_scale) - scales.begin()));
      timescale->PressOk();
    });
  }
  void SetUp() override {
    FrameDialogTest::SetUp();
    // The picker belongs to uikit and not to this fixture, so it stays in force until it is
    // replaced. With it PickColour gets its answer from the lambda, without anyone choosing a
    // colour.
    uikit::SetColourPicker([](RgbaColour) { return std::optional<RgbaColour>(kRed); });
  }
  void TearDown() override {
    // Takes the answer back before the base class tears down, so that a later test does not
    // inherit the red picker.
    uikit::SetColourPicker(nullptr);
    FrameDialogTest::TearDown();
  }
};

// Three rounds on one layout, in an order that matters: a plain Cancel, a Cancel after taking the
// default bars, then OK. The second round does change the layout, so the picture to compare with
// is taken only after it.
TEST_P(SettingsDialogsInFrame, BarsOkRecoloursTheChartAndCancelKeepsOnlyTheDefaultBars) {
  ASSERT_TRUE(Enabled(1431));
  const size_t bars_before = ActivityLayout().GetGanttBars()->GetBarCount();
  Drive([&](wxDialog& dialog) {
    auto* bars = dynamic_cast<BarStylesDialog*>(&dialog);
    ASSERT_NE(bars, nullptr);
    bars->AddBar();
    // AddBar leaves the new bar selected, so the model's selection gives the row to rename. Column
    // 1 is the bar's name.
    bars->BarGrid()->UserEditCell(static_cast<size_t>(bars->Model().Selected()), 1, L"Renamed");
    bars->PressCancel();
  });
  Command(1431);
  EXPECT_EQ(ActivityLayout().GetGanttBars()->GetBarCount(), bars_before);
  EXPECT_EQ(LayoutBar(L"Renamed"), nullptr);
  EXPECT_NE(LayoutBar(L"Remaining Work"), nullptr);

  // The default bars reach the layout at once; the edits after them do not.
  view::GanttBarList& defaults = *ActivityLayout().GetDefaultGanttBars();
  // The defaults are made from copies of the layout's present bars. That keeps their number equal
  // to bars_before, so the count check after the round also shows that the bar added later was
  // dropped.
  defaults.Clear();
  for (size_t i = 0; i < ActivityLayout().GetGanttBars()->GetBarCount(); ++i)
    defaults.AddBarCopy(*ActivityLayout().GetGanttBars()->GetBar(i));
  // Renamed: a bar the rest of the test does not look for.
  size_t renamed = 0;
  // Stops at the first bar with neither name. With "Remaining Work", "Summary" and a third bar, it
  // ends at index 2. The bound keeps the index on the last bar at most, even if no name qualifies.
  while (renamed + 1 < defaults.GetBarCount() &&
         (defaults.GetBar(renamed)->name == L"Remaining Work" || defaults.GetBar(renamed)->name == L"Summary"))
    ++renamed;
  // Only the default list gets this name. Finding it in the layout after the Cancel therefore
  // proves that the bars came from the defaults and were not simply left as they were.
  defaults.GetBar(renamed)->name = L"Default one";
  Drive([&](wxDialog& dialog) {
    auto* bars = dynamic_cast<BarStylesDialog*>(&dialog);
    ASSERT_NE(bars, nullptr);
    bars->DefaultBars();
    EXPECT_EQ(bars->BarGrid()->GetKitCellText(renamed, 1), L"Default one");
    // This edit comes after the defaults were taken, so Cancel has to drop it while the defaults
    // stay.
    bars->AddBar();
    bars->PressCancel();
  });
  Command(1431);
  EXPECT_EQ(ActivityLayout().GetGanttBars()->GetBarCount(), bars_before);
  EXPECT_NE(LayoutBar(L"Default one"), nullptr);
  EXPECT_EQ(LayoutBar(L"(New Bar)"), nullptr);

  // The chart may contain red already, so the test asks for more red than before and not just for
  // some.
  const size_t red_before = CountOf(Picture(GanttPane(), "gantt-before-bars.png"), 0xFF0000);
  Drive([&](wxDialog& dialog) {
    auto* bars = dynamic_cast<BarStylesDialog*>(&dialog);
    ASSERT_NE(bars, nullptr);
    const int row = RowOfBar(*bars, L"Remaining Work");
    ASSERT_GE(row, 0);
    // PickColour, ChooseShape and AddLabel work on the selected bar and take no row. The selection
    // is checked first, since otherwise the edits would land on another bar.
    bars->BarGrid()->SelectKitRow(row);
    EXPECT_EQ(bars->Model().Selected(), row);
    bars->PickColour(Part::kMiddlePart);
    bars->ChooseShape(Part::kEndPart, 2);
    // The summary bands too: the demo's first rows lie before the chart's dates.
    const int summary = RowOfBar(*bars, L"Summary");
    ASSERT_GE(summary, 0);
    bars->BarGrid()->SelectKitRow(summary);
    bars->PickColour(Part::kMiddlePart);
    // Back to Remaining Work, because the label and the row position that follow are checked on
    // that bar and not on Summary.
    bars->BarGrid()->SelectKitRow(row);
    bars->AddLabel();
    bars->LabelGrid()->UserEditCell(0, 1, L"Activity ID");
    // Entered out of range: held to the first row.
    bars->EnterRowPosition(L"0");
    Shot(dialog, "bar-styles.png");
    bars->PressOk();
  });
  Command(1431);
  // Read from the layout again, since the bars the dialog worked on are its own until OK.
  view::GanttBar* bar = LayoutBar(L"Remaining Work");
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->middle_shape, nullptr);
  EXPECT_EQ(bar->middle_shape->colour, kRed);
  ASSERT_NE(bar->end_shape, nullptr);
  EXPECT_EQ(bar->end_shape->shape, 2);
  EXPECT_EQ(bar->row_position, 1);
  ASSERT_FALSE(bar->labels.empty());
  // Lets the pending repaint happen first; a picture taken at once could still show the old bars.
  Settle();
  const size_t red_after = CountOf(Picture(GanttPane(), "gantt-after-bars.png"), 0xFF0000);
  EXPECT_GT(red_after, red_before) << "the chart shows the red bars";
}

// A filter ticked for one bar of the open dialog cannot be deleted from
// another bar's Filters dialog: the first bar's copy still holds it.
TEST_P(SettingsDialogsInFrame, AFilterTickedForOneBarCannotBeDeletedFromAnother) {
  auto made = view::FilterDefinition::Create(L"Bar filter");
  // The filter needs an id of its own, as the end of the test looks it up by that id.
  made->SetId(CreateGuidText());
  // The raw pointer is taken before ownership moves into the context. It stays good while the
  // context keeps the filter, even if the vector grows, because only the owning pointers are moved
  // about.
  view::FilterDefinition* mine = made.get();
  Context().activity_filters.push_back(std::move(made));
  int first = -1, second = -1, opened = 0;
  // Starts as true so that the test fails if the second Filters dialog never opens and nothing
  // sets it.
  bool delete_enabled = true;
  // One driver for two kinds of dialog: the bars dialog, and the Filters dialogs that its double
  // clicks open while it is still up. The count in opened covers the Filters dialogs alone and
  // tells the first bar's from the second's.
  Drive([&](wxDialog& dialog) {
    if (auto* filters = dynamic_cast<FiltersDialog*>(&dialog)) {
      const int row = RowOfFilter(*filters, mine);
      ASSERT_GE(row, 0);
      if (++opened == 1) {
        // The first bar's: only this filter ticked.
        filters->ClearTicks();
        filters->Grid()->UserToggleCheck(static_cast<size_t>(row), 0);
      } else {
        // The second bar's: delete it.
        filters->Grid()->SelectKitRow(row);
        delete_enabled = filters->Button(FiltersDialog::kDeleteButton)->IsEnabled();
        Shot(dialog, "bar-filters-held.png");
        // Called directly although the button should be disabled, so the test covers the refusal
        // by the deletion itself and not only the state of the button.
        filters->DeleteSelected();
      }
      filters->PressOk();
      return;
    }
    auto* bars = dynamic_cast<BarStylesDialog*>(&dialog);
    ASSERT_NE(bars, nullptr);
    for (size_t i = 0; i < bars->Model().BarCount() && second < 0; ++i) {
      // The first hit goes to first and the next one to second, after which the loop ends. If rows
      // 1, 4 and 6 open a Filters dialog, first is 1 and second is 4. Rows whose filter cell opens
      // none are passed over.
      if (!bars->Model().OpensFilterDialog(i)) continue;
      (first < 0 ? first : second) = static_cast<int>(i);
    }
    ASSERT_GE(second, 0);
    // Column 5 is the filters cell. The call returns once the nested dialog has closed, so the
    // next line already sees what was ticked there.
    bars->BarGrid()->UserDoubleClick(static_cast<size_t>(first), 5);
    // Nothing has reached the layout yet: the filter is held only by the dialog's copy of the bar,
    // and that copy has to be enough to block the deletion.
    ASSERT_TRUE(bars->Model().HoldsFilter(mine));
    bars->BarGrid()->UserDoubleClick(static_cast<size_t>(second), 5);
    // The grid is filled again from the copies: every filter they name lives.
    bars->BarGrid()->SelectKitRow(first);
    bars->AddBar();
    EXPECT_EQ(bars->BarGrid()->GetKitCellText(static_cast<size_t>(first), 5), L"Bar filter");
    bars->PressOk();
  });
  Command(1431);
  EXPECT_FALSE(delete_enabled);
  ASSERT_EQ(Context().FindActivityFilterById(mine->IdText()), mine);
  // The dialog's row also serves as the index into the layout's list, as the bars keep their order
  // through OK.
  const view::GanttBar* bar = ActivityLayout().GetGanttBars()->GetBar(static_cast<size_t>(first));
  const view::FilterSelection* held = bar->filters.get();
  ASSERT_NE(held, nullptr);
  EXPECT_NE(std::find(held->filters.begin(), held->filters.end(), mine), held->filters.end());
}

// A filter the layout uses, deleted from a bar's Filters dialog and that
// dialog cancelled: the table lets through what the layout's remaining
// filters let through, before and after a category switch. Under the
// sanitizer a view still reading the freed filter fails the run.
TEST_P(SettingsDialogsInFrame, AFilterDeletedFromABarsFiltersDialogStopsFilteringTheTable) {
  // The baseline for the end of the test. It must be above zero, or a table emptied by the filter
  // would look the same as one without it.
  const size_t rows_before = VisibleActivityRows();
  ASSERT_GT(rows_before, 0u);
  std::wstring id;
  Drive([&](wxDialog& dialog) {
    if (auto* filters = dynamic_cast<FiltersDialog*>(&dialog)) {
      filters->ClearTicks();
      // Opens the filter editor, which comes back to this same driver in the other branch. When
      // the call returns the editor has been closed with OK and the new filter is the last in the
      // context's list.
      filters->NewFilter();
      const int row = RowOfFilter(*filters, Context().activity_filters.back().get());
      ASSERT_GE(row, 0);
      // The id is kept as text, because the filter object itself is deleted in the second round
      // and a pointer to it would be useless there.
      id = Context().activity_filters.back()->IdText();
      filters->Grid()->UserToggleCheck(static_cast<size_t>(row), 0);
      filters->PressOk();
    } else if (auto* editor = dynamic_cast<FilterEditorDialog*>(&dialog)) {
      // No activity is named so.
      editor->Grid()->UserEditCell(1, 1, L"Activity Name");
      // The field goes in first, as the kind of the value cell depends on it; the operator and the
      // value follow. Row 1 is the criterion, with field, operator and value in columns 1 to 3.
      editor->Grid()->UserEditCell(1, 2, L"contains");
      editor->Grid()->UserEditCell(1, 3, L"qqzzxq");
      editor->PressOk();
    }
  });
  Command(1269);
  ASSERT_FALSE(id.empty());
  // Shows that the new filter really is in force. Without this, getting the old row count back
  // later would prove nothing.
  ASSERT_EQ(VisibleActivityRows(), 0u);

  Drive([&](wxDialog& dialog) {
    if (auto* filters = dynamic_cast<FiltersDialog*>(&dialog)) {
      const int row = RowOfFilter(*filters, Context().FindActivityFilterById(id));
      ASSERT_GE(row, 0);
      filters->Grid()->SelectKitRow(row);
      ASSERT_TRUE(filters->Button(FiltersDialog::kDeleteButton)->IsEnabled()) << "no bar uses it";
      filters->DeleteSelected();
      // Cancel does not bring the filter back. The deletion takes effect at once, and the lookup
      // after the command expects the filter to be gone.
      filters->PressCancel();
      return;
    }
    auto* bars = dynamic_cast<BarStylesDialog*>(&dialog);
    ASSERT_NE(bars, nullptr);
    for (size_t i = 0; i < bars->Model().BarCount(); ++i) {
      // The first bar that opens a Filters dialog is enough. Going on to another would open a
      // second dialog in which the filter is no longer listed, and the row check there would fail.
      if (!bars->Model().OpensFilterDialog(i)) continue;
      bars->BarGrid()->UserDoubleClick(i, 5);
      break;
    }
    bars->PressOk();
  });
  Command(1431);
  ASSERT_EQ(Context().FindActivityFilterById(id), nullptr);
  const view::FilterSelection* selection = ActivityLayout().GetFilters();
  // Either no selection or an empty one is accepted. The new filter was the only one ticked, so
  // deleting it leaves nothing to filter by.
  EXPECT_TRUE(selection == nullptr || selection->filters.empty());
  EXPECT_EQ(VisibleActivityRows(), rows_before);
  Settle();
  frame_->SelectCategory(app::kWBSCategory);
  Settle();
  frame_->SelectCategory(app::kActivitiesCategory);
  Settle();
  EXPECT_EQ(VisibleActivityRows(), rows_before);
}

TEST_P(SettingsDialogsInFrame, TimescaleOkSwitchesTheChartToOrdinalPeriods) {
  ASSERT_TRUE(Enabled(2263));
  EXPECT_FALSE(Enabled(2275)) << "only the category on screen";
  // A reference to the layout's live range beside a copy of its values. The checks below read the
  // reference after each command and compare it with the copy.
  view::DateRange& range = *ActivityLayout().GetDateRange();
  const view::DateRange before = range;
  Drive([&](wxDialog& dialog) {
    auto* timescale = dynamic_cast<TimescaleDialog*>(&dialog);
    ASSERT_NE(timescale, nullptr);
    timescale->ChooseMode(false);
    timescale->ChooseUnit(2);
    timescale->PressCancel();
  });
  Command(2263);
  EXPECT_EQ(range.show_primary_dates, before.show_primary_dates);
  EXPECT_EQ(range.ordinal_unit, before.ordinal_unit);

  // Taken after the Cancel round and before OK, so a difference at the end comes from the second
  // dialog alone. It is only compared, so it needs no file name.
  const std::vector<uint32_t> chart_before = Picture(GanttPane());
  Drive([&](wxDialog& dialog) {
    auto* timescale = dynamic_cast<TimescaleDialog*>(&dialog);
    ASSERT_NE(timescale, nullptr);
    // The two modes enable opposite controls: on the calendar scale the year labels are off, and
    // on ordinal periods the scale list is off while the units and the year labels are on. Each
    // state is checked right after the mode that causes it.
    EXPECT_FALSE(timescale->List(TimescaleDialog::kYearLabels)->IsEnabled());
    timescale->ChooseMode(false);
    EXPECT_FALSE(timescale->List(TimescaleDialog::kScaleList)->IsEnabled());
    EXPECT_TRUE(timescale->List(TimescaleDialog::kUnitList)->IsEnabled());
    timescale->ChooseUnit(2);
    Shot(dialog, "timescale-options.png");
    timescale->ShowPage(1);
    EXPECT_TRUE(timescale->List(TimescaleDialog::kYearLabels)->IsEnabled());
    timescale->ChooseLabel(2, 2);
    Shot(dialog, "timescale-labels.png");
    timescale->PressOk();
  });
  Command(2263);
  EXPECT_FALSE(range.show_primary_dates);
  // The layout stores codes, not list positions: unit position 2 is stored as 3, and label
  // position 2 likewise as MonthLabel 3.
  EXPECT_EQ(range.ordinal_unit, 3);
  EXPECT_EQ(range.MonthLabel, 3);
  // Switching to ordinal periods leaves the calendar scale stored, although the chart does not use
  // it now.
  EXPECT_EQ(range.date_scale, before.date_scale);
  Settle();
  EXPECT_NE(Picture(GanttPane(), "gantt-after-timescale.png"), chart_before);
}

// Day/Hour in the timescale box, then Week/Weekday in Customize Timescale:
// after OK the box and the slider show the tiers the chart now has, in each
// category with the dialog.
TEST_P(SettingsDialogsInFrame, TimescaleOkRefillsTheTimescaleBox) {
  // One row per category. The kind picks the layout whose range is read, and the others are the
  // ids of the dialog's command and of that category's own box and slider.
  const struct {
    int category, kind, dialog, combo, slider;
  } categories[] = {
      {app::kActivitiesCategory, DocumentContext::ActivityLayouts, 2263, app::kActivityTimescaleCombo,
       app::kActivityTimescaleSlider},
      {app::kWBSCategory, DocumentContext::WBSLayouts, 2275, app::kWBSTimescaleCombo, app::kWBSTimescaleSlider},
      {app::kProjectsCategory, DocumentContext::ProjectLayouts, 2276, app::kProjectTimescaleCombo,
       app::kProjectTimescaleSlider},
  };
  for (const auto& c : categories) {
    SCOPED_TRACE(c.dialog);
    frame_->SelectCategory(c.category);
    Settle();
    ASSERT_TRUE(Enabled(c.dialog));
    auto* box = dynamic_cast<wxChoice*>(frame_->FindWindow(c.combo));
    auto* slider = dynamic_cast<wxSlider*>(frame_->FindWindow(c.slider));
    ASSERT_NE(box, nullptr);
    ASSERT_NE(slider, nullptr);
    const int day_hour = app::FindComboValue(frame_->GetRuntimeCombo(c.combo), 8);
    ASSERT_GE(day_hour, 0);
    box->SetSelection(day_hour);
    // SetSelection on a wxChoice sends no event, so the choice is passed to the frame by hand. The
    // event carries the position in the list, not the scale code 8.
    wxCommandEvent choose(wxEVT_MENU, c.combo);
    choose.SetEventObject(frame_);
    choose.SetInt(day_hour);
    frame_->GetEventHandler()->ProcessEvent(choose);
    Settle();
    view::DateRange& range = *Context().GetCurrentLayout(c.kind)->GetDateRange();
    ASSERT_EQ(range.date_scale, 8);
    // Kept to compare with later: a box that never changed its text must not pass merely because
    // its selection looks right.
    const std::wstring day_hour_text = box->GetStringSelection().ToStdWstring();
    DriveTimescaleToScale(6);
    Command(c.dialog);
    Settle();
    ASSERT_EQ(range.date_scale, 6);
    const app::ComboList& list = frame_->GetRuntimeCombo(c.combo);
    // Looked up again instead of reusing an earlier position, since OK fills the list anew. The
    // runtime list, the box's selection and its caption are then checked separately, because each
    // could lag behind the others.
    const int week_weekday = app::FindComboValue(list, 6);
    ASSERT_GE(week_weekday, 0);
    EXPECT_EQ(list.selection, week_weekday);
    EXPECT_EQ(box->GetSelection(), week_weekday);
    EXPECT_EQ(box->GetStringSelection().ToStdWstring(), list.items[static_cast<size_t>(week_weekday)].caption);
    EXPECT_NE(box->GetStringSelection().ToStdWstring(), day_hour_text);
    // The expected position is worked out from the range now in the layout, so the slider is
    // checked against the same scale as the box.
    EXPECT_EQ(slider->GetValue(), app::TimescaleSliderPosition(range));
  }
}

// Month/Week, the middle of the schedule's dates in the middle of the Gantt
// chart, then Week/Day in Customize Timescale: after OK that date is in the
// middle still, in each category with the dialog.
TEST_P(SettingsDialogsInFrame, TimescaleOkKeepsTheDatesOnScreen) {
  const struct {
    int category, kind, dialog, combo;
  } categories[] = {
      {app::kActivitiesCategory, DocumentContext::ActivityLayouts, 2263, app::kActivityTimescaleCombo},
      {app::kWBSCategory, DocumentContext::WBSLayouts, 2275, app::kWBSTimescaleCombo},
      {app::kProjectsCategory, DocumentContext::ProjectLayouts, 2276, app::kProjectTimescaleCombo},
  };
  for (const auto& c : categories) {
    SCOPED_TRACE(c.dialog);
    frame_->SelectCategory(c.category);
    Settle();
    ASSERT_TRUE(Enabled(c.dialog));
    const int month_week = app::FindComboValue(frame_->GetRuntimeCombo(c.combo), 4);
    ASSERT_GE(month_week, 0);
    wxCommandEvent choose(wxEVT_MENU, c.combo);
    choose.SetEventObject(frame_);
    choose.SetInt(month_week);
    frame_->GetEventHandler()->ProcessEvent(choose);
    Settle();
    auto* pane = dynamic_cast<app::PrimaveraView*>(&GanttPane());
    ASSERT_NE(pane, nullptr);
    auto* gantt = dynamic_cast<view::GanttView*>(app::HostedView(pane));
    ASSERT_NE(gantt, nullptr);
    ASSERT_EQ(gantt->GetLayout()->GetDateRange()->date_scale, 4);
    // No selected row: the middle is kept.
    view::RowList& rows = *app::HostedView(frame_->GetPane(0))->GetVisibleRows();
    for (size_t i = 0; i < rows.GetRowCount(); ++i) rows.GetRow(i)->selected = false;
    const s_date first = gantt->GetFirstUnitDate(), last = gantt->GetLastUnitDate();
    // Adds half the span to the start: from 1000 to 5000 seconds this gives 1000 + 2000 = 3000.
    const s_date middle(first.seconds + (last.seconds - first.seconds) / 2);
    const int half = pane->GetClientSize().x / 2;
    for (wxEventType type : {wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE}) {
      // Scrolls so that the date lands in the middle. With the date at x 1500 in a pane 800 wide,
      // the position is 1500 - 400 = 1100 and the date shows at 400. A real drag sends track
      // events and then a release, so both are sent.
      wxScrollWinEvent drag(type, static_cast<int>(gantt->DateToX(middle)) - half, wxHORIZONTAL);
      drag.SetEventObject(pane);
      pane->ProcessWindowEvent(drag);
    }
    Settle();
    // Reads the date's x and the scroll position anew at each call, as both change with the scale.
    // The same lambda can thus measure before and after the dialog.
    const auto shown_at = [&] { return gantt->DateToX(middle) - static_cast<float>(pane->GetScrollPos(wxHORIZONTAL)); };
    // A precondition and not the behaviour under test: unless the date starts in the middle, its
    // place after OK says nothing. Two pixels are allowed for rounding.
    ASSERT_NEAR(shown_at(), half, 2) << "the date cannot be scrolled to the middle";
    DriveTimescaleToScale(5);
    Command(c.dialog);
    Settle();
    ASSERT_EQ(gantt->GetLayout()->GetDateRange()->date_scale, 5);
    EXPECT_NEAR(shown_at(), half, 2) << "the date moved on screen";
  }
}

TEST_P(SettingsDialogsInFrame, TheCalendarViewerShowsTheCalendarsAndChangesNothing) {
  ASSERT_TRUE(Enabled(1170));
  const size_t calendars = Context().GetDocument()->calendar_list.size();
  // A long name, as real schedules have them.
  const auto& list = Context().GetDocument()->calendar_list;
  // Picks the first calendar whose type code is 0. Its name is changed in the document itself, so
  // the old one is kept and put back after the command.
  const auto global = std::find_if(list.begin(), list.end(), [](const auto& c) { return c->clndr_type.code == 0; });
  ASSERT_NE(global, list.end());
  auto& renamed = (*global)->clndr_name;
  const s_string kept = renamed;
  renamed = s_string(L"Standard 5 Day Workweek with the Night Shift (Region North)");
  bool saw_periods = false, saw_week = false;
  Drive([&](wxDialog& dialog) {
    if (auto* calendar = dynamic_cast<CalendarDialog*>(&dialog)) {
      ASSERT_FALSE(calendar->Model().Names().empty());
      EXPECT_EQ(calendar->Names()->GetCount(), calendar->Model().Names().size());
      // Every name fits the list: none is cut.
      for (const std::wstring& name : calendar->Model().Names())
        EXPECT_LE(calendar->Names()->GetTextExtent(wxString(name)).x, calendar->Names()->GetClientSize().x)
            << platform::WideToUtf8(name);
      // Painted at least once: clicks land on what the grid drew.
      Picture(dialog, "calendar.png");
      ASSERT_FALSE(calendar->GridLayout().days.empty());
      // The binding copies the day and its rectangle, so they still hold after the click has
      // changed the calendar's layout. The click goes two pixels inside the cell's corner, clear
      // of its edge.
      const auto [day, cell] = calendar->GridLayout().days[9];
      calendar->ClickMonth(wxPoint(cell.left + 2, cell.top + 2));
      EXPECT_EQ(calendar->Model().ChosenDate().get_day(), day);
      const int month = calendar->Model().ShownMonth();
      const DeviceRect next = calendar->GridLayout().next_box;
      calendar->ClickMonth(wxPoint(next.left + 2, next.top + 2));
      // The month after the shown one, wrapping at the year's end: 3 gives 4, and 12 gives 12 % 12
      // + 1 = 1.
      EXPECT_EQ(calendar->Model().ShownMonth(), month % 12 + 1);
      // Each of these two calls opens a nested dialog that the same driver handles in its own
      // branch. The flags set there show that both were reached, since the checks in a branch that
      // never ran could not fail.
      calendar->OpenTimePeriods();
      calendar->OpenWorkweek();
      calendar->PressOk();
    } else if (auto* periods = dynamic_cast<CalendarTimePeriodsDialog*>(&dialog)) {
      saw_periods = true;
      EXPECT_FALSE(periods->Text(CalendarTimePeriodsDialog::kDay).empty());
      Shot(dialog, "calendar-time-periods.png");
      periods->PressOk();
    } else if (auto* week = dynamic_cast<CalendarWorkweekDialog*>(&dialog)) {
      saw_week = true;
      EXPECT_EQ(week->Weekdays()->GetCount(), 7u);
      week->ChooseWeekday(1);
      Shot(dialog, "calendar-work-week.png");
      week->PressOk();
    }
  });
  Command(1170);
  renamed = kept;
  EXPECT_TRUE(saw_periods);
  EXPECT_TRUE(saw_week);
  EXPECT_EQ(Context().GetDocument()->calendar_list.size(), calendars);
}

TEST_P(SettingsDialogsInFrame, FinancialPeriodsListThePeriodsOfTheSchedule) {
  ASSERT_TRUE(Enabled(1536));
  auto& periods = Context().GetDocument()->findates_list;
  // The new period is added at the end, so its row is the old count: with 3 stored periods it is
  // row 3 of 4. This gives the test a known row even if the schedule has no periods.
  const size_t stored = periods.size();
  periods.push_back(std::make_unique<model::FinancialPeriodRecord>());
  periods.back()->fin_dates_name = s_string(L"FY24 P1");
  periods.back()->start_date = s_date(2024, 4, 1);
  periods.back()->end_date = s_date(2024, 4, 30);
  Drive([&](wxDialog& dialog) {
    auto* list = dynamic_cast<FinancialPeriodsDialog*>(&dialog);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Grid()->GetKitRowCount(), stored + 1);
    EXPECT_EQ(list->Grid()->GetKitCellText(stored, 0), L"FY24 P1");
    // The expected text comes from the date's own conversion, so the test does not depend on how
    // dates are written.
    EXPECT_EQ(list->Grid()->GetKitCellText(stored, 1), s_date(2024, 4, 1).to_text());
    Shot(dialog, "financial-periods.png");
    list->PressOk();
  });
  Command(1536);
  EXPECT_EQ(periods.size(), stored + 1);
}

TEST_P(SettingsDialogsInFrame, UsageOptionsRefuseNoSeriesAndWriteTheRecordAtOk) {
  // The options follow the usage chart on screen: the profile is shown first.
  ASSERT_FALSE(Enabled(1625));
  ASSERT_TRUE(testing::ShowBottomView(*frame_, app::kBottomUsageProfile));
  ASSERT_TRUE(Enabled(1625));
  view::HistogramSettings& histogram = *ActivityLayout().GetHistogramSettings();
  // Mode 1 is the usage profile just shown and 0 the stacked histogram. The same command opens a
  // different options dialog for each, so the mode must be right before the driver casts.
  ASSERT_EQ(histogram.histogram_mode, 1);
  const bool curve_before = histogram.by_resource.show_actual_cum;
  Drive([&](wxDialog& dialog) {
    auto* options = dynamic_cast<UsageOptionsDialog*>(&dialog);
    ASSERT_NE(options, nullptr);
    // Ticked to the opposite of the stored value. Setting it to the same value would let a Cancel
    // that writes the record go unnoticed.
    options->Tick(UsageOptionsDialog::kFirstCurve + 1, !curve_before);
    options->PressCancel();
  });
  Command(1625);
  EXPECT_EQ(histogram.by_resource.show_actual_cum, curve_before);

  Drive([&](wxDialog& dialog) {
    auto* options = dynamic_cast<UsageOptionsDialog*>(&dialog);
    ASSERT_NE(options, nullptr);
    // Unticks the eight boxes from kFirstBar on. The OK after it is refused, and the dialog stays
    // open for the next steps, which tick a series and press OK again.
    for (int id = UsageOptionsDialog::kFirstBar; id < UsageOptionsDialog::kFirstBar + 8; ++id) options->Tick(id, false);
    options->PressOk();
    EXPECT_TRUE(options->Refusal()->IsShown());
    options->Tick(UsageOptionsDialog::kFirstCurve + 1, true);
    // The limit is ticked before costs are chosen, because choosing costs disables its box. The
    // tick outlasts that: show_limit is expected to be true at the end.
    options->Tick(UsageOptionsDialog::kLimit, true);
    EXPECT_TRUE(options->Box(UsageOptionsDialog::kOverallocation)->IsEnabled());
    options->ChooseCosts(true);
    EXPECT_FALSE(options->Box(UsageOptionsDialog::kLimit)->IsEnabled());
    options->PickColour(1);
    Shot(dialog, "usage-options.png");
    options->PressOk();
  });
  Command(1625);
  EXPECT_TRUE(histogram.by_resource.show_actual_cum);
  EXPECT_FALSE(histogram.by_resource.show_planned);
  EXPECT_TRUE(histogram.by_resource.show_costs);
  EXPECT_TRUE(histogram.by_resource.show_limit);
  EXPECT_EQ(histogram.by_resource.actual_color, kRed);
}

TEST_P(SettingsDialogsInFrame, StackedOptionsAddAFilterTheLayoutShows) {
  view::HistogramSettings& histogram = *ActivityLayout().GetHistogramSettings();
  // Set before the view is shown, so that the histogram opens on the resources. The filters and
  // settings read below are the resource ones to match.
  histogram.rup_option = 3;
  ASSERT_TRUE(testing::ShowBottomView(*frame_, app::kBottomStackedHistogram));
  ASSERT_EQ(histogram.histogram_mode, 0);
  const size_t listed = Context().GetResourceStackedFilters().size();
  std::wstring made;
  Drive([&](wxDialog& dialog) {
    if (auto* options = dynamic_cast<StackedOptionsDialog*>(&dialog)) {
      // The editor opens inside this call and is handled by the branch below. Afterwards the new
      // filter is the last row, whose index is the old count.
      options->NewFilter();
      ASSERT_EQ(options->Model().RowCount(), listed + 1);
      made = options->Model().RowAt(listed).entry->filter_name;
      options->ChooseDisplay(1);
      Shot(dialog, "stacked-options.png");
      options->PressOk();
    } else if (auto* editor = dynamic_cast<FilterEditorDialog*>(&dialog)) {
      // A criterion on the first resource field the stacked filters offer.
      // A criterion on a text field of the resources.
      for (const std::wstring& field : editor->Model().GridRow(1).cells[1].choices) {
        // Tries the fields in turn and looks at the value cell after each, since its kind follows
        // the field. The loop leaves the first text field in place, and the "a" entered next needs
        // a text cell.
        editor->Grid()->UserEditCell(1, 1, field);
        if (editor->Model().GridRow(1).cells[3].kind == EditorCellKind::kText) break;
      }
      editor->Grid()->UserEditCell(1, 3, L"a");
      Shot(dialog, "stacked-filter-editor.png");
      editor->PressOk();
      EXPECT_FALSE(editor->IsShown() && editor->GetReturnCode() != wxID_OK);
    }
  });
  Command(1625);
  ASSERT_EQ(Context().GetResourceStackedFilters().size(), listed + 1);
  const view::StackedHistogramSettings& stacked = histogram.by_resource_stacked;
  ASSERT_FALSE(stacked.filter_list.empty());
  EXPECT_EQ(stacked.filter_list.back()->filter_name, made);
  EXPECT_EQ(stacked.stacked_histogram_display, 1);

  // The period values of that filter, with the totals row.
  histogram.by_resource_stacked.stacked_histogram_show = 0;
  // Built directly, without a command, from one value of 5, no cumulative values, and totals of 5
  // and 50. There is still one row per filter of the layout plus the totals, because the rows
  // follow the filter list and not the values passed in.
  PeriodValuesDialog values(frame_, &Context(), s_date(2024, 3, 4), {{stacked.filter_list.back()->filter->IdText(), 5}},
                            {}, 5, 50);
  EXPECT_EQ(values.Grid()->GetKitRowCount(), stacked.filter_list.size() + 1);
  Shot(values, "period-values.png");
}

// A series' pattern is picked from the ten patterns drawn as swatches; the
// pick reaches the series at once and the layout on OK.
TEST_P(SettingsDialogsInFrame, StackedOptionsPatternsArePickedFromSwatches) {
  view::HistogramSettings& histogram = *ActivityLayout().GetHistogramSettings();
  histogram.rup_option = 3;
  ASSERT_TRUE(testing::ShowBottomView(*frame_, app::kBottomStackedHistogram));
  ASSERT_EQ(histogram.histogram_mode, 0);
  bool picked = false;
  std::wstring series;
  Drive([&](wxDialog& dialog) {
    auto* options = dynamic_cast<StackedOptionsDialog*>(&dialog);
    ASSERT_NE(options, nullptr);
    if (options->Model().RowCount() == 0) options->NewFilter();
    ASSERT_GT(options->Model().RowCount(), 0u);
    series = options->Model().RowAt(0).entry->filter_name;
    uikit::KitGrid& grid = *options->Grid();
    // The cell editor needs a window that is really on screen, so the dialog is shown and settled
    // before editing starts.
    dialog.Show();
    Settle();
    grid.SelectKitRow(0);
    grid.SetGridCursor(0, 2);
    grid.EnableCellEditControl();
    // GetCellEditor adds a reference for the caller, and the DecRef below gives it back. The grid
    // holds its own, so the combo taken from the editor stays usable.
    wxGridCellEditor* editor = grid.GetCellEditor(0, 2);
    ASSERT_NE(dynamic_cast<app::PatternCellEditor*>(editor), nullptr);
    auto* combo = dynamic_cast<app::CPatternCombo*>(editor->GetControl());
    editor->DecRef();
    ASSERT_NE(combo, nullptr);
    ASSERT_EQ(combo->GetCount(), 10u);
    if (wxWindow* list = combo->GetPopupWindow(); list != nullptr && combo->IsPopupShown()) Shot(*list, "pattern-list.png");
    combo->Dismiss();
    // 40 Percent: index 7, hatch style 11.
    combo->SetSelection(7);
    // SetSelection alone tells nobody, so the event of a user's pick is sent by hand. The next
    // check runs while the cell is still being edited, which shows that the series does not wait
    // for the editor to close.
    wxCommandEvent choose(wxEVT_COMBOBOX, combo->GetId());
    choose.SetEventObject(combo);
    choose.SetInt(7);
    combo->GetEventHandler()->ProcessEvent(choose);
    EXPECT_EQ(options->Model().RowAt(0).entry->pattern, 11);
    grid.DisableCellEditControl();
    Settle();
    // Closing the editor must neither lose the pick nor write an older value over it; style 11
    // still maps back to swatch 7.
    EXPECT_EQ(options->Model().PatternIndex(0), 7);
    Shot(dialog, "stacked-pattern.png");
    // Reached only if no assertion left the driver early, as an ASSERT inside the lambda ends the
    // lambda and not the test.
    picked = true;
    options->PressOk();
  });
  Command(1625);
  ASSERT_TRUE(picked);
  const view::StackedFilter* kept = nullptr;
  for (const auto& entry : Context().GetResourceStackedFilters())
    if (entry->filter_name == series) kept = entry.get();
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->pattern, 11);
}

TEST_P(SettingsDialogsInFrame, DoubleClicksOnTheStackedHistogramOpenItsDialogs) {
  view::HistogramSettings& histogram = *ActivityLayout().GetHistogramSettings();
  histogram.histogram_mode = 0;
  histogram.rup_option = 3;
  view::StackedHistogramSettings& stacked = histogram.by_resource_stacked;
  // Puts the context's resource filters into the layout's list, which makes the expected number of
  // rows known: one for each, and one for the totals.
  for (const auto& entry : Context().GetResourceStackedFilters()) stacked.AddFilter(entry.get());
  ASSERT_FALSE(stacked.filter_list.empty());
  stacked.stacked_histogram_display = 1;
  stacked.stacked_histogram_show = 0;
  // The bottom row shows the stacked histogram, as the combo chooses it.
  if (frame_->GetPane(2)->GetClientSize().y <= 0) Command(1404);
  // The runtime list turns the view's value into its position, and the event sent below carries
  // that position. The frame acts on the event, while setting the wxChoice only keeps the box in
  // step.
  const int position = app::FindComboValue(frame_->GetRuntimeCombo(1405), app::kBottomStackedHistogram);
  ASSERT_GE(position, 0);
  if (auto* combo = dynamic_cast<wxChoice*>(frame_->FindWindow(1405))) combo->SetSelection(position);
  wxCommandEvent choose(wxEVT_MENU, 1405);
  choose.SetInt(position);
  frame_->GetEventHandler()->ProcessEvent(choose);
  Settle();
  auto* chart = static_cast<view::RUPStackedHistogramView*>(frame_->GetStackedHistogram());
  ASSERT_NE(chart, nullptr);
  ASSERT_EQ(app::HostedView(frame_->GetPane(3)), chart);
  wxWindow* pane = frame_->GetPane(3);
  ASSERT_GT(pane->GetClientSize().y, 0);
  // Sends the event straight to the window, so the real pointer is not needed. The position is in
  // that window's own coordinates.
  const auto double_click = [](wxWindow* window, wxPoint at) {
    wxMouseEvent twice(wxEVT_LEFT_DCLICK);
    twice.SetPosition(at);
    twice.SetEventObject(window);
    window->ProcessWindowEvent(twice);
    Settle();
  };

  // The bucket's values, one row per stacked filter and the totals.
  int opened = 0;
  // Copies taken while the dialog is up, since its model is not there to read once the command is
  // over.
  std::vector<PeriodValuesModel::Row> rows;
  std::wstring caption;
  Drive([&](wxDialog& dialog) {
    auto* values = dynamic_cast<PeriodValuesDialog*>(&dialog);
    ASSERT_NE(values, nullptr);
    ++opened;
    rows = values->Model().Rows();
    caption = values->Model().Caption();
    EXPECT_EQ(values->Grid()->GetKitRowCount(), static_cast<int>(rows.size()));
    Shot(dialog, "period-values-from-histogram.png");
    values->PressOk();
  });
  // Two and a half bucket widths from the left is the middle of the third bucket: with a width of
  // 40 it is x 100, between 80 and 120. The middle keeps rounding from picking a neighbour.
  double_click(pane, wxPoint(static_cast<int>(chart->BucketWidth() * 2.5F), pane->GetClientSize().y / 2));
  ASSERT_EQ(opened, 1);
  const view::StackedBucketSelection& bucket = chart->GetSelectedBucket();
  // The expected rows are built from the bucket the chart says it has selected. The test thus
  // checks that the dialog got the chart's values, without knowing the figures of either schedule.
  const PeriodValuesModel expected(&Context(), bucket.date, bucket.values, bucket.cumulative, bucket.total,
                                   bucket.cumulative_total);
  EXPECT_EQ(caption, expected.Caption());
  ASSERT_EQ(rows.size(), stacked.filter_list.size() + 1);
  ASSERT_EQ(rows.size(), expected.Rows().size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].name, expected.Rows()[i].name) << i;
    EXPECT_EQ(rows[i].value, expected.Rows()[i].value) << i;
    EXPECT_EQ(rows[i].cumulative, expected.Rows()[i].cumulative) << i;
  }

  // The filter list opens the histogram's options; after OK the chart reads
  // them again (display 2 counts nothing).
  ASSERT_GT(chart->GetValueMaximum(), 0);
  Drive([&](wxDialog& dialog) {
    auto* options = dynamic_cast<StackedOptionsDialog*>(&dialog);
    ASSERT_NE(options, nullptr);
    options->ChooseDisplay(2);
    options->PressOk();
  });
  // Pane 2 is the filter list beside the chart. The double click lands on a different pane from
  // the first one and so opens the options instead of the values.
  double_click(frame_->GetPane(2), wxPoint(40, frame_->GetPane(2)->GetClientSize().y / 2));
  EXPECT_EQ(stacked.stacked_histogram_display, 2);
  EXPECT_EQ(chart->GetValueMaximum(), 0);
}

// Runs each test once per schedule and uses the schedule's name as the end of the test's name.
// GoogleTest wants such names unique and made of letters, digits and underscores, so keep to that
// when adding one.
INSTANTIATE_TEST_SUITE_P(Schedules, SettingsDialogsInFrame, ::testing::Values("demo", "sample"),
                         [](const auto& param_info) { return param_info.param; });

// A class of its own so that it can run on a different schedule. It takes over the helpers and the
// red picker, but not the tests above, which are registered for the base class only.
class LinearCodesInFrame : public SettingsDialogsInFrame {};

TEST_P(LinearCodesInFrame, CodesOkRedrawsTheLinearSchedule) {
  frame_->SelectCategory(app::kLinearCategory);
  Settle();
  ASSERT_TRUE(Enabled(2308));
  view::Layout* layout = Context().GetCurrentLinearSchedulingLayout();
  ASSERT_NE(layout, nullptr);
  ASSERT_FALSE(layout->GetLinearCodes()->empty());
  // A copy of the code, not a reference, so the values from before the dialog are still there to
  // compare with after the Cancel.
  const view::LinearCode first = *layout->GetLinearCodes()->front();
  Drive([&](wxDialog& dialog) {
    auto* codes = dynamic_cast<LinearCodesDialog*>(&dialog);
    ASSERT_NE(codes, nullptr);
    // The cell takes the name of a type while the layout stores its number, so the name is asked
    // from the model. Column 2 is the type.
    codes->Grid()->UserEditCell(0, 2, codes->Model().GetTypeName(3));
    codes->PressCancel();
  });
  Command(2308);
  EXPECT_EQ(layout->GetLinearCodes()->front()->type, first.type);

  // The whole frame is pictured before and after, so the redraw is noticed wherever in the window
  // it shows.
  const std::vector<uint32_t> before = Picture(*frame_);
  Drive([&](wxDialog& dialog) {
    auto* codes = dynamic_cast<LinearCodesDialog*>(&dialog);
    ASSERT_NE(codes, nullptr);
    codes->Grid()->SelectKitRow(0);
    codes->Grid()->UserEditCell(0, 2, codes->Model().GetTypeName(2));
    // Checked after the type is set, as the button's state goes with the type chosen for the
    // selected row.
    EXPECT_TRUE(codes->BorderButton()->IsEnabled());
    codes->PickMainColour();
    Shot(dialog, "linear-codes.png");
    codes->PressOk();
  });
  Command(2308);
  EXPECT_EQ(layout->GetLinearCodes()->front()->type, 2);
  EXPECT_EQ(layout->GetLinearCodes()->front()->main_color, kRed);
  Settle();
  EXPECT_NE(Picture(*frame_, "linear-after-codes.png"), before);
}

INSTANTIATE_TEST_SUITE_P(Schedules, LinearCodesInFrame, ::testing::Values("linear"),
                         [](const auto& param_info) { return param_info.param; });

}  // namespace
}  // namespace primavera::dialogs
