/*
 * Merges PDF files into one whose pages alternate between them: the first page of each part, then
 * the second of each, and so on. ReadPart loads a part and maps its objects, WriteShifted copies
 * them under new numbers, and Output counts bytes so that the new cross-reference table can point
 * at them. The first part keeps its numbers and supplies the header, catalog and information; the
 * shared page tree is written after the parts, when the page numbers are known. Only a plain
 * layout is accepted: one cross-reference section with all objects in use, and a flat page tree.
 */
#include "app/print/pdf_join.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace primavera::app {

namespace {

// One input file, held whole in memory. ObjectText returns views into data, so data must stay
// unchanged while they are in use.
struct PdfPart {
  std::string data;
  // Where each object begins and ends, by object number (0 is the free head).
  std::vector<std::pair<size_t, size_t>> objects;
  int32_t root = 0;
  // 0 when the trailer names no information object.
  int32_t info = 0;
  int32_t pages = 0;
  // Page objects in page order, under the part's own numbers.
  std::vector<int32_t> kids;
};

bool ReadWhole(const std::filesystem::path& path, std::string& data) {
  // Opened at the end, so that tellg gives the size; an empty file is refused.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff size = in.tellg();
  if (size <= 0) return false;
  data.resize(static_cast<size_t>(size));
  in.seekg(0);
  return static_cast<bool>(in.read(data.data(), size));
}

bool IsSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0'; }

void SkipSpace(std::string_view text, size_t& at) {
  while (at < text.size() && IsSpace(text[at])) ++at;
}

// Reads a number without skipping spaces. On failure, or for a negative value, `at` stays where it
// was.
std::optional<int64_t> Number(std::string_view text, size_t& at) {
  int64_t value = 0;
  const char* first = text.data() + at;
  const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
  if (error != std::errc() || end == first || value < 0) return std::nullopt;
  at = static_cast<size_t>(end - text.data());
  return value;
}

bool Word(std::string_view text, size_t& at, std::string_view word) {
  if (text.substr(at, word.size()) != word) return false;
  at += word.size();
  return true;
}

// "N G keyword" at `at` (after spaces): N, moving past it.
std::optional<int32_t> NumberedAt(std::string_view text, size_t& at, std::string_view keyword) {
  // Works on a copy of the position, so a failed match leaves the caller's `at` unmoved and the
  // same text can be tried as something else.
  size_t p = at;
  SkipSpace(text, p);
  const std::optional<int64_t> number = Number(text, p);
  SkipSpace(text, p);
  if (!number || !Number(text, p)) return std::nullopt;
  SkipSpace(text, p);
  if (!Word(text, p, keyword) || *number > INT32_MAX) return std::nullopt;
  at = p;
  return static_cast<int32_t>(*number);
}

std::optional<int32_t> ReferenceAt(std::string_view text, size_t& at) { return NumberedAt(text, at, "R"); }

// Object 0 heads the free list and is never a valid target, which lets 0 stand for "none" in info.
bool IsObject(const PdfPart& part, int32_t number) {
  return number > 0 && number < static_cast<int32_t>(part.objects.size());
}

// The object `key` refers to in `dict`, if the part has it.
std::optional<int32_t> ReferenceAfter(const PdfPart& part, std::string_view dict, std::string_view key) {
  // Takes the first occurrence of the key, and the reference must follow it directly: "/Root 12 0
  // R" gives 12.
  size_t at = dict.find(key);
  if (at == std::string_view::npos) return std::nullopt;
  at += key.size();
  const std::optional<int32_t> number = ReferenceAt(dict, at);
  if (!number || !IsObject(part, *number)) return std::nullopt;
  return number;
}

std::string_view ObjectText(const PdfPart& part, int32_t number) {
  const auto [begin, end] = part.objects[static_cast<size_t>(number)];
  return std::string_view(part.data).substr(begin, end - begin);
}

// Where an object's stream data begins, or its end when it has none: only
// the part before is dictionary text.
size_t DictionaryEnd(std::string_view object) {
  for (size_t at = object.find("stream"); at != std::string_view::npos; at = object.find("stream", at + 6)) {
    const size_t after = at + 6;
    // The character before rules out "endstream", and the line break after it rules out longer
    // words that begin the same way.
    const bool keyword = at > 0 && (IsSpace(object[at - 1]) || object[at - 1] == '>') && after < object.size() &&
                         (object[after] == '\n' || object[after] == '\r');
    if (keyword) return at;
  }
  return object.size();
}

bool ReadPart(const std::filesystem::path& path, PdfPart& part) {
  if (!ReadWhole(path, part.data) || part.data.rfind("%PDF-", 0) != 0) return false;
  const std::string_view text(part.data);
  // The last "startxref" in the file is the one that counts.
  size_t at = text.rfind("startxref");
  if (at == std::string_view::npos) return false;
  at += 9;
  SkipSpace(text, at);
  const std::optional<int64_t> xref = Number(text, at);
  if (!xref || static_cast<size_t>(*xref) >= text.size()) return false;
  at = static_cast<size_t>(*xref);
  // One section from object 0; entries "offset generation n|f".
  if (!Word(text, at, "xref")) return false;
  SkipSpace(text, at);
  const std::optional<int64_t> first = Number(text, at);
  SkipSpace(text, at);
  const std::optional<int64_t> count = Number(text, at);
  // A count of 2 is the least that holds the free head and one object.
  if (!first || *first != 0 || !count || *count < 2 || *count > INT32_MAX) return false;
  std::vector<std::pair<size_t, int32_t>> starts;
  part.objects.assign(static_cast<size_t>(*count), {0, 0});
  for (int64_t number = 0; number < *count; ++number) {
    SkipSpace(text, at);
    const std::optional<int64_t> offset = Number(text, at);
    SkipSpace(text, at);
    if (!offset || !Number(text, at)) return false;
    SkipSpace(text, at);
    if (at >= text.size()) return false;
    const char kind = text[at++];
    if (number == 0) continue;
    // Every object in use: cairo leaves no holes.
    if (kind != 'n' || static_cast<size_t>(*offset) >= static_cast<size_t>(*xref)) return false;
    starts.emplace_back(static_cast<size_t>(*offset), static_cast<int32_t>(number));
  }
  // The table gives starts but no ends, so each object runs to the next start in file order.
  // Starts of 15, 300 and 120 with the table at 500 give 15 to 120, 120 to 300 and 300 to 500.
  std::sort(starts.begin(), starts.end());
  for (size_t i = 0; i < starts.size(); ++i) {
    const size_t end = i + 1 < starts.size() ? starts[i + 1].first : static_cast<size_t>(*xref);
    part.objects[static_cast<size_t>(starts[i].second)] = {starts[i].first, end};
  }
  // Each range must open with its own "N G obj", so an offset that points elsewhere fails the part
  // before its objects are copied.
  for (int32_t number = 1; number < static_cast<int32_t>(part.objects.size()); ++number) {
    size_t p = 0;
    if (NumberedAt(ObjectText(part, number), p, "obj") != number) return false;
  }
  const size_t trailer = text.find("trailer", at);
  if (trailer == std::string_view::npos) return false;
  const std::string_view tail = text.substr(trailer);
  const std::optional<int32_t> root = ReferenceAfter(part, tail, "/Root");
  if (!root) return false;
  part.root = *root;
  part.info = ReferenceAfter(part, tail, "/Info").value_or(0);
  const std::optional<int32_t> pages = ReferenceAfter(part, ObjectText(part, part.root), "/Pages");
  if (!pages) return false;
  part.pages = *pages;
  // One flat page tree: every kid is a page.
  const std::string_view tree = ObjectText(part, part.pages);
  size_t kids = tree.find("/Kids");
  if (kids == std::string_view::npos) return false;
  kids += 5;
  SkipSpace(tree, kids);
  if (!Word(tree, kids, "[")) return false;
  for (;;) {
    SkipSpace(tree, kids);
    if (Word(tree, kids, "]")) break;
    const std::optional<int32_t> kid = ReferenceAt(tree, kids);
    if (!kid || !IsObject(part, *kid)) return false;
    const std::string_view page = ObjectText(part, *kid);
    const size_t type = page.find("/Type /Page");
    // "/Type /Page" is also the beginning of "/Type /Pages", so the twelfth character is checked
    // to refuse a nested tree node.
    if (type == std::string_view::npos || page.substr(type, 12) == "/Type /Pages") return false;
    part.kids.push_back(*kid);
  }
  return !part.kids.empty();
}

// Writes the output, counting where every object starts.
class Output {
 public:
  explicit Output(const std::filesystem::path& path) : out_(path, std::ios::binary | std::ios::trunc) {}
  bool ok() const { return static_cast<bool>(out_); }
  // The file starts empty, so written() is also the offset at which the next byte lands.
  void Write(std::string_view bytes) {
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    written_ += bytes.size();
  }
  size_t written() const { return written_; }
  // Closing flushes what is buffered, and an earlier write error is still set on the stream, so
  // the answer covers the whole output.
  bool Close() {
    out_.close();
    return !out_.fail();
  }

