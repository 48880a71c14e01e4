#pragma once
// The BIFF8 records of an update workbook, as classes that read themselves
// from the bytes of a Workbook stream and write themselves back: the record
// base with its CONTINUE parts, the two string encodings, the substream
// records, the workbook globals (fonts, formats, XF, styles, the sheet
// directory, the shared strings) and the worksheet records (index, column
// information, dimensions, row blocks of ROW, cell and DBCELL records,
// window, merged ranges).
//
// Reading never goes past the bytes it is given: `Read` returns the bytes
// consumed, or 0 when the bytes do not hold a whole record of the kind.
// `GetRecordSize` is always exactly what `Write` writes, so stream positions
// computed from it are the positions written.
//
// Texts are held as read: narrow (8-bit characters, ISO 8859-1) or wide
// (UTF-32 here, UTF-16 in the file), each with its option byte.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace XlsBiff {

// ---- Record layer -------------------------------------------------------------

// A record with its data bytes, CONTINUE parts appended. Subclasses parse
// their fields from the data after reading and store them into it before
// writing, so bytes they do not model keep what was read.
class Record {
 public:
  Record() = default;
  explicit Record(uint16_t record_code) : code(record_code) {}
  virtual ~Record() = default;
  Record(const Record&) = default;
  Record& operator=(const Record&) = default;

  virtual uint32_t Read(std::span<const uint8_t> bytes);
  virtual uint32_t Write(uint8_t* out);
  virtual uint32_t GetDataSize();
  virtual uint32_t GetRecordSize();

  uint16_t code = 0;
  std::vector<uint8_t> data;
  // Data offsets at which a CONTINUE part begins; empty means the default
  // split into parts of 8,224 bytes.
  std::vector<uint32_t> continue_offsets;

 protected:
  // Called after the base has read the data; false when it is too short.
  virtual bool ParseFields() { return true; }
  // Called before writing with data sized to GetDataSize().
  virtual void StoreFields() {}
};

// The bytes of a record at the start of `bytes` with the CONTINUE records
// after it: the code, the data, the offsets of the CONTINUE parts; returns
// the bytes consumed, 0 when the header or the data runs past the end.
uint32_t ReadRecordBytes(std::span<const uint8_t> bytes, uint16_t& code, std::vector<uint8_t>* data,
                         std::vector<uint32_t>* offsets);
// The code of the record at `bytes`, or -1 when there is none.
int PeekCode(std::span<const uint8_t> bytes);
// Writes data as parts (the first under `code`, the rest as CONTINUE).
uint32_t WriteRecordParts(uint16_t code, std::span<const uint8_t> data, const std::vector<uint32_t>& offsets,
                          uint8_t* out);
uint32_t RecordPartsSize(uint32_t data_size, const std::vector<uint32_t>& offsets);

// Count (8-bit), option byte, characters: FONT and BOUNDSHEET names.
class ShortText {
 public:
  bool IsWide() const { return (options & 1) != 0; }
  // Holds the text wide (option 1) or narrow (option 0; ISO 8859-1 bytes).
  void SetWide(std::wstring_view text);
  void SetNarrow(std::string_view bytes);
  // The text as wide text, narrow characters widened byte for byte.
  std::wstring Widened() const;
  uint32_t Read(std::span<const uint8_t> bytes);
  uint32_t Write(uint8_t* out) const;
  uint32_t GetSize() const;

  std::wstring wide;
  std::string narrow;
  uint8_t options = 0;
};

// Count (16-bit), option byte, run count, extension size, characters, runs,
// extension: FORMAT and STYLE names and shared strings. Runs and extension
// are skipped on reading and never written.
class LongText {
 public:
  bool IsWide() const { return (options & 1) != 0; }
  void SetWide(std::wstring_view text);
  void SetNarrow(std::string_view bytes);
  std::wstring Widened() const;
  uint32_t Read(std::span<const uint8_t> bytes);
  uint32_t Write(uint8_t* out) const;
  // The bytes Write writes: 3 + the character bytes.
  uint32_t GetSize() const;
  // Characters held, as the file counts them (UTF-16 units when wide).
  uint32_t CharacterBytes() const;

  std::wstring wide;
  std::string narrow;
  uint8_t options = 0;
  uint16_t runs = 0;
  uint32_t extended = 0;
};

class BOF : public Record {
 public:
  explicit BOF(uint16_t substream_type = 0x0005);
  uint32_t GetDataSize() override { return 16; }
  uint16_t version = 0x0600;
  uint16_t type = 0x0005;
  uint16_t build = 0x19A0;
  uint16_t year = 0x07CD;

