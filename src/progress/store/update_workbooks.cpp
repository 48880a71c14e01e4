// The files of a project's pair: new workbooks, loading with retries while
// another program holds a file, saving both together, reading back.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <new>
#include <thread>

#include "model/document.h"
#include "platform/compound_file.h"
#include "platform/parallel.h"
#include "platform/utf8.h"
#include "platform/xml_library.h"
#include "platform/xlsx/xlsx_workbook.h"
#include "progress/biff/excel_workbook.h"
#include "progress/store/project_update_store.h"
#include "progress/store/update_sheet.h"
#include "progress/store/workbook_prefetch.h"

namespace primavera::progress {

namespace fs = std::filesystem;

void ProjectUpdateStore::Sleep() const {
  if (retry_.sleep)
    retry_.sleep(retry_.delay);
  else
    std::this_thread::sleep_for(retry_.delay);
}

UpdateColumns ProjectUpdateStore::NewTaskColumns() const {
  return TaskColumns(*document_->field_catalog, [this](uint32_t f) { return IsActivityFieldEditable(f); });
}
UpdateColumns ProjectUpdateStore::NewTaskRsrcColumns() const {
  return TaskRsrcColumns(*document_->field_catalog, [this](uint32_t f) { return IsAssignmentFieldEditable(f); });
}

std::unique_ptr<XlsBiff::ExcelWorkbook> ProjectUpdateStore::NewXlsWorkbook() const {
  auto workbook = std::make_unique<XlsBiff::ExcelWorkbook>();
  workbook->New();
  const uint16_t xf = UpdateCellFormat(*workbook);
  const wchar_t* const names[] = {L"TASK", L"TASKPRED", L"TASKRSRC", L"USERDATA"};
  for (int k = 0; k < 4; ++k)
    if (workbook->GetWorksheet(k) == nullptr || !workbook->GetWorksheet(k)->Rename(names[k])) return nullptr;
  XlsUpdateSheet task(*workbook->GetWorksheet(0)), pred(*workbook->GetWorksheet(1)),
      rsrc(*workbook->GetWorksheet(2)), user(*workbook->GetWorksheet(3));
  for (XlsUpdateSheet* sheet : {&task, &pred, &rsrc, &user}) sheet->SetCellFormat(xf);
  if (!WriteHeaderRows(task, NewTaskColumns()) || !WriteHeaderRows(pred, TaskPredColumns()) ||
      !WriteHeaderRows(rsrc, NewTaskRsrcColumns()) || !WriteUserData(user, *document_))
    return nullptr;
  return workbook;
}

std::unique_ptr<platform::xlsx::Workbook> ProjectUpdateStore::NewXlsxWorkbook() const {
  auto workbook = std::make_unique<platform::xlsx::Workbook>();
  workbook->GetSheet(size_t{0})->SetTitle(kTaskSheet);
  for (const char* title : {kTaskPredSheet, kTaskRsrcSheet, kUserDataSheet})
    if (workbook->CreateSheet(title) == nullptr) return nullptr;
  XlsxUpdateSheet task(*workbook->GetSheet(kTaskSheet)), pred(*workbook->GetSheet(kTaskPredSheet)),
      rsrc(*workbook->GetSheet(kTaskRsrcSheet)), user(*workbook->GetSheet(kUserDataSheet));
  if (!WriteHeaderRows(task, NewTaskColumns()) || !WriteHeaderRows(pred, TaskPredColumns()) ||
      !WriteHeaderRows(rsrc, NewTaskRsrcColumns()) || !WriteUserData(user, *document_))
    return nullptr;
  return workbook;
}

namespace {

enum class LoadState { kLoaded, kLocked, kUnreadable };

// The .xls for writing: held with the advisory lock while the pass runs.
LoadState LoadXls(const fs::path& path, XlsBiff::ExcelWorkbook& workbook, bool for_writing) {
  platform::CompoundFile::OpenError error = platform::CompoundFile::OpenError::kNone;
  std::unique_ptr<platform::CompoundFile> file = for_writing ? platform::CompoundFile::OpenForWriting(path, &error)
                                                             : platform::CompoundFile::OpenReadOnly(path, &error);
  if (!file) return error == platform::CompoundFile::OpenError::kLocked ? LoadState::kLocked : LoadState::kUnreadable;
  std::vector<uint8_t> stream;
  if (file->ReadStream("Workbook", stream) != platform::CompoundFile::StreamResult::kOk)
    return LoadState::kUnreadable;
  workbook.LoadStream(stream);
  if (workbook.GetWorksheetCount() == 0) return LoadState::kUnreadable;
  if (for_writing) workbook.storage = std::move(file);
  return LoadState::kLoaded;
}

// Every text cell of every sheet of `from` into a sheet of the same name of
// `to`: the missing twin of a pair is made from the other file.
template <typename FromSheets, typename ToSheet>
void CopySheets(const FromSheets& from, const ToSheet& to) {
  for (const auto& [name, sheet] : from) {
    std::unique_ptr<UpdateSheet> target = to(name);
    if (!target) continue;
    for (int row = 0; row < sheet->RowCount(); ++row)
      for (int column = 0; column < sheet->ColumnCount(); ++column)
        if (auto text = sheet->Text(row, column)) target->Put(row, column, *text);
  }
}

using NamedSheets = std::vector<std::pair<std::wstring, std::unique_ptr<UpdateSheet>>>;

NamedSheets SheetsOf(XlsBiff::ExcelWorkbook& workbook) {
  NamedSheets sheets;
  for (int k = 0; k < workbook.GetWorksheetCount(); ++k)
    if (XlsBiff::ExcelWorksheet* sheet = workbook.GetWorksheet(k))
      sheets.emplace_back(sheet->GetName(), std::make_unique<XlsUpdateSheet>(*sheet));
  return sheets;
}

NamedSheets SheetsOf(platform::xlsx::Workbook& workbook) {
  NamedSheets sheets;
  for (size_t k = 0; k < workbook.GetSheetCount(); ++k)
    if (platform::xlsx::Worksheet* sheet = workbook.GetSheet(k))
      sheets.emplace_back(::platform::Utf8ToWide(sheet->GetTitle()), std::make_unique<XlsxUpdateSheet>(*sheet));
  return sheets;
}

// Why a file of the pair that exists did not load.
WorkbookTrouble TroubleOf(const fs::path& path, bool xlsx) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return WorkbookTrouble::kUnreadable;
  std::ifstream in(path, std::ios::binary);
  if (!in) return WorkbookTrouble::kUnreadable;
  unsigned char head[8] = {};
  in.read(reinterpret_cast<char*>(head), sizeof head);
  const auto got = static_cast<size_t>(in.gcount());
  if (got == 0) return in.eof() ? WorkbookTrouble::kEmpty : WorkbookTrouble::kUnreadable;
  // A compound file, or a zip package, by its first bytes.
  static constexpr unsigned char kCompound[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  static constexpr unsigned char kZip[] = {'P', 'K', 3, 4};
  const bool signed_as_workbook = xlsx ? got >= sizeof kZip && std::memcmp(head, kZip, sizeof kZip) == 0
                                       : got >= sizeof kCompound && std::memcmp(head, kCompound, sizeof kCompound) == 0;
  return signed_as_workbook ? WorkbookTrouble::kDamaged : WorkbookTrouble::kNotAWorkbook;
}

// Another program holds the file the way the desktop tells: its office
// suite keeps a lock file beside it while it is open.
bool HeldByOffice(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(OfficeLockFileOf(path), ec));
}

fs::path SavingPathOf(const fs::path& path) {
  fs::path saving = path.parent_path() / ("." + path.filename().string() + "." + std::to_string(::getpid()));
  saving += ".saving";
  return saving;
}

// What a save of the pair that was cut off left in its folder: the files
// written beside the old ones (".NAME.PID.saving", the .xls kept as
// ".NAME.PID.kept") and the temporary files those went through
// ("..NAME.PID.saving.XXXXXX"), of this process or of one that no longer
// runs; another running process may be saving the pair now.
void RemoveLeftovers(const fs::path& xls_path, const fs::path& xlsx_path) {
  std::error_code ec;
  std::vector<fs::path> leftovers;
  for (fs::directory_iterator it(xls_path.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string file_name = it->path().filename().string();
    std::string_view name = file_name;
    const bool temporary = name.starts_with("..");
    if (temporary) name.remove_prefix(1);
    for (const fs::path& file : {xls_path, xlsx_path}) {
      const std::string prefix = "." + file.filename().string() + ".";
      if (!name.starts_with(prefix)) continue;
      std::string_view rest = name.substr(prefix.size());
      const size_t digits = rest.find_first_not_of("0123456789");
      if (digits == 0 || digits == std::string_view::npos || digits > 9) continue;
      const std::string_view tail = rest.substr(digits);
      const bool ours = temporary ? tail.starts_with(".saving.") && tail.size() == 14 : tail == ".saving" || tail == ".kept";
      if (!ours) continue;
      const pid_t pid = static_cast<pid_t>(std::stol(std::string(rest.substr(0, digits))));
      if (pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH)) leftovers.push_back(it->path());
    }
  }
  for (const fs::path& leftover : leftovers) fs::remove(leftover, ec);
}

}  // namespace

