// A large export read in pieces side by side, joined into one document as
// the reading of the whole file would have filled it.

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

#include "import/p6xml/document_xml.h"
#include "import/p6xml/xml_parser.h"
#include "model/owner_lists.h"
#include "model/records.h"
#include "platform/parallel.h"

namespace primavera::document {

namespace {

constexpr size_t kDefaultPieceBytes = size_t{4} << 20;
// A file this size is a load worth every core from its first step.
constexpr size_t kLargeFileBytes = size_t{16} << 20;

std::atomic<size_t> g_piece_bytes{0};

// The pages wholly inside the bytes go back to the system; the file's pages
// stay in its cache for the next reading.
void ReleaseMappedBytes(const char* begin, const char* end) {
  const auto page = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
  const uintptr_t first = (reinterpret_cast<uintptr_t>(begin) + page - 1) / page * page;
  const uintptr_t last = reinterpret_cast<uintptr_t>(end) / page * page;
  if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}

// The records of one table: the frame's up to each stop, then the piece's.
template <typename Record, typename ListOf, typename SizeAt>
void JoinList(Document& document, std::vector<std::unique_ptr<Record>>& list,
              std::vector<std::unique_ptr<Document_xml>>& pieces, const std::vector<XmlPieceStop>& stops, ListOf list_of,
              SizeAt size_at) {
  size_t total = list.size();
  for (const auto& piece : pieces) total += list_of(*piece).size();
  if (total == list.size()) return;
  std::vector<std::unique_ptr<Record>> joined;
  joined.reserve(total);
  size_t taken = 0;
  for (size_t k = 0; k < pieces.size(); ++k) {
    for (const size_t upto = size_at(stops[k].sizes); taken < upto; ++taken) joined.push_back(std::move(list[taken]));
    auto& part = list_of(*pieces[k]);
    for (auto& record : part) joined.push_back(std::move(record));
    std::vector<std::unique_ptr<Record>>().swap(part);
  }
  for (; taken < list.size(); ++taken) joined.push_back(std::move(list[taken]));
  list = std::move(joined);
  // As the document's factory would have made them.
  if constexpr (requires(Record r) { r.document; } || requires(Record r) { r.load_index; })
    platform::ParallelForRanges(list.size(), model::kRecordsPerJob, [&](size_t begin, size_t end) {
      for (size_t k = begin; k < end; ++k) {
        Record& record = *list[k];
        if constexpr (requires { record.document; }) record.document = &document;
        if constexpr (requires { record.load_index; }) record.load_index = s_int(static_cast<int32_t>(k));
      }
    });
}

}  // namespace

void SetXmlPieceBytes(size_t bytes) { g_piece_bytes.store(bytes, std::memory_order_relaxed); }

bool Document_xml::ReadFileInPieces(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat info {};
  const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
  const size_t size = regular ? static_cast<size_t>(info.st_size) : 0;
  if (size >= kLargeFileBytes) platform::DeclareLargeLoad();
  void* map = regular ? ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
  ::close(fd);
  if (map == MAP_FAILED) return false;
  const bool read = ReadInPieces(std::string_view(static_cast<const char*>(map), size), ReleaseMappedBytes);
  ::munmap(map, size);
  return read;
}

bool Document_xml::ReadInPieces(std::string_view bytes, XmlReleaseBytes release) {
  const size_t set = g_piece_bytes.load(std::memory_order_relaxed);
  if (set == 0 && platform::ThreadBudget() == 1) return false;
  const std::optional<XmlSplit> split = SplitXmlExport(bytes, set ? set : kDefaultPieceBytes, release);
  if (!split) return false;
  const size_t count = split->pieces.size();
  std::vector<XmlPieceStop> stops;
  bool read = false;
  {
    xml_parser frame(*this);
    read = frame.load_frame(XmlFrameOf(bytes, *split), stops) && stops.size() == count;
  }
  // Each piece inside a Project stands in the one the frame made for it.
  std::vector<model::Project*> projects(split->project_start_tags.size(), nullptr);
  for (size_t k = 0; read && k < count; ++k) {
    const size_t project = split->pieces[k].project;
    if (project == XmlPiece::kUnderRoot) {
      read = stops[k].project == nullptr;
      continue;
    }
    if (!projects[project]) projects[project] = stops[k].project;
    read = stops[k].project && projects[project] == stops[k].project;
  }
  std::vector<std::unique_ptr<Document_xml>> pieces(count);
  std::atomic<bool> refused{false};
  if (read)
    platform::ParallelFor(count, [&](size_t k) {
      if (refused.load(std::memory_order_relaxed)) return;
      pieces[k] = std::make_unique<Document_xml>(nullptr);
      xml_parser parser(*pieces[k]);
      if (!parser.load_piece(bytes, *split, k, stops[k].project)) refused.store(true, std::memory_order_relaxed);
      if (release) release(bytes.data() + split->pieces[k].begin, bytes.data() + split->pieces[k].end);
    });
  if (!read || refused.load(std::memory_order_relaxed)) {
    DropRecords();
    return false;
  }
  JoinPieces(pieces, stops);
  pieces_read_ = count;
  return true;
}

void Document_xml::JoinPieces(std::vector<std::unique_ptr<Document_xml>>& pieces,
                              const std::vector<XmlPieceStop>& stops) {
#define PRIMAVERA_JOIN_LIST(list, Class, factory)                                                     \
  JoinList(                                                                                           \
      *this, list, pieces, stops, [](Document_xml& d) -> auto& { return d.list; },                    \
      [](const ListSizes& sizes) { return sizes.list; });
  PRIMAVERA_DOCUMENT_TABLES(PRIMAVERA_JOIN_LIST)
#undef PRIMAVERA_JOIN_LIST
  for (const auto& piece : pieces) {
    // The codes of a Project's pieces take its ids, as at its end tag.
    for (auto& [assignment, project] : piece->pending_project_codes) assignment->proj_id = project->proj_id;
    pending_project_udfs.insert(pending_project_udfs.end(), piece->pending_project_udfs.begin(),
                                piece->pending_project_udfs.end());
    udf_owner_tables.insert(piece->udf_owner_tables.begin(), piece->udf_owner_tables.end());
    for (auto& [proj_id, names] : piece->baseline_names_) {
      std::vector<std::wstring>& kept = baseline_names_[proj_id];
      kept.insert(kept.end(), std::make_move_iterator(names.begin()), std::make_move_iterator(names.end()));
    }
  }
  pieces.clear();
  // Filed as each project's end tag would file it, in file order.
  project_ids_by_name_.clear();
  for (const auto& project : project_list) RegisterProjectName(project->node_name.text.str(), project->proj_id);
}

}  // namespace primavera::document
