// The pane window on a real toolkit (run under xvfb-run): scroll ranges and
// positions after a paint, scroll-bar, wheel and key events, linked panes,
// a click on a cell, typing into the in-place editor and what the change
// store receives, the posted placing of a detail host's sub-panes, the
// clipboard and the whole-chart image in several bands.

#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "app/pane/primavera_view.h"
#include "app/pane/progress_edit_store.h"
#include "catalog/field_catalog.h"
#include "model/records.h"
#include "import/xer/document_xer.h"
#include "support/english_texts.h"
#include "support/samples.h"
#include "support/temp_folder.h"
#include "support/test_document.h"
#include "support/wx_settle.h"
#include "support/wx_toolkit.h"
#include "uikit/dialog_kit.h"
#include "values/display_settings.h"
#include "values/enum_values.h"
#include "values/unit_values.h"
#include "viewmodel/layout_kinds.h"
#include "views/details/detail_view.h"
#include "views/tables/activity_table_view.h"
#include "views/tables/cell_cursor.h"
#include "views/tables/view.h"

namespace primavera::app {
namespace {

// Registering from a namespace-scope initialiser makes the call run before main starts the tests,
// which is when GoogleTest needs it. GoogleTest takes ownership of the environment, and the
// variable exists only to have something to initialise.
[[maybe_unused]] ::testing::Environment* const kToolkit =
    ::testing::AddGlobalTestEnvironment(new primavera::testing::WxToolkitEnvironment);

// Whole-pixel sizes, so the tests can work out a row's place by hand: row i starts at 30 + 18 * i,
// row 5 at 120.
constexpr float kHeader = 30;
constexpr float kRowHeight = 18;
constexpr float kColumnWidth = 100;
// The two colours differ in both red and blue, so the image test can tell an even row from an odd
// one by reading just those channels.
constexpr RgbaColour kEven = MakeColour(200, 0, 0);
constexpr RgbaColour kOdd = MakeColour(0, 0, 200);

// A table of activity rows with 100-pixel columns under a 30-pixel header,
// rows painted red and blue by turns, every cell editable; a press focuses
// the cell under it.
class GridView final : public view::View {
 public:
  // Records and rows are held through unique_ptr because each row is built on a raw record pointer
  // and the row list takes raw row pointers, which must stay valid while both vectors grow. The
  // call to Rebuild resolves to this class's own version, since a virtual call made in a
  // constructor goes no further down.
  GridView(view::Layout* layout, document::Document* document, view::ViewKind kind, int rowCount)
      : View(layout, document), kind_(kind), cursor_(this) {
    for (int i = 0; i < rowCount; ++i) {
      auto& record = records_.emplace_back(std::make_unique<model::ActivityRecord>());
      // Not started, with a duration-type percent: the percent test relies on both, expecting a
      // typed percent to change the status and to be stored as the duration percent too.
      record->status_code.code = s_activity_status::kNotStarted;
      record->complete_pct_type.code = kDurationPercentType;
      record->target_drtn_hr_cnt = s_dur(20.0);  // 2.5 days of eight hours
      rows_.push_back(std::make_unique<view::ActivityRow>(record.get()));
    }
    Rebuild();
  }

  view::ViewKind Kind() const override { return kind_; }
  // False for the Gantt kind, which the image test uses with the same rows and columns.
  bool IsLayoutTableView() const override { return kind_ == view::ViewKind::kActivityTable; }
  // With the fixture's four columns this is 400 pixels, wider than its 300-pixel pane, so there is
  // something to scroll sideways. A negative extraWidth narrows it.
  float GetContentWidth() override { return kColumnWidth * static_cast<float>(ColumnCount()) + extraWidth; }
  float GetContentHeight() override { return kHeader + kRowHeight * static_cast<float>(rows_.size()); }
  float GetHeaderHeight() override { return kHeader; }
  float GetRowHeight() override { return kRowHeight; }
  // The list is cleared first, so a second call doesn't enter the same rows twice.
  void Rebuild() override {
    ++rebuilds;
    GetVisibleRows()->Clear();
    for (auto& row : rows_) GetVisibleRows()->AddRow(row.get());
  }
  // Paints every row whatever area is asked for, and on the way records where the columns and rows
  // lie. Those rectangles stay unset or stale until a paint, which is why the tests paint before
  // they open an editor.
  void Draw(const FloatRect&) override {
    const float body = kRowHeight * static_cast<float>(rows_.size());
    for (int32_t c = 0; c < ColumnCount(); ++c) {
      // In content coordinates with no scroll offset taken off; the rectangle begins under the
      // header and spans all the rows.
      GetLayout()->GetColumn(static_cast<size_t>(c))->header_rect = {kColumnWidth * static_cast<float>(c), kHeader,
                                                                      kColumnWidth, body};
    }
    for (size_t i = 0; i < rows_.size(); ++i) {
      const FloatRect rect{0, kHeader + kRowHeight * static_cast<float>(i), GetContentWidth(), kRowHeight};
      rows_[i]->table_rect = rect;
      // For an even row both colours are the same, giving plain red. The image test expects an odd
      // row to come out in the second colour, kOdd.
      GetCanvas().FillRectHatched(rect, kEven, i % 2 ? kOdd : kEven, 100);
    }
  }
  view::CellCursor* GetCellCursor() override { return &cursor_; }
  // The selection is kept only as a flag on the rows, so it is found by a scan. Null means that
  // nothing is selected.
  view::Row* GetSelectedRow() override {
    for (auto& row : rows_) {
      if (row->selected) return row.get();
    }
    return nullptr;
  }
  std::wstring GetClipboardText() override { return clipboardText; }
  // The scroll offsets turn the client point into a content point before it is divided into cells.
  // Unscrolled, (150, 125) gives column 150 / 100 = 1 and row (125 - 30) / 18 = 5. A row outside
  // the table returns false and leaves selection and cursor as they were.
  bool OnLButtonDown(uint32_t, FloatPoint point) override {
    const int column = static_cast<int>((point.x + static_cast<float>(GetCanvas().GetHorizontalOffset())) / kColumnWidth);
    const int row =
        static_cast<int>((point.y + static_cast<float>(GetCanvas().GetVerticalOffset()) - kHeader) / kRowHeight);
    if (row < 0 || row >= static_cast<int>(rows_.size())) return false;
    // Clearing every flag first keeps at most one row selected, which GetSelectedRow depends on as
    // it returns the first it meets.
    for (auto& r : rows_) r->selected = false;
    rows_[static_cast<size_t>(row)]->selected = true;
    cursor_.SetPosition(column, row);
    return true;
  }
  // Takes a cell as the cursor packs it, where HitTestEditableCell takes a point; both end in
  // CellAt and so share one range check.
  bool GetEditableCell(uint64_t packed, view::EditableCell& cell) override {
    return CellAt(view::CellCursor::ColumnOf(packed), view::CellCursor::RowOf(packed), cell);
  }
  // Uses the same arithmetic as OnLButtonDown, so a point names the same cell in both, but changes
  // neither selection nor cursor.
  bool HitTestEditableCell(FloatPoint point, view::EditableCell& cell) override {
    const int column = static_cast<int>((point.x + static_cast<float>(GetCanvas().GetHorizontalOffset())) / kColumnWidth);
    const int row =
        static_cast<int>((point.y + static_cast<float>(GetCanvas().GetVerticalOffset()) - kHeader) / kRowHeight);
    return CellAt(column, row, cell);
  }

