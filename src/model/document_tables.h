#pragma once
// The 44 P6 tables a document holds, in the document's own order:
// X(list member, record class, factory name). The XER table ids are another
// order (see the XER reader).

#define PRIMAVERA_DOCUMENT_TABLES(X)                                     \
  X(actvcode_list, ActivityCodeRecord, CreateActivityCode)               \
  X(actvtype_list, ActivityCodeTypeRecord, CreateActivityCodeType)       \
  X(taskactv_list, ActivityCodeAssignmentRecord, CreateActivityCodeAssignment) \
  X(taskproc_list, ActivityStepRecord, CreateActivityStep)               \
  X(obs_list, OBSRecord, CreateOBS)                                      \
  X(projwbs_list, WBSRecord, CreateWBS)                                  \
  X(task_list, ActivityRecord, CreateActivity)                           \
  X(taskpred_list, RelationshipRecord, CreateRelationship)               \
  X(rsrc_list, ResourceRecord, CreateResource)                           \
  X(rsrcrate_list, ResourceRateRecord, CreateResourceRate)               \
  X(rcatval_list, ResourceCodeRecord, CreateResourceCode)                \
  X(rcattype_list, ResourceCodeTypeRecord, CreateResourceCodeType)       \
  X(rsrcrcat_list, ResourceCodeAssignmentRecord, CreateResourceCodeAssignment) \
  X(rsrcrole_list, ResourceRoleRecord, CreateResourceRole)               \
  X(taskrsrc_list, AssignmentRecord, CreateAssignment)                   \
  X(shift_list, ShiftRecord, CreateShift)                                \
  X(shiftper_list, ShiftPeriodRecord, CreateShiftPeriod)                 \
  X(calendar_list, CalendarRecord, CreateCalendar)                       \
  X(roles_list, RoleRecord, CreateRole)                                  \
  X(rolerate_list, RoleRateRecord, CreateRoleRate)                       \
  X(rolelimit_list, RoleLimitRecord, CreateRoleLimit)                    \
  X(currtype_list, CurrencyRecord, CreateCurrency)                       \
  X(project_list, Project, CreateProject)                                \
  X(pcatval_list, ProjectCodeRecord, CreateProjectCode)                  \
  X(pcattype_list, ProjectCodeTypeRecord, CreateProjectCodeType)         \
  X(projpcat_list, ProjectCodeAssignmentRecord, CreateProjectCodeAssignment) \
  X(findates_list, FinancialPeriodRecord, CreateFinancialPeriod)         \
  X(taskfin_list, ActivityPeriodActualRecord, CreateActivityPeriodActual) \
  X(trsrcfin_list, AssignmentPeriodActualRecord, CreateAssignmentPeriodActual) \
  X(udftype_list, UDFTypeRecord, CreateUDFType)                          \
  X(udfvalue_list, UDFValueRecord, CreateUDFValue)                       \
  X(memotype_list, NotebookTopicRecord, CreateNotebookTopic)             \
  X(taskmemo_list, TaskMemoRecord, CreateTaskMemo)                       \
  X(wbsmemo_list, WBSMemoRecord, CreateWBSMemo)                          \
  X(wbsstep_list, WBSStepRecord, CreateWBSStep)                          \
  X(rsrccurvdata_list, ResourceCurveRecord, CreateResourceCurve)         \
  X(umeasure_list, UnitOfMeasureRecord, CreateUnitOfMeasure)             \
  X(projcost_list, ExpenseRecord, CreateExpense)                         \
  X(costtype_list, ExpenseCategoryRecord, CreateExpenseCategory)         \
  X(account_list, CostAccountRecord, CreateCostAccount)                  \
  X(taskfdbk_list, ActivityFeedbackRecord, CreateActivityFeedback)       \
  X(tasknote_list, ActivityNoteRecord, CreateActivityNote)               \
  X(schedoptions_list, ScheduleOptionsRecord, CreateScheduleOptions)     \
  X(phase_list, PhaseRecord, CreatePhase)
