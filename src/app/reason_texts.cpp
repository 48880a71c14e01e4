/*
 * Turns the answer of a file check or a file reader into a sentence of the interface language.
 * Error numbers, XER codes and workbook codes go through a switch to a string id, while an English
 * sentence of the P6 XML reader is matched against an ordered pattern table. SystemErrorReason is
 * the shared first step for system failures: it returns an empty string for an error it has no
 * words for, and the two functions here that call it then put a general sentence in its place.
 * Nothing is stored between calls except the string table behind ResourceString.
 */
#include "app/reason_texts.h"

#include <sys/stat.h>

#include <cerrno>

#include "app/resource_strings.h"
#include "import/p6xml/xml_parser.h"
#include "import/xer/xer_load_result.h"
#include "import/xls/xls_workbook.h"
#include "platform/utf8.h"
#include "platform/xml_decoding.h"
#include "platform/xml_guard.h"
#include "values/translator.h"

namespace primavera::app {
namespace {

using document::XerRefusal;
using document::XlsOpenResult;

constexpr int32_t kStrCannotOpenFile = 60830, kStrNotRegularFile = 60831, kStrFileTooLarge = 60832,
                  kStrCannotReadFile = 60833, kStrFileEmpty = 60834, kStrNoErmHeader = 60835;
constexpr int32_t kStrNoSuchFile = 60836, kStrNoPermission = 60837, kStrNotAFolder = 60838, kStrPathTooLong = 60839,
                  kStrTooManyLinks = 60840, kStrDiskUnreadable = 60841;
constexpr int32_t kStrNotAWorkbook = 60842, kStrWorkbookUnreadable = 60843, kStrWorkbookEncrypted = 60844,
                  kStrWorkbookDirectory = 60845, kStrWorkbookNoSchedule = 60846;
constexpr int32_t kStrAtLine = 60870;  // the reason, then the line number

// Every sentence the P6 XML reader, its guard and its CDATA pass give, with
// the reader's own constants where it has them.
constexpr ReasonPattern kP6XmlReasons[] = {
    {document::kEmptyFileReason, kStrFileEmpty},
    {"the file cannot be read", 60847},
    {"the file cannot be opened", 60848},
    {"the text cannot be read", 60849},
    {"the file holds no XML element", 60850},
    {"not a P6 XML export: the root element is \"%s\"", 60851},
    {"the file ends before the export does", 60852},
    {"the file does not parse", 60853},
    {"the file is in an encoding this program does not know", 60854},
    {"the file is not valid UTF-8 text", 60855},
    {"the file holds a NUL character", 60856},
    {"the file holds a character reference with an invalid number", 60857},
    {"the file holds a character reference with a number too large for a character", 60858},
    {"the file holds a character reference with no number", 60859},
    {"the file holds a character that XML does not allow", 60860},
    {"the elements of the file nest deeper than 256 levels", 60861},
    {"a text of the file is longer than 10,000,000 bytes, the most this program reads", 60862},
    {"the file is saved as %s text, an encoding files of this kind never use", 60863},
    {"the XML declaration at the start of the file does not end", 60864},
    {"the file declares the encoding \"%s\", which files of this kind never use", 60865},
    {"the file declares the encoding \"%s\", which this program does not know", 60866},
    {platform::kCrowdedXmlElementReason, 60867},
    {platform::kXmlEntityReason, 60868},
    {document::kLongReferenceReason, kStrLongCharacterReference},
    {"the file can no longer be read", 60871},
    {"the file has changed since it was opened", 60872},
    {"the file holds no baseline project of that name for the project", 60873},
    {"the file holds no such project", 60874},
    {platform::kUndefinedByteReason, 60875},
};

std::wstring Text(int32_t id) { return ResourceString(id); }

// The name a pattern's "%s" stands for in `sentence`, when the sentence is
// the pattern's.
bool Matches(std::string_view pattern, std::string_view sentence, std::string& named) {
  // Only the first "%s" is a hole; a second one in a pattern would be compared as plain text.
  const size_t hole = pattern.find("%s");
  // A pattern without a hole has to equal the whole sentence, and `named` is left as the caller
  // passed it.
  if (hole == std::string_view::npos) return sentence == pattern;
  const std::string_view before = pattern.substr(0, hole), after = pattern.substr(hole + 2);
  // The sentence must be longer than both fixed parts together, so the name has at least one
  // character and the two parts cannot overlap. A root element quoted as "" therefore does not
  // match its pattern.
  if (sentence.size() <= before.size() + after.size() || !sentence.starts_with(before) || !sentence.ends_with(after))
    return false;
  named = sentence.substr(before.size(), sentence.size() - before.size() - after.size());
  return true;
}

}  // namespace

std::wstring SystemErrorReason(int error) {
  switch (error) {
    case ENOENT: return Text(kStrNoSuchFile);
    case EACCES:
    case EPERM: return Text(kStrNoPermission);
    case ENOTDIR: return Text(kStrNotAFolder);
    case ENAMETOOLONG: return Text(kStrPathTooLong);
    case ELOOP: return Text(kStrTooManyLinks);
    case EIO: return Text(kStrDiskUnreadable);
    default: return {};
  }
}

std::wstring FileRefusalReason(const std::string& path) {
  struct stat facts {};
  // stat follows symbolic links, so a link is judged by its target.
  if (::stat(path.c_str(), &facts) != 0) {
    // errno is read at once, before another library call can overwrite it.
    const std::wstring reason = SystemErrorReason(errno);
    return reason.empty() ? Text(kStrCannotOpenFile) : reason;
  }
  // Folders, devices and pipes all get this one sentence.
  if (!S_ISREG(facts.st_mode)) return Text(kStrNotRegularFile);
  return {};
}

std::wstring XerRefusalReason(XerRefusal refusal, int error) {
  switch (refusal) {
    case XerRefusal::kNone: return {};
    case XerRefusal::kCannotOpen:
    case XerRefusal::kCannotRead:
      // The system's reason wins over the general one. kCannotOpen with ENOENT gives string 60836;
      // with an error number that has no words it gives 60830, and kCannotRead then gives 60833.
      if (std::wstring reason = SystemErrorReason(error); !reason.empty()) return reason;
      return Text(refusal == XerRefusal::kCannotOpen ? kStrCannotOpenFile : kStrCannotReadFile);
    case XerRefusal::kNotRegularFile: return Text(kStrNotRegularFile);
    case XerRefusal::kTooLarge: return Text(kStrFileTooLarge);
    case XerRefusal::kEmpty: return Text(kStrFileEmpty);
    case XerRefusal::kNoErmHeader: return Text(kStrNoErmHeader);
  }
  // Reached only by a value outside the cases above. The switch has no default, so a compiler can
  // warn when a new enumerator is not handled.
  return Text(kStrCannotReadFile);
}

std::wstring XlsRefusalReason(XlsOpenResult result) {
  switch (result) {
    case XlsOpenResult::kOpen: return Text(kStrWorkbookNoSchedule);
    case XlsOpenResult::kNotAWorkbook: return Text(kStrNotAWorkbook);
    case XlsOpenResult::kUnreadable: return Text(kStrWorkbookUnreadable);
    case XlsOpenResult::kEncrypted: return Text(kStrWorkbookEncrypted);
    case XlsOpenResult::kUnsoundDirectory: return Text(kStrWorkbookDirectory);
  }
  return Text(kStrWorkbookUnreadable);
}

// Cuts a trailing line number off, looks the rest up with Matches, and puts the number back
// through the string kStrAtLine, so that each translation decides where the number stands.
std::wstring P6XmlReason(std::string_view english) {
  // libxml2's line number after the sentence: " (line 12)".
  std::string_view sentence = english;
  std::string line;
  if (sentence.ends_with(")")) {
    const size_t open = sentence.rfind(" (line ");
    if (open != std::string_view::npos) {
      const std::string_view digits = sentence.substr(open + 7, sentence.size() - open - 8);
      // Brackets holding anything but digits belong to the sentence, which is then looked up with
      // them in place.
      if (!digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos) {
        line = digits;
        sentence = sentence.substr(0, open);
      }
    }
  }
  // Set before the search, so a sentence that no pattern matches keeps this reason, and still gets
  // its line number.
  std::wstring reason = Text(kStrNotWellFormedXml);
  for (const ReasonPattern& pattern : kP6XmlReasons) {
    std::string named;
    // The first matching pattern decides, so a pattern with a wide hole placed early would hide
    // later ones.
    if (!Matches(pattern.english, sentence, named)) continue;
    reason = FormatText(Text(pattern.text), platform::Utf8ToWide(named));
    break;
  }
  if (line.empty()) return reason;
  return FormatText(Text(kStrAtLine), std::vector<std::wstring>{reason, platform::Utf8ToWide(line)});
}

// The span points at a constant array that lives as long as the program, so callers may keep it.
std::span<const ReasonPattern> P6XmlReasonPatterns() { return kP6XmlReasons; }

}  // namespace primavera::app
