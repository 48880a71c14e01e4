#pragma once
// The numbered strings of the File tab's pages and of the Options sheet
// that only their windows show (captions and labels).

#include <cstdint>

namespace primavera::dialogs {

// Options sheet.
inline constexpr int32_t kStrUnitsPage = 64400, kStrDatePage = 64401, kStrGridlinesPage = 64402,
                         kStrLanguagePage = 64403, kStrTableFormatPage = 64404, kStrCodeDisplayPage = 64405,
                         kStrDurations = 64406, kStrUnitsOfWork = 64407, kStrUnitOfTime = 64408,
                         kStrDecimals = 64409, kStrShowUnit = 64410, kStrSample = 64411, kStrFourDigitYear = 64412,
                         kStrMonthName = 64413, kStrLeadingZeroes = 64414, kStrShowMinutes = 64415,
                         kStrOrderMdy = 64416, kStrOrderDmy = 64417, kStrOrderYmd = 64418, kStrTime12 = 64419,
                         kStrTime24 = 64420, kStrNoTime = 64421, kStrSeparator = 64422, kStrVerticalLines = 64423,
                         kStrHorizontalLines = 64424, kStrExtraCells = 64425, kStrInterfaceLanguage = 64426,
                         kStrCodePage = 64427, kStrMainRowHeight = 64428, kStrDetailRowHeight = 64429,
                         kStrShortName = 64430, kStrDescription = 64431, kStrShowCodesBy = 64432;

// Backstage pages.
inline constexpr int32_t kStrInfoItem = 64440, kStrSlotNames[4] = {64442, 64443, 64444, 64445},
                         kStrOpenFile = 64446, kStrClear = 64447, kStrAssign = 64448, kStrKeepBaselines = 64449,
                         kStrProjects = 64450, kStrDefaultLayouts = 64451, kStrCustomLayouts = 64452,
                         kStrImport = 64453, kStrExport = 64454, kStrCopy = 64455, kStrRename = 64456,
                         kStrDelete = 64457, kStrReset = 64458, kStrLayoutNameCaption = 64459,
                         kStrImportLayoutCaption = 64460, kStrXmlLayoutChoice = 64461, kStrPlfLayoutChoice = 64462,
                         kStrPlusSigns = 64463, kStrReportNameCaption = 64464, kStrOpenReport = 64465,
                         kStrFileVersion = 64466, kStrExportDate = 64467, kStrExportLogin = 64468,
                         kStrExportUser = 64469, kStrCurrency = 64470, kStrNameRefused = 64471,
                         kStrRecentFiles = 64472, kStrBaselineFilter = 64473;
// The captions of the file dialogs' filters: the exported layout or report,
// the imported report.
inline constexpr int32_t kStrXmlFilesFilter = 60892, kStrReportsFilter = 60893;

// The print page: its title and Print button, the settings button, the
// page line and the page buttons.
inline constexpr int32_t kStrPrint = 32872, kStrPrintSettings = 57606, kStrPageOfPages = 219, kStrPageBack = 64712,
                         kStrPageNext = 64713;

}  // namespace primavera::dialogs
