#include "import/xer/xer_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/parallel.h"

namespace primavera::document {

namespace {

// Closes a descriptor on every path out. Opened without blocking, so a pipe
// with no writer does not hang the open; reads of a regular file are not
// affected by it.
struct FileDescriptor {
  explicit FileDescriptor(const std::filesystem::path& path)
      : fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)), open_error(fd < 0 ? errno : 0) {}
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int fd;
  int open_error;
};

// What is known of an open file before its bytes are read.
struct FileFacts {
  XerRefusal refusal = XerRefusal::kNone;
  int error_number = 0;
  size_t size = 0;
};

FileFacts OpenFacts(const FileDescriptor& file) {
  if (file.fd < 0) return {XerRefusal::kCannotOpen, file.open_error, 0};
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) return {XerRefusal::kCannotOpen, errno, 0};
  if (!S_ISREG(info.st_mode)) return {XerRefusal::kNotRegularFile, 0, 0};
  if (info.st_size < 0 || static_cast<uint64_t>(info.st_size) >= std::numeric_limits<uint32_t>::max())
    return {XerRefusal::kTooLarge, 0, 0};
  return {XerRefusal::kNone, 0, static_cast<size_t>(info.st_size)};
}

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// The position of the first CR or LF at or after `from`, or `size`. The
// search goes by blocks, so a file whose lines end with CR alone is not
// searched to its end for an LF on every line.
size_t FindLineEnd(const char* data, size_t from, size_t size) {
  constexpr size_t kBlock = 4096;
  for (size_t at = from; at < size; at += kBlock) {
    const size_t length = std::min(kBlock, size - at);
    const void* lf = std::memchr(data + at, '\n', length);
    const size_t lf_length = lf ? static_cast<size_t>(static_cast<const char*>(lf) - (data + at)) : length;
    if (const void* cr = std::memchr(data + at, '\r', lf_length)) return static_cast<const char*>(cr) - data;
    if (lf) return static_cast<const char*>(lf) - data;
  }
  return size;
}

// The file test over the first line, fed in pieces: the first field must be
// "ERMHDR" and the line must end; a UTF-8 byte-order mark before it is
// passed over (editors add one). Decided at the first line end, or as soon as
// the first field cannot be "ERMHDR". How many fields the header has does
// not matter: a short header only leaves the header values unset.
class FirstLineTest {
 public:
  // Takes the next bytes; true once the outcome is known.
  bool Take(std::string_view bytes) {
    for (const char c : bytes) {
      if (mark_bytes_ < kUtf8Mark.size() && length_ == 0) {
        if (c == kUtf8Mark[mark_bytes_]) {
          ++mark_bytes_;
          continue;
        }
        // Part of a mark and then something else: not "ERMHDR".
        if (mark_bytes_ > 0) return Decide(XerRefusal::kNoErmHeader);
        mark_bytes_ = kUtf8Mark.size();
      }
      if (IsLineEnd(c)) return Decide(first_field_ == "ERMHDR" ? XerRefusal::kNone : XerRefusal::kNoErmHeader);
      if (c == '\t') {
        if (in_first_field_ && first_field_ != "ERMHDR") return Decide(XerRefusal::kNoErmHeader);
        in_first_field_ = false;
      } else if (in_first_field_) {
        if (first_field_.size() == 6) return Decide(XerRefusal::kNoErmHeader);
        first_field_.push_back(c);
      }
      ++length_;
    }
    return false;
  }
  // The outcome; a file that ends before the first line does fails.
  XerRefusal Outcome() const {
    if (decided_) return outcome_;
    return length_ == 0 ? XerRefusal::kEmpty : XerRefusal::kNoErmHeader;
  }

 private:
  bool Decide(XerRefusal outcome) {
    decided_ = true;
    outcome_ = outcome;
    return true;
  }

  std::string first_field_;
  bool in_first_field_ = true;
  size_t mark_bytes_ = 0;
  size_t length_ = 0;
  bool decided_ = false;
  XerRefusal outcome_ = XerRefusal::kNone;
};

}  // namespace

XerRefusal TestXerBytes(std::string_view bytes) {
  FirstLineTest test;
  test.Take(bytes);
  return test.Outcome();
}

XerRefusal TestXerFile(const std::filesystem::path& path, int* error_number) {
  int ignored = 0;
  int& error = error_number ? *error_number : ignored;
  error = 0;
  const FileDescriptor file(path);
  if (const FileFacts facts = OpenFacts(file); facts.refusal != XerRefusal::kNone) {
    error = facts.error_number;
    return facts.refusal;
  }
  FirstLineTest test;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = errno;
      return XerRefusal::kCannotRead;
    }
    if (n == 0 || test.Take(std::string_view(buffer, static_cast<size_t>(n)))) return test.Outcome();
  }
}

