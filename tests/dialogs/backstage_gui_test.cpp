// The File tab's backstage and the Options sheet in the main window on a
// real schedule: each page reached the way the user reaches it, driven
// through its controls (file dialogs and name dialogs answered by a modal
// driver), and what it changed checked in the document and in the activity
// table's texts. With PLANDECK_SHOT_DIR set each page is also written there
// as a PNG.

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/hyperlink.h>
#include <wx/choice.h>
#include <wx/image.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <tuple>

#include "app/frame_test_environment.h"
#include "app/main_frame.h"
#include "app/resource_strings.h"
#include "dialogs/backstage/backstage_pages.h"
#include "dialogs/backstage/options_sheet.h"
#include "dialogs/install.h"
#include "model/records.h"
#include "platform/config.h"
#include "platform/files.h"
#include "platform/utf8.h"
#include "reports/views/primavera_custom_reports_view.h"
#include "reports/views/table_grid_control.h"
#include "settings/app_settings.h"
#include "settings/data_folders.h"
#include "settings/document_context.h"
#include "support/samples.h"
#include "support/widget_shot.h"
#include "support/temp_folder.h"
#include "texts/language_step.h"
#include "values/translator.h"
#include "uikit/backstage_view.h"
#include "uikit/dialog_kit.h"
#include "uikit/kit_grid.h"
#include "views/print/print_job.h"
#include "views/tables/view.h"

namespace primavera::dialogs {
namespace {

namespace fs = std::filesystem;
using testing::Settle;

// Registered during static initialisation, so the environment is known to the test program before
// a test runs. Its toolkit can be null or not ready, which is why both conditions are asked before
// a window is touched.
const testing::FrameTestEnvironment& environment = testing::RegisterFrameTestEnvironment();

// The narrow form of the path is read as UTF-8, so this holds where the file system's narrow
// encoding is UTF-8.
std::wstring Wide(const fs::path& path) { return platform::Utf8ToWide(path.string()); }

// The P6 XML export with a copy of its first project as two baseline
// projects of it.
bool WriteWithBaselineProjects(const fs::path& source, const fs::path& target) {
  std::ifstream in(source, std::ios::binary);
  // The empty braces make the end-of-stream iterator, so the whole file is read. A source that
  // cannot be opened gives an empty text, the searches below then find nothing, and the function
  // returns false without writing a target.
  std::string text{std::istreambuf_iterator<char>(in), {}};
  const size_t open = text.find("<Project>");
  const size_t close = text.find("</Project>", open);
  const size_t end = text.rfind("</APIBusinessObjects>");
  if (open == std::string::npos || close == std::string::npos || end == std::string::npos) return false;
  // The tag "<Project>" has 9 characters, so the body is what lies strictly between the first
  // project's tags.
  std::string body = text.substr(open + 9, close - open - 9);
  // The project must hold an <ObjectId> and an <Id>; the first of each is taken as the project's
  // own. With "<ObjectId>42</ObjectId>" at position 0 the next '<' is at 12, so the substring
  // starts at 10 and is 12 - 0 - 10 = 2 characters long: "42".
  const size_t id = body.find("<ObjectId>");
  const std::string object_id = body.substr(id + 10, body.find('<', id + 10) - id - 10);
  const size_t short_name = body.find("<Id>");
  const size_t short_end = body.find("</Id>", short_name);
  std::string baselines;
  for (const char* name : {"Plan of Record", "Plan of Record Rev 2"}) {
    std::string copy = body;
    // The replacement is made in a fresh copy, never in the body, so the offsets measured there
    // stay right for the second name although the two names differ in length. The 4 skips "<Id>"
    // itself.
    copy.replace(short_name + 4, short_end - short_name - 4, name);
    // The original project's number ties each copy to the project it was taken from. It is
    // appended after the copied fields, as the last element of the baseline project.
    baselines += "<BaselineProject>" + copy + "<OriginalProjectObjectId>" + object_id +
                 "</OriginalProjectObjectId></BaselineProject>\n";
  }
  // The end offset was found by searching backwards for the closing root tag, so the baseline
  // projects become the last children of the root. The text has not changed since the search, so
  // the offset is still valid.
  text.insert(end, baselines);
  std::ofstream(target, std::ios::binary) << text;
  return true;
}

// Every name other than "demo" gives the sample XER file, so a new parameter of the suite needs
// its own case here.
fs::path ScheduleOf(const std::string& name) {
  return name == "demo" ? testing::DemoSchedule() : testing::SamplesFolder() / "xer" / "sample-8.2.xer";
}

// Each test of this fixture runs once per schedule name. Open has to come before the helpers that
// use the frame. A test then arms the answers with Drive and AnswerFiles, runs a command or a page
// method, and reads the result from the page, the context or the table text.
class BackstageInFrame : public ::testing::TestWithParam<std::string> {
 protected:
  // A skip here keeps the test body from running, but TearDown still runs. TearDown therefore has
  // to cope with a toolkit that is not there and with a schedule that was not opened.
  void SetUp() override {
    if (!environment.toolkit() || !environment.toolkit()->IsReady()) GTEST_SKIP() << "no display";
    if (!fs::exists(ScheduleOf(GetParam()))) GTEST_SKIP() << testing::MissingSamplesReason();
    InstallDialogs();
    uikit::SetMessageSink([this](int32_t id) { messages_.push_back(id); });
    // A question is recorded like a message and answered with yes, so an action that asks first
    // goes ahead. This is how the deletion of a layout can be checked both by its question number
    // and by its effect.
    uikit::SetQuestionAnswerer([this](int32_t id) {
      messages_.push_back(id);
      return true;
    });
  }
  // The sinks hold a pointer to this fixture and the modal driver may hold references to locals of
  // the test, so they are taken away before the session closes and before the fixture is
  // destroyed.
  void TearDown() override {
    uikit::SetModalDriver(nullptr);
    uikit::SetMessageSink(nullptr);
    uikit::SetQuestionAnswerer(nullptr);
    uikit::SetFileAnswerer(nullptr);
    session_.Close(environment.toolkit() && environment.toolkit()->IsReady());
  }
  // Ends in the activities category, so that is the arrangement behind the backstage when a test
  // goes straight to a page. The print page's test counts on it.
  void Open(const fs::path& schedule) {
    ASSERT_TRUE(session_.Open(schedule));
    frame_ = session_.frame();
    frame_->SelectCategory(app::kActivitiesCategory);
    Settle();
  }
  DocumentContext& Context() { return *frame_->GetContext(); }
  // The command arrives as the menu event a click would send. ProcessEvent is synchronous, so a
  // modal run started by the command has already been answered when this returns.
  void Command(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame_);
    frame_->GetEventHandler()->ProcessEvent(event);
  }
  template <typename Page>
  Page* ShowPage(int command) {
    // The page class follows from the open file as well as from the command: 32867 gives the XER
    // baselines page for an XER schedule and the XML baselines page for a P6 XML one. A page of
    // another class comes back as null, so callers assert on the result.
    Command(command);
    Settle();
    EXPECT_TRUE(frame_->IsBackstageShown());
    return frame_->GetBackstage() ? dynamic_cast<Page*>(frame_->GetBackstage()->GetPage()) : nullptr;
  }
  // Every modal run goes to the handler; file dialogs get `path`.
  void Drive(std::function<void(wxDialog&)> handler) {
    // The handler is copied into the driver and stays in force until the next Drive or TearDown,
    // so one handler can answer several dialogs in a row. The return code set by the button the
    // handler pressed becomes the result of the run.
    uikit::SetModalDriver([handler](wxDialog& dialog) {
      handler(dialog);
      return dialog.GetReturnCode();
    });
  }
  // The import choice takes a layout file of this program; no name may be
  // asked, since the file is refused before.
  void DriveImportOfARefusedXmlFile() {
    Drive([](wxDialog& dialog) {
      if (auto* choice = dynamic_cast<ImportLayoutDialog*>(&dialog)) {
        choice->ChooseKind(false);
        choice->PressOk();
      } else {
        // This failure does not end the test, so the dialog is also given a cancel code and the
        // import can come to its end.
        ADD_FAILURE() << "a name was asked for a refused file";
        dialog.SetReturnCode(wxID_CANCEL);
      }
    });
  }
  // The file dialogs choose `path`.
  static void AnswerFiles(const fs::path& path) {
    // The path is copied into the answer, which serves each later file dialog, whatever its
    // arguments, until another path is set.
    uikit::SetFileAnswerer([path](bool, const std::wstring&) { return std::optional<std::wstring>(Wide(path)); });
  }
  // The cells of the column with this caption that are not empty.
  static size_t BaselineCells(const std::wstring& table, const std::wstring& caption) {
    // The text is split at line ends and tabs into rows of cells. A row starts with one empty
    // cell, so there is a cell to append to at any time. "A\tB\n1\t" becomes {A, B} and {1,
    // empty}, and the count for caption B is 0.
    std::vector<std::vector<std::wstring>> lines(1, std::vector<std::wstring>(1));
    for (wchar_t c : table) {
      if (c == L'\n')
        lines.emplace_back(1);
      else if (c == L'\t')
        lines.back().emplace_back();
      else
        lines.back().back() += c;
    }
    const auto& header = lines.front();
    // A caption that is not in the header gives a column just past its end, so rows no longer than
    // the header count nothing. A result of 0 can therefore also mean that the column is missing.
    const size_t column = static_cast<size_t>(std::find(header.begin(), header.end(), caption) - header.begin());
    size_t filled = 0;
    for (size_t i = 1; i < lines.size(); ++i) filled += column < lines[i].size() && !lines[i][column].empty();
    return filled;
  }
  // Going to the activities category closes the backstage. A page pointer taken before this call
  // must not be used after it; show the page again and fetch a new one. Without a table the text
  // is empty.
  std::wstring ActivityTableText() {
    frame_->SelectCategory(app::kActivitiesCategory);
    Settle();
    return frame_->GetActivityTable() ? frame_->GetActivityTable()->GetClipboardText() : std::wstring();
  }
  // Does nothing when the variable is unset or empty. The schedule's name is part of the file
  // name, so the two runs of a test do not overwrite each other's pictures.
  void Shot(wxWindow& window, const std::string& name) {
    const char* folder = std::getenv("PLANDECK_SHOT_DIR");
    if (folder == nullptr || *folder == '\0') return;
    testing::WriteWidgetPng(window, fs::path(folder) / ("backstage-" + GetParam() + "-" + name));
  }


