// The layouts page's operations on the current layout of every kind, run in
// the main window as the user runs them: File > Layouts, a row picked, a
// button pressed. After each one no view keeps a layout the context let go
// of, the Print page draws what stays arranged under the backstage, and back
// in its category the table shows what its current layout says (the text of
// a table made afresh on that layout) and its dialogs open and close on it.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/pane_factory.h"
#include "app/ribbon_lists.h"
#include "dialogs/backstage/backstage_pages.h"
#include "dialogs/dialog_frame_fixture.h"
#include "dialogs/grouping/grouping_dialogs.h"
#include "uikit/backstage_view.h"
#include "uikit/kit_grid.h"
#include "views/tables/activity_table_view.h"
#include "views/tables/assignment_table_view.h"
#include "views/tables/project_cost_table_view.h"
#include "views/tables/project_table_view.h"
#include "views/tables/resource_table_view.h"
#include "views/tables/wbs_table_view.h"

namespace primavera::dialogs {
namespace {

using DC = DocumentContext;

struct KindCase {
  const char* name;
  int kind;
  int category;
  // The dialog of the category's ribbon that edits the layout.
  int dialog;
};

constexpr KindCase kKinds[] = {
    {"activity", DC::ActivityLayouts, app::kActivitiesCategory, 1528},
    {"WBS", DC::WBSLayouts, app::kWBSCategory, 1144},
    {"project", DC::ProjectLayouts, app::kProjectsCategory, 2393},
    {"resource", DC::ResourceLayouts, app::kResourcesCategory, 1147},
    {"assignment", DC::AssignmentLayouts, app::kAssignmentsCategory, 1276},
    {"expense", DC::ProjectCostLayouts, app::kProjectExpensesCategory, 1164},
    {"linear", DC::LinearSchedulingLayouts, app::kLinearCategory, 2308},
};

// A table of the kind's own class, made afresh; null for the linear chart.
std::unique_ptr<view::View> FreshTable(int kind, document::Document* document) {
  switch (kind) {
    case DC::ActivityLayouts: return std::make_unique<view::ActivityTableView>(document);
    case DC::WBSLayouts: return std::make_unique<view::WBSTableView>(document);
    case DC::ProjectLayouts: return std::make_unique<view::ProjectTableView>(document);
    case DC::ResourceLayouts: return std::make_unique<view::ResourceTableView>(document);
    case DC::AssignmentLayouts: return std::make_unique<view::AssignmentTableView>(document);
    case DC::ProjectCostLayouts: return std::make_unique<view::ProjectCostTableView>(document);
    default: return nullptr;
  }
}

class LayoutsPageViews : public FrameDialogTest {
 protected:
  void TearDown() override {
    uikit::SetQuestionAnswerer(nullptr);
    uikit::SetFileAnswerer(nullptr);
    FrameDialogTest::TearDown();
  }

  bool Listed(const view::Layout* layout) {
    for (int kind = 0; kind < DC::kLayoutKindCount; ++kind)
      for (const auto& held : Context().GetLayouts(kind))
        if (held.get() == layout) return true;
    return false;
  }
  // Every view the four panes host holds none or a layout still listed.
  void ExpectNoViewKeepsAGoneLayout(const std::string& step) {
    for (int i = 0; i < 4; ++i)
      if (const view::View* shown = app::HostedView(frame_->GetPane(i)))
        EXPECT_TRUE(shown->GetLayout() == nullptr || Listed(shown->GetLayout())) << step << ", pane " << i;
  }