 private:
  std::ofstream out_;
  size_t written_ = 0;
};

// The dictionary text of an object with every "N G R" and its own number
// moved by `shift`; references to `from` go to `to`.
void WriteShifted(Output& out, std::string_view object, int32_t shift, int32_t from, int32_t to) {
  const size_t end = DictionaryEnd(object);
  std::string text;
  text.reserve(end + 16);
  size_t at = 0;
  // Leaves `at` past the object's own number, so looking back at object[at - 1] stays inside the
  // text.
  const std::optional<int64_t> own = Number(object, at);
  text += std::to_string(*own + shift);
  size_t copied = at;
  while (at < end) {
    const char c = object[at];
    // Digits within a name, such as the 5 in F5, do not start a reference.
    const bool starts = std::isdigit(static_cast<unsigned char>(c)) &&
                        (IsSpace(object[at - 1]) || object[at - 1] == '[' || object[at - 1] == '<' ||
                         object[at - 1] == '/' || object[at - 1] == '(');
    if (!starts) {
      ++at;
      continue;
    }
    size_t p = at;
    const std::optional<int32_t> reference = ReferenceAt(object.substr(0, end), p);
    // The character after R must end the word, or an operand list followed by RG would pass as a
    // reference. When there is no match, just one number is skipped: in "[1 5 0 R]" the 1 fails
    // and "5 0 R" is then found.
    if (reference && (p == end || !std::isalnum(static_cast<unsigned char>(object[p])))) {
      text.append(object.substr(copied, at - copied));
      const int32_t moved = *reference == from ? to : *reference + shift;
      text += std::to_string(moved) + " 0 R";
      copied = at = p;
    } else {
      while (at < end && std::isdigit(static_cast<unsigned char>(object[at]))) ++at;
    }
  }
  text.append(object.substr(copied, end - copied));
  out.Write(text);
  // Stream bytes are copied untouched, since data that happens to look like a reference must not
  // be altered.
  out.Write(object.substr(end));
}

}  // namespace

