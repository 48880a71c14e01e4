// Dialogs in every interface language, opened from the main window on a copy
// of the demo: each list is as wide as its longest text in that language
// and stays inside its page, the update legend shows its captions whole,
// and the lists and dates a grid's cells open lie over their cells.

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/notebook.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/resource_strings.h"
#include "dialog_frame_fixture.h"
#include "dialogs/backstage/options_sheet.h"
#include "dialogs/filters/filter_editor_dialog.h"
#include "dialogs/filters/filters_dialog.h"
#include "dialogs/timescale/timescale_dialog.h"
#include "support/temp_folder.h"
#include "texts/language_step.h"
#include "uikit/kit_grid.h"
#include "values/translator.h"

namespace primavera::dialogs {
namespace {

constexpr const wchar_t* kLanguages[] = {L"ENU", L"DEU", L"FRA", L"ESP", L"RUS", L"CHS", L"JPN", L"ITA", L"KOR"};
constexpr int kOptionsCommand = 32856, kTimescaleCommand = 2263, kUpdateModeCommand = 1387, kUpdateLegendCommand = 2089;
constexpr int kUpdateCategory = 12;
constexpr int kSortCommand = 1573, kGroupCommand = 1528, kFiltersCommand = 1269, kActivityStatusCommand = 2064,
              kReportFiltersCommand = 2086;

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

class TranslatedDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!environment.toolkit() || !environment.toolkit()->IsReady()) GTEST_SKIP() << "no display";
    InstallDialogs();
    loop_ = std::make_unique<wxGUIEventLoop>();
    activator_ = std::make_unique<wxEventLoopActivator>(loop_.get());
    frame_ = testing::ShowTestFrame();
    // The update mode writes beside the schedule: a copy of the demo.
    schedule_ = folder_.path() / "demo.xer";
    fs::copy_file(testing::DemoSchedule(), schedule_);
    ASSERT_TRUE(frame_->OpenFile(platform::Utf8ToWide(schedule_.string())));
    frame_->SelectCategory(app::kActivitiesCategory);
    Settle();
  }
  void TearDown() override {
    uikit::SetModalDriver(nullptr);
    SelectInterfaceLanguage(Translator::GetInstance(), L"ENU", 0);
    app::LoadResourceStrings(L"ENU");
    if (frame_) frame_->Destroy();
    if (environment.toolkit() && environment.toolkit()->IsReady()) Settle();
    activator_.reset();
    loop_.reset();
  }
  void Command(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    frame_->GetEventHandler()->ProcessEvent(event);
    Settle();
  }
  // Runs the command with `check` driving the dialog it opens, shown on
  // screen so that the toolkit gives every control its size; the dialog is
  // cancelled after. False when no dialog came.
  bool Open(int command, const std::function<void(wxDialog&)>& check) {
    bool opened = false;
    uikit::SetModalDriver([&](wxDialog& dialog) {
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
  static void SelectLanguage(const wchar_t* code) {
    SelectInterfaceLanguage(Translator::GetInstance(), code, 0);
    app::LoadResourceStrings(code);
  }

  testing::TempFolder folder_;
  fs::path schedule_;
  std::unique_ptr<wxGUIEventLoop> loop_;
  std::unique_ptr<wxEventLoopActivator> activator_;
  ::CMainFrame* frame_ = nullptr;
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
    SelectLanguage(code);
    const std::string where = platform::WideToUtf8(code);
    // The field titles are taken in the interface language as the schedule opens.
    ASSERT_TRUE(frame_->OpenFile(platform::Utf8ToWide(schedule_.string())));
    frame_->SelectCategory(app::kActivitiesCategory);
    Settle();
    int opened = 0;
    for (int command : {kSortCommand, kGroupCommand})
      EXPECT_TRUE(Open(command, [&](wxDialog& dialog) {
        opened += ExpectEditorsOverTheirCells(dialog, where + " " + std::to_string(command));
      })) << where << " " << command;
    // Filters, then New: the editor of a new filter.
    bool edited = false;
    uikit::SetModalDriver([&](wxDialog& dialog) {
      if (auto* filters = dynamic_cast<FiltersDialog*>(&dialog)) {
        filters->NewFilter();
        filters->PressCancel();
        return wxID_CANCEL;
      }
      edited = true;
      dialog.Show();
      Settle();
      opened += ExpectEditorsOverTheirCells(dialog, where + " filter editor");
      dialog.Hide();
      if (auto* kit = dynamic_cast<uikit::KitDialog*>(&dialog)) kit->PressCancel();
      return wxID_CANCEL;
    });
    Command(kFiltersCommand);
    uikit::SetModalDriver(nullptr);
    EXPECT_TRUE(edited) << where;
    frame_->SelectCategory(app::kReportsCategory);
    Settle();
    Command(kActivityStatusCommand);
    EXPECT_TRUE(Open(kReportFiltersCommand, [&](wxDialog& dialog) {
      opened += ExpectEditorsOverTheirCells(dialog, where + " report filters");
    })) << where;
    EXPECT_GE(opened, 4) << where;
  }
}

}  // namespace
}  // namespace primavera::dialogs
