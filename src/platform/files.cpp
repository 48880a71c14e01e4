#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <utility>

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

namespace {

WriteFault& Fault() {
  static WriteFault fault;
  return fault;
}

}  // namespace

void SetWriteFault(WriteFault fault) { Fault() = std::move(fault); }

void NoteWriteFailure(WriteFailures* failures, const std::filesystem::path& path, int error) {
  if (failures == nullptr) return;
  for (const WriteFailure& noted : *failures)
    if (noted.path == path) return;
  failures->push_back({path, error});
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, int* error) {
  return WriteFileAtomicallyWith(
      path, [&](std::FILE* file) { return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size(); },
      true, error);
}

bool WriteFileAtomicallyWith(const std::filesystem::path& path, const std::function<bool(std::FILE*)>& write,
                             bool create_folders, int* error) {
  // The first step that fails says why; later ones only clean up.
  int why = 0;
  const auto step = [&why](bool done) {
    if (!done && why == 0) why = errno;
    return done;
  };
  const auto result = [&](bool ok) {
    if (error != nullptr) *error = ok ? 0 : why;
    return ok;
  };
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
  errno = 0;
  const int fd = mkstemp(temp.data());
  if (!step(fd >= 0)) return result(false);
  std::FILE* file = ::fdopen(fd, "wb");
  if (!step(file != nullptr)) {
    ::close(fd);
    std::remove(temp.c_str());
    return result(false);
  }
  // A writer that gives up leaves errno as its last system call did: it
  // counts only when the stream saw an error too.
  errno = 0;
  bool ok = write(file);
  if (!ok && std::ferror(file) && why == 0) why = errno;
  ok = step(std::fflush(file) == 0) && ok;
  if (ok && Fault())
    if (const int injected = Fault()(path); injected != 0) {
      why = injected;
      ok = false;
    }
  ok = step(::fsync(fd) == 0) && ok;
  ok = step(std::fclose(file) == 0) && ok;
  if (ok) {
    // mkstemp creates the file 0600; these are ordinary user files.
    ::chmod(temp.c_str(), 0644);
    ok = step(std::rename(temp.c_str(), path.c_str()) == 0);
  }
  if (!ok) std::remove(temp.c_str());
  return result(ok);
}

}  // namespace platform
