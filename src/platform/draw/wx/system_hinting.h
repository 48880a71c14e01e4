#pragma once
// Screen text hinted as the system's font configuration says, on an X
// display that says nothing of hinting itself (see ../screen_hinting.h):
// the toolkit's settings take the style, and so do the resources of the
// program's own display connection, which Cairo reads for its window
// surfaces, where wxWidgets draws its text. Nothing changes on a display
// that names hinting, nor on any other kind of display.
//
// Called once at start, on the UI thread, after the toolkit has started and
// before any window is drawn: Cairo reads the resources once.

namespace platform::draw {

void AdoptSystemHinting();

}  // namespace platform::draw
