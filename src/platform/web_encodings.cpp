/*
 * Names the encoding behind a web label and decodes the web's legacy encodings to UTF-8.
 * WebEncodingOf gives the name that WebDecoder::For turns into a decoder. The tables are built on
 * first use by asking glibc's iconv what each pointer, the place of a byte sequence in its
 * encoding's table, stands for, and then patching where the web differs. Decoders copy ASCII runs
 * whole and look up the rest with the same pointer arithmetic, so a table's builder and its
 * decoder must change together.
 */
#include "platform/web_encodings.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "platform/utf8.h"

namespace platform {

namespace {

// The web's encoding table, transcribed: each label and the encoding it
// names, in the table's order.
constexpr WebEncodingLabel kLabels[] = {
    {"unicode-1-1-utf-8", "UTF-8"}, {"unicode11utf8", "UTF-8"}, {"unicode20utf8", "UTF-8"}, {"utf-8", "UTF-8"},
    {"utf8", "UTF-8"}, {"x-unicode20utf8", "UTF-8"},
    {"866", "IBM866"}, {"cp866", "IBM866"}, {"csibm866", "IBM866"}, {"ibm866", "IBM866"},
    {"csisolatin2", "ISO-8859-2"}, {"iso-8859-2", "ISO-8859-2"}, {"iso-ir-101", "ISO-8859-2"},
    {"iso8859-2", "ISO-8859-2"}, {"iso88592", "ISO-8859-2"}, {"iso_8859-2", "ISO-8859-2"},
    {"iso_8859-2:1987", "ISO-8859-2"}, {"l2", "ISO-8859-2"}, {"latin2", "ISO-8859-2"},
    {"csisolatin3", "ISO-8859-3"}, {"iso-8859-3", "ISO-8859-3"}, {"iso-ir-109", "ISO-8859-3"},
    {"iso8859-3", "ISO-8859-3"}, {"iso88593", "ISO-8859-3"}, {"iso_8859-3", "ISO-8859-3"},
    {"iso_8859-3:1988", "ISO-8859-3"}, {"l3", "ISO-8859-3"}, {"latin3", "ISO-8859-3"},
    {"csisolatin4", "ISO-8859-4"}, {"iso-8859-4", "ISO-8859-4"}, {"iso-ir-110", "ISO-8859-4"},
    {"iso8859-4", "ISO-8859-4"}, {"iso88594", "ISO-8859-4"}, {"iso_8859-4", "ISO-8859-4"},
    {"iso_8859-4:1988", "ISO-8859-4"}, {"l4", "ISO-8859-4"}, {"latin4", "ISO-8859-4"},
    {"csisolatincyrillic", "ISO-8859-5"}, {"cyrillic", "ISO-8859-5"}, {"iso-8859-5", "ISO-8859-5"},
    {"iso-ir-144", "ISO-8859-5"}, {"iso8859-5", "ISO-8859-5"}, {"iso88595", "ISO-8859-5"},
    {"iso_8859-5", "ISO-8859-5"}, {"iso_8859-5:1988", "ISO-8859-5"},
    {"arabic", "ISO-8859-6"}, {"asmo-708", "ISO-8859-6"}, {"csiso88596e", "ISO-8859-6"},
    {"csiso88596i", "ISO-8859-6"}, {"csisolatinarabic", "ISO-8859-6"}, {"ecma-114", "ISO-8859-6"},
    {"iso-8859-6", "ISO-8859-6"}, {"iso-8859-6-e", "ISO-8859-6"}, {"iso-8859-6-i", "ISO-8859-6"},
    {"iso-ir-127", "ISO-8859-6"}, {"iso8859-6", "ISO-8859-6"}, {"iso88596", "ISO-8859-6"},
    {"iso_8859-6", "ISO-8859-6"}, {"iso_8859-6:1987", "ISO-8859-6"},
    {"csisolatingreek", "ISO-8859-7"}, {"ecma-118", "ISO-8859-7"}, {"elot_928", "ISO-8859-7"},
    {"greek", "ISO-8859-7"}, {"greek8", "ISO-8859-7"}, {"iso-8859-7", "ISO-8859-7"}, {"iso-ir-126", "ISO-8859-7"},
    {"iso8859-7", "ISO-8859-7"}, {"iso88597", "ISO-8859-7"}, {"iso_8859-7", "ISO-8859-7"},
    {"iso_8859-7:1987", "ISO-8859-7"}, {"sun_eu_greek", "ISO-8859-7"},
    {"csiso88598e", "ISO-8859-8"}, {"csisolatinhebrew", "ISO-8859-8"}, {"hebrew", "ISO-8859-8"},
    {"iso-8859-8", "ISO-8859-8"}, {"iso-8859-8-e", "ISO-8859-8"}, {"iso-ir-138", "ISO-8859-8"},
    {"iso8859-8", "ISO-8859-8"}, {"iso88598", "ISO-8859-8"}, {"iso_8859-8", "ISO-8859-8"},
    {"iso_8859-8:1988", "ISO-8859-8"}, {"visual", "ISO-8859-8"},
    {"csiso88598i", "ISO-8859-8-I"}, {"iso-8859-8-i", "ISO-8859-8-I"}, {"logical", "ISO-8859-8-I"},
    {"csisolatin6", "ISO-8859-10"}, {"iso-8859-10", "ISO-8859-10"}, {"iso-ir-157", "ISO-8859-10"},
    {"iso8859-10", "ISO-8859-10"}, {"iso885910", "ISO-8859-10"}, {"l6", "ISO-8859-10"}, {"latin6", "ISO-8859-10"},
    {"iso-8859-13", "ISO-8859-13"}, {"iso8859-13", "ISO-8859-13"}, {"iso885913", "ISO-8859-13"},
    {"iso-8859-14", "ISO-8859-14"}, {"iso8859-14", "ISO-8859-14"}, {"iso885914", "ISO-8859-14"},
    {"csisolatin9", "ISO-8859-15"}, {"iso-8859-15", "ISO-8859-15"}, {"iso8859-15", "ISO-8859-15"},
    {"iso885915", "ISO-8859-15"}, {"iso_8859-15", "ISO-8859-15"}, {"l9", "ISO-8859-15"},
    {"iso-8859-16", "ISO-8859-16"},
    {"cskoi8r", "KOI8-R"}, {"koi", "KOI8-R"}, {"koi8", "KOI8-R"}, {"koi8-r", "KOI8-R"}, {"koi8_r", "KOI8-R"},
    {"koi8-ru", "KOI8-U"}, {"koi8-u", "KOI8-U"},
    {"csmacintosh", "macintosh"}, {"mac", "macintosh"}, {"macintosh", "macintosh"}, {"x-mac-roman", "macintosh"},
    {"dos-874", "windows-874"}, {"iso-8859-11", "windows-874"}, {"iso8859-11", "windows-874"},
    {"iso885911", "windows-874"}, {"tis-620", "windows-874"}, {"windows-874", "windows-874"},
    {"cp1250", "windows-1250"}, {"windows-1250", "windows-1250"}, {"x-cp1250", "windows-1250"},
    {"cp1251", "windows-1251"}, {"windows-1251", "windows-1251"}, {"x-cp1251", "windows-1251"},
    {"ansi_x3.4-1968", "windows-1252"}, {"ascii", "windows-1252"}, {"cp1252", "windows-1252"},
    {"cp819", "windows-1252"}, {"csisolatin1", "windows-1252"}, {"ibm819", "windows-1252"},
    {"iso-8859-1", "windows-1252"}, {"iso-ir-100", "windows-1252"}, {"iso8859-1", "windows-1252"},
    {"iso88591", "windows-1252"}, {"iso_8859-1", "windows-1252"}, {"iso_8859-1:1987", "windows-1252"},
    {"l1", "windows-1252"}, {"latin1", "windows-1252"}, {"us-ascii", "windows-1252"},
    {"windows-1252", "windows-1252"}, {"x-cp1252", "windows-1252"},
    {"cp1253", "windows-1253"}, {"windows-1253", "windows-1253"}, {"x-cp1253", "windows-1253"},
    {"cp1254", "windows-1254"}, {"csisolatin5", "windows-1254"}, {"iso-8859-9", "windows-1254"},
    {"iso-ir-148", "windows-1254"}, {"iso8859-9", "windows-1254"}, {"iso88599", "windows-1254"},
    {"iso_8859-9", "windows-1254"}, {"iso_8859-9:1989", "windows-1254"}, {"l5", "windows-1254"},
    {"latin5", "windows-1254"}, {"windows-1254", "windows-1254"}, {"x-cp1254", "windows-1254"},
    {"cp1255", "windows-1255"}, {"windows-1255", "windows-1255"}, {"x-cp1255", "windows-1255"},
    {"cp1256", "windows-1256"}, {"windows-1256", "windows-1256"}, {"x-cp1256", "windows-1256"},
    {"cp1257", "windows-1257"}, {"windows-1257", "windows-1257"}, {"x-cp1257", "windows-1257"},
    {"cp1258", "windows-1258"}, {"windows-1258", "windows-1258"}, {"x-cp1258", "windows-1258"},
    {"x-mac-cyrillic", "x-mac-cyrillic"}, {"x-mac-ukrainian", "x-mac-cyrillic"},
    {"chinese", "GBK"}, {"csgb2312", "GBK"}, {"csiso58gb231280", "GBK"}, {"gb2312", "GBK"}, {"gb_2312", "GBK"},
    {"gb_2312-80", "GBK"}, {"gbk", "GBK"}, {"iso-ir-58", "GBK"}, {"x-gbk", "GBK"},
    {"gb18030", "gb18030"},
    {"big5", "Big5"}, {"big5-hkscs", "Big5"}, {"cn-big5", "Big5"}, {"csbig5", "Big5"}, {"x-x-big5", "Big5"},
    {"cseucpkdfmtjapanese", "EUC-JP"}, {"euc-jp", "EUC-JP"}, {"x-euc-jp", "EUC-JP"},
    {"csiso2022jp", "ISO-2022-JP"}, {"iso-2022-jp", "ISO-2022-JP"},
    {"csshiftjis", "Shift_JIS"}, {"ms932", "Shift_JIS"}, {"ms_kanji", "Shift_JIS"}, {"shift-jis", "Shift_JIS"},
    {"shift_jis", "Shift_JIS"}, {"sjis", "Shift_JIS"}, {"windows-31j", "Shift_JIS"}, {"x-sjis", "Shift_JIS"},
    {"cseuckr", "EUC-KR"}, {"csksc56011987", "EUC-KR"}, {"euc-kr", "EUC-KR"}, {"iso-ir-149", "EUC-KR"},
    {"korean", "EUC-KR"}, {"ks_c_5601-1987", "EUC-KR"}, {"ks_c_5601-1989", "EUC-KR"}, {"ksc5601", "EUC-KR"},
    {"ksc_5601", "EUC-KR"}, {"windows-949", "EUC-KR"},
    {"csiso2022kr", "replacement"}, {"hz-gb-2312", "replacement"}, {"iso-2022-cn", "replacement"},
    {"iso-2022-cn-ext", "replacement"}, {"iso-2022-kr", "replacement"},
    {"unicodefffe", "UTF-16BE"}, {"utf-16be", "UTF-16BE"},
    {"csunicode", "UTF-16LE"}, {"iso-10646-ucs-2", "UTF-16LE"}, {"ucs-2", "UTF-16LE"}, {"unicode", "UTF-16LE"},
    {"unicodefeff", "UTF-16LE"}, {"utf-16", "UTF-16LE"}, {"utf-16le", "UTF-16LE"},
    {"x-user-defined", "x-user-defined"},
};

// A code point a byte sequence stands for, or none.
constexpr char32_t kNone = 0xFFFFFFFF;

// One entry to overwrite in an index built from glibc. `pointer` is used unchecked as a subscript,
// so it must be below the size of that index.
struct Mend {
  size_t pointer;
  char32_t code_point;
};

// The one code point glibc's converter `cd` decodes `bytes` (at most four)
// to, or kNone.
char32_t GlibcCodePoint(iconv_t cd, std::string_view bytes) {
  // Four bytes hold the longest sequence asked for here, a four-byte one of gb18030.
  char in[4];
  std::memcpy(in, bytes.data(), bytes.size());
  char* in_at = in;
  size_t in_left = bytes.size();
  // There is room for more than the one code point wanted: the test below asks for exactly 12 of
  // the 16 bytes to be left over, so a sequence that yields a letter and a separate mark, or
  // nothing, comes out as kNone.
  char32_t out[4];
  char* out_at = reinterpret_cast<char*>(out);
  size_t out_left = sizeof out;
  // Puts the converter back in its initial state. The descriptor is reused for sequence after
  // sequence, and what an earlier one left behind must not leak into this one.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  // The flush gives what a converter that composes holds back.
  if (iconv(cd, &in_at, &in_left, &out_at, &out_left) == static_cast<size_t>(-1) ||
      iconv(cd, nullptr, nullptr, &out_at, &out_left) == static_cast<size_t>(-1) || in_left != 0 ||
      out_left != sizeof out - sizeof(char32_t))
    return kNone;
  return out[0];
}

// What glibc's converter `name` decodes each sequence `bytes_of(pointer)`
// to, for pointers from 0 to `count`, mended.
template <typename BytesOf>
std::vector<char32_t> IndexFromGlibc(const char* name, size_t count, BytesOf bytes_of, std::span<const Mend> mends) {
  // Entries start as undefined, so when glibc has no converter of this name the index keeps its
  // full size and holds nothing but the mends.
  std::vector<char32_t> index(count, kNone);
  // Naming the byte order keeps glibc from writing a byte order mark, which would count as a
  // second code point, and lets a little-endian machine read the output directly as char32_t.
  const iconv_t cd = iconv_open("UTF-32LE", name);
  if (cd != reinterpret_cast<iconv_t>(-1)) {
    for (size_t p = 0; p < count; ++p) index[p] = GlibcCodePoint(cd, bytes_of(p));
    iconv_close(cd);
  }
  // Mends come last so that they win over glibc's reading. Those with code point 0 are the unused
  // places of SingleByte's fixed-size array; applying them would wipe out pointer 0.
  for (const Mend& mend : mends)
    if (mend.code_point != 0) index[mend.pointer] = mend.code_point;
  return index;
}

std::string TwoBytes(size_t lead, size_t trail) {
  return {static_cast<char>(lead), static_cast<char>(trail)};
}

// A trail byte of GBK, Shift_JIS or Big5 from its place in a row: the rows
// skip 0x7F (and Big5 0x7F to 0xA0).
size_t TrailByte(size_t at, size_t high_offset) { return at < 0x3F ? at + 0x40 : at + high_offset; }

// glibc's tables where they differ from the web's.

// A6D9 and the others that glibc already reads as later editions of the
// standard do are the web's too; these six it reads as characters outside
// the BMP, the web as the private-use points of their row; A3A0 is the
// ideographic space.
constexpr Mend kGb18030Mends[] = {{6555, 0x3000},   {23767, 0xE816}, {23768, 0xE817}, {23769, 0xE818},
                                  {23794, 0xE831},  {23804, 0xE83B}, {23830, 0xE855}};
// Four-byte sequences glibc leaves undefined since their characters moved
// to two bytes; the web's ranges still give them.
constexpr struct {
  // Both ends belong to the range, and the code points rise with the pointers: 19057 is U+9FB4 and
  // 19064 is U+9FBB.
  size_t first;
  size_t last;
  char32_t code_point;
} kGb18030RangeMends[] = {{19057, 19064, 0x9FB4}, {39076, 39085, 0xFE10}};
// Characters of Hong Kong's supplement glibc's table lacks or reads
// otherwise.
constexpr Mend kBig5Mends[] = {
    {2082, 0x7BB8}, {2088, 0x7C06}, {2103, 0x7CCE}, {2114, 0x7DD2}, {2123, 0x7E1D}, {2148, 0x8005}, {2151, 0x8028},
    {2221, 0x83C1}, {2239, 0x84A8}, {2244, 0x840F}, {2303, 0x89A6}, {2304, 0x89A9}, {2354, 0x8D77}, {2400, 0x90FD},
    {2413, 0x92B9}, {2477, 0x975C}, {2498, 0x97FF}, {2605, 0x9F16}, {2673, 0x8503}, {2746, 0x5159}, {2747, 0x515B},
    {2748, 0x515D}, {2749, 0x515E}, {2771, 0x936E}, {2780, 0x7479}, {2990, 0x6D67}, {3087, 0x799B}, {3259, 0x9097},
    {3301, 0x975D}, {3436, 0x701E}, {3451, 0x5B28}, {4136, 0x7201}, {4138, 0x77D7}, {4141, 0x7E87}, {4182, 0x99D6},
    {4206, 0x91D4}, {4220, 0x60DE}, {4230, 0x6FB6}, {4241, 0x8F36}, {4258, 0x4FBB}, {4273, 0x71DF}, {4279, 0x9104},
    {4282, 0x9DF0}, {4294, 0x83CF}, {4329, 0x5C10}, {4330, 0x79E3}, {4349, 0x5A67}, {4419, 0x8F0B}, {4422, 0x7B51},
    {4494, 0x62D0}, {4624, 0x6062}, {4694, 0x75F9}, {4708, 0x6C4A}, {4742, 0x9B2E}, {4748, 0x9F17}, {4815, 0x50ED},
    {4828, 0x5F0C}, {4902, 0x880F}, {4922, 0x62CE}, {4982, 0x7468}, {4992, 0x7162}, {4997, 0x7250}, {5029, 0x2027},
    {5038, 0xFE51}, {5050, 0x2574}, {5120, 0xAF}, {5121, 0xFFE3}, {5123, 0x2CD}, {5153, 0xFF5E}, {5168, 0x2295},
    {5169, 0x2299}, {5180, 0xFF0F}, {5181, 0xFF3C}, {5182, 0x2215}, {5183, 0xFE68}, {5185, 0xFFE5}, {5187, 0xFFE0},
    {5188, 0xFFE1}, {5287, 0x5341}, {5289, 0x5345}, {5432, 0x2400}, {5433, 0x2401}, {5434, 0x2402}, {5435, 0x2403},
    {5436, 0x2404}, {5437, 0x2405}, {5438, 0x2406}, {5439, 0x2407}, {5440, 0x2408}, {5441, 0x2409}, {5442, 0x240A},
    {5443, 0x240B}, {5444, 0x240C}, {5445, 0x240D}, {5446, 0x240E}, {5447, 0x240F}, {5448, 0x2410}, {5449, 0x2411},
    {5450, 0x2412}, {5451, 0x2413}, {5452, 0x2414}, {5453, 0x2415}, {5454, 0x2416}, {5455, 0x2417}, {5456, 0x2418},
    {5457, 0x2419}, {5458, 0x241A}, {5459, 0x241B}, {5460, 0x241C}, {5461, 0x241D}, {5462, 0x241E}, {5463, 0x241F},
    {5464, 0x2421}, {5465, 0x20AC}, {10942, 0x5EF4}, {10946, 0x65E0}, {10948, 0x7676}, {10950, 0x96B6},
    {10957, 0x3003}, {10958, 0x4EDD}, {19028, 0x5029}, {19035, 0x507D}, {19088, 0x5305}, {19096, 0x5344},
    {19112, 0x537F}, {19162, 0x5605}, {19240, 0x5A77}, {19299, 0x5E75}, {19305, 0x5ED0}, {19326, 0x5F58},
    {19355, 0x60A4}, {19398, 0x6490}, {19439, 0x6674}, {19454, 0x675E}, {19553, 0x6C9C}, {19554, 0x6E1D},
    {19557, 0x6E2F}, {19611, 0x716E}, {19643, 0x732A}, {19672, 0x745C}, {19697, 0x74E9}, {19748, 0x7809}
};

// Built by the first call, at the cost of 11280 conversions, and kept for the process, so decoders
// may hold a reference to it. The row number jumps over the lead bytes in between: row 30 is lead
// 0x9F and row 31 is lead 0xE0. EUC-JP shares this index, since one row of 188 here is two of its
// rows of 94.
const std::vector<char32_t>& Jis0208() {
  // Code page 932 reads every pointer as the web's index does, with the
  // private-use rows; the lead bytes 0x81-0x9F and 0xE0-0xFC.
  static const std::vector<char32_t> index = IndexFromGlibc(
      "CP932", 60 * 188,
      [](size_t p) { return TwoBytes(p / 188 < 0x1F ? p / 188 + 0x81 : p / 188 + 0xC1, TrailByte(p % 188, 0x41)); },
      {});
  return index;
}

// The plane EUC-JP reaches through the prefix byte 0x8F, so three bytes are converted for each
// pointer: pointer 0 is 8F A1 A1.
const std::vector<char32_t>& Jis0212() {
  static const std::vector<char32_t> index = IndexFromGlibc(
      "EUC-JP", 94 * 94, [](size_t p) { return "\x8F" + TwoBytes(p / 94 + 0xA1, p % 94 + 0xA1); }, {});
  return index;
}

// Trail bytes run from 0x41 to 0xFE without a gap, 190 to a row. Those the code page does not use
// stay kNone in the index, so the decoder needs no finer check.
const std::vector<char32_t>& EucKr() {
  static const std::vector<char32_t> index = IndexFromGlibc(
      "CP949", 126 * 190, [](size_t p) { return TwoBytes(p / 190 + 0x81, p % 190 + 0x41); }, {});
  return index;
}

// Only the two-byte part of gb18030: 126 lead bytes from 0x81, each with 63 trail bytes below 0x7F
// and 127 above it. Pointer 6555 is row 34, place 95, which gives A3 A0, the first of the mends.
const std::vector<char32_t>& Gb18030() {
  static const std::vector<char32_t> index = IndexFromGlibc(
      "GB18030", 126 * 190, [](size_t p) { return TwoBytes(p / 190 + 0x81, TrailByte(p % 190, 0x41)); },
      kGb18030Mends);
  return index;
}

// A row has 157 places: 63 trail bytes from 0x40 to 0x7E, then 94 from 0xA1 to 0xFE. Place 63 plus
// 0x62 is 0xA1, which is how the offset passes over the gap.
const std::vector<char32_t>& Big5() {
  static const std::vector<char32_t> index = IndexFromGlibc(
      "BIG5-HKSCS", 126 * 157, [](size_t p) { return TwoBytes(p / 157 + 0x81, TrailByte(p % 157, 0x62)); },
      kBig5Mends);
  return index;
}

// The single-byte encodings: glibc's name, and the bytes from 0x80 it
// reads otherwise than the web.
struct SingleByte {
  // The encoding's name exactly as kLabels spells it; SingleByteTableOf compares it as it stands.
  std::string_view encoding;
  const char* glibc;
  // Windows reads the bytes from 0x80 to 0x9F its code page leaves
  // unassigned as the C1 controls of their value, and so does the web.
  bool c1_for_unassigned;
  // Pointers from 0x80; a code point of 0 mends nothing.
  Mend mends[2] = {};
};

// The position in this list is also the position of the finished table in SingleByteTableOf. Two
// encodings may share a converter, as ISO-8859-8 and ISO-8859-8-I do: their bytes mean the same
// characters.
const SingleByte kSingleBytes[] = {
    {"IBM866", "IBM866", false},
    {"ISO-8859-2", "ISO-8859-2", false},
    {"ISO-8859-3", "ISO-8859-3", false},
    {"ISO-8859-4", "ISO-8859-4", false},
    {"ISO-8859-5", "ISO-8859-5", false},
    {"ISO-8859-6", "ISO-8859-6", false},
    {"ISO-8859-7", "ISO-8859-7", false},
    {"ISO-8859-8", "ISO-8859-8", false},
    {"ISO-8859-8-I", "ISO-8859-8", false},
    {"ISO-8859-10", "ISO-8859-10", false},
    {"ISO-8859-13", "ISO-8859-13", false},
    {"ISO-8859-14", "ISO-8859-14", false},
    {"ISO-8859-15", "ISO-8859-15", false},
    {"ISO-8859-16", "ISO-8859-16", false},
    {"KOI8-R", "KOI8-R", false},
    // The Ukrainian short U where glibc has box drawings.
    {"KOI8-U", "KOI8-U", false, {{0x2E, 0x045E}, {0x3E, 0x040E}}},
    {"macintosh", "MACINTOSH", false, {{0x46, 0x2206}, {0x70, 0xF8FF}}},
    {"windows-874", "CP874", true},
    {"windows-1250", "CP1250", true},
    {"windows-1251", "CP1251", true},
    {"windows-1252", "CP1252", true},
    {"windows-1253", "CP1253", true},
    {"windows-1254", "CP1254", true},
    {"windows-1255", "CP1255", true, {{0x4A, 0x05BA}}},
    {"windows-1256", "CP1256", true},
    {"windows-1257", "CP1257", true},
    {"windows-1258", "CP1258", true},
    {"x-mac-cyrillic", "MAC-CYRILLIC", false, {{0x7F, 0x20AC}}},
};

using ByteTable = std::array<char32_t, 128>;

// Makes the 128 entries for bytes 0x80 to 0xFF; entry 0 is byte 0x80. Lower bytes have no entry,
// because the decoder copies them as ASCII before it looks anything up.
ByteTable SingleByteTable(const SingleByte& encoding) {
  const std::vector<char32_t> index = IndexFromGlibc(
      encoding.glibc, 128, [](size_t p) { return std::string(1, static_cast<char>(0x80 + p)); },
      encoding.mends);
  ByteTable table;
  std::copy(index.begin(), index.end(), table.begin());
  // This runs after the conversion and the mends and fills only what is still undefined. If glibc
  // leaves byte 0x81 unassigned, entry 1 becomes U+0081. Bytes from 0xA0 up that are undefined
  // stay so.
  if (encoding.c1_for_unassigned)
    for (size_t b = 0; b < 0x20; ++b)
      if (table[b] == kNone) table[b] = static_cast<char32_t>(0x80 + b);
  return table;
}

// Gives the table of a single-byte encoding, or null when the name is not one of them. The pointer
// stays valid because the tables are never changed once made.
const ByteTable* SingleByteTableOf(std::string_view name) {
  // The first call builds the tables of all the single-byte encodings together, whatever name it
  // was given; later calls only search the list.
  static const std::vector<ByteTable> tables = [] {
    std::vector<ByteTable> made;
    for (const SingleByte& encoding : kSingleBytes) made.push_back(SingleByteTable(encoding));
    return made;
  }();
  for (size_t k = 0; k < std::size(kSingleBytes); ++k)
    if (kSingleBytes[k].encoding == name) return &tables[k];
  return nullptr;
}

// Appends the run of ASCII bytes from `at`, most of a file, in one append;
// gives where it ends.
size_t AppendAscii(std::string_view bytes, size_t at, std::string& out) {
  // When the byte at `at` is not ASCII, or `at` is the end, nothing is appended and `at` comes
  // back unchanged.
  size_t end = at;
  while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) < 0x80) ++end;
  out.append(bytes.data() + at, end - at);
  return end;
}

