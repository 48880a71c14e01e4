#include "platform/xlsx/xlsx_workbook.h"

#include <gsf/gsf-infile-zip.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-outfile-zip.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "platform/compound_file.h"
#include "platform/files.h"
#include "platform/parallel.h"
#include "platform/utf8.h"
#include "platform/xml_guard.h"
#include "platform/xml_library.h"

namespace platform::xlsx {

namespace {

// The XML of a workbook packs some ten to a hundred times; a part that
// unpacks to more than this many times the package (and more than a small
// floor) is damage or a zip bomb, and so is one beyond 1 GiB.
constexpr size_t kPackingBound = 256;
constexpr size_t kSmallestPartBound = size_t{64} << 20;
constexpr size_t kLargestPart = size_t{1} << 30;
constexpr size_t kReadChunk = size_t{1} << 20;
// A cell, a shared string or a relationship takes some bytes of packed XML;
// a package that would give more of them than this many a byte, and more
// than a floor no update workbook reaches, is damage or made to exhaust
// memory.
constexpr size_t kItemsPerPackageByte = 2;
constexpr size_t kSmallestItemBound = size_t{1} << 21;

constexpr const char* kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kPackageRelNs = "http://schemas.openxmlformats.org/package/2006/relationships";

bool ValidTitle(std::string_view title) {
  if (title.empty() || title.size() > 31 * 4) return false;
  size_t characters = 0;
  for (const char c : title) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
    if (std::strchr(":\\/?*[]", c) && c != '\0') return false;
  }
  return characters <= 31;
}

// ---- XML parts through libxml2's SAX2 push parser ---------------------------

class Attributes {
 public:
  Attributes(const xmlChar** values, int count) : values_(values), count_(count) {}
  // The value with its character references decoded (without entity
  // substitution, the parser hands "&amp;" on as "&#38;").
  std::string Get(std::string_view local) const {
    for (int k = 0; k < count_; ++k) {
      const xmlChar** a = values_ + 5 * k;
      if (local != reinterpret_cast<const char*>(a[0])) continue;
      const std::string_view raw(reinterpret_cast<const char*>(a[3]), static_cast<size_t>(a[4] - a[3]));
      return raw.find('&') == std::string_view::npos ? std::string(raw) : DecodeReferences(raw);
    }
    return {};
  }

 private:
  static std::string DecodeReferences(std::string_view raw) {
    static const struct {
      std::string_view name;
      char c;
    } kNamed[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    std::string out;
    size_t k = 0;
    while (k < raw.size()) {
      const size_t semicolon = raw[k] == '&' ? raw.find(';', k) : std::string_view::npos;
      if (semicolon == std::string_view::npos || semicolon - k > 10) {
        out.push_back(raw[k++]);
        continue;
      }
      const std::string_view name = raw.substr(k + 1, semicolon - k - 1);
      bool done = false;
      if (name.size() > 1 && name[0] == '#') {
        const bool hex = name[1] == 'x';
        uint32_t value = 0;
        const char* first = name.data() + (hex ? 2 : 1);
        const auto [end, error] = std::from_chars(first, name.data() + name.size(), value, hex ? 16 : 10);
        if (error == std::errc() && end == name.data() + name.size() && value > 0 && value <= 0x10FFFF) {
          AppendCodePointUtf8(out, value);
          done = true;
        }
      } else {
        for (const auto& n : kNamed)
          if (n.name == name) {
            out.push_back(n.c);
            done = true;
          }
      }
      if (!done) {
        out.push_back(raw[k++]);
        continue;
      }
      k = semicolon + 1;
    }
    return out;
  }

 private:
  const xmlChar** values_;
  int count_;
};

// The items (cells, shared strings, relationships, sheets) the parts of one
// package may still make; shared by the threads that read pieces of a sheet.
using ItemBudget = std::atomic<int64_t>;

class XmlPart {
 public:
  explicit XmlPart(ItemBudget& budget) : budget_(budget) {}
  virtual ~XmlPart() = default;
  virtual void Start(std::string_view name, const Attributes& attributes) = 0;
  virtual void End(std::string_view name) = 0;
  virtual void Text(std::string_view) {}

  // False when the bytes are not a well-formed document.
  bool Parse(const std::vector<uint8_t>& bytes) {
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // libxml2 checks each attribute against the earlier ones of its element:
    // an element of many thousands would cost minutes; no part needs a DTD.
    if (!XmlRefusal(text).empty()) return false;
    return ParsePieces({text});
  }

  // One document given in consecutive pieces, already looked at by
  // XmlRefusal.
  bool ParsePieces(std::initializer_list<std::string_view> pieces) {
    auto piece = pieces.begin();
    size_t at = 0;
    return ParseFrom([&]() -> std::string_view {
      while (piece != pieces.end() && at >= piece->size()) {
        ++piece;
        at = 0;
      }
      if (piece == pieces.end()) return {};
      const std::string_view next = piece->substr(at, kReadChunk);
      at += next.size();
      return next;
    });
  }

