#pragma once
// How the cells of an XER table become the fields of its records. Every
// table reader is one list of columns: the P6 column name and how its cell is
// stored into which field. The kinds follow the value classes:
//
//   Id        s_unsigned_long  decimal digits; set and not null even when empty
//   Integer   s_int            empty: 0, null and blank
//   Number    s_double/s_cost  empty: null and blank (KeepEmpty: left as built)
//   Cost      s_cost           an amount even when empty: 0, neither null nor blank
//   Percent   s_percent        0 and not null when empty
//   Hours     s_dur            hours, standard factors (NullEmpty: empty is null, blank 0)
//   Quantity  s_unit           blank when empty; display kind given per column
//   Flag      s_bool           value and null flag of the cell's word
//   Enum      any s_enum       value and null flag of the class built from the word
//   Text      s_string         through the configured code page
//   RawText   s_string         byte for byte (GUIDs and the like)
//   HtmlText  s_string         P6's HTML to plain text, line breaks kept
//   Date      s_date           XER form; an empty cell leaves the field as built
//   Hour      s_hour           a time of day
//   Ignored                    a column the table has whose cells are not kept
//   Custom                     a function of the record's own
//
// Cells are views into the file buffer; every kind copies what it keeps.

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <span>
#include <type_traits>
#include <vector>

#include "import/xer/xer_file.h"
#include "model/document.h"
#include "platform/parallel.h"
#include "values/date_value.h"
#include "values/html_to_text.h"
#include "values/number_text.h"
#include "values/numeric_values.h"
#include "values/string_value.h"
#include "values/text_conversions.h"
#include "values/unit_values.h"

