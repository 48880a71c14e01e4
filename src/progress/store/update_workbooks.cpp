// The files of a project's pair: new workbooks, loading with retries while
// another program holds a file, saving both together, reading back.
#include <sys/stat.h>
#include <unistd.h>

#include <libxml/parser.h>

#include <thread>

#include "model/document.h"
#include "platform/compound_file.h"
#include "platform/parallel.h"
#include "platform/utf8.h"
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

fs::path SavingPathOf(const fs::path& path) {
  fs::path saving = path.parent_path() / ("." + path.filename().string() + "." + std::to_string(::getpid()));
  saving += ".saving";
  return saving;
}

}  // namespace

bool ProjectUpdateStore::SaveWorkbooks() {
  last_failure_ = SaveFailure::kNone;
  const auto fail = [this](SaveFailure why) {
    last_failure_ = why;
    return false;
  };
  if (workbook_path_.empty() || document_ == nullptr || document_->field_catalog == nullptr)
    return fail(SaveFailure::kWrite);
  const fs::path xls_path = workbook_path_, xlsx_path = GetXlsxPath();
  std::error_code ec;
  const bool xls_exists = fs::exists(xls_path, ec), xlsx_exists = fs::exists(xlsx_path, ec);

  std::unique_ptr<XlsBiff::ExcelWorkbook> xls;
  if (xls_exists) {
    xls = std::make_unique<XlsBiff::ExcelWorkbook>();
    LoadState state = LoadState::kLocked;
    for (int attempt = 0; attempt < retry_.attempts; ++attempt) {
      if (attempt > 0) Sleep();
      xls = std::make_unique<XlsBiff::ExcelWorkbook>();
      state = LoadXls(xls_path, *xls, true);
      if (state != LoadState::kLocked) break;
    }
    if (state != LoadState::kLoaded)
      return fail(state == LoadState::kLocked ? SaveFailure::kLocked : SaveFailure::kUnreadable);
  }
  std::unique_ptr<platform::xlsx::Workbook> xlsx;
  if (xlsx_exists) {
    bool loaded = false;
    for (int attempt = 0; attempt < retry_.attempts && !loaded; ++attempt) {
      if (attempt > 0) Sleep();
      xlsx = std::make_unique<platform::xlsx::Workbook>();
      loaded = xlsx->Load(xlsx_path);
    }
    if (!loaded) return fail(SaveFailure::kUnreadable);
  }
  // A missing file of the pair is made anew, from its twin when that exists,
  // so that the twin's rows are not lost.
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
      if (!xls) return fail(SaveFailure::kLayout);
    }
  }
  if (!xlsx) {
    if (xls_exists) {
      xlsx = std::make_unique<platform::xlsx::Workbook>();
      xlsx->GetSheet(size_t{0})->SetTitle(kTaskSheet);
      for (const char* title : {kTaskPredSheet, kTaskRsrcSheet, kUserDataSheet}) xlsx->CreateSheet(title);
      CopySheets(SheetsOf(*xls), [&](const std::wstring& name) -> std::unique_ptr<UpdateSheet> {
        platform::xlsx::Worksheet* sheet = xlsx->GetSheet(std::string_view(::platform::WideToUtf8(name)));
        return sheet ? std::make_unique<XlsxUpdateSheet>(*sheet) : nullptr;
      });
    } else {
      xlsx = NewXlsxWorkbook();
      if (!xlsx) return fail(SaveFailure::kLayout);
    }
  }

  // Both passes in memory first: rows already in the file are known and
  // their records exist before anything is written.
  ReadXlsSheets(*xls);
  const bool xls_written = WriteEditsToXls(*xls);
  const bool xlsx_written = WriteEditsToXlsx(*xlsx);
  if (!xls_written || !xlsx_written) return fail(SaveFailure::kLayout);

  // Then both files beside the old ones, and renamed over them together.
  fs::create_directories(xls_path.parent_path(), ec);
  const fs::path xls_saving = SavingPathOf(xls_path), xlsx_saving = SavingPathOf(xlsx_path);
  const auto drop_saving = [&] {
    fs::remove(xls_saving, ec);
    fs::remove(xlsx_saving, ec);
  };
  bool written = false;
  {
    std::unique_ptr<platform::CompoundFile> file;
    if (xls_exists && fs::copy_file(xls_path, xls_saving, fs::copy_options::overwrite_existing, ec))
      file = platform::CompoundFile::OpenForWriting(xls_saving);
    else
      file = platform::CompoundFile::Create(xls_saving);
    const std::vector<uint8_t> stream = xls->SaveToStream();
    written = file && file->WriteStream("Workbook", stream) && xlsx->Save(xlsx_saving);
  }
  if (!written) {
    drop_saving();
    return fail(SaveFailure::kWrite);
  }
  const fs::path backup = SavingPathOf(xls_path).replace_extension(".kept");
  const bool kept = xls_exists && ::link(xls_path.c_str(), backup.c_str()) == 0;
  fs::rename(xls_saving, xls_path, ec);
  if (ec) {
    drop_saving();
    if (kept) fs::remove(backup, ec);
    return fail(SaveFailure::kWrite);
  }
  fs::rename(xlsx_saving, xlsx_path, ec);
  if (ec) {
    // The .xls goes back to what it was, so that the pair stays alike.
    std::error_code undo;
    if (kept)
      fs::rename(backup, xls_path, undo);
    else if (!xls_exists)
      fs::remove(xls_path, undo);
    drop_saving();
    return fail(SaveFailure::kWrite);
  }
  if (kept) fs::remove(backup, ec);
  return true;
}

bool ProjectUpdateStore::ReadXlsWorkbook(WorkbookPrefetch* prefetch) {
  if (prefetch != nullptr)
    if (std::unique_ptr<XlsBiff::ExcelWorkbook> read = prefetch->TakeXls(workbook_path_)) return ReadXlsSheets(*read);
  for (int attempt = 0; attempt < retry_.attempts; ++attempt) {
    if (attempt > 0) Sleep();
    XlsBiff::ExcelWorkbook workbook;
    const LoadState state = LoadXls(workbook_path_, workbook, false);
    if (state == LoadState::kLoaded) return ReadXlsSheets(workbook);
    if (state == LoadState::kUnreadable) return false;
  }
  return false;
}

bool ProjectUpdateStore::ReadXlsxWorkbook(WorkbookPrefetch* prefetch) {
  if (prefetch != nullptr)
    if (std::unique_ptr<platform::xlsx::Workbook> read = prefetch->TakeXlsx(GetXlsxPath()))
      return ReadXlsxSheets(*read);
  for (int attempt = 0; attempt < retry_.attempts; ++attempt) {
    if (attempt > 0) Sleep();
    platform::xlsx::Workbook workbook;
    if (workbook.Load(GetXlsxPath())) return ReadXlsxSheets(workbook);
  }
  return false;
}

bool ProjectUpdateStore::ReadWorkbooks(WorkbookPrefetch* prefetch) {
  std::error_code ec;
  if (workbook_path_.empty() || !fs::exists(workbook_path_, ec) || !fs::exists(GetXlsxPath(), ec)) return false;
  const bool xls = ReadXlsWorkbook(prefetch);
  const bool xlsx = ReadXlsxWorkbook(prefetch);
  return xls && xlsx;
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
  xmlInitParser();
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
