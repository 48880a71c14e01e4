#pragma once
// Why a schedule file was refused, in the interface language. The readers
// say why in English, for tools and logs: the XER and spreadsheet readers
// with a code (and the system's error number), the P6 XML reader, its guard
// and its CDATA pass with a sentence. The open path words each one here by a
// numbered string of the program's own, as a message catalogue does: a
// reader's sentence is looked up whole, or by a pattern whose "%s" stands
// for a name it quotes, and a line number after it keeps its place.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace primavera::document {
enum class XerRefusal;
enum class XlsOpenResult;
}  // namespace primavera::document

namespace primavera::app {

// Why the file at `path` cannot be read at all (missing, no permission, a
// folder), or empty when it can be opened.
std::wstring FileRefusalReason(const std::string& path);

// The system's reason for `error` (ENOENT, EACCES, ...), or empty for one
// the program has no words of its own for.
std::wstring SystemErrorReason(int error);

// An XER refusal, with the system's reason where there is one.
std::wstring XerRefusalReason(document::XerRefusal refusal, int error);

// A workbook that could not be opened; kOpen for one that opened but could
// not be read into a schedule.
std::wstring XlsRefusalReason(document::XlsOpenResult result);

// One sentence of the P6 XML reader in the interface language. A sentence
// the table does not hold (a message of libxml2's own) says the file is not
// well-formed XML.
std::wstring P6XmlReason(std::string_view english);

// The sentences of the P6 XML reader as the table holds them, "%s" for a
// quoted name.
struct ReasonPattern {
  std::string_view english;
  int32_t text;
};
std::span<const ReasonPattern> P6XmlReasonPatterns();
// The string for a sentence the table does not hold.
inline constexpr int32_t kStrNotWellFormedXml = 60869;

}  // namespace primavera::app
