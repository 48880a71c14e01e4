/*
 * Turns the records of a BIFF8 stream into typed fields and back, for the workbook globals and for
 * a worksheet. Reading goes down in layers: a substream's Read peeks at the next code, hands the
 * bytes to the matching record, and that record has ReadRecordBytes join its CONTINUE parts before
 * its fields are parsed. A result of 0 means "not read", and the substream loops then step over
 * the record as a plain one. Writing goes in two steps: GetSize tells the caller how large a
 * buffer to provide, then Write fills it without checking its end, so both must count the same
 * records.
 */
#include "progress/biff/biff_records.h"

#include <algorithm>

#include "platform/biff8.h"

namespace XlsBiff {

namespace b8 = platform::biff8;
using b8::ReadU16;
using b8::ReadU32;
using b8::WriteU16;
using b8::WriteU32;

// ---- Record layer ---------------------------------------------------------------

int PeekCode(std::span<const uint8_t> bytes) { return bytes.size() >= 4 ? ReadU16(bytes.data()) : -1; }

// Joins a record and the CONTINUE records after it into one block and returns the bytes taken from
// the stream, headers included. offsets gets the place in the joined data where each CONTINUE part
// begins. A record of 10 data bytes followed by a CONTINUE of 5 gives 15 bytes of data, offsets
// {10} and a result of 4 + 10 + 4 + 5 = 23. Either pointer may be null when only the length is
// wanted.
uint32_t ReadRecordBytes(std::span<const uint8_t> bytes, uint16_t& code, std::vector<uint8_t>* data,
                         std::vector<uint32_t>* offsets) {
  if (bytes.size() < 4) return 0;
  code = ReadU16(bytes.data());
  size_t size = ReadU16(bytes.data() + 2);
  // The size is known to be at least 4 here, so the subtraction cannot wrap; adding 4 to the
  // record's size instead is not needed.
  if (bytes.size() - 4 < size) return 0;
  if (data) data->assign(bytes.begin() + 4, bytes.begin() + 4 + static_cast<ptrdiff_t>(size));
  if (offsets) offsets->clear();
  size_t pos = 4 + size;
  uint32_t data_size = static_cast<uint32_t>(size);
  // A stream is below 4 GiB (its size is read as 32 bits), so the sizes fit.
  while (bytes.size() - pos >= 4 && ReadU16(bytes.data() + pos) == b8::kContinue) {
    const size_t part = ReadU16(bytes.data() + pos + 2);
    // A cut-off CONTINUE makes the whole record fail, although data and offsets already hold the
    // parts before it. Callers have to go by the result, not by what the vectors contain.
    if (bytes.size() - pos - 4 < part) return 0;
    if (offsets) offsets->push_back(data_size);
    if (data) data->insert(data->end(), bytes.begin() + static_cast<ptrdiff_t>(pos + 4),
                           bytes.begin() + static_cast<ptrdiff_t>(pos + 4 + part));
    data_size += static_cast<uint32_t>(part);
    pos += 4 + part;
  }
  return static_cast<uint32_t>(pos);
}

// Gives the stream size of a record whose data is data_size bytes long: the data plus 4 header
// bytes a part. Two offsets mean three parts, so 12 bytes of headers. Without offsets the data is
// cut into full parts, and an empty record still costs one header. It has to agree with
// WriteRecordParts, which fills the space reserved by this count.
uint32_t RecordPartsSize(uint32_t data_size, const std::vector<uint32_t>& offsets) {
  if (!offsets.empty()) return data_size + 4 * static_cast<uint32_t>(offsets.size() + 1);
  const uint32_t parts = data_size == 0 ? 1 : (data_size + b8::kMaxPartData - 1) / b8::kMaxPartData;
  return data_size + 4 * parts;
}

// Writes the data as one record with CONTINUE parts, cut at the given offsets or, when there are
// none, wherever a part is full. Only the first part carries the record's own code. out must have
// room for RecordPartsSize bytes.
uint32_t WriteRecordParts(uint16_t code, std::span<const uint8_t> data, const std::vector<uint32_t>& offsets,
                          uint8_t* out) {
  uint8_t* p = out;
  auto part = [&](uint16_t part_code, size_t from, size_t to) {
    WriteU16(p, part_code);
    WriteU16(p + 2, static_cast<uint16_t>(to - from));
    if (to > from) std::memcpy(p + 4, data.data() + from, to - from);
    p += 4 + (to - from);
  };
  if (offsets.empty()) {
    size_t from = 0;
    // The body runs once even for empty data, so that such a record still gets its header.
    do {
      const size_t to = std::min<size_t>(data.size(), from + b8::kMaxPartData);
      part(from == 0 ? code : b8::kContinue, from, to);
      from = to;
    } while (from < data.size());
  } else {
    size_t from = 0;
    for (size_t k = 0; k <= offsets.size(); ++k) {
      // Offsets beyond the data are pulled back to its end, and one that lies behind the previous
      // cut gives an empty part. With 15 bytes of data and offsets {10, 20} the parts hold 10, 5
      // and 0 bytes, 27 bytes with headers, which is what RecordPartsSize counts.
      const size_t to = k < offsets.size() ? std::min<size_t>(offsets[k], data.size()) : data.size();
      part(k == 0 ? code : b8::kContinue, from, std::max(from, to));
      from = std::max(from, to);
    }
  }
  return static_cast<uint32_t>(p - out);
}

// A record whose bytes are complete but whose fields do not parse also gives 0. Its code, data and
// offsets have been replaced by then, so after a failure the object no longer holds its former
// content.
uint32_t Record::Read(std::span<const uint8_t> bytes) {
  const uint32_t consumed = ReadRecordBytes(bytes, code, &data, &continue_offsets);
  if (consumed == 0) return 0;
  return ParseFields() ? consumed : 0;
}

uint32_t Record::GetDataSize() { return static_cast<uint32_t>(data.size()); }

uint32_t Record::GetRecordSize() { return RecordPartsSize(GetDataSize(), continue_offsets); }

// StoreFields writes into data by index, so data must have its final length first. resize keeps
// the bytes that were read and adds zeros, which lets bytes that no field covers survive a round
// trip as long as the size still includes them. The offsets kept from reading cut the record where
// it was cut before.
uint32_t Record::Write(uint8_t* out) {
  data.resize(GetDataSize());
  StoreFields();
  return WriteRecordParts(code, data, continue_offsets, out);
}

// ---- Texts -------------------------------------------------------------------------

namespace {

std::wstring WidenLatin1(std::string_view bytes) {
  std::wstring out(bytes.size(), L'\0');
  // The step through unsigned char stops bytes from 0x80 up being sign-extended: 0xE9 has to
  // become 0x00E9, not 0xFFE9.
  for (size_t k = 0; k < bytes.size(); ++k) out[k] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[k]));
  return out;
}

