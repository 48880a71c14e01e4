#pragma once
// The text of a text value: one heap block holding the length and the
// characters (with a closing zero), or no block at all when empty. Records
// hold millions of texts, most of them empty or short, so a text costs 8
// bytes in its record instead of the 32 of a std::wstring. It reads like a
// std::wstring_view and converts to std::wstring where one is needed.
//
// A text may also be made of another text and a tail (`After`), sharing the
// other's characters instead of copying them: the full paths of many code
// values below one long path cost their tails, not a copy of that path
// each. Copies of such a text share it too. `Read`, `str` and the
// comparisons go through the pieces; a view of the whole (`view`, `c_str`
// and the conversions) is made the first time one is asked for and kept
// with the shared text.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <utility>

namespace primavera {

class CompactText {
 public:
  static constexpr size_t npos = std::wstring_view::npos;

  CompactText() = default;
  CompactText(std::wstring_view text) { assign(text); }
  CompactText(const std::wstring& text) { assign(text); }
  CompactText(const wchar_t* text) { assign(text ? std::wstring_view(text) : std::wstring_view()); }
  CompactText(const CompactText& other) { copy(other); }
  CompactText(CompactText&& other) noexcept = default;
  ~CompactText() = default;

  CompactText& operator=(const CompactText& other) {
    if (this != &other) copy(other);
    return *this;
  }
  CompactText& operator=(CompactText&& other) noexcept = default;
  CompactText& operator=(std::wstring_view text) {
    assign(text);
    return *this;
  }
  CompactText& operator=(const std::wstring& text) { return *this = std::wstring_view(text); }
  CompactText& operator=(const wchar_t* text) { return *this = CompactText(text); }
  CompactText& operator+=(std::wstring_view more);
  CompactText& operator+=(wchar_t c) { return *this += std::wstring_view(&c, 1); }

  // `head` followed by `tail`, sharing the characters of `head`, which
  // becomes a shared text itself if it is not one (its text is unchanged).
  static CompactText After(CompactText& head, std::wstring_view tail);

  std::wstring_view view() const {
    if (!block_) return {};
    if (!(*block_ & kShared)) return std::wstring_view(FlatChars(block_.get()), *block_);
    return SharedView();
  }
  std::wstring str() const;
  operator std::wstring_view() const { return view(); }
  operator std::wstring() const { return str(); }

  // Calls `f` with the whole text as a std::wstring_view that lives as long
  // as the call; a text made of pieces is put together for the call only.
  template <typename F>
  auto Read(F&& f) const {
    if (const wchar_t* at = Contiguous()) return f(std::wstring_view(at, size()));
    const size_t length = size();
    if (length <= kReadOnStack) {
      wchar_t buffer[kReadOnStack];
      CopyTo(buffer);
      return f(std::wstring_view(buffer, length));
    }
    std::wstring whole(length, L'\0');
    CopyTo(whole.data());
    return f(std::wstring_view(whole));
  }

  bool empty() const { return !block_; }
  size_t size() const { return block_ ? *block_ & ~kShared : 0; }
  size_t length() const { return size(); }
  // Zero-terminated.
  const wchar_t* c_str() const { return block_ ? view().data() : L""; }
  const wchar_t* data() const { return c_str(); }
  const wchar_t* begin() const { return c_str(); }
  const wchar_t* end() const { return c_str() + size(); }
  // As a std::wstring's: position size() reads the closing zero. Past the
  // end, and back() of an empty text, read zero too instead of outside the text.
  wchar_t operator[](size_t k) const { return k < size() ? At(k) : L'\0'; }
  wchar_t back() const { return block_ ? At(size() - 1) : L'\0'; }

  size_t find(std::wstring_view part, size_t from = 0) const {
    return Read([&](std::wstring_view t) { return t.find(part, from); });
  }
  size_t find(wchar_t c, size_t from = 0) const {
    return Read([&](std::wstring_view t) { return t.find(c, from); });
  }
  size_t rfind(wchar_t c, size_t from = npos) const {
    return Read([&](std::wstring_view t) { return t.rfind(c, from); });
  }
  std::wstring substr(size_t from, size_t count = npos) const {
    return Read([&](std::wstring_view t) { return std::wstring(t.substr(from, count)); });
  }
  void clear() { block_.reset(); }

