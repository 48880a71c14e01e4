// plandeck-update SCHEDULE.xer [ACTIVITIES [ASSIGNMENTS]]: how long progress
// updates take on a schedule: the first ACTIVITIES activities (10,000 unless
// given) get a percentage, a remaining duration and an actual start, the
// first ASSIGNMENTS assignments (10,000) a percentage and remaining units;
// then both update workbooks are saved (update_save_ms), read back into the
// change store (update_read_ms), and the schedule is opened again with its
// saved update read back (open_ms, beside load_ms for the plain load; the
// workbooks are read ahead on a helper thread during that load).
// The workbooks go to a fresh folder under the temporary folder, removed at
// the end. Prints "name: value" lines.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "import/xer/document_xer.h"
#include "model/records.h"
#include "progress/store/progress_update_manager.h"
#include "progress/store/workbook_prefetch.h"
#include "values/date_value.h"
#include "values/numeric_values.h"
#include "values/unit_values.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace primavera;
  namespace fs = std::filesystem;
  if (argc < 2) {
    std::fprintf(stderr, "usage: plandeck-update SCHEDULE.xer [ACTIVITIES [ASSIGNMENTS]]\n");
    return 2;
  }
  const fs::path schedule = argv[1];
  const size_t activities = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 10000;
  const size_t assignments = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 10000;
  const fs::path folder = fs::temp_directory_path() / ("plandeck-update-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  // The workbooks go beside this name; the schedule itself is read where it is.
  const fs::path beside = folder / schedule.filename();

  Clock::time_point start = Clock::now();
  auto document = std::make_unique<document::Document_xer>(nullptr);
  if (!document->LoadFromPath(schedule.wstring())) {
    std::fprintf(stderr, "cannot load %s\n", schedule.c_str());
    return 1;
  }
  const double load_ms = MsSince(start);
  auto manager = std::make_unique<progress::ProgressUpdateManager>(document.get());
  manager->Load(beside);

  namespace f = progress::update_fields;
  size_t edited = 0;
  for (const auto& a : document->task_list) {
    if (edited == activities) break;
    if (manager->SetActivityValue(a.get(), f::kActivityPercent, s_percent(static_cast<double>(edited % 100))) ==
        nullptr)
      continue;
    manager->SetActivityValue(a.get(), f::kRemainingDuration, s_dur(8.0 * static_cast<double>(edited % 20)));
    manager->SetActivityValue(a.get(), f::kActualStart, s_date(2026, 1 + static_cast<int>(edited % 12), 5, 8, 0));
    ++edited;
  }
  size_t edited_assignments = 0;
  for (const auto& t : document->taskrsrc_list) {
    if (edited_assignments == assignments) break;
    if (manager->SetAssignmentValue(t.get(), f::kAssignmentUnitsPercent, s_percent(50)) == nullptr) continue;
    ++edited_assignments;
  }

  start = Clock::now();
  size_t failed = 0;
  for (const auto& store : manager->Stores())
    if (store->HasEdits() && !store->SaveWorkbooks()) ++failed;
  const double save_ms = MsSince(start);
  start = Clock::now();
  for (const auto& store : manager->Stores()) {
    store->Clear();
    store->ReadWorkbooks();
  }
  const double read_ms = MsSince(start);

  manager.reset();
  document.reset();
  // The open as the program does it: the workbooks are read ahead while
  // the schedule loads.
  start = Clock::now();
  auto prefetch = std::make_unique<progress::WorkbookPrefetch>(beside);
  document = std::make_unique<document::Document_xer>(nullptr);
  document->LoadFromPath(schedule.wstring());
  manager = std::make_unique<progress::ProgressUpdateManager>(document.get());
  manager->Load(beside);
  manager->ReadAllBack(prefetch.get());
  prefetch.reset();
  const double open_ms = MsSince(start);

  std::printf("activities_edited: %zu\nassignments_edited: %zu\nsave_failures: %zu\n", edited, edited_assignments,
              failed);
  std::printf("load_ms: %.0f\nupdate_save_ms: %.0f\nupdate_read_ms: %.0f\nopen_ms: %.0f\n", load_ms, save_ms, read_ms,
              open_ms);
  std::error_code ec;
  fs::remove_all(folder, ec);
  return failed == 0 ? 0 : 1;
}
