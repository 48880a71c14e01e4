/*
 * Turns a list of failed writes into the warning the user sees. ShowNotSaved takes its text from
 * NotSavedMessage, which calls WriteErrorReason once per failure to put the errno value into
 * words. An empty list ends both message functions before a string is loaded or a box is shown.
 */
#include "app/save_failures.h"

#include <wx/app.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "app/resource_strings.h"
#include "platform/utf8.h"
#include "uikit/dialog_kit.h"
#include "values/translator.h"

namespace primavera::app {
namespace {

constexpr int32_t kStrNotSavedHead = 60920, kStrNotSavedLine = 60921, kStrNotSavedTail = 60923;
constexpr int32_t kStrNoSpace = 60924, kStrQuota = 60925, kStrReadOnly = 60926, kStrPermission = 60927,
                  kStrInputOutput = 60928, kStrTooLarge = 60929, kStrNameTooLong = 60930, kStrNoSuchEntry = 60931,
                  kStrNotADirectory = 60932, kStrIsAFolder = 60933, kStrNotWritten = 60934;

}  // namespace

std::wstring WriteErrorReason(int error) {
  switch (error) {
    // Zero carries no system error, and strerror(0) would give a text for success, so it needs a
    // reason of its own.
    case 0: return ResourceString(kStrNotWritten);
    case ENOSPC: return ResourceString(kStrNoSpace);
    case EDQUOT: return ResourceString(kStrQuota);
    case EROFS: return ResourceString(kStrReadOnly);
    case EACCES:
    case EPERM: return ResourceString(kStrPermission);
    case EIO: return ResourceString(kStrInputOutput);
    case EFBIG: return ResourceString(kStrTooLarge);
    case ENAMETOOLONG: return ResourceString(kStrNameTooLong);
    case ENOENT: return ResourceString(kStrNoSuchEntry);
    case ENOTDIR: return ResourceString(kStrNotADirectory);
    case EISDIR: return ResourceString(kStrIsAFolder);
    // Converted at once, since strerror may reuse its buffer on a later call.
    default: return platform::Utf8ToWide(std::strerror(error));
  }
}

std::wstring NotSavedMessage(const platform::WriteFailures& failures, bool in_session) {
  if (failures.empty()) return {};
  std::wstring text = ResourceString(kStrNotSavedHead);
  // The path is the first argument of the line string and the reason the second. Two failures in a
  // session give the head, two lines, an empty line and the tail.
  for (const platform::WriteFailure& failure : failures)
    text += L"\n" + FormatText(ResourceString(kStrNotSavedLine),
                               {platform::WideFromPath(failure.path), WriteErrorReason(failure.error)});
  if (in_session) text += L"\n\n" + ResourceString(kStrNotSavedTail);
  return text;
}

void ShowNotSaved(wxWindow* parent, const platform::WriteFailures& failures, bool in_session) {
  if (failures.empty()) return;
  uikit::MessageBox(wxString(NotSavedMessage(failures, in_session)),
                    wxTheApp ? wxTheApp->GetAppDisplayName() : wxString(), wxOK | wxICON_WARNING, parent);
}

}  // namespace primavera::app