 protected:
  bool ParseFields() override;
  void StoreFields() override;
};

class YEOF : public Record {
 public:
  YEOF() : Record(0x000A) {}
  uint32_t GetDataSize() override { return 0; }
};

// ---- Workbook globals ------------------------------------------------------------

class Workbook {
 public:
  class Window1 : public Record {
   public:
    Window1();
    uint32_t GetDataSize() override { return 18; }
    uint16_t words[9];

   protected:
    bool ParseFields() override;
    void StoreFields() override;
  };

  class Font : public Record {
   public:
    Font();
    uint32_t GetDataSize() override { return 14 + name.GetSize(); }
    uint16_t height = 200;
    uint16_t options = 0;
    uint16_t colour = 0x7FFF;
    uint16_t weight = 400;
    uint16_t escapement = 0;
    uint8_t underline = 0;
    uint8_t family = 0;
    uint8_t charset = 0;
    uint8_t reserved = 0;
    ShortText name;

   protected:
    bool ParseFields() override;
    void StoreFields() override;
  };

  class Format : public Record {
   public:
    Format();
    uint32_t GetDataSize() override { return 2 + text.GetSize(); }
    uint16_t index = 0;
    LongText text;

   protected:
    bool ParseFields() override;
    void StoreFields() override;
  };

  class XF : public Record {
   public:
    XF();
    uint32_t GetDataSize() override { return 20; }
    uint16_t font = 0;
    uint16_t format = 0;
    uint16_t type_protection = 0xFFF5;
    uint8_t alignment = 0x20;
    uint8_t rotation = 0;
    uint8_t indent = 0;
    uint8_t used_attributes = 0;
    uint32_t border_lines = 0;
    uint32_t border_colours = 0;
    uint16_t fill = 0x20C0;

   protected:
    bool ParseFields() override;
    void StoreFields() override;
  };

  class Style : public Record {
   public:
    Style();
    bool IsBuiltIn() const { return (xf_word & 0x8000) != 0; }
    uint32_t GetDataSize() override { return IsBuiltIn() ? 4 : 2 + name.GetSize(); }
    uint16_t xf_word = 0x8000;
    uint8_t style_number = 0;
    uint8_t level = 0xFF;
    LongText name;

   protected:
    bool ParseFields() override;
    void StoreFields() override;
  };

  class BoundSheet : public Record {
   public:
    BoundSheet();
    uint32_t GetDataSize() override { return 6 + name.GetSize(); }
    uint32_t position = 0;
    uint8_t visibility = 0;
    uint8_t sheet_type = 0;
    ShortText name;

   protected:
    bool ParseFields() override;
    void StoreFields() override;
  };

  class SharedStringTable : public Record {
   public:
    SharedStringTable() : Record(0x00FC) {}
    uint32_t Read(std::span<const uint8_t> bytes) override;
    uint32_t Write(uint8_t* out) override;
    uint32_t GetDataSize() override;
    uint32_t GetRecordSize() override;
    uint32_t total = 0;
    uint32_t unique = 0;
    std::vector<LongText> strings;

   private:
    // Lays the strings out over parts (sets the CONTINUE offsets) and, with
    // `out`, writes the data there; returns the data size.
    uint32_t Layout(uint8_t* out);
  };

  class ExtSST : public Record {
   public:
    ExtSST() : Record(0x00FF) {}
  };

  Workbook();
  // Reads the globals substream at its BOF up to and including its EOF;
  // returns the bytes consumed.
  uint32_t Read(std::span<const uint8_t> bytes);
  uint32_t Write(uint8_t* out);
  uint32_t GetSize();

  BOF bof{0x0005};
  Window1 window;
  std::vector<Font> fonts;
  std::vector<XF> xfs;
  std::vector<Style> styles;
  std::vector<Format> formats;
  std::vector<BoundSheet> sheets;
  SharedStringTable strings;
  ExtSST ext_sst;
  YEOF eof;
};

// ---- Worksheet --------------------------------------------------------------------

// A cell record: the fixed kinds hold only their fields (a grid of a hundred
// thousand rows makes millions of them).
class CellRecord {
 public:
  explicit CellRecord(uint16_t record_code) : code(record_code) {}
  virtual ~CellRecord() = default;
  virtual uint32_t Read(std::span<const uint8_t> bytes);
  virtual uint32_t Write(uint8_t* out);
  virtual uint32_t GetDataSize() = 0;
  virtual uint32_t GetRecordSize() { return 4 + GetDataSize(); }
  // The last column the record covers.
  virtual uint16_t LastColumn() const { return column; }

