#include "settings/data_folders.h"

#include "platform/files.h"
#include "platform/utf8.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <system_error>

namespace primavera::settings {
namespace fs = std::filesystem;

namespace {

// The static is built on first use, so code running during static initialisation finds it ready.
std::wstring& DataFolderPath() {
  static std::wstring path;
  return path;
}

std::wstring& ProgramFolderPath() {
  static std::wstring path;
  return path;
}

float& DpiScale() {
  static float scale = 1.0f;
  return scale;
}

// An empty folder would come out as "/", the file system root, which is why SetDataFolderPath
// handles that case itself.
std::wstring WithTrailingSlash(const fs::path& folder) {
  std::wstring text = platform::WideFromPath(folder);
  if (text.empty() || text.back() != L'/') text += L'/';
  return text;
}

constexpr std::array<const char*, 12> kSubFolders = {
    "Filters",         "Layouts",     "Layouts/CUSTOM", "Layouts/DEFAULT", "Layouts/ORG",   "Reports",
    "Reports/CUSTOM",  "Reports/DEFAULT", "Reports/ORG", "Baselines",       "Baselines/xer", "Baselines/xml",
};

// "*" matches any run, "?" one character; iterative with one back-track
// point, so no pattern makes it slow.
bool MatchesPattern(std::wstring_view name, std::wstring_view pattern) {
  // star is the position of the last "*" met in the pattern, and resume is the place in the name
  // up to which that star currently reaches.
  size_t n = 0, p = 0, star = std::wstring_view::npos, resume = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == L'?' || pattern[p] == name[n])) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == L'*') {
      star = p++;
      resume = n;
    } else if (star != std::wstring_view::npos) {
      // Lets the star take one more character and tries again. With name "aab" and pattern "*ab",
      // "a" matches and "b" fails on the second "a"; resume goes from 0 to 1, and "ab" then
      // matches to the end.
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == L'*') ++p;
  return p == pattern.size();
}

}  // namespace

std::wstring GetDataFolderPath() { return DataFolderPath(); }

void SetDataFolderPath(const fs::path& folder) {
  DataFolderPath() = folder.empty() ? std::wstring() : WithTrailingSlash(folder);
}

fs::path UserDataHome() {
  // A relative value is passed over, as the XDG convention asks.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return fs::path(xdg);
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share";
  return fs::temp_directory_path();
}

std::wstring GetUserDataFolder(const fs::path& base) {
  const fs::path home = base.empty() ? UserDataHome() : base;
  const fs::path former = home / "Orbiflow";
  const fs::path folder = home / "Plandeck";
  std::error_code ec;
  // The earlier version's folder is renamed into place only when the new one
  // does not exist yet; otherwise both stay as they are.
  if (fs::is_directory(former, ec) && !fs::exists(folder, ec)) fs::rename(former, folder, ec);
  // Errors land in ec and are not reported, so the returned path names the folder even when it
  // could not be created.
  fs::create_directories(folder, ec);
  for (const char* sub : kSubFolders) fs::create_directories(folder / sub, ec);
  return WithTrailingSlash(folder);
}

std::wstring GetProgramFolder() {
  std::error_code ec;
  // On Linux this link leads to the running executable, whatever the current directory or the
  // command line says.
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return platform::WideFromPath(exe.parent_path());
}

std::wstring GetProgramFolderPath() { return ProgramFolderPath(); }

// Stored without a trailing slash, unlike the data folder; ProgramResourceFolder joins it with the
// path operator.
void SetProgramFolderPath(const fs::path& folder) { ProgramFolderPath() = platform::WideFromPath(folder); }

fs::path ProgramResourceFolder() {
  std::error_code ec;
  // A folder set by SetProgramFolderPath wins over the detected one.
  std::wstring program = GetProgramFolderPath();
  if (program.empty()) program = GetProgramFolder();
  if (!program.empty()) {
    const fs::path installed = platform::PathFromWide(program) / ".." / "share" / "plandeck";
    if (fs::is_directory(installed, ec)) return installed.lexically_normal();
  }
#ifdef PLANDECK_RESOURCE_DIR
  return fs::path(PLANDECK_RESOURCE_DIR);
#else
  return platform::PathFromWide(program) / "resources";
#endif
}