  // The record itself, not a copy: tests change it in place, and its address is half of the key
  // under which MemoryStore files an edit.
  model::ActivityRecord& Activity(size_t i) { return *records_[i]; }

  // Empty until a test sets it, and an empty text is the case in which CopyToClipboard is expected
  // to return false.
  std::wstring clipboardText;
  float extraWidth = 0;
  int rebuilds = 0;

 private:
  // Counted anew on each call, so columns that a test adds to the layout later take part at once;
  // without a layout the table has no columns.
  int32_t ColumnCount() { return GetLayout() ? static_cast<int32_t>(GetLayout()->GetColumnCount()) : 0; }
  // On an index out of range it returns false with `cell` untouched. On success the row pointer it
  // hands out is still owned by this view.
  bool CellAt(int column, int row, view::EditableCell& cell) {
    if (column < 0 || column >= ColumnCount() || row < 0 || row >= static_cast<int>(rows_.size())) return false;
    cell.column = column;
    cell.row = rows_[static_cast<size_t>(row)].get();
    return true;
  }

  view::ViewKind kind_;
  // Declared before rows_ and so destroyed after it, because the rows are built on pointers to
  // these records.
  std::vector<std::unique_ptr<model::ActivityRecord>> records_;
  std::vector<std::unique_ptr<view::Row>> rows_;
  view::CellCursor cursor_;
};

// A change store in memory: edited values by record and field.
class MemoryStore final : public ProgressEditStore {
 public:
  bool IsProgressUpdateMode() const override { return true; }
  // Null means that there is no edit, not that the value is empty. The pointer is good only until
  // the same field is set again or removed.
  const s_val* FindActivityChangeValue(model::ActivityRecord& activity, int32_t field) override {
    const auto it = values.find({&activity, field});
    return it == values.end() ? nullptr : it->second.get();
  }
  const s_val* FindAssignmentChangeValue(model::AssignmentRecord&, int32_t) override { return nullptr; }
  // Stores a clone, as the caller's value may not outlive the call. A second edit of the field
  // replaces and frees the first.
  void SetActivityValue(model::ActivityRecord& activity, int32_t field, const s_val& value) override {
    values[{&activity, field}] = value_ptr(value.clone());
  }
  // Assignment edits are dropped, and FindAssignmentChangeValue reports none; the tests here edit
  // activity cells only.
  void SetAssignmentValue(model::AssignmentRecord&, int32_t, const s_val&) override {}
  // Removing a field that was never edited does nothing.
  void RemoveActivityEditedValue(model::ActivityRecord& activity, int32_t field) override {
    values.erase({&activity, field});
  }
  void RemoveAssignmentEditedValue(model::AssignmentRecord&, int32_t) override {}
  bool IsActivityFieldEditable(model::ActivityRecord&, int32_t) override { return true; }
  bool IsAssignmentFieldEditable(model::AssignmentRecord&, int32_t) override { return true; }
  // An edited status takes precedence over the record's own. After a percent is typed this returns
  // the stored in-progress status, although the record still says not started.
  int32_t GetActivityStatus(model::ActivityRecord& activity) override {
    const s_val* status = FindActivityChangeValue(activity, edit_fields::kStatus);
    return status ? status->as_int() : activity.status_code.code;
  }

  const s_val* Find(model::ActivityRecord& activity, int32_t field) { return FindActivityChangeValue(activity, field); }