unsigned char ByteAt(std::string_view bytes, size_t at) { return static_cast<unsigned char>(bytes[at]); }

// Needs one lookup per byte from 0x80 up and keeps nothing between calls. It refers to the table
// instead of copying it, so the table must outlive the decoder; those of SingleByteTableOf last as
// long as the process.
class SingleByteDecoder final : public WebDecoder {
 public:
  explicit SingleByteDecoder(const ByteTable& table)
      : table_(table), every_(std::none_of(table.begin(), table.end(), [](char32_t c) { return c == kNone; })) {}

  // Stops with false at the first undefined byte, with `decoded` at that byte and `out` holding
  // the text before it. The unnamed flag for the end of input does not matter here, since no
  // character can be cut in two.
  bool Decode(std::string_view bytes, bool, std::string& out, size_t& decoded) override {
    out.reserve(out.size() + bytes.size());
    for (size_t k = 0;;) {
      k = AppendAscii(bytes, k, out);
      decoded = k;
      if (k == bytes.size()) return true;
      // AppendAscii stopped at this byte, so it is at least 0x80 and the subscript lies within 0
      // to 127.
      const char32_t c = table_[ByteAt(bytes, k) - 0x80];
      if (c == kNone) return false;
      AppendCodePointUtf8(out, c);
      ++k;
    }
  }
  bool DefinesEveryByte() const override { return every_; }