bool IsXerFile(const std::filesystem::path& path) { return TestXerFile(path) == XerRefusal::kNone; }

XerRefusal xer_file::load(const std::filesystem::path& path) {
  const FileDescriptor file(path);
  const FileFacts facts = OpenFacts(file);
  if (facts.refusal != XerRefusal::kNone) {
    load_error_ = facts.error_number;
    return facts.refusal;
  }
  const size_t expected = facts.size;
  // A file this size is a load worth every core from its first step.
  constexpr size_t kLargeFileBytes = size_t{16} << 20;
  if (expected >= kLargeFileBytes) platform::DeclareLargeLoad();
  free_data();
  if (expected > 0) {
    void* map = ::mmap(nullptr, expected, PROT_READ, MAP_PRIVATE, file.fd, 0);
    if (map != MAP_FAILED) {
      ::madvise(map, expected, MADV_SEQUENTIAL);
      data_ = static_cast<const char*>(map);
      size_ = expected;
      mapped_ = true;
      index_markers();
      return XerRefusal::kNone;
    }
  }
  auto buffer = std::make_unique_for_overwrite<char[]>(expected + 1);
  size_t got = 0;
  while (got < expected) {
    const ssize_t n = ::read(file.fd, buffer.get() + got, expected - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      load_error_ = errno;
      return XerRefusal::kCannotRead;
    }
    if (n == 0) break;  // the file shrank: the bytes read are the data
    got += static_cast<size_t>(n);
  }
  copy_ = std::move(buffer);
  data_ = copy_.get();
  size_ = got;
  index_markers();
  return XerRefusal::kNone;
}

void xer_file::free_data() {
  if (mapped_) ::munmap(const_cast<char*>(data_), size_);
  copy_.reset();
  data_ = nullptr;
  size_ = 0;
  mapped_ = false;
}

void xer_file::release_rows(const xer_table& table, size_t begin_row, size_t end_row) const {
  end_row = std::min(end_row, table.rows.size());
  if (!mapped_ || begin_row >= end_row) return;
  const size_t page = static_cast<size_t>(::sysconf(_SC_PAGESIZE));
  const size_t first = (size_t{table.rows[begin_row].row_offset} + page - 1) / page * page;
  // The last row's end is not indexed; its page stays with the table's end.
  const size_t end = end_row < table.rows.size() ? table.rows[end_row].row_offset : table.rows.back().row_offset;
  const size_t last = end / page * page;
  if (last > first) ::madvise(const_cast<char*>(data_) + first, last - first, MADV_DONTNEED);
}

void xer_file::load_bytes(std::string_view bytes) {
  free_data();
  copy_ = std::make_unique_for_overwrite<char[]>(bytes.size() + 1);
  // An empty view may carry a null pointer, which memcpy must not be given.
  if (!bytes.empty()) std::memcpy(copy_.get(), bytes.data(), bytes.size());
  copy_[bytes.size()] = '\0';
  data_ = copy_.get();
  size_ = bytes.size();
  index_markers();
}

namespace {

// The lines of one stretch of the file that start with "%": where and which.
struct Marker {
  uint32_t at;
  char kind;
};

void FindMarkers(const char* d, size_t from, size_t to, size_t size, std::vector<Marker>& out) {
  for (size_t line = from; line < to;) {
    const size_t end = FindLineEnd(d, line, size);
    if (d[line] == '%' && line + 1 < size) out.push_back({static_cast<uint32_t>(line), d[line + 1]});
    line = end + 1;
  }
}

// The first line start at or after `at`: every byte after a CR or LF starts
// a line, as the sequential scan sees it.
size_t LineStartFrom(const char* d, size_t at, size_t size) {
  if (at == 0 || at >= size || IsLineEnd(d[at - 1])) return at;
  return std::min(FindLineEnd(d, at, size) + 1, size);
}

}  // namespace

