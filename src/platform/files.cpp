#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "platform/utf8.h"

namespace platform {

std::filesystem::path PathFromWide(std::wstring_view text) { return std::filesystem::path(WideToUtf8(text)); }

std::wstring WideFromPath(const std::filesystem::path& path) { return Utf8ToWide(path.native()); }

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes;
  in.seekg(0, std::ios::end);
  const auto size = in.tellg();
  if (size > 0) {
    bytes.resize(static_cast<size_t>(size));
    in.seekg(0, std::ios::beg);
    in.read(bytes.data(), size);
    if (in.gcount() != size) return std::nullopt;
  }
  return bytes;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
  return WriteFileAtomicallyWith(
      path, [&](std::FILE* file) { return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size(); },
      true);
}

bool WriteFileAtomicallyWith(const std::filesystem::path& path, const std::function<bool(std::FILE*)>& write,
                             bool create_folders) {
  std::error_code ec;
  const auto folder = path.parent_path();
  if (create_folders && !folder.empty()) std::filesystem::create_directories(folder, ec);

  // The temporary name has to fit the file-system limit of 255 bytes too: a
  // long name is cut (before a whole UTF-8 character) to make room.
  std::string base = path.filename().string();
  constexpr size_t kMaxBase = 255 - 8;  // "." and ".XXXXXX"
  if (base.size() > kMaxBase) {
    base.resize(kMaxBase);
    while (!base.empty() && (static_cast<unsigned char>(base.back()) & 0xC0) == 0x80) base.pop_back();
    if (!base.empty() && static_cast<unsigned char>(base.back()) >= 0xC0) base.pop_back();
  }
  std::string name = ".";
  name += base;
  name += ".XXXXXX";
  std::string temp = (folder / name).string();
  const int fd = mkstemp(temp.data());
  if (fd < 0) return false;
  std::FILE* file = ::fdopen(fd, "wb");
  if (!file) {
    ::close(fd);
    std::remove(temp.c_str());
    return false;
  }
  bool ok = write(file);
  ok = std::fflush(file) == 0 && ok;
  ok = ::fsync(fd) == 0 && ok;
  ok = std::fclose(file) == 0 && ok;
  if (ok) {
    // mkstemp creates the file 0600; these are ordinary user files.
    ::chmod(temp.c_str(), 0644);
    ok = std::rename(temp.c_str(), path.c_str()) == 0;
  }
  if (!ok) std::remove(temp.c_str());
  return ok;
}

}  // namespace platform