 private:
  const ByteTable& table_;
  const bool every_;
};

// The multi-byte encodings, each by the web's rules. A character is decoded
// once all its bytes are in; `Next` gives its length and appends it, 0 when
// the bytes end inside it, or -1 when it is undefined.
class MultiByteDecoder : public WebDecoder {
 public:
  // False means an undefined character, or one cut short when `ended` says no more bytes will
  // come. In both cases `decoded` is where that character starts and `out` holds the text before
  // it.
  bool Decode(std::string_view bytes, bool ended, std::string& out, size_t& decoded) override {
    // Room for the usual worst case, a two-byte character that takes three bytes in UTF-8.
    out.reserve(out.size() + bytes.size() + bytes.size() / 2);
    for (size_t k = 0;;) {
      k = AppendAscii(bytes, k, out);
      decoded = k;
      if (k == bytes.size()) return true;
      // `rest` is never empty and starts with a byte of at least 0x80, so the decoders read its
      // first byte without a check. Trail bytes may be ASCII values; stepping over the whole
      // length keeps AppendAscii from taking them for text.
      const int length = Next(bytes.substr(k), out);
      if (length < 0 || (length == 0 && ended)) return false;
      // The character's first bytes are not counted in `decoded` and nothing was appended for
      // them, so they can be given again in front of the bytes that follow.
      if (length == 0) return true;
      k += static_cast<size_t>(length);
    }
  }