  testing::SampleFrame session_;
  ::CMainFrame* frame_ = nullptr;
  // Numbers of messages and questions together, in the order they came. Tests that compare the
  // whole list clear it just before the action; the others look at the last entry only.
  std::vector<int32_t> messages_;
  testing::TempFolder temp_;
};

TEST_P(BackstageInFrame, TheFileTabShowsTheInformationPageAndLeavingItShowsThePanes) {
  Open(ScheduleOf(GetParam()));
  frame_->SelectCategory(app::kFileCategory);
  Settle();
  ASSERT_TRUE(frame_->IsBackstageShown());
  auto* info = dynamic_cast<InfoPage*>(frame_->GetBackstage()->GetPage());
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->Model().title, ScheduleOf(GetParam()).filename().wstring());
  EXPECT_FALSE(info->Model().file_version.empty());
  Shot(*frame_->GetBackstage(), "info.png");
  frame_->SelectCategory(app::kActivitiesCategory);
  // There is no Settle before this check: the backstage must be gone as soon as the category has
  // been selected, not after later events.
  EXPECT_FALSE(frame_->IsBackstageShown());
  EXPECT_TRUE(frame_->GetPane(0)->IsShownOnScreen());
}

// The two links open their addresses in the browser, clicked as the user
// clicks them, and wear the link colours and their tooltips.
TEST_P(BackstageInFrame, TheInformationPagesLinksOpenTheHelpAndHomePages) {
  Open(ScheduleOf(GetParam()));
  frame_->SelectCategory(app::kFileCategory);
  Settle();
  auto* info = dynamic_cast<InfoPage*>(frame_->GetBackstage()->GetPage());
  ASSERT_NE(info, nullptr);
  std::vector<std::wstring> opened;
  // The opener stands in for the browser and collects the addresses in a local of this test.
  uikit::SetAddressOpener([&opened](const std::wstring& address) {
    opened.push_back(address);
    return true;
  });
  for (const auto& [id, tip, address] : {std::tuple{kHelpLinkId, kStrHelpLinkTip, settings::HelpPageAddress()},
                                         std::tuple{kHomeLinkId, kStrHomeLinkTip, settings::HomePageAddress()}}) {
    auto* link = dynamic_cast<wxGenericHyperlinkCtrl*>(info->FindWindow(id));
    ASSERT_NE(link, nullptr) << id;
    EXPECT_TRUE(link->IsShownOnScreen()) << id;
    EXPECT_EQ(link->GetURL(), wxString(address)) << id;
    EXPECT_EQ(link->GetToolTipText(), wxString(uikit::NumberedString(tip))) << id;
    EXPECT_FALSE(link->GetToolTipText().empty()) << id;
    EXPECT_EQ(link->GetNormalColour(), wxColour(0, 102, 204)) << id;
    EXPECT_EQ(link->GetHoverColour(), wxColour(0, 0, 255)) << id;
    const wxPoint inside(link->GetSize().x / 2, link->GetSize().y / 2);
    // The generic link control opens its address on a release only when the press fell on its
    // label too, so both events are sent, at the middle of the control.
    for (const wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
      wxMouseEvent click(type);
      click.SetPosition(inside);
      click.SetLeftDown(type == wxEVT_LEFT_DOWN);
      click.SetEventObject(link);
      link->GetEventHandler()->ProcessEvent(click);
    }
    Settle();
    ASSERT_FALSE(opened.empty()) << id;
    EXPECT_EQ(opened.back(), address) << id;
  }
  // One address for each link: a click that opened its page twice would pass the checks in the
  // loop but fail here.
  EXPECT_EQ(opened.size(), 2u);
  // TearDown does not reset this hook, and the lambda refers to a local vector, so it has to go
  // before the test ends.
  uikit::SetAddressOpener(nullptr);
  Shot(*frame_->GetBackstage(), "info-links.png");
}