  friend bool operator==(const CompactText& a, const CompactText& b) {
    return a.block_ == b.block_ || (a.size() == b.size() && a.Read([&](std::wstring_view t) { return b == t; }));
  }
  friend bool operator==(const CompactText& a, std::wstring_view b) {
    return a.size() == b.size() && a.Read([&](std::wstring_view t) { return t == b; });
  }
  friend bool operator==(const CompactText& a, const std::wstring& b) { return a == std::wstring_view(b); }
  friend bool operator==(const CompactText& a, const wchar_t* b) { return a == std::wstring_view(b); }
  friend auto operator<=>(const CompactText& a, const CompactText& b) {
    return a.Read([&](std::wstring_view t) { return b.Read([&](std::wstring_view o) { return t <=> o; }); });
  }
  friend std::wstring operator+(const CompactText& a, std::wstring_view b) { return a.str().append(b); }
  friend std::wstring operator+(const CompactText& a, const CompactText& b) { return a.str().append(b.str()); }
  friend std::wstring operator+(const CompactText& a, const wchar_t* b) { return a.str().append(b); }
  friend std::wstring operator+(const CompactText& a, wchar_t b) { return a.str() + b; }
  friend std::wstring operator+(std::wstring_view a, const CompactText& b) { return std::wstring(a).append(b.str()); }
  friend std::wstring operator+(const wchar_t* a, const CompactText& b) { return std::wstring(a).append(b.str()); }
  friend std::wstring operator+(const std::wstring& a, const CompactText& b) { return std::wstring(a).append(b.str()); }
  friend std::wstring operator+(std::wstring&& a, const CompactText& b) { return std::move(a.append(b.str())); }
  friend std::wstring operator+(const CompactText& a, const std::wstring& b) { return a.str().append(b); }

 private:
  // The first word of a block is the length of its text; this bit of it
  // marks a shared block (a Shared below) instead of a plain one (the
  // characters and a closing zero after the length).
  static constexpr uint32_t kShared = 0x80000000u;
  // Texts made of pieces up to this length are put together on the stack.
  static constexpr size_t kReadOnStack = 256;

  struct FreeBlock {
    void operator()(uint32_t* block) const { Release(block); }
  };
  using Block = std::unique_ptr<uint32_t, FreeBlock>;

  // A text shared by every text that holds it, made of the text of `head`
  // (another shared block, or none) and its own tail characters, which
  // follow it with a closing zero. Freed with its last holder.
  struct Shared {
    uint32_t length;  // of the whole text, kShared set
    mutable std::atomic<uint32_t> holders{1};
    uint32_t tail_length = 0;
    // One hold on the text in front, or null.
    uint32_t* head = nullptr;
    // The whole text as a plain block, made by the first view of it.
    mutable std::atomic<uint32_t*> whole{nullptr};
  };

  static Block Allocate(size_t length);
  static void Release(uint32_t* block);
  static wchar_t* FlatChars(uint32_t* block) { return reinterpret_cast<wchar_t*>(block + 1); }
  static const wchar_t* FlatChars(const uint32_t* block) { return reinterpret_cast<const wchar_t*>(block + 1); }
  static Shared* AsShared(uint32_t* block) { return reinterpret_cast<Shared*>(block); }
  static const Shared* AsShared(const uint32_t* block) { return reinterpret_cast<const Shared*>(block); }
  static wchar_t* TailChars(Shared* shared) { return reinterpret_cast<wchar_t*>(shared + 1); }
  static const wchar_t* TailChars(const Shared* shared) { return reinterpret_cast<const wchar_t*>(shared + 1); }
  // A new shared block of `length` (the whole text's) ending in `tail`.
  static Shared* MakeShared(size_t length, std::wstring_view tail);

  // The characters when they lie in one piece, else null.
  const wchar_t* Contiguous() const;
  std::wstring_view SharedView() const;
  // Writes the size() characters to `out`.
  void CopyTo(wchar_t* out) const;
  wchar_t At(size_t k) const;
  void assign(std::wstring_view text);
  void copy(const CompactText& other);

  Block block_;
};

// UTF-8, for test messages and logs.
std::ostream& operator<<(std::ostream& out, const CompactText& text);

}  // namespace primavera
