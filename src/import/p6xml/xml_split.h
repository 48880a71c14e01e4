#pragma once
// Where a P6 XML export can be cut so that its pieces parse side by side.
//
// An export is a sequence of business-object elements under the root, and
// under each Project element a sequence of the project's objects. A fast
// scan over the bytes (tags only: every "<" outside comments, CDATA and
// instructions opens a tag, and quoted attribute values may hold ">") finds
// those elements' bounds; runs of them become pieces of about a given size.
// A Project too big for one piece is opened in the frame, the bytes left
// when every piece is taken out, and its runs of objects become pieces of
// their own; its value elements stay in the frame.
//
// The scan declines whatever it does not read the way libxml2 would (a
// document type, comments, instructions, an encoding other than UTF-8, an
// element with too many attributes): such a file is read in one
// pass as before. A piece that libxml2 refuses also sends the file back to
// that pass, so a damaged file is always reported as the one pass reports it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace primavera::document {

struct XmlPiece {
  // The bytes of the run: from its first element's "<" to its last one's
  // closing ">".
  size_t begin = 0;
  size_t end = 0;
  // The Project the run stands in, by its index in XmlSplit::projects; none
  // for a run under the root.
  static constexpr size_t kUnderRoot = static_cast<size_t>(-1);
  size_t project = kUnderRoot;
};

struct XmlSplit {
  // The root's start tag and the start tag of every Project opened in the
  // frame, as they stand in the file: each piece is read inside copies of
  // them, so names and namespaces resolve as in the whole file.
  std::string_view root_start_tag;
  std::string root_name;
  std::vector<std::string_view> project_start_tags;
  // In file order.
  std::vector<XmlPiece> pieces;
};

// Stands in the frame for each piece taken out: an instruction, which a
// file the scan accepts never holds after its declaration.
inline constexpr std::string_view kXmlPieceMarker = "<?piece?>";

// The scan's stretches, scanned side by side.
inline constexpr size_t kXmlScanStretchBytes = size_t{8} << 20;

// The pieces of `bytes` of about `piece_bytes` each, or nothing when the file
// makes fewer than two or the scan declines it. The scan runs in stretches
// of `stretch_bytes` side by side. `release(begin, end)`, when given, is told
// of bytes the scan is done with (a mapped file gives its pages back).
using XmlReleaseBytes = void (*)(const char* begin, const char* end);
std::optional<XmlSplit> SplitXmlExport(std::string_view bytes, size_t piece_bytes,
                                       XmlReleaseBytes release = nullptr,
                                       size_t stretch_bytes = kXmlScanStretchBytes);

// `bytes` with every piece replaced by kXmlPieceMarker.
std::string XmlFrameOf(std::string_view bytes, const XmlSplit& split);

// Whether a child of a Project is one of the project's objects (read by its
// own reader) rather than a value of the project.
bool IsProjectObjectName(std::string_view name);

}  // namespace primavera::document