 protected:
  // Must append nothing when it returns 0 or -1: Decode does not take text back, and a cut
  // character would otherwise appear twice once it is decoded again.
  virtual int Next(std::string_view rest, std::string& out) = 0;

  // Checks for kNone before it appends, which matters because AppendCodePointUtf8 would write
  // U+FFFD for it and hide the error from the caller.
  static int Put(std::string& out, char32_t c, int length) {
    if (c == kNone) return -1;
    AppendCodePointUtf8(out, c);
    return length;
  }
  // For two-byte sequences: the length it reports is always 2 on success. A pointer past the end
  // of the index counts as undefined.
  static int Lookup(const std::vector<char32_t>& index, size_t pointer, std::string& out) {
    return Put(out, pointer < index.size() ? index[pointer] : kNone, 2);
  }
};

// Bytes 0x80 and 0xA1 to 0xDF are characters by themselves; the lead bytes of pairs lie on both
// sides of that block.
class ShiftJisDecoder final : public MultiByteDecoder {
  int Next(std::string_view rest, std::string& out) override {
    const unsigned char lead = ByteAt(rest, 0);
    if (lead == 0x80) return Put(out, 0x80, 1);
    // Halfwidth katakana in one byte: 0xA1 is U+FF61 and 0xDF is U+FF9F.
    if (lead >= 0xA1 && lead <= 0xDF) return Put(out, 0xFF61 + lead - 0xA1, 1);
    if (!((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC))) return -1;
    if (rest.size() < 2) return 0;
    const unsigned char trail = ByteAt(rest, 1);
    if (trail < 0x40 || trail == 0x7F || trail > 0xFC) return -1;
    // The reverse of the arithmetic in Jis0208. For 82 A0 the row is 1 and the place 0xA0 - 0x41 =
    // 95, so the pointer is 188 + 95 = 283, which is U+3042. The two offsets close the gaps
    // between the lead bytes and at trail 0x7F.
    const size_t pointer = (lead - (lead < 0xA0 ? 0x81 : 0xC1)) * 188 + trail - (trail < 0x7F ? 0x40 : 0x41);
    // The user-defined rows, private use.
    if (pointer >= 8836 && pointer <= 10715) return Put(out, static_cast<char32_t>(0xE000 + pointer - 8836), 2);
    return Lookup(jis0208_, pointer, out);
  }
  const std::vector<char32_t>& jis0208_ = Jis0208();
};