  // Keyed by record address and field id, so equal edits on two activities stay apart. The record
  // must stay at its address while an entry exists.
  std::map<std::pair<model::ActivityRecord*, int32_t>, value_ptr> values;
};

// Two linked panes in one frame, each with its own 100-row GridView over a shared document and
// layout. SetUp ends with a first paint, so a test starts with scroll ranges and cell rectangles
// in place. Tests send events through Key and Click, then read the result from the view, store_
// and messages_.
class PaneOnScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip returns from SetUp here but TearDown still runs, so TearDown has to cope with a null
    // frame and loop.
    if (!testing::WxToolkitReady()) GTEST_SKIP() << "no display (run under xvfb-run)";
    document_.field_catalog = std::make_unique<FieldCatalog>();
    layout_ = view::ActivityLayout::Create(&document_);
    // The order of these four calls fixes the column indexes 0 to 3 and with them the x ranges: 0
    // to 99 is the percent, 100 to 199 the duration, 200 to 299 the whole number, 300 to 399 the
    // status. The clicks at x = 50, 150, 250 and 350 rely on it.
    layout_->AddColumn(edit_fields::kActivityPercentComplete, kColumnWidth, L"", false, 0);
    layout_->AddColumn(90, kColumnWidth, L"", false, 0);  // Original Duration
    layout_->AddColumn(7, kColumnWidth, L"", false, 0);   // a whole number
    layout_->AddColumn(edit_fields::kStatus, kColumnWidth, L"", false, 0);
    // The test program runs no main loop, so a loop is made active by hand for posted work. The
    // activator is declared after the loop and thus goes first, while the loop it refers to still
    // exists.
    loop_ = std::make_unique<wxGUIEventLoop>();
    activator_ = std::make_unique<wxEventLoopActivator>(loop_.get());
    frame_ = new wxFrame(nullptr, wxID_ANY, "pane", wxDefaultPosition, wxSize(800, 400));
    pane_ = new PrimaveraView(frame_);
    // Only a vertical bar, unlike pane_, so that the two client heights can differ.
    partner_ = new PrimaveraView(frame_, wxID_ANY, wxVSCROLL);
    pane_->SetSize(0, 0, 300, 200);
    partner_->SetSize(320, 0, 300, 200);
    view_ = std::make_unique<GridView>(layout_.get(), &document_, view::ViewKind::kActivityTable, 100);
    partnerView_ = std::make_unique<GridView>(layout_.get(), &document_, view::ViewKind::kActivityTable, 100);
    pane_->SetView(view_.get());
    partner_->SetView(partnerView_.get());
    // Linked from pane_ to partner_ only; the scroll test drives pane_ and reads the position off
    // both.
    pane_->SetLinkedPane(partner_);
    pane_->SetEditStore(&store_);
    // Collects the refusals in order, so tests can check both how many there were and their exact
    // wording.
    pane_->SetMessageReporter([this](const std::wstring& message) { messages_.push_back(message); });
    // Each numbered text says its number and shows the texts it names.
    uikit::SetStringSource([](int32_t id) { return L"<" + std::to_wstring(id) + L"> %s | %s"; });
    frame_->Show();
    Paint();
  }
  void TearDown() override {
    // The Views go with the fixture; no paint may reach them after that.
    if (frame_) {
      // Both views are detached while the frame still exists, since the fixture's members are
      // destroyed only after this function returns.
      pane_->SetView(nullptr);
      partner_->SetView(nullptr);
      // Deletes at once rather than through Destroy, which would leave a top-level window for a
      // later idle moment. The two panes are its children and go with it.
      delete frame_;
    }
    // Lets work that was still posted run while the loop is active.
    if (loop_) Pump();
    // The string source is global to the program, so it must not carry over into the next test.
    uikit::SetStringSource(nullptr);
  }

  void Pump() { primavera::testing::Settle(); }
  // Clears out pending work, forces both panes to paint now instead of at some later time, then
  // clears out what the paints themselves posted.
  void Paint() {
    Pump();
    pane_->Refresh();
    pane_->Update();
    partner_->Refresh();
    partner_->Update();
    Pump();
  }
  // Hands the event straight to the window's handlers and returns once they are done. Nothing
  // passes through the native control, so a key sent this way types no text; tests set an editor's
  // content with ChangeValue.
  void Send(wxWindow* target, wxEvent& event) {
    event.SetEventObject(target);
    target->GetEventHandler()->ProcessEvent(event);
  }
  // Fills in the key code but no typed character. The comma test needs that character and so
  // builds its own events.
  void Key(wxWindow* target, int code, bool control = false, wxEventType type = wxEVT_KEY_DOWN) {
    wxKeyEvent event(type);
    event.m_keyCode = code;
    event.SetControlDown(control);
    Send(target, event);
  }
  // The point is in client coordinates and need not lie on the visible part of the pane. By
  // default only the press is sent, with no release after it.
  void Click(wxPoint point, wxEventType type = wxEVT_LEFT_DOWN) {
    wxMouseEvent event(type);
    event.SetPosition(point);
    event.SetLeftDown(type != wxEVT_LEFT_UP);
    Send(pane_, event);
  }
  // Null when no editor is open, and also when the open one is not a text control, such as the
  // status box.
  wxTextCtrl* Editor() { return dynamic_cast<wxTextCtrl*>(PrimaveraView::GetOpenEditorControl()); }

  testing::TestDocument document_;
  std::unique_ptr<view::ActivityLayout> layout_;
  std::unique_ptr<wxGUIEventLoop> loop_;
  std::unique_ptr<wxEventLoopActivator> activator_;
  wxFrame* frame_ = nullptr;
  PrimaveraView* pane_ = nullptr;
  PrimaveraView* partner_ = nullptr;
  std::unique_ptr<GridView> view_;
  std::unique_ptr<GridView> partnerView_;
  MemoryStore store_;
  std::vector<std::wstring> messages_;
};

TEST_F(PaneOnScreen, ScrollRangesFollowTheContentAndTheBars) {
  const wxSize client = pane_->GetClientSize();
  EXPECT_EQ(pane_->GetScrollMaximum(wxHORIZONTAL), ScrollMaximum(view_->GetContentWidth(), client.x));
  EXPECT_EQ(pane_->GetScrollMaximum(wxVERTICAL), ScrollMaximum(view_->GetContentHeight(), client.y));
  // The partner has no horizontal bar: a bar's height more, to reach the
  // same last row as the pane beside it.
  const wxSize partnerClient = partner_->GetClientSize();
  // A lower bound and not an exact value, because the height of a bar depends on the theme.
  EXPECT_GE(partner_->GetScrollMaximum(wxVERTICAL), ScrollMaximum(partnerView_->GetContentHeight(), partnerClient.y));

  // Content exactly as wide as the client scrolls one pixel; narrower none.
  view_->extraWidth = static_cast<float>(client.x) - view_->GetContentWidth();
  Paint();
  // The client size is read again, as the paint may have shown or hidden a bar and so changed it.
  EXPECT_EQ(pane_->GetScrollMaximum(wxHORIZONTAL), ScrollMaximum(static_cast<float>(pane_->GetClientSize().x),
                                                                  pane_->GetClientSize().x));
  // Now 50 pixels narrower than the client, so nothing is left to scroll.
  view_->extraWidth -= 50;
  Paint();
  EXPECT_EQ(pane_->GetScrollMaximum(wxHORIZONTAL), 0);
}

