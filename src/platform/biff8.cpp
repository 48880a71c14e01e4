/*
 * Decodes RK numbers and strings from record bytes that may be split over several parts, and
 * converts UTF-16 units to UTF-8 and to and from wide text. The reads share one cursor, part_ and
 * pos_, which moves forward and is not put back when a read fails. ReadBiffString takes the header
 * with Byte, Word and Long, hands the characters to Units, then skips the trailing blocks.
 */
#include "platform/biff8.h"

#include <algorithm>

#include "platform/utf8.h"

namespace platform::biff8 {

double DecodeRk(uint32_t rk) {
  double value;
  // Bit 1 marks a signed 30-bit integer and bit 0 a division by 100: 0xC0E7 has both set, so 12345
  // becomes 123.45.
  if (rk & 2) {
    value = static_cast<double>(static_cast<int32_t>(rk) >> 2);
  } else {
    // The 30 value bits are the top of a double whose low 34 bits are zero, so 0x3FF00000 reads as
    // 1.0.
    const uint64_t bits = uint64_t{rk & 0xFFFFFFFCu} << 32;
    std::memcpy(&value, &bits, sizeof value);
  }
  return (rk & 1) ? value / 100 : value;
}

bool RecordParts::Settle() {
  // Looping passes over empty parts too. Byte settles before it reads, not after, which leaves a
  // part's end visible to Units.
  while (part_ < parts_.size() && pos_ == parts_[part_].size()) {
    ++part_;
    pos_ = 0;
  }
  return part_ < parts_.size();
}

bool RecordParts::Byte(uint8_t& value) {
  if (!Settle()) return false;
  value = parts_[part_][pos_++];
  return true;
}

bool RecordParts::Word(uint16_t& value) {
  uint8_t a, b;
  // Going byte by byte lets a field straddle two parts.
  if (!Byte(a) || !Byte(b)) return false;
  value = static_cast<uint16_t>(a | b << 8);
  return true;
}

bool RecordParts::Long(uint32_t& value) {
  uint16_t a, b;
  if (!Word(a) || !Word(b)) return false;
  value = uint32_t{a} | uint32_t{b} << 16;
  return true;
}

bool RecordParts::Skip(uint64_t count) {
  while (count > 0) {
    if (!Settle()) return false;
    const uint64_t here = std::min<uint64_t>(count, parts_[part_].size() - pos_);
    pos_ += static_cast<size_t>(here);
    count -= here;
  }
  return true;
}

bool RecordParts::Units(uint32_t count, bool wide, std::u16string& out, bool& any_wide) {
  if (wide) any_wide = true;
  out.reserve(out.size() + std::min<uint32_t>(count, 8224));
  for (uint32_t k = 0; k < count; ++k) {
    // Settle would step into the next part without treating its first byte as options, so the
    // boundary is handled here.
    if (part_ >= parts_.size()) return false;
    if (pos_ == parts_[part_].size()) {
      // Characters go on in the next part, after its own option byte.
      if (part_ + 1 >= parts_.size()) return false;
      ++part_;
      pos_ = 0;
      if (parts_[part_].empty()) return false;
      wide = (parts_[part_][pos_++] & 1) != 0;
      if (wide) any_wide = true;
    }
    const std::span<const uint8_t> here = parts_[part_];
    char16_t unit = here[pos_++];
    if (wide) {
      if (pos_ == here.size()) return false;
      unit = static_cast<char16_t>(unit | here[pos_++] << 8);
    }
    out.push_back(unit);
  }
  return true;
}

// Units are appended, and runs and extended keep their old values when their option bits are
// clear, so pass a fresh BiffString.
bool ReadBiffString(RecordParts& in, bool short_count, BiffString& out) {
  uint32_t count = 0;
  if (short_count) {
    uint8_t c;
    if (!in.Byte(c)) return false;
    count = c;
  } else {
    uint16_t c;
    if (!in.Word(c)) return false;
    count = c;
  }
  if (!in.Byte(out.options)) return false;
  if ((out.options & 0x08) && !in.Word(out.runs)) return false;
  if ((out.options & 0x04) && !in.Long(out.extended)) return false;
  return in.Units(count, (out.options & 1) != 0, out.units, out.any_wide) && in.Skip(uint64_t{out.runs} * 4) &&
         in.Skip(out.extended);
}

bool ReadBiffString(std::span<const uint8_t> data, size_t offset, bool short_count, BiffString& out) {
  if (offset > data.size()) return false;
  RecordParts in({data.subspan(offset)});
  return ReadBiffString(in, short_count, out);
}

namespace {

// Calls `emit` with each code point of the units, pairs joined.
template <typename Emit>
void ForEachCodePoint(std::u16string_view units, Emit&& emit) {
  for (size_t k = 0; k < units.size(); ++k) {
    const uint32_t unit = units[k];
    if (unit >= 0xD800 && unit <= 0xDBFF && k + 1 < units.size() && units[k + 1] >= 0xDC00 &&
        units[k + 1] <= 0xDFFF) {
      // For example, D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      emit(0x10000 + ((unit - 0xD800) << 10) + (uint32_t{units[k + 1]} - 0xDC00));
      ++k;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      emit(0xFFFD);
    } else {
      emit(unit);
    }
  }
}

}  // namespace

void AppendUtf8(std::string& out, std::u16string_view units) {
  ForEachCodePoint(units, [&](uint32_t cp) { AppendCodePointUtf8(out, cp); });
}

std::wstring WideFromUnits(std::u16string_view units) {
  std::wstring out;
  out.reserve(units.size());
  ForEachCodePoint(units, [&](uint32_t cp) { out.push_back(static_cast<wchar_t>(cp)); });
  return out;
}

std::u16string UnitsFromWide(std::wstring_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (const wchar_t ch : text) {
    uint32_t cp = static_cast<uint32_t>(ch);
    // Surrogate values are replaced before the split below, so the surrogates in the result come
    // only from its pairs.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

}  // namespace platform::biff8
