// Dialogs in every interface language, opened from the main window on a copy
// of the demo: each list is as wide as its longest text in that language
// and stays inside its page, the update legend shows its captions whole,
// the lists and dates a grid's cells open lie over their cells, every grid
// holds its columns with each header and cell whole or ending in "…" in a
// dialog that lies on the screen (run on small screens too), the bar styles
// dialog opens without a message from GTK, and the file dialogs offer their
// filters in the language.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/filedlg.h>
#include <wx/notebook.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/resource_strings.h"
#include "dialog_frame_fixture.h"
#include "app/pane/primavera_view.h"
#include "dialogs/backstage/backstage_pages.h"
#include "dialogs/backstage/options_sheet.h"
#include "dialogs/charts/chart_options_dialogs.h"
#include "dialogs/filters/filter_editor_dialog.h"
#include "dialogs/filters/filters_dialog.h"
#include "dialogs/filters/auto_filter_popup.h"
#include "dialogs/grouping/grouping_dialogs.h"
#include "dialogs/model/print_settings_model.h"
#include "dialogs/reports/dcma14_details_dialog.h"
#include "dialogs/reports/dcma14_limits_dialog.h"
#include "dialogs/timescale/timescale_dialog.h"
#include "support/grid_headers.h"
#include "support/gtk_messages.h"
#include "support/temp_folder.h"
#include "texts/language_step.h"
#include "reports/report_engine.h"
#include "uikit/backstage_view.h"
#include "uikit/kit_grid.h"
#include "values/translator.h"

