#include "import/p6xml/xml_split.h"

#include <cstdint>
#include <cstring>

#include "platform/parallel.h"
#include "platform/xml_guard.h"

namespace primavera::document {

namespace {

constexpr std::string_view kCdataStart = "<![CDATA[";

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool StartsWith(std::string_view bytes, size_t at, std::string_view prefix) {
  return bytes.size() - at >= prefix.size() && bytes.compare(at, prefix.size(), prefix) == 0;
}

// A tag of an element at depth 0, 1 or 2 (the root, its children, theirs).
struct Tag {
  enum Kind : uint8_t { kStart, kEmpty, kEnd };
  size_t at = 0;   // its "<"
  size_t end = 0;  // past its ">"
  uint8_t depth = 0;
  Kind kind = kStart;
  bool attributes = false;
};

struct Stretch {
  size_t begin = 0;  // tags starting in [begin, end)
  size_t end = 0;
  size_t stop = 0;  // past the last tag or section scanned, which may run on past `end`
  long change = 0;  // open elements at the end less at the start
  long lowest = 0;  // the fewest on the way, relative to the start
  bool declined = false;
  std::vector<Tag> tags;
};

// The tags starting in the stretch, `open` elements open at its start; with
// `record`, those of depth 0 to 2 are kept.
void ScanTags(std::string_view bytes, Stretch& s, long open, bool record) {
  const char* d = bytes.data();
  const size_t size = bytes.size();
  const long start = open;
  long lowest = open;
  size_t p = s.begin;
  // The stretch's bounds are read and the end of what was scanned kept here
  // and stored once: the stretches scanned side by side lie side by side,
  // and a store into one at every tag would take their cache lines from the
  // other threads.
  const size_t stretch_end = s.end;
  size_t stop = s.begin;
  const auto decline = [&] {
    s.declined = true;
    s.stop = stop;
  };
  s.tags.clear();
  while (p < stretch_end) {
    const void* found = std::memchr(d + p, '<', stretch_end - p);
    if (!found) break;
    const size_t at = static_cast<size_t>(static_cast<const char*>(found) - d);
    if (at + 1 >= size) {
      decline();
      return;
    }
    const char c = d[at + 1];
    if (c == '/') {
      const void* close = std::memchr(d + at, '>', size - at);
      if (!close) {
        decline();
        return;
      }
      const size_t end = static_cast<size_t>(static_cast<const char*>(close) - d) + 1;
      lowest = std::min(lowest, --open);
      if (record && open >= 0 && open <= 2) s.tags.push_back({at, end, static_cast<uint8_t>(open), Tag::kEnd, false});
      p = stop = end;
      continue;
    }
    if (c == '!' || c == '?') {
      // A CDATA section is text: nothing in it is a tag.
      if (StartsWith(bytes, at, kCdataStart)) {
        const size_t close = bytes.find("]]>", at + kCdataStart.size());
        if (close == std::string_view::npos) {
          decline();
          return;
        }
        p = stop = close + 3;
        continue;
      }
      // Comments, instructions and declarations are left to libxml2.
      decline();
      return;
    }
    size_t q = at + 1;
    while (q < size && !IsSpace(d[q]) && d[q] != '>' && d[q] != '/') ++q;
    bool attributes = false;
    size_t equals = 0;
    for (;;) {
      if (q >= size) {
        decline();
        return;
      }
      const char ch = d[q];
      if (ch == '>') break;
      if (ch == '"' || ch == '\'') {
        const void* quote = std::memchr(d + q + 1, ch, size - q - 1);
        if (!quote) {
          decline();
          return;
        }
        q = static_cast<size_t>(static_cast<const char*>(quote) - d) + 1;
        continue;
      }
      // As the attribute guard counts them: such an element is refused by
      // the one pass, which says why.
      if (ch == '=' && ++equals > platform::kMaxXmlAttributes) {
        decline();
        return;
      }
      if (!IsSpace(ch) && ch != '/') attributes = true;
      ++q;
    }
    const bool empty = d[q - 1] == '/';
    const size_t end = q + 1;
    if (record && open <= 2)
      s.tags.push_back({at, end, static_cast<uint8_t>(open), empty ? Tag::kEmpty : Tag::kStart, attributes});
    if (!empty) ++open;
    p = stop = end;
  }
  s.stop = stop;
  s.change = open - start;
  s.lowest = lowest - start;
}

std::string_view NameAt(std::string_view bytes, const Tag& tag) {
  size_t q = tag.at + 1;
  while (q < tag.end && !IsSpace(bytes[q]) && bytes[q] != '>' && bytes[q] != '/') ++q;
  return bytes.substr(tag.at + 1, q - tag.at - 1);
}

// Where the root's start tag begins after the declaration: the position,
// or npos when the prolog holds anything but a UTF-8 declaration and blanks.
size_t RootStart(std::string_view bytes) {
  size_t p = StartsWith(bytes, 0, "\xEF\xBB\xBF") ? 3 : 0;
  if (StartsWith(bytes, p, "<?xml") && p + 5 < bytes.size() && IsSpace(bytes[p + 5])) {
    const size_t close = bytes.find("?>", p);
    if (close == std::string_view::npos) return std::string_view::npos;
    const std::string_view declaration = bytes.substr(p, close - p);
    if (const size_t key = declaration.find("encoding"); key != std::string_view::npos) {
      size_t v = key + 8;
      while (v < declaration.size() && (IsSpace(declaration[v]) || declaration[v] == '=')) ++v;
      if (v >= declaration.size() || (declaration[v] != '"' && declaration[v] != '\'')) return std::string_view::npos;
      const size_t value_end = declaration.find(declaration[v], v + 1);
      if (value_end == std::string_view::npos) return std::string_view::npos;
      std::string value(declaration.substr(v + 1, value_end - v - 1));
      for (char& ch : value) ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
      if (value != "UTF-8") return std::string_view::npos;
    }
    p = close + 2;
  }
  while (p < bytes.size() && IsSpace(bytes[p])) ++p;
  if (p + 1 >= bytes.size() || bytes[p] != '<') return std::string_view::npos;
  const char c = bytes[p + 1];
  if (c == '!' || c == '?' || c == '/') return std::string_view::npos;
  return p;
}

// Runs of sibling elements cut into pieces of about `piece_bytes`.
class PieceCutter {
 public:
  PieceCutter(std::vector<XmlPiece>& pieces, size_t piece_bytes) : pieces_(pieces), piece_bytes_(piece_bytes) {}
  void Add(size_t begin, size_t end, size_t project) {
    if (begin_ == kNone) begin_ = begin;
    end_ = end;
    if (end_ - begin_ >= piece_bytes_) Cut(project);
  }
  void Cut(size_t project) {
    if (begin_ != kNone) pieces_.push_back({begin_, end_, project});
    begin_ = kNone;
  }

