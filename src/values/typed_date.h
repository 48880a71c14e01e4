#pragma once
// The check of a date typed or pasted into a table cell, made before the
// text is read in the display form (date_value.h, form 3). It accepts exactly
// the texts the display writes in the date settings in use: the parts in the
// settings' order and widths, the separator text, the month abbreviations of
// the user-interface language, a real calendar day from 1970 on,
// the time the settings show, and the " A" or "*" a marked date ends with.
//
// The scanners read the settings at each call. Each moves `pos` past what it
// read, sets its outputs to -1 first and fills them only when it succeeds;
// every malformed, short or over-long text simply gives false.

#include <cstddef>
#include <string_view>

namespace primavera {

bool IsValidDateText(std::wstring_view text);

// The year part; a two-digit year comes out expanded (70..99 as 19xx, else 20xx).
bool ParseDateTextYear(std::wstring_view text, std::size_t& pos, int& year);
// The separator text of the settings.
bool SkipDateSeparator(std::wstring_view text, std::size_t& pos);
// The month abbreviation or number.
bool ParseDateTextMonth(std::wstring_view text, std::size_t& pos, int& month);
bool ParseDateTextDay(std::wstring_view text, std::size_t& pos, int& day);
// The time part, or nothing when the settings show no time; true only when
// it ends the text. The hour comes out on the 24-hour clock.
bool ParseDateTextTime(std::wstring_view text, std::size_t& pos, int& hour, int& minute);

// Year above 0, month 1..12, day within the month's real length.
bool IsValidCalendarDay(int year, int month, int day);

}  // namespace primavera