namespace primavera::dialogs {
namespace {

constexpr const wchar_t* kLanguages[] = {L"ENU", L"DEU", L"FRA", L"ESP", L"RUS", L"CHS", L"JPN", L"ITA", L"KOR"};
constexpr int kOptionsCommand = 32856, kTimescaleCommand = 2263, kUpdateModeCommand = 1387, kUpdateLegendCommand = 2089;
constexpr int kUpdateCategory = 12;
constexpr int kLayoutsCommand = 32871, kReportsCommand = 32873, kXerBaselinesCommand = 32867,
              kPrintSettingsCommand = 57606;
constexpr int kBarsCommand = 1431;
constexpr int kSortCommand = 1573, kGroupCommand = 1528, kFiltersCommand = 1269, kActivityStatusCommand = 2064,
              kReportFiltersCommand = 2086;
// Why two criteria are not evaluated.
constexpr int32_t kNotEvaluatedText = 60820;

std::vector<wxString> Items(const wxChoice& choice) {
  std::vector<wxString> items;
  for (unsigned i = 0; i < choice.GetCount(); ++i) items.push_back(choice.GetString(i));
  return items;
}

// The list holds its longest text and lies inside the window it is on,
// `room` pixels or more from its right edge.
void ExpectFits(const wxChoice& choice, const std::string& where, int room = 0) {
  const int needed = choice.GetSizeFromTextSize(uikit::WidestText(choice, Items(choice))).x;
  EXPECT_GE(choice.GetSize().x, needed) << where << " " << choice.GetId();
  EXPECT_LE(choice.GetPosition().x + choice.GetSize().x + room, choice.GetParent()->GetClientSize().x)
      << where << " " << choice.GetId();
}

// A page's lists keep clear of the frame drawn around the page.
void ExpectChoicesFit(const wxWindow& page, const std::string& where) {
  for (const wxWindow* child : page.GetChildren())
    if (const auto* choice = dynamic_cast<const wxChoice*>(child)) ExpectFits(*choice, where, page.FromDIP(4));
}

void GridsOf(wxWindow& window, std::vector<uikit::KitGrid*>& grids) {
  for (wxWindow* child : window.GetChildren()) {
    if (auto* grid = dynamic_cast<uikit::KitGrid*>(child)) grids.push_back(grid);
    GridsOf(*child, grids);
  }
}

void AllGridsOf(wxWindow& window, std::vector<wxGrid*>& grids) {
  for (wxWindow* child : window.GetChildren()) {
    if (auto* grid = dynamic_cast<wxGrid*>(child)) grids.push_back(grid);
    AllGridsOf(*child, grids);
  }
}

// Whether the window's controls need it as wide as it is for the grid: as
// narrow as can be, the grid would let it be narrower.
bool WidensItsWindow(wxWindow& window, wxWindow& grid) {
  const wxSize min = grid.GetMinSize();
  const int needed = window.GetSizer()->GetMinSize().x;
  grid.SetMinSize(wxSize(1, min.y));
  const bool widens = window.GetSizer()->GetMinSize().x < needed;
  grid.SetMinSize(min);
  return widens;
}

// Every grid of the window shows its columns whole at rest: together they
// are no wider than the grid's window, so none runs on past its edge (GTK
// shows the scroll bar that would say so only under the pointer), each is
// in view, and each header and text cell shows its whole text or its start
// and "…", the cells the user edits whole. A dialog lies on the screen, and
// past four fifths of it its grids' columns keep none of their widening.
// The answer is how many grids there were.
int ExpectGridsHoldTheirColumns(wxWindow& window, const fs::path& folder, const std::string& where) {
  const wxRect screen = wxDisplay(&window).GetClientArea();
  const bool dialog = window.IsTopLevel();
  if (dialog) {
    EXPECT_LE(window.GetSize().x, screen.width) << where << ": wider than the screen";
    EXPECT_LE(window.GetSize().y, screen.height) << where << ": taller than the screen";
  }
  std::vector<wxGrid*> grids;
  AllGridsOf(window, grids);
  for (wxGrid* grid : grids) {
    const std::string which = where + " grid " + std::to_string(grid->GetId());
    int columns = 0;
    for (int col = 0; col < grid->GetNumberCols(); ++col) {
      EXPECT_GT(grid->GetColSize(col), grid->FromDIP(8)) << which << " column " << col << " out of view";
      columns += grid->GetColSize(col);
    }
    EXPECT_LE(columns, grid->GetGridWindow()->GetClientSize().x) << which << ": columns wider than the grid";
    if (auto* sizing = dynamic_cast<uikit::KitColumnSizing*>(grid);
        dialog && sizing != nullptr && sizing->HoldsColumns() && window.GetSize().x > screen.width * 4 / 5 &&
        WidensItsWindow(window, *grid))
      EXPECT_LE(columns, sizing->OwnColumnsWidth()) << which << ": widened past four fifths of the screen";
    if (grid->GetColLabelSize() > 0) testing::ExpectHeadersFitTheirColumns(*grid, folder, which);
    auto* kit = dynamic_cast<uikit::KitGrid*>(grid);
    const auto edited = [&](int row, int col) {
      if (kit == nullptr || grid->IsReadOnly(row, col)) return false;
      const std::vector<uikit::KitCell>& cells = kit->GetKitRow(static_cast<size_t>(row)).cells;
      if (static_cast<size_t>(col) >= cells.size()) return false;
      const uikit::KitCell& cell = cells[static_cast<size_t>(col)];
      return cell.editable && (cell.kind == uikit::CellKind::kText || cell.kind == uikit::CellKind::kChoice);
    };
    testing::ExpectCellsFitTheirColumns(*grid, 20, edited, which);
  }
  return static_cast<int>(grids.size());
}

// The lists and dates the first rows' cells open lie over their cells: a
// list as wide as its column at most, each from its cell's left edge (a
// date moved left only as far as the grid's window needs), and inside the
// window. The answer is how many were opened.
int ExpectEditorsOverTheirCells(wxWindow& dialog, const std::string& where) {
  std::vector<uikit::KitGrid*> grids;
  GridsOf(dialog, grids);
  int opened = 0;
  for (uikit::KitGrid* grid : grids)
    for (size_t row = 0; row < std::min<size_t>(grid->GetKitRowCount(), 4); ++row)
      for (size_t col = 0; col < grid->GetKitRow(row).cells.size(); ++col) {
        const uikit::KitCell& cell = grid->GetKitRow(row).cells[col];
        const bool list = cell.kind == uikit::CellKind::kChoice ||
                          (cell.kind == uikit::CellKind::kPicture && !cell.choices.empty() && !cell.editor);
        const int r = static_cast<int>(row), c = static_cast<int>(col);
        if (!cell.editable || !(list || cell.kind == uikit::CellKind::kDate) || grid->IsReadOnly(r, c)) continue;
        grid->SetGridCursor(r, c);
        grid->MakeCellVisible(r, c);
        grid->EnableCellEditControl();
        Settle();
        if (!grid->IsCellEditControlShown()) continue;
        wxGridCellEditor* editor = grid->GetCellEditor(r, c);
        const wxRect box = editor->GetControl()->GetRect();
        editor->DecRef();
        const wxRect rect = grid->CellToRect(r, c);
        const wxRect on_screen(grid->CalcScrolledPosition(rect.GetPosition()), rect.GetSize());
        const int room = grid->GetGridWindow()->GetClientSize().x;
        SCOPED_TRACE(where + " row " + std::to_string(row) + " column " + std::to_string(col) + " \"" +
                     platform::WideToUtf8(cell.text) + "\"");
        ++opened;
        EXPECT_GE(box.x, 0) << "off the grid's left edge";
        EXPECT_LE(box.GetRight(), room - 1) << "past the grid's right edge";
        if (list) {
          EXPECT_EQ(box.x, std::max(0, std::min(on_screen.x, room - box.width))) << "a list off its cell";
          EXPECT_LE(box.width, on_screen.width) << "a list wider than its column";
        } else {
          EXPECT_TRUE(box.x >= on_screen.x || box.GetRight() == room - 1) << "a date left of its cell";
        }
        grid->DisableCellEditControl();
        Settle();
      }
  return opened;
}

class TranslatedDialogsTest : public DemoCopyFrameTest<> {
 protected:
  // Runs the command with `check` driving the dialog it opens, shown on
  // screen so that the toolkit gives every control its size; the dialog is
  // cancelled after. A dialog that `on_the_way` answers true for is one
  // opened before it, which that has dealt with. False when no dialog came.
  bool Open(int command, const std::function<void(wxDialog&)>& check,
            const std::function<bool(wxDialog&)>& on_the_way = {}) {
    bool opened = false;
    uikit::SetModalDriver([&](wxDialog& dialog) {
      if (on_the_way && on_the_way(dialog)) return wxID_CANCEL;
      opened = true;
      dialog.Show();
      // The controls have their sizes once GTK has laid the dialog out.
      Settle();
      check(dialog);
      dialog.Hide();
      if (auto* kit = dynamic_cast<uikit::KitDialog*>(&dialog)) kit->PressCancel();
      return wxID_CANCEL;
    });
    Command(command);
    uikit::SetModalDriver(nullptr);
    return opened;
  }
  // Filters, then New: `check` drives the editor of the new filter after
  // `filters` has had the Filters dialog. False when no editor came.
  bool OpenNewFilterEditor(const std::function<void(wxDialog&)>& check,
                           const std::function<void(wxDialog&)>& filters = {}) {
    return Open(kFiltersCommand, check, [&](wxDialog& dialog) {
      auto* list = dynamic_cast<FiltersDialog*>(&dialog);
      if (list == nullptr) return false;
      if (filters) filters(*list);
      list->NewFilter();
      list->PressCancel();
      return true;
    });
  }
  // The filters of the activity status report, from the Reports tab.
  bool OpenReportFilters(const std::function<void(wxDialog&)>& check) {
    frame_->SelectCategory(app::kReportsCategory);
    Settle();
    Command(kActivityStatusCommand);
    return Open(kReportFiltersCommand, check);
  }
  // A dialog the frame makes in the same way, shown on screen as Open shows
  // one, its grids checked (ExpectGridsHoldTheirColumns), then cancelled.
  // The answer is how many grids it had.
  int GridsHeldIn(uikit::KitDialog& dialog, const std::string& where) {
    dialog.Show();
    Settle();
    const int grids = ExpectGridsHoldTheirColumns(dialog, folder_.path(), where);
    dialog.Hide();
    dialog.PressCancel();
    return grids;
  }
  // The interface in `code` and the schedule opened again, so that its field
  // titles are taken in that language; the Activities tab on screen.
  void ReopenIn(const wchar_t* code) {
    SelectLanguage(code);
    ASSERT_TRUE(frame_->OpenFile(platform::Utf8ToWide(schedule_.string()))) << platform::WideToUtf8(code);
    frame_->SelectCategory(app::kActivitiesCategory);
    Settle();
  }
};

TEST_F(TranslatedDialogsTest, TheLanguagePageShowsItsListsWhole) {
  for (const wchar_t* code : kLanguages) {
    SelectLanguage(code);
    const std::string where = platform::WideToUtf8(code);
    EXPECT_TRUE(Open(kOptionsCommand, [&](wxDialog& dialog) {
      auto& sheet = dynamic_cast<OptionsSheet&>(dialog);
      sheet.ShowPage(OptionsSheet::kLanguage);
      Settle();
      ExpectFits(*sheet.language.language, where);
      ExpectFits(*sheet.language.code_page, where);
    })) << where;
  }
}

TEST_F(TranslatedDialogsTest, TheTimescaleListsStayInTheirFrameForEitherType) {
  for (const wchar_t* code : kLanguages) {
    SelectLanguage(code);
    const std::string where = platform::WideToUtf8(code);
    EXPECT_TRUE(Open(kTimescaleCommand, [&](wxDialog& dialog) {
      auto& timescale = dynamic_cast<TimescaleDialog&>(dialog);
      auto* tabs = dynamic_cast<wxNotebook*>(timescale.FindWindow(TimescaleDialog::kTabs));
      ASSERT_NE(tabs, nullptr);
      // The scale list is refilled with each type.
      for (int type : {1, 0}) {
        timescale.ChooseType(type);
        // The refilled list gets its width when GTK lays the dialog out.
        Settle();
        ExpectChoicesFit(*tabs->GetPage(0), where + " type " + std::to_string(type));
      }
      timescale.ShowPage(1);
      Settle();
      ExpectChoicesFit(*tabs->GetPage(1), where + " labels");
    })) << where;
  }
}

TEST_F(TranslatedDialogsTest, TheUpdateLegendShowsEveryCaptionWhole) {
  frame_->SelectCategory(kUpdateCategory);
  Settle();
  Command(kUpdateModeCommand);
  for (const wchar_t* code : kLanguages) {
    SelectLanguage(code);
    const std::string where = platform::WideToUtf8(code);
    EXPECT_TRUE(Open(kUpdateLegendCommand, [&](wxDialog& dialog) {
      uikit::KitGrid* grid = nullptr;
      for (wxWindow* child : dialog.GetChildren())
        if (auto* kit = dynamic_cast<uikit::KitGrid*>(child)) grid = kit;
      ASSERT_NE(grid, nullptr);
      ASSERT_EQ(grid->GetNumberCols(), 2);
      std::vector<wxString> captions;
      for (size_t row = 0; row < grid->GetKitRowCount(); ++row)
        captions.push_back(wxString(grid->GetKitCellText(row, 1)));
      ASSERT_EQ(captions.size(), 7u);
      const wxFont font = grid->GetDefaultCellFont();
      EXPECT_GT(grid->GetColSize(1), uikit::WidestText(*grid, captions, &font)) << where;
      EXPECT_LE(grid->GetColSize(0) + grid->GetColSize(1), grid->GetGridWindow()->GetClientSize().x) << where;
    })) << where;
  }
}

// In every language: the Sort and Group and Sort dialogs, the filter
// editor and the report filters, whose field names are longest in some.
TEST_F(TranslatedDialogsTest, InPlaceListsLieOverTheirCells) {
  for (const wchar_t* code : kLanguages) {
    ReopenIn(code);
    const std::string where = platform::WideToUtf8(code);
    int opened = 0;
    for (int command : {kSortCommand, kGroupCommand})
      EXPECT_TRUE(Open(command, [&](wxDialog& dialog) {
        opened += ExpectEditorsOverTheirCells(dialog, where + " " + std::to_string(command));
      })) << where << " " << command;
    EXPECT_TRUE(OpenNewFilterEditor([&](wxDialog& dialog) {
      opened += ExpectEditorsOverTheirCells(dialog, where + " filter editor");
    })) << where;
    EXPECT_TRUE(OpenReportFilters([&](wxDialog& dialog) {
      opened += ExpectEditorsOverTheirCells(dialog, where + " report filters");
    })) << where;
    EXPECT_GE(opened, 4) << where;
  }
}

// Projects > Group, its button face clicked on the ribbon, opens the grouping
// grid with its columns whole, "Group Interval" the longest title in German
// and Russian, and the Group By list starts with its none entry, which in
// Russian sorted after the titles that start with "%".
TEST_F(TranslatedDialogsTest, TheProjectsGroupButtonOpensAGridThatHoldsItsColumnsAndListsNoneFirst) {
  for (const wchar_t* code : {L"ENU", L"RUS", L"DEU"}) {
    ReopenIn(code);
    const std::string where = platform::WideToUtf8(code);
    ASSERT_TRUE(testing::ClickRibbonTab(*frame_, app::kProjectsCategory)) << where;
    bool driven = false;
    uikit::SetModalDriver([&](wxDialog& dialog) {
      driven = true;
      auto* group = dynamic_cast<GroupAndSortDialog*>(&dialog);
      EXPECT_NE(group, nullptr) << where << ": another dialog opened";
      if (group == nullptr) return wxID_CANCEL;
      group->Show();
      Settle();
      EXPECT_EQ(ExpectGridsHoldTheirColumns(*group, folder_.path(), where), 1);
      uikit::KitGrid& grid = *group->Grid();
      const std::wstring none = GetText(2447);
      // Every row's list, as the model gives it, and the one the first cell opens.
      int lists = 0, none_first = 0;
      for (size_t row = 0; row < grid.GetKitRowCount(); ++row) {
        const std::vector<std::wstring>& choices = grid.GetKitRow(row).cells[0].choices;
        if (choices.empty()) continue;
        ++lists;
        none_first += choices.front() == none && std::count(choices.begin(), choices.end(), none) == 1 ? 1 : 0;
      }
      EXPECT_GT(lists, 0) << where;
      EXPECT_EQ(none_first, lists) << where << ": lists without their none entry first, once";
      grid.SetGridCursor(0, 0);
      grid.EnableCellEditControl();
      Settle();
      EXPECT_TRUE(grid.IsCellEditControlShown()) << where;
      wxGridCellEditor* editor = grid.GetCellEditor(0, 0);
      auto* list = dynamic_cast<wxComboBox*>(editor->GetControl());
      editor->DecRef();
      EXPECT_NE(list, nullptr) << where;
      if (list != nullptr) {
        EXPECT_GT(list->GetCount(), 1u) << where;
        EXPECT_EQ(list->GetString(0).ToStdWstring(), none) << where;
      }
      grid.DisableCellEditControl();
      Settle();
      group->Hide();
      group->PressCancel();
      return wxID_CANCEL;
    });
    wxRibbonButtonBar* bar = testing::RibbonBarHolding(*frame_->GetRibbon(), app::kProjectGroupButton);
    ASSERT_NE(bar, nullptr);
    // The button's face, away from its arrow.
    testing::ClickRibbonAt(*bar, bar->GetItemRect(app::kProjectGroupButton).GetTopLeft() + wxPoint(3, 3));
    testing::SettleUntil([&] { return driven; }, "the grouping dialog");
    uikit::SetModalDriver(nullptr);
    Settle();
    frame_->SelectCategory(app::kActivitiesCategory);
    Settle();
  }
}

// Every grid of the dialogs the commands open holds its columns and ends a
// title too wide for its column in "…", in every language.
TEST_F(TranslatedDialogsTest, EveryGridOfTheDialogsHoldsItsColumns) {
  const struct {
    int command;
    const char* name;
  } kDialogs[] = {{kGroupCommand, "group"},
                  {kSortCommand, "sort"},
                  {kBarsCommand, "bars"},
                  {1536, "financial periods"}};
  for (const wchar_t* code : kLanguages) {
    ReopenIn(code);
    const std::string where = platform::WideToUtf8(code);
    for (const auto& dialog : kDialogs) {
      int grids = 0;
      EXPECT_TRUE(Open(dialog.command, [&](wxDialog& shown) {
        grids = ExpectGridsHoldTheirColumns(shown, folder_.path(), where + " " + dialog.name);
      })) << where << " " << dialog.name;
      EXPECT_GT(grids, 0) << where << " " << dialog.name;
    }
    EXPECT_TRUE(OpenNewFilterEditor(
        [&](wxDialog& dialog) {
          EXPECT_EQ(ExpectGridsHoldTheirColumns(dialog, folder_.path(), where + " filter editor"), 1);
        },
        [&](wxDialog& filters) {
          EXPECT_EQ(ExpectGridsHoldTheirColumns(filters, folder_.path(), where + " filters"), 1);
        }))
        << where;
    EXPECT_TRUE(OpenReportFilters([&](wxDialog& dialog) {
      EXPECT_GT(ExpectGridsHoldTheirColumns(dialog, folder_.path(), where + " report filters"), 0);
    })) << where;
    DCMA14LimitsDialog limits(frame_, frame_->GetContext(), frame_->GetReportEngine()->GetMetrics());
    EXPECT_EQ(GridsHeldIn(limits, where + " limits"), 1);
    // The stacked histogram's options, as a double click on its filter list
    // opens them.
    StackedOptionsDialog stacked(frame_, frame_->GetContext());
    EXPECT_EQ(GridsHeldIn(stacked, where + " stacked histogram options"), 1);
    // The failing items of a criterion that lists relationships, and of one
    // that lists activities.
    for (const int32_t criterion : {1, 5}) {
      DCMA14DetailsDialog details(frame_, frame_->GetContext(), criterion);
      EXPECT_EQ(GridsHeldIn(details, where + " failing items " + std::to_string(criterion)), 1);
    }
  }
  for (const wchar_t* code : {L"ENU", L"RUS"}) {
    ReopenIn(code);
    const std::string where = platform::WideToUtf8(code);
    // The demo schedules no linear work: its codes' grid is empty, and it
    // holds its columns.
    LinearCodesDialog codes(frame_, frame_->GetContext());
    EXPECT_EQ(GridsHeldIn(codes, where + " linear codes"), 1);
    frame_->SelectCategory(kUpdateCategory);
    Settle();
    Command(kUpdateModeCommand);
    EXPECT_TRUE(Open(kUpdateLegendCommand, [&](wxDialog& dialog) {
      EXPECT_EQ(ExpectGridsHoldTheirColumns(dialog, folder_.path(), where + " update legend"), 1);
    })) << where;
    Command(kUpdateModeCommand);
  }
}

// Opening the bar styles dialog writes nothing to the terminal: GTK is given
// at least the width each of its controls needs.
TEST_F(TranslatedDialogsTest, TheBarsDialogOpensWithoutAWordFromGtk) {
  for (const wchar_t* code : {L"ENU", L"RUS"}) {
    ReopenIn(code);
    testing::GtkMessages messages;
    EXPECT_TRUE(Open(kBarsCommand, [](wxDialog&) {}));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>()) << platform::WideToUtf8(code);
  }
}

// The criteria that are not evaluated say why in the interface language, and
// their description column shows the reason whole while the dialog has room
// within four fifths of the screen; it is the column that gives way.
TEST_F(TranslatedDialogsTest, TheLimitsOfTheCriteriaNotEvaluatedSayWhyInEveryLanguage) {
  ASSERT_NE(frame_->GetReportEngine(), nullptr);
  const std::wstring english = app::ResourceString(kNotEvaluatedText);
  for (const wchar_t* code : kLanguages) {
    SelectLanguage(code);
    const std::string where = platform::WideToUtf8(code);
    const std::wstring reason = app::ResourceString(kNotEvaluatedText);
    ASSERT_FALSE(reason.empty()) << where;
    if (std::wstring(code) != L"ENU") {
      EXPECT_NE(reason, english) << where;
    }
    DCMA14LimitsDialog dialog(frame_, frame_->GetContext(), frame_->GetReportEngine()->GetMetrics());
    dialog.Show();
    Settle();
    uikit::KitGrid& grid = *dialog.Grid();
    ASSERT_EQ(grid.GetKitRowCount(), 15u) << where;
    const wxFont font = grid.GetDefaultCellFont();
    for (size_t row = 0; row < grid.GetKitRowCount(); ++row) {
      const std::wstring id = grid.GetKitCellText(row, 0), description = grid.GetKitCellText(row, 2);
      const bool not_evaluated = id == L"12" || id == L"13";
      const std::wstring ending = L" (" + reason + L")";
      EXPECT_EQ(description.size() > ending.size() &&
                    description.compare(description.size() - ending.size(), ending.size(), ending) == 0,
                not_evaluated)
          << where << " " << platform::WideToUtf8(description);
      // The description is the column that gives way: the id and the
      // metric show whole.
      for (const size_t col : {0u, 1u})
        EXPECT_LE(uikit::WidestText(grid, {wxString(grid.GetKitCellText(row, col))}, &font),
                  grid.GetColSize(static_cast<int>(col)) - 2)
            << where << " row " << row << " column " << col;
      // Whole while the dialog has room within four fifths of the screen;
      // past that it gives way.
      const int screen = wxDisplay(&dialog).GetClientArea().width, room = screen * 3 / 5;
      if (dialog.GetSize().x < screen * 4 / 5 - dialog.FromDIP(2)) {
        EXPECT_GE(grid.GetColSize(2), std::min(uikit::WidestText(grid, {wxString(description)}, &font), room))
            << where << " " << platform::WideToUtf8(description);
      }
    }
    dialog.Hide();
    dialog.PressCancel();
  }
}

// Pressing `button` as the user does.
void Press(wxButton& button) {
  wxCommandEvent event(wxEVT_BUTTON, button.GetId());
  event.SetEventObject(&button);
  button.ProcessWindowEvent(event);
}

// The first child of `window` of the class T that `fits`.
template <typename T, typename Fits>
T* ChildOf(wxWindow& window, Fits fits) {
  for (wxWindow* child : window.GetChildren())
    if (auto* found = dynamic_cast<T*>(child); found != nullptr && fits(*found)) return found;
  return nullptr;
}

// Each file dialog of the File tab's pages and of the print settings, opened
// the way the user opens it, offers its filter with the caption in the
// interface language and the wildcard as it is in every language.
TEST_F(TranslatedDialogsTest, TheFileDialogsOfferTheirFiltersInTheInterfaceLanguage) {
  struct Expected {
    const wchar_t* code;
    std::vector<std::string> filters;  // UTF-8, in the order below
  };
  const Expected languages[] = {
      {L"JPN",
       {"サポートされるファイル (*.xer)|*.xer", "レイアウト (*.plf)|*.plf", "レイアウト (*.xml)|*.xml",
        "XMLファイル|*.xml", "レポート (*.xml)|*.xml",
        "ビットマップ (*.bmp)|*.bmp|PNG (*.png)|*.png|JPEG (*.jpg)|*.jpg"}},
      {L"RUS",
       {"Поддерживаемые файлы (*.xer)|*.xer", "Макеты (*.plf)|*.plf", "Макеты (*.xml)|*.xml", "Файлы XML|*.xml",
        "Отчеты (*.xml)|*.xml", "Точечные рисунки (*.bmp)|*.bmp|PNG (*.png)|*.png|JPEG (*.jpg)|*.jpg"}},
      {L"ENU",
       {"Supported files (*.xer)|*.xer", "Layouts (*.plf)|*.plf", "Layouts (*.xml)|*.xml", "XML Files|*.xml",
        "Reports (*.xml)|*.xml", "Bitmap (*.bmp)|*.bmp|PNG (*.png)|*.png|JPEG (*.jpg)|*.jpg"}},
  };
  std::vector<std::string> offered;
  // The File tab's dialogs are cancelled once their filter is noted.
  uikit::SetFileAnswerer([&](bool, const std::wstring& filter) {
    offered.push_back(platform::WideToUtf8(filter));
    return std::optional<std::wstring>();
  });
  const auto page = [&](int command) {
    Command(command);
    EXPECT_TRUE(frame_->IsBackstageShown()) << command;
    return frame_->GetBackstage() ? frame_->GetBackstage()->GetPage() : nullptr;
  };
  for (const Expected& language : languages) {
    SelectLanguage(language.code);
    const std::string where = platform::WideToUtf8(language.code);
    offered.clear();
    // A baseline's file.
    auto* baselines = dynamic_cast<XerBaselinesPage*>(page(kXerBaselinesCommand));
    ASSERT_NE(baselines, nullptr) << where;
    Press(*baselines->OpenButton(0));
    // Import of a P6 layout file, then of a layout file of this program,
    // then the export of the first default layout.
    auto* layouts = dynamic_cast<LayoutsPage*>(page(kLayoutsCommand));
    ASSERT_NE(layouts, nullptr) << where;
    for (const bool plf : {true, false}) {
      uikit::SetModalDriver([plf](wxDialog& dialog) -> int {
        auto* choice = dynamic_cast<ImportLayoutDialog*>(&dialog);
        if (choice == nullptr) return wxID_CANCEL;
        choice->ChooseKind(plf);
        choice->PressOk();
        return dialog.GetReturnCode();
      });
      Press(*layouts->Button(LayoutsPage::kImport));
      uikit::SetModalDriver(nullptr);
    }
    layouts->DefaultList()->SelectKitRow(1);
    Press(*layouts->Button(LayoutsPage::kExport));
    // Import of a report file.
    auto* reports = dynamic_cast<ReportsPage*>(page(kReportsCommand));
    ASSERT_NE(reports, nullptr) << where;
    Press(*reports->Button(ReportsPage::kImport));
    frame_->SelectCategory(app::kActivitiesCategory);
    Settle();
    // The image of the header's first section: one section, made an image,
    // then its button pressed; its dialog is a modal run of its own.
    const auto numbered = [](int32_t id) { return wxString(uikit::NumberedString(id)); };
    bool printed = false;
    uikit::SetModalDriver([&](wxDialog& dialog) -> int {
      if (auto* files = dynamic_cast<wxFileDialog*>(&dialog)) {
        offered.push_back(files->GetWildcard().utf8_string());
        return wxID_CANCEL;
      }
      auto* tabs = dynamic_cast<wxNotebook*>(dialog.FindWindow(1250));
      if (tabs == nullptr) return wxID_CANCEL;
      printed = true;
      for (size_t t = 0; t < tabs->GetPageCount(); ++t)
        if (tabs->GetPageText(t) == numbered(kStrHeaderTab)) tabs->SetSelection(t);
      wxWindow& header = *tabs->GetCurrentPage();
      if (auto* count = ChildOf<wxTextCtrl>(header, [](wxTextCtrl&) { return true; })) count->SetValue("1");
      const wxString image = numbered(kStrSectionTypeFirst + 1);
      if (auto* type = ChildOf<wxChoice>(header, [&](wxChoice& c) { return c.FindString(image) != wxNOT_FOUND; })) {
        type->SetSelection(type->FindString(image));
        wxCommandEvent chosen(wxEVT_CHOICE, type->GetId());
        chosen.SetEventObject(type);
        chosen.SetInt(type->GetSelection());
        type->ProcessWindowEvent(chosen);
      }
      auto* button = ChildOf<wxButton>(header, [&](wxButton& b) {
        return b.IsShown() && b.GetLabel() == numbered(kStrImageButton);
      });
      EXPECT_NE(button, nullptr) << where << ": no image button shown in the header";
      if (button != nullptr) Press(*button);
      if (auto* kit = dynamic_cast<uikit::KitDialog*>(&dialog)) kit->PressCancel();
      return wxID_CANCEL;
    });
    Command(kPrintSettingsCommand);
    uikit::SetModalDriver(nullptr);
    EXPECT_TRUE(printed) << where;
    const char* const dialogs[] = {"baseline", "P6 layout import", "layout import", "layout export", "report import",
                                   "header image"};
    ASSERT_EQ(offered.size(), std::size(dialogs)) << where;
    for (size_t k = 0; k < offered.size(); ++k)
      EXPECT_EQ(offered[k], language.filters[k]) << where << " " << dialogs[k];
  }
  uikit::SetFileAnswerer(nullptr);
}

// The auto-filter drop-down's first line, "Clear filter from" and the
// column's title, ends with "…" where it is wider than its item, in every
// language, and is shown whole where it fits.
TEST_F(TranslatedDialogsTest, TheAutoFilterClearItemEndsACutTitleWithAnEllipsis) {
  size_t cut = 0;
  for (const wchar_t* code : kLanguages) {
    SelectLanguage(code);
    const std::string where = platform::WideToUtf8(code);
    // The schedule opened again: its columns take their titles in the
    // language in use when it opens.
    ASSERT_TRUE(frame_->OpenFile(platform::Utf8ToWide(schedule_.string()))) << where;
    frame_->SelectCategory(app::kActivitiesCategory);
    Settle();
    auto* pane = dynamic_cast<app::PrimaveraView*>(frame_->GetPane(0));
    ASSERT_NE(pane, nullptr);
    for (const int32_t field : {133, 131, 91}) {  // Activity Name, Activity ID, Remaining Duration
      pane->OpenAutoFilterPopup(field, wxPoint(60, 5));
      AutoFilterPopup* popup = nullptr;
      for (wxWindow* child : pane->GetChildren())
        if (auto* shown = dynamic_cast<AutoFilterPopup*>(child)) popup = shown;
      ASSERT_NE(popup, nullptr) << where << " " << field;
      popup->ClearItem()->Refresh();
      ASSERT_TRUE(testing::SettleUntil([&] { return popup->ClearTextRoom() > 0; }, "the clear item painted"));
      const wxString whole = wxString(app::ResourceString(kStrClearFilterFrom) + popup->Model().FieldTitle());
      const wxString drawn = popup->DrawnClearText();
      wxClientDC dc(popup->ClearItem());
      dc.SetFont(popup->ClearItem()->GetFont());
      EXPECT_LE(dc.GetTextExtent(drawn).x, popup->ClearTextRoom()) << where << " " << drawn.utf8_string();
      if (dc.GetTextExtent(whole).x <= popup->ClearTextRoom()) {
        EXPECT_EQ(drawn, whole) << where;
      } else {
        ++cut;
        EXPECT_TRUE(drawn.EndsWith(L"\u2026")) << where << " " << drawn.utf8_string();
        EXPECT_TRUE(whole.StartsWith(drawn.Left(drawn.size() - 1))) << where << " " << drawn.utf8_string();
        EXPECT_EQ(popup->ClearItem()->GetToolTipText(), whole) << where;
      }
      popup->PressCancel();
      Settle();
    }
  }
  // Some language has a title too long for the item.
  EXPECT_GT(cut, 0u);
}

}  // namespace
}  // namespace primavera::dialogs