  // One document whose bytes `next` gives in order, a piece at a time, until
  // it gives an empty one; the piece is used before `next` is asked again.
  bool ParseFrom(const std::function<std::string_view()>& next) {
    xmlSAXHandler handler;
    std::memset(&handler, 0, sizeof handler);
    handler.initialized = XML_SAX2_MAGIC;
    handler.startElementNs = [](void* self, const xmlChar* local, const xmlChar*, const xmlChar*, int, const xmlChar**,
                                int count, int, const xmlChar** values) {
      static_cast<XmlPart*>(self)->Start(reinterpret_cast<const char*>(local), Attributes(values, count));
    };
    handler.endElementNs = [](void* self, const xmlChar* local, const xmlChar*, const xmlChar*) {
      static_cast<XmlPart*>(self)->End(reinterpret_cast<const char*>(local));
    };
    handler.characters = [](void* self, const xmlChar* text, int length) {
      static_cast<XmlPart*>(self)->Text(std::string_view(reinterpret_cast<const char*>(text), static_cast<size_t>(length)));
    };
    handler.serror = [](void*, xmlError*) {};
    xmlParserCtxtPtr context = xmlCreatePushParserCtxt(&handler, this, nullptr, 0, nullptr);
    if (!context) return false;
    xmlCtxtUseOptions(context, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    context_ = context;
    bool ok = true;
    while (ok) {
      const std::string_view piece = next();
      if (piece.empty()) break;
      if (xmlParseChunk(context, piece.data(), static_cast<int>(piece.size()), 0) != 0) ok = false;
    }
    if (ok && xmlParseChunk(context, nullptr, 0, 1) != 0) ok = false;
    ok = ok && context->wellFormed && !over_budget_;
    context_ = nullptr;
    // A document type with declarations leaves a document the parser made
    // for them, which freeing the context does not free.
    if (context->myDoc) xmlFreeDoc(context->myDoc);
    context->myDoc = nullptr;
    xmlFreeParserCtxt(context);
    return ok;
  }

  // Whether the parse stopped because the package's items ran out.
  bool OverBudget() const { return over_budget_; }

 protected:
  // Takes one item from the budget before it is made; when none is left the
  // parse ends and the part counts as not read.
  bool TakeItem() {
    if (budget_.fetch_sub(1, std::memory_order_relaxed) > 0) return true;
    over_budget_ = true;
    if (context_) xmlStopParser(context_);
    return false;
  }

 private:
  ItemBudget& budget_;
  xmlParserCtxtPtr context_ = nullptr;
  bool over_budget_ = false;
};

// Texts of OOXML escape characters XML cannot hold as "_xHHHH_".
void AppendDecoded(std::string& out, std::string_view text) {
  size_t k = 0;
  while (k < text.size()) {
    if (text[k] == '_' && k + 6 < text.size() && text[k + 1] == 'x' && text[k + 6] == '_') {
      unsigned value = 0;
      const auto [end, error] = std::from_chars(text.data() + k + 2, text.data() + k + 6, value, 16);
      if (error == std::errc() && end == text.data() + k + 6) {
        AppendCodePointUtf8(out, value);
        k += 7;
        continue;
      }
    }
    out.push_back(text[k++]);
  }
}

// The text of an element that may hold "_xHHHH_" escapes.
std::string Decoded(std::string_view text) {
  if (text.find("_x") == std::string_view::npos) return std::string(text);
  std::string out;
  AppendDecoded(out, text);
  return out;
}

void AppendEscaped(std::string& out, std::string_view text, bool attribute) {
  for (size_t k = 0; k < text.size(); ++k) {
    const unsigned char c = static_cast<unsigned char>(text[k]);
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"':
        if (attribute) {
          out += "&quot;";
        } else {
          out.push_back('"');
        }
        break;
      case '_':
        // A literal "_xHHHH_" is escaped so that it reads back as itself.
        if (!attribute && k + 1 < text.size() && text[k + 1] == 'x') {
          out += "_x005F_";
        } else {
          out.push_back('_');
        }
        break;
      default:
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
          char code[8];
          std::snprintf(code, sizeof code, "_x%04X_", c);
          out += code;
        } else if (attribute && (c == '\t' || c == '\n' || c == '\r')) {
          char code[8];
          std::snprintf(code, sizeof code, "&#%d;", c);
          out += code;
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
  }
}

uint32_t ToNumber(std::string_view text, uint32_t fallback) {
  uint32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : fallback;
}

// ---- Parts of the package ---------------------------------------------------

struct Relationship {
  std::string id;
  std::string type;
  std::string target;
};

class RelationshipsPart : public XmlPart {
 public:
  using XmlPart::XmlPart;
  void Start(std::string_view name, const Attributes& a) override {
    if (name == "Relationship" && TakeItem())
      list.push_back({std::string(a.Get("Id")), std::string(a.Get("Type")), std::string(a.Get("Target"))});
  }
  void End(std::string_view) override {}
  std::vector<Relationship> list;
};

class WorkbookPart : public XmlPart {
 public:
  struct Sheet {
    std::string name;
    std::string id;
  };
  using XmlPart::XmlPart;
  void Start(std::string_view name, const Attributes& a) override {
    if (name == "sheet" && TakeItem()) sheets.push_back({Decoded(a.Get("name")), std::string(a.Get("id"))});
  }
  void End(std::string_view) override {}
  std::vector<Sheet> sheets;
};

class SharedStringsPart : public XmlPart {
 public:
  using XmlPart::XmlPart;
  void Start(std::string_view name, const Attributes&) override {
    if (name == "si") {
      current_.clear();
      in_si_ = true;
    } else if (name == "rPh") {
      ++in_phonetic_;
    } else if (name == "t" && in_si_ && in_phonetic_ == 0) {
      in_t_ = true;
    }
  }
  void End(std::string_view name) override {
    if (name == "si") {
      if (TakeItem()) strings.push_back(Decoded(current_));
      in_si_ = false;
    } else if (name == "rPh") {
      if (in_phonetic_ > 0) --in_phonetic_;
    } else if (name == "t") {
      in_t_ = false;
    }
  }
  void Text(std::string_view text) override {
    if (in_t_) current_.append(text);
  }
  std::vector<std::string> strings;

 private:
  std::string current_;
  bool in_si_ = false;
  bool in_t_ = false;
  int in_phonetic_ = 0;
};

struct CellStyle {
  bool text_format = false;
  bool quote_prefix = false;
};

class StylesPart : public XmlPart {
 public:
  using XmlPart::XmlPart;
  void Start(std::string_view name, const Attributes& a) override {
    if (name == "numFmt") {
      if (a.Get("formatCode") == "@") text_formats_.push_back(ToNumber(a.Get("numFmtId"), 0));
    } else if (name == "cellXfs") {
      in_cell_xfs_ = true;
    } else if (name == "xf" && in_cell_xfs_ && TakeItem()) {
      const uint32_t format = ToNumber(a.Get("numFmtId"), 0);
      const std::string quote = a.Get("quotePrefix");
      CellStyle style;
      style.text_format = format == 49 || std::find(text_formats_.begin(), text_formats_.end(), format) !=
                                              text_formats_.end();
      style.quote_prefix = quote == "1" || quote == "true";
      styles.push_back(style);
    }
  }
  void End(std::string_view name) override {
    if (name == "cellXfs") in_cell_xfs_ = false;
  }
  std::vector<CellStyle> styles;

