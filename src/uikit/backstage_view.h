#pragma once
// The backstage: a full-window panel over the frame's client area with a
// column of items on the left and the page of the chosen item on the right.
// An item either shows a page, made anew each time it is chosen so that it
// shows the state of that moment, or runs a command (Options, Open). Items
// can be disabled. BackstagePage is the base of the pages: a title line
// above the page's own controls.
//
// Threads: UI thread only.

#include <wx/panel.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class wxButton;
class wxBoxSizer;
class wxStaticText;

namespace primavera::uikit {

// A Yes/No question by numbered string: true for Yes. While an answerer is
// installed (tests), it gets the id and answers instead of a box.
using QuestionAnswerer = std::function<bool(int32_t id)>;
void SetQuestionAnswerer(QuestionAnswerer answerer);
bool AskNumberedQuestion(wxWindow* parent, int32_t id);

// A file chosen in the toolkit's file dialog (`save`: a file to write, asked
// before it is replaced): its path, or nothing when cancelled. While an
// answerer is installed (tests), it answers instead of a dialog, told the
// filter the dialog would offer.
using FileAnswerer = std::function<std::optional<std::wstring>(bool save, const std::wstring& filter)>;
void SetFileAnswerer(FileAnswerer answerer);
std::optional<std::wstring> ChooseFile(wxWindow* parent, const wxString& filter, bool save,
                                       const wxString& proposed = wxString());

class BackstageView : public wxPanel {
 public:
  using PageFactory = std::function<wxWindow*(wxWindow* parent)>;
  using Command = std::function<void()>;

  explicit BackstageView(wxWindow* parent);

  // The item's index; in the order added, top to bottom.
  int AddPage(const wxString& caption, PageFactory factory);
  int AddCommand(const wxString& caption, Command command);
  void SetItemEnabled(int item, bool enabled);
  bool IsItemEnabled(int item) const;
  // Shows the item's page (the page before is destroyed) or runs its
  // command; a disabled item does nothing. What the items' buttons do.
  void ChooseItem(int item);
  int GetCurrentItem() const { return current_; }
  wxWindow* GetPage() const { return page_; }
  // Destroys the page, e.g. before the frame's document goes.
  void DropPage();
  wxButton* GetItemButton(int item) const;

 private:
  struct Item {
    wxButton* button = nullptr;
    PageFactory factory;
    Command command;
  };
  int Add(const wxString& caption, PageFactory factory, Command command);
  wxPanel* items_panel_ = nullptr;
  wxBoxSizer* items_sizer_ = nullptr;
  wxBoxSizer* page_sizer_ = nullptr;
  wxPanel* page_host_ = nullptr;
  wxWindow* page_ = nullptr;
  std::vector<Item> items_;
  int current_ = -1;
};

// A backstage page: its title in a large font above the body. Subclasses add
// their controls to Body() and call Finish().
class BackstagePage : public wxPanel {
 public:
  BackstagePage(wxWindow* parent, const wxString& title);
  wxBoxSizer* Body() const { return body_; }
  void Finish();

 private:
  wxBoxSizer* body_ = nullptr;
};

}  // namespace primavera::uikit
