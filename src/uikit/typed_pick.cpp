/*
 * Matches typed letters against folded copies of the choices. Press grows the spelling and looks
 * up the first choice that starts with it. With "Task", "Test" and "Resource", t and e pick index
 * 1; r makes "ter", which fits none, so the spelling becomes "r" and picks 2.
 */
#include "uikit/typed_pick.h"

#include "platform/letter_case.h"

namespace primavera::uikit {

TypedPick::TypedPick(const std::vector<std::wstring>& choices) { SetChoices(choices); }

void TypedPick::SetChoices(const std::vector<std::wstring>& choices) {
  folded_.clear();
  folded_.reserve(choices.size());
  for (const std::wstring& choice : choices) folded_.push_back(platform::FoldedLetterCase(choice));
}

int TypedPick::FirstStartingWith(const std::wstring& prefix) const {
  for (size_t i = 0; i < folded_.size(); ++i)
    if (folded_[i].starts_with(prefix)) return static_cast<int>(i);
  return -1;
}

bool TypedPick::Press(const PickKey& key) {
  // Shift on its way to a capital is part of the letter, not a new start.
  if (key.modifier_key) return false;
  // Keys that are no typing end the spelling but leave picked_ as it was.
  if (key.command || key.character < L' ' || key.character == 0x7f) {
    typed_.clear();
    return false;
  }
  const wchar_t letter = platform::FoldLetterCase(key.character);
  typed_ += letter;
  picked_ = FirstStartingWith(typed_);
  if (picked_ < 0) {
    typed_.assign(1, letter);
    picked_ = FirstStartingWith(typed_);
  }
  return true;
}

}  // namespace primavera::uikit
