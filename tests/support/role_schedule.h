#pragma once
// Test support: a small schedule of roles made for the role panes. The tree
//   MGT (seq 1), ENG (seq 2: ELE seq 0, CIV seq 1, STR seq 1), ORP (its
//   parent names no role), LPB and LPA (each names the other: the link of
//   the one listed last, LPB, is refused), SLF (its own parent);
// CIV has a price record with two empty prices and three limits out of date
// order; three resources have CIV, one of them as primary role, one link
// names no loaded resource, and a fourth resource has CIV as primary role
// without a link to it.

namespace primavera::testing {

inline constexpr const char* kRoleSchedule =
    "ERMHDR\t8.2\t2024-01-05 10:00\tProject\tu\tUser\tdb\tPM\tUSD\n"
    "%T\tROLES\n%F\trole_id\tparent_role_id\tseq_num\trole_name\trole_short_name\n"
    "%R\t1\t\t2\tEngineering\tENG\n"
    "%R\t2\t1\t1\tCivil\tCIV\n"
    "%R\t3\t1\t1\tStructural\tSTR\n"
    "%R\t4\t1\t0\tElectrical\tELE\n"
    "%R\t5\t99\t5\tOrphan\tORP\n"
    "%R\t6\t\t1\tManagement\tMGT\n"
    "%R\t7\t8\t7\tLoop A\tLPA\n"
    "%R\t8\t7\t6\tLoop B\tLPB\n"
    "%R\t9\t9\t8\tSelf\tSLF\n"
    "%T\tRSRC\n%F\trsrc_id\trole_id\trsrc_name\trsrc_short_name\n"
    "%R\t41\t2\tAnna Civil\tAC\n"
    "%R\t42\t3\tBen Struct\tBS\n"
    "%R\t43\t\tCara None\tCN\n"
    "%R\t44\t2\tDan Unlinked\tDU\n"
    "%T\tRSRCROLE\n%F\trsrc_id\trole_id\tskill_level\n"
    "%R\t42\t2\t2\n"
    "%R\t41\t2\t1\n"
    "%R\t77\t2\t3\n"
    "%R\t43\t2\t5\n"
    "%T\tROLERATE\n%F\trole_rate_id\trole_id\tcost_per_qty\tcost_per_qty2\tcost_per_qty3\tcost_per_qty4\tcost_per_qty5\n"
    "%R\t1\t2\t80.00\t90.00\t\t\t120.00\n"
    "%T\tROLELIMIT\n%F\trolelimit_id\trole_id\tstart_date\tmax_qty_per_hr\n"
    "%R\t1\t2\t2025-06-01 00:00\t2\n"
    "%R\t2\t2\t2024-01-01 00:00\t1\n"
    "%R\t3\t2\t2026-01-01 00:00\t3\n"
    "%E\n";

}  // namespace primavera::testing