  uint16_t code;
  uint16_t row = 0;
  uint16_t column = 0;  // the first column for MULRK and MULBLANK
  uint16_t xf = 0;

 protected:
  virtual bool ParseFields(std::span<const uint8_t> data);
  virtual void StoreFields(uint8_t* data);
};

class Worksheet {
 public:
  class Index : public Record {
   public:
    Index() : Record(0x020B) {}
    uint32_t GetDataSize() override { return 16 + 4 * static_cast<uint32_t>(positions.size()); }
    uint32_t reserved1 = 0;
    uint32_t first_row = 0;
    uint32_t last_row_plus_1 = 0;
    uint32_t reserved2 = 0;
    std::vector<uint32_t> positions{0};

   protected:
    bool ParseFields() override;
    void StoreFields() override;
  };

  class ColInfo : public Record {
   public:
    ColInfo() : Record(0x007D) {}
    uint32_t GetDataSize() override { return 12; }
    uint16_t first_column = 0;
    uint16_t last_column = 0;
    uint16_t width = 0;
    uint16_t xf = 0;
    uint16_t options = 0;
    uint16_t reserved = 0;

   protected:
    bool ParseFields() override;
    void StoreFields() override;
  };
  using ColInfos = std::vector<ColInfo>;

  class Dimensions : public Record {
   public:
    Dimensions() : Record(0x0200) {}
    uint32_t GetDataSize() override { return 14; }
    uint32_t first_row = 0;
    uint32_t last_row_plus_1 = 0;
    uint16_t first_column = 0;
    uint16_t last_column_plus_1 = 0;
    uint16_t reserved = 0;

   protected:
    bool ParseFields() override;
    void StoreFields() override;
  };

  class Window2 : public Record {
   public:
    Window2();
    uint32_t GetDataSize() override { return 18; }
    uint16_t words[7];
    uint32_t reserved = 0;

   protected:
    bool ParseFields() override;
    void StoreFields() override;
  };

  class MergedCells {
   public:
    struct MergedCell {
      uint16_t first_row = 0;
      uint16_t last_row = 0;
      uint16_t first_column = 0;
      uint16_t last_column = 0;
    };
    // Written as records of at most this many ranges.
    static constexpr size_t kRangesPerRecord = 1027;
    uint32_t GetSize() const;
    uint32_t Write(uint8_t* out) const;
    std::vector<MergedCell> ranges;
  };

  class CellTable {
   public:
    class RowBlock {
     public:
      class Row : public Record {
       public:
        Row() : Record(0x0208) {}
        uint32_t GetDataSize() override { return 16; }
        uint16_t row = 0;
        uint16_t first_column = 0;
        uint16_t last_column_plus_1 = 0;
        uint16_t height = 0x00FF;
        uint16_t reserved1 = 0;
        uint16_t reserved2 = 0;
        uint32_t options = 0x100;

       protected:
        bool ParseFields() override;
        void StoreFields() override;
      };

      class DBCell : public Record {
       public:
        DBCell() : Record(0x00D7) {}
        uint32_t GetDataSize() override { return 4 + 2 * static_cast<uint32_t>(offsets.size()); }
        uint32_t first_row_offset = 0;
        std::vector<uint16_t> offsets;

       protected:
        bool ParseFields() override;
        void StoreFields() override;
      };

      class CellBlock {
       public:
        class Blank : public CellRecord {
         public:
          Blank() : CellRecord(0x0201) {}
          uint32_t GetDataSize() override { return 6; }
        };
        class BoolErr : public CellRecord {
         public:
          BoolErr() : CellRecord(0x0205) {}
          uint32_t GetDataSize() override { return 8; }
          uint8_t value = 0;
          uint8_t error = 0;

         protected:
          bool ParseFields(std::span<const uint8_t> data) override;
          void StoreFields(uint8_t* data) override;
        };
        class LabelSST : public CellRecord {
         public:
          LabelSST() : CellRecord(0x00FD) {}
          uint32_t GetDataSize() override { return 10; }
          uint32_t sst_index = 0;

         protected:
          bool ParseFields(std::span<const uint8_t> data) override;
          void StoreFields(uint8_t* data) override;
        };
        class Number : public CellRecord {
         public:
          Number() : CellRecord(0x0203) {}
          uint32_t GetDataSize() override { return 14; }
          double value = 0;