 private:
  std::vector<uint32_t> text_formats_;
  bool in_cell_xfs_ = false;
};

}  // namespace

// Fills a sheet from its part.
class SheetReader : public XmlPart {
 public:
  SheetReader(Worksheet& sheet, const std::vector<std::string>& strings, const std::vector<CellStyle>& styles,
              ItemBudget& budget)
      : XmlPart(budget), sheet_(sheet), strings_(strings), styles_(styles) {}

  enum class Result { kRead, kDamaged, kTooManyItems };
  // Fills `sheet` from the bytes of its part, its shared strings pointing
  // into `strings` (which the sheet must hold).
  static Result Load(Worksheet& sheet, const std::vector<uint8_t>& part, const std::vector<std::string>& strings,
                     const std::vector<CellStyle>& styles, ItemBudget& budget);

  void Start(std::string_view name, const Attributes& a) override {
    if (name == "row") {
      const std::string number = a.Get("r");
      if (rows_seen_++ == 0) first_row_numbered_ = !number.empty();
      row_ = ToNumber(number, row_ + 1);
      column_ = 0;
    } else if (name == "c") {
      in_cell_ = true;
      value_.clear();
      inline_.clear();
      uint32_t column = 0, row = 0;
      if (ParseCellReference(a.Get("r"), column, row)) {
        column_ = column;
        row_ = row;
      } else {
        ++column_;
      }
      type_ = a.Get("t");
      style_ = ToNumber(a.Get("s"), 0);
    } else if (in_cell_ && name == "v") {
      in_value_ = true;
    } else if (in_cell_ && name == "is") {
      in_inline_ = true;
    } else if (in_inline_ && name == "rPh") {
      ++phonetic_;
    } else if (in_inline_ && name == "t" && phonetic_ == 0) {
      in_inline_text_ = true;
    }
  }

  void End(std::string_view name) override {
    if (name == "v") {
      in_value_ = false;
    } else if (name == "t") {
      in_inline_text_ = false;
    } else if (name == "rPh") {
      if (phonetic_ > 0) --phonetic_;
    } else if (name == "is") {
      in_inline_ = false;
    } else if (name == "c") {
      in_cell_ = false;
      Finish();
    }
  }

  void Text(std::string_view text) override {
    if (in_value_) value_.append(text);
    if (in_inline_text_) inline_.append(text);
  }

  // A piece of the rows can only be read alone when its first row says
  // which it is.
  bool FirstRowNumbered() const { return rows_seen_ == 0 || first_row_numbered_; }

  // The parse and then the rows sorted where the file listed cells out of
  // order.
  bool Read(std::initializer_list<std::string_view> pieces) { return ParsePieces(pieces) && SortRows(); }
  bool Read(const std::function<std::string_view()>& next) { return ParseFrom(next) && SortRows(); }

 private:
  bool SortRows() {
    std::sort(unsorted_.begin(), unsorted_.end());
    unsorted_.erase(std::unique(unsorted_.begin(), unsorted_.end()), unsorted_.end());
    for (const uint32_t r : unsorted_) SortRow(sheet_.rows_[r]);
    return true;
  }

 public:
  // Orders a row by column; of cells given twice, the later one stands.
  static void SortRow(std::vector<Worksheet::Entry>& entries) {
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Worksheet::Entry& a, const Worksheet::Entry& b) { return a.column < b.column; });
    size_t kept = 0;
    for (size_t k = 0; k < entries.size(); ++k) {
      if (kept > 0 && entries[kept - 1].column == entries[k].column) {
        entries[kept - 1] = std::move(entries[k]);
      } else {
        if (kept != k) entries[kept] = std::move(entries[k]);
        ++kept;
      }
    }
    entries.resize(kept);
  }

 private:
  // The cell of the file's next cell: appended to its row, which is sorted
  // at the end when the file went back in it (an insertion each time would
  // make a row listed from its last column quadratic).
  Cell* Place(uint32_t column, uint32_t row) {
    std::vector<std::vector<Worksheet::Entry>>& rows = sheet_.rows_;
    if (rows.size() < row) rows.resize(row);
    std::vector<Worksheet::Entry>& entries = rows[row - 1];
    if (!entries.empty() && entries.back().column >= column) {
      if (entries.back().column == column) return &entries.back().cell;
      unsorted_.push_back(row - 1);
    }
    if (!TakeItem()) return nullptr;
    return &entries.emplace_back(Worksheet::Entry{column, Cell()}).cell;
  }

  void Finish() {
    if (row_ < 1 || row_ > kMaxRows || column_ < 1 || column_ > kMaxColumns) return;
    Cell::Kind kind = Cell::Kind::kEmpty;
    std::string text;
    const std::string* shared = nullptr;
    if (type_ == "s") {
      const uint32_t index = ToNumber(value_, UINT32_MAX);
      if (index < strings_.size() && !strings_[index].empty()) {
        shared = &strings_[index];
        kind = Cell::Kind::kString;
      }
    } else if (type_ == "inlineStr") {
      text = Decoded(inline_);
      kind = Cell::Kind::kString;
    } else if (type_ == "str" || type_ == "d") {
      text = Decoded(value_);
      kind = Cell::Kind::kString;
    } else if (type_ == "b") {
      text = value_;
      kind = Cell::Kind::kBoolean;
    } else if (type_ == "e") {
      text = value_;
      kind = Cell::Kind::kError;
    } else if (!value_.empty()) {
      text = value_;
      kind = Cell::Kind::kNumber;
    }
    if (text.empty() && !shared && kind == Cell::Kind::kString) kind = Cell::Kind::kEmpty;
    const CellStyle style = style_ < styles_.size() ? styles_[style_] : CellStyle();
    if (kind == Cell::Kind::kEmpty && !style.text_format && !style.quote_prefix) return;
    Cell* cell = Place(column_, row_);
    if (!cell) return;
    cell->text_ = std::move(text);
    cell->shared_ = shared;
    cell->kind_ = kind;
    cell->text_format_ = style.text_format;
    cell->quote_prefix_ = style.quote_prefix;
  }