fs::path OfficeLockFileOf(const fs::path& file) {
  return file.parent_path() / (".~lock." + file.filename().string() + "#");
}

bool ProjectUpdateStore::SaveWorkbooks() {
  last_failure_ = SaveFailure::kNone;
  save_problems_.clear();
  const auto fail = [this](SaveFailure why, std::vector<WorkbookProblem> problems = {}) {
    last_failure_ = why;
    save_problems_ = std::move(problems);
    return false;
  };
  if (workbook_path_.empty() || document_ == nullptr || document_->field_catalog == nullptr)
    return fail(SaveFailure::kWrite);
  const fs::path xls_path = workbook_path_, xlsx_path = GetXlsxPath();
  std::error_code ec;
  const bool xls_exists = fs::exists(xls_path, ec), xlsx_exists = fs::exists(xlsx_path, ec);

  // A file another program holds is waited for: its lock file beside either
  // file, or our own lock on the .xls, which the .xls keeps while it is
  // written.
  std::unique_ptr<XlsBiff::ExcelWorkbook> xls;
  LoadState state = LoadState::kUnreadable;
  std::vector<WorkbookProblem> held;
  for (int attempt = 0; attempt < retry_.attempts; ++attempt) {
    if (attempt > 0) Sleep();
    held.clear();
    for (const fs::path& path : {xls_path, xlsx_path})
      if (HeldByOffice(path)) held.push_back({path, WorkbookTrouble::kLocked});
    if (!held.empty()) continue;
    if (!xls_exists) break;
    xls = std::make_unique<XlsBiff::ExcelWorkbook>();
    state = LoadXls(xls_path, *xls, true);
    if (state != LoadState::kLocked) break;
    held.push_back({xls_path, WorkbookTrouble::kLocked});
  }
  if (!held.empty()) return fail(SaveFailure::kLocked, held);
  RemoveLeftovers(xls_path, xlsx_path);

  std::vector<WorkbookProblem> damaged;
  if (xls_exists && state != LoadState::kLoaded) {
    xls.reset();
    damaged.push_back({xls_path, TroubleOf(xls_path, false)});
  }
  std::unique_ptr<platform::xlsx::Workbook> xlsx;
  if (xlsx_exists) {
    xlsx = std::make_unique<platform::xlsx::Workbook>();
    if (!xlsx->Load(xlsx_path)) {
      xlsx.reset();
      damaged.push_back({xlsx_path, TroubleOf(xlsx_path, true)});
    }
  }
  // A file that cannot be read is made again from its twin; without a whole
  // twin it is kept, for its rows would be lost.
  if (!damaged.empty() && !xls && !xlsx) return fail(SaveFailure::kUnreadable, damaged);
  const bool xls_read = xls != nullptr;

  // A file of the pair missing or damaged is made anew, from its twin when
  // that was read, so that the twin's rows are not lost.
  if (!xls) {
    xls = std::make_unique<XlsBiff::ExcelWorkbook>();
    if (xlsx) {
      xls->New();
      const uint16_t xf = UpdateCellFormat(*xls);
      const wchar_t* const names[] = {L"TASK", L"TASKPRED", L"TASKRSRC", L"USERDATA"};
      for (int k = 0; k < 4; ++k) xls->GetWorksheet(k)->Rename(names[k]);
      CopySheets(SheetsOf(*xlsx), [&](const std::wstring& name) -> std::unique_ptr<UpdateSheet> {
        XlsBiff::ExcelWorksheet* sheet = xls->GetWorksheet(std::wstring_view(name));
        if (sheet == nullptr) return nullptr;
        auto view = std::make_unique<XlsUpdateSheet>(*sheet);
        view->SetCellFormat(xf);
        return view;
      });
    } else {
      xls = NewXlsWorkbook();
      if (!xls) return fail(SaveFailure::kLayout, {{xls_path, WorkbookTrouble::kLayout}});
    }
  }
  if (!xlsx) {
    if (xls_read) {
      xlsx = std::make_unique<platform::xlsx::Workbook>();
      xlsx->GetSheet(size_t{0})->SetTitle(kTaskSheet);
      for (const char* title : {kTaskPredSheet, kTaskRsrcSheet, kUserDataSheet}) xlsx->CreateSheet(title);
      CopySheets(SheetsOf(*xls), [&](const std::wstring& name) -> std::unique_ptr<UpdateSheet> {
        platform::xlsx::Worksheet* sheet = xlsx->GetSheet(std::string_view(::platform::WideToUtf8(name)));
        return sheet ? std::make_unique<XlsxUpdateSheet>(*sheet) : nullptr;
      });
    } else {
      xlsx = NewXlsxWorkbook();
      if (!xlsx) return fail(SaveFailure::kLayout, {{xlsx_path, WorkbookTrouble::kLayout}});
    }
  }

  // Both passes in memory first: rows already in the file are known and
  // their records exist before anything is written.
  ReadXlsSheets(*xls);
  const bool xls_written = WriteEditsToXls(*xls);
  const bool xlsx_written = WriteEditsToXlsx(*xlsx);
  if (!xls_written || !xlsx_written) {
    std::vector<WorkbookProblem> layout;
    if (!xls_written) layout.push_back({xls_path, WorkbookTrouble::kLayout});
    if (!xlsx_written) layout.push_back({xlsx_path, WorkbookTrouble::kLayout});
    return fail(SaveFailure::kLayout, layout);
  }

  // Then both files beside the old ones, and renamed over them together.
  fs::create_directories(xls_path.parent_path(), ec);
  const fs::path xls_saving = SavingPathOf(xls_path), xlsx_saving = SavingPathOf(xlsx_path);
  const auto drop_saving = [&] {
    fs::remove(xls_saving, ec);
    fs::remove(xlsx_saving, ec);
  };
  const auto not_written = [&](const fs::path& path, int error) {
    drop_saving();
    return fail(SaveFailure::kWrite, {{path, WorkbookTrouble::kNotWritten, error}});
  };
  {
    std::unique_ptr<platform::CompoundFile> file;
    // The streams of the old file besides "Workbook" are kept, when it could be read.
    if (xls_read && fs::copy_file(xls_path, xls_saving, fs::copy_options::overwrite_existing, ec))
      file = platform::CompoundFile::OpenForWriting(xls_saving);
    else
      file = platform::CompoundFile::Create(xls_saving);
    const std::vector<uint8_t> stream = xls->SaveToStream();
    int error = 0;
    if (!file || !file->WriteStream("Workbook", stream, &error)) return not_written(xls_path, error);
    if (!xlsx->Save(xlsx_saving, &error)) return not_written(xlsx_path, error);
  }
  const fs::path backup = SavingPathOf(xls_path).replace_extension(".kept");
  const bool kept = xls_exists && ::link(xls_path.c_str(), backup.c_str()) == 0;
  fs::rename(xls_saving, xls_path, ec);
  if (ec) {
    const int error = ec.value();
    if (kept) fs::remove(backup, ec);
    return not_written(xls_path, error);
  }
  fs::rename(xlsx_saving, xlsx_path, ec);
  if (ec) {
    // The .xls goes back to what it was, so that the pair stays alike.
    std::error_code undo;
    if (kept)
      fs::rename(backup, xls_path, undo);
    else if (!xls_exists)
      fs::remove(xls_path, undo);
    return not_written(xlsx_path, ec.value());
  }
  if (kept) fs::remove(backup, ec);
  return true;
}

