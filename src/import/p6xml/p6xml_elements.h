#pragma once
// How the value elements of a P6 XML business object become the fields of
// its record. Every reader is one constant table of elements: the element
// name and how its content is stored into which field. The table is sorted
// once at compile time and searched by name, exactly (case-sensitive); a
// name that is not in it is skipped.
//
// The kinds (the content is the text of the element's first child node):
//
//   Id          s_unsigned_long  leading digits; 0 when empty; never null
//   Integer     s_int            never null; 0 when empty
//   IntegerOrNull s_int          empty: 0, null and blank
//   Number      s_double         "." decimal; 0 when empty; neither null nor blank
//   NumberOrNull s_double        empty: null and blank
//   Cost        s_cost           as Number
//   Percent     s_percent        the number x 100
//   PercentAsRead s_percent      the number as it stands
//   Hours       s_dur            hours, standard factors
//   Units       s_unit           work or units, kind 0, standard factors
//   UnitsOrBlank s_unit          of a given display kind; blank (0) when empty
//   Price       s_unit           price per time (kind 4); null and blank without content
//   Flag        s_bool           "1" or "true" (any case) is true; never null
//   Date        s_date           an empty element leaves the field; a text that
//                                is no date gives a null date
//   Text        s_string         UTF-8 decoded; null when empty
//   PlainText   s_string         P6's HTML as plain text, line breaks kept
//   OneLineText s_string         the same on one line
//   Enum        any s_enum       code and null flag of the class built from the text

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>
#include <type_traits>

#include "import/p6xml/p6xml_values.h"
#include "platform/utf8.h"
#include "values/date_value.h"
#include "values/html_to_text.h"
#include "values/numeric_values.h"
#include "values/string_value.h"
#include "values/unit_values.h"

