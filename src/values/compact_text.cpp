#include "values/compact_text.h"

#include "platform/utf8.h"

#include <cstring>
#include <ostream>
#include <limits>
#include <new>

namespace primavera {

static_assert(alignof(wchar_t) <= alignof(uint32_t), "characters follow the length");
static_assert(sizeof(CompactText) == sizeof(void*), "a text costs one pointer in its record");

namespace {

wchar_t* CharsOf(uint32_t* block) { return reinterpret_cast<wchar_t*>(block + 1); }

}  // namespace

CompactText::Block CompactText::Allocate(size_t length) {
  if (length > std::numeric_limits<uint32_t>::max()) throw std::bad_alloc();
  Block block(static_cast<uint32_t*>(::operator new(sizeof(uint32_t) + (length + 1) * sizeof(wchar_t))));
  *block = static_cast<uint32_t>(length);
  return block;
}

void CompactText::assign(std::wstring_view text) {
  if (text.empty()) {
    block_.reset();
    return;
  }
  // The text may lie inside this block (a += of its own part): copy first.
  Block block = Allocate(text.size());
  std::memcpy(CharsOf(block.get()), text.data(), text.size() * sizeof(wchar_t));
  CharsOf(block.get())[text.size()] = L'\0';
  block_ = std::move(block);
}

CompactText& CompactText::operator+=(std::wstring_view more) {
  if (more.empty()) return *this;
  const size_t old_size = size();
  Block block = Allocate(old_size + more.size());
  if (old_size) std::memcpy(CharsOf(block.get()), chars(), old_size * sizeof(wchar_t));
  std::memcpy(CharsOf(block.get()) + old_size, more.data(), more.size() * sizeof(wchar_t));
  CharsOf(block.get())[old_size + more.size()] = L'\0';
  block_ = std::move(block);
  return *this;
}

std::ostream& operator<<(std::ostream& out, const CompactText& text) {
  return out << ::platform::WideToUtf8(text.view());
}

}  // namespace primavera