  LayoutsPage* ShowLayoutsPage() {
    Command(32871);
    Settle();
    return frame_->GetBackstage() ? dynamic_cast<LayoutsPage*>(frame_->GetBackstage()->GetPage()) : nullptr;
  }
  static int RowOf(uikit::KitGrid* grid, const std::wstring& name) {
    for (size_t i = 0; i < grid->GetKitRowCount(); ++i)
      if (grid->GetKitCellText(i, 0) == name) return static_cast<int>(i);
    return -1;
  }
  // Picks the layout's row (default list first) and presses the button.
  void Press(const std::wstring& name, int button, const std::string& step) {
    LayoutsPage* page = ShowLayoutsPage();
    ASSERT_NE(page, nullptr) << step;
    int row = RowOf(page->DefaultList(), name);
    if (row >= 0) {
      page->DefaultList()->SelectKitRow(row);
    } else {
      row = RowOf(page->CustomList(), name);
      ASSERT_GE(row, 0) << step << ": no row for the layout";
      page->CustomList()->SelectKitRow(row);
    }
    wxButton* pressed = page->Button(button);
    ASSERT_TRUE(pressed != nullptr && pressed->IsEnabled()) << step;
    wxCommandEvent click(wxEVT_BUTTON, button);
    click.SetEventObject(pressed);
    pressed->GetEventHandler()->ProcessEvent(click);
    Settle();
  }
  // The name dialog takes `name`; the import choice takes a layout file.
  void AnswerNames(const std::wstring& name) {
    Drive([name](wxDialog& dialog) {
      if (auto* choice = dynamic_cast<ImportLayoutDialog*>(&dialog)) {
        choice->ChooseKind(false);
        choice->PressOk();
      } else if (auto* ask = dynamic_cast<NameDialog*>(&dialog)) {
        ask->Edit()->SetValue(wxString(name));
        ask->PressOk();
      }
    });
  }
  // The layout combo of the kind picks the layout, as the user picks it.
  void MakeCurrent(const KindCase& c, const std::wstring& name) {
    ShowCategory(c);
    const int id = app::LayoutComboOfKind(c.kind);
    auto* combo = dynamic_cast<wxChoice*>(frame_->FindWindow(id));
    ASSERT_NE(combo, nullptr) << c.name;
    const int position = combo->FindString(wxString(name));
    ASSERT_GE(position, 0) << c.name << ": the combo lists no " << platform::WideToUtf8(name);
    testing::RunFrameCommand(*frame_, id, position);
    Settle();
    ASSERT_EQ(Context().GetCurrentLayout(c.kind)->GetName(), name) << c.name;
  }
  void ShowCategory(const KindCase& c) {
    frame_->SelectCategory(c.category);
    testing::SettleUntil(
        [&] { return frame_->GetCurrentCategory() == c.category && app::HostedView(frame_->GetPane(0)) != nullptr; },
        std::string("the ") + c.name + " panes");
  }
  // The captions and rows of the table on screen, bands included; the
  // assignment table's spreadsheet beside it left out.
  static std::wstring TextOf(view::View* table) {
    if (table == nullptr || !table->IsLayoutTableView()) return {};
    return static_cast<view::LayoutTableView*>(table)->LayoutTableView::GetClipboardText();
  }
  std::wstring TableText() { return TextOf(app::HostedView(frame_->GetPane(0))); }
  // What the step left: the views under the backstage drawn by the Print
  // page, then the category painted, its table's text that of a table made
  // on the current layout, and the category's dialog opened and closed with
  // OK, which leaves the text as it was.
  void ExpectViewsShowTheLayout(const KindCase& c, const std::string& step) {
    ExpectNoViewKeepsAGoneLayout(step);
    Command(32872);
    Settle();
    auto* print = frame_->GetBackstage() ? dynamic_cast<PrintPage*>(frame_->GetBackstage()->GetPage()) : nullptr;
    ASSERT_NE(print, nullptr) << step;
    view::Layout* current = Context().GetCurrentLayout(c.kind);
    ASSERT_NE(current, nullptr) << step;
    // What is printed is the category's table on its current layout.
    const view::View* printed = app::HostedView(frame_->GetPane(0));
    ASSERT_NE(printed, nullptr) << step;
    if (c.kind != DC::LinearSchedulingLayouts) EXPECT_EQ(printed->GetLayout(), current) << step << ", printed";
    ShowCategory(c);
    ExpectNoViewKeepsAGoneLayout(step);
    wxWindow* pane = frame_->GetPane(0);
    pane->Refresh();
    pane->Update();
    view::View* shown = app::HostedView(pane);
    ASSERT_NE(shown, nullptr) << step;
    ASSERT_EQ(Context().GetCurrentLayout(c.kind), current) << step;
    const std::wstring text = TableText();
    if (std::unique_ptr<view::View> fresh = FreshTable(c.kind, Context().GetDocument())) {
      EXPECT_EQ(shown->GetLayout(), current) << step;
      fresh->SetLayout(current);
      EXPECT_EQ(text, TextOf(fresh.get())) << step;
    }
    bool opened = false;
    Drive([&](wxDialog& dialog) {
      opened = true;
      if (auto* group = dynamic_cast<GroupAndSortDialog*>(&dialog)) {
        const view::GroupSortBy* grouping = current->GetGroupSortBy();
        if (grouping != nullptr && !grouping->group_bys.empty()) {
          const view::GroupBy& first = *grouping->group_bys.front();
          group->Grid()->SelectKitRow(0);
          EXPECT_EQ(group->Check(GroupAndSortDialog::kUseTitle)->GetValue(), first.use_title) << step;
          EXPECT_EQ(group->Check(GroupAndSortDialog::kShowCode)->GetValue(), first.show_code_value != 1) << step;
          EXPECT_EQ(group->Check(GroupAndSortDialog::kShowName)->GetValue(), first.show_code_value != 0) << step;
        }
      }
      dynamic_cast<uikit::KitDialog&>(dialog).PressOk();
    });
    EXPECT_TRUE(testing::RunFrameCommand(*frame_, c.dialog)) << step << ": dialog " << c.dialog;
    Settle();
    EXPECT_TRUE(opened) << step;
    pane->Refresh();
    pane->Update();
    EXPECT_EQ(TableText(), text) << step << ": OK with no change changed the table";
  }
  // Activities > Group: "Show title" ticked, "Show ID/Code" unticked, OK.
  void TitleWithoutCodes(const KindCase& c) {
    ShowCategory(c);
    Drive([](wxDialog& dialog) {
      auto& group = dynamic_cast<GroupAndSortDialog&>(dialog);
      group.Grid()->SelectKitRow(0);
      if (!group.Check(GroupAndSortDialog::kUseTitle)->GetValue()) group.ClickCheck(GroupAndSortDialog::kUseTitle);
      if (group.Check(GroupAndSortDialog::kShowCode)->GetValue()) group.ClickCheck(GroupAndSortDialog::kShowCode);
      group.PressOk();
    });
    testing::RunFrameCommand(*frame_, c.dialog);
    Settle();
  }
};

TEST_P(LayoutsPageViews, EveryOperationOnTheCurrentLayoutLeavesTheViewsShowingTheLayoutsThatStay) {
  uikit::SetQuestionAnswerer([](int32_t) { return true; });
  const testing::TempFolder exported;
  int kinds = 0;
  for (const KindCase& c : kKinds) {
    // The linear chart makes its layout when first shown.
    ShowCategory(c);
    view::Layout* start = Context().GetCurrentLayout(c.kind);
    if (start == nullptr) continue;
    ++kinds;
    const std::wstring standard = start->GetName();
    for (int round = 1; round <= 2; ++round) {
      const std::string at = std::string(c.name) + " round " + std::to_string(round) + ": ";
      const std::wstring copy = L"Copy " + std::to_wstring(round), renamed = L"Renamed " + std::to_wstring(round),
                         imported = L"Imported " + std::to_wstring(round);
      // Reset discards what the Group and Sort dialog changed: the bands
      // are those of the layout's file again.
      ShowCategory(c);
      const std::wstring before = TableText();
      if (c.kind == DC::ActivityLayouts) {
        TitleWithoutCodes(c);
        EXPECT_NE(TableText(), before) << at << "the dialog's change shows";
      }
      Press(standard, LayoutsPage::kReset, at + "reset");
      ExpectViewsShowTheLayout(c, at + "reset");
      if (c.kind != DC::LinearSchedulingLayouts) EXPECT_EQ(TableText(), before) << at << "reset";

      AnswerNames(copy);
      Press(standard, LayoutsPage::kCopy, at + "copy");
      ASSERT_NE(Context().FindLayoutByName(copy), nullptr) << at;
      ExpectViewsShowTheLayout(c, at + "copy");

      MakeCurrent(c, copy);
      AnswerNames(renamed);
      Press(copy, LayoutsPage::kRename, at + "rename");
      ExpectViewsShowTheLayout(c, at + "rename");

      MakeCurrent(c, renamed);
      Press(renamed, LayoutsPage::kReset, at + "reset of a custom layout");
      ExpectViewsShowTheLayout(c, at + "reset of a custom layout");

      MakeCurrent(c, renamed);
      const fs::path file = exported.path() / (platform::WideToUtf8(renamed) + ".xml");
      uikit::SetFileAnswerer([file](bool, const std::wstring&) {
        return std::optional<std::wstring>(platform::Utf8ToWide(file.string()));
      });
      Press(renamed, LayoutsPage::kExport, at + "export");
      Press(renamed, LayoutsPage::kDelete, at + "delete");
      EXPECT_EQ(Context().FindLayoutByName(renamed), nullptr) << at;
      ExpectViewsShowTheLayout(c, at + "delete");

      AnswerNames(imported);
      Press(standard, LayoutsPage::kImport, at + "import");
      ASSERT_NE(Context().FindLayoutByName(imported), nullptr) << at;
      ExpectViewsShowTheLayout(c, at + "import");
      MakeCurrent(c, imported);
      Press(imported, LayoutsPage::kDelete, at + "delete of the import");
      ExpectViewsShowTheLayout(c, at + "delete of the import");
      EXPECT_EQ(Context().GetCurrentLayout(c.kind)->GetName(), standard) << at;
    }
  }
  EXPECT_EQ(kinds, DC::kLayoutKindCount);
}

// The demo's linear project has a layout of every kind.
INSTANTIATE_TEST_SUITE_P(Schedules, LayoutsPageViews, ::testing::Values("linear"),
                         [](const ::testing::TestParamInfo<std::string>& param) { return param.param; });

}  // namespace
}  // namespace primavera::dialogs