// Holds what was read: narrow when every character was stored 8-bit or
// fits in 8 bits, so that no character is lost.
template <typename Text>
void HoldRead(Text& text, const b8::BiffString& read) {
  const bool fits = std::all_of(read.units.begin(), read.units.end(), [](char16_t u) { return u < 0x100; });
  // Text stored as 16-bit stays wide even if its characters would fit in 8 bits. Bit 0 of options
  // is set to match, and the other form is emptied so that just one of them holds characters.
  if ((read.options & 1) || !fits) {
    text.wide = b8::WideFromUnits(read.units);
    text.narrow.clear();
    text.options = static_cast<uint8_t>(read.options | 1);
  } else {
    text.narrow.assign(read.units.begin(), read.units.end());
    text.wide.clear();
    text.options = read.options;
  }
}

// Writes the characters of a text (UTF-16LE when wide); returns the bytes.
uint32_t WriteCharacters(uint8_t* out, bool wide, const std::wstring& wide_text, const std::string& narrow,
                         size_t limit) {
  // The limit counts characters, or UTF-16 units for wide text, not bytes: a limit of 255 lets up
  // to 510 bytes through when wide.
  if (!wide) {
    const size_t n = std::min(narrow.size(), limit);
    std::memcpy(out, narrow.data(), n);
    return static_cast<uint32_t>(n);
  }
  const std::u16string units = b8::UnitsFromWide(wide_text);
  const size_t n = std::min(units.size(), limit);
  for (size_t k = 0; k < n; ++k) WriteU16(out + 2 * k, units[k]);
  return static_cast<uint32_t>(2 * n);
}

// Counts the UTF-16 units a text will take without converting it. Where wchar_t has 32 bits, a
// character such as U+1F600 counts as 2, for its surrogate pair; where it has 16 bits, the pair is
// already two elements of 1 each. The result must match the length UnitsFromWide gives, since
// sizes are computed from one and bytes written from the other.
size_t UnitCount(const std::wstring& wide) {
  size_t n = 0;
  for (const wchar_t ch : wide) n += static_cast<uint32_t>(ch) >= 0x10000 && static_cast<uint32_t>(ch) <= 0x10FFFF ? 2 : 1;
  return n;
}

}  // namespace

void ShortText::SetWide(std::wstring_view text) {
  wide.assign(text);
  narrow.clear();
  options = 1;
}
void ShortText::SetNarrow(std::string_view bytes) {
  narrow.assign(bytes);
  wide.clear();
  options = 0;
}
std::wstring ShortText::Widened() const { return IsWide() ? wide : WidenLatin1(narrow); }

// Returns the bytes the text took: a count byte, an options byte and the characters. The width
// comes from the options that were read, not from the form now held. Five 16-bit characters take 2
// + 10 = 12 bytes. An empty text still takes 2, so 0 can only mean failure.
uint32_t ShortText::Read(std::span<const uint8_t> bytes) {
  b8::BiffString read;
  b8::RecordParts in({bytes});
  if (!b8::ReadBiffString(in, true, read)) return 0;
  HoldRead(*this, read);
  return 2 + static_cast<uint32_t>(read.units.size()) * ((read.options & 1) ? 2 : 1);
}

// The count is a single byte, so longer text is cut at 255 units, here and in Write alike. A
// narrow text of 300 characters gives 257 bytes.
uint32_t ShortText::GetSize() const {
  return 2 + static_cast<uint32_t>(IsWide() ? 2 * std::min<size_t>(UnitCount(wide), 255) : std::min<size_t>(narrow.size(), 255));
}

uint32_t ShortText::Write(uint8_t* out) const {
  const size_t count = std::min<size_t>(IsWide() ? UnitCount(wide) : narrow.size(), 255);
  out[0] = static_cast<uint8_t>(count);
  out[1] = options;
  return 2 + WriteCharacters(out + 2, IsWide(), wide, narrow, count);
}

// The formatting runs and extended data belonged to the text being replaced, so their counts go
// back to 0 with it.
void LongText::SetWide(std::wstring_view text) {
  wide.assign(text);
  narrow.clear();
  options = 1;
  runs = 0;
  extended = 0;
}
void LongText::SetNarrow(std::string_view bytes) {
  narrow.assign(bytes);
  wide.clear();
  options = 0;
  runs = 0;
  extended = 0;
}
std::wstring LongText::Widened() const { return IsWide() ? wide : WidenLatin1(narrow); }

// The count field is 16 bits wide, which limits a text to 65535 units. The shared string table and
// GetSize both build on this byte count, so the cut is the same wherever the text is measured or
// written.
uint32_t LongText::CharacterBytes() const {
  return static_cast<uint32_t>(IsWide() ? 2 * std::min<size_t>(UnitCount(wide), 65535)
                                        : std::min<size_t>(narrow.size(), 65535));
}

uint32_t LongText::GetSize() const { return 3 + CharacterBytes(); }

// Returns the full length in the source, including what is not kept as text: the optional run
// count (2 bytes) and extended size (4 bytes), then 4 bytes a run and the extended data. Three
// 16-bit characters with two runs take 3 + 2 + 6 + 8 = 19 bytes.
uint32_t LongText::Read(std::span<const uint8_t> bytes) {
  b8::BiffString read;
  b8::RecordParts in({bytes});
  if (!b8::ReadBiffString(in, false, read)) return 0;
  HoldRead(*this, read);
  runs = read.runs;
  extended = read.extended;
  return 3 + ((read.options & 0x08) ? 2 : 0) + ((read.options & 0x04) ? 4 : 0) +
         static_cast<uint32_t>(read.units.size()) * ((read.options & 1) ? 2 : 1) + 4u * runs + extended;
}

uint32_t LongText::Write(uint8_t* out) const {
  const uint32_t bytes = CharacterBytes();
  WriteU16(out, static_cast<uint16_t>(IsWide() ? bytes / 2 : bytes));
  // Only the width bit is written. Passing on the flags for runs or extended data would make a
  // reader expect bytes after the characters that are not written here.
  out[2] = IsWide() ? 1 : 0;
  return 3 + WriteCharacters(out + 3, IsWide(), wide, narrow, IsWide() ? bytes / 2 : bytes);
}

// ---- Substreams ------------------------------------------------------------------

BOF::BOF(uint16_t substream_type) : Record(0x0809), type(substream_type) {}

bool BOF::ParseFields() {
  // Just the first 8 bytes are looked at; a longer BOF is accepted. The type found in the stream
  // replaces the one given to the constructor.
  if (data.size() < 8) return false;
  version = ReadU16(&data[0]);
  type = ReadU16(&data[2]);
  build = ReadU16(&data[4]);
  year = ReadU16(&data[6]);
  return true;
}

void BOF::StoreFields() {
  WriteU16(&data[0], version);
  WriteU16(&data[2], type);
  WriteU16(&data[4], build);
  WriteU16(&data[6], year);
}

// ---- Globals records -----------------------------------------------------------

Workbook::Window1::Window1() : Record(0x003D), words{120, 120, 15135, 9300, 0x0038, 0, 0, 1, 600} {}

bool Workbook::Window1::ParseFields() {
  if (data.size() < 18) return false;
  for (int k = 0; k < 9; ++k) words[k] = ReadU16(&data[2 * k]);
  return true;
}
void Workbook::Window1::StoreFields() {
  for (int k = 0; k < 9; ++k) WriteU16(&data[2 * k], words[k]);
}

