#pragma once
// The codes a field descriptor carries. Their numbers are part of what other
// layers store and compare (layouts keep column groups, filters dispatch on
// value types), so every enumerator keeps the number written beside it.

#include <cstdint>
#include <string>

namespace primavera {

// Which value class holds a field's values, and so how a text is parsed for
// the field, which tests a filter offers and how grouping cuts bands. The
// numbers 14, 17 and 20 to 22 are reserved: no field carries them, and code
// that dispatches on the type must treat them like a type it does not handle.
enum class ValueType : int32_t {
  kBool = 0,                  // s_bool
  kInt = 1,                   // s_int
  kDouble = 2,                // s_double
  kString = 3,                // s_string
  kCost = 4,                  // s_cost
  kUnit = 5,                  // s_unit
  kDate = 6,                  // s_date
  kDuration = 7,              // s_dur
  kPercent = 8,               // s_percent
  kActivityStatus = 9,        // s_activity_status
  kProjectStatus = 10,        // s_project_status
  kPercentCompleteType = 11,  // s_percent_comlete_type
  kActivityType = 12,         // s_activity_type
  kDurationType = 13,         // s_duration_type
  kConstraintType = 15,       // s_constraint_type
  kLevelingPriority = 16,     // s_leveling_priority
  kRateSource = 18,           // s_rate_source
  kRateType = 19,             // s_rate_type
  kResourceType = 23,         // s_resource_type
  kProficiencyLevel = 24,     // s_proficiency_level
  kRelationshipType = 25,     // s_relationship_type
  kIndicator = 26,            // s_custom_indicator; only user-defined fields
  kNodeType = 27,             // s_node_type
  kAccrualType = 28,          // s_accrual_type
};

// The kind of record a field belongs to. Predecessor and successor fields
// carry kRelationship and resource-usage fields carry kAssignment;
// kResourceUsage only names the usage table when asking FindFieldInTable.
enum class FieldTableKind : int32_t {
  kActivity = 0,
  kProject = 1,
  kWBS = 2,
  kResource = 3,
  kRelationship = 4,
  kAssignment = 5,
  kResourceUsage = 6,
  kRole = 7,
  kActivityCode = 8,
  kStep = 9,
  kExpense = 10,
};

// How group bands, WBS rows and project rows summarise a field over their
// activities or assignments.
enum class SummaryKind : int32_t {
  kNone = 0,
  kEarliest = 1,  // start dates
  kLatest = 2,    // finish dates
  kTotal = 3,     // costs, units, counts
  kDuration = 4,
  kAssignmentUnitsPercent = 5,
  kUnitsPercent = 6,
  kPerformancePercent = 7,
  kDurationPercent = 8,
  kExpensePercent = 9,
  kEarnedValue = 10,  // earned-value indices and estimates
};

// The group under which the column, sort and group pickers list a field.
enum class ColumnGroup : int32_t {
  kNone = 0,
  kActivityCodes = 1,
  kActivityCodesGlobal = 2,
  kActivityCodesEps = 3,
  kActivityCodesProject = 4,
  kProjectCodes = 5,
  kResourceCodes = 6,
  kUserDefined = 7,
  kFinancialPeriodValue = 8,
  kActivitySteps = 9,
  kCosts = 10,
  kDates = 11,
  kDurations = 12,
  kEarnedValue = 13,
  kFeedback = 14,
  kGeneral = 15,
  kLists = 16,
  kMultipleFloatPaths = 17,
  kNumberOfActivities = 18,
  kPercentCompletes = 19,
  kUnits = 20,
  kBudget = 21,
  kSummary = 22,
  kBaseline = 23,
  kCumulativeUnits = 24,
  kCumulativeFinancialPeriodValue = 25,
  kCumulativeCosts = 26,
  kTimeIntervalUnits = 27,
  kTimeIntervalFinancialPeriodValue = 28,
  kTimeIntervalCosts = 29,
};

// The caption of a column group in the current UI language, read from the
// Translator at each call. Groups 24 to 29 join two texts with " - "
// ("Cumulative - Units"). kNone and numbers outside 0..29 give an empty text.
std::wstring ColumnGroupCaption(ColumnGroup group);

// The thirteen tables of a catalogue, in table order: the order in which they
// are built and in which FieldCatalog::FindField searches them.
enum class CatalogTable : int32_t {
  kActivity,
  kProject,
  kWBS,
  kResource,
  kRelationship,
  kPredecessor,
  kSuccessor,
  kAssignment,
  kUsage,
  kRole,
  kActivityCode,
  kStep,
  kExpense,
};
inline constexpr int kCatalogTableCount = 13;

}  // namespace primavera
