// The document's background computation: calendars' day caches over the
// span of the assignments, then each assignment's daily distribution, on a
// thread the document owns.
//
// Only the document's owner thread starts, waits for and joins the thread.
// `busy` is stored before the thread exists, so no reader can see it clear
// while the thread is about to write; it is cleared with release once every
// result is written, and a reader that loads it clear (acquire) sees them
// all. The mutex and condition variable only serve the bounded wait.

#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

#include "model/document.h"
#include "model/records.h"

namespace primavera::document {

namespace {

// The assignment's working minutes per day of its four ranges, then the
// day shares; the calendars' day caches must be complete first.
void DistributeDailyWork(model::AssignmentRecord& assignment) {
  assignment.ComputeDailyMinutes();
  assignment.ComputeDailyFractions();
}

// Clears the flag however the computation ends.
class BusyScope {
 public:
  explicit BusyScope(std::atomic<bool>& busy) : busy_(busy) { busy_.store(true, std::memory_order_release); }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
  ~BusyScope() { busy_.store(false, std::memory_order_release); }

 private:
  std::atomic<bool>& busy_;
};

}  // namespace

struct Document::BackgroundWork {
  std::thread thread;
  std::mutex mutex;
  std::condition_variable finished_changed;
  bool finished = false;

  void MarkFinished() {
    {
      const std::lock_guard lock(mutex);
      finished = true;
    }
    finished_changed.notify_all();
  }
};

void Document::BackgroundWorkDeleter::operator()(BackgroundWork* work) const {
  if (work->thread.joinable()) work->thread.join();
  delete work;
}

void Document::RunUsageSpreads() {
  const BusyScope scope(busy);
  if (taskrsrc_list.empty()) return;

  // A null date orders after every date: a null Start never widens the
  // range, a null Finish always does.
  s_date range_start = taskrsrc_list.front()->start_date;
  s_date range_end = taskrsrc_list.front()->end_date;
  for (const auto& assignment : taskrsrc_list) {
    if (assignment->start_date.less(range_start)) range_start = assignment->start_date;
    if (assignment->end_date.greater(range_end)) range_end = assignment->end_date;
  }
  // Four days of margin each side, for ranges that the derived dates round.
  for (int day = 0; day < 4; ++day) {
    range_start = range_start.get_previous_day();
    range_end = range_end.get_next_day();
  }
  if (range_start.seconds < 0 || range_end.seconds < 0) return;

  for (const auto& calendar : calendar_list) calendar->BuildDayCache(range_start, range_end);
  for (const auto& assignment : taskrsrc_list)
    if (assignment->calendar) DistributeDailyWork(*assignment);
}

void Document::ComputeUsageSpreads() {
  if (background_) {
    WaitForBackgroundComputation();
    return;
  }
  background_.reset(new BackgroundWork);
  background_->MarkFinished();
  RunUsageSpreads();
}

void Document::StartBackgroundComputation() {
  if (background_) return;
  background_.reset(new BackgroundWork);
  busy.store(true, std::memory_order_release);
  BackgroundWork* work = background_.get();
  try {
    work->thread = std::thread([this, work] {
      try {
        RunUsageSpreads();
      } catch (...) {
        // Out of memory on the way: the caches and distributions are each
        // marked complete only when they are, and the UI must not wait for
        // ever.
      }
      work->MarkFinished();
    });
  } catch (const std::system_error&) {
    // No thread to be had: compute here, so the results still come.
    RunUsageSpreads();
    work->MarkFinished();
  }
}

void Document::WaitForBackgroundComputation() {
  if (background_ && background_->thread.joinable()) background_->thread.join();
}

bool Document::WaitForBackgroundComputation(std::chrono::milliseconds bound) {
  if (!background_) return true;
  {
    std::unique_lock lock(background_->mutex);
    if (!background_->finished_changed.wait_for(lock, bound, [this] { return background_->finished; }))
      return false;
  }
  WaitForBackgroundComputation();
  return true;
}

}  // namespace primavera::document
