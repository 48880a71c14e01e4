#include "uikit/typed_pick.h"

#include <cwctype>
#include <utility>

namespace primavera::uikit {

namespace {

std::wstring Folded(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  return text;
}

}  // namespace

TypedPick::TypedPick(std::vector<std::wstring> choices) {
  folded_.reserve(choices.size());
  for (std::wstring& choice : choices) folded_.push_back(Folded(std::move(choice)));
}

int TypedPick::FirstStartingWith(const std::wstring& prefix) const {
  for (size_t i = 0; i < folded_.size(); ++i)
    if (folded_[i].starts_with(prefix)) return static_cast<int>(i);
  return -1;
}

bool TypedPick::Press(const PickKey& key) {
  // Shift on its way to a capital is part of the letter, not a new start.
  if (key.modifier_key) return false;
  if (key.command || key.character < L' ' || key.character == 0x7f) {
    typed_.clear();
    return false;
  }
  const wchar_t letter = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(key.character)));
  typed_ += letter;
  picked_ = FirstStartingWith(typed_);
  if (picked_ < 0) {
    typed_.assign(1, letter);
    picked_ = FirstStartingWith(typed_);
  }
  return true;
}

}  // namespace primavera::uikit
