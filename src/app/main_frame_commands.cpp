// The command table: every ribbon element, menu entry and key command of the
// main frame with its handlers. The ribbon is built from it and the command
// map binds every id in it, so an id can have no element but never an
// element without a route.

#include <array>
#include <vector>

#include "app/main_frame.h"

namespace primavera::app {
namespace {

using K = ElementKind;

// Panel caption string ids: 62001 File, 62002 Schedule, 62003 Program,
// 62010 Layout, 62011 Panes, 62012 Table, 62013 Data, 62014 View,
// 62015 Timescale, 62016 Find, 62017 Codes, 62020 Gantt, 62021 Trace Logic,
// 62022 Resource Usage Profile, 62030 Progress Update, 62031 Changes,
// 62032 Activity, 62050 Reports, 62051 Custom Reports, 62052 Table Format,
// 62053 DCMA14 Report Format. An element's caption id is its command id.
constexpr CommandEntry kCommands[] = {
    {0, 62001, 57601, 57601, K::kButton, 57601, "open", &CMainFrame::OnFileOpen, &CMainFrame::OnUpdateAlwaysEnabled},
    {0, 62001, 32874, 32874, K::kDropDown, 32874, "recent", &CMainFrame::OnFileRecent,
     &CMainFrame::OnUpdateAlwaysEnabled},
    {0, 62002, 32867, 32867, K::kButton, 32867, "baselines", &CMainFrame::OnBackstageItem,
     &CMainFrame::OnUpdateNeedsXerOrXml},
    {0, 62002, 32871, 32871, K::kButton, 32871, "layouts", &CMainFrame::OnBackstageItem,
     &CMainFrame::OnUpdateNeedsXerOrXml},
    {0, 62002, 32872, 32872, K::kButton, 32872, "print", &CMainFrame::OnBackstageItem, &CMainFrame::OnUpdateFilePrint},
    {0, 62002, 57609, 57609, K::kButton, 57609, "print", &CMainFrame::OnFilePrintPreview,
     &CMainFrame::OnUpdateFilePrint},
    {0, 62002, 57606, 57606, K::kButton, 57606, "options", &CMainFrame::OnFilePrintSettings,
     &CMainFrame::OnUpdateFilePrintSettings},
    {0, 62002, 32873, 32873, K::kButton, 32873, "reports", &CMainFrame::OnBackstageItem,
     &CMainFrame::OnUpdateBackstageReports},
    // A File command without an element and without an action: enabled for
    // an XER schedule.
    {0, 0, 32870, 32870, K::kNone, 0, nullptr, &CMainFrame::OnNoAction, &CMainFrame::OnUpdateNeedsXer},
    {0, 0, 57607, 57607, K::kNone, 0, nullptr, &CMainFrame::OnFilePrint, &CMainFrame::OnUpdateFilePrint},
    {0, 62003, 32856, 32856, K::kButton, 32856, "options", &CMainFrame::OnToolsOptions,
     &CMainFrame::OnUpdateAlwaysEnabled},
    {0, 62003, 57665, 57665, K::kButton, 57665, "exit", &CMainFrame::OnAppExit, &CMainFrame::OnUpdateAlwaysEnabled},
    // The help button of the ribbon's tab row.
    {0, 0, kHelpCommand, kHelpCommand, K::kNone, 0, nullptr, &CMainFrame::OnHelpCommand,
     &CMainFrame::OnUpdateAlwaysEnabled},
    {1, 62010, 1130, 1130, K::kCombo, 0, nullptr, &CMainFrame::OnComboActivityLayout,
     &CMainFrame::OnUpdateNeedsDocument},
    {1, 62011, 1134, 1134, K::kToggle, 1134, "gantt", &CMainFrame::OnButtonActGantt,
     &CMainFrame::OnUpdateChartColumnToggle},
    {1, 62011, 1404, 1404, K::kToggle, 1404, "bottom", &CMainFrame::OnToggleBottomPanes,
     &CMainFrame::OnUpdateToggleBottomPanes},
    {1, 62011, 1405, 1405, K::kCombo, 0, nullptr, &CMainFrame::OnComboActBottom, &CMainFrame::OnUpdateComboActBottom},
    {1, 62012, 1118, 1118, K::kButton, 1118, "table", &CMainFrame::OnButtonColumns, &CMainFrame::OnUpdateButtonColumns},
    {1, 62012, 1289, 1289, K::kButton, 1289, "resources", &CMainFrame::OnButtonColumns, &CMainFrame::OnUpdateButtonColumns},
    {1, 62012, 1119, 1119, K::kButton, 1119, "predecessors", &CMainFrame::OnButtonColumns, &CMainFrame::OnUpdateButtonColumns},
    {1, 62012, 1120, 1120, K::kButton, 1120, "successors", &CMainFrame::OnButtonColumns, &CMainFrame::OnUpdateButtonColumns},
    {1, 62012, 1290, 1290, K::kButton, 1290, "expenses", &CMainFrame::OnButtonColumns, &CMainFrame::OnUpdateButtonColumns},
    {1, 0, 1157, 1157, K::kNone, 0, nullptr, &CMainFrame::OnCopyTable, &CMainFrame::OnUpdateNeedsDocument},
    {1, 62013, 1650, 1650, K::kDropDown, 1650, "outline", &CMainFrame::OnNoAction, &CMainFrame::OnUpdateRuntimeMenu},
    {1, 0, 1121, 1121, K::kNone, 0, nullptr, &CMainFrame::OnActExpandAll, &CMainFrame::OnUpdateNeedsDocument},
    {1, 0, 1122, 1122, K::kNone, 0, nullptr, &CMainFrame::OnActCollapseAll, &CMainFrame::OnUpdateNeedsDocument},
    {1, 0, 1651, 1699, K::kNone, 0, nullptr, &CMainFrame::OnActOutlineLevel, &CMainFrame::OnUpdateNeedsDocument},
    {1, 62013, 1269, 1269, K::kToggle, 1269, "filter", &CMainFrame::OnButtonFilters, &CMainFrame::OnUpdateButtonFilters},
    {1, 62013, 1320, 1320, K::kToggle, 1320, "autofilter", &CMainFrame::OnButtonActAutofilter,
     &CMainFrame::OnUpdateButtonActAutofilter},
    {1, 62013, 1528, 1528, K::kToggle, 1528, "group", &CMainFrame::OnButtonGroupDialog, &CMainFrame::OnUpdateButtonActGroup},
    {1, 62013, 1573, 1573, K::kToggle, 1573, "sort", &CMainFrame::OnButtonSortDialog, &CMainFrame::OnUpdateButtonActSort},
    {1, 62014, 1123, 1123, K::kButton, 1123, "goto", &CMainFrame::OnButtonActGotoAct,
     &CMainFrame::OnUpdateGotoSelected},
    {1, 62014, 1170, 1170, K::kButton, 1170, "calendar", &CMainFrame::OnSettingsDialog,
     &CMainFrame::OnUpdateSettingsDialog},
    {1, 62014, 1536, 1536, K::kButton, 1536, "periods", &CMainFrame::OnSettingsDialog,
     &CMainFrame::OnUpdateSettingsDialog},
    {1, 62015, 1140, 1140, K::kCombo, 0, nullptr, &CMainFrame::OnComboActTimescale, &CMainFrame::OnUpdateNeedsDocument},
    {1, 62015, 1148, 1148, K::kSlider, 1148, nullptr, &CMainFrame::OnSliderActTimescale,
     &CMainFrame::OnUpdateNeedsDocument},
    {1, 62015, 2263, 2263, K::kButton, 2263, "timescale", &CMainFrame::OnSettingsDialog,
     &CMainFrame::OnUpdateSettingsDialog},
    {1, 0, 2000, 2000, K::kNone, 0, nullptr, &CMainFrame::OnNoAction, &CMainFrame::OnUpdateActivitiesOnly},
    {1, 62016, 1264, 1264, K::kToggle, 1264, "find", &CMainFrame::OnButtonFind, &CMainFrame::OnUpdateButtonFind},
    {13, 62020, 1431, 1431, K::kButton, 1431, "bars", &CMainFrame::OnSettingsDialog, &CMainFrame::OnUpdateSettingsDialog},
    {13, 62020, 1270, 1270, K::kToggle, 1270, "relationships", &CMainFrame::OnButtonActRel, &CMainFrame::OnUpdateButtonActRel},
    {13, 62020, 1433, 1433, K::kToggle, 1433, "labels", &CMainFrame::OnButtonActHideBarLabel, &CMainFrame::OnUpdateButtonActHideBarLabel},
    {13, 62021, 1436, 1436, K::kSpin, 1436, nullptr, &CMainFrame::OnSpinTracelogicPredLevel, &CMainFrame::OnUpdateTraceLogicControls},
    {13, 62021, 1438, 1438, K::kSpin, 1438, nullptr, &CMainFrame::OnSpinTracelogicSuccLevel, &CMainFrame::OnUpdateTraceLogicControls},
    {13, 62021, 1434, 1434, K::kCombo, 1434, nullptr, &CMainFrame::OnComboTracelogicBoxStyle, &CMainFrame::OnUpdateTraceLogicControls},
    {13, 62021, 1424, 1424, K::kButton, 1424, "zoomin", &CMainFrame::OnButtonTracelogicZoomIn, &CMainFrame::OnUpdateTraceLogicControls},
    {13, 62021, 1425, 1425, K::kButton, 1425, "zoomout", &CMainFrame::OnButtonTracelogicZoomOut, &CMainFrame::OnUpdateTraceLogicControls},
    {13, 62021, 1440, 1440, K::kButton, 1440, "legend", &CMainFrame::OnButtonTraceLogicLegend, &CMainFrame::OnUpdateButtonTraceLogicLegend},
    {13, 62022, 1625, 1625, K::kButton, 1625, "options", &CMainFrame::OnSettingsDialog,
     &CMainFrame::OnUpdateSettingsDialog},
    {13, 62022, 1574, 1574, K::kToggle, 1574, "byresource", &CMainFrame::OnButtonResusgprofOptResource, &CMainFrame::OnUpdateButtonResusgprofOptResource},
    {13, 62022, 1575, 1575, K::kToggle, 1575, "byrole", &CMainFrame::OnButtonResusgprofOptRole, &CMainFrame::OnUpdateButtonResusgprofOptRole},
    {13, 62022, 1576, 1576, K::kButton, 1576, "resources", &CMainFrame::OnButtonColumns, &CMainFrame::OnUpdateButtonColumns},
    {13, 62022, 1577, 1577, K::kButton, 1577, "roles", &CMainFrame::OnButtonColumns, &CMainFrame::OnUpdateButtonColumns},
    // Progress Update: shown under Activities (12) and again under Assignments (11).
    {12, 62030, 1387, 1387, K::kToggle, 1387, "update_mode", &CMainFrame::OnButtonProgressUpdateMode,
     &CMainFrame::OnUpdateButtonProgressUpdateMode},
    {12, 62030, 1391, 1391, K::kButton, 1391, "update_save", &CMainFrame::OnButtonProgressUpdateSave,
     &CMainFrame::OnUpdateButtonProgressUpdateSave},
    {12, 62030, 1388, 1388, K::kToggle, 1388, "update_hide", &CMainFrame::OnButtonProgressUpdateHideUpdates,
     &CMainFrame::OnUpdateButtonProgressUpdateHideUpdates},
    {12, 62030, 1580, 1580, K::kButton, 1580, "options", &CMainFrame::OnButtonProgressUpdateDialog,
     &CMainFrame::OnUpdateProgressUpdateInMode},
    {12, 62030, 2089, 2089, K::kButton, 2089, "legend", &CMainFrame::OnButtonProgressUpdateDialog,
     &CMainFrame::OnUpdateProgressUpdateInMode},
    {12, 62031, 1389, 1389, K::kButton, 1389, "update_discard", &CMainFrame::OnButtonProgressUpdateDiscard,
     &CMainFrame::OnUpdateButtonProgressUpdateDiscard},
    {12, 62031, 1390, 1390, K::kButton, 1390, "update_discard_all", &CMainFrame::OnButtonProgressUpdateDiscardAll,
     &CMainFrame::OnUpdateButtonProgressUpdateDiscardAll},
    {12, 62031, 2315, 2315, K::kToggle, 2315, "filter", &CMainFrame::OnButtonProgressUpdateFilter,
     &CMainFrame::OnUpdateButtonProgressUpdateFilter},
    {12, 62031, 2316, 2316, K::kToggle, 2316, "update_highlight", &CMainFrame::OnButtonProgressUpdateHighlight,
     &CMainFrame::OnUpdateButtonProgressUpdateHighlight},
    {12, 62032, 1578, 1578, K::kButton, 1578, "update_add", &CMainFrame::OnButtonProgressUpdateDialog,
     &CMainFrame::OnUpdateButtonProgressUpdateAddAct},
    {12, 62032, 1642, 1642, K::kButton, 1642, "update_edit", &CMainFrame::OnButtonProgressUpdateDialog,
     &CMainFrame::OnUpdateButtonProgressUpdateEditAct},
    {12, 62032, 1579, 1579, K::kButton, 1579, "update_delete", &CMainFrame::OnButtonProgressUpdateDelAct,
     &CMainFrame::OnUpdateButtonProgressUpdateDelAct},
    {12, 62032, 2088, 2088, K::kButton, 2088, "update_restore", &CMainFrame::OnButtonProgressUpdateRestoreAct,
     &CMainFrame::OnUpdateButtonProgressUpdateRestoreAct},
    {2, 62010, 1131, 1131, K::kCombo, 0, nullptr, &CMainFrame::OnComboWbsLayout, &CMainFrame::OnUpdateNeedsDocument},
    {2, 62011, 1135, 1135, K::kToggle, 1135, "gantt", &CMainFrame::OnToggleChartColumn,
     &CMainFrame::OnUpdateChartColumnToggle},
    {2, 62011, 1136, 1136, K::kToggle, 1136, "bottom", &CMainFrame::OnToggleBottomPanes,
     &CMainFrame::OnUpdateDetailsToggle},
    {2, 62012, 1144, 1144, K::kButton, 1144, "table", &CMainFrame::OnButtonColumns, &CMainFrame::OnUpdateButtonColumns},
    {2, 0, 1158, 1158, K::kNone, 0, nullptr, &CMainFrame::OnCopyTable, &CMainFrame::OnUpdateNeedsDocument},
    {2, 62013, 1700, 1700, K::kDropDown, 1700, "outline", &CMainFrame::OnNoAction, &CMainFrame::OnUpdateRuntimeMenu},
    {2, 0, 1151, 1151, K::kNone, 0, nullptr, &CMainFrame::OnWbsExpandAll, &CMainFrame::OnUpdateNeedsDocument},
    {2, 0, 1152, 1152, K::kNone, 0, nullptr, &CMainFrame::OnWbsCollapseAll, &CMainFrame::OnUpdateNeedsDocument},
    {2, 0, 1701, 1749, K::kNone, 0, nullptr, &CMainFrame::OnWbsOutlineLevel, &CMainFrame::OnUpdateNeedsDocument},
    {2, 62013, 2339, 2339, K::kDropDown, 2339, "group", &CMainFrame::OnNoAction, &CMainFrame::OnUpdateButtonWbsGroup},
    {2, 62013, 2391, 2391, K::kToggle, 2391, "sort", &CMainFrame::OnButtonSortDialog, &CMainFrame::OnUpdateButtonWbsSort},
    {2, 0, 2340, 2390, K::kNone, 0, nullptr, &CMainFrame::OnWbsGroupEntry, &CMainFrame::OnUpdateWbsGroupEntry},
    {2, 62014, 1153, 1153, K::kButton, 1153, "goto", &CMainFrame::OnButtonWbsGotoAct,
     &CMainFrame::OnUpdateGotoSelected},
    {2, 62014, 1185, 1185, K::kButton, 1185, "calendar", &CMainFrame::OnSettingsDialog,
     &CMainFrame::OnUpdateSettingsDialog},
    {2, 62014, 1537, 1537, K::kButton, 1537, "periods", &CMainFrame::OnSettingsDialog,
     &CMainFrame::OnUpdateSettingsDialog},
    {2, 62015, 1141, 1141, K::kCombo, 0, nullptr, &CMainFrame::OnComboWbsTimescale, &CMainFrame::OnUpdateNeedsDocument},
    {2, 62015, 1149, 1149, K::kSlider, 1149, nullptr, &CMainFrame::OnSliderWbsTimescale,
     &CMainFrame::OnUpdateNeedsDocument},
    {2, 62015, 2275, 2275, K::kButton, 2275, "timescale", &CMainFrame::OnSettingsDialog,
     &CMainFrame::OnUpdateSettingsDialog},
    {3, 62010, 1143, 1143, K::kCombo, 0, nullptr, &CMainFrame::OnComboProjLayout, &CMainFrame::OnUpdateNeedsDocument},
    {3, 62011, 1138, 1138, K::kToggle, 1138, "gantt", &CMainFrame::OnToggleChartColumn,
     &CMainFrame::OnUpdateChartColumnToggle},
    {3, 62011, 1137, 1137, K::kToggle, 1137, "bottom", &CMainFrame::OnToggleBottomPanes,
     &CMainFrame::OnUpdateDetailsToggle},
    {3, 62012, 1145, 1145, K::kButton, 1145, "table", &CMainFrame::OnButtonColumns, &CMainFrame::OnUpdateButtonColumns},
    {3, 0, 1159, 1159, K::kNone, 0, nullptr, &CMainFrame::OnCopyTable, &CMainFrame::OnUpdateNeedsDocument},
    {3, 62013, 1750, 1750, K::kDropDown, 1750, "outline", &CMainFrame::OnNoAction, &CMainFrame::OnUpdateRuntimeMenu},
    {3, 0, 1161, 1161, K::kNone, 0, nullptr, &CMainFrame::OnProjExpandAll, &CMainFrame::OnUpdateNeedsDocument},
    {3, 0, 1162, 1162, K::kNone, 0, nullptr, &CMainFrame::OnProjCollapseAll, &CMainFrame::OnUpdateNeedsDocument},
    {3, 0, 1751, 1799, K::kNone, 0, nullptr, &CMainFrame::OnProjOutlineLevel, &CMainFrame::OnUpdateNeedsDocument},
    {3, 62013, 2445, 2445, K::kToggle, 2445, "filter", &CMainFrame::OnButtonFilters, &CMainFrame::OnUpdateButtonFilters},
    {3, 62013, 2446, 2446, K::kToggle, 2446, "autofilter", &CMainFrame::OnButtonProjAutofilter, &CMainFrame::OnUpdateButtonProjAutofilter},
    {3, 62013, 2393, 2393, K::kSplit, 2393, "group", &CMainFrame::OnButtonGroupDialog,
     &CMainFrame::OnUpdateButtonProjGroup},
    {3, 62013, 2392, 2392, K::kToggle, 2392, "sort", &CMainFrame::OnButtonSortDialog, &CMainFrame::OnUpdateButtonSortDialog},
    {3, 0, 2394, 2444, K::kNone, 0, nullptr, &CMainFrame::OnProjGroupEntry, &CMainFrame::OnUpdateProjGroupEntry},
    {3, 62014, 1163, 1163, K::kButton, 1163, "goto", &CMainFrame::OnButtonProjGotoAct, &CMainFrame::OnUpdateGotoSelected},
    {3, 62014, 1186, 1186, K::kButton, 1186, "calendar", &CMainFrame::OnSettingsDialog,
     &CMainFrame::OnUpdateSettingsDialog},
    {3, 62014, 1538, 1538, K::kButton, 1538, "periods", &CMainFrame::OnSettingsDialog,
     &CMainFrame::OnUpdateSettingsDialog},
    {3, 62015, 1142, 1142, K::kCombo, 0, nullptr, &CMainFrame::OnComboProjTimescale, &CMainFrame::OnUpdateNeedsDocument},
    {3, 62015, 1150, 1150, K::kSlider, 1150, nullptr, &CMainFrame::OnSliderProjTimescale, &CMainFrame::OnUpdateNeedsDocument},
    {3, 62015, 2276, 2276, K::kButton, 2276, "timescale", &CMainFrame::OnSettingsDialog,
     &CMainFrame::OnUpdateSettingsDialog},
    {4, 62010, 1146, 1146, K::kCombo, 0, nullptr, &CMainFrame::OnComboResLayout, &CMainFrame::OnUpdateNeedsDocument},
    {4, 62011, 1139, 1139, K::kToggle, 1139, "bottom", &CMainFrame::OnToggleBottomPanes,
     &CMainFrame::OnUpdateDetailsToggle},
    {4, 62012, 1147, 1147, K::kButton, 1147, "table", &CMainFrame::OnButtonColumns, &CMainFrame::OnUpdateButtonColumns},
    {4, 0, 1160, 1160, K::kNone, 0, nullptr, &CMainFrame::OnCopyTable, &CMainFrame::OnUpdateNeedsDocument},
    {4, 62013, 1800, 1800, K::kDropDown, 1800, "outline", &CMainFrame::OnNoAction, &CMainFrame::OnUpdateRuntimeMenu},
    {4, 0, 1154, 1154, K::kNone, 0, nullptr, &CMainFrame::OnResExpandAll, &CMainFrame::OnUpdateNeedsDocument},
    {4, 0, 1155, 1155, K::kNone, 0, nullptr, &CMainFrame::OnResCollapseAll, &CMainFrame::OnUpdateNeedsDocument},
    {4, 62014, 1187, 1187, K::kButton, 1187, "calendar", &CMainFrame::OnSettingsDialog,
     &CMainFrame::OnUpdateSettingsDialog},
    {4, 62014, 1205, 1205, K::kButton, 1205, "shifts", &CMainFrame::OnButtonResourceShifts, &CMainFrame::OnUpdateButtonResourceShifts},
    {4, 62014, 1539, 1539, K::kButton, 1539, "periods", &CMainFrame::OnSettingsDialog,
     &CMainFrame::OnUpdateSettingsDialog},
    {5, 62010, 1275, 1275, K::kCombo, 0, nullptr, &CMainFrame::OnComboAssgnLayout, &CMainFrame::OnUpdateNeedsDocument},
    {5, 62011, 1274, 1274, K::kToggle, 1274, "bottom", &CMainFrame::OnButtonAssgnDetails,
     &CMainFrame::OnUpdateDetailsToggle},
    {5, 62011, 1273, 1273, K::kToggle, 1273, "spreadsheet", &CMainFrame::OnToggleChartColumn,
     &CMainFrame::OnUpdateButtonAssgnSpreadsheet},
    {5, 62012, 1276, 1276, K::kButton, 1276, "table", &CMainFrame::OnButtonColumns, &CMainFrame::OnUpdateButtonColumns},
    {5, 62012, 1281, 1281, K::kButton, 1281, "spreadsheet", &CMainFrame::OnButtonColumns, &CMainFrame::OnUpdateButtonColumns},
    {5, 62013, 1850, 1850, K::kDropDown, 1850, "outline", &CMainFrame::OnNoAction, &CMainFrame::OnUpdateRuntimeMenu},
    {5, 0, 1277, 1277, K::kNone, 0, nullptr, &CMainFrame::OnAssgnExpandAll, &CMainFrame::OnUpdateNeedsDocument},
    {5, 0, 1278, 1278, K::kNone, 0, nullptr, &CMainFrame::OnAssgnCollapseAll, &CMainFrame::OnUpdateNeedsDocument},
    {5, 0, 1851, 1899, K::kNone, 0, nullptr, &CMainFrame::OnAssgnOutlineLevel, &CMainFrame::OnUpdateNeedsDocument},
    {5, 62014, 1279, 1279, K::kButton, 1279, "goto", &CMainFrame::OnButtonAssgnGotoAssgn,
     &CMainFrame::OnUpdateGotoSelected},
    {5, 62014, 1280, 1280, K::kButton, 1280, "calendar", &CMainFrame::OnSettingsDialog,
     &CMainFrame::OnUpdateSettingsDialog},
    {5, 62014, 1540, 1540, K::kButton, 1540, "periods", &CMainFrame::OnSettingsDialog,
     &CMainFrame::OnUpdateSettingsDialog},
    {5, 62015, 1282, 1282, K::kCombo, 0, nullptr, &CMainFrame::OnComboAssgnTimescale, &CMainFrame::OnUpdateNeedsDocument},
    {5, 62015, 1283, 1283, K::kSlider, 1283, nullptr, &CMainFrame::OnSliderAssgnTimescale, &CMainFrame::OnUpdateNeedsDocument},
    {6, 62011, 1196, 1196, K::kToggle, 1196, "bottom", &CMainFrame::OnButtonObsDetails,
     &CMainFrame::OnUpdateDetailsToggle},
    {6, 62013, 1900, 1900, K::kDropDown, 1900, "outline", &CMainFrame::OnNoAction, &CMainFrame::OnUpdateRuntimeMenu},
    {6, 0, 1197, 1197, K::kNone, 0, nullptr, &CMainFrame::OnObsExpandAll, &CMainFrame::OnUpdateNeedsDocument},
    {6, 0, 1198, 1198, K::kNone, 0, nullptr, &CMainFrame::OnObsCollapseAll, &CMainFrame::OnUpdateNeedsDocument},
    {6, 62014, 1199, 1199, K::kButton, 1199, "calendar", &CMainFrame::OnSettingsDialog,
     &CMainFrame::OnUpdateSettingsDialog},
    {6, 62014, 1541, 1541, K::kButton, 1541, "periods", &CMainFrame::OnSettingsDialog,
     &CMainFrame::OnUpdateSettingsDialog},
    {7, 62011, 1203, 1203, K::kToggle, 1203, "bottom", &CMainFrame::OnButtonObsDetails,
     &CMainFrame::OnUpdateDetailsToggle},
    {7, 62013, 1950, 1950, K::kDropDown, 1950, "outline", &CMainFrame::OnNoAction, &CMainFrame::OnUpdateRuntimeMenu},
    {7, 0, 1201, 1201, K::kNone, 0, nullptr, &CMainFrame::OnRolExpandAll, &CMainFrame::OnUpdateNeedsDocument},
    {7, 0, 1202, 1202, K::kNone, 0, nullptr, &CMainFrame::OnRolCollapseAll, &CMainFrame::OnUpdateNeedsDocument},
    {7, 62014, 1200, 1200, K::kButton, 1200, "calendar", &CMainFrame::OnSettingsDialog,
     &CMainFrame::OnUpdateSettingsDialog},
    {7, 62014, 1542, 1542, K::kButton, 1542, "periods", &CMainFrame::OnSettingsDialog,
     &CMainFrame::OnUpdateSettingsDialog},
    // Reports: the fixed reports picked from four drop-downs, the custom
    // reports, the table format of the activity and project reports and the
    // DCMA 14 limits.
    {8, 62050, 2063, 2063, K::kDropDown, 2063, "reports", &CMainFrame::OnNoAction, &CMainFrame::OnUpdateReportsDropDown},
    {8, 62050, 2503, 2503, K::kDropDown, 2503, "reports", &CMainFrame::OnNoAction, &CMainFrame::OnUpdateReportsDropDown},
    {8, 62050, 2504, 2504, K::kDropDown, 2504, "reports", &CMainFrame::OnNoAction, &CMainFrame::OnUpdateReportsDropDown},
    {8, 62050, 2505, 2505, K::kDropDown, 2505, "reports", &CMainFrame::OnNoAction, &CMainFrame::OnUpdateReportsDropDown},
    {8, 62050, 2096, 2096, K::kDropDown, 2096, "reports", &CMainFrame::OnNoAction, &CMainFrame::OnUpdateRuntimeMenu},
    {8, 0, 2018, 2018, K::kNone, 0, nullptr, &CMainFrame::OnFixedReportCommand, &CMainFrame::OnUpdateFixedReportCommand},
    {8, 0, 2030, 2030, K::kNone, 0, nullptr, &CMainFrame::OnFixedReportCommand, &CMainFrame::OnUpdateFixedReportCommand},
    {8, 0, 2019, 2020, K::kNone, 0, nullptr, &CMainFrame::OnFixedReportCommand, &CMainFrame::OnUpdateFixedReportCommand},
    {8, 0, 2064, 2066, K::kNone, 0, nullptr, &CMainFrame::OnFixedReportCommand, &CMainFrame::OnUpdateFixedReportCommand},
    {8, 0, 2094, 2094, K::kNone, 0, nullptr, &CMainFrame::OnFixedReportCommand, &CMainFrame::OnUpdateFixedReportCommand},
    {8, 0, 2462, 2466, K::kNone, 0, nullptr, &CMainFrame::OnFixedReportCommand, &CMainFrame::OnUpdateFixedReportCommand},
    {8, 0, 2122, 2222, K::kNone, 0, nullptr, &CMainFrame::OnCustomReportItem, &CMainFrame::OnUpdateCustomReportItem},
    {8, 62051, 2095, 2095, K::kButton, 2095, "update_add", &CMainFrame::OnReportRunnerCommand,
     &CMainFrame::OnUpdateCreateReport},
    {8, 62051, 2097, 2097, K::kButton, 2097, "update_edit", &CMainFrame::OnReportRunnerCommand,
     &CMainFrame::OnUpdateEditReport},
    {8, 62052, 2086, 2086, K::kToggle, 2086, "filter", &CMainFrame::OnReportTableFilters,
     &CMainFrame::OnUpdateReportTableFilters},
    {8, 62052, 2085, 2085, K::kDropDown, 2085, "outline", &CMainFrame::OnNoAction, &CMainFrame::OnUpdateReportHierarchy},
    {8, 0, 2507, 2507, K::kNone, 0, nullptr, &CMainFrame::OnReportHierarchyItem, &CMainFrame::OnUpdateReportHierarchyItem},
    {8, 0, 2509, 2509, K::kNone, 0, nullptr, &CMainFrame::OnReportHierarchyItem, &CMainFrame::OnUpdateReportHierarchyItem},
    {8, 0, 2511, 2511, K::kNone, 0, nullptr, &CMainFrame::OnReportHierarchyItem, &CMainFrame::OnUpdateReportHierarchyItem},
    {8, 62052, 2512, 2512, K::kToggle, 2512, "table", &CMainFrame::OnReportGrandTotals,
     &CMainFrame::OnUpdateReportGrandTotals},
    {8, 62053, 2280, 2280, K::kButton, 2280, "options", &CMainFrame::OnDcma14LimitsSettings,
     &CMainFrame::OnUpdateDcma14LimitsSettings},
    // The list buttons of the DCMA 14 table, one per criterion.
    {8, 0, 2283, 2297, K::kNone, 0, nullptr, &CMainFrame::OnReportRunnerCommand, &CMainFrame::OnUpdateDcma14List},
    {9, 62010, 2311, 2311, K::kCombo, 0, nullptr, &CMainFrame::OnComboLinearLayout,
     &CMainFrame::OnUpdateComboLinearLayout},
    {9, 62017, 2308, 2308, K::kButton, 2308, "group", &CMainFrame::OnSettingsDialog,
     &CMainFrame::OnUpdateSettingsDialog},
    {10, 62010, 2322, 2322, K::kCombo, 0, nullptr, &CMainFrame::OnComboProjectCostLayout, &CMainFrame::OnUpdateNeedsDocument},
    {10, 62012, 1164, 1164, K::kButton, 1164, "expenses", &CMainFrame::OnButtonColumns, &CMainFrame::OnUpdateButtonColumns},
};

// Page order of the ribbon; captions 61000 + index.
constexpr CategoryEntry kCategories[] = {
    {kFileCategory, 61000},     {kActivitiesCategory, 61001}, {kFormatCategory, 61013},          {12, 61012},
    {kWBSCategory, 61002},      {kProjectsCategory, 61003},   {kResourcesCategory, 61004},       {kAssignmentsCategory, 61005},
    {11, 61011},                {kOBSCategory, 61006},
    {kRolesCategory, 61007},    {kReportsCategory, 61008},    {kLinearCategory, 61009},     {kProjectExpensesCategory, 61010},
};

// Elements that stand on a second page as well: Find on the table pages it
// searches besides Activities.
struct SharedElement {
  // The command id as it stands in kCommands. It must match an entry there, because PageElements
  // adds whatever FindCommand returns for it without testing for null. Removing or renumbering the
  // command therefore means changing the rows below as well. An id inside a range entry would
  // bring in the entry of the whole range, not one of its items. 1264 is a single id, so it stands
  // for just the Find toggle.
  int id;
  // The additional page, given by its own category number. PageElements compares it with the
  // category it was asked for and not with the result of CommandCategoryOf. A row therefore
  // reaches exactly the page it names and does not follow the mapping that kCommands rows go
  // through. An element wanted on two pages that share their kCommands rows would need a row here
  // for each of the two.
  int category;
};
// One row per additional page, so the three rows put the single Find entry on three more pages.
// The Activities page is left out because the kCommands row of 1264, with category 1, already
// places it there, and a row here would list the toggle twice. Repeating the kCommands row with
// another category would not do the same job: the id would then stand in the table twice, and
// FindCommand would still answer with the first of the two.
constexpr SharedElement kSharedElements[] = {
    {1264, kWBSCategory}, {1264, kProjectsCategory}, {1264, kResourcesCategory}};

}  // namespace

// Gives the whole table in row order, including the K::kNone entries that have handlers but no
// place on a page. A caller that wants just the visible elements of one page uses PageElements
// instead. An entry may stand for a run of ids, so whoever walks the span to attach handlers has
// to cover id through last_id, both included: the entry 1651 to 1699 alone covers 49 commands. The
// span owns nothing and views a constant array that lives as long as the program.
std::span<const CommandEntry> CommandTable() { return kCommands; }

// Collects the elements of one ribbon page in two passes, first the page's own rows from kCommands
// and then the ones borrowed through kSharedElements. The argument is a page number from
// CategoryTable, which need not equal the category written in the rows: CommandCategoryOf
// translates it for the first pass, while the second pass uses it as given. Because of the
// borrowed entries, a caller must take the page from its own argument and not from the category
// field of a returned entry.
std::vector<const CommandEntry*> PageElements(int category) {
  std::vector<const CommandEntry*> elements;
  // Rows are taken in table order, so moving a row in kCommands moves its element in the result.
  // With a command category of 9 the pass gives 2311 and then 2308. Entries of kind kNone are
  // skipped, since they are routes for menu items and keys: of the rows 1650, 1121, 1122 and 1651
  // to 1699, just the drop-down 1650 gets through. No row carries category 11, although the ribbon
  // has such a page, so that page depends on CommandCategoryOf to find its Progress Update rows
  // under another number.
  for (const CommandEntry& entry : kCommands)
    if (entry.kind != ElementKind::kNone && entry.category == CommandCategoryOf(category)) elements.push_back(&entry);
  // Runs after the page's own rows, so a borrowed element comes last in the result. For
  // kWBSCategory the last pointer is the entry of 1264, which still says category 1 and panel
  // 62016. No row of categories 2, 3 or 4 uses that panel id, so Find does not mix with the panels
  // those rows name. FindCommand supplies the original entry, which keeps the handlers, the
  // caption and the icon name the same on each page where the toggle appears.
  for (const SharedElement& shared : kSharedElements)
    if (shared.category == category) elements.push_back(FindCommand(shared.id));
  // The vector belongs to the caller, but the entries do not: the pointers lead into the constant
  // table, stay valid after the vector is gone and must not be deleted. An element that stands on
  // several pages is the same pointer on each of them, so the address identifies the command and
  // not its place on a page. A category that matches no row in either pass gives an empty vector,
  // not an error.
  return elements;
}

// Gives the pages in the order they stand on the ribbon, which is not the order of their numbers.
// The fourth entry is category 12 with caption 61012, and category 11 with caption 61011 stands
// between Assignments and OBS. A position in this span must therefore not be used as a category or
// added to 61000 to get a caption; both have to be read from the entry. The category read here is
// what PageElements expects as its argument. Like the command table, the array is constant and
// outlives its callers.
std::span<const CategoryEntry> CategoryTable() { return kCategories; }

// Looks up the entry that routes a command id, whether or not the entry has an element on a page.
// For a range the result describes the whole run: 1660 gives the entry 1651 to 1699, whose id
// field says 1651. The caller must keep the id it asked for, because the entry does not tell which
// item was meant; here the distance from the start is 1660 - 1651 = 9. The pointer leads into the
// constant table and is not owned by the caller.
const CommandEntry* FindCommand(int id) {
  // Searches from the top and stops at the first match, so if two entries covered the same id the
  // earlier one would win and the later one could not be reached from here. New ids and ranges
  // must stay clear of the existing ones. Both ends of a range count, and a single command is a
  // range with equal ends, so one test serves both kinds. The neighbours show the limits: 1700
  // fails 1651 to 1699 and finds its own drop-down entry, while 1701 goes on to the entry 1701 to
  // 1749.
  for (const CommandEntry& entry : kCommands)
    if (id >= entry.id && id <= entry.last_id) return &entry;
  // Reached when no entry's range contains the id. Null is the ordinary answer for an id that is
  // not in the table, so a caller with an id from elsewhere has to test for it before reading the
  // entry. PageElements can do without the test as long as each id in kSharedElements has its row
  // in kCommands.
  return nullptr;
}

}  // namespace primavera::app
