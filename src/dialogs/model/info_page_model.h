#pragma once
// The File tab's information page: which schedule is open, the header of
// its export (file version, export date, the exporting user's login and
// name, the currency) and the program's version. It only displays.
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

struct InfoPageModel {
  std::wstring title;  // the no-schedule text until a schedule is open
  std::wstring path;
  std::wstring file_version;
  std::wstring export_date;
  std::wstring login;
  std::wstring user_name;
  std::wstring currency;
  std::wstring version_line;
};

// `version_format` holds four "%d"; `no_schedule` is the title without a
// document. The login, user name and currency are decoded again through the
// document's code page when it has one; version and date never are.
InfoPageModel MakeInfoPage(const document::Document* document, const std::wstring& title, const std::wstring& path,
                           const std::wstring& no_schedule, const std::wstring& version_format);

}  // namespace primavera::dialogs
