#pragma once
// Test support: text typed on the X server's keyboard, any letter of any
// script, as a user with that keyboard layout types it. A character the
// keyboard has no key for is put on a spare key for the moment it is typed,
// as desktop typing tools do; the keys go through the XTEST extension, so
// the program receives them exactly as real key presses.

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <functional>
#include <string_view>

namespace primavera::testing {

class XTyping {
 public:
  XTyping() : display_(XOpenDisplay(nullptr)) {}
  ~XTyping() {
    if (display_ == nullptr) return;
    if (spare_ != 0) SetKey(spare_, NoSymbol);
    XCloseDisplay(display_);
  }
  XTyping(const XTyping&) = delete;
  XTyping& operator=(const XTyping&) = delete;

  // False when there is no display or no key to type a character with.
  // `received` runs after each key until the program has taken it: a key
  // is read through the keyboard map as it is when the program reads it,
  // so the spare key must not change before then.
  bool Type(std::wstring_view text, const std::function<void()>& received) {
    if (display_ == nullptr) return false;
    for (wchar_t c : text) {
      const KeySym symbol = c < 0x100 ? static_cast<KeySym>(c) : static_cast<KeySym>(0x01000000 | c);
      KeyCode key = XKeysymToKeycode(display_, symbol);
      // A key whose first symbol is another one (a capital on Shift) is
      // typed from the spare key too, so no Shift is needed.
      if (key == 0 || XkbKeycodeToKeysym(display_, key, 0, 0) != symbol) {
        if (spare_ == 0) spare_ = SpareKey();
        if (spare_ == 0) return false;
        SetKey(spare_, symbol);
        key = spare_;
      }
      XTestFakeKeyEvent(display_, key, True, CurrentTime);
      XTestFakeKeyEvent(display_, key, False, CurrentTime);
      XSync(display_, False);
      received();
    }
    return true;
  }

 private:
  // A key code the keyboard map leaves without symbols.
  KeyCode SpareKey() {
    int low = 0, high = 0, per_key = 0;
    XDisplayKeycodes(display_, &low, &high);
    KeySym* map = XGetKeyboardMapping(display_, static_cast<KeyCode>(low), high - low + 1, &per_key);
    KeyCode spare = 0;
    for (int code = high; code >= low && spare == 0; --code) {
      bool empty = true;
      for (int i = 0; i < per_key; ++i) empty = empty && map[(code - low) * per_key + i] == NoSymbol;
      if (empty) spare = static_cast<KeyCode>(code);
    }
    XFree(map);
    return spare;
  }
  void SetKey(KeyCode key, KeySym symbol) {
    KeySym symbols[2] = {symbol, symbol};
    XChangeKeyboardMapping(display_, key, 2, symbols, 1);
    XSync(display_, False);
  }

  Display* display_;
  KeyCode spare_ = 0;
};

}  // namespace primavera::testing