namespace {

bool Present(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

// Renames the files of the pair `from` (its .xls path) that exist to the
// pair `to`; when one cannot be renamed, those renamed before it are put
// back and its path is the answer, with why in `error`.
std::optional<fs::path> RenamePair(const fs::path& from, const fs::path& to, ProjectUpdateStore::MovedFiles& moved,
                                   std::error_code& error) {
  moved.clear();
  for (const auto& [old_path, new_path] : {std::pair{from, to}, std::pair{XlsxTwinOf(from), XlsxTwinOf(to)}}) {
    if (!Present(old_path)) continue;
    fs::rename(old_path, new_path, error);
    if (error) {
      std::error_code undo;
      for (const auto& [back, now] : moved) fs::rename(now, back, undo);
      moved.clear();
      return old_path;
    }
    moved.emplace_back(old_path, new_path);
  }
  return std::nullopt;
}

}  // namespace

bool ProjectUpdateStore::SetAsideWorkbooks(MovedFiles& moved) {
  moved.clear();
  if (workbook_path_.empty()) return false;
  const fs::path& xls_path = workbook_path_;
  // One free name for both, so that the files set aside stay a pair.
  fs::path aside;
  for (int n = 1; n <= 1000 && aside.empty(); ++n) {
    fs::path candidate = xls_path.parent_path() / xls_path.stem();
    candidate += n == 1 ? ".damaged" : ".damaged-" + std::to_string(n);
    candidate += xls_path.extension();
    if (!Present(candidate) && !Present(XlsxTwinOf(candidate))) aside = candidate;
  }
  if (aside.empty()) return false;
  std::error_code error;
  if (const std::optional<fs::path> kept = RenamePair(workbook_path_, aside, moved, error)) {
    last_failure_ = SaveFailure::kWrite;
    save_problems_ = {{*kept, WorkbookTrouble::kNotSetAside}};
    return false;
  }
  return true;
}

ProjectUpdateStore::PairMove ProjectUpdateStore::MoveWorkbooks(const fs::path& to) {
  PairMove move;
  if (workbook_path_.empty() || to.empty() || to == workbook_path_) {
    move.result = PairMove::kNothingToMove;
    return move;
  }
  if (!Present(workbook_path_) && !Present(GetXlsxPath())) {
    move.result = PairMove::kNothingToMove;
    workbook_path_ = to;
    return move;
  }
  // A pair already under that name holds updates of its own: the two are
  // not merged, and neither is overwritten.
  if (Present(to) || Present(XlsxTwinOf(to))) {
    move.result = PairMove::kNameTaken;
    return move;
  }
  MovedFiles moved;
  if (std::optional<fs::path> kept = RenamePair(workbook_path_, to, moved, move.error)) {
    move.result = PairMove::kNotRenamed;
    move.file = std::move(*kept);
    return move;
  }
  workbook_path_ = to;
  return move;
}

std::unique_ptr<XlsBiff::ExcelWorkbook> ProjectUpdateStore::LoadXlsToRead(WorkbookPrefetch* prefetch) const {
  if (prefetch != nullptr)
    if (std::unique_ptr<XlsBiff::ExcelWorkbook> read = prefetch->TakeXls(workbook_path_)) return read;
  for (int attempt = 0; attempt < retry_.attempts; ++attempt) {
    if (attempt > 0) Sleep();
    auto workbook = std::make_unique<XlsBiff::ExcelWorkbook>();
    const LoadState state = LoadXls(workbook_path_, *workbook, false);
    if (state == LoadState::kLoaded) return workbook;
    if (state == LoadState::kUnreadable) return nullptr;
  }
  return nullptr;
}

// Nothing holds an .xlsx from being read: a file that does not load is not
// whole, and reading it again would not mend it.
std::unique_ptr<platform::xlsx::Workbook> ProjectUpdateStore::LoadXlsxToRead(WorkbookPrefetch* prefetch) const {
  if (prefetch != nullptr)
    if (std::unique_ptr<platform::xlsx::Workbook> read = prefetch->TakeXlsx(GetXlsxPath())) return read;
  auto workbook = std::make_unique<platform::xlsx::Workbook>();
  if (!workbook->Load(GetXlsxPath())) return nullptr;
  return workbook;
}

bool ProjectUpdateStore::ReadXlsWorkbook(WorkbookPrefetch* prefetch) {
  const std::unique_ptr<XlsBiff::ExcelWorkbook> workbook = LoadXlsToRead(prefetch);
  return workbook && ReadXlsSheets(*workbook);
}

bool ProjectUpdateStore::ReadXlsxWorkbook(WorkbookPrefetch* prefetch) {
  const std::unique_ptr<platform::xlsx::Workbook> workbook = LoadXlsxToRead(prefetch);
  return workbook && ReadXlsxSheets(*workbook);
}

bool ProjectUpdateStore::ReadWorkbooks(WorkbookPrefetch* prefetch) {
  read_report_ = ReadReport();
  std::error_code ec;
  if (workbook_path_.empty()) return false;
  const fs::path xlsx_path = GetXlsxPath();
  const bool xls_exists = fs::exists(workbook_path_, ec), xlsx_exists = fs::exists(xlsx_path, ec);
  if (!xls_exists && !xlsx_exists) return false;
  // A workbook too large for the memory left is reported by its path and
  // read as not there: what was read goes with the exception, and so do the
  // rows taken from it, unless the store held edits they were mixed with.
  const bool had_edits = HasEdits();
  fs::path reading = workbook_path_;
  try {
    return ReadWorkbookPair(prefetch, xls_exists, xlsx_exists, reading);
  } catch (const std::bad_alloc&) {
    if (!had_edits) Clear();
    read_report_ = ReadReport();
    read_report_.problems.push_back({reading, WorkbookTrouble::kOutOfMemory});
    return false;
  }
}

bool ProjectUpdateStore::ReadWorkbookPair(WorkbookPrefetch* prefetch, bool xls_exists, bool xlsx_exists,
                                          fs::path& reading) {
  const fs::path xlsx_path = GetXlsxPath();
  const std::unique_ptr<XlsBiff::ExcelWorkbook> xls = xls_exists ? LoadXlsToRead(prefetch) : nullptr;
  reading = xlsx_path;
  const std::unique_ptr<platform::xlsx::Workbook> xlsx = xlsx_exists ? LoadXlsxToRead(prefetch) : nullptr;
  if (!xls)
    read_report_.problems.push_back(
        {workbook_path_, xls_exists ? TroubleOf(workbook_path_, false) : WorkbookTrouble::kMissing});
  if (!xlsx)
    read_report_.problems.push_back({xlsx_path, xlsx_exists ? TroubleOf(xlsx_path, true) : WorkbookTrouble::kMissing});
  // The .xls is the source of the rows; its twin serves when it cannot.
  bool read = false;
  reading = workbook_path_;
  if (xls) {
    read = ReadXlsSheets(*xls);
    read_report_.read_from = workbook_path_;
    reading = xlsx_path;
    if (xlsx) read = ReadXlsxSheets(*xlsx) && read;
  } else if (xlsx) {
    reading = xlsx_path;
    read = ReadXlsxRows(*xlsx);
    read_report_.read_from = xlsx_path;
  }
  return read && read_report_.problems.empty();
}

// --- Read ahead ---

// What tells one version of a file from another: files are saved by
// renaming a new one over them, so a save gives a new inode even within the
// same tick of the file clock.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  int64_t seconds = 0, nanoseconds = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

struct WorkbookPrefetch::Entry {
  FileStamp stamp;
  std::unique_ptr<XlsBiff::ExcelWorkbook> xls;
  std::unique_ptr<platform::xlsx::Workbook> xlsx;
};

namespace {

// The stamp of a regular file; false for anything else.
bool Stamp(const fs::path& path, FileStamp& stamp) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  stamp = {st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
  return true;
}

}  // namespace

WorkbookPrefetch::WorkbookPrefetch(const fs::path& schedule) {
  // The parser's global state is set up here, before two threads may parse.
  platform::InitXmlLibrary();
  std::error_code ec;
  const fs::path folder = UpdateFolderOf(schedule);
  if (!fs::is_directory(folder, ec)) return;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end && entries_.size() < kMaxFiles; it.increment(ec)) {
    const fs::path& path = it->path();
    if (path.extension() == ".xls" || path.extension() == ".xlsx") entries_.emplace(path, std::make_unique<Entry>());
  }
  if (entries_.empty()) return;
  thread_ = std::thread([this] {
    std::vector<std::pair<const fs::path*, Entry*>> files;
    for (auto& [path, entry] : entries_) files.emplace_back(&path, entry.get());
    // A file that cannot be read ahead (even for want of memory) is read
    // again by its store.
    try {
      ReadAhead(files);
    } catch (...) {
    }
  });
}