// Has three forms: two bytes from 0xA1 to 0xFE for JIS X 0208, 0x8E and one byte for halfwidth
// katakana, and 0x8F and two bytes for JIS X 0212.
class EucJpDecoder final : public MultiByteDecoder {
  static bool InRow(unsigned char b) { return b >= 0xA1 && b <= 0xFE; }
  int Next(std::string_view rest, std::string& out) override {
    const unsigned char lead = ByteAt(rest, 0);
    if (lead != 0x8E && lead != 0x8F && !InRow(lead)) return -1;
    if (rest.size() < 2) return 0;
    const unsigned char second = ByteAt(rest, 1);
    if (lead == 0x8E) return second >= 0xA1 && second <= 0xDF ? Put(out, 0xFF61 + second - 0xA1, 2) : -1;
    // Tested before the third byte is asked for, so a bad second byte after 0x8F fails at once
    // instead of waiting for more input.
    if (!InRow(second)) return -1;
    // A4 A2 gives 3 * 94 + 1 = 283, the same pointer that Shift_JIS reaches with 82 A0. The
    // largest pointer is 93 * 94 + 93 = 8835, so this form never gets to the private-use rows that
    // start at 8836.
    if (lead != 0x8F) return Lookup(jis0208_, (lead - 0xA1) * 94 + second - 0xA1, out);
    if (rest.size() < 3) return 0;
    const unsigned char third = ByteAt(rest, 2);
    if (!InRow(third)) return -1;
    const size_t pointer = (second - 0xA1) * 94 + third - 0xA1;
    // Lookup reports 2 for what it appended, but with the prefix 0x8F the character took three
    // bytes.
    return Lookup(jis0212_, pointer, out) < 0 ? -1 : 3;
  }
  const std::vector<char32_t>& jis0208_ = Jis0208();
  const std::vector<char32_t>& jis0212_ = Jis0212();
};