TEST_F(PaneOnScreen, BarsAndWheelScrollThePaneAndItsLinkedPane) {
  wxScrollWinEvent line(wxEVT_SCROLLWIN_LINEDOWN, 0, wxVERTICAL);
  Send(pane_, line);
  // One vertical line step is one row, 18 pixels, and the linked pane must follow to the same
  // position.
  EXPECT_EQ(pane_->GetScrollPos(wxVERTICAL), 18);
  EXPECT_EQ(partner_->GetScrollPos(wxVERTICAL), 18);
  wxScrollWinEvent right(wxEVT_SCROLLWIN_LINEDOWN, 0, wxHORIZONTAL);
  Send(pane_, right);
  // A horizontal line step is 20 pixels, unless the range ends earlier.
  EXPECT_EQ(pane_->GetScrollPos(wxHORIZONTAL), std::min(20, pane_->GetScrollMaximum(wxHORIZONTAL)));
  wxScrollWinEvent page(wxEVT_SCROLLWIN_PAGEDOWN, 0, wxVERTICAL);
  Send(pane_, page);
  // The page step adds 100 to the 18 already scrolled. The content is 1,830 pixels tall, so no
  // position in this test is cut off at the end.
  EXPECT_EQ(pane_->GetScrollPos(wxVERTICAL), 118);

  wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
  // Two notches of 120 at 20 pixels each take 118 to 158.
  wheel.m_wheelRotation = -240;
  wheel.m_wheelDelta = 120;
  wheel.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
  Send(pane_, wheel);
  EXPECT_EQ(pane_->GetScrollPos(wxVERTICAL), 158);
  EXPECT_EQ(partner_->GetScrollPos(wxVERTICAL), 158);
  // Less than a whole notch, and upward: 100 / 120 of 20 pixels is 16.67, of which 16 are
  // scrolled, so 158 becomes 142.
  wheel.m_wheelRotation = 100;
  Send(pane_, wheel);
  EXPECT_EQ(pane_->GetScrollPos(wxVERTICAL), 142);
}

TEST_F(PaneOnScreen, ClickSelectsAndPageKeysMoveTheSelection) {
  // y is 30 + 90 + 5 = 125, five pixels into row 5; x = 150 lies in column 1.
  Click(wxPoint(150, static_cast<int>(kHeader + kRowHeight * 5 + 5)));
  ASSERT_NE(view_->GetSelectedRow(), nullptr);
  EXPECT_EQ(view_->GetSelectedRow()->position, 5);
  EXPECT_EQ(view_->GetCellCursor()->GetColumnIndex(), 1);
  Paint();
  // Worked out from the real client height, which depends on the theme. A page key moves by k - 1
  // rows, one less than a page: with k = 8, row 5 would go to row 12.
  const int k = RowsPerPage(pane_->GetClientSize().y, static_cast<int>(kHeader), static_cast<int>(kRowHeight));
  Key(pane_, WXK_PAGEDOWN);
  EXPECT_EQ(view_->GetSelectedRow()->position, 5 + k - 1);
  EXPECT_EQ(view_->GetCellCursor()->GetRowIndex(), 5 + k - 1);
  Key(pane_, WXK_PAGEUP);
  EXPECT_EQ(view_->GetSelectedRow()->position, 5);
  // A full step from row 5 would go past the top, so the selection stops at row 0. The Up and Left
  // keys below meet the same kind of stop.
  Key(pane_, WXK_PAGEUP);
  EXPECT_EQ(view_->GetSelectedRow()->position, 0);
  Key(pane_, WXK_UP);
  EXPECT_EQ(view_->GetSelectedRow()->position, 0);
  Key(pane_, WXK_LEFT);
  EXPECT_EQ(view_->GetCellCursor()->GetColumnIndex(), 0);
  Key(pane_, WXK_LEFT);
  EXPECT_EQ(view_->GetCellCursor()->GetColumnIndex(), 0);

  // Key state comes from the key events themselves.
  EXPECT_TRUE(pane_->IsKeyDown(WXK_LEFT));
  // No release has been sent for the Left presses above, so until this event the key counts as
  // held.
  Key(pane_, WXK_LEFT, false, wxEVT_KEY_UP);
  EXPECT_FALSE(pane_->IsKeyDown(WXK_LEFT));
}

TEST_F(PaneOnScreen, TypingAPercentStoresItWithTheStatusAndTheTypedPercent) {
  Click(wxPoint(50, static_cast<int>(kHeader + kRowHeight * 2 + 5)));  // % Complete of row 2
  Paint();
  // A typed digit opens the editor with that digit as its text, replacing the cell's value; Enter,
  // further down, opens on the value instead.
  Key(pane_, '4');
  wxTextCtrl* editor = Editor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->GetValue(), "4");
  // The editor sits on the cell as last painted: column 0 at x = 0, row 2 at 30 + 36 = 66.
  EXPECT_EQ(editor->GetPosition(), wxPoint(0, static_cast<int>(kHeader + kRowHeight * 2)));
  editor->ChangeValue("40");
  Key(editor, WXK_RETURN);
  EXPECT_EQ(PrimaveraView::GetOpenEditorControl(), nullptr);
  model::ActivityRecord& activity = view_->Activity(2);
  ASSERT_NE(store_.Find(activity, edit_fields::kActivityPercentComplete), nullptr);
  EXPECT_EQ(store_.Find(activity, edit_fields::kActivityPercentComplete)->as_double(), 40);
  // The activity's percent type is duration, so the typed 40 is stored in that field as well.
  ASSERT_NE(store_.Find(activity, edit_fields::kDurationPercentComplete), nullptr);
  EXPECT_EQ(store_.Find(activity, edit_fields::kDurationPercentComplete)->as_double(), 40);
  ASSERT_NE(store_.Find(activity, edit_fields::kStatus), nullptr);
  EXPECT_EQ(store_.Find(activity, edit_fields::kStatus)->as_int(), s_activity_status::kInProgress);

  // Enter opens on the current value, selected; 150 is kept at 100.
  Key(pane_, WXK_RETURN);
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(Editor()->GetValue(), "40");
  Editor()->ChangeValue("150");
  Key(Editor(), WXK_RETURN);
  // The value is brought down to the limit and stored; it isn't refused as unreadable text is.
  EXPECT_EQ(store_.Find(activity, edit_fields::kActivityPercentComplete)->as_double(), 100);

  // Delete takes the edited value back out.
  Key(pane_, WXK_DELETE);
  EXPECT_EQ(store_.Find(activity, edit_fields::kActivityPercentComplete), nullptr);
}