void WorkbookPrefetch::ReadAhead(const std::vector<std::pair<const fs::path*, Entry*>>& files) {
    ::platform::ParallelFor(files.size(), [&](size_t k) {
      if (stop_.load(std::memory_order_acquire)) return;
      const fs::path& path = *files[k].first;
      Entry& entry = *files[k].second;
      if (!Stamp(path, entry.stamp)) return;
      if (path.extension() == ".xls") {
        auto workbook = std::make_unique<XlsBiff::ExcelWorkbook>();
        if (LoadXls(path, *workbook, false) == LoadState::kLoaded) entry.xls = std::move(workbook);
      } else {
        auto workbook = std::make_unique<platform::xlsx::Workbook>();
        if (workbook->Load(path)) entry.xlsx = std::move(workbook);
      }
    });
}

WorkbookPrefetch::~WorkbookPrefetch() {
  stop_.store(true, std::memory_order_release);
  Wait();
}

void WorkbookPrefetch::Wait() {
  if (thread_.joinable()) thread_.join();
}

WorkbookPrefetch::Entry* WorkbookPrefetch::Unchanged(const fs::path& path) {
  Wait();
  const auto it = entries_.find(path);
  if (it == entries_.end()) return nullptr;
  FileStamp now;
  if (!Stamp(path, now) || !(now == it->second->stamp)) return nullptr;
  return it->second.get();
}

std::unique_ptr<XlsBiff::ExcelWorkbook> WorkbookPrefetch::TakeXls(const fs::path& path) {
  Entry* entry = Unchanged(path);
  if (entry == nullptr || entry->xls == nullptr) return nullptr;
  ++taken_;
  return std::move(entry->xls);
}

std::unique_ptr<platform::xlsx::Workbook> WorkbookPrefetch::TakeXlsx(const fs::path& path) {
  Entry* entry = Unchanged(path);
  if (entry == nullptr || entry->xlsx == nullptr) return nullptr;
  ++taken_;
  return std::move(entry->xlsx);
}

}  // namespace primavera::progress
