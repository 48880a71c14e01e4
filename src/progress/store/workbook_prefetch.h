#pragma once
// The update workbooks of a schedule read into memory on a helper thread
// while the schedule itself loads: every .xls and .xlsx of its update folder
// parsed as the read-back would parse it. A store takes its file from here
// only when the file still has the size and time it had when it was read;
// otherwise, and for every file not read here, the store reads the disk
// itself, so what is read back is the same either way.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace XlsBiff {
class ExcelWorkbook;
}
namespace platform::xlsx {
class Workbook;
}

namespace primavera::progress {

class WorkbookPrefetch {
 public:
  // Starts reading the update folder of `schedule`; returns at once.
  explicit WorkbookPrefetch(const std::filesystem::path& schedule);
  // Stops the reading (files not begun are left) and waits for it.
  ~WorkbookPrefetch();
  WorkbookPrefetch(const WorkbookPrefetch&) = delete;
  WorkbookPrefetch& operator=(const WorkbookPrefetch&) = delete;

  // After the reading ended (waited for here): the file at `path` as read,
  // handed over once; null when it was not read, could not be, or changed
  // since.
  std::unique_ptr<XlsBiff::ExcelWorkbook> TakeXls(const std::filesystem::path& path);
  std::unique_ptr<platform::xlsx::Workbook> TakeXlsx(const std::filesystem::path& path);

  // Until the reading ended.
  void Wait();
  // How many files were handed over so far.
  size_t Taken() const { return taken_; }

  // At most this many files of the folder are read ahead.
  static constexpr size_t kMaxFiles = 4000;

 private:
  struct Entry;
  void ReadAhead(const std::vector<std::pair<const std::filesystem::path*, Entry*>>& files);
  Entry* Unchanged(const std::filesystem::path& path);

  std::map<std::filesystem::path, std::unique_ptr<Entry>> entries_;
  size_t taken_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace primavera::progress