class EucKrDecoder final : public MultiByteDecoder {
  int Next(std::string_view rest, std::string& out) override {
    const unsigned char lead = ByteAt(rest, 0);
    if (lead < 0x81 || lead > 0xFE) return -1;
    if (rest.size() < 2) return 0;
    const unsigned char trail = ByteAt(rest, 1);
    if (trail < 0x41 || trail > 0xFE) return -1;
    // For B0 A1 this is 47 * 190 + 96 = 9026, which is U+AC00.
    return Lookup(index_, (lead - 0x81) * 190 + trail - 0x41, out);
  }
  const std::vector<char32_t>& index_ = EucKr();
};

// GBK is read as gb18030, as the web reads it.
class Gb18030Decoder final : public MultiByteDecoder {
 public:
  // The converter is opened only when a four-byte sequence needs it, so there may be none to
  // close.
  ~Gb18030Decoder() override {
    if (four_ != reinterpret_cast<iconv_t>(-1)) iconv_close(four_);
  }

 private:
  int Next(std::string_view rest, std::string& out) override {
    const unsigned char lead = ByteAt(rest, 0);
    // A lone 0x80 is the euro sign, as in code page 936, and not the start of a pair.
    if (lead == 0x80) return Put(out, 0x20AC, 1);
    if (lead == 0xFF) return -1;
    if (rest.size() < 2) return 0;
    const unsigned char second = ByteAt(rest, 1);
    // A digit as the second byte is what marks a four-byte sequence; the trail bytes of pairs
    // start at 0x40, so the two forms cannot be confused.
    if (second >= 0x30 && second <= 0x39) return Four(rest, out);
    if (second < 0x40 || second == 0x7F || second == 0xFF) return -1;
    // For D6 D0 this is 85 * 190 + 0xD0 - 0x41 = 16293, which is U+4E2D.
    return Lookup(index_, (lead - 0x81) * 190 + second - (second < 0x7F ? 0x40 : 0x41), out);
  }