TEST_F(PaneOnScreen, TextThatDoesNotReadIsRefusedAndTheCellKeepsItsValue) {
  Click(wxPoint(250, static_cast<int>(kHeader + kRowHeight * 1 + 5)));  // the whole-number column
  Paint();
  Key(pane_, '7');
  ASSERT_NE(Editor(), nullptr);
  Editor()->ChangeValue("7x");
  Key(Editor(), WXK_RETURN);
  EXPECT_EQ(PrimaveraView::GetOpenEditorControl(), nullptr);
  EXPECT_EQ(store_.Find(view_->Activity(1), 7), nullptr);
  ASSERT_EQ(messages_.size(), 1U);
  // The refused text fills the first %s. The second stays as it is because this message names only
  // one text.
  EXPECT_EQ(messages_.front(), L"<" + std::to_wstring(edit_texts::kNotWholeNumber) + L"> 7x | %s");

  // Escape closes without storing.
  Key(pane_, '8');
  ASSERT_NE(Editor(), nullptr);
  Key(Editor(), WXK_ESCAPE);
  EXPECT_EQ(PrimaveraView::GetOpenEditorControl(), nullptr);
  EXPECT_EQ(store_.Find(view_->Activity(1), 7), nullptr);
}

TEST_F(PaneOnScreen, ANegativeDurationAndAnActualFinishBeforeItsStartAreRefusedAtTheCell) {
  ScopedDisplaySettings settings;
  SettingsInUse().duration_UnitOfTime = 1;
  // Dates as numbers, without month names from the language's texts.
  SettingsInUse().dateFormat_DateFormat = 1;
  SettingsInUse().dateFormat_MonthName = false;
  SettingsInUse().dateFormat_TimeFormat = 2;
  // These become columns 4 and 5. The view counts them at once, but their rectangles are set only
  // by the paint inside `type`.
  layout_->AddColumn(edit_fields::kActualStart, kColumnWidth, L"", false, 0);
  layout_->AddColumn(edit_fields::kActualFinish, kColumnWidth, L"", false, 0);
  constexpr int kDuration = 1, kStart = 4, kFinish = 5;
  // Opens the cell's editor with Enter, types `text` and commits it with Enter.
  const auto type = [&](int column, int row, const std::wstring& text) {
    // Moves the cursor directly, without a click, so the selected row plays no part in which cell
    // opens.
    view_->GetCellCursor()->SetPosition(column, row);
    Paint();
    Key(pane_, WXK_RETURN);
    // A failed ASSERT leaves only this lambda, not the test, so the message names the cell
    // concerned.
    ASSERT_NE(Editor(), nullptr) << column << " " << row;
    Editor()->ChangeValue(wxString(text));
    Key(Editor(), WXK_RETURN);
    EXPECT_EQ(PrimaveraView::GetOpenEditorControl(), nullptr);
    Pump();
  };
  const s_date day1(2026, 4, 1), day5(2026, 4, 5);

  type(kDuration, 0, L"-5");
  EXPECT_EQ(store_.Find(view_->Activity(0), 90), nullptr);
  ASSERT_EQ(messages_.size(), 1U);
  EXPECT_EQ(messages_.back(), L"<" + std::to_wstring(edit_texts::kNegativeDuration) + L"> -5 | %s");

  // The start typed first, then a finish before it.
  type(kStart, 1, day5.to_text());
  // This start must be in the store, because the finish typed next is checked against the edited
  // start; the record has none set by the test.
  ASSERT_NE(store_.Find(view_->Activity(1), edit_fields::kActualStart), nullptr);
  type(kFinish, 1, day1.to_text());
  EXPECT_EQ(store_.Find(view_->Activity(1), edit_fields::kActualFinish), nullptr);
  EXPECT_EQ(messages_.size(), 2U);

  // A finish on an activity not started brings its start along, which lies
  // after that finish.
  view_->Activity(2).start_date = day5;
  type(kFinish, 2, day1.to_text());
  // All or nothing: with the finish refused, neither the start it would have brought along nor the
  // status may remain in the store.
  EXPECT_EQ(store_.Find(view_->Activity(2), edit_fields::kActualFinish), nullptr);
  EXPECT_EQ(store_.Find(view_->Activity(2), edit_fields::kActualStart), nullptr);
  EXPECT_EQ(store_.Find(view_->Activity(2), edit_fields::kStatus), nullptr);
  ASSERT_EQ(messages_.size(), 3U);
  // This text names two values, so both places are filled: the refused finish first, then the
  // start it conflicts with.
  EXPECT_EQ(messages_.back(), L"<" + std::to_wstring(edit_texts::kFinishBeforeStart) + L"> " + day1.to_text() + L" | " +
                                  day5.to_text());

  // Pasted, the same.
  view_->GetCellCursor()->SetPosition(kFinish, 2);
  // Pasting opens no editor, so this shows that the date check doesn't depend on one.
  pane_->PasteIntoCells(day1.to_text());
  EXPECT_EQ(store_.Find(view_->Activity(2), edit_fields::kActualFinish), nullptr);
  EXPECT_EQ(messages_.size(), 4U);
}

