#pragma once
// The text of a text value: one heap block holding the length and the
// characters (with a closing zero), or no block at all when empty. Records
// hold millions of texts, most of them empty or short, so a text costs 8
// bytes in its record instead of the 32 of a std::wstring. It reads like a
// std::wstring_view and converts to std::wstring where one is needed.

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
  CompactText(const CompactText& other) { assign(other.view()); }
  CompactText(CompactText&& other) noexcept = default;
  ~CompactText() = default;

  CompactText& operator=(const CompactText& other) {
    if (this != &other) assign(other.view());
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

  std::wstring_view view() const { return block_ ? std::wstring_view(chars(), *block_) : std::wstring_view(); }
  std::wstring str() const { return std::wstring(view()); }
  operator std::wstring_view() const { return view(); }
  operator std::wstring() const { return str(); }

  bool empty() const { return !block_; }
  size_t size() const { return block_ ? *block_ : 0; }
  size_t length() const { return size(); }
  // Zero-terminated.
  const wchar_t* c_str() const { return block_ ? chars() : L""; }
  const wchar_t* data() const { return c_str(); }
  const wchar_t* begin() const { return c_str(); }
  const wchar_t* end() const { return c_str() + size(); }
  // As a std::wstring's: position size() reads the closing zero. Past the
  // end, and back() of an empty text, read zero too instead of outside the text.
  wchar_t operator[](size_t k) const { return k < size() ? chars()[k] : L'\0'; }
  wchar_t back() const { return block_ ? chars()[*block_ - 1] : L'\0'; }

  size_t find(std::wstring_view part, size_t from = 0) const { return view().find(part, from); }
  size_t find(wchar_t c, size_t from = 0) const { return view().find(c, from); }
  size_t rfind(wchar_t c, size_t from = npos) const { return view().rfind(c, from); }
  std::wstring substr(size_t from, size_t count = npos) const { return std::wstring(view().substr(from, count)); }
  void clear() { block_.reset(); }

  friend bool operator==(const CompactText& a, const CompactText& b) { return a.view() == b.view(); }
  friend bool operator==(const CompactText& a, std::wstring_view b) { return a.view() == b; }
  friend bool operator==(const CompactText& a, const std::wstring& b) { return a.view() == b; }
  friend bool operator==(const CompactText& a, const wchar_t* b) { return a.view() == std::wstring_view(b); }
  friend auto operator<=>(const CompactText& a, const CompactText& b) { return a.view() <=> b.view(); }
  friend std::wstring operator+(const CompactText& a, std::wstring_view b) { return a.str().append(b); }
  friend std::wstring operator+(const CompactText& a, const CompactText& b) { return a.str().append(b.view()); }
  friend std::wstring operator+(const CompactText& a, const wchar_t* b) { return a.str().append(b); }
  friend std::wstring operator+(const CompactText& a, wchar_t b) { return a.str() + b; }
  friend std::wstring operator+(std::wstring_view a, const CompactText& b) { return std::wstring(a).append(b.view()); }
  friend std::wstring operator+(const wchar_t* a, const CompactText& b) { return std::wstring(a).append(b.view()); }
  friend std::wstring operator+(const std::wstring& a, const CompactText& b) { return std::wstring(a).append(b.view()); }
  friend std::wstring operator+(std::wstring&& a, const CompactText& b) { return std::move(a.append(b.view())); }
  friend std::wstring operator+(const CompactText& a, const std::wstring& b) { return a.str().append(b); }

 private:
  // The block: the length, then that many characters and a closing zero.
  struct FreeBlock {
    void operator()(uint32_t* block) const { ::operator delete(block); }
  };
  using Block = std::unique_ptr<uint32_t, FreeBlock>;
  static Block Allocate(size_t length);

  const wchar_t* chars() const { return reinterpret_cast<const wchar_t*>(block_.get() + 1); }
  void assign(std::wstring_view text);

  Block block_;
};

// UTF-8, for test messages and logs.
std::ostream& operator<<(std::ostream& out, const CompactText& text);

}  // namespace primavera