Workbook::Font::Font() : Record(0x0031) { name.SetWide(L"Arial"); }

bool Workbook::Font::ParseFields() {
  // 16 is the 14 fixed bytes plus the shortest possible name, a count byte and an options byte.
  if (data.size() < 16) return false;
  height = ReadU16(&data[0]);
  options = ReadU16(&data[2]);
  colour = ReadU16(&data[4]);
  weight = ReadU16(&data[6]);
  escapement = ReadU16(&data[8]);
  underline = data[10];
  family = data[11];
  charset = data[12];
  reserved = data[13];
  return name.Read(std::span<const uint8_t>(data).subspan(14)) != 0;
}

// data must already reach 14 + name.GetSize() bytes, because the name is written straight into it
// behind the fixed fields.
void Workbook::Font::StoreFields() {
  WriteU16(&data[0], height);
  WriteU16(&data[2], options);
  WriteU16(&data[4], colour);
  WriteU16(&data[6], weight);
  WriteU16(&data[8], escapement);
  data[10] = underline;
  data[11] = family;
  data[12] = charset;
  data[13] = reserved;
  name.Write(&data[14]);
}

Workbook::Format::Format() : Record(0x041E) { text.SetWide(L"General"); }

bool Workbook::Format::ParseFields() {
  // 5 is the index word plus the 3 bytes an empty long text takes.
  if (data.size() < 5) return false;
  index = ReadU16(&data[0]);
  return text.Read(std::span<const uint8_t>(data).subspan(2)) != 0;
}
void Workbook::Format::StoreFields() {
  WriteU16(&data[0], index);
  text.Write(&data[2]);
}

Workbook::XF::XF() : Record(0x00E0) {}

// The fields are picked out one at a time by offset. The two 32-bit values start at bytes 10 and
// 14, where a struct laid over the data would normally have padding and so be misread.
bool Workbook::XF::ParseFields() {
  if (data.size() < 20) return false;
  font = ReadU16(&data[0]);
  format = ReadU16(&data[2]);
  type_protection = ReadU16(&data[4]);
  alignment = data[6];
  rotation = data[7];
  indent = data[8];
  used_attributes = data[9];
  border_lines = ReadU32(&data[10]);
  border_colours = ReadU32(&data[14]);
  fill = ReadU16(&data[18]);
  return true;
}
void Workbook::XF::StoreFields() {
  WriteU16(&data[0], font);
  WriteU16(&data[2], format);
  WriteU16(&data[4], type_protection);
  data[6] = alignment;
  data[7] = rotation;
  data[8] = indent;
  data[9] = used_attributes;
  WriteU32(&data[10], border_lines);
  WriteU32(&data[14], border_colours);
  WriteU16(&data[18], fill);
}

Workbook::Style::Style() : Record(0x0293) {}

bool Workbook::Style::ParseFields() {
  if (data.size() < 2) return false;
  // The first word has to be read before IsBuiltIn() is asked, as the answer decides the shape of
  // the rest: two single bytes for a built-in style, a name for the others. StoreFields makes the
  // same choice, so changing that word changes the record's layout as well.
  xf_word = ReadU16(&data[0]);
  if (IsBuiltIn()) {
    if (data.size() < 4) return false;
    style_number = data[2];
    level = data[3];
    return true;
  }
  return name.Read(std::span<const uint8_t>(data).subspan(2)) != 0;
}
void Workbook::Style::StoreFields() {
  WriteU16(&data[0], xf_word);
  if (IsBuiltIn()) {
    data[2] = style_number;
    data[3] = level;
  } else {
    name.Write(&data[2]);
  }
}

Workbook::BoundSheet::BoundSheet() : Record(0x0085) { name.SetNarrow("Sheet1"); }

bool Workbook::BoundSheet::ParseFields() {
  // 8 is the 6 fixed bytes plus the 2 that an empty short name takes.
  if (data.size() < 8) return false;
  position = ReadU32(&data[0]);
  visibility = data[4];
  sheet_type = data[5];
  return name.Read(std::span<const uint8_t>(data).subspan(6)) != 0;
}
// position is written as it stands, so it must hold the place of the sheet's BOF in the stream
// before the globals are written. It has a fixed width, so the size of the globals can be taken
// first and the positions filled in afterwards.
void Workbook::BoundSheet::StoreFields() {
  WriteU32(&data[0], position);
  data[4] = visibility;
  data[5] = sheet_type;
  name.Write(&data[6]);
}

// ---- Shared strings ------------------------------------------------------------

uint32_t Workbook::SharedStringTable::Read(std::span<const uint8_t> bytes) {
  const uint32_t consumed = ReadRecordBytes(bytes, code, &data, &continue_offsets);
  if (consumed == 0) return 0;
  strings.clear();
  total = unique = 0;
  // A record too short for its two counts still counts as read, leaving an empty table, so the
  // caller moves past it.
  if (data.size() < 8) return consumed;
  total = ReadU32(&data[0]);
  unique = ReadU32(&data[4]);
  // The parts are handed on separately instead of as one block. Where a string's characters run on
  // into a CONTINUE part, that part opens with a width byte of its own, and the reader can only
  // tell it from a character if it knows where the part begins.
  std::vector<std::span<const uint8_t>> parts;
  uint32_t from = 8;
  for (const uint32_t offset : continue_offsets) {
    if (offset > from) parts.emplace_back(data.data() + from, offset - from);
    // A part that begins inside the counts (a first part under 8 bytes).
    from = std::max(from, offset);
  }
  // The last part runs from the final cut to the end, and may be empty. Without any CONTINUE it is
  // everything behind the two counts.
  parts.emplace_back(data.data() + from, data.size() - from);
  b8::RecordParts in(std::move(parts));
  // Every string takes at least three bytes, so the loop ends with the data.
  for (uint32_t k = 0; k < unique && !in.AtEnd(); ++k) {
    b8::BiffString read;
    // A string that cannot be read ends the table. Those before it are kept, while unique still
    // holds the count from the file, so strings may be shorter than unique says.
    if (!b8::ReadBiffString(in, false, read)) break;
    LongText text;
    HoldRead(text, read);
    text.runs = read.runs;
    text.extended = read.extended;
    strings.push_back(std::move(text));
  }
  // What was read is laid out afresh on writing.
  data.clear();
  continue_offsets.clear();
  return consumed;
}