TEST_P(BackstageInFrame, ThePictureOfTheMainWindowLeavesTheFileTabForTheCategoryBefore) {
  Open(ScheduleOf(GetParam()));
  // WBS is visited first so that the category to return to differs from the activities category
  // that Open selects. Otherwise a button that went to a fixed category would pass as well.
  frame_->SelectCategory(app::kWBSCategory);
  Settle();
  frame_->SelectCategory(app::kFileCategory);
  Settle();
  auto* info = dynamic_cast<InfoPage*>(frame_->GetBackstage()->GetPage());
  ASSERT_NE(info, nullptr);
  wxButton* picture = info->PictureButton();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->GetId(), InfoPage::kPictureButton);
  const wxBitmap shown = picture->GetBitmap();
  ASSERT_TRUE(shown.IsOk());
  // The panes were on the screen: the picture is not one flat colour.
  const wxImage image = shown.ConvertToImage();
  bool varied = false;
  // Every seventh pixel in both directions is compared with the one at (10, 10), leaving out a
  // border of 10 pixels. Red and green are compared, and the search stops at the first difference.
  for (int y = 10; y < image.GetHeight() - 10 && !varied; y += 7)
    for (int x = 10; x < image.GetWidth() - 10 && !varied; x += 7)
      varied = image.GetRed(x, y) != image.GetRed(10, 10) || image.GetGreen(x, y) != image.GetGreen(10, 10);
  EXPECT_TRUE(varied);
  Shot(*frame_->GetBackstage(), "info-picture.png");
  wxCommandEvent click(wxEVT_BUTTON, InfoPage::kPictureButton);
  click.SetEventObject(picture);
  picture->GetEventHandler()->ProcessEvent(click);
  Settle();
  EXPECT_FALSE(frame_->IsBackstageShown());
  EXPECT_EQ(frame_->GetCurrentCategory(), app::kWBSCategory);
  EXPECT_TRUE(frame_->GetPane(0)->IsShownOnScreen());
}

TEST_P(BackstageInFrame, XerBaselinesFillAndClearEverySlot) {
  Open(ScheduleOf(GetParam()));
  auto* page = ShowPage<XerBaselinesPage>(32867);
  ASSERT_NE(page, nullptr);
  // The demo against its baseline plan; the sample against itself.
  const fs::path baseline = GetParam() == "demo" ? testing::DemoBaseline() : ScheduleOf(GetParam());
  const fs::path bad = temp_.path() / "notes.xer";
  std::ofstream(bad) << "not a schedule\n";
  for (int slot = 0; slot < kSlotCount; ++slot) {
    EXPECT_FALSE(page->ClearButton(slot)->IsEnabled());
    // The file answer must be set before OpenSlot, which asks for the file while it runs.
    AnswerFiles(baseline);
    page->OpenSlot(slot);
    EXPECT_EQ(page->Edit(slot)->GetValue().ToStdWstring(), Wide(baseline)) << slot;
    EXPECT_TRUE(page->ClearButton(slot)->IsEnabled());
    // A file that is not a usable XER file: message 307, the slot stays.
    AnswerFiles(bad);
    page->OpenSlot(slot);
    EXPECT_EQ(messages_.back(), kMsgNotAUsableXerFile);
    EXPECT_EQ(page->Edit(slot)->GetValue().ToStdWstring(), Wide(baseline));
  }
  Shot(*page, "xer-baselines.png");
  // The comparison columns show the copied values: a "BL Project Start"
  // column of the activity table has dates where the baseline matched.
  const model::ActivityRecord& first = *Context().GetDocument()->task_list.front();
  ASSERT_TRUE(first.project_baseline.allocated());
  EXPECT_FALSE(first.project_baseline->base_start_date.is_null);
  // The column is added to the current layout before the table text is taken, because the count
  // below looks for it by its caption.
  Context().GetCurrentActivityLayout()->AddColumn(207, 90, L"", false, 0);
  // Besides the copied dates this proves that the caption is in the header. The count of 0 after
  // the clearing then means empty cells and not a missing column.
  EXPECT_GT(BaselineCells(ActivityTableText(), L"BL Project Start"), 0u);
  // Reading the table text left the backstage, so the page is asked for again and the old pointer
  // is replaced.
  Command(32867);
  page = dynamic_cast<XerBaselinesPage*>(frame_->GetBackstage()->GetPage());
  ASSERT_NE(page, nullptr);
  for (int slot = 0; slot < kSlotCount; ++slot) {
    page->ClearSlot(slot);
    EXPECT_EQ(page->Edit(slot)->GetValue(), "");
    EXPECT_FALSE(page->ClearButton(slot)->IsEnabled());
    EXPECT_EQ(Context().GetBaselinePath(slot), L"");
  }
  EXPECT_FALSE(first.project_baseline.allocated());
  EXPECT_EQ(BaselineCells(ActivityTableText(), L"BL Project Start"), 0u);
  // The table text was read once more, so the page has to be shown again before the choice to
  // remember the baselines can be made.
  page = ShowPage<XerBaselinesPage>(32867);
  ASSERT_NE(page, nullptr);
  page->Remember(true);
  EXPECT_TRUE(Context().keep_assigned_baselines);
}

TEST_P(BackstageInFrame, P6XmlBaselinesAssignTheFilesBaselineProjects) {
  if (GetParam() != "demo") GTEST_SKIP() << "the P6 XML twin is the demo's";
  const fs::path xml = temp_.path() / "demo-baselines.xml";
  ASSERT_TRUE(WriteWithBaselineProjects(testing::DemoFolder() / "demo.xml", xml));
  Open(xml);
  auto* page = ShowPage<XmlBaselinesPage>(32867);
  ASSERT_NE(page, nullptr);
  // One project, and two choices for it: the two copies that WriteWithBaselineProjects put into
  // the file.
  ASSERT_EQ(page->Model().Projects().size(), 1u);
  ASSERT_EQ(page->Model().Choices().size(), 2u);
  for (int slot = 0; slot < kSlotCount; ++slot) {
    EXPECT_FALSE(page->AssignButton(slot)->IsEnabled());
    // The slots take the two baseline projects in turn: slot 0 gets choice 0, slot 1 gets choice
    // 1, slot 2 gets choice 0 again. Picking a choice is what enables the assign button.
    page->Pick(slot, slot % 2);
    EXPECT_TRUE(page->AssignButton(slot)->IsEnabled());
    page->AssignSlot(slot);
    EXPECT_EQ(messages_.back(), kMsgBaselineAssigned) << slot;
    EXPECT_TRUE(page->ClearButton(slot)->IsEnabled());
  }
  Shot(*page, "xml-baselines.png");
  const model::ActivityRecord& first = *Context().GetDocument()->task_list.front();
  ASSERT_TRUE(first.project_baseline.allocated());
  // The baseline projects are copies of the project itself, so the baseline start of an activity
  // must equal its own target start to the second.
  EXPECT_EQ(first.project_baseline->base_start_date.seconds, first.target_start_date.seconds);
  EXPECT_TRUE(first.tertiary_baseline.allocated());
  for (int slot = 0; slot < kSlotCount; ++slot) page->ClearSlot(slot);
  EXPECT_FALSE(first.project_baseline.allocated());
  EXPECT_FALSE(first.tertiary_baseline.allocated());
}