         protected:
          bool ParseFields(std::span<const uint8_t> data) override;
          void StoreFields(uint8_t* data) override;
        };
        class RK : public CellRecord {
         public:
          RK() : CellRecord(0x027E) {}
          uint32_t GetDataSize() override { return 10; }
          uint32_t rk = 0;

         protected:
          bool ParseFields(std::span<const uint8_t> data) override;
          void StoreFields(uint8_t* data) override;
        };
        class MulBlank : public CellRecord {
         public:
          MulBlank() : CellRecord(0x00BE) {}
          uint32_t GetDataSize() override { return 6 + 2 * static_cast<uint32_t>(xfs.size()); }
          uint16_t LastColumn() const override;
          std::vector<uint16_t> xfs;

         protected:
          bool ParseFields(std::span<const uint8_t> data) override;
          void StoreFields(uint8_t* data) override;
        };
        class MulRK : public CellRecord {
         public:
          MulRK() : CellRecord(0x00BD) {}
          struct Entry {
            uint16_t xf = 0;
            uint32_t rk = 0;
          };
          uint32_t GetDataSize() override { return 6 + 6 * static_cast<uint32_t>(entries.size()); }
          uint16_t LastColumn() const override;
          std::vector<Entry> entries;

         protected:
          bool ParseFields(std::span<const uint8_t> data) override;
          void StoreFields(uint8_t* data) override;
        };
        class Formula : public CellRecord {
         public:
          // The record that followed the FORMULA (TABLE, ARRAY, SHRFMLA): its
          // fields are kept as read.
          class Table : public Record {
           public:
            Table() : Record(0x0036) {}
          };
          class Array : public Record {
           public:
            Array() : Record(0x0221) {}
          };
          class ShrFmla : public Record {
           public:
            explicit ShrFmla(uint16_t record_code = 0x00BC) : Record(record_code) {}
            uint32_t GetDataSize() override { return 8 + static_cast<uint32_t>(tokens.size()); }
            uint16_t first_row = 0;
            uint16_t last_row = 0;
            uint8_t first_column = 0;
            uint8_t last_column = 0;
            uint16_t use_count = 0;
            std::vector<uint8_t> tokens;

           protected:
            bool ParseFields() override;
            void StoreFields() override;
          };
          // The text result of a formula, held wide.
          class String : public Record {
           public:
            String() : Record(0x0207) {}
            uint32_t GetDataSize() override;
            std::wstring text;
            uint8_t options = 0;

           protected:
            bool ParseFields() override;
            void StoreFields() override;
          };

          Formula() : CellRecord(0x0006) {}
          uint32_t Read(std::span<const uint8_t> bytes) override;
          uint32_t Write(uint8_t* out) override;
          uint32_t GetDataSize() override { return 20 + static_cast<uint32_t>(tokens.size()); }
          uint32_t GetRecordSize() override;
          bool HasString() const { return !string.text.empty(); }

          uint8_t result[8] = {};
          uint16_t options = 0;
          std::vector<uint8_t> tokens;
          // -1 none, else the code of the companion read after the record.
          int companion = -1;
          Table table;
          Array array;
          ShrFmla shared{0x00BC};
          String string;
        };

        CellBlock() = default;
        // -1 when empty.
        int GetCode() const { return record ? record->code : -1; }
        // Replaces the record by a new one of that kind (null for a code of
        // no cell kind).
        void SetCode(uint16_t code);
        // Reads the record at `bytes`, its kind taken from its code.
        uint32_t Read(std::span<const uint8_t> bytes);

        std::shared_ptr<CellRecord> record;
      };

      uint32_t GetSize();
      uint32_t Write(uint8_t* out);

      std::vector<Row> rows;
      std::vector<CellBlock> cells;
      DBCell dbcell;
    };

    std::vector<RowBlock> blocks;
  };

  Worksheet();
  uint32_t Read(std::span<const uint8_t> bytes);
  uint32_t Write(uint8_t* out);
  uint32_t GetSize();

  BOF bof{0x0010};
  Index index;
  ColInfos column_info;
  Dimensions dimensions;
  CellTable cells;
  Window2 window;
  MergedCells merged;
  YEOF eof;
};

// Whether a code is one of the cell records a row block holds.
bool IsCellRecordCode(uint16_t code);

}  // namespace XlsBiff