// Lays the strings out over the parts, returns the data size without headers and refills
// continue_offsets. With out null it only measures; with a buffer it also writes, so both passes
// cut at the same places. size is the place reached in the joined data and limit is where the
// current part must end. The two counts are written from the members as they stand, not taken from
// strings, so whoever adds strings has to set them too.
uint32_t Workbook::SharedStringTable::Layout(uint8_t* out) {
  continue_offsets.clear();
  uint32_t size = 8;
  uint32_t limit = b8::kMaxPartData;
  if (out) {
    WriteU32(out, total);
    WriteU32(out + 4, unique);
  }
  std::u16string units;
  for (const LongText& text : strings) {
    const bool wide = text.IsWide();
    const uint32_t n = text.CharacterBytes();
    const uint32_t width = wide ? 2 : 1;
    // The characters as they go into the data.
    const uint8_t* chars = nullptr;
    std::vector<uint8_t> wide_bytes;
    if (out) {
      if (wide) {
        units = b8::UnitsFromWide(text.wide);
        wide_bytes.resize(n);
        // n comes from UnitCount and units from UnitsFromWide; n / 2 stays within units because
        // the two count alike, and is lower where the text was cut at 65535.
        for (uint32_t k = 0; k < n / 2; ++k) WriteU16(&wide_bytes[2 * k], units[k]);
        chars = wide_bytes.data();
      } else {
        chars = reinterpret_cast<const uint8_t*>(text.narrow.data());
      }
    }
    // The count is that of the whole text, even when only some of its characters fit in this part;
    // the reader goes on into the next parts until it has them all.
    auto header = [&](uint32_t at) {
      if (!out) return;
      WriteU16(out + at, static_cast<uint16_t>(n / width));
      out[at + 2] = wide ? 1 : 0;
    };
    const uint32_t end = size + 3 + n;
    if (end <= limit) {
      header(size);
      if (out && n) std::memcpy(out + size + 3, chars, n);
      size = end;
      continue;
    }
    // A text that does not fit is not started in the last few bytes of a part. With limit at 8224
    // and size at 8215 only 9 bytes are left, so a new part begins at 8215. This also ensures that
    // a text split below has room for its 3 header bytes and some characters.
    if (limit - size < 12) {
      continue_offsets.push_back(size);
      limit = size + b8::kMaxPartData;
      if (end <= limit) {
        header(size);
        if (out && n) std::memcpy(out + size + 3, chars, n);
        size = end;
        continue;
      }
    }
    // Split at the part's end, never inside a 16-bit character.
    if (wide && (limit - size) % 2 == 0) --limit;
    header(size);
    // For wide text the distance to limit is odd by now, so taking off the 3 header bytes leaves
    // whole characters: 20 bytes of room were lowered to 19, which gives 16 bytes or 8 characters.
    // The text did not fit, so first is less than n and the loop below runs at least once.
    const uint32_t first = limit - size - 3;
    if (out) std::memcpy(out + size + 3, chars, first);
    continue_offsets.push_back(limit);
    size = limit;
    uint32_t done = first;
    // Each further part spends one byte on repeating the width flag, which leaves 8223 of 8224
    // bytes, or 8222 for wide text so that it ends on a whole character. A narrow text of 20000
    // bytes starting at 8 puts 8213 bytes in the first part, 8223 in the second and 3564 in the
    // third; the parts begin at 0, 8224 and 16448 and the size ends at 20013.
    const uint32_t per_part = wide ? 8222 : 8223;
    uint32_t parts = 0;
    uint32_t last_start = size;
    while (done < n) {
      // The cut before the first of these parts was recorded above the loop; recording it again
      // here would add an empty part.
      if (parts > 0) continue_offsets.push_back(size);
      last_start = size;
      const uint32_t here = std::min(per_part, n - done);
      if (out) {
        out[size] = wide ? 1 : 0;
        std::memcpy(out + size + 1, chars + done, here);
      }
      size += 1 + here;
      done += here;
      ++parts;
    }
    // The next strings carry on in the part that holds the tail of this one, so its limit is
    // counted from where that part began, not from size.
    limit = last_start + (wide && parts > 1 ? 8223 : b8::kMaxPartData);
  }
  return size;
}

uint32_t Workbook::SharedStringTable::GetDataSize() { return Layout(nullptr); }

uint32_t Workbook::SharedStringTable::GetRecordSize() {
  // Layout has to run before RecordPartsSize, because it renews the offsets from which the headers
  // are counted.
  const uint32_t size = Layout(nullptr);
  return RecordPartsSize(size, continue_offsets);
}

// Lays out twice: once to learn the length, once to fill it in. The buffer repeats the characters
// of the whole table, so it is given up as soon as the parts are written.
uint32_t Workbook::SharedStringTable::Write(uint8_t* out) {
  data.assign(Layout(nullptr), 0);
  Layout(data.data());
  const uint32_t written = WriteRecordParts(code, data, continue_offsets, out);
  data.clear();
  data.shrink_to_fit();
  return written;
}

// ---- Globals substream ---------------------------------------------------------

Workbook::Workbook() = default;

// Reads from the start of the globals up to and including their EOF, and returns the bytes used.
// Records are added to the lists already there, so a fresh Workbook is expected. Each list entry
// is created first and read in place, then removed again if the read gives 0.
uint32_t Workbook::Read(std::span<const uint8_t> bytes) {
  size_t pos = 0;
  while (pos < bytes.size()) {
    const std::span<const uint8_t> here = bytes.subspan(pos);
    const int next = PeekCode(here);
    if (next < 0) break;
    uint32_t used = 0;
    switch (next) {
      case b8::kEof:
        return static_cast<uint32_t>(pos + std::min<size_t>(4, here.size()));
      case b8::kFont:
        used = fonts.emplace_back().Read(here);
        if (!used) fonts.pop_back();
        break;
      case b8::kXf:
        used = xfs.emplace_back().Read(here);
        if (!used) xfs.pop_back();
        break;
      case b8::kStyle:
        used = styles.emplace_back().Read(here);
        if (!used) styles.pop_back();
        break;
      case b8::kFormat:
        used = formats.emplace_back().Read(here);
        if (!used) formats.pop_back();
        break;
      case b8::kBoundSheet:
        used = sheets.emplace_back().Read(here);
        if (!used) sheets.pop_back();
        break;
      case b8::kWindow1:
        used = window.Read(here);
        break;
      case b8::kSst:
        used = strings.Read(here);
        break;
      case b8::kBof:
        used = bof.Read(here);
        break;
      default:
        break;
    }
    if (used == 0) {
      // Unmodelled (or too short to be what it says): read as a plain record
      // and dropped.
      uint16_t code = 0;
      used = ReadRecordBytes(here, code, nullptr, nullptr);
      // Without a valid length there is no way to find the next record, so the rest of the stream
      // is reported as used.
      if (used == 0) return static_cast<uint32_t>(bytes.size());
    }
    pos += used;
  }
  return static_cast<uint32_t>(pos);
}

// Must count exactly what Write puts out, including the skipping of formats below 164, since the
// caller's buffer is sized from it. It lays the string table out anew on each call, so it is
// better called once than in a loop.
uint32_t Workbook::GetSize() {
  uint32_t size = bof.GetRecordSize() + window.GetRecordSize() + strings.GetRecordSize() + eof.GetRecordSize();
  for (Font& r : fonts) size += r.GetRecordSize();
  for (Format& r : formats)
    if (r.index >= 164) size += r.GetRecordSize();
  for (XF& r : xfs) size += r.GetRecordSize();
  for (Style& r : styles) size += r.GetRecordSize();
  for (BoundSheet& r : sheets) size += r.GetRecordSize();
  return size;
}