// A refused name shows its hint inside the dialog, above the buttons, and
// the buttons stay inside it too.
TEST_P(BackstageInFrame, ARefusedLayoutNameShowsItsHintInTheDialog) {
  Open(ScheduleOf(GetParam()));
  auto* page = ShowPage<LayoutsPage>(32871);
  ASSERT_NE(page, nullptr);
  page->DefaultList()->SelectKitRow(1);
  const std::wstring taken = page->DefaultList()->GetKitCellText(1, 0);
  ASSERT_FALSE(taken.empty());
  // Two reasons for a refusal: a name that a default layout already has, and a name of 80
  // characters.
  for (const std::wstring& name : {taken, std::wstring(80, L'n')}) {
    // The checks sit in the handler, and a failed assertion there leaves only the handler. The
    // flag is set after the assertions, so a dialog that never came or that stopped early is
    // noticed once Copy has returned.
    bool refused = false;
    Drive([&](wxDialog& dialog) {
      auto* ask = dynamic_cast<NameDialog*>(&dialog);
      ASSERT_NE(ask, nullptr);
      // The dialog is really shown and settled first, so that its controls have been laid out and
      // the rectangles compared below are real ones.
      dialog.Show();
      Settle();
      ask->Edit()->SetValue(wxString(name));
      ask->PressOk();
      ASSERT_TRUE(ask->Hint()->IsShown());
      // The client rectangle starts at the dialog's own origin and GetRect is relative to the
      // parent window, so the comparison holds for direct children of the dialog.
      const wxRect inside = dialog.GetClientRect();
      const wxRect hint = ask->Hint()->GetRect();
      EXPECT_GT(hint.height, 0);
      EXPECT_TRUE(inside.Contains(hint)) << "the hint is seen";
      EXPECT_TRUE(inside.Contains(ask->GetOkButton()->GetRect())) << "OK is not pushed out";
      EXPECT_GE(ask->GetOkButton()->GetRect().y, hint.GetBottom());
      refused = true;
      Shot(dialog, "layout-name-refused.png");
      // Cancelling ends the run without a layout, so the second name starts from the same lists as
      // the first.
      ask->PressCancel();
    });
    page->DefaultList()->SelectKitRow(1);
    page->Copy();
    EXPECT_TRUE(refused);
  }
}

TEST_P(BackstageInFrame, LayoutsAreCopiedRenamedResetImportedAndDeleted) {
  Open(ScheduleOf(GetParam()));
  auto* page = ShowPage<LayoutsPage>(32871);
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->Button(LayoutsPage::kDelete)->IsEnabled());
  // This only arms the answer; the action that asks for a name comes after it. A dialog of another
  // class is left alone.
  const auto named = [&](const wxString& name) {
    Drive([name](wxDialog& dialog) {
      if (auto* ask = dynamic_cast<NameDialog*>(&dialog)) {
        ask->Edit()->SetValue(name);
        ask->PressOk();
      }
    });
  };
  // Finds a row by the text of its first column, or gives -1. Rows are looked up again before each
  // selection, since copying, renaming and deleting can move them.
  const auto row_of = [](uikit::KitGrid* grid, const std::wstring& name) {
    for (size_t i = 0; i < grid->GetKitRowCount(); ++i)
      if (grid->GetKitCellText(i, 0) == name) return static_cast<int>(i);
    return -1;
  };
  // A pasted name with a slash is refused at OK; the dialog stays open.
  Drive([](wxDialog& dialog) {
    if (auto* ask = dynamic_cast<NameDialog*>(&dialog)) {
      // Names are guarded in two places: a forbidden character is refused as it is typed, and text
      // set in one go, which bypasses the typing, is checked when OK is pressed.
      EXPECT_FALSE(ask->Edit()->TypeCharacter(':'));
      ask->Edit()->SetValue("a/b");
      ask->PressOk();
      EXPECT_TRUE(ask->Hint()->IsShown());
      ask->PressCancel();
    }
  });
  page->DefaultList()->SelectKitRow(1);
  page->Copy();
  EXPECT_EQ(row_of(page->CustomList(), L"a/b"), -1);

  named("Mine");
  page->DefaultList()->SelectKitRow(1);
  page->Copy();
  // An assertion and not an expectation, because the row is selected by this index a few lines
  // below.
  ASSERT_GE(row_of(page->CustomList(), L"Mine"), 0);
  EXPECT_TRUE(page->Button(LayoutsPage::kRename)->IsEnabled());
  Shot(*page, "layouts.png");
  named("Ours");
  page->CustomList()->SelectKitRow(row_of(page->CustomList(), L"Mine"));
  page->Rename();
  EXPECT_EQ(row_of(page->CustomList(), L"Mine"), -1);
  ASSERT_GE(row_of(page->CustomList(), L"Ours"), 0);
  page->CustomList()->SelectKitRow(row_of(page->CustomList(), L"Ours"));
  // Reset acts on the layout's content: afterwards the layout must still be found under its name.
  page->Reset();
  EXPECT_NE(Context().FindLayoutByName(L"Ours"), nullptr);

  // A P6 layout file, imported under the name it proposes.
  const fs::path plf = temp_.path() / "plan.plf";
  // The copy is called plan.plf because the proposed layout name comes from the file name; the
  // name dialog below expects "plan".
  fs::copy_file(testing::DemoFolder() / "demo.plf", plf);
  Drive([&](wxDialog& dialog) {
    // Importing asks twice, first for the kind of file and then for a name. One handler answers
    // both and tells them apart by their class.
    if (auto* choice = dynamic_cast<ImportLayoutDialog*>(&dialog)) {
      choice->ChooseKind(true);
      EXPECT_TRUE(choice->PlusChoice()->IsEnabled());
      Shot(*choice, "import-layout.png");
      choice->PressOk();
    } else if (auto* ask = dynamic_cast<NameDialog*>(&dialog)) {
      EXPECT_EQ(ask->Edit()->GetValue(), "plan");
      Shot(*ask, "layout-name.png");
      ask->PressOk();
    }
  });
  AnswerFiles(plf);
  page->Import();
  const int plan = row_of(page->CustomList(), L"plan");
  ASSERT_GE(plan, 0);
  EXPECT_EQ(page->CustomList()->GetSelectedKitRow(), plan);
  EXPECT_TRUE(fs::exists(platform::PathFromWide(settings::GetDataFolderPath() + L"Layouts/CUSTOM/plan.xml")));

  page->CustomList()->SelectKitRow(row_of(page->CustomList(), L"Ours"));
  page->Delete();
  // The fixture answers the question with yes, so its number is the last one recorded and the
  // layout goes from the list and from the context.
  EXPECT_EQ(messages_.back(), kMsgDeleteLayout);
  EXPECT_EQ(row_of(page->CustomList(), L"Ours"), -1);
  EXPECT_EQ(Context().FindLayoutByName(L"Ours"), nullptr);
  page->CustomList()->SelectKitRow(plan > 0 ? row_of(page->CustomList(), L"plan") : -1);
  page->Delete();
  frame_->SelectCategory(app::kActivitiesCategory);
  EXPECT_NE(frame_->GetActivityTable(), nullptr);
}