// A comma typed in a number cell reaches the editor's text and reads as the
// decimal separator, from whichever key of whichever layout it comes; on a
// whole-number or percent cell the fraction is refused with a reason. The comma is never
// passed over, which would read "2,5" as 25.
TEST_F(PaneOnScreen, ACommaTypedInANumberCellIsItsDecimalSeparator) {
  ScopedDisplaySettings settings;
  SettingsInUse().duration_UnitOfTime = 1;  // days of 8 hours
  constexpr int kPercent = 0, kDuration = 1, kWhole = 2;
  // A key that types a comma, as the toolkit reports it in any layout: the
  // character it types (the Russian layout gives it on another key).
  const auto comma = [&](wxWindow* target, wxEventType type, int code) {
    wxKeyEvent event(type);
    event.m_keyCode = code;
    // The typed character is kept apart from the key code. With code '/' this stands for a layout
    // in which the slash key types a comma.
    event.m_uniChar = L',';
    event.SetEventObject(target);
    return target->GetEventHandler()->ProcessEvent(event);
  };
  for (const int column : {kPercent, kDuration, kWhole}) {
    view_->GetCellCursor()->SetPosition(column, 3);
    Paint();
    Key(pane_, '2');
    ASSERT_NE(Editor(), nullptr) << column;
    // Nothing between the key and the text takes the comma away.
    EXPECT_FALSE(comma(Editor(), wxEVT_CHAR, ',')) << column;
    EXPECT_FALSE(comma(Editor(), wxEVT_CHAR, '/')) << column;
    Editor()->ChangeValue("2,5");
    Key(Editor(), WXK_RETURN);
    EXPECT_EQ(PrimaveraView::GetOpenEditorControl(), nullptr) << column;
    Pump();
  }
  model::ActivityRecord& activity = view_->Activity(3);
  ASSERT_NE(store_.Find(activity, 90), nullptr);
  // 2.5 days of eight hours is 20 hours. The record already holds 20, yet the typed value is still
  // stored as an edit.
  EXPECT_DOUBLE_EQ(store_.Find(activity, 90)->as_double(), 20.0);
  // Percents are whole, as whole numbers are.
  EXPECT_EQ(store_.Find(activity, edit_fields::kActivityPercentComplete), nullptr);
  EXPECT_EQ(store_.Find(activity, 7), nullptr);
  const std::wstring no_fraction = L"<" + std::to_wstring(edit_texts::kNoFraction) + L"> 2,5 | %s";
  // Two refusals for three columns: the percent and the whole number. The duration takes its
  // fraction without a message.
  EXPECT_EQ(messages_, (std::vector<std::wstring>{no_fraction, no_fraction}));

  // The comma opens the cell and stays its first character: ",5" is a half.
  for (const int code : {int{','}, int{'/'}, int{WXK_NUMPAD_DECIMAL}}) {
    view_->GetCellCursor()->SetPosition(kDuration, 4);
    Paint();
    // Here the pane must take the key itself, the opposite of the open editor, which has to let it
    // through.
    EXPECT_TRUE(comma(pane_, wxEVT_KEY_DOWN, code)) << code;
    ASSERT_NE(Editor(), nullptr) << code;
    EXPECT_EQ(Editor()->GetValue(), ",") << code;
    Editor()->ChangeValue(Editor()->GetValue() + "5");
    Key(Editor(), WXK_RETURN);
    Pump();
    ASSERT_NE(store_.Find(view_->Activity(4), 90), nullptr) << code;
    // ",5" reads as half a day, which is 4 hours.
    EXPECT_DOUBLE_EQ(store_.Find(view_->Activity(4), 90)->as_double(), 4.0) << code;
    // Removes the edit, so the next key code can't pass on the value that this one stored.
    Key(pane_, WXK_DELETE);
  }
  EXPECT_EQ(messages_.size(), 2U);
}

TEST_F(PaneOnScreen, ADurationOpenedWithEnterShowsItsDisplayNumber) {
  ScopedDisplaySettings settings;
  SettingsInUse().duration_UnitOfTime = 1;
  SettingsInUse().duration_Decimals = 2;
  Click(wxPoint(150, static_cast<int>(kHeader + 5)));
  Paint();
  Key(pane_, WXK_RETURN);
  ASSERT_NE(Editor(), nullptr);
  // 20 hours / 8 is 2.5 days. Two decimals are set, but no trailing zero is shown.
  EXPECT_EQ(Editor()->GetValue(), "2.5");
  // Down commits the edit control and moves the selection.
  Editor()->ChangeValue("3");
  Key(Editor(), WXK_DOWN);
  EXPECT_EQ(PrimaveraView::GetOpenEditorControl(), nullptr);
  ASSERT_NE(store_.Find(view_->Activity(0), 90), nullptr);
  // 3 days * 8 = 24: durations are typed in the display unit and stored in hours.
  EXPECT_DOUBLE_EQ(store_.Find(view_->Activity(0), 90)->as_double(), 24.0);
  EXPECT_EQ(view_->GetSelectedRow()->position, 1);
}

TEST_F(PaneOnScreen, ChoosingCompletedStoresTheActualDatesAndTheStatus) {
  model::ActivityRecord& activity = view_->Activity(0);
  // Choosing Completed is expected to copy these record dates into the actual start and finish,
  // each with its own edit.
  activity.start_date = s_date(2024, 3, 4);
  activity.end_date = s_date(2024, 3, 8);
  // x = 350 is beyond the pane's 300 pixels, but the event is sent directly and the column follows
  // from the arithmetic alone, giving column 3.
  Click(wxPoint(350, static_cast<int>(kHeader + 5)));
  Paint();
  Key(pane_, '5');  // only Enter opens the status box
  EXPECT_EQ(PrimaveraView::GetOpenEditorControl(), nullptr);
  Key(pane_, WXK_RETURN);
  auto* box = dynamic_cast<wxComboBox*>(PrimaveraView::GetOpenEditorControl());
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->GetCount(), 2U);
  box->SetSelection(1);  // In Progress, Completed
  Key(box, WXK_DOWN);    // goes to the box, not to the selection
  EXPECT_EQ(PrimaveraView::GetOpenEditorControl(), box);
  // Chosen again so that the commit below doesn't depend on what the Down key did to the box's
  // choice.
  box->SetSelection(1);
  Key(box, WXK_RETURN);
  EXPECT_EQ(PrimaveraView::GetOpenEditorControl(), nullptr);
  ASSERT_NE(store_.Find(activity, edit_fields::kStatus), nullptr);
  EXPECT_EQ(store_.Find(activity, edit_fields::kStatus)->as_int(), s_activity_status::kCompleted);
  ASSERT_NE(store_.Find(activity, edit_fields::kActualStart), nullptr);
  EXPECT_EQ(store_.Find(activity, edit_fields::kActualStart)->as_time(), s_date(2024, 3, 4).as_time());
  ASSERT_NE(store_.Find(activity, edit_fields::kActualFinish), nullptr);
  EXPECT_EQ(store_.Find(activity, edit_fields::kActualFinish)->as_time(), s_date(2024, 3, 8).as_time());
  Pump();
}