// Lists are written in their own order because other records refer to their entries by position:
// an XF names its font by number. Reordering or removing a font therefore means changing the XFs
// too.
uint32_t Workbook::Write(uint8_t* out) {
  uint8_t* p = out;
  p += bof.Write(p);
  p += window.Write(p);
  for (Font& r : fonts) p += r.Write(p);
  // The built-in formats are never written.
  for (Format& r : formats)
    if (r.index >= 164) p += r.Write(p);
  for (XF& r : xfs) p += r.Write(p);
  for (Style& r : styles) p += r.Write(p);
  for (BoundSheet& r : sheets) p += r.Write(p);
  p += strings.Write(p);
  p += eof.Write(p);
  return static_cast<uint32_t>(p - out);
}

// ---- Worksheet records ---------------------------------------------------------

bool Worksheet::Index::ParseFields() {
  if (data.size() < 16) return false;
  reserved1 = ReadU32(&data[0]);
  first_row = ReadU32(&data[4]);
  last_row_plus_1 = ReadU32(&data[8]);
  reserved2 = ReadU32(&data[12]);
  // Taken as 0 when the end lies before the start, so that the unsigned subtraction does not wrap
  // to a huge count.
  const uint64_t rows = last_row_plus_1 > first_row ? uint64_t{last_row_plus_1} - first_row : 0;
  // There is one position for each block of 32 rows, and at least one even for an empty sheet: 70
  // rows give 69 / 32 + 1 = 3. The next line lowers this to what the record has room for, so a
  // large row range in a short record does not lead to a large allocation.
  const uint64_t wanted = rows == 0 ? 1 : (rows - 1) / 32 + 1;
  const uint64_t count = std::min<uint64_t>(wanted, (data.size() - 16) / 4);
  positions.resize(static_cast<size_t>(count));
  for (size_t k = 0; k < positions.size(); ++k) positions[k] = ReadU32(&data[16 + 4 * k]);
  return true;
}
void Worksheet::Index::StoreFields() {
  WriteU32(&data[0], reserved1);
  WriteU32(&data[4], first_row);
  WriteU32(&data[8], last_row_plus_1);
  WriteU32(&data[12], reserved2);
  // data must be 16 + 4 * positions.size() bytes long. The positions are written as they stand, so
  // they have to be worked out before the sheet is written.
  for (size_t k = 0; k < positions.size(); ++k) WriteU32(&data[16 + 4 * k], positions[k]);
}

bool Worksheet::ColInfo::ParseFields() {
  if (data.size() < 12) return false;
  first_column = ReadU16(&data[0]);
  last_column = ReadU16(&data[2]);
  width = ReadU16(&data[4]);
  xf = ReadU16(&data[6]);
  options = ReadU16(&data[8]);
  reserved = ReadU16(&data[10]);
  return true;
}
void Worksheet::ColInfo::StoreFields() {
  WriteU16(&data[0], first_column);
  WriteU16(&data[2], last_column);
  WriteU16(&data[4], width);
  WriteU16(&data[6], xf);
  WriteU16(&data[8], options);
  WriteU16(&data[10], reserved);
}

// Rows take 32 bits and columns 16. The ends are one past the last used cell, so ten rows from the
// top are stored as 0 and 10.
bool Worksheet::Dimensions::ParseFields() {
  if (data.size() < 14) return false;
  first_row = ReadU32(&data[0]);
  last_row_plus_1 = ReadU32(&data[4]);
  first_column = ReadU16(&data[8]);
  last_column_plus_1 = ReadU16(&data[10]);
  reserved = ReadU16(&data[12]);
  return true;
}
void Worksheet::Dimensions::StoreFields() {
  WriteU32(&data[0], first_row);
  WriteU32(&data[4], last_row_plus_1);
  WriteU16(&data[8], first_column);
  WriteU16(&data[10], last_column_plus_1);
  WriteU16(&data[12], reserved);
}

Worksheet::Window2::Window2() : Record(0x023E), words{0x06B6, 0, 0, 0x0040, 0, 0, 0} {}

bool Worksheet::Window2::ParseFields() {
  if (data.size() < 18) return false;
  for (int k = 0; k < 7; ++k) words[k] = ReadU16(&data[2 * k]);
  reserved = ReadU32(&data[14]);
  return true;
}
void Worksheet::Window2::StoreFields() {
  for (int k = 0; k < 7; ++k) WriteU16(&data[2 * k], words[k]);
  WriteU32(&data[14], reserved);
}

// Each record adds 6 bytes, its header and a count word, to the 8 of each range. The division
// rounds up, so one range more than fits in a record adds a second record; no ranges give 0 bytes
// and no record at all.
uint32_t Worksheet::MergedCells::GetSize() const {
  const size_t records = (ranges.size() + kRangesPerRecord - 1) / kRangesPerRecord;
  return static_cast<uint32_t>(8 * ranges.size() + 6 * records);
}

// A long list becomes several complete MERGEDCELLS records, each with its own count, rather than
// one with CONTINUE parts. Worksheet::Read gathers neighbouring ones back into a single list.
uint32_t Worksheet::MergedCells::Write(uint8_t* out) const {
  uint8_t* p = out;
  for (size_t from = 0; from < ranges.size(); from += kRangesPerRecord) {
    const size_t count = std::min(kRangesPerRecord, ranges.size() - from);
    WriteU16(p, b8::kMergedCells);
    // The length covers the count word and the ranges but not the header: three ranges give 2 + 24
    // = 26.
    WriteU16(p + 2, static_cast<uint16_t>(2 + 8 * count));
    WriteU16(p + 4, static_cast<uint16_t>(count));
    p += 6;
    for (size_t k = from; k < from + count; ++k) {
      WriteU16(p, ranges[k].first_row);
      WriteU16(p + 2, ranges[k].last_row);
      WriteU16(p + 4, ranges[k].first_column);
      WriteU16(p + 6, ranges[k].last_column);
      p += 8;
    }
  }
  return static_cast<uint32_t>(p - out);
}

using RowBlock = Worksheet::CellTable::RowBlock;
using CellBlock = RowBlock::CellBlock;

bool RowBlock::Row::ParseFields() {
  if (data.size() < 16) return false;
  row = ReadU16(&data[0]);
  first_column = ReadU16(&data[2]);
  last_column_plus_1 = ReadU16(&data[4]);
  height = ReadU16(&data[6]);
  reserved1 = ReadU16(&data[8]);
  reserved2 = ReadU16(&data[10]);
  options = ReadU32(&data[12]);
  // The fields are all a write needs; a sheet holds one ROW record a row,
  // and their bytes would double what the rows cost.
  data = {};
  return true;
}
// The bytes that were read have been dropped, so nothing of them shows through: these fields fill
// all 16 bytes.
void RowBlock::Row::StoreFields() {
  WriteU16(&data[0], row);
  WriteU16(&data[2], first_column);
  WriteU16(&data[4], last_column_plus_1);
  WriteU16(&data[6], height);
  WriteU16(&data[8], reserved1);
  WriteU16(&data[10], reserved2);
  WriteU32(&data[12], options);
}

