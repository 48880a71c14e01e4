#pragma once
// The File tab's information page: which schedule is open, the header of
// its export (file version, export date, the exporting user's login and
// name, the currency), the program's version and a picture of the main
// window as the File tab opened, which leaves the File tab when clicked, and
// two links: the program's help page and its home page.
//
// Threads: UI thread only.

#include <cstdint>
#include <string>

namespace primavera::document {
class Document;
}

namespace primavera::dialogs {

inline constexpr int32_t kStrInfoVersion = 211;  // a format with four numbers
inline constexpr int32_t kStrInfoHeading = 212;
inline constexpr int32_t kStrNoSchedule = 282;
// The links: their tooltips and captions.
inline constexpr int32_t kStrHelpLinkTip = 235, kStrHomeLinkTip = 236, kStrHelpLink = 64474, kStrHomeLink = 64475;
inline constexpr int kHelpLinkId = 1209, kHomeLinkId = 1212;

// A link's text colour, and its colour under the pointer.
struct LinkColours {
  uint8_t red, green, blue;
};
inline constexpr LinkColours kLinkColour{0, 102, 204}, kLinkHoverColour{0, 0, 255};

struct InfoPageModel {
  std::wstring title;  // the no-schedule text until a schedule is open
  std::wstring path;
  std::wstring file_version;
  std::wstring export_date;
  std::wstring login;
  std::wstring user_name;
  std::wstring currency;
  std::wstring version_line;
  std::wstring help_address;  // link 1209
  std::wstring home_address;  // link 1212
};

// The picture of the main window on the page's picture button: the
// snapshot scaled by the smaller of the two ratios of the button's client
// size to its own, and the rectangle it is stretched into, 5 pixels in from
// the left and top and 10 smaller both ways, the shadow taking the rest.
struct SnapshotPicture {
  int width = 0, height = 0;
  int inner_x = 0, inner_y = 0, inner_width = 0, inner_height = 0;
};
SnapshotPicture FitSnapshot(int button_width, int button_height, int snapshot_width, int snapshot_height);

// `version_format` holds four "%d"; `no_schedule` is the title without a
// document. The login, user name and currency are decoded again through the
// document's code page when it has one; version and date never are.
InfoPageModel MakeInfoPage(const document::Document* document, const std::wstring& title, const std::wstring& path,
                           const std::wstring& no_schedule, const std::wstring& version_format);

}  // namespace primavera::dialogs