TEST_F(PaneOnScreen, PastingStoresIntoTheFocusedCellOrStopsWithAMessage) {
  Click(wxPoint(250, static_cast<int>(kHeader + kRowHeight * 3 + 5)));  // the whole-number column
  pane_->PasteIntoCells(L"12");
  ASSERT_NE(store_.Find(view_->Activity(3), 7), nullptr);
  EXPECT_EQ(store_.Find(view_->Activity(3), 7)->as_int(), 12);
  pane_->PasteIntoCells(L"1.2.3");
  // A paste that can't be read leaves the earlier edit of 12 in place and adds one message.
  EXPECT_EQ(store_.Find(view_->Activity(3), 7)->as_int(), 12);
  EXPECT_EQ(messages_.size(), 1U);
}

// An activity detail pane that draws nothing; its host asks for the frame's
// table each time it arranges the sub-panes.
class BlankActivityDetail : public view::DetailView {
 public:
  BlankActivityDetail() : DetailView(nullptr) {}
  view::ViewKind Kind() const override { return view::ViewKind::kActivityDetail; }
  void Rebuild() override {}
  void Draw(const FloatRect&) override {}
};

TEST_F(PaneOnScreen, DetailPanesArePlacedAfterThePaintNotInsideIt) {
  PrimaveraView* host = new PrimaveraView(frame_);
  BlankActivityDetail detail;
  host->SetView(&detail);
  int arranged = 0;
  PrimaveraView::DetailHostLinks links;
  // Serves as a counter: each arrangement asks for the table once or more. Null says there is no
  // table, so nothing is needed behind it.
  links.current_table = [&]() -> view::View* {
    ++arranged;
    return nullptr;
  };
  host->SetDetailHostLinks(std::move(links));
  pane_->SetDetailHost(host);
  pane_->Refresh();
  pane_->Update();
  // Update has already painted by this point, so a count of zero shows that the arranging was
  // posted and not done within the paint.
  EXPECT_EQ(arranged, 0);
  // The host lies over the pane here, so each arrangement repaints the pane
  // and the windows never come to rest: the arrangement is waited for.
  testing::SettleUntil([&] { return arranged >= 1; }, "the detail panes arranged after the paint");
  EXPECT_GE(arranged, 1);
  // The link is taken away before the host is destroyed, so pane_ keeps no pointer to it. The host
  // also has to go before this function returns, as its callback refers to the local `arranged`
  // and its view is the local `detail`.
  pane_->SetDetailHost(nullptr);
  host->SetView(nullptr);
  host->Destroy();
}

TEST_F(PaneOnScreen, CopiesTheViewsTextToTheClipboard) {
  EXPECT_FALSE(pane_->CopyToClipboard());  // no text
  view_->clipboardText = L"Name\tStart\nA\t1";
  ASSERT_TRUE(pane_->CopyToClipboard());
  // Open has to be paired with the Close below, or the clipboard stays held by this program.
  ASSERT_TRUE(wxTheClipboard->Open());
  wxTextDataObject data;
  EXPECT_TRUE(wxTheClipboard->GetData(data));
  wxTheClipboard->Close();
  EXPECT_EQ(data.GetText().ToStdWstring(), view_->clipboardText);
}

TEST_F(PaneOnScreen, WritesAChartTallerThanOneSurfaceInBands) {
  testing::TempFolder folder;
  EXPECT_FALSE(pane_->SaveFullGanttImage(folder.path())) << "not a Gantt chart";
  // 30 + 300 * 18 = 5,430, more than the 4,096 pixels at which one band ends.
  GridView gantt(layout_.get(), &document_, view::ViewKind::kGantt, 300);  // 5,430 pixels tall
  pane_->SetView(&gantt);
  ASSERT_TRUE(pane_->SaveFullGanttImage(folder.path()));
  wxImage image;
  ASSERT_TRUE(image.LoadFile(wxString((folder.path() / "FullGantt.png").native()), wxBITMAP_TYPE_PNG));
  EXPECT_EQ(image.GetWidth(), static_cast<int>(gantt.GetContentWidth()));
  EXPECT_EQ(image.GetHeight(), static_cast<int>(gantt.GetContentHeight()));
  for (const int row : {0, 1, 226, 227, 228, 299}) {  // rows on both sides of the band edge at 4,096
    // Nine pixels down is the middle of an 18-pixel row, away from its edges. Row 227 is read at
    // 30 + 4,086 + 9 = 4,125 and must be kOdd; a band drawn at the wrong offset would shift the
    // colours.
    const int y = static_cast<int>(kHeader + kRowHeight * static_cast<float>(row)) + 9;
    const RgbaColour expected = row % 2 ? kOdd : kEven;
    EXPECT_EQ(image.GetRed(10, y), expected.red) << "row " << row;
    EXPECT_EQ(image.GetBlue(10, y), expected.blue) << "row " << row;
  }
  // Draw paints nothing in the header, so this pixel shows the image's own background; neither row
  // colour has a red of 255.
  EXPECT_EQ(image.GetRed(10, 5), 255);  // white above the rows
  EXPECT_FALSE(pane_->SaveFullGanttImage(folder.path() / "missing")) << "an unwritable place is a failure";
  // `gantt` is local to this test, so the pane must be given back the fixture's view before it
  // goes out of scope.
  pane_->SetView(view_.get());
}