  Worksheet& sheet_;
  const std::vector<std::string>& strings_;
  const std::vector<CellStyle>& styles_;
  // Rows (from 0) the file went back in, once or more each.
  std::vector<uint32_t> unsorted_;
  uint32_t row_ = 0;
  uint32_t column_ = 0;
  uint32_t style_ = 0;
  std::string type_;
  std::string value_;
  std::string inline_;
  bool in_cell_ = false;
  bool in_value_ = false;
  bool in_inline_ = false;
  bool in_inline_text_ = false;
  int phonetic_ = 0;
  size_t rows_seen_ = 0;
  bool first_row_numbered_ = false;
};

namespace {

// Rows of a sheet part above this size are parsed in pieces of about this
// size side by side.
constexpr size_t kSheetPieceBytes = size_t{1} << 20;

struct SheetPieces {
  std::string_view head;  // up to and with the sheetData start tag
  std::string_view tail;  // from the sheetData end tag
  std::vector<std::string_view> rows;
};

// The part cut after "</row>" end tags. The head must be plain markup: in
// the rows, a cut inside a comment, CDATA section or processing instruction
// leaves a piece that is not well formed, which sends the part to one whole
// parse.
SheetPieces CutSheetRows(std::string_view xml, size_t count) {
  SheetPieces cut;
  const size_t open = xml.find("<sheetData");
  if (open == std::string_view::npos || open + 10 >= xml.size() ||
      (xml[open + 10] != '>' && xml[open + 10] != ' ' && xml[open + 10] != '\t' && xml[open + 10] != '\n' &&
       xml[open + 10] != '\r'))
    return cut;
  const size_t open_end = xml.find('>', open);
  const size_t close = xml.rfind("</sheetData>");
  if (open_end == std::string_view::npos || xml[open_end - 1] == '/' || close == std::string_view::npos ||
      close <= open_end)
    return cut;
  cut.head = xml.substr(0, open_end + 1);
  if (cut.head.find("<!") != std::string_view::npos) return cut;
  cut.tail = xml.substr(close);
  const std::string_view body = xml.substr(open_end + 1, close - open_end - 1);
  size_t from = 0;
  for (size_t k = 1; k < count; ++k) {
    const size_t end_tag = body.find("</row>", std::max(from, body.size() / count * k));
    if (end_tag == std::string_view::npos) break;
    cut.rows.push_back(body.substr(from, end_tag + 6 - from));
    from = end_tag + 6;
  }
  cut.rows.push_back(body.substr(from));
  return cut;
}

// Moves the rows of a piece into the sheet; a cell both have is the piece's,
// as a later cell of the file replaces an earlier one.
void JoinRows(std::vector<std::vector<Worksheet::Entry>>& into, std::vector<std::vector<Worksheet::Entry>>& rows) {
  for (size_t r = 0; r < rows.size(); ++r) {
    if (rows[r].empty()) continue;
    if (into[r].empty()) {
      into[r] = std::move(rows[r]);
      continue;
    }
    into[r].insert(into[r].end(), std::make_move_iterator(rows[r].begin()), std::make_move_iterator(rows[r].end()));
    SheetReader::SortRow(into[r]);
  }
}

}  // namespace

// A sheet of many rows is read on several threads: each piece of its rows is
// parsed as a document of its own (the part's head, the piece, the part's
// tail) into a sheet of its own, and the pieces' rows are joined in order.
// Whenever a piece is not well formed or does not start at a numbered row, the
// whole part is parsed once, and that parse decides.
SheetReader::Result SheetReader::Load(Worksheet& sheet, const std::vector<uint8_t>& part,
                                      const std::vector<std::string>& strings, const std::vector<CellStyle>& styles,
                                      ItemBudget& budget) {
  const std::string_view xml(reinterpret_cast<const char*>(part.data()), part.size());
  if (!XmlRefusal(xml).empty()) return Result::kDamaged;
  const size_t count = std::min<size_t>(ThreadBudget(), xml.size() / kSheetPieceBytes);
  if (count > 1) {
    const SheetPieces cut = CutSheetRows(xml, count);
    if (cut.rows.size() > 1) {
      const LargeHeapGrowth growth;
      DeclareLargeLoad();
      const int64_t budget_before = budget.load();
      std::vector<std::unique_ptr<Worksheet>> pieces(cut.rows.size());
      std::vector<char> read(cut.rows.size(), 0);
      std::atomic<bool> over_budget{false};
      ParallelFor(cut.rows.size(), [&](size_t k) {
        pieces[k] = std::make_unique<Worksheet>(std::string());
        SheetReader reader(*pieces[k], strings, styles, budget);
        read[k] = reader.Read({cut.head, cut.rows[k], cut.tail}) && (k == 0 || reader.FirstRowNumbered());
        if (reader.OverBudget()) over_budget = true;
      });
      if (over_budget) return Result::kTooManyItems;
      if (std::find(read.begin(), read.end(), 0) == read.end()) {
        size_t rows = 0;
        for (const auto& piece : pieces) rows = std::max(rows, piece->rows_.size());
        sheet.rows_.resize(rows);
        for (const auto& piece : pieces) JoinRows(sheet.rows_, piece->rows_);
        return Result::kRead;
      }
      // The whole parse below counts the cells again.
      budget = budget_before;
    }
  }
  SheetReader reader(sheet, strings, styles, budget);
  if (reader.Read({xml})) return Result::kRead;
  return reader.OverBudget() ? Result::kTooManyItems : Result::kDamaged;
}

// ---- Cells and sheets ---------------------------------------------------------

void Cell::SetText(std::string_view utf8) {
  text_.assign(utf8);
  shared_ = nullptr;
  kind_ = text_.empty() ? Kind::kEmpty : Kind::kString;
}

void Cell::SetNumberText(std::string_view number) {
  text_.assign(number);
  shared_ = nullptr;
  kind_ = text_.empty() ? Kind::kEmpty : Kind::kNumber;
}

void Cell::Clear() {
  text_.clear();
  shared_ = nullptr;
  kind_ = Kind::kEmpty;
}

Cell* Worksheet::GetCell(uint32_t column, uint32_t row) {
  if (column < 1 || column > kMaxColumns || row < 1 || row > kMaxRows) return nullptr;
  if (rows_.size() < row) rows_.resize(row);
  std::vector<Entry>& entries = rows_[row - 1];
  if (entries.empty() || entries.back().column < column) return &entries.emplace_back(Entry{column, Cell()}).cell;
  const auto it = std::lower_bound(entries.begin(), entries.end(), column,
                                   [](const Entry& e, uint32_t c) { return e.column < c; });
  if (it != entries.end() && it->column == column) return &it->cell;
  return &entries.insert(it, Entry{column, Cell()})->cell;
}

