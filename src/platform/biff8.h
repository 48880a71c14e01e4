#pragma once
// What the two BIFF8 workbook codecs share (the spreadsheet-export reader and
// the update-workbook records): record codes, little-endian fields, RK
// numbers, and the decoding of BIFF8 strings whose characters may run on
// across CONTINUE records.
//
// Compressed (8-bit) characters are ISO 8859-1: each byte is the code point
// of the same value, whatever the process locale is.

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform::biff8 {

// Record codes.
inline constexpr uint16_t kFormula = 0x0006;
inline constexpr uint16_t kEof = 0x000A;
inline constexpr uint16_t kDateMode = 0x0022;
inline constexpr uint16_t kFilePass = 0x002F;
inline constexpr uint16_t kFont = 0x0031;
inline constexpr uint16_t kTable = 0x0036;
inline constexpr uint16_t kContinue = 0x003C;
inline constexpr uint16_t kWindow1 = 0x003D;
inline constexpr uint16_t kColInfo = 0x007D;
inline constexpr uint16_t kBoundSheet = 0x0085;
inline constexpr uint16_t kShrFmla = 0x00BC;
inline constexpr uint16_t kMulRk = 0x00BD;
inline constexpr uint16_t kMulBlank = 0x00BE;
inline constexpr uint16_t kRString = 0x00D6;
inline constexpr uint16_t kDbCell = 0x00D7;
inline constexpr uint16_t kXf = 0x00E0;
inline constexpr uint16_t kMergedCells = 0x00E5;
inline constexpr uint16_t kSst = 0x00FC;
inline constexpr uint16_t kLabelSst = 0x00FD;
inline constexpr uint16_t kExtSst = 0x00FF;
inline constexpr uint16_t kDimensions = 0x0200;
inline constexpr uint16_t kBlank = 0x0201;
inline constexpr uint16_t kNumber = 0x0203;
inline constexpr uint16_t kLabel = 0x0204;
inline constexpr uint16_t kBoolErr = 0x0205;
inline constexpr uint16_t kString = 0x0207;
inline constexpr uint16_t kRow = 0x0208;
inline constexpr uint16_t kIndex = 0x020B;
inline constexpr uint16_t kArray = 0x0221;
inline constexpr uint16_t kWindow2 = 0x023E;
inline constexpr uint16_t kRk = 0x027E;
inline constexpr uint16_t kStyle = 0x0293;
inline constexpr uint16_t kFormat = 0x041E;
inline constexpr uint16_t kShrFmla1 = 0x04BC;
inline constexpr uint16_t kBof = 0x0809;

// BOF versions and substream types.
inline constexpr uint16_t kBiff8 = 0x0600;
inline constexpr uint16_t kGlobalsSubstream = 0x0005;
inline constexpr uint16_t kWorksheetSubstream = 0x0010;

// The most data bytes one record part holds.
inline constexpr uint32_t kMaxPartData = 8224;

// The size of a sheet.
inline constexpr uint32_t kMaxRows = 65536;
inline constexpr uint32_t kMaxColumns = 256;

inline uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline uint32_t ReadU32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
inline double ReadF64(const uint8_t* p) {
  uint64_t bits = 0;
  for (int k = 7; k >= 0; --k) bits = bits << 8 | p[k];
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}
inline void WriteU16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void WriteU32(uint8_t* p, uint32_t v) {
  for (int k = 0; k < 4; ++k) p[k] = static_cast<uint8_t>(v >> (8 * k));
}
inline void WriteF64(uint8_t* p, double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  for (int k = 0; k < 8; ++k) p[k] = static_cast<uint8_t>(bits >> (8 * k));
}

// The number an RK value stands for.
double DecodeRk(uint32_t rk);

// The bytes of a record and of the CONTINUE records after it, read as one
// run. Every read fails at the end rather than reading past it.
class RecordParts {
 public:
  RecordParts() = default;
  explicit RecordParts(std::vector<std::span<const uint8_t>> parts) : parts_(std::move(parts)) {}

  bool Byte(uint8_t& value);
  bool Word(uint16_t& value);
  bool Long(uint32_t& value);
  bool Skip(uint64_t count);
  // `count` characters, one or two bytes each, as UTF-16 code units. A
  // string's characters that go on in the next part start there with a
  // fresh option byte; `any_wide` is set when some part held 16-bit ones.
  bool Units(uint32_t count, bool wide, std::u16string& out, bool& any_wide);
  bool AtEnd() { return !Settle(); }

 private:
  bool Settle();

  std::vector<std::span<const uint8_t>> parts_;
  size_t part_ = 0;
  size_t pos_ = 0;
};

// A string as BIFF8 stores it: the characters as UTF-16 code units (8-bit
// ones widened as ISO 8859-1), and its header.
struct BiffString {
  std::u16string units;
  uint8_t options = 0;   // as read from the string's own header
  uint16_t runs = 0;     // rich-text runs (skipped)
  uint32_t extended = 0; // bytes of the phonetic block (skipped)
  bool any_wide = false; // some of the characters were stored 16-bit
};

// Count (8-bit when `short_count`, else 16-bit), option byte, optional
// run count and extension size, characters, runs, extension.
bool ReadBiffString(RecordParts& in, bool short_count, BiffString& out);
// The same for a string at `offset` of one record's data.
bool ReadBiffString(std::span<const uint8_t> data, size_t offset, bool short_count, BiffString& out);

// UTF-16 code units as UTF-8 and as UTF-32 wide text; a lone surrogate
// becomes U+FFFD.
void AppendUtf8(std::string& out, std::u16string_view units);
std::wstring WideFromUnits(std::u16string_view units);
// Wide text as UTF-16 code units (characters beyond the BMP as pairs).
std::u16string UnitsFromWide(std::wstring_view text);

}  // namespace platform::biff8