// The activity table itself in a pane: the demo schedule's rows, selected
// by a press and moved by page keys, its cursor following.
TEST(ActivityTableInPane, PressSelectsAndKeysMoveTheTableAndItsCursor) {
  if (!primavera::testing::WxToolkitReady()) GTEST_SKIP() << "no display (run under xvfb-run)";
  primavera::testing::UseEnglishTexts();
  auto document = std::make_unique<document::Document_xer>(nullptr);
  ASSERT_TRUE(document->LoadFromNarrowPath(primavera::testing::DemoSchedule().string()));
  auto layout = view::ActivityLayout::Create(document.get());
  // Five columns of 200 pixels are 1,000 wide in a 600-pixel pane, which leaves room for the
  // sideways scroll checked below.
  for (const wchar_t* name : {L"task_code", L"task_name", L"target_drtn_hr_cnt", L"start_date", L"end_date"}) {
    const FieldDescriptor* field = document->field_catalog->FindActivityFieldByName(name);
    ASSERT_NE(field, nullptr) << name;
    layout->AddColumn(field->field_id, 200, L"", false, 0);
  }
  view::ActivityTableView table(document.get());
  table.SetLayout(layout.get());
  // Leaves rows below the first page, so that Page Down has somewhere to go.
  ASSERT_GT(table.GetVisibleRows()->GetRowCount(), 20U);

  wxGUIEventLoop loop;
  wxEventLoopActivator activate(&loop);
  const auto pump = [] { primavera::testing::Settle(); };
  auto* frame = new wxFrame(nullptr, wxID_ANY, "table", wxDefaultPosition, wxSize(700, 400));
  auto* pane = new PrimaveraView(frame);
  pane->SetSize(0, 0, 600, 300);
  pane->SetView(&table);
  frame->Show();
  pump();
  pane->Refresh();
  pane->Update();
  pump();
  const wxSize client = pane->GetClientSize();
  EXPECT_EQ(pane->GetScrollMaximum(wxVERTICAL), ScrollMaximum(table.GetContentHeight(), client.y));
  EXPECT_EQ(pane->GetScrollMaximum(wxHORIZONTAL), ScrollMaximum(table.GetContentWidth(), client.x));

  // A press on the third row selects it and focuses its cell.
  const int y = static_cast<int>(table.GetHeaderHeight() + table.GetRowHeight() * 2.5F);
  wxMouseEvent press(wxEVT_LEFT_DOWN);
  // x = 250 lies in the second 200-pixel column, index 1, and y is half a row into the third row,
  // index 2.
  press.SetPosition(wxPoint(250, y));
  press.SetLeftDown(true);
  press.SetEventObject(pane);
  pane->GetEventHandler()->ProcessEvent(press);
  ASSERT_NE(table.GetSelectedRow(), nullptr);
  EXPECT_EQ(table.GetSelectedRow()->position, 2);
  EXPECT_EQ(table.GetCellCursor()->GetColumnIndex(), 1);

  const auto key = [&](int code) {
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = code;
    event.SetEventObject(pane);
    pane->GetEventHandler()->ProcessEvent(event);
  };
  const int k = RowsPerPage(client.y, static_cast<int>(table.GetHeaderHeight()), static_cast<int>(table.GetRowHeight()));
  key(WXK_PAGEDOWN);
  EXPECT_EQ(table.GetSelectedRow()->position, 2 + k - 1);
  EXPECT_EQ(table.GetCellCursor()->GetRowIndex(), 2 + k - 1);
  key(WXK_RIGHT);  // next column edge, and the cursor one column right
  EXPECT_EQ(pane->GetScrollPos(wxHORIZONTAL), std::min(200, pane->GetScrollMaximum(wxHORIZONTAL)));
  EXPECT_EQ(table.GetCellCursor()->GetColumnIndex(), 2);
  key(WXK_DOWN);  // the selection moves, the pane scrolls it into view
  EXPECT_EQ(table.GetSelectedRow()->position, 2 + k);
  // The selection is now at row 2 + k, past the first page, so keeping it in view must have
  // scrolled the pane.
  EXPECT_GT(pane->GetScrollPos(wxVERTICAL), 0);

  // A press on a header filter button opens that column's popup just under
  // the header band; the wheel closes it again.
  document->SetAutoFilterOn(0, true);
  // The rebuild and the paint come before the search below, so the header is laid out with its
  // filter buttons when it is hit-tested.
  table.Rebuild();
  pane->Refresh();
  pane->Update();
  pump();
  wxPoint button(-1, -1);
  // Values up to 1 count as "no button here", so the search starts at 1 and goes on until a hit
  // returns a larger field id.
  int32_t buttonField = 1;
  // Tries the header pixel by pixel, column by column from the left, rather than assuming where a
  // button is drawn. `button` is set in the same pass as the hit, so it ends on the pixel that was
  // hit.
  for (int x = 1; x < client.x && buttonField <= 1; ++x) {
    for (int yy = 1; yy < static_cast<int>(table.GetHeaderHeight()) && buttonField <= 1; ++yy) {
      buttonField = table.HitTestFilterButton(FloatPoint{static_cast<float>(x), static_cast<float>(yy)});
      button = wxPoint(x, yy);
    }
  }
  ASSERT_GT(buttonField, 1) << "no filter button in the header";
  int32_t openedFor = 0;
  wxWindow* popup = nullptr;
  // The factory is static and captures locals of this test by reference, so it has to be cleared
  // before they go, as is done after the wheel check.
  PrimaveraView::SetFilterPopupFactory([&](int32_t fieldId, PrimaveraView& owner) -> wxWindow* {
    openedFor = fieldId;
    popup = new wxWindow(&owner, wxID_ANY, wxDefaultPosition, wxSize(120, 80));
    return popup;
  });
  const int selectedBefore = table.GetSelectedRow()->position;
  wxMouseEvent filterPress(wxEVT_LEFT_DOWN);
  filterPress.SetPosition(button);
  filterPress.SetLeftDown(true);
  filterPress.SetEventObject(pane);
  pane->GetEventHandler()->ProcessEvent(filterPress);
  EXPECT_EQ(openedFor, buttonField);
  ASSERT_NE(popup, nullptr);
  // Compared in screen coordinates, which hold whatever parent the popup ends up with.
  EXPECT_EQ(popup->GetScreenPosition().y, pane->ClientToScreen(wxPoint(0, 0)).y + static_cast<int>(table.GetHeaderHeight()));
  EXPECT_EQ(table.GetSelectedRow()->position, selectedBefore) << "the press went no further";
  // The weak reference turns null when the window is destroyed, whereas `popup` would be left
  // dangling, so only this one may be looked at after the wheel event.
  wxWeakRef<wxWindow> opened(popup);
  wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
  wheel.m_wheelRotation = 120;
  wheel.m_wheelDelta = 120;
  wheel.m_wheelAxis = wxMOUSE_WHEEL_VERTICAL;
  wheel.SetEventObject(pane);
  pane->GetEventHandler()->ProcessEvent(wheel);
  // Closing may leave the actual deletion for later, so pending work runs before the check.
  pump();
  EXPECT_FALSE(opened) << "the wheel closes the popup";
  PrimaveraView::SetFilterPopupFactory({});

  // Detached first, so that no paint reaches the table while the frame is being deleted.
  pane->SetView(nullptr);
  delete frame;
  pump();
}

}  // namespace
}  // namespace primavera::app