const Cell* Worksheet::FindCell(uint32_t column, uint32_t row) const {
  if (row < 1 || row > rows_.size()) return nullptr;
  const std::vector<Entry>& entries = rows_[row - 1];
  const auto it = std::lower_bound(entries.begin(), entries.end(), column,
                                   [](const Entry& e, uint32_t c) { return e.column < c; });
  return it != entries.end() && it->column == column ? &it->cell : nullptr;
}

uint32_t Worksheet::GetLastRow() const {
  for (size_t r = rows_.size(); r > 0; --r)
    for (const Entry& e : rows_[r - 1])
      if (e.cell.HasValue()) return static_cast<uint32_t>(r);
  return 0;
}

uint32_t Worksheet::GetLastColumn() const {
  uint32_t last = 0;
  for (const auto& entries : rows_)
    for (const Entry& e : entries)
      if (e.cell.HasValue()) last = std::max(last, e.column);
  return last;
}

std::string CellReference(uint32_t column, uint32_t row) {
  char letters[8];
  int n = 0;
  for (uint32_t c = column; c > 0 && n < 7; c = (c - 1) / 26) letters[n++] = static_cast<char>('A' + (c - 1) % 26);
  std::string out(letters, letters + n);
  std::reverse(out.begin(), out.end());
  out += std::to_string(row);
  return out;
}

bool ParseCellReference(std::string_view reference, uint32_t& column, uint32_t& row) {
  size_t k = 0;
  uint32_t c = 0;
  while (k < reference.size() && reference[k] >= 'A' && reference[k] <= 'Z' && k < 3) {
    c = c * 26 + static_cast<uint32_t>(reference[k] - 'A' + 1);
    ++k;
  }
  if (k == 0 || k == reference.size() || c > kMaxColumns) return false;
  const uint32_t r = ToNumber(reference.substr(k), 0);
  if (r < 1 || r > kMaxRows) return false;
  column = c;
  row = r;
  return true;
}

// ---- Workbook -------------------------------------------------------------------

Workbook::Workbook() { sheets_.push_back(std::make_unique<Worksheet>("Sheet1")); }

Workbook::~Workbook() = default;

Worksheet* Workbook::GetSheet(std::string_view title) const {
  for (const auto& sheet : sheets_)
    if (sheet->GetTitle() == title) return sheet.get();
  return nullptr;
}

Worksheet* Workbook::CreateSheet(std::string title) {
  if (!ValidTitle(title) || HasSheet(title)) return nullptr;
  return sheets_.emplace_back(std::make_unique<Worksheet>(std::move(title))).get();
}

namespace {

enum class PartResult { kRead, kMissing, kTooLarge };

// The bytes of a part by its path in the package, read within what is left
// of the package's bound (and taken from it). A part whose directory entry
// already says it is larger is refused before anything is unpacked.
// The part's input by its path in the package (the caller unrefs it), or
// null when there is none or it is a folder.
GsfInput* OpenPart(GsfInfile* zip, const std::string& path) {
  std::vector<std::string> names;
  size_t from = path.front() == '/' ? 1 : 0;
  while (from <= path.size()) {
    const size_t slash = std::min(path.find('/', from), path.size());
    if (slash > from) names.push_back(path.substr(from, slash - from));
    from = slash + 1;
  }
  if (names.empty() || names.size() > 16) return nullptr;
  std::vector<const char*> pointers;
  for (const auto& name : names) pointers.push_back(name.c_str());
  pointers.push_back(nullptr);
  GsfInput* input = gsf_infile_child_by_aname(zip, pointers.data());
  if (input && GSF_IS_INFILE(input) && gsf_infile_num_children(GSF_INFILE(input)) >= 0) {
    g_object_unref(input);
    return nullptr;
  }
  return input;
}

PartResult ReadPart(GsfInfile* zip, const std::string& path, std::vector<uint8_t>& out, size_t& left) {
  out.clear();
  GsfInput* input = OpenPart(zip, path);
  if (!input) return PartResult::kMissing;
  PartResult result = PartResult::kRead;
  if (gsf_input_size(input) > static_cast<gsf_off_t>(left))
    result = PartResult::kTooLarge;
  // Room for the size the entry gives, so that growing the buffer never
  // holds a large part twice (pages a false size leaves untouched cost
  // nothing).
  if (result == PartResult::kRead) out.reserve(static_cast<size_t>(std::max<gsf_off_t>(gsf_input_size(input), 0)));
  while (result == PartResult::kRead && gsf_input_remaining(input) > 0) {
    const size_t n = static_cast<size_t>(std::min<gsf_off_t>(gsf_input_remaining(input), kReadChunk));
    if (out.size() + n > left) {
      result = PartResult::kTooLarge;
      break;
    }
    const guint8* bytes = gsf_input_read(input, n, nullptr);
    if (!bytes) {
      result = PartResult::kMissing;
      break;
    }
    out.insert(out.end(), bytes, bytes + n);
  }
  g_object_unref(input);
  if (result == PartResult::kRead) left -= out.size();
  return result;
}

// A sheet part larger than this is parsed as it is unpacked, on one thread,
// so that a part of a gigabyte costs no more than what is read of it before
// a bound stops the read; smaller ones are unpacked whole and parsed in
// pieces side by side.
constexpr size_t kStreamedSheetBytes = size_t{64} << 20;

// Reads the sheet part `input` into `sheet` as it is unpacked, within what
// is left of the package's bound (and taken from it; `too_large` set when
// that stops it). The checks XmlRefusal makes are made piece by piece;
// `refusal` says why when one of them refuses the part.
SheetReader::Result StreamSheet(GsfInput* input, size_t& left, bool& too_large, Worksheet& sheet,
                                const std::vector<std::string>& strings, const std::vector<CellStyle>& styles,
                                ItemBudget& budget, std::string& refusal) {
  XmlAttributeGuard guard;
  // The end of the piece before and the start of this one, where a
  // declaration cut in two would stand.
  std::string seam;
  bool refused = false;
  size_t read = 0;
  SheetReader reader(sheet, strings, styles, budget);
  const bool ok = reader.Read([&]() -> std::string_view {
    if (refused || gsf_input_remaining(input) <= 0) return {};
    const size_t n = static_cast<size_t>(std::min<gsf_off_t>(gsf_input_remaining(input), kReadChunk));
    const guint8* bytes = read + n > left ? nullptr : gsf_input_read(input, n, nullptr);
    too_large = read + n > left;
    if (!bytes) {
      refused = true;
      return {};
    }
    const std::string_view piece(reinterpret_cast<const char*>(bytes), n);
    seam.append(piece.substr(0, 8));
    if (read == 0) refusal = XmlRefusal(piece);
    if (refusal.empty() && (DeclaresXmlEntities(seam) || DeclaresXmlEntities(piece)))
      refusal = std::string(kXmlEntityReason);
    if (refusal.empty() && !guard.Take(piece)) refusal = guard.refusal();
    if (!refusal.empty()) {
      refused = true;
      return {};
    }
    read += n;
    seam.assign(piece.substr(n - std::min<size_t>(n, 7)));
    return piece;
  });
  left -= std::min(read, left);
  if (ok && !refused) return SheetReader::Result::kRead;
  return reader.OverBudget() ? SheetReader::Result::kTooManyItems : SheetReader::Result::kDamaged;
}

// A relationship's target as a path in the package, from the folder of the
// part whose relationships name it.
std::string ResolveTarget(const std::string& folder, const std::string& target) {
  if (!target.empty() && target.front() == '/') return target.substr(1);
  std::vector<std::string> parts;
  auto push = [&](const std::string& path) {
    size_t from = 0;
    while (from <= path.size()) {
      const size_t slash = std::min(path.find('/', from), path.size());
      const std::string part = path.substr(from, slash - from);
      if (part == "..") {
        if (!parts.empty()) parts.pop_back();
      } else if (!part.empty() && part != ".") {
        parts.push_back(part);
      }
      from = slash + 1;
    }
  };
  push(folder);
  push(target);
  std::string out;
  for (const auto& part : parts) out += (out.empty() ? "" : "/") + part;
  return out;
}

bool Refuse(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

}  // namespace

bool Workbook::Load(const std::filesystem::path& path, std::string* error) {
  const auto bytes = ReadWholeFile(path);
  if (!bytes) return Refuse(error, "The file cannot be read.");
  return LoadBytes(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()), error);
}