TEST_P(BackstageInFrame, AP6LayoutFileCutShortIsNotImportedAndSaysWhy) {
  Open(ScheduleOf(GetParam()));
  auto* page = ShowPage<LayoutsPage>(32871);
  ASSERT_NE(page, nullptr);
  std::string text;
  {
    // The inner block closes the file once it has been read.
    std::ifstream in(testing::DemoFolder() / "demo.plf", std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  const fs::path plf = temp_.path() / "cut.plf";
  // Half of the file is a start without its end. The stream is a temporary and closes at the end
  // of the statement, so the file is complete on disk before Import reads it.
  std::ofstream(plf, std::ios::binary) << text.substr(0, text.size() / 2);
  Drive([&](wxDialog& dialog) {
    if (auto* choice = dynamic_cast<ImportLayoutDialog*>(&dialog)) {
      choice->ChooseKind(true);
      choice->PressOk();
    } else if (auto* ask = dynamic_cast<NameDialog*>(&dialog)) {
      ask->PressOk();
    }
  });
  AnswerFiles(plf);
  // With the list cleared, the comparison after the import demands exactly one message and no
  // question beside it.
  messages_.clear();
  page->Import();
  EXPECT_EQ(messages_, std::vector<int32_t>{kMsgLayoutNotImported});
  for (size_t i = 0; i < page->CustomList()->GetKitRowCount(); ++i)
    EXPECT_NE(page->CustomList()->GetKitCellText(i, 0), L"cut");
  EXPECT_FALSE(fs::exists(platform::PathFromWide(settings::GetDataFolderPath() + L"Layouts/CUSTOM/cut.xml")));
}

// A layout file of this program saved as UTF-16: refused before a name is
// asked, with a message naming the file and why.
TEST_P(BackstageInFrame, AUtf16LayoutFileIsNotImportedAndSaysWhy) {
  Open(ScheduleOf(GetParam()));
  auto* page = ShowPage<LayoutsPage>(32871);
  ASSERT_NE(page, nullptr);
  const std::string layout =
      platform::ReadWholeFile(platform::PathFromWide(settings::GetDataFolderPath() + L"Layouts/DEFAULT/Default WBS.xml"))
          .value_or("");
  ASSERT_FALSE(layout.empty());
  // FF FE is the byte order mark of little-endian UTF-16. Each byte is then followed by a zero
  // byte, so '<' (3C) becomes 3C 00. This is right for ASCII text, where the byte and the UTF-16
  // unit have the same value.
  std::string wide = "\xFF\xFE";
  for (const char c : layout) wide += {c, '\0'};
  const fs::path xml = temp_.path() / "wide.xml";
  std::ofstream(xml, std::ios::binary) << wide;
  DriveImportOfARefusedXmlFile();
  AnswerFiles(xml);
  messages_.clear();
  page->Import();
  EXPECT_EQ(messages_, std::vector<int32_t>{kMsgLayoutNotImported});
  EXPECT_EQ(page->Model().ImportRefusalText(uikit::NumberedString),
            L"wide.xml is saved as UTF-16 text; a layout file is 8-bit text.");
  EXPECT_FALSE(fs::exists(platform::PathFromWide(settings::GetDataFolderPath() + L"Layouts/CUSTOM/wide.xml")));
}

// XML that is no layout, a layout that declares UCS-2 and one holding a byte
// its encoding does not define: refused before a name is asked, with a
// message naming the file and why.
TEST_P(BackstageInFrame, AnXmlFileThatIsNoLayoutIsNotImportedAndSaysWhy) {
  Open(ScheduleOf(GetParam()));
  auto* page = ShowPage<LayoutsPage>(32871);
  ASSERT_NE(page, nullptr);
  std::string ucs2 =
      platform::ReadWholeFile(platform::PathFromWide(settings::GetDataFolderPath() + L"Layouts/DEFAULT/Default WBS.xml"))
          .value_or("");
  // The replacements below look for "UTF-8" without a check of their own, so this must hold first.
  // An unreadable default layout, which gives an empty text, also stops here.
  ASSERT_NE(ucs2.find("encoding=\"UTF-8\""), std::string::npos);
  // Copied before the encoding in the other text is changed, as both variants start from the same
  // valid layout.
  std::string greek = ucs2;
  greek.replace(greek.find("UTF-8"), 5, "windows-1253");
  // The searched text has 14 characters, so the byte AA becomes the first character of the
  // layout's name. Windows-1253 assigns no character to AA, while the rest of the file stays
  // readable.
  greek.insert(greek.find("<Layout name=\"") + 14, "\xAA");
  ucs2.replace(ucs2.find("UTF-8"), 5, "UCS-2");
  const struct {
    const char* file;
    std::string text;
    const wchar_t* reason;
  } cases[] = {
      {"costs.xml", "<?xml version=\"1.0\"?><Report name=\"Costs\"/>",
       L"costs.xml is XML of another kind, not a layout of this program."},
      {"ucs2.xml", ucs2,
       L"ucs2.xml declares an encoding that a layout file cannot be read in; a layout file is UTF-8 text."},
      {"greek.xml", greek, L"greek.xml holds a byte that the encoding it declares does not define."},
  };
  // Armed once for all the cases, since the driver is not used up by a run.
  DriveImportOfARefusedXmlFile();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path xml = temp_.path() / c.file;
    std::ofstream(xml, std::ios::binary) << c.text;
    AnswerFiles(xml);
    messages_.clear();
    page->Import();
    EXPECT_EQ(messages_, std::vector<int32_t>{kMsgLayoutNotImported});
    EXPECT_EQ(page->Model().ImportRefusalText(uikit::NumberedString), c.reason);
    EXPECT_FALSE(fs::exists(platform::PathFromWide(settings::GetDataFolderPath() + L"Layouts/CUSTOM/" +
                                                   platform::Utf8ToWide(c.file))));
  }
}

TEST_P(BackstageInFrame, TheReportsPageImportsOpensAndDeletesReportFiles) {
  Open(ScheduleOf(GetParam()));
  auto* page = ShowPage<ReportsPage>(32873);
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->Button(ReportsPage::kOpen)->IsEnabled());
  const fs::path source = temp_.path() / "R1.xml";
  fs::copy_file(platform::PathFromWide(settings::GetDataFolderPath() + L"Reports/DEFAULT/Activities by WBS.xml"),
                source);
  Drive([&](wxDialog& dialog) {
    // The proposed name is accepted as it stands, so the report gets its name from the file: R1.
    if (auto* ask = dynamic_cast<NameDialog*>(&dialog)) ask->PressOk();
  });
  AnswerFiles(source);
  page->Import();
  // Only the imported report is listed; the one it was copied from, in the DEFAULT folder, is not.
  ASSERT_EQ(page->List()->GetKitRowCount(), 1u);
  EXPECT_EQ(page->List()->GetKitCellText(0, 0), L"R1");
  EXPECT_TRUE(page->Button(ReportsPage::kDelete)->IsEnabled());
  EXPECT_TRUE(page->Button(ReportsPage::kOpen)->IsEnabled());
  ASSERT_NE(frame_->FindCustomReportView(L"R1"), nullptr);
  Shot(*page, "reports.png");

  // Open: the report in the Reports category, the File tab gone.
  page->OpenReport();
  EXPECT_FALSE(frame_->IsBackstageShown());
  EXPECT_EQ(frame_->GetRecordedCategory(), app::kReportsCategory);
  ASSERT_EQ(frame_->GetShownCustomReportView(), frame_->FindCustomReportView(L"R1"));
  EXPECT_GT(frame_->GetShownCustomReportView()->GetGrids().at(0)->GetNumberRows(), 0);

  // Deleted while on screen: its view goes, the general counts come.
  page = ShowPage<ReportsPage>(32873);
  ASSERT_NE(page, nullptr);
  page->Delete();
  EXPECT_EQ(page->List()->GetKitRowCount(), 0u);
  EXPECT_EQ(frame_->FindCustomReportView(L"R1"), nullptr);
  EXPECT_EQ(frame_->GetShownCustomReportView(), nullptr);
}

