#pragma once
// The numbered strings of the interface language's resource table:
// <program resources>/lang/<CODE>/strings.tsv, one "id<TAB>text" a line,
// read once at start. A language without a table of its own, or an unknown
// code, reads the English one. Ribbon captions, panel and category names
// and the program's messages come from here; the texts of the Translator
// are the other table.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace primavera::app {

// Ids of the program's own messages.
inline constexpr int32_t kStrCannotOpen = 213;  // "%s" is the path
inline constexpr int32_t kStrBaselinesFailed = 619;
inline constexpr int32_t kStrMainButton = 283;
inline constexpr int32_t kStrNotAScheduleType = 60001;
inline constexpr int32_t kStrNotP6Xml = 60002;
inline constexpr int32_t kStrNoDisplay = 60003;
inline constexpr int32_t kStrFileFilter = 60004;
inline constexpr int32_t kStrMayBeCutShort = 60005;  // "%s" is the path
inline constexpr int32_t kStrOutOfMemory = 60031;
// A P6 XML reason the reader gives in English (document::kLongReferenceReason).
inline constexpr int32_t kStrLongCharacterReference = 60041;

// Reads the table of `code` from `folder` (the program's resources when
// empty); replaces what was read before.
void LoadResourceStrings(std::wstring_view code, const std::filesystem::path& folder = {});

// The string of `id`; empty when the table has none. Reads the English
// table on first use when none was loaded.
std::wstring ResourceString(int32_t id);

}  // namespace primavera::app