bool Workbook::LoadBytes(std::span<const uint8_t> bytes, std::string* error) {
  // Before sheets are parsed on several threads.
  platform::InitXmlLibrary();
  QuietenGsfLog("libgsf:zip");
  GsfInput* input = gsf_input_memory_new(bytes.data(), static_cast<gsf_off_t>(bytes.size()), FALSE);
  if (!input) return Refuse(error, "The file is not an .xlsx workbook.");
  GError* gerror = nullptr;
  GsfInfile* zip = gsf_infile_zip_new(input, &gerror);
  g_clear_error(&gerror);
  g_object_unref(input);
  if (!zip) return Refuse(error, "The file is not an .xlsx workbook.");

  std::vector<std::unique_ptr<Worksheet>> sheets;
  // The bounds are of the package as a whole: of all its parts together and
  // of all the items (cells, strings, relationships) they make.
  size_t unpacked_left = std::min(kLargestPart, std::max(kSmallestPartBound, bytes.size() * kPackingBound));
  ItemBudget items_left(static_cast<int64_t>(std::max(kSmallestItemBound, bytes.size() * kItemsPerPackageByte)));
  bool too_large = false;
  auto read_part = [&](GsfInfile* from, const std::string& path, std::vector<uint8_t>& out) {
    const PartResult result = ReadPart(from, path, out, unpacked_left);
    too_large = too_large || result == PartResult::kTooLarge;
    return result == PartResult::kRead;
  };
  std::vector<uint8_t> part;
  // Why the guard refused a sheet part read as it was unpacked.
  std::string streamed_refusal;
  // The reason of a part that did not read: a bound's when one was passed,
  // the guard's when it refused the part's bytes.
  auto refuse = [&](const char* why, bool over_budget) {
    if (too_large)
      return Refuse(error, "A part of the workbook unpacks to far more than its package; the file is damaged or made "
                           "to exhaust memory.");
    if (over_budget)
      return Refuse(error, "The workbook holds far more cells or texts than the size of the file allows; the file "
                           "is damaged or made to exhaust memory.");
    const std::string guard =
        !streamed_refusal.empty()
            ? streamed_refusal
            : XmlRefusal(std::string_view(reinterpret_cast<const char*>(part.data()), part.size()));
    if (!guard.empty()) return Refuse(error, ("A part of the workbook cannot be read: " + guard + ".").c_str());
    return Refuse(error, why);
  };
  const bool ok = [&] {
    // The workbook part named by the package relationships.
    std::string workbook_path = "xl/workbook.xml";
    if (read_part(zip, "_rels/.rels", part)) {
      RelationshipsPart rels(items_left);
      if (rels.Parse(part))
        for (const auto& r : rels.list)
          if (r.type.ends_with("/officeDocument")) workbook_path = ResolveTarget("", r.target);
    }
    const size_t slash = workbook_path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : workbook_path.substr(0, slash);
    const std::string name = slash == std::string::npos ? workbook_path : workbook_path.substr(slash + 1);
    WorkbookPart workbook(items_left);
    if (!read_part(zip, workbook_path, part) || !workbook.Parse(part))
      return refuse("The workbook part is missing or damaged.", workbook.OverBudget());
    RelationshipsPart rels(items_left);
    if (!read_part(zip, (folder.empty() ? "" : folder + "/") + "_rels/" + name + ".rels", part) || !rels.Parse(part))
      return refuse("The workbook's relationships are missing or damaged.", rels.OverBudget());
    SharedStringsPart strings(items_left);
    StylesPart styles(items_left);
    for (const auto& r : rels.list) {
      if (r.type.ends_with("/sharedStrings")) {
        if (!read_part(zip, ResolveTarget(folder, r.target), part) || !strings.Parse(part))
          return refuse("The shared strings are damaged.", strings.OverBudget());
      } else if (r.type.ends_with("/styles")) {
        if (!read_part(zip, ResolveTarget(folder, r.target), part) || !styles.Parse(part))
          return refuse("The styles are damaged.", styles.OverBudget());
      }
    }
    // One copy of the shared strings, held by every sheet whose cells name them.
    const auto shared = std::make_shared<const std::vector<std::string>>(std::move(strings.strings));
    // The first relationship of each id, looked up once per sheet.
    std::unordered_map<std::string_view, const Relationship*> by_id;
    for (const auto& r : rels.list) by_id.try_emplace(r.id, &r);
    std::unordered_set<std::string> sheet_parts;
    for (const auto& entry : workbook.sheets) {
      const auto found = by_id.find(entry.id);
      // Chart sheets and other sheets without a cell table are left out.
      if (found == by_id.end() || !found->second->type.ends_with("/worksheet")) continue;
      // Each sheet has a part of its own; a part named again would be read
      // again for every sheet that names it.
      const std::string target = ResolveTarget(folder, found->second->target);
      if (!sheet_parts.insert(target).second)
        return Refuse(error, "Two sheets of the workbook name the same part; the file is damaged.");
      auto sheet = std::make_unique<Worksheet>(entry.name);
      sheet->strings_ = shared;
      SheetReader::Result result = SheetReader::Result::kDamaged;
      GsfInput* sheet_part = OpenPart(zip, target);
      if (sheet_part && gsf_input_size(sheet_part) > static_cast<gsf_off_t>(kStreamedSheetBytes)) {
        if (gsf_input_size(sheet_part) > static_cast<gsf_off_t>(unpacked_left))
          too_large = true;
        else
          result = StreamSheet(sheet_part, unpacked_left, too_large, *sheet, *shared, styles.styles, items_left,
                               streamed_refusal);
        g_object_unref(sheet_part);
      } else {
        if (sheet_part) g_object_unref(sheet_part);
        if (!read_part(zip, target, part)) return refuse("A worksheet is missing or damaged.", false);
        result = SheetReader::Load(*sheet, part, *shared, styles.styles, items_left);
      }
      switch (result) {
        case SheetReader::Result::kRead:
          break;
        case SheetReader::Result::kDamaged:
          return refuse("A worksheet is missing or damaged.", false);
        case SheetReader::Result::kTooManyItems:
          return refuse("", true);
      }
      sheets.push_back(std::move(sheet));
    }
    return true;
  }();
  g_object_unref(zip);
  if (!ok) return false;
  sheets_ = std::move(sheets);
  return true;
}