TEST_P(BackstageInFrame, EachOptionShowsInTheActivityTable) {
  Open(ScheduleOf(GetParam()));
  settings::ScopedAppSettings restore;
  testing::TempFolder config;
  // Language and other registry values go to a store in a temporary folder. The folder, the store
  // and its scope are declared in this order because they are destroyed in reverse: the scope ends
  // before the store, and the store before its folder.
  platform::ConfigStore store(config.path() / "user.conf", config.path() / "machine.conf");
  platform::ScopedConfigStore scoped(store);
  const std::wstring before = ActivityTableText();
  ASSERT_FALSE(before.empty());
  const float row_height = frame_->GetActivityTable()->GetRowHeight();

  // Cancel after changing the date format: nothing changes.
  Drive([&](wxDialog& dialog) {
    // A cast to a reference throws when another dialog comes up, so a wrong dialog fails the test
    // instead of being passed over.
    auto& sheet = dynamic_cast<OptionsSheet&>(dialog);
    sheet.ShowPage(OptionsSheet::kDateFormat);
    sheet.date.four_digit_year->SetValue(true);
    // Setting the value of a choice in code sends no event in wxWidgets, so the sheet is told of
    // the change by hand, here and in the run below.
    sheet.DateChanged();
    sheet.PressCancel();
  });
  Command(32856);
  EXPECT_EQ(ActivityTableText(), before);

  Drive([&](wxDialog& dialog) {
    auto& sheet = dynamic_cast<OptionsSheet&>(dialog);
    // Pages are built when they are first shown: at the start Units exists and Language does not.
    // A page's controls may therefore be used only after ShowPage for that page.
    EXPECT_TRUE(sheet.IsBuilt(OptionsSheet::kUnits));
    EXPECT_FALSE(sheet.IsBuilt(OptionsSheet::kLanguage));
    sheet.units.duration_label->SetValue(true);
    Shot(sheet, "options-units.png");
    sheet.ShowPage(OptionsSheet::kDateFormat);
    sheet.date.four_digit_year->SetValue(true);
    sheet.date.separator->SetSelection(2);
    sheet.DateChanged();
    EXPECT_NE(sheet.date.sample->GetValue().Find("/"), wxNOT_FOUND);
    Shot(sheet, "options-date.png");
    sheet.ShowPage(OptionsSheet::kGridlines);
    // Both numbers lie just outside the ranges of their edits, 1 to 100 and 5 to 30. OK brings
    // them to the nearest end: 0 is stored as 1 and 31 as 30, as checked below.
    sheet.grid.interval->SetValue("0");
    sheet.grid.extra_cells->SetValue("31");
    Shot(sheet, "options-gridlines.png");
    sheet.ShowPage(OptionsSheet::kTableFormat);
    sheet.table.main_height->SetSelection(7);  // 30
    Shot(sheet, "options-table.png");
    sheet.ShowPage(OptionsSheet::kCodeDisplay);
    sheet.code.description->SetValue(true);
    Shot(sheet, "options-codes.png");
    sheet.ShowPage(OptionsSheet::kLanguage);
    // Entry 2 of the language list, counted from 0, is Deutsch, which is stored as DEU. A changed
    // language is also what brings up the restart message.
    sheet.language.language->SetSelection(2);
    Shot(sheet, "options-language.png");
    sheet.PressOk();
  });
  Command(32856);
  EXPECT_EQ(messages_.back(), kMsgRestartForLanguage);
  EXPECT_EQ(settings::GetAppSettings().gridlines_HorizontalScale, 1u);
  EXPECT_EQ(settings::GetAppSettings().timescale_ExtraCells, 30u);
  EXPECT_EQ(SettingsInUse().CodeDisplay, 2);
  EXPECT_EQ(platform::ReadRegistryString(L"SOFTWARE\\Plandeck", L"Language", L""), L"DEU");
  const std::wstring after = ActivityTableText();
  EXPECT_NE(after, before);
  // Four-digit years with "/" between the parts, durations with their unit.
  EXPECT_NE(after.find(L"/20"), std::wstring::npos);
  // The unit must stand at the end of a cell, right before the tab, so a "d" inside a word does
  // not count unless it ends the cell.
  EXPECT_NE(after.find(L"d\t"), std::wstring::npos);
  EXPECT_GT(frame_->GetActivityTable()->GetRowHeight(), row_height);
  // The lambda is called at once, so the stream is closed before the settings file is removed
  // further down.
  const std::string file = [] {
    std::ifstream in(settings::SettingsFilePath(), std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), {}};
  }();
  EXPECT_NE(file.find("dateFormat_FourDigitYear:1"), std::string::npos);
  EXPECT_NE(file.find("TableRowHeight:30"), std::string::npos);
  // The frames of later tests read the settings file of the same folder.
  fs::remove(settings::SettingsFilePath());
}

