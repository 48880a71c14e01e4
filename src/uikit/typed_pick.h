#pragma once
// Picking from a choice list closed to free typing by spelling the start of
// a choice, as the keys reach the list. Plain C++: the choice cell hands it
// each key pressed while the list has the focus and selects what it picks.
//
// The letters typed one after another spell a prefix, matched against the
// choices without regard to case (the letters of every interface language,
// whatever the process locale); the first choice in list order that starts
// with it is picked. A letter that spells nothing with the earlier
// ones starts a new spelling with itself. A modifier key pressed on its own
// (Shift for a capital, Ctrl, Alt, Caps Lock) changes nothing, so a capital
// goes on the spelling like its small letter. Any other key (arrows, Home,
// a key with Ctrl, Alt or Meta held) is no typing: it is left to the list
// and the next letter starts a new spelling.

#include <string>
#include <vector>

namespace primavera::uikit {

// A key as the list receives it.
struct PickKey {
  // What the key types (a letter, a digit, a blank), 0 for none.
  wchar_t character = 0;
  // Shift, Ctrl, Alt, Meta, Caps Lock or a like key on its own.
  bool modifier_key = false;
  // Ctrl, Alt or Meta held with the key; Shift is not among them.
  bool command = false;
};

class TypedPick {
 public:
  explicit TypedPick(const std::vector<std::wstring>& choices);

  // The list filled anew: the spelling goes on over the new choices.
  void SetChoices(const std::vector<std::wstring>& choices);
  // A new spelling from the next letter (the list has just opened).
  void Restart() { typed_.clear(); }
  // True when the key is typing and so taken: picked() then tells what it
  // picked. False when the key is left to the list.
  bool Press(const PickKey& key);
  // The index of the choice last picked, -1 when the spelling fits none.
  int picked() const { return picked_; }
  const std::wstring& typed() const { return typed_; }

 private:
  int FirstStartingWith(const std::wstring& prefix) const;

  std::vector<std::wstring> folded_;
  std::wstring typed_;
  int picked_ = -1;
};

}  // namespace primavera::uikit
