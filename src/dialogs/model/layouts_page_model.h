#pragma once
// The File tab's Layouts page and its two small dialogs: the name of a
// layout about to be imported, copied or renamed, and the choice between a
// layout file of this program and a P6 layout file.
//
// The page lists the layouts of the data folder's "Layouts/DEFAULT/" and
// "Layouts/CUSTOM/" that the open document holds, one kind row per layout
// kind with its layouts under it, and imports, exports, copies, renames,
// deletes and resets them. "Layouts/ORG/" holds the reset point of every
// layout and is never listed. Every change of the layouts in memory goes
// through LayoutServices, which the frame extends to refresh its ribbon and
// panes.
//
// Names never reach a path unchecked: a name holding a character a file
// name cannot hold, or "..", is refused at OK however it was entered.
//
// Threads: UI thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogs/model/numbered_text.h"

class DocumentContext;

namespace primavera::view {
class Layout;
}

namespace primavera::dialogs {

// Numbered strings of the page.
inline constexpr int32_t kMsgNotALayoutFile = 435;      // the file cannot be imported
inline constexpr int32_t kMsgDeleteLayout = 436;        // Yes/No question of Delete
inline constexpr int32_t kMsgLayoutNotImported = 60375;  // "%s" why the file was refused
// Why a file gave no layout; each names the file in its "%s".
inline constexpr int32_t kMsgLayoutUnreadable = 60380;
inline constexpr int32_t kMsgLayoutTooLarge = 60381;
inline constexpr int32_t kMsgLayoutEmpty = 60382;
inline constexpr int32_t kMsgLayoutTooDeep = 60383;
inline constexpr int32_t kMsgLayoutCutShort = 60384;
inline constexpr int32_t kMsgLayoutCutInEscape = 60385;
inline constexpr int32_t kMsgLayoutNoViewType = 60386;
inline constexpr int32_t kMsgLayoutUnknownView = 60387;
inline constexpr int32_t kMsgLayoutUtf16 = 60388;
inline constexpr int32_t kMsgLayoutNotWellFormed = 60377;
inline constexpr int32_t kMsgLayoutOtherXml = 60378;
inline constexpr int32_t kMsgLayoutWrongExtension = 60379;
inline constexpr int32_t kMsgLayoutDeclaredEncoding = 60389;
inline constexpr int32_t kMsgLayoutUndefinedByte = 60876;
inline constexpr int32_t kStrLayoutsTitle = 433;
inline constexpr int32_t kStrKeepPlusSigns = 606;
inline constexpr int32_t kStrPlusAsBlank = 607;
// The captions of the file dialog's filter for either kind of layout file.
inline constexpr int32_t kStrPlfLayoutsFilter = 60890;
inline constexpr int32_t kStrXmlLayoutsFilter = 60891;

// The folders of the page, appended to the data folder path.
inline constexpr std::wstring_view kDefaultLayoutsFolder = L"Layouts/DEFAULT/";
inline constexpr std::wstring_view kCustomLayoutsFolder = L"Layouts/CUSTOM/";
inline constexpr std::wstring_view kOrgLayoutsFolder = L"Layouts/ORG/";

// The characters a typed name never receives.
inline constexpr std::wstring_view kRefusedNameCharacters = L"/\\:*?\"<>|";
bool IsRefusedNameCharacter(wchar_t c);
// True when the name can become a file name: none of the refused characters
// and no "..".
bool IsSafeLayoutName(std::wstring_view name);

// The name dialog. `file_lists` names the two lists a new name must not be
// in (file names with ".xml"); `reserved_text_ids` the texts whose names are
// reserved (the layout kinds of the current language).
class NameModel {
 public:
  NameModel(std::wstring proposed, std::vector<std::wstring> taken_files, std::vector<std::wstring> reserved_files);
  // For a layout: the default and custom layout files and the five layout
  // kinds that also name tables; for a report: the report files.
  static NameModel ForLayout(std::wstring proposed);
  static NameModel ForReport(std::wstring proposed);

  std::wstring name;
  // What typing may put into the name: for a layout every character a file
  // name can hold; for a report the characters of report names (letters,
  // digits, the space and - _ % # ! ~ & ( ) { } [ ] + = @).
  bool KeepsCharacter(wchar_t c) const;
  // OK: true closes the dialog with the name; false shows the hint and
  // keeps it open. Refused: a name whose file name (name + ".xml") is taken
  // or reserved (letter case counts), a name of more than 60 characters, a
  // name that cannot be a file name or holds a character typing would drop.
  bool Accept();
  void Cancel() { accepted_ = false; }
  bool hint_shown() const { return hint_shown_; }
  // The accepted name; nothing when cancelled or when the name is empty.
  std::optional<std::wstring> Result() const;

