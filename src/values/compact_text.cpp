/*
 * Keeps a text in one of two kinds of heap block, told apart by the top bit of the first word: a
 * plain block with one owner, or a shared one with a count of holders and a link to the text in
 * front. After builds such chains, and copying one only raises its count. Readers use the
 * characters directly when they lie in one piece, else they walk the chain from the last tail
 * forward.
 */
#include "values/compact_text.h"

#include "platform/utf8.h"

#include <cstring>
#include <ostream>
#include <limits>
#include <new>

namespace primavera {

static_assert(alignof(wchar_t) <= alignof(uint32_t), "characters follow the length");
static_assert(sizeof(CompactText) == sizeof(void*), "a text costs one pointer in its record");

CompactText::Block CompactText::Allocate(size_t length) {
  // The top bit of the length word marks a shared block, so a length that needs this bit cannot be
  // stored. The caller writes the characters and the closing zero.
  if (length >= kShared) throw std::bad_alloc();
  Block block(static_cast<uint32_t*>(::operator new(sizeof(uint32_t) + (length + 1) * sizeof(wchar_t))));
  *block = static_cast<uint32_t>(length);
  return block;
}

void CompactText::Release(uint32_t* block) {
  // A shared text lets go of the one in front of it in turn: a loop, as a
  // chain of paths may be thousands deep.
  while (block) {
    if (!(*block & kShared)) {
      ::operator delete(block);
      return;
    }
    Shared* shared = AsShared(block);
    // Only the last holder goes on to free the block. Its hold on the head is then dropped by the
    // next turn of the loop.
    if (shared->holders.fetch_sub(1, std::memory_order_acq_rel) != 1) return;
    uint32_t* const head = shared->head;
    ::operator delete(shared->whole.load(std::memory_order_acquire));
    shared->~Shared();
    ::operator delete(block);
    block = head;
  }
}

CompactText::Shared* CompactText::MakeShared(size_t length, std::wstring_view tail) {
  if (length >= kShared) throw std::bad_alloc();
  Shared* shared = new (::operator new(sizeof(Shared) + (tail.size() + 1) * sizeof(wchar_t))) Shared;
  shared->length = static_cast<uint32_t>(length) | kShared;
  shared->tail_length = static_cast<uint32_t>(tail.size());
  std::memcpy(TailChars(shared), tail.data(), tail.size() * sizeof(wchar_t));
  TailChars(shared)[tail.size()] = L'\0';
  return shared;
}

CompactText CompactText::After(CompactText& head, std::wstring_view tail) {
  if (head.empty()) return CompactText(tail);
  // Made before the head changes form: the tail may lie in it.
  CompactText text;
  text.block_.reset(reinterpret_cast<uint32_t*>(MakeShared(head.size() + tail.size(), tail)));
  if (!(*head.block_ & kShared)) {
    // The head's characters become a shared text with nothing in front.
    Shared* own = MakeShared(head.size(), head.view());
    head.block_.reset(reinterpret_cast<uint32_t*>(own));
  }
  // A new shared block starts with one hold, that of the head text itself. This adds the one
  // behind the new text's head pointer, which Release drops later.
  AsShared(head.block_.get())->holders.fetch_add(1, std::memory_order_relaxed);
  AsShared(text.block_.get())->head = head.block_.get();
  return text;
}

const wchar_t* CompactText::Contiguous() const {
  if (!block_) return L"";
  if (!(*block_ & kShared)) return FlatChars(block_.get());
  const Shared* shared = AsShared(block_.get());
  if (!shared->head) return TailChars(shared);
  const uint32_t* whole = shared->whole.load(std::memory_order_acquire);
  return whole ? FlatChars(whole) : nullptr;
}

std::wstring_view CompactText::SharedView() const {
  if (const wchar_t* at = Contiguous()) return std::wstring_view(at, size());
  // The returned view must outlive this call, so the joined text is kept in the shared block and
  // freed with it.
  Block whole = Allocate(size());
  CopyTo(FlatChars(whole.get()));
  FlatChars(whole.get())[size()] = L'\0';
  uint32_t* made = nullptr;
  // Another thread may have made it meanwhile: the first one made is kept.
  if (AsShared(block_.get())->whole.compare_exchange_strong(made, whole.get(), std::memory_order_acq_rel))
    made = whole.release();
  return std::wstring_view(FlatChars(made), size());
}

void CompactText::CopyTo(wchar_t* out) const {
  // Each shared block ends the text of its length: its tail goes last, and
  // the text in front of it before.
  const uint32_t* block = block_.get();
  while (block) {
    if (!(*block & kShared)) {
      std::memcpy(out, FlatChars(block), *block * sizeof(wchar_t));
      return;
    }
    const Shared* shared = AsShared(block);
    const size_t end = shared->length & ~kShared;
    // With "ab" in front of "cde", end is 5 and the tail 3 long: "cde" goes to out + 2, then "ab"
    // to out.
    std::memcpy(out + end - shared->tail_length, TailChars(shared), shared->tail_length * sizeof(wchar_t));
    block = shared->head;
  }
}

wchar_t CompactText::At(size_t k) const {
  const uint32_t* block = block_.get();
  for (;;) {
    if (!(*block & kShared)) return FlatChars(block)[k];
    const Shared* shared = AsShared(block);
    // Positions count from the front of the whole text, so k stays the same on the way to the
    // head. In "ab" + "cde" start is 2: k = 3 reads tail character 1, k = 1 goes on into "ab".
    const size_t start = (shared->length & ~kShared) - shared->tail_length;
    if (k >= start || !shared->head) return TailChars(shared)[k - start];
    block = shared->head;
  }
}

std::wstring CompactText::str() const {
  if (const wchar_t* at = Contiguous()) return std::wstring(at, size());
  std::wstring text(size(), L'\0');
  CopyTo(text.data());
  return text;
}

void CompactText::assign(std::wstring_view text) {
  if (text.empty()) {
    block_.reset();
    return;
  }
  // The text may lie inside this block (a += of its own part): copy first.
  Block block = Allocate(text.size());
  std::memcpy(FlatChars(block.get()), text.data(), text.size() * sizeof(wchar_t));
  FlatChars(block.get())[text.size()] = L'\0';
  block_ = std::move(block);
}

void CompactText::copy(const CompactText& other) {
  if (!other.block_ || !(*other.block_ & kShared)) {
    assign(other.view());
    return;
  }
  // The count goes up before reset drops the old block; otherwise it could reach zero when both
  // texts hold the same one.
  AsShared(other.block_.get())->holders.fetch_add(1, std::memory_order_relaxed);
  block_.reset(other.block_.get());
}

CompactText& CompactText::operator+=(std::wstring_view more) {
  if (more.empty()) return *this;
  const size_t old_size = size();
  // The result is a plain block even when this text was shared. The old block stays until the end,
  // as `more` may point into it.
  Block block = Allocate(old_size + more.size());
  CopyTo(FlatChars(block.get()));
  std::memcpy(FlatChars(block.get()) + old_size, more.data(), more.size() * sizeof(wchar_t));
  FlatChars(block.get())[old_size + more.size()] = L'\0';
  block_ = std::move(block);
  return *this;
}

std::ostream& operator<<(std::ostream& out, const CompactText& text) {
  text.Read([&](std::wstring_view t) { out << ::platform::WideToUtf8(t); });
  return out;
}

}  // namespace primavera
