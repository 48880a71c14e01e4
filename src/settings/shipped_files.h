#pragma once
// The layouts, filters and report definitions the program ships, in its
// resources' "Layouts/", "Filters/" and "Reports/".

namespace primavera::settings {

// Copies every shipped file the data folder lacks into it: filter files into
// "Filters/", layouts into "Layouts/DEFAULT/" and reports into
// "Reports/DEFAULT/", with an untouched copy of each layout and report in the
// "ORG/" folder beside. A file of the same name (without extension) already
// there is never replaced, so the user's changes survive updates. Silent.
void CopyShippedDataFiles();

}  // namespace primavera::settings