bool RowBlock::DBCell::ParseFields() {
  if (data.size() < 4) return false;
  first_row_offset = ReadU32(&data[0]);
  // The number of offsets is not stored but follows from the length: 24 bytes of data hold (24 -
  // 4) / 2 = 10. An odd byte at the end is ignored.
  offsets.resize((data.size() - 4) / 2);
  for (size_t k = 0; k < offsets.size(); ++k) offsets[k] = ReadU16(&data[4 + 2 * k]);
  data = {};
  return true;
}
void RowBlock::DBCell::StoreFields() {
  WriteU32(&data[0], first_row_offset);
  for (size_t k = 0; k < offsets.size(); ++k) WriteU16(&data[4 + 2 * k], offsets[k]);
}

// ---- Cell records ------------------------------------------------------------------

uint32_t CellRecord::Read(std::span<const uint8_t> bytes) {
  // Unlike Record, a cell keeps no copy of its bytes: the fields are parsed straight from the
  // caller's span. Formula replaces this method, as it has to take in the records that follow it.
  if (bytes.size() < 4) return 0;
  const size_t size = ReadU16(bytes.data() + 2);
  if (bytes.size() - 4 < size) return 0;
  code = ReadU16(bytes.data());
  const std::span<const uint8_t> data = bytes.subspan(4, size);
  if (!ParseFields(data)) return 0;
  // A cell record has no CONTINUE parts of its own; any that follow are
  // consumed with it.
  uint16_t ignored;
  return ReadRecordBytes(bytes, ignored, nullptr, nullptr);
}

bool CellRecord::ParseFields(std::span<const uint8_t> data) {
  // Besides its own 6 bytes this checks the size the derived record asks for through
  // GetDataSize(). That is why the derived ParseFields can read beyond byte 6 without a test once
  // this has succeeded. Records whose length depends on a list not yet read, such as MulBlank and
  // MulRK, do their own check instead.
  if (data.size() < 6 || data.size() < GetDataSize()) return false;
  row = ReadU16(&data[0]);
  column = ReadU16(&data[2]);
  xf = ReadU16(&data[4]);
  return true;
}

void CellRecord::StoreFields(uint8_t* data) {
  WriteU16(data, row);
  WriteU16(data + 2, column);
  WriteU16(data + 4, xf);
}

uint32_t CellRecord::Write(uint8_t* out) {
  const uint32_t size = GetDataSize();
  WriteU16(out, code);
  WriteU16(out + 2, static_cast<uint16_t>(size));
  // Clearing first means that bytes a StoreFields leaves alone go out as 0 instead of whatever the
  // buffer held.
  std::memset(out + 4, 0, size);
  StoreFields(out + 4);
  return 4 + size;
}

bool CellBlock::BoolErr::ParseFields(std::span<const uint8_t> data) {
  if (!CellRecord::ParseFields(data)) return false;
  // error tells how value is to be understood: as a truth value or as an error code. The two have
  // to be changed together.
  value = data[6];
  error = data[7];
  return true;
}
void CellBlock::BoolErr::StoreFields(uint8_t* data) {
  CellRecord::StoreFields(data);
  data[6] = value;
  data[7] = error;
}

bool CellBlock::LabelSST::ParseFields(std::span<const uint8_t> data) {
  if (!CellRecord::ParseFields(data)) return false;
  // This is a position in the workbook's shared string table, so the order of that table must not
  // change while cells refer to it.
  sst_index = ReadU32(&data[6]);
  return true;
}
void CellBlock::LabelSST::StoreFields(uint8_t* data) {
  CellRecord::StoreFields(data);
  WriteU32(data + 6, sst_index);
}

bool CellBlock::Number::ParseFields(std::span<const uint8_t> data) {
  if (!CellRecord::ParseFields(data)) return false;
  value = b8::ReadF64(&data[6]);
  return true;
}
void CellBlock::Number::StoreFields(uint8_t* data) {
  CellRecord::StoreFields(data);
  b8::WriteF64(data + 6, value);
}

bool CellBlock::RK::ParseFields(std::span<const uint8_t> data) {
  if (!CellRecord::ParseFields(data)) return false;
  // The packed number is kept as its 32 bits and not decoded, so it is written back exactly as
  // read.
  rk = ReadU32(&data[6]);
  return true;
}
void CellBlock::RK::StoreFields(uint8_t* data) {
  CellRecord::StoreFields(data);
  WriteU32(data + 6, rk);
}

// Derived from the first column and the number of entries: column 3 with four XFs ends at column
// 6. With no entries it is the first column itself.
uint16_t CellBlock::MulBlank::LastColumn() const {
  return static_cast<uint16_t>(column + (xfs.empty() ? 0 : xfs.size() - 1));
}

bool CellBlock::MulBlank::ParseFields(std::span<const uint8_t> data) {
  if (data.size() < 6) return false;
  row = ReadU16(&data[0]);
  column = ReadU16(&data[2]);
  // Row, first column, an XF per column, last column.
  xfs.resize((data.size() - 6) / 2);
  // The list begins at byte 4, where other cells have their single XF, which is why xf can stand
  // for the first entry. The 6 bytes taken off above are the row and the two columns, so 14 bytes
  // hold four XFs. The stored last column is not read, as LastColumn works it out from the count.
  for (size_t k = 0; k < xfs.size(); ++k) xfs[k] = ReadU16(&data[4 + 2 * k]);
  xf = xfs.empty() ? 0 : xfs[0];
  return true;
}
void CellBlock::MulBlank::StoreFields(uint8_t* data) {
  WriteU16(data, row);
  WriteU16(data + 2, column);
  for (size_t k = 0; k < xfs.size(); ++k) WriteU16(data + 4 + 2 * k, xfs[k]);
  WriteU16(data + 4 + 2 * xfs.size(), LastColumn());
}

uint16_t CellBlock::MulRK::LastColumn() const {
  return static_cast<uint16_t>(column + (entries.empty() ? 0 : entries.size() - 1));
}

bool CellBlock::MulRK::ParseFields(std::span<const uint8_t> data) {
  if (data.size() < 6) return false;
  row = ReadU16(&data[0]);
  column = ReadU16(&data[2]);
  // An entry is an XF word and a 32-bit packed number. A record of 24 bytes holds (24 - 6) / 6 = 3
  // entries, with the last column at byte 22.
  entries.resize((data.size() - 6) / 6);
  for (size_t k = 0; k < entries.size(); ++k) {
    entries[k].xf = ReadU16(&data[4 + 6 * k]);
    entries[k].rk = ReadU32(&data[6 + 6 * k]);
  }
  xf = entries.empty() ? 0 : entries[0].xf;
  return true;
}
void CellBlock::MulRK::StoreFields(uint8_t* data) {
  WriteU16(data, row);
  WriteU16(data + 2, column);
  for (size_t k = 0; k < entries.size(); ++k) {
    WriteU16(data + 4 + 6 * k, entries[k].xf);
    WriteU32(data + 6 + 6 * k, entries[k].rk);
  }
  WriteU16(data + 4 + 6 * entries.size(), LastColumn());
}