namespace primavera::document::p6xml {

inline std::string_view NameOf(const xmlNode* node) {
  return node && node->name ? std::string_view(reinterpret_cast<const char*>(node->name)) : std::string_view();
}

// A name and what a reader does with it: the nested objects and the other
// elements a reader acts on besides its value elements.
template <typename Code>
struct NamedCode {
  std::string_view name;
  Code code;
};

// Names to codes, sorted once at compile time; a name not listed gives `Code{}`.
template <typename Code, size_t N>
class CodeMap {
 public:
  consteval explicit CodeMap(const NamedCode<Code> (&names)[N]) {
    std::copy(std::begin(names), std::end(names), sorted_.begin());
    std::sort(sorted_.begin(), sorted_.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    for (size_t k = 1; k < N; ++k)
      if (sorted_[k - 1].name == sorted_[k].name) throw "a name is listed twice";
  }
  Code Find(std::string_view name) const {
    auto it = std::lower_bound(sorted_.begin(), sorted_.end(), name,
                               [](const NamedCode<Code>& e, std::string_view n) { return e.name < n; });
    return it != sorted_.end() && it->name == name ? it->code : Code{};
  }

 private:
  std::array<NamedCode<Code>, N> sorted_{};
};

template <typename Record>
struct XmlElement {
  std::string_view name;
  void (*store)(Record& record, const ElementText& text);
};

// The element table of one reader, sorted by name. The kinds below make
// entries of the record their member belongs to; a reader of a derived
// record names it as the second argument (Id<&Base::id, Derived>).
template <typename Record, size_t N>
class ElementMap {
 public:
  consteval explicit ElementMap(const XmlElement<Record> (&elements)[N]) {
    std::copy(std::begin(elements), std::end(elements), sorted_.begin());
    std::sort(sorted_.begin(), sorted_.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    for (size_t k = 1; k < N; ++k)
      if (sorted_[k - 1].name == sorted_[k].name) throw "an element is listed twice";
  }
  // The entry of `name`, or nullptr.
  const XmlElement<Record>* Find(std::string_view name) const {
    auto it = std::lower_bound(sorted_.begin(), sorted_.end(), name,
                               [](const XmlElement<Record>& e, std::string_view n) { return e.name < n; });
    return it != sorted_.end() && it->name == name ? &*it : nullptr;
  }
  // Stores `element` by its entry; false when the name is not listed.
  bool Store(Record& record, const xmlNode* element) const {
    const XmlElement<Record>* entry = Find(NameOf(element));
    if (!entry) return false;
    entry->store(record, ContentOf(element));
    return true;
  }

 private:
  std::array<XmlElement<Record>, N> sorted_{};
};

// The child elements of `parent` in document order, text and comments left out.
template <typename Visit>
void ForEachChildElement(const xmlNode* parent, Visit visit) {
  if (!parent) return;
  for (const xmlNode* child = parent->children; child; child = child->next)
    if (child->type == XML_ELEMENT_NODE) visit(child);
}

// Fills `record` from the value elements of `element` by `map`; returns it.
template <typename Record, typename Map>
Record* FillRecord(Record* record, const xmlNode* element, const Map& map) {
  ForEachChildElement(element, [&](const xmlNode* child) { map.Store(*record, child); });
  return record;
}

template <typename Record, size_t N>
consteval ElementMap<Record, N> MakeElementMap(const XmlElement<Record> (&elements)[N]) {
  return ElementMap<Record, N>(elements);
}

namespace detail {

// The record and field of a member pointer. (The XER column kinds have the
// same helper; their kind names would clash with these if shared.)
template <typename T>
struct MemberPointer;
template <typename C, typename F>
struct MemberPointer<F C::*> {
  using Record = C;
  using Field = F;
};
template <auto Member>
using RecordOf = typename MemberPointer<decltype(Member)>::Record;
template <auto Member>
using FieldOf = typename MemberPointer<decltype(Member)>::Field;

inline s_string DecodeText(std::string_view bytes) {
  return bytes.empty() ? s_string() : s_string(platform::Utf8ToWide(bytes));
}

inline bool IsAscii(std::string_view bytes) {
  for (const char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace detail

template <auto Member, typename Record = detail::RecordOf<Member>>
constexpr XmlElement<Record> Id(std::string_view name) {
  return {name, [](auto& r, const ElementText& t) {
            auto& f = r.*Member;
            f.value = ReadId(t.bytes);
            f.is_null = false;
          }};
}

template <auto Member, typename Record = detail::RecordOf<Member>>
constexpr XmlElement<Record> Integer(std::string_view name) {
  return {name, [](auto& r, const ElementText& t) {
            auto& f = r.*Member;
            f.value = ReadInteger(t.bytes);
            f.is_null = f.is_blank = false;
          }};
}

template <auto Member, typename Record = detail::RecordOf<Member>>
constexpr XmlElement<Record> IntegerOrNull(std::string_view name) {
  return {name, [](auto& r, const ElementText& t) {
            auto& f = r.*Member;
            f.value = ReadInteger(t.bytes);
            f.is_null = f.is_blank = t.bytes.empty();
          }};
}

template <auto Member, typename Record = detail::RecordOf<Member>>
constexpr XmlElement<Record> Number(std::string_view name) {
  return {name, [](auto& r, const ElementText& t) {
            auto& f = r.*Member;
            f.value = ReadNumber(t.bytes);
            f.is_null = false;
            if constexpr (requires { f.is_blank; }) f.is_blank = false;
          }};
}

template <auto Member, typename Record = detail::RecordOf<Member>>
constexpr XmlElement<Record> NumberOrNull(std::string_view name) {
  return {name, [](auto& r, const ElementText& t) {
            auto& f = r.*Member;
            f.value = ReadNumber(t.bytes);
            f.is_null = f.is_blank = t.bytes.empty();
          }};
}

template <auto Member, typename Record = detail::RecordOf<Member>>
constexpr XmlElement<Record> Cost(std::string_view name) {
  return {name, [](auto& r, const ElementText& t) { r.*Member = s_cost(ReadNumber(t.bytes)); }};
}

template <auto Member, typename Record = detail::RecordOf<Member>>
constexpr XmlElement<Record> Percent(std::string_view name) {
  return {name, [](auto& r, const ElementText& t) { r.*Member = s_percent(ReadFractionAsPercent(t.bytes)); }};
}

template <auto Member, typename Record = detail::RecordOf<Member>>
constexpr XmlElement<Record> PercentAsRead(std::string_view name) {
  return {name, [](auto& r, const ElementText& t) { r.*Member = s_percent(ReadNumber(t.bytes)); }};
}

template <auto Member, typename Record = detail::RecordOf<Member>>
constexpr XmlElement<Record> Hours(std::string_view name) {
  return {name, [](auto& r, const ElementText& t) { r.*Member = s_dur(ReadNumber(t.bytes)); }};
}

template <auto Member, typename Record = detail::RecordOf<Member>>
constexpr XmlElement<Record> Units(std::string_view name) {
  return {name, [](auto& r, const ElementText& t) { r.*Member = s_unit(ReadNumber(t.bytes), Work); }};
}

template <auto Member, int32_t Kind = Work, typename Record = detail::RecordOf<Member>>
constexpr XmlElement<Record> UnitsOrBlank(std::string_view name) {
  return {name, [](auto& r, const ElementText& t) {
            s_unit& f = r.*Member;
            f = s_unit(ReadNumber(t.bytes), Kind);
            f.is_blank = t.bytes.empty();
          }};
}

template <auto Member, typename Record = detail::RecordOf<Member>>
constexpr XmlElement<Record> Price(std::string_view name) {
  return {name, [](auto& r, const ElementText& t) {
            r.*Member = t.has_content ? s_unit(ReadNumber(t.bytes), PricePerHour) : s_unit();
            if (t.has_content) (r.*Member).is_blank = t.bytes.empty();
          }};
}

template <auto Member, typename Record = detail::RecordOf<Member>>
constexpr XmlElement<Record> Flag(std::string_view name) {
  return {name, [](auto& r, const ElementText& t) { r.*Member = s_bool(ReadFlag(t.bytes)); }};
}

template <auto Member, typename Record = detail::RecordOf<Member>>
constexpr XmlElement<Record> Date(std::string_view name) {
  return {name, [](auto& r, const ElementText& t) {
            if (!t.has_content) return;
            const std::optional<int64_t> seconds = ReadDateTime(t.bytes);
            r.*Member = seconds ? s_date(*seconds) : s_date();
          }};
}

template <auto Member, typename Record = detail::RecordOf<Member>>
constexpr XmlElement<Record> Text(std::string_view name) {
  return {name, [](auto& r, const ElementText& t) { r.*Member = detail::DecodeText(t.bytes); }};
}

template <auto Member, typename Record = detail::RecordOf<Member>>
constexpr XmlElement<Record> PlainText(std::string_view name) {
  return {name, [](auto& r, const ElementText& t) {
            r.*Member = t.bytes.empty() ? s_string() : s_string(ConvertHtmlToText(platform::Utf8ToWide(t.bytes), true));
          }};
}

template <auto Member, typename Record = detail::RecordOf<Member>>
constexpr XmlElement<Record> OneLineText(std::string_view name) {
  return {name, [](auto& r, const ElementText& t) {
            r.*Member =
                t.bytes.empty() ? s_string() : s_string(ConvertHtmlToText(platform::Utf8ToWide(t.bytes), false));
          }};
}

template <auto Member, typename Record = detail::RecordOf<Member>>
constexpr XmlElement<Record> Enum(std::string_view name) {
  return {name, [](auto& r, const ElementText& t) {
            using Field = detail::FieldOf<Member>;
            Field read(t.bytes);
            if constexpr (std::is_constructible_v<Field, std::wstring_view>)
              if (!detail::IsAscii(t.bytes)) read = Field(std::wstring_view(platform::Utf8ToWide(t.bytes)));
            auto& f = r.*Member;
            f.code = read.code;
            f.is_null = read.is_null;
          }};
}

template <typename Record>
constexpr XmlElement<Record> Custom(std::string_view name, void (*store)(Record&, const ElementText&)) {
  return {name, store};
}

}  // namespace primavera::document::p6xml
