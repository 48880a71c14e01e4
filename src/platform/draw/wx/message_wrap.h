#pragma once
// Message boxes no wider than their text wraps to: the toolkit's message
// box breaks lines only between words, so a word longer than a line (a
// path, a long name) makes the box as wide as the word, past the screen's
// edge. Once this has run, every message box shown breaks such a word
// where it must.
//
// UI thread, after the toolkit has started; a second call does nothing.

namespace platform::draw {

void WrapLongWordsOfMessageBoxes();

}  // namespace platform::draw