bool CellBlock::Formula::ShrFmla::ParseFields() {
  if (data.size() < 8) return false;
  first_row = ReadU16(&data[0]);
  last_row = ReadU16(&data[2]);
  first_column = data[4];
  last_column = data[5];
  use_count = ReadU16(&data[6]);
  // Everything from byte 8 on is kept as raw bytes, not interpreted, and StoreFields copies it
  // back unchanged.
  tokens.assign(data.begin() + 8, data.end());
  return true;
}
void CellBlock::Formula::ShrFmla::StoreFields() {
  WriteU16(&data[0], first_row);
  WriteU16(&data[2], last_row);
  data[4] = first_column;
  data[5] = last_column;
  WriteU16(&data[6], use_count);
  if (!tokens.empty()) std::memcpy(&data[8], tokens.data(), tokens.size());
}

// An empty text has no data at all, not even a count. Otherwise there are 3 bytes ahead of the
// characters, and text is 16-bit if it was read that way or has a character above 0xFF: two narrow
// characters take 5 bytes, two wide ones 7. StoreFields tells the width from this size, so the two
// must change together.
uint32_t CellBlock::Formula::String::GetDataSize() {
  if (text.empty()) return 0;
  const size_t units = b8::UnitsFromWide(text).size();
  const bool wide = (options & 1) || std::any_of(text.begin(), text.end(), [](wchar_t c) { return c > 0xFF; });
  return static_cast<uint32_t>(3 + units * (wide ? 2 : 1));
}

bool CellBlock::Formula::String::ParseFields() {
  b8::BiffString read;
  std::vector<std::span<const uint8_t>> parts;
  // Splits the data at the CONTINUE cuts as the shared string table does, but from byte 0, as no
  // counts come before the text.
  uint32_t from = 0;
  for (const uint32_t offset : continue_offsets) {
    if (offset > from) parts.emplace_back(data.data() + from, offset - from);
    from = std::max(from, offset);
  }
  parts.emplace_back(data.data() + from, data.size() - from);
  b8::RecordParts in(std::move(parts));
  if (!b8::ReadBiffString(in, false, read)) return false;
  // 8-bit characters are ISO 8859-1: widened byte for byte.
  text = b8::WideFromUnits(read.units);
  options = read.options & 1;
  // Written afresh from the text.
  continue_offsets.clear();
  return true;
}

void CellBlock::Formula::String::StoreFields() {
  if (data.empty()) return;
  const std::u16string units = b8::UnitsFromWide(text);
  // Recovers the width GetDataSize chose. With at least one unit, 3 + 2n and 3 + n differ, so the
  // size leaves no doubt.
  const bool wide = data.size() == 3 + 2 * units.size() && !units.empty();
  WriteU16(&data[0], static_cast<uint16_t>(units.size()));
  data[2] = wide ? 1 : 0;
  for (size_t k = 0; k < units.size(); ++k) {
    if (wide) {
      WriteU16(&data[3 + 2 * k], units[k]);
    } else {
      data[3 + k] = static_cast<uint8_t>(units[k]);
    }
  }
}

// One formula cell can take up to three records: the FORMULA itself, a TABLE, ARRAY or shared
// formula right behind it, and a STRING with the text result. All are read here and the total is
// returned, so that CellBlock sees a single cell.
uint32_t CellBlock::Formula::Read(std::span<const uint8_t> bytes) {
  std::vector<uint8_t> body;
  uint16_t record_code = 0;
  uint32_t used = ReadRecordBytes(bytes, record_code, &body, nullptr);
  if (used == 0 || body.size() < 20) return 0;
  code = record_code;
  row = ReadU16(&body[0]);
  column = ReadU16(&body[2]);
  xf = ReadU16(&body[4]);
  // The 8 bytes are copied without reading them as a number, because they can also mark a text,
  // truth value or error result.
  std::memcpy(result, &body[6], 8);
  options = ReadU16(&body[14]);
  // Bytes 16 to 19 are written as 0; the token size word and the tokens follow.
  tokens.assign(body.begin() + 20, body.end());
  companion = -1;
  const std::span<const uint8_t> after = bytes.subspan(used);
  const int next = PeekCode(after);
  uint32_t more = 0;
  if (next == b8::kTable) {
    more = table.Read(after);
  } else if (next == b8::kArray) {
    more = array.Read(after);
  } else if (next == b8::kShrFmla || next == b8::kShrFmla1) {
    more = shared.Read(after);
  }
  // companion is set only when the following record was really read. If that fails, the record is
  // not counted as used and the row block reader meets it next, as one to pass over.
  if (more) {
    companion = next;
    used += more;
  }
  // Text from an earlier Read of the same object would otherwise be kept for a formula without a
  // STRING record.
  string.text.clear();
  if (PeekCode(bytes.subspan(used)) == b8::kString) used += string.Read(bytes.subspan(used));
  return used;
}

// Must add the same records under the same conditions as Write. The formula itself may need
// CONTINUE parts for long tokens, so it is measured with RecordPartsSize.
uint32_t CellBlock::Formula::GetRecordSize() {
  uint32_t size = RecordPartsSize(GetDataSize(), {});
  if (companion == b8::kTable) size += table.GetRecordSize();
  if (companion == b8::kArray) size += array.GetRecordSize();
  if (companion == b8::kShrFmla || companion == b8::kShrFmla1) size += shared.GetRecordSize();
  if (HasString()) size += string.GetRecordSize();
  return size;
}

uint32_t CellBlock::Formula::Write(uint8_t* out) {
  // The buffer starts out as zeros, which is what bytes 16 to 19 keep. It must be 20 bytes plus
  // the tokens, which are copied in from byte 20.
  std::vector<uint8_t> body(GetDataSize(), 0);
  WriteU16(&body[0], row);
  WriteU16(&body[2], column);
  WriteU16(&body[4], xf);
  std::memcpy(&body[6], result, 8);
  WriteU16(&body[14], options);
  if (!tokens.empty()) std::memcpy(&body[20], tokens.data(), tokens.size());
  uint8_t* p = out + WriteRecordParts(code, body, {}, out);
  if (companion == b8::kTable) p += table.Write(p);
  if (companion == b8::kArray) p += array.Write(p);
  if (companion == b8::kShrFmla || companion == b8::kShrFmla1) p += shared.Write(p);
  if (HasString()) p += string.Write(p);
  return static_cast<uint32_t>(p - out);
}

// The codes here have to be the same as those in SetCode. One listed only here would fail in
// CellBlock::Read and be passed over; one known only to SetCode would not be handed to a cell by
// the row block reader.
bool IsCellRecordCode(uint16_t code) {
  switch (code) {
    case b8::kBlank:
    case b8::kBoolErr:
    case b8::kLabelSst:
    case b8::kMulBlank:
    case b8::kMulRk:
    case b8::kNumber:
    case b8::kRk:
    case b8::kFormula:
      return true;
    default:
      return false;
  }
}

// Puts a new, empty record of the fitting type in place of the present one. A code that is no cell
// leaves the block without a record, which Read reports as 0 and the writing methods skip.
void CellBlock::SetCode(uint16_t record_code) {
  switch (record_code) {
    case b8::kBlank: record = std::make_shared<Blank>(); break;
    case b8::kBoolErr: record = std::make_shared<BoolErr>(); break;
    case b8::kLabelSst: record = std::make_shared<LabelSST>(); break;
    case b8::kMulBlank: record = std::make_shared<MulBlank>(); break;
    case b8::kMulRk: record = std::make_shared<MulRK>(); break;
    case b8::kNumber: record = std::make_shared<Number>(); break;
    case b8::kRk: record = std::make_shared<RK>(); break;
    case b8::kFormula: record = std::make_shared<Formula>(); break;
    default: record.reset(); break;
  }
}