namespace {

// The cell format of a cell: 0 none, 1 text, 2 text with quote prefix,
// 3 quote prefix alone.
uint32_t StyleIndex(const Cell& cell) {
  if (cell.HasTextFormat()) return cell.HasQuotePrefix() ? 2 : 1;
  return cell.HasQuotePrefix() ? 3 : 0;
}

constexpr const char* kXmlHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

std::string SheetPart(const Worksheet& sheet, std::unordered_map<std::string_view, uint32_t>& index,
                      std::vector<std::string_view>& strings) {
  std::string out;
  out.reserve(1 << 16);
  out += kXmlHead;
  out += "<worksheet xmlns=\"";
  out += kMainNs;
  out += "\" xmlns:r=\"";
  out += kRelNs;
  out += "\">";
  const uint32_t last_row = static_cast<uint32_t>(sheet.GetRows().size());
  uint32_t last_column = 0;
  for (const auto& entries : sheet.GetRows())
    if (!entries.empty()) last_column = std::max(last_column, entries.back().column);
  out += "<dimension ref=\"";
  out += last_row && last_column ? "A1:" + CellReference(last_column, last_row) : std::string("A1");
  out += "\"/><sheetData>";
  char number[16];
  char row_number[16];
  for (uint32_t r = 0; r < last_row; ++r) {
    const auto& entries = sheet.GetRows()[r];
    if (entries.empty()) continue;
    const auto row_end = std::to_chars(row_number, row_number + sizeof row_number, r + 1).ptr;
    const std::string_view row_text(row_number, static_cast<size_t>(row_end - row_number));
    out += "<row r=\"";
    out += row_text;
    out += "\">";
    for (const auto& e : entries) {
      const Cell& cell = e.cell;
      const uint32_t style = StyleIndex(cell);
      if (!cell.HasValue() && style == 0) continue;
      out += "<c r=\"";
      char letters[4];
      int n = 0;
      for (uint32_t c = e.column; c > 0 && n < 3; c = (c - 1) / 26) letters[n++] = static_cast<char>('A' + (c - 1) % 26);
      while (n > 0) out.push_back(letters[--n]);
      out += row_text;
      out.push_back('"');
      if (style) {
        out += " s=\"";
        out.push_back(static_cast<char>('0' + style));
        out.push_back('"');
      }
      switch (cell.GetKind()) {
        case Cell::Kind::kEmpty:
          out += "/>";
          continue;
        case Cell::Kind::kString: {
          auto [it, added] = index.try_emplace(std::string_view(cell.GetText()), static_cast<uint32_t>(strings.size()));
          if (added) strings.push_back(cell.GetText());
          out += " t=\"s\"><v>";
          out.append(number, std::to_chars(number, number + sizeof number, it->second).ptr);
          out += "</v></c>";
          continue;
        }
        case Cell::Kind::kBoolean:
          out += " t=\"b\"";
          break;
        case Cell::Kind::kError:
          out += " t=\"e\"";
          break;
        case Cell::Kind::kNumber:
          break;
      }
      out += "><v>";
      AppendEscaped(out, cell.GetText(), false);
      out += "</v></c>";
    }
    out += "</row>";
  }
  out += "</sheetData></worksheet>";
  return out;
}

std::string SharedStringsText(const std::vector<std::string_view>& strings, size_t total) {
  std::string out;
  out.reserve(strings.size() * 24 + 256);
  out += kXmlHead;
  out += "<sst xmlns=\"";
  out += kMainNs;
  out += "\" count=\"" + std::to_string(total) + "\" uniqueCount=\"" + std::to_string(strings.size()) + "\">";
  for (const std::string_view text : strings) {
    const bool keep_spaces = !text.empty() && (text.front() == ' ' || text.back() == ' ' || text.front() == '\t' ||
                                               text.back() == '\t' || text.find('\n') != std::string_view::npos);
    out += keep_spaces ? "<si><t xml:space=\"preserve\">" : "<si><t>";
    AppendEscaped(out, text, false);
    out += "</t></si>";
  }
  out += "</sst>";
  return out;
}

const char* const kStylesText =
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font></fonts>"
    "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
    "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
    "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/></cellStyleXfs>"
    "<cellXfs count=\"4\">"
    "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
    "<xf numFmtId=\"49\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"49\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\" quotePrefix=\"1\"/>"
    "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" quotePrefix=\"1\"/>"
    "</cellXfs>"
    "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
    "</styleSheet>";

// Writes the parts into a zip package, folders made as the paths need them.
class PackageWriter {
 public:
  explicit PackageWriter(GsfOutfile* zip) : zip_(zip) {}
  ~PackageWriter() { CloseFolders(); }

