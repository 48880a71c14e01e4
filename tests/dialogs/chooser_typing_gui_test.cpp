// The column chooser's two lists under the keyboard the X server delivers
// (not events made up in the test): letters of the interface language pick
// as the filter editor's lists do, whatever the process locale, and each
// pick is the one selected item, however many picks came before.

#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

#include "dialog_frame_fixture.h"
#include "dialogs/columns/column_dialogs.h"
#include "support/scoped_locale.h"
#include "support/x_typing.h"
#include "texts/language_step.h"
#include "values/translator.h"

namespace primavera::dialogs {
namespace {

using testing::SettleUntil;

std::vector<std::wstring> SelectedTexts(const wxTreeCtrl& tree) {
  wxArrayTreeItemIds ids;
  tree.GetSelections(ids);
  std::vector<std::wstring> texts;
  for (const wxTreeItemId id : ids) texts.push_back(tree.GetItemText(id).ToStdWstring());
  return texts;
}

std::vector<std::wstring> SelectedTexts(const wxListCtrl& list) {
  std::vector<std::wstring> texts;
  for (long i = list.GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i != -1;
       i = list.GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
    texts.push_back(list.GetItemText(i).ToStdWstring());
  return texts;
}

std::string Shown(const std::vector<std::wstring>& texts) {
  std::string shown;
  for (const std::wstring& text : texts) shown += "[" + platform::WideToUtf8(text) + "]";
  return shown;
}

// What is typed into one list, and the one item it picks.
struct Step {
  const wchar_t* typed;
  const wchar_t* picked;
};

struct Case {
  const wchar_t* language;
  std::vector<Step> available;  // typed one after another into the available fields
  std::vector<Step> chosen;     // into the columns
};

class ChooserTypingInFrame : public FrameDialogTest {
 protected:
  // A click on the window's first row: the keys go there, and a row is
  // selected before the first letter.
  static bool ClickFirstRow(wxWindow& dialog, wxWindow& list, const wxRect& row) {
    wxUIActionSimulator user;
    dialog.Raise();
    if (!SettleUntil([&] { return dialog.IsShownOnScreen(); }, "the chooser on screen")) return false;
    user.MouseMove(list.ClientToScreen(wxPoint(row.x + row.width / 2, row.y + row.height / 2)));
    Settle();
    user.MouseClick();
    return SettleUntil([&] { return wxWindow::FindFocus() == &list || list.IsDescendant(wxWindow::FindFocus()); },
                       "the list focused");
  }
};

TEST_P(ChooserTypingInFrame, LettersMoveTheOneSelectionToWhatTheySpellInAnyLocale) {
  // The demo's Default Activities layout shows Activity ID, Activity Name,
  // Original and Remaining Duration, Activity % Complete, Start, Finish and
  // Total Float; the fields are listed by group caption, then by title. A
  // letter that spells nothing with the ones before starts a new spelling
  // ("ф" after "раннее н"); one that spells nothing at all leaves the pick.
  const Case cases[] = {
      {L"ENU",
       {{L"early s", L"Early Start"}, {L"tart", L"Early Start"}, {L"Free", L"Free Float"}, {L"actual f", L"Actual Finish"}},
       {{L"f", L"Finish"}, {L"t", L"Total Float"}, {L"o", L"Total Float"}, {L"r", L"Remaining Duration"}}},
      {L"RUS",
       {{L"ф", L"Фактическое начало"}, {L"раннее н", L"Раннее начало"}, {L"Фак", L"Фактическое начало"},
        {L"тическое о", L"Фактическое окончание"}, {L"ЖЕ", L"Фактическое окончание"}},
       {{L"о", L"Оставшаяся длительность"}, {L"к", L"Окончание"}, {L"н", L"Название операции"}}},
  };
  struct English {
    ~English() { SelectInterfaceLanguage(Translator::GetInstance(), L"ENU", 0); }
  } english_afterwards;
  for (const char* locale : testing::kTestLocales) {
    for (const Case& c : cases) {
      SCOPED_TRACE(platform::WideToUtf8(c.language) + " in " + locale);
      // The field titles are taken in the interface language as the schedule opens.
      SelectInterfaceLanguage(Translator::GetInstance(), c.language, 0);
      ASSERT_TRUE(frame_->OpenFile(platform::Utf8ToWide(ScheduleOf(GetParam()).string())));
      frame_->SelectCategory(app::kActivitiesCategory);
      Settle();
      testing::ScopedLocale scoped(locale);
      ASSERT_TRUE(scoped.set());
      bool driven = false;
      Drive([&](wxDialog& dialog) {
        auto& chooser = dynamic_cast<ColumnsDialog&>(dialog);
        chooser.Show();
        Settle();
        driven = true;
        testing::XTyping keyboard;
        auto type_steps = [&](const std::vector<Step>& steps, auto selected) {
          for (const Step& step : steps) {
            SCOPED_TRACE(platform::WideToUtf8(step.typed));
            ASSERT_TRUE(keyboard.Type(step.typed, [] { Settle(); }));
            const std::vector<std::wstring> picked{step.picked};
            EXPECT_TRUE(SettleUntil([&] { return selected() == picked; }, "the pick alone selected"))
                << "selected: " << Shown(selected()) << ", wanted: " << platform::WideToUtf8(step.picked);
          }
        };

        wxTreeCtrl& available = *chooser.Available();
        wxRect first;
        ASSERT_TRUE(available.GetBoundingRect(available.GetFirstVisibleItem(), first));
        ASSERT_TRUE(ClickFirstRow(chooser, available, first));
        type_steps(c.available, [&] { return SelectedTexts(available); });
        EXPECT_TRUE(chooser.Button(ColumnsDialog::kAddButton)->IsEnabled()) << "a field is picked";

        wxListCtrl& chosen = *chooser.Chosen();
        wxRect row;
        ASSERT_TRUE(chosen.GetItemRect(0, row));
        ASSERT_TRUE(ClickFirstRow(chooser, chosen, row));
        type_steps(c.chosen, [&] { return SelectedTexts(chosen); });
        EXPECT_TRUE(chooser.Button(ColumnsDialog::kUpButton)->IsEnabled()) << "one column picked, not the first";
        chooser.PressCancel();
      });
      Command(1118);
      uikit::SetModalDriver(nullptr);
      EXPECT_TRUE(driven);
    }
  }
}

// The keys do not depend on the schedule: the demo alone.
INSTANTIATE_TEST_SUITE_P(Schedules, ChooserTypingInFrame, ::testing::Values("demo"),
                         [](const auto& param_info) { return param_info.param; });

}  // namespace
}  // namespace primavera::dialogs