 private:
  static constexpr size_t kNone = static_cast<size_t>(-1);
  std::vector<XmlPiece>& pieces_;
  const size_t piece_bytes_;
  size_t begin_ = kNone;
  size_t end_ = 0;
};

// The pieces from the tags of the whole file, in order; false when they do
// not make one root holding elements.
bool CutPieces(std::string_view bytes, const std::vector<Stretch>& stretches, size_t piece_bytes, XmlSplit& split) {
  struct Child {
    size_t begin, end;
    bool object;
  };
  std::vector<Child> children;  // of the Project being scanned
  PieceCutter cutter(split.pieces, piece_bytes);
  bool root_seen = false, root_closed = false;
  size_t element_begin = 0, element_tag_end = 0, child_begin = 0;
  bool in_project = false, child_object = false;
  for (const Stretch& stretch : stretches)
    for (const Tag& tag : stretch.tags) {
      if (root_closed) return false;
      switch (tag.depth) {
        case 0:
          if (tag.kind == Tag::kEnd) {
            cutter.Cut(XmlPiece::kUnderRoot);
            root_closed = true;
            break;
          }
          if (root_seen || tag.kind == Tag::kEmpty) return false;
          root_seen = true;
          split.root_start_tag = bytes.substr(tag.at, tag.end - tag.at);
          split.root_name = std::string(NameAt(bytes, tag));
          break;
        case 1:
          if (tag.kind == Tag::kEmpty) {
            cutter.Add(tag.at, tag.end, XmlPiece::kUnderRoot);
          } else if (tag.kind == Tag::kStart) {
            element_begin = tag.at;
            element_tag_end = tag.end;
            // A Project with attributes is passed over whole by the reader.
            in_project = !tag.attributes && NameAt(bytes, tag) == "Project";
            children.clear();
          } else if (!in_project || tag.end - element_begin < piece_bytes) {
            cutter.Add(element_begin, tag.end, XmlPiece::kUnderRoot);
          } else {
            // Opened in the frame; its objects in pieces, its values in
            // the frame.
            cutter.Cut(XmlPiece::kUnderRoot);
            const size_t project = split.project_start_tags.size();
            split.project_start_tags.push_back(bytes.substr(element_begin, element_tag_end - element_begin));
            for (const Child& child : children)
              if (child.object)
                cutter.Add(child.begin, child.end, project);
              else
                cutter.Cut(project);
            cutter.Cut(project);
          }
          break;
        case 2:
          if (!in_project) break;
          if (tag.kind == Tag::kEmpty) {
            children.push_back({tag.at, tag.end, IsProjectObjectName(NameAt(bytes, tag))});
          } else if (tag.kind == Tag::kStart) {
            child_begin = tag.at;
            child_object = IsProjectObjectName(NameAt(bytes, tag));
          } else {
            children.push_back({child_begin, tag.end, child_object});
          }
          break;
        default: break;
      }
    }
  return root_seen && root_closed;
}

}  // namespace

std::optional<XmlSplit> SplitXmlExport(std::string_view bytes, size_t piece_bytes, XmlReleaseBytes release,
                                       size_t stretch_bytes) {
  const size_t root = RootStart(bytes);
  if (root == std::string_view::npos || bytes.size() - root < 2 * piece_bytes) return std::nullopt;
  // Each stretch from its first "<": outside comments and the like, which
  // decline the file, and CDATA sections, every "<" opens a tag.
  const size_t count = (bytes.size() - root + stretch_bytes - 1) / stretch_bytes;
  std::vector<Stretch> stretches(count);
  for (size_t k = 0; k < count; ++k) {
    size_t begin = root + k * stretch_bytes;
    if (k > 0) {
      const void* found = std::memchr(bytes.data() + begin, '<', bytes.size() - begin);
      begin = found ? static_cast<size_t>(static_cast<const char*>(found) - bytes.data()) : bytes.size();
    }
    stretches[k].begin = begin;
    if (k > 0) stretches[k - 1].end = std::max(stretches[k - 1].begin, begin);
  }
  stretches.back().end = bytes.size();
  const auto released = [&](const Stretch& s) {
    if (release) release(bytes.data() + s.begin, bytes.data() + s.end);
  };
  // How deep each stretch starts is known only once all before it are
  // scanned: a first pass counts, a second keeps the tags near the root.
  platform::ParallelFor(count, [&](size_t k) {
    ScanTags(bytes, stretches[k], 0, false);
    released(stretches[k]);
  });
  // A stretch whose first "<" is inside the last section (or tag) of the one
  // before is scanned again from that one's end; a long section may cover
  // whole stretches.
  for (size_t k = 1; k < count; ++k) {
    const size_t stop = stretches[k - 1].stop;
    Stretch& s = stretches[k];
    if (stop <= s.begin) continue;
    s.begin = std::min(stop, s.end);
    s.declined = false;
    ScanTags(bytes, s, 0, false);
    s.stop = std::max(s.stop, stop);
    released(s);
  }
  std::vector<long> open(count, 0);
  for (size_t k = 0; k < count; ++k) {
    if (stretches[k].declined) return std::nullopt;
    if (open[k] + stretches[k].lowest < 0) return std::nullopt;
    if (k + 1 < count) open[k + 1] = open[k] + stretches[k].change;
  }
  platform::ParallelFor(count, [&](size_t k) {
    ScanTags(bytes, stretches[k], open[k], true);
    released(stretches[k]);
  });
  XmlSplit split;
  if (!CutPieces(bytes, stretches, piece_bytes, split) || split.pieces.size() < 2) return std::nullopt;
  return split;
}

std::string XmlFrameOf(std::string_view bytes, const XmlSplit& split) {
  std::string frame;
  size_t taken = 0;
  for (const XmlPiece& piece : split.pieces) {
    frame.append(bytes.substr(taken, piece.begin - taken));
    frame.append(kXmlPieceMarker);
    taken = piece.end;
  }
  frame.append(bytes.substr(taken));
  return frame;
}

}  // namespace primavera::document
