/*
 * Builds the texts of the information page from the open document and the program's version, and
 * works out how large the snapshot picture is drawn. MakeInfoPage starts with the title for no
 * document, fills in the document's texts when there is one, and adds the version line and links
 * in either case. FitSnapshot stands apart and shares no state with it.
 */
#include "dialogs/model/info_page_model.h"

#include <algorithm>

#include "model/document.h"
#include "settings/data_folders.h"
#include "values/string_value.h"

#ifndef PLANDECK_VERSION_NUMBERS
#define PLANDECK_VERSION_NUMBERS 0, 1, 0, 0
#endif

namespace primavera::dialogs {
namespace {

// Fills the "%d" of the format in order with the numbers.
std::wstring FillNumbers(const std::wstring& format, const int (&numbers)[4]) {
  std::wstring text;
  // Counts the numbers used: a fifth "%d" finds none left and is copied as it stands, and so is a
  // percent sign at the very end.
  size_t next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == L'%' && i + 1 < format.size() && format[i + 1] == L'd' && next < 4) {
      text += std::to_wstring(numbers[next++]);
      ++i;
    } else {
      text += format[i];
    }
  }
  return text;
}

std::wstring Recoded(const s_string& value, int code_page) {
  std::wstring text = value.text.str();
  if (code_page != 0) RecodeWithCodePage(text, code_page);
  return text;
}

}  // namespace

SnapshotPicture FitSnapshot(int button_width, int button_height, int snapshot_width, int snapshot_height) {
  SnapshotPicture picture;
  if (button_width <= 0 || button_height <= 0 || snapshot_width <= 0 || snapshot_height <= 0) return picture;
  // The smaller ratio keeps the whole snapshot inside the button. A button of 200 by 100 and a
  // snapshot of 800 by 800 give 0.25 and 0.125, so the picture is 100 by 100 and its inner
  // rectangle 90 by 90.
  const double scale = std::min(static_cast<double>(button_width) / snapshot_width,
                                static_cast<double>(button_height) / snapshot_height);
  picture.width = static_cast<int>(snapshot_width * scale);
  picture.height = static_cast<int>(snapshot_height * scale);
  picture.inner_x = 5;
  picture.inner_y = 5;
  picture.inner_width = std::max(0, picture.width - 10);
  picture.inner_height = std::max(0, picture.height - 10);
  return picture;
}

InfoPageModel MakeInfoPage(const document::Document* document, const std::wstring& title, const std::wstring& path,
                           const std::wstring& no_schedule, const std::wstring& version_format) {
  InfoPageModel info;
  info.title = no_schedule;
  if (document != nullptr) {
    info.title = title;
    info.path = path;
    info.file_version = document->GetXerVersion().text.str();
    const s_date exported = document->GetExportDate();
    if (!exported.is_null) info.export_date = exported.to_text();
    info.login = Recoded(document->GetExportUser(), document->code_page);
    info.user_name = Recoded(document->GetExportUserName(), document->code_page);
    info.currency = Recoded(document->GetCurrencyName(), document->code_page);
  }
  // The macro expands to numbers separated by commas, so a build that sets it has to give no more
  // than four.
  const int numbers[4] = {PLANDECK_VERSION_NUMBERS};
  info.version_line = FillNumbers(version_format, numbers);
  info.help_address = settings::HelpPageAddress();
  info.home_address = settings::HomePageAddress();
  return info;
}

}  // namespace primavera::dialogs