TEST_P(BackstageInFrame, TheGridlinesSpinsStepTheirEditsWithinTheirRanges) {
  Open(ScheduleOf(GetParam()));
  settings::ScopedAppSettings restore;
  // Window numbers of each spin button and the edit beside it, with the range the spin must have.
  const struct {
    int spin, edit;
    int low, high;
  } spins[] = {{1193, 1189, 1, 100}, {2277, 2278, 5, 30}};
  Drive([&](wxDialog& dialog) {
    auto& sheet = dynamic_cast<OptionsSheet&>(dialog);
    sheet.ShowPage(OptionsSheet::kGridlines);
    for (const auto& c : spins) {
      auto* spin = dynamic_cast<wxSpinButton*>(sheet.FindWindow(c.spin));
      auto* edit = dynamic_cast<wxTextCtrl*>(sheet.FindWindow(c.edit));
      ASSERT_NE(spin, nullptr) << c.spin;
      ASSERT_NE(edit, nullptr) << c.edit;
      EXPECT_EQ(spin->GetMin(), c.low) << c.spin;
      EXPECT_EQ(spin->GetMax(), c.high) << c.spin;
      // A typed number out of range puts the spin at its end.
      edit->SetValue("999");
      EXPECT_EQ(spin->GetValue(), c.high) << c.spin;
      edit->SetValue("7");
      EXPECT_EQ(spin->GetValue(), 7) << c.spin;
      // A step of the spin writes its number into the edit.
      wxSpinEvent step(wxEVT_SPIN, c.spin);
      step.SetEventObject(spin);
      step.SetPosition(8);
      spin->GetEventHandler()->ProcessEvent(step);
      EXPECT_EQ(edit->GetValue(), "8") << c.spin;
    }
    Shot(sheet, "options-gridlines-spins.png");
    sheet.PressOk();
  });
  Command(32856);
  // Both edits ended on 8, which lies within both ranges, so OK stores it unchanged.
  EXPECT_EQ(settings::GetAppSettings().gridlines_HorizontalScale, 8u);
  EXPECT_EQ(settings::GetAppSettings().timescale_ExtraCells, 8u);
}

TEST_P(BackstageInFrame, OpeningAnotherFileFromTheBackstageLeavesItForTheNewSchedule) {
  Open(ScheduleOf(GetParam()));
  // The page is only checked for being there and its pointer is not kept, because opening the next
  // file takes the page away.
  ASSERT_NE(ShowPage<LayoutsPage>(32871), nullptr);
  // The page points into the context that goes: it goes first.
  ASSERT_TRUE(frame_->OpenFile(Wide(testing::DemoFolder() / "demo.xml")));
  Settle();
  EXPECT_FALSE(frame_->IsBackstageShown());
  EXPECT_EQ(frame_->GetCurrentCategory(), app::kActivitiesCategory);
  // The new schedule is a P6 XML file, so the same command now gives the XML baselines page in
  // both runs, also where an XER file was open before.
  auto* page = ShowPage<XmlBaselinesPage>(32867);
  ASSERT_NE(page, nullptr);
  // The demo's own XML holds no baseline projects. The two choices in the assigning test come from
  // the copies added there.
  EXPECT_TRUE(page->Model().Choices().empty());
}

// The share of a picture's pixels that are not white.
double InkedShare(const wxBitmap& bitmap) {
  const wxImage image = bitmap.ConvertToImage();
  const unsigned char* data = image.GetData();
  const size_t pixels = static_cast<size_t>(image.GetWidth()) * static_cast<size_t>(image.GetHeight());
  size_t inked = 0;
  for (size_t i = 0; i < 3 * pixels; i += 3)
    if (data[i] < 200 || data[i + 1] < 200 || data[i + 2] < 200) ++inked;
  return pixels ? static_cast<double>(inked) / static_cast<double>(pixels) : 0;
}

// The Print page previews what the panes showed before it, a page at a
// time, and opens the print settings of that layout or report.
TEST_P(BackstageInFrame, ThePrintPagePreviewsTheArrangementShownBeforeItPageByPage) {
  Open(ScheduleOf(GetParam()));
  int tabs = 0;
  // The settings dialog is only looked at: its tabs are counted, with -1 for no notebook, and it
  // is cancelled. The count stays in the local variable until the next run overwrites it.
  Drive([&tabs](wxDialog& dialog) {
    auto* notebook = dynamic_cast<wxNotebook*>(dialog.FindWindow(1250));
    tabs = notebook != nullptr ? static_cast<int>(notebook->GetPageCount()) : -1;
    dynamic_cast<uikit::KitDialog&>(dialog).PressCancel();
  });
  auto* page = ShowPage<PrintPage>(32872);
  ASSERT_NE(page, nullptr);
  // The current category is the File tab, while the frame remembers separately which category is
  // to be printed. The preview follows the second one.
  EXPECT_EQ(frame_->GetCurrentCategory(), app::kFileCategory);
  EXPECT_EQ(frame_->GetPrintedCategory(), app::kActivitiesCategory);
  // A reference and not a copy, so the page numbers read later follow Next and Settings. It
  // belongs to this page and is not used once another print page has been shown.
  const PrintPageModel& model = page->Model();
  ASSERT_GT(model.PageCount(), 1);
  EXPECT_EQ(model.Page(), 1);
  EXPECT_EQ(page->PageLine()->GetLabel().ToStdWstring(),
            view::FormatNumbers(uikit::NumberedString(219), {1, model.PageCount()}));
  EXPECT_FALSE(page->Button(PrintPage::kBack)->IsEnabled());
  EXPECT_TRUE(page->Button(PrintPage::kNext)->IsEnabled());
  // At least one pixel in a hundred must be inked, which a blank preview would not reach.
  EXPECT_GT(InkedShare(page->DrawnPage()), 0.01);
  Shot(*frame_->GetBackstage(), "print.png");
  page->Next();
  EXPECT_EQ(model.Page(), 2);
  EXPECT_TRUE(page->Button(PrintPage::kBack)->IsEnabled());
  EXPECT_GT(InkedShare(page->DrawnPage()), 0.01);
  ASSERT_TRUE(page->Button(PrintPage::kSettings)->IsEnabled());
  page->Settings();
  EXPECT_EQ(tabs, 4) << "a layout's settings have the options tab";
  EXPECT_EQ(model.Page(), 2) << "the page stays after the settings";

  // A report on screen: one page, its settings without the options tab.
  frame_->SelectCategory(app::kReportsCategory);
  Command(2064);
  Settle();
  // Selecting a category ended the earlier page, so from here on the model is read through the new
  // pointer.
  page = ShowPage<PrintPage>(32872);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Model().PageCount(), 1);
  // The heading, the one row selected and its chart.
  EXPECT_GT(InkedShare(page->DrawnPage()), 0.002);
  Shot(*frame_->GetBackstage(), "print-report.png");
  bool report = false;
  ASSERT_NE(frame_->GetPrintPageSetup(&report), nullptr);
  EXPECT_TRUE(report);
  ASSERT_TRUE(page->Button(PrintPage::kSettings)->IsEnabled());
  page->Settings();
  // The count was 4 from the layout's settings, so 3 also proves that the dialog came up a second
  // time.
  EXPECT_EQ(tabs, 3);

  // OBS has nothing to set up.
  frame_->SelectCategory(app::kOBSCategory);
  Settle();
  page = ShowPage<PrintPage>(32872);
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->Button(PrintPage::kSettings)->IsEnabled());
}