uint32_t CellBlock::Read(std::span<const uint8_t> bytes) {
  const int next = PeekCode(bytes);
  if (next < 0) return 0;
  SetCode(static_cast<uint16_t>(next));
  if (!record) return 0;
  const uint32_t used = record->Read(bytes);
  if (used == 0) record.reset();
  return used;
}

uint32_t RowBlock::GetSize() {
  // The DBCELL is counted for each block, also for one that was read without it, because Write
  // puts one out regardless.
  uint32_t size = dbcell.GetRecordSize();
  for (Row& r : rows) size += r.GetRecordSize();
  for (CellBlock& c : cells)
    if (c.record) size += c.record->GetRecordSize();
  return size;
}

// All rows go first, then all cells, then the DBCELL, whatever their mixture was when read. The
// DBCELL has to be last, since the reader takes it as the end of the block. Its offsets are
// written as they stand, so they must already describe this order.
uint32_t RowBlock::Write(uint8_t* out) {
  uint8_t* p = out;
  for (Row& r : rows) p += r.Write(p);
  for (CellBlock& c : cells)
    if (c.record) p += c.record->Write(p);
  p += dbcell.Write(p);
  return static_cast<uint32_t>(p - out);
}

// ---- Worksheet substream -------------------------------------------------------

Worksheet::Worksheet() = default;

// Reads one sheet up to and including its EOF and returns the bytes used. pos marks the start of
// the current step, while here and used move on within a step that takes several records, such as
// merged cells or row blocks. Like the workbook's reader it adds to the lists, so it expects a
// fresh Worksheet.
uint32_t Worksheet::Read(std::span<const uint8_t> bytes) {
  size_t pos = 0;
  uint16_t ignored = 0;
  auto plain = [&](std::span<const uint8_t> here) { return ReadRecordBytes(here, ignored, nullptr, nullptr); };
  while (pos < bytes.size()) {
    std::span<const uint8_t> here = bytes.subspan(pos);
    const int next = PeekCode(here);
    if (next < 0) break;
    uint32_t used = 0;
    switch (next) {
      case b8::kEof:
        return static_cast<uint32_t>(pos + 4);
      case b8::kBof:
        used = bof.Read(here);
        break;
      case b8::kIndex:
        used = index.Read(here);
        break;
      case b8::kColInfo:
        used = column_info.emplace_back().Read(here);
        if (!used) column_info.pop_back();
        break;
      case b8::kDimensions:
        used = dimensions.Read(here);
        break;
      case b8::kWindow2:
        used = window.Read(here);
        break;
      case b8::kMergedCells:
        // This and every MERGEDCELLS record right after it.
        while (PeekCode(here) == b8::kMergedCells) {
          std::vector<uint8_t> d;
          uint16_t c;
          const uint32_t n = ReadRecordBytes(here, c, &d, nullptr);
          if (n == 0) break;
          if (d.size() >= 2) {
            // The stored count is held to what the record contains: a count of 5 in 18 bytes of
            // data gives (18 - 2) / 8 = 2 ranges.
            const size_t count = std::min<size_t>(ReadU16(&d[0]), (d.size() - 2) / 8);
            for (size_t k = 0; k < count; ++k) {
              const uint8_t* r = &d[2 + 8 * k];
              merged.ranges.push_back({ReadU16(r), ReadU16(r + 2), ReadU16(r + 4), ReadU16(r + 6)});
            }
          }
          used += n;
          here = here.subspan(n);
        }
        break;
      case b8::kRow: {
        // Row blocks for as long as the next record is a ROW.
        bool ended = false;
        // Each turn reads one block, from a ROW to the DBCELL that closes it. Two ROWs, their
        // cells, a DBCELL, then another ROW with cells and a DBCELL give two blocks. Any other
        // record after a DBCELL goes back to the outer loop.
        while (!ended && PeekCode(here) == b8::kRow) {
          // No room is set aside for the block's cells: a file can give a
          // block per ROW record, each without cells.
          CellTable::RowBlock& block = cells.blocks.emplace_back();
          bool block_done = false;
          while (!block_done) {
            const int kind = PeekCode(here);
            if (kind < 0) {
              ended = true;
              break;
            }
            uint32_t n = 0;
            if (kind == b8::kRow) {
              n = block.rows.emplace_back().Read(here);
              if (!n) block.rows.pop_back();
            } else if (IsCellRecordCode(static_cast<uint16_t>(kind))) {
              n = block.cells.emplace_back().Read(here);
              if (!n) block.cells.pop_back();
            } else if (kind == b8::kDbCell) {
              n = block.dbcell.Read(here);
              // The block ends even if the DBCELL is too short to be read; it is then stepped over
              // as a plain record below.
              block_done = true;
            } else if (kind == b8::kEof) {
              // A block without DBCELL that runs into the EOF ends the sheet.
              return static_cast<uint32_t>(pos + used + 4);
            }
            // Records inside a block that have no type here, or that did not parse, are skipped so
            // that the cells after them are still read. If even the length is bad, the sheet ends
            // here.
            if (n == 0) n = plain(here);
            if (n == 0) {
              ended = true;
              break;
            }
            used += n;
            here = here.subspan(n);
          }
        }
        // The bytes left cannot be divided into records, so all are reported as used. In the other
        // case used covers all the blocks and pos moves past them together.
        if (ended) return static_cast<uint32_t>(bytes.size());
        break;
      }
      default:
        break;
    }
    if (used == 0) used = plain(here);
    if (used == 0) return static_cast<uint32_t>(bytes.size());
    pos += used;
  }
  return static_cast<uint32_t>(pos);
}

// Adds up what Write puts out. The size depends on how many index positions and DBCELL offsets
// there are, not on their values, so these lists can be given their length first and their values
// once the sizes are known.
uint32_t Worksheet::GetSize() {
  uint32_t size = bof.GetRecordSize() + index.GetRecordSize() + dimensions.GetRecordSize() +
                  window.GetRecordSize() + merged.GetSize() + eof.GetRecordSize();
  for (ColInfo& c : column_info) size += c.GetRecordSize();
  for (CellTable::RowBlock& block : cells.blocks) size += block.GetSize();
  return size;
}

// The order is part of the format: INDEX ahead of the cells it points to, DIMENSIONS before the
// row blocks, the window and merged cells after them. Moving a record also moves those behind it,
// so positions worked out for the INDEX would have to follow.
uint32_t Worksheet::Write(uint8_t* out) {
  uint8_t* p = out;
  p += bof.Write(p);
  p += index.Write(p);
  for (ColInfo& c : column_info) p += c.Write(p);
  p += dimensions.Write(p);
  for (CellTable::RowBlock& block : cells.blocks) p += block.Write(p);
  p += window.Write(p);
  p += merged.Write(p);
  p += eof.Write(p);
  return static_cast<uint32_t>(p - out);
}

}  // namespace XlsBiff