namespace primavera::document {

class Document;

// What the stores need beyond the cell.
struct XerReadContext {
  int code_page = 0;
  Document* document = nullptr;
};

template <typename Record>
struct XerColumn {
  std::string_view name;
  void (*store)(Record& record, std::string_view cell, const XerReadContext& context);
};

namespace xer_detail {

template <typename T>
struct MemberPointer;
template <typename C, typename F>
struct MemberPointer<F C::*> {
  using Record = C;
  using Field = F;
};
template <auto Member>
using RecordOf = typename MemberPointer<decltype(Member)>::Record;

bool IsHtmlPlaceholder(std::string_view cell);

// The cells of a row from `start` (just after its "%R" and TAB) by the cell
// rule of xer_file::row_cells: up to `limit` (at least 1) TAB-separated
// tokens to the line end (CR or LF) or the end of `data`, stored in `cells`;
// returns how many.
size_t SplitRowCells(std::string_view data, size_t start, size_t limit, std::string_view* cells);

// Ids are plain digits: read here, by the general reader only when not.
inline uint32_t ReadId(std::string_view cell) {
  if (cell.empty() || cell.size() > 9) return ParseUnsignedLongNarrow(cell);
  uint32_t value = 0;
  for (const char c : cell) {
    if (c < '0' || c > '9') return ParseUnsignedLongNarrow(cell);
    value = value * 10 + static_cast<uint32_t>(c - '0');
  }
  return value;
}

// An empty cell reads as 0, as the number reader has it, without a call.
inline double ReadNumber(std::string_view cell) { return cell.empty() ? 0.0 : ParseDoubleNarrow(cell); }

// Asks for the cache lines of the `size` bytes at `p`, to be written.
inline void PrefetchForWrite(const void* p, size_t size) {
  for (size_t at = 0; at < size; at += 64) __builtin_prefetch(static_cast<const char*>(p) + at, 1);
}

// Rows per chunk of a big table.
inline constexpr size_t kRowsPerChunk = 2048;
s_string DecodeText(std::string_view cell, int code_page);
// The cell byte for byte, each byte one character.
s_string RawBytesText(std::string_view cell);

}  // namespace xer_detail

template <auto Member>
constexpr XerColumn<xer_detail::RecordOf<Member>> Id(std::string_view name) {
  return {name, [](auto& r, std::string_view cell, const XerReadContext&) {
            auto& f = r.*Member;
            f.value = xer_detail::ReadId(cell);
            f.is_null = false;
          }};
}

template <auto Member>
constexpr XerColumn<xer_detail::RecordOf<Member>> Integer(std::string_view name) {
  return {name, [](auto& r, std::string_view cell, const XerReadContext&) {
            auto& f = r.*Member;
            f.value = cell.empty() ? 0 : ParseLongNarrow(cell);
            f.is_null = f.is_blank = cell.empty();
          }};
}

template <auto Member>
constexpr XerColumn<xer_detail::RecordOf<Member>> Number(std::string_view name) {
  return {name, [](auto& r, std::string_view cell, const XerReadContext&) {
            auto& f = r.*Member;
            f.value = xer_detail::ReadNumber(cell);
            f.is_null = f.is_blank = cell.empty();
          }};
}

// An empty cell leaves the field as the record built it.
template <auto Member>
constexpr XerColumn<xer_detail::RecordOf<Member>> NumberKeepEmpty(std::string_view name) {
  return {name, [](auto& r, std::string_view cell, const XerReadContext&) {
            if (cell.empty()) return;
            auto& f = r.*Member;
            f.value = xer_detail::ReadNumber(cell);
            f.is_null = f.is_blank = false;
          }};
}

template <auto Member>
constexpr XerColumn<xer_detail::RecordOf<Member>> Cost(std::string_view name) {
  return {name, [](auto& r, std::string_view cell, const XerReadContext&) {
            r.*Member = s_cost(xer_detail::ReadNumber(cell));
          }};
}

template <auto Member>
constexpr XerColumn<xer_detail::RecordOf<Member>> Percent(std::string_view name) {
  return {name, [](auto& r, std::string_view cell, const XerReadContext&) {
            auto& f = r.*Member;
            f.value = xer_detail::ReadNumber(cell);
            f.is_null = false;
          }};
}

template <auto Member>
constexpr XerColumn<xer_detail::RecordOf<Member>> Hours(std::string_view name) {
  return {name, [](auto& r, std::string_view cell, const XerReadContext&) {
            s_dur& f = r.*Member;
            f = s_dur(xer_detail::ReadNumber(cell));
          }};
}

// An empty cell gives 0 with the null and blank flags set.
template <auto Member>
constexpr XerColumn<xer_detail::RecordOf<Member>> HoursNullEmpty(std::string_view name) {
  return {name, [](auto& r, std::string_view cell, const XerReadContext&) {
            s_dur& f = r.*Member;
            f = cell.empty() ? s_dur() : s_dur(xer_detail::ReadNumber(cell));
          }};
}

template <auto Member, int32_t Kind>
constexpr XerColumn<xer_detail::RecordOf<Member>> Quantity(std::string_view name) {
  return {name, [](auto& r, std::string_view cell, const XerReadContext&) {
            s_unit& f = r.*Member;
            f = s_unit(xer_detail::ReadNumber(cell), Kind);
            f.is_blank = cell.empty();
          }};
}

template <auto Member>
constexpr XerColumn<xer_detail::RecordOf<Member>> Flag(std::string_view name) {
  return {name, [](auto& r, std::string_view cell, const XerReadContext&) {
            const s_bool read(cell);
            auto& f = r.*Member;
            f.value = read.value;
            f.is_null = read.is_null;
          }};
}

template <auto Member>
constexpr XerColumn<xer_detail::RecordOf<Member>> Enum(std::string_view name) {
  return {name, [](auto& r, std::string_view cell, const XerReadContext&) {
            using Field = typename xer_detail::MemberPointer<decltype(Member)>::Field;
            const Field read(cell);
            auto& f = r.*Member;
            f.code = read.code;
            f.is_null = read.is_null;
          }};
}

template <auto Member>
constexpr XerColumn<xer_detail::RecordOf<Member>> Text(std::string_view name) {
  return {name, [](auto& r, std::string_view cell, const XerReadContext& context) {
            r.*Member = xer_detail::DecodeText(cell, context.code_page);
          }};
}

template <auto Member>
constexpr XerColumn<xer_detail::RecordOf<Member>> RawText(std::string_view name) {
  return {name, [](auto& r, std::string_view cell, const XerReadContext&) {
            r.*Member = xer_detail::RawBytesText(cell);
          }};
}

template <auto Member>
constexpr XerColumn<xer_detail::RecordOf<Member>> HtmlText(std::string_view name) {
  return {name, [](auto& r, std::string_view cell, const XerReadContext& context) {
            s_string& f = r.*Member;
            if (xer_detail::IsHtmlPlaceholder(cell)) {
              f = s_string();
              return;
            }
            f = s_string(ConvertHtmlToText(xer_detail::DecodeText(cell, context.code_page).text, true));
          }};
}

template <auto Member>
constexpr XerColumn<xer_detail::RecordOf<Member>> Date(std::string_view name) {
  return {name, [](auto& r, std::string_view cell, const XerReadContext&) {
            if (cell.empty()) return;
            r.*Member = s_date(cell, s_date::kXerForm);
          }};
}

template <auto Member>
constexpr XerColumn<xer_detail::RecordOf<Member>> Hour(std::string_view name) {
  return {name, [](auto& r, std::string_view cell, const XerReadContext&) { r.*Member = s_hour(cell); }};
}

template <typename Record>
constexpr XerColumn<Record> Custom(std::string_view name,
                                   void (*store)(Record&, std::string_view, const XerReadContext&)) {
  return {name, store};
}

template <typename Record>
constexpr XerColumn<Record> Ignored(std::string_view name) {
  return {name, [](Record&, std::string_view, const XerReadContext&) {}};
}

// Reads every row of `table` into a new record of `document`'s list of
// `Made` (the class the columns name, or the list's class derived from it),
// storing each cell by the column of its field name; unknown columns are
// skipped. The records are made at once, in file order, and their cells are
// stored by chunks of rows side by side: a store touches its own record only.
template <typename Record, typename Made = Record>
void ReadXerRows(const xer_file& file, xer_table& table, std::span<const XerColumn<Record>> columns,
                 Document& document, const XerReadContext& context) {
  file.split_field_names(table);
  // The stores of the known columns, by position: a row's cells are walked
  // once, unknown columns never looked at.
  struct Known {
    size_t position;
    void (*store)(Record&, std::string_view, const XerReadContext&);
  };
  std::vector<Known> known;
  const size_t field_count = table.field_names.size();
  table.field_known.assign(field_count, 0);
  for (size_t k = 0; k < field_count; ++k)
    for (const auto& column : columns)
      if (column.name == table.field_names[k]) {
        known.push_back({k, column.store});
        table.field_known[k] = 1;
        break;
      }
  // A table none of whose fields is known makes no records: the load lists it as skipped.
  if (known.empty()) return;
  const size_t row_count = table.rows.size();
  std::vector<Made*> records;
  document.template CreateRecords<Made>(row_count, records);
  if (field_count == 0) return;
  const std::string_view data = file.data();
  // Every kind copies what it keeps, so the rows read are given back as the
  // table goes: the file's pages leave while the records grow.
  platform::ParallelForRanges(row_count, xer_detail::kRowsPerChunk, [&](size_t begin, size_t end) {
    std::vector<std::string_view> cells(field_count);
    for (size_t r = begin; r < end; ++r) {
      // The records were made a while ago and have left the caches: the
      // next one is asked for while this one is stored.
      if (r + 1 < end) xer_detail::PrefetchForWrite(records[r + 1], sizeof(Made));
      Record& record = *records[r];
      const size_t count =
          xer_detail::SplitRowCells(data, size_t{table.rows[r].row_offset} + 3, field_count, cells.data());
      for (const Known& column : known) {
        if (column.position >= count) break;
        column.store(record, cells[column.position], context);
      }
    }
    file.release_rows(table, begin, end);
  });
}

}  // namespace primavera::document
