#include "values/compact_text.h"

#include "platform/utf8.h"

#include <cstring>
#include <ostream>
#include <limits>
#include <new>

namespace primavera {

namespace {

static_assert(alignof(wchar_t) <= alignof(uint32_t), "characters follow the length");

uint32_t* Allocate(size_t length) {
  if (length > std::numeric_limits<uint32_t>::max()) throw std::bad_alloc();
  auto* block = static_cast<uint32_t*>(::operator new(sizeof(uint32_t) + (length + 1) * sizeof(wchar_t)));
  *block = static_cast<uint32_t>(length);
  return block;
}

wchar_t* CharsOf(uint32_t* block) { return reinterpret_cast<wchar_t*>(block + 1); }

}  // namespace

void CompactText::assign(std::wstring_view text) {
  if (text.empty()) {
    release();
    return;
  }
  // The text may lie inside this block (a += of its own part): copy first.
  uint32_t* block = Allocate(text.size());
  std::memcpy(CharsOf(block), text.data(), text.size() * sizeof(wchar_t));
  CharsOf(block)[text.size()] = L'\0';
  release();
  block_ = block;
}

CompactText& CompactText::operator+=(std::wstring_view more) {
  if (more.empty()) return *this;
  const size_t old_size = size();
  uint32_t* block = Allocate(old_size + more.size());
  if (old_size) std::memcpy(CharsOf(block), chars(), old_size * sizeof(wchar_t));
  std::memcpy(CharsOf(block) + old_size, more.data(), more.size() * sizeof(wchar_t));
  CharsOf(block)[old_size + more.size()] = L'\0';
  release();
  block_ = block;
  return *this;
}

void CompactText::release() {
  ::operator delete(block_);
  block_ = nullptr;
}

std::ostream& operator<<(std::ostream& out, const CompactText& text) {
  return out << ::platform::WideToUtf8(text.view());
}

}  // namespace primavera