 private:
  std::vector<std::wstring> taken_;
  std::vector<std::wstring> reserved_;
  bool report_ = false;
  bool accepted_ = false;
  bool hint_shown_ = false;
};

// The import choice: a layout file of this program (the default) or a P6
// layout file, and for the latter whether "+" in its texts means a blank.
class ImportLayoutModel {
 public:
  explicit ImportLayoutModel(DocumentContext* context);
  bool plf = false;
  // 0: keep plus signs (606), 1: plus as blank (607); offered for P6 files only.
  int plus_choice = 0;
  bool PlusChoiceEnabled() const { return plf; }
  // Choosing while a P6 file is chosen sets the context's flag at once; it
  // stays for the document's later imports, whether or not OK follows.
  void ChoosePlus(int choice);
  // The filter of the file dialog the page runs after OK, its caption in
  // the interface language.
  std::wstring FileFilter(const NumberedText& texts) const;

 private:
  DocumentContext* context_;
};

// What a change of the layouts in memory does besides the context: the frame
// refreshes its layout lists and panes in the hooks.
class LayoutServices {
 public:
  explicit LayoutServices(DocumentContext& context) : context_(context) {}
  virtual ~LayoutServices() = default;
  DocumentContext& context() const { return context_; }

  // Reads a .plf or .xml layout into the context under folder + file_name
  // (the name is the file name without ".xml"), with its bars as defaults
  // when `adopt_bars`; writes it there, copies it into "Layouts/ORG/" unless
  // a reset point of that name exists, relists the layout folders and
  // adapts the layouts to the document. Null when nothing was read or the
  // file could not be written (the layout then leaves the context again);
  // the message id of why the file gave no layout goes to `refusal` when
  // given (0 otherwise).
  virtual view::Layout* ImportLayout(const std::wstring& source, const std::wstring& folder,
                                     const std::wstring& file_name, bool adopt_bars, int32_t* refusal = nullptr);
  // Takes the layout with this file path out of the context; when it was
  // its kind's current layout, the kind's default becomes current first
  // (AboutToRemove runs then, with the layout still listed).
  virtual void RemoveLayoutByFilePath(const std::wstring& path);

 protected:
  virtual void Imported(view::Layout& /*layout*/) {}
  virtual void AboutToRemove(view::Layout& /*layout*/, bool /*was_current*/) {}
  virtual void Removed(int /*kind*/) {}

 private:
  DocumentContext& context_;
};

// The name that becomes current when a kind's current layout is removed.
std::wstring DefaultLayoutNameOfKind(int kind);

struct LayoutRow {
  std::wstring text;
  int kind = 0;
  bool kind_row = false;
};

class LayoutsPageModel {
 public:
  explicit LayoutsPageModel(LayoutServices& services);

  // The two lists: a kind row per kind (kind titles in the current
  // language), the kind's listed layouts under it.
  const std::vector<LayoutRow>& DefaultRows() const { return default_rows_; }
  const std::vector<LayoutRow>& CustomRows() const { return custom_rows_; }
  void Refresh();

  // One selection at a time: selecting in one list clears the other.
  int selected_default() const { return selected_default_; }
  int selected_custom() const { return selected_custom_; }
  void SelectDefault(int row);
  void SelectCustom(int row);
  // Delete and Rename: a layout row of the custom list is selected.
  bool CanDelete() const;
  bool CanRename() const { return CanDelete(); }

  // Import: 0 and the proposed name (the file name without its extension)
  // when the file can be imported; 60375 when the file is refused for a
  // reason ImportRefusal gives (another extension than .xml or .plf, an
  // .xml file that is no layout file: unreadable, empty, damaged, saved as
  // UTF-16 text or declaring another encoding, XML of another kind); 435
  // when no file is given.
  int32_t CheckImport(const std::wstring& path, std::wstring& proposed);
  bool Import(const std::wstring& path, const std::wstring& name);
  // Why the last CheckImport or Import refused the file: a message id, 0
  // when it did not; and that message naming the file, in `texts`' language.
  int32_t ImportRefusal() const { return import_refusal_; }
  std::wstring ImportRefusalText(const NumberedText& texts) const;
  // The layout an Export or Copy takes: the selected layout row of either
  // list (the default list first); empty when none.
  std::wstring SelectedLayoutName() const;
  bool Export(const std::wstring& path);
  // Copy: the selected layout is saved to its file first, then read again
  // from it under the new name into "Layouts/CUSTOM/", its bars its defaults.
  bool Copy(const std::wstring& name);
  // Rename a custom layout: the layout is stored under the new name first;
  // only once that worked are the old layout, its file and its reset point
  // taken away.
  bool Rename(const std::wstring& name);
  // Delete the selected custom layout with its reset point; true when its
  // file was deleted.
  bool Delete();
  // Reset: a linear-scheduling layout rebuilds its codes; any other
  // layout's file gets its reset point back (copied beside it, checked, then
  // put in place) and the layout is read again from it. With no reset point
  // the file's content becomes it. False when nothing was reset.
  bool Reset();

 private:
  std::vector<LayoutRow> Rows(std::wstring_view folder) const;
  static std::wstring NameAt(const std::vector<LayoutRow>& rows, int row);
  void SelectByName(const std::wstring& name, bool last);
  LayoutServices& services_;
  std::vector<LayoutRow> default_rows_;
  std::vector<LayoutRow> custom_rows_;
  int selected_default_ = -1;
  int selected_custom_ = -1;
  int32_t import_refusal_ = 0;
  std::wstring import_file_;
};

}  // namespace primavera::dialogs
