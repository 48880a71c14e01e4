#pragma once
// A linear look at XML bytes before a parser sees them. libxml2 checks every
// attribute of an element against all the earlier ones, so one element with
// tens of thousands of attributes costs seconds to minutes; no file the
// program reads needs more than a few dozen on an element, and such a file
// is refused in one pass over its bytes instead.

#include <cstddef>
#include <string_view>

namespace platform {

// More attributes than this on one element refuse the file.
inline constexpr size_t kMaxXmlAttributes = 1000;

// The reason given when a file is refused for it.
inline constexpr std::string_view kCrowdedXmlElementReason =
    "an element of the file has more than 1000 attributes";

// Fed the bytes of one document in order, in pieces of any size. Counts the
// "=" signs inside each start tag outside quoted values; comments and
// declarations are passed over as text. Not thread-safe; one per document.
class XmlAttributeGuard {
 public:
  // False once some element has had more than kMaxXmlAttributes attributes.
  bool Take(std::string_view bytes);
  bool crowded() const { return crowded_; }

 private:
  enum class State { kText, kAfterOpen, kInTag, kInQuote };
  State state_ = State::kText;
  char quote_ = 0;
  size_t attributes_ = 0;
  bool crowded_ = false;
};

// True when some element of `bytes` has more than kMaxXmlAttributes
// attributes.
bool HasCrowdedXmlElement(std::string_view bytes);

// The program's own files and the parts of a workbook never need a DTD, and
// one entity declared there and named a thousand times expands to hundreds
// of megabytes wherever its text is read. Any "<!ENTITY" refuses the file.
inline constexpr std::string_view kXmlEntityReason =
    "the file declares XML entities, which files of this kind never use";
bool DeclaresXmlEntities(std::string_view bytes);

// Why the bytes are refused before a parser sees them (a crowded element or
// an entity declaration), or empty when they are not.
std::string_view XmlRefusal(std::string_view bytes);

}  // namespace platform
