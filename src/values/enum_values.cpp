#include "values/enum_values.h"

#include <array>
#include <cstdint>

#include "values/translator.h"

namespace primavera {

namespace {

// Bytes against wide text, each byte read as the character of its code
// point: exact for ASCII and for the accented letters the tables hold.
bool BytesEqual(std::string_view bytes, std::wstring_view text) {
  if (bytes.size() != text.size()) return false;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (static_cast<uint32_t>(text[i]) != static_cast<unsigned char>(bytes[i])) return false;
  }
  return true;
}

}  // namespace

const EnumCode* FindEnumWord(const EnumTable& table, std::string_view bytes) {
  if (bytes.empty()) return nullptr;
  // A column of a file repeats a few words: the row last found by its word
  // in each table is tried first. The answer depends on the table and the
  // bytes alone, so the same bytes find the same row.
  struct LastFound {
    const EnumTable* table = nullptr;
    const EnumCode* row = nullptr;
  };
  thread_local std::array<LastFound, 32> last_found;
  LastFound& last = last_found[(reinterpret_cast<uintptr_t>(&table) >> 4) % last_found.size()];
  if (last.table == &table && last.row->word == bytes) return last.row;
  for (const EnumCode& row : table.codes) {
    if (!row.word.empty() && row.word == bytes) {
      last = {&table, &row};
      return &row;
    }
    for (std::wstring_view name : row.names) {
      if (name.empty()) break;
      if (BytesEqual(bytes, name)) return &row;
    }
  }
  return nullptr;
}

const EnumCode* FindEnumWord(const EnumTable& table, std::wstring_view text) {
  if (text.empty()) return nullptr;
  for (const EnumCode& row : table.codes) {
    if (!row.word.empty() && BytesEqual(row.word, text)) return &row;
    for (std::wstring_view name : row.names) {
      if (name.empty()) break;
      if (name == text) return &row;
    }
  }
  return nullptr;
}

const EnumCode* FindEnumCode(const EnumTable& table, int32_t code) {
  for (const EnumCode& row : table.codes) {
    if (row.code == code) return &row;
  }
  return nullptr;
}

std::wstring EnumDisplayText(const EnumTable& table, int32_t code) {
  const EnumCode* row = FindEnumCode(table, code);
  if (!row) return std::wstring();
  std::wstring text = row->text_id ? GetText(row->text_id) : std::wstring();
  text += row->fixed_text;
  return text;
}

int32_t EnumRank(const EnumTable& table, int32_t code) {
  const EnumCode* row = FindEnumCode(table, code);
  return row ? row->rank : table.missing_rank;
}

}  // namespace primavera