// The output is opened before the parts are read, so a false answer can leave an incomplete file
// behind.
bool JoinPdfPagesInTurn(const std::vector<std::filesystem::path>& parts, const std::filesystem::path& out) {
  if (parts.empty()) return false;
  Output output(out);
  if (!output.ok()) return false;
  // Where each object of the output starts, by its number; a part's object n
  // becomes n + the objects before it, and its catalog, information and page
  // tree leave empty objects behind, so numbers stay dense. One part is read
  // at a time.
  std::vector<size_t> offsets(1, 0);
  std::vector<std::vector<int32_t>> pages(parts.size());
  int32_t tree = 0, root = 0, info = 0;
  for (size_t i = 0; i < parts.size(); ++i) {
    PdfPart part;
    if (!ReadPart(parts[i], part)) return false;
    // offsets has a slot for object 0, so the shift is the number of objects so far. After a first
    // part with objects 1 to 10 it is 10, and object 3 of the second part becomes 13.
    const auto shift = static_cast<int32_t>(offsets.size() - 1);
    if (i == 0) {
      tree = part.pages;
      root = part.root;
      info = part.info;
      // The header, up to the first object.
      size_t header = part.data.size();
      for (size_t n = 1; n < part.objects.size(); ++n) header = std::min(header, part.objects[n].first);
      output.Write(std::string_view(part.data).substr(0, header));
    }
    // Keeps number + shift within int32_t for the objects copied below.
    if (offsets.size() + part.objects.size() > INT32_MAX / 2) return false;
    offsets.resize(offsets.size() + part.objects.size() - 1, 0);
    for (int32_t number = 1; number < static_cast<int32_t>(part.objects.size()); ++number) {
      const int32_t moved = number + shift;
      // The first part's page tree keeps its number but is written last, with the pages of all
      // parts in it.
      if (i == 0 && number == tree) continue;
      offsets[static_cast<size_t>(moved)] = output.written();
      if (i == 0) {
        // The shift is 0 for the first part, so its objects go out as they are.
        output.Write(ObjectText(part, number));
      } else if (number == part.root || number == part.info || number == part.pages) {
        output.Write(std::to_string(moved) + " 0 obj\nnull\nendobj\n");
      } else {
        WriteShifted(output, ObjectText(part, number), shift, part.pages, tree);
      }
    }
    for (const int32_t kid : part.kids) pages[i].push_back(kid + shift);
  }

  std::string kids;
  size_t count = 0;
  // Each round takes one page from every part that still has one, so parts with pages A1 A2 A3 and
  // B1 give A1 B1 A2 A3. The round that finds none ends the loop.
  for (size_t round = 0;; ++round) {
    bool any = false;
    for (const std::vector<int32_t>& part : pages) {
      if (round >= part.size()) continue;
      kids += ' ' + std::to_string(part[round]) + " 0 R";
      any = true;
      ++count;
    }
    if (!any) break;
  }
  offsets[static_cast<size_t>(tree)] = output.written();
  output.Write(std::to_string(tree) + " 0 obj\n<< /Type /Pages\n   /Kids [" + kids + " ]\n   /Count " +
               std::to_string(count) + "\n>>\nendobj\n");

  const size_t xref = output.written();
  std::string table = "xref\n0 " + std::to_string(offsets.size()) + "\n0000000000 65535 f \n";
  char entry[32];
  for (size_t number = 1; number < offsets.size(); ++number) {
    // Table entries must be exactly 20 bytes, as readers find them by position; the space before
    // the line break makes up the length.
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offsets[number]);
    table += entry;
  }
  // Size is the highest object number plus one, which is the length of offsets with its slot for
  // object 0.
  table += "trailer\n<< /Size " + std::to_string(offsets.size()) + "\n   /Root " + std::to_string(root) + " 0 R\n";
  if (info != 0) table += "   /Info " + std::to_string(info) + " 0 R\n";
  table += ">>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  output.Write(table);
  return output.Close();
}

}  // namespace primavera::app