  // Expects that Next has already found a lead byte from 0x81 to 0xFE and a digit after it; only
  // the third and fourth bytes are checked here.
  int Four(std::string_view rest, std::string& out) {
    if (rest.size() < 4) {
      // With three bytes in hand, a third byte that cannot belong to the sequence is reported now,
      // not after a fourth has come.
      if (rest.size() == 3 && (ByteAt(rest, 2) < 0x81 || ByteAt(rest, 2) == 0xFF)) return -1;
      return 0;
    }
    const unsigned char third = ByteAt(rest, 2);
    const unsigned char fourth = ByteAt(rest, 3);
    if (third < 0x81 || third == 0xFF || fourth < 0x30 || fourth > 0x39) return -1;
    // The bytes are digits of a mixed number with 10, 126 and 10 values after the lead. 82 35 90
    // 37 gives ((1 * 10 + 5) * 126 + 15) * 10 + 7 = 19057, the first pointer of the first mended
    // range.
    const size_t pointer =
        (((ByteAt(rest, 0) - 0x81) * 10 + ByteAt(rest, 1) - 0x30) * 126 + third - 0x81) * 10 + fourth - 0x30;
    // Asked before glibc, which would report these sequences as undefined.
    for (const auto& range : kGb18030RangeMends)
      if (pointer >= range.first && pointer <= range.last)
        return Put(out, static_cast<char32_t>(range.code_point + pointer - range.first), 4);
    // Rare, and ranges glibc reads as the web does: one call each.
    if (four_ == reinterpret_cast<iconv_t>(-1)) four_ = iconv_open("UTF-32LE", "GB18030");
    // Without a converter the sequence counts as undefined; the next one tries to open it again.
    if (four_ == reinterpret_cast<iconv_t>(-1)) return -1;
    return Put(out, GlibcCodePoint(four_, rest.substr(0, 4)), 4);
  }