void xer_file::index_markers() {
  tables_.clear();
  header_tokens_.clear();
  end_offset_ = 0;
  rows_outside_tables_ = 0;
  const char* d = data_;

  // Stretches of the file are scanned side by side, then joined in order.
  constexpr size_t kStretch = size_t{8} << 20;
  const size_t stretches = std::max<size_t>(1, (size_ + kStretch - 1) / kStretch);
  std::vector<size_t> starts(stretches + 1, size_);
  starts[0] = 0;
  // A line longer than a stretch leaves the stretches it covers empty: each
  // start is sought from the one before, so no byte is walked twice.
  for (size_t k = 1; k < stretches; ++k)
    starts[k] = starts[k - 1] >= k * kStretch ? starts[k - 1] : LineStartFrom(d, k * kStretch, size_);
  std::vector<std::vector<Marker>> markers(stretches);
  platform::ParallelFor(stretches, [&](size_t k) {
    FindMarkers(d, starts[k], std::max(starts[k], starts[k + 1]), size_, markers[k]);
  });

  // Rows per table first, so that each table's rows are placed once.
  std::vector<size_t> row_counts;
  for (const std::vector<Marker>& stretch : markers)
    for (const Marker& marker : stretch) {
      if (marker.kind == 'T') row_counts.push_back(0);
      if (marker.kind == 'R' && !row_counts.empty()) ++row_counts.back();
    }
  tables_.reserve(row_counts.size());

  xer_table* current = nullptr;
  for (const std::vector<Marker>& stretch : markers)
    for (const Marker& marker : stretch) {
      switch (marker.kind) {
        case 'T': {
          xer_table& table = tables_.emplace_back();
          table.table_offset = marker.at;
          table.index = static_cast<int32_t>(tables_.size() - 1);
          table.rows.reserve(row_counts[tables_.size() - 1]);
          // The name runs to the line end; a TAB in it stays part of it.
          const size_t end = FindLineEnd(d, marker.at, size_);
          const size_t name_start = std::min(size_t{marker.at} + 3, end);
          table.name = std::string_view(d + name_start, end - name_start);
          current = &table;
          break;
        }
        case 'F':
          if (current) current->field_offset = marker.at;
          break;
        case 'R':
          if (current) {
            xer_row& row = current->rows.emplace_back();
            row.row_offset = marker.at;
            row.index = static_cast<int32_t>(current->rows.size() - 1);
          } else {
            ++rows_outside_tables_;
          }
          break;
        case 'E': end_offset_ = marker.at; break;
        default: break;
      }
    }
  tokens_of_line(has_utf8_mark() ? kUtf8Mark.size() : 0, std::numeric_limits<size_t>::max(), header_tokens_);
}

void xer_file::tokens_of_line(size_t start, size_t limit, std::vector<std::string_view>& out) const {
  const char* d = data_;
  size_t token = std::min(start, size_);
  for (size_t i = token;; ++i) {
    if (i == size_ || IsLineEnd(d[i])) {
      out.emplace_back(d + token, i - token);
      return;
    }
    if (d[i] == '\t') {
      out.emplace_back(d + token, i - token);
      if (out.size() >= limit) return;
      token = i + 1;
    }
  }
}

xer_table* xer_file::find_table(std::string_view name) {
  for (xer_table& table : tables_)
    if (table.name == name) return &table;
  return nullptr;
}

bool xer_file::split_field_names(xer_table& table) const {
  if (table.field_offset != 0)
    tokens_of_line(table.field_offset + 3, std::numeric_limits<size_t>::max(), table.field_names);
  return true;
}

bool xer_file::split_rows(xer_table& table) const {
  split_field_names(table);
  for (xer_row& row : table.rows) row_cells(row, table.field_names.size(), row.cells);
  return true;
}

void xer_file::row_cells(const xer_row& row, size_t field_count, std::vector<std::string_view>& cells) const {
  cells.clear();
  if (field_count == 0) return;
  tokens_of_line(size_t{row.row_offset} + 3, field_count, cells);
}

int DetectXerDecimalComma(xer_file& file) {
  int comma = 0;
  xer_table* currencies = file.find_table("CURRTYPE");
  if (currencies && file.header_tokens().size() >= 9) {
    const std::string_view currency = file.header_tokens()[8];
    file.split_rows(*currencies);
    const auto& names = currencies->field_names;
    size_t symbol_column = names.size(), name_column = names.size();
    for (size_t k = 0; k < names.size(); ++k) {
      if (names[k] == "decimal_symbol") symbol_column = k;
      if (names[k] == "curr_short_name") name_column = k;
    }
    if (symbol_column < names.size() && name_column < names.size()) {
      for (const xer_row& row : currencies->rows) {
        if (row.cells.size() > std::max(symbol_column, name_column) && row.cells[name_column] == currency)
          comma = row.cells[symbol_column] == "," ? 1 : 0;
      }
    }
    // Its table reader splits the field line afresh.
    currencies->field_names.clear();
  }
  return comma;
}

}  // namespace primavera::document
