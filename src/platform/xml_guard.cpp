#include "platform/xml_guard.h"

#include <cstring>

namespace platform {

namespace {

// Characters a start tag's name may begin with ('<' then one of these).
bool StartsName(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || u == '_' || u == ':' || u >= 0x80;
}

}  // namespace

bool XmlAttributeGuard::Take(std::string_view bytes) {
  const char* p = bytes.data();
  const char* const end = p + bytes.size();
  while (p < end && !crowded_) {
    switch (state_) {
      case State::kText: {
        const void* open = std::memchr(p, '<', static_cast<size_t>(end - p));
        if (!open) return true;
        p = static_cast<const char*>(open) + 1;
        state_ = State::kAfterOpen;
        break;
      }
      case State::kAfterOpen:
        // End tags, comments, declarations and instructions have no
        // attributes to count.
        state_ = StartsName(*p) ? State::kInTag : State::kText;
        attributes_ = 0;
        ++p;
        break;
      case State::kInTag:
        for (; p < end; ++p) {
          const char c = *p;
          if (c == '>') {
            state_ = State::kText;
            ++p;
            break;
          }
          if (c == '"' || c == '\'') {
            quote_ = c;
            state_ = State::kInQuote;
            ++p;
            break;
          }
          if (c == '=' && ++attributes_ > kMaxXmlAttributes) {
            crowded_ = true;
            break;
          }
        }
        break;
      case State::kInQuote: {
        const void* close = std::memchr(p, quote_, static_cast<size_t>(end - p));
        if (!close) return true;
        p = static_cast<const char*>(close) + 1;
        state_ = State::kInTag;
        break;
      }
    }
  }
  return !crowded_;
}

bool HasCrowdedXmlElement(std::string_view bytes) {
  XmlAttributeGuard guard;
  return !guard.Take(bytes);
}

bool DeclaresXmlEntities(std::string_view bytes) { return bytes.find("<!ENTITY") != std::string_view::npos; }

std::string_view XmlRefusal(std::string_view bytes) {
  if (DeclaresXmlEntities(bytes)) return kXmlEntityReason;
  if (HasCrowdedXmlElement(bytes)) return kCrowdedXmlElementReason;
  return {};
}

}  // namespace platform