  bool Add(const std::string& path, std::string_view text) {
    GsfOutfile* parent = zip_;
    size_t from = 0;
    for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', from)) {
      const std::string folder = path.substr(0, slash);
      auto it = std::find_if(folders_.begin(), folders_.end(), [&](const auto& f) { return f.first == folder; });
      if (it == folders_.end()) {
        GsfOutput* made = gsf_outfile_new_child(parent, path.substr(from, slash - from).c_str(), TRUE);
        if (!made) return false;
        folders_.emplace_back(folder, GSF_OUTFILE(made));
        it = folders_.end() - 1;
      }
      parent = it->second;
      from = slash + 1;
    }
    GsfOutput* child = gsf_outfile_new_child_full(parent, path.substr(from).c_str(), FALSE, "compression-level",
                                                  GSF_ZIP_DEFLATED, "deflate-level", 1, nullptr);
    if (!child) return false;
    bool ok = gsf_output_write(child, text.size(), reinterpret_cast<const guint8*>(text.data()));
    ok = gsf_output_close(child) && ok;
    g_object_unref(child);
    return ok;
  }

  bool CloseFolders() {
    bool ok = true;
    while (!folders_.empty()) {
      GsfOutput* folder = GSF_OUTPUT(folders_.back().second);
      if (!gsf_output_is_closed(folder)) ok = gsf_output_close(folder) && ok;
      g_object_unref(folder);
      folders_.pop_back();
    }
    return ok;
  }

 private:
  GsfOutfile* zip_;
  std::vector<std::pair<std::string, GsfOutfile*>> folders_;
};

}  // namespace

bool Workbook::Save(const std::filesystem::path& path, int* error) const {
  return WriteFileAtomicallyWith(
      path,
      [&](std::FILE* file) {
        GsfOutput* output = gsf_output_stdio_new_FILE(path.c_str(), file, TRUE);
        if (!output) return false;
        GError* gerror = nullptr;
        GsfOutfile* zip = gsf_outfile_zip_new(output, &gerror);
        g_clear_error(&gerror);
        bool ok = zip != nullptr;
        if (zip) {
          PackageWriter writer(zip);
          std::string types = std::string(kXmlHead) +
                              "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                              "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                              "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                              "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
                              "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>"
                              "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>";
          std::string workbook = std::string(kXmlHead) + "<workbook xmlns=\"" + kMainNs + "\" xmlns:r=\"" + kRelNs +
                                 "\"><bookViews><workbookView/></bookViews><sheets>";
          std::string rels = std::string(kXmlHead) + "<Relationships xmlns=\"" + kPackageRelNs + "\">";
          for (size_t k = 0; k < sheets_.size(); ++k) {
            const std::string n = std::to_string(k + 1);
            types += "<Override PartName=\"/xl/worksheets/sheet" + n +
                     ".xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
            workbook += "<sheet name=\"";
            AppendEscaped(workbook, sheets_[k]->GetTitle(), true);
            workbook += "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
            rels += "<Relationship Id=\"rId" + n +
                    "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                    "Target=\"worksheets/sheet" + n + ".xml\"/>";
          }
          const std::string styles_id = "rId" + std::to_string(sheets_.size() + 1);
          const std::string strings_id = "rId" + std::to_string(sheets_.size() + 2);
          types += "</Types>";
          workbook += "</sheets></workbook>";
          rels += "<Relationship Id=\"" + styles_id +
                  "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" Target=\"styles.xml\"/>"
                  "<Relationship Id=\"" + strings_id +
                  "\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
                  "Target=\"sharedStrings.xml\"/></Relationships>";
          const std::string package_rels =
              std::string(kXmlHead) + "<Relationships xmlns=\"" + kPackageRelNs +
              "\"><Relationship Id=\"rId1\" "
              "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
              "Target=\"xl/workbook.xml\"/></Relationships>";
          ok = writer.Add("[Content_Types].xml", types) && writer.Add("_rels/.rels", package_rels) &&
               writer.Add("xl/workbook.xml", workbook) && writer.Add("xl/_rels/workbook.xml.rels", rels) &&
               writer.Add("xl/styles.xml", std::string(kXmlHead) + kStylesText);
          std::unordered_map<std::string_view, uint32_t> index;
          std::vector<std::string_view> strings;
          size_t total = 0;
          for (size_t k = 0; ok && k < sheets_.size(); ++k) {
            const std::string part = SheetPart(*sheets_[k], index, strings);
            for (const auto& entries : sheets_[k]->GetRows())
              for (const auto& e : entries) total += e.cell.GetKind() == Cell::Kind::kString;
            ok = writer.Add("xl/worksheets/sheet" + std::to_string(k + 1) + ".xml", part);
          }
          ok = ok && writer.Add("xl/sharedStrings.xml", SharedStringsText(strings, total));
          ok = writer.CloseFolders() && ok;
          ok = gsf_output_close(GSF_OUTPUT(zip)) && ok;
          g_object_unref(zip);
        }
        if (!gsf_output_is_closed(output)) ok = gsf_output_close(output) && ok;
        g_object_unref(output);
        return ok;
      },
      false, error);
}

}  // namespace platform::xlsx