TEST(BackstageWithoutSchedule, TheOptionsSheetOpensWithTheUnitsDisabledAndOkWrites) {
  if (!environment.toolkit() || !environment.toolkit()->IsReady()) GTEST_SKIP() << "no display";
  InstallDialogs();
  settings::ScopedAppSettings restore;
  // There is no session here to open a frame, so the test brings its own event loop. The activator
  // makes it the active loop for the rest of the test, which the settling below needs in order to
  // handle events.
  wxGUIEventLoop loop;
  wxEventLoopActivator active(&loop);
  ::CMainFrame* frame = testing::ShowTestFrame();
  bool shown = false;
  // The driver refers to locals of this test and no fixture clears it, so it is taken away again
  // before the end.
  uikit::SetModalDriver([&](wxDialog& dialog) {
    auto& sheet = dynamic_cast<OptionsSheet&>(dialog);
    shown = true;
    // Without a schedule there is nothing the duration unit could apply to, yet OK must still
    // write the settings file.
    EXPECT_FALSE(sheet.units.duration_unit->IsEnabled());
    sheet.PressOk();
    return dialog.GetReturnCode();
  });
  wxCommandEvent event(wxEVT_MENU, 32856);
  frame->GetEventHandler()->ProcessEvent(event);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(fs::exists(settings::SettingsFilePath()));
  // Removed so that the next frame started in this process does not read it.
  fs::remove(settings::SettingsFilePath());
  frame->SelectCategory(app::kFileCategory);
  Settle();
  ASSERT_TRUE(frame->IsBackstageShown());
  // The pages that work on a schedule are disabled without one, while the information page still
  // opens, with a title but no path.
  EXPECT_FALSE(frame->GetBackstage()->IsItemEnabled(::CMainFrame::kBackstageLayouts));
  EXPECT_FALSE(frame->GetBackstage()->IsItemEnabled(::CMainFrame::kBackstageBaselines));
  EXPECT_FALSE(frame->GetBackstage()->IsItemEnabled(::CMainFrame::kBackstagePrint));
  auto* info = dynamic_cast<InfoPage*>(frame->GetBackstage()->GetPage());
  ASSERT_NE(info, nullptr);
  EXPECT_FALSE(info->Model().title.empty());
  EXPECT_TRUE(info->Model().path.empty());
  uikit::SetModalDriver(nullptr);
  // wxWidgets deletes a top-level window later, when events are handled, so Settle has to follow
  // while the loop is still active.
  frame->Destroy();
  Settle();
}

// In another language the sheet's own buttons read that language, and the
// language list still names every language in its own name.
TEST(BackstageWithoutSchedule, InFrenchTheOptionsButtonsAreFrenchAndTheLanguagesTheirOwn) {
  if (!environment.toolkit() || !environment.toolkit()->IsReady()) GTEST_SKIP() << "no display";
  InstallDialogs();
  settings::ScopedAppSettings restore;
  testing::TempFolder config;
  platform::ConfigStore store(config.path() / "user.conf", config.path() / "machine.conf");
  platform::ScopedConfigStore scoped(store);
  // The language is written before the frame is made, so the frame and the sheet start in French.
  // The scoped store keeps the user's own setting out of it.
  ASSERT_TRUE(store.Write(kProgramKey, L"Language", L"FRA"));
  wxGUIEventLoop loop;
  wxEventLoopActivator active(&loop);
  ::CMainFrame* frame = testing::ShowTestFrame();
  wxString ok, cancel;
  std::vector<wxString> languages;
  uikit::SetModalDriver([&](wxDialog& dialog) {
    auto& sheet = dynamic_cast<OptionsSheet&>(dialog);
    // Labels and list entries are copied out while the sheet is up and compared after the command
    // has returned, when the language has been set back.
    ok = sheet.GetOkButton()->GetLabel();
    cancel = sheet.GetCancelButton()->GetLabel();
    sheet.ShowPage(OptionsSheet::kLanguage);
    for (unsigned i = 0; i < sheet.language.language->GetCount(); ++i)
      languages.push_back(sheet.language.language->GetString(i));
    if (const char* folder = std::getenv("PLANDECK_SHOT_DIR"); folder != nullptr && *folder != '\0')
      testing::WriteWidgetPng(sheet, fs::path(folder) / "backstage-options-language-french.png");
    sheet.PressCancel();
    return dialog.GetReturnCode();
  });
  wxCommandEvent event(wxEVT_MENU, 32856);
  frame->GetEventHandler()->ProcessEvent(event);
  // The later frames of this process start in English again.
  SelectInterfaceLanguage(Translator::GetInstance(), L"ENU", 0);
  app::LoadResourceStrings(L"ENU");
  EXPECT_EQ(ok, "OK");
  EXPECT_EQ(cancel, "Annuler");
  // The order counts as well as the names: the position in this list is what a test selects by, as
  // with entry 2, Deutsch, in the options test.
  EXPECT_EQ(languages, (std::vector<wxString>{"English", wxString::FromUTF8("Français"), "Deutsch",
                                              wxString::FromUTF8("Español"), wxString::FromUTF8("Русский"),
                                              wxString::FromUTF8("简体中文"), wxString::FromUTF8("日本語"), "Italiano",
                                              wxString::FromUTF8("한국어")}));
  uikit::SetModalDriver(nullptr);
  frame->Destroy();
  Settle();
}

// The parameter doubles as the suffix of the test's name, so it may hold only letters, digits and
// underscores, as GoogleTest demands, and ScheduleOf must know it.
INSTANTIATE_TEST_SUITE_P(Schedules, BackstageInFrame, ::testing::Values("demo", "sample"),
                         [](const ::testing::TestParamInfo<std::string>& param) { return param.param; });

}  // namespace
}  // namespace primavera::dialogs