  const std::vector<char32_t>& index_ = Gb18030();
  // The value iconv_open returns on failure also stands for not opened yet. Each decoder has a
  // descriptor of its own, since a descriptor carries conversion state.
  iconv_t four_ = reinterpret_cast<iconv_t>(-1);
};

// Trail bytes come in two blocks, 0x40 to 0x7E and 0xA1 to 0xFE, and a few pairs decode to two
// code points.
class Big5Decoder final : public MultiByteDecoder {
  int Next(std::string_view rest, std::string& out) override {
    const unsigned char lead = ByteAt(rest, 0);
    if (lead < 0x81 || lead > 0xFE) return -1;
    if (rest.size() < 2) return 0;
    const unsigned char trail = ByteAt(rest, 1);
    if (trail < 0x40 || (trail > 0x7E && trail < 0xA1) || trail == 0xFF) return -1;
    // For A4 40 this is 35 * 157 + 0 = 5495, which is U+4E00.
    const size_t pointer = (lead - 0x81) * 157 + trail - (trail < 0x7F ? 0x40 : 0x62);
    // Four pointers stand for a letter and its combining mark.
    const auto pair = [&](char32_t letter, char32_t mark) {
      AppendCodePointUtf8(out, letter);
      AppendCodePointUtf8(out, mark);
      return 2;
    };
    // These must be handled before the lookup, because an index entry can hold only one code
    // point. 88 62 is pointer 7 * 157 + 34 = 1133, an E with circumflex followed by a macron.
    switch (pointer) {
      case 1133: return pair(0x00CA, 0x0304);
      case 1135: return pair(0x00CA, 0x030C);
      case 1164: return pair(0x00EA, 0x0304);
      case 1166: return pair(0x00EA, 0x030C);
      default: return Lookup(index_, pointer, out);
    }
  }
  const std::vector<char32_t>& index_ = Big5();
};

// Moves each byte from 0x80 up into the private use area, 0x80 to U+F780 and 0xFF to U+F7FF, so
// the original byte can be read back from the text. Every character is one byte long and none is
// undefined.
class UserDefinedDecoder final : public MultiByteDecoder {
  int Next(std::string_view rest, std::string& out) override {
    return Put(out, static_cast<char32_t>(0xF780 + ByteAt(rest, 0) - 0x80), 1);
  }
  bool DefinesEveryByte() const override { return true; }
};

}  // namespace

std::span<const WebEncodingLabel> WebEncodingLabels() { return kLabels; }

// Trims blanks, lowers ASCII capitals and then wants an exact match, so " Latin1 " gives
// windows-1252. An unknown or blank label gives an empty name. The result points into the static
// table, not into `label`.
std::string_view WebEncodingOf(std::string_view label) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; };
  while (!label.empty() && blank(label.front())) label.remove_prefix(1);
  while (!label.empty() && blank(label.back())) label.remove_suffix(1);
  std::string key(label);
  // Only A to Z are changed, without the C library's locale-dependent functions; the labels in the
  // table are already in small letters.
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (const WebEncodingLabel& entry : kLabels)
    if (entry.label == key) return entry.encoding;
  return {};
}

// Tells whether ASCII text keeps its bytes in this encoding. UTF-16 spends two bytes on each
// letter, and ISO-2022-JP switches character sets with escape sequences, after which the same low
// bytes mean other characters. An empty name, as WebEncodingOf gives for an unknown label, is
// refused; other names are not checked against the table.
bool WebEncodingKeepsAscii(std::string_view encoding) {
  return !encoding.empty() && encoding != "UTF-16BE" && encoding != "UTF-16LE" && encoding != "ISO-2022-JP" &&
         encoding != "replacement";
}

// Takes an encoding's name, not a label: the comparison is exact, so "sjis" must go through
// WebEncodingOf first and arrive as "Shift_JIS".
std::unique_ptr<WebDecoder> WebDecoder::For(std::string_view encoding) {
  if (const ByteTable* table = SingleByteTableOf(encoding)) return std::make_unique<SingleByteDecoder>(*table);
  if (encoding == "Shift_JIS") return std::make_unique<ShiftJisDecoder>();
  if (encoding == "EUC-JP") return std::make_unique<EucJpDecoder>();
  if (encoding == "EUC-KR") return std::make_unique<EucKrDecoder>();
  if (encoding == "GBK" || encoding == "gb18030") return std::make_unique<Gb18030Decoder>();
  if (encoding == "Big5") return std::make_unique<Big5Decoder>();
  if (encoding == "x-user-defined") return std::make_unique<UserDefinedDecoder>();
  // Also the answer for known encodings without a decoder here: UTF-8, both forms of UTF-16,
  // ISO-2022-JP and replacement. Callers must test for null before they decode.
  return nullptr;
}

}  // namespace platform