std::wstring FileAddressOf(const fs::path& path) {
  const std::string bytes = fs::absolute(path).lexically_normal().string();
  std::wstring address = L"file://";
  constexpr char kHex[] = "0123456789ABCDEF";
  for (const char c : bytes) {
    // Plain char may be signed; without the cast a byte above 0x7F could be negative and index
    // kHex before its start.
    const auto byte = static_cast<unsigned char>(c);
    // ASCII letters and digits by value: the locale GTK sets must not widen them.
    const bool unreserved = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                            (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                            byte == '~';
    if (unreserved || byte == '/') {
      address += static_cast<wchar_t>(byte);
    } else {
      // The high half of the byte comes first: a space, 0x20, becomes "%20". A character of
      // several bytes gets one such group per byte.
      address += L'%';
      address += static_cast<wchar_t>(kHex[byte >> 4]);
      address += static_cast<wchar_t>(kHex[byte & 0xF]);
    }
  }
  return address;
}

std::wstring HelpPageAddress() {
  const std::string_view built = PLANDECK_HELP_URL;
  if (!built.empty()) return platform::Utf8ToWide(built);
  return FileAddressOf(ProgramResourceFolder() / "help" / "plandeck-help.html");
}

std::wstring HomePageAddress() {
  const std::string_view built = PLANDECK_HOME_URL;
  return built.empty() ? HelpPageAddress() : platform::Utf8ToWide(built);
}

float GetDpiScale() { return DpiScale(); }

// Zero, negative values and NaN all fail the test and store 1.0, so the scale stays positive.
void SetDpiScale(float scale) { DpiScale() = scale > 0 ? scale : 1.0f; }

std::vector<std::wstring> ListFilesInFolder(std::wstring_view folder, std::wstring_view sub_path,
                                            std::wstring_view pattern) {
  fs::path search =
      folder.empty() ? platform::PathFromWide(sub_path) : platform::PathFromWide(folder) / platform::PathFromWide(sub_path);
  // An empty path cannot be listed, so two empty parts mean the current directory.
  if (search.empty()) search = ".";
  std::vector<std::wstring> names;
  std::error_code ec;
  // A folder that cannot be opened gives an empty list; an error on the way ends the loop and
  // keeps the names found so far.
  for (fs::directory_iterator it(search, ec), end; !ec && it != end; it.increment(ec)) {
    // Each entry has its own error code, so one that vanishes meanwhile is skipped without ending
    // the listing.
    std::error_code size_ec;
    if (!it->is_regular_file(size_ec)) continue;
    const auto size = it->file_size(size_ec);
    if (size_ec || size == 0) continue;
    std::wstring name = platform::WideFromPath(it->path().filename());
    if (MatchesPattern(name, pattern)) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::wstring ScheduleSideFolder(const std::wstring& file_path) {
  const size_t slash = file_path.find_last_of(L"/\\");
  const size_t name_start = slash == std::wstring::npos ? 0 : slash + 1;
  size_t dot = file_path.rfind(L'.');
  // A dot in a folder name is no extension: in "/plans.v2/Tower" the last dot is at 6 and the name
  // starts at 10, so the whole name is kept.
  if (dot == std::wstring::npos || dot < name_start) dot = file_path.size();
  std::wstring folder = file_path.substr(0, name_start);
  folder.append(file_path, name_start, dot - name_start);
  folder += L'/';
  return folder;
}

bool IsFolderWritable(const std::wstring& file_path) {
  const fs::path folder = platform::PathFromWide(ScheduleSideFolder(file_path));
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    // Makes a single level only, so a missing parent folder answers false.
    if (!fs::create_directory(folder, ec)) return false;
  }
  const fs::path probe = folder / "b7d2e54c-a8bc-49b9-8382-f8aabf4ab7b8";
  // O_EXCL fails on a file that already exists, so the unlink below removes only what this call
  // created.
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

// previous_ is set before the body changes the path. Nested guards must end in reverse order, or
// an outer path is restored too early.
ScopedDataFolder::ScopedDataFolder(const fs::path& folder) : previous_(DataFolderPath()) { SetDataFolderPath(folder); }

// Written back directly, as the saved text already has its slash or is empty.
ScopedDataFolder::~ScopedDataFolder() { DataFolderPath() = previous_; }

}  // namespace primavera::settings
