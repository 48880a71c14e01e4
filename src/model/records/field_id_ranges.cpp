/*
 * Looks up the value of a field registered from a file's content, for the two kinds of id that
 * belong to one owner or project. The id's block picks the branch, and the offset above the base
 * is the type id to search by. A matching block ends in a value or the shared null value.
 */
#include "model/records/field_id_ranges.h"

#include "model/document.h"
#include "model/records.h"
#include "values/display_settings.h"

namespace primavera::model {

const s_val* FindUdfOrProjectCodeValue(const document::Document* document, uint32_t owner_id, uint32_t proj_id,
                                       uint32_t id) {
  if (InFieldBlock(id, kUserDefinedFieldBase)) {
    if (document != nullptr)
      if (const UDFValueRecord* udf = document->FindUDFValue(owner_id, IdInBlock(id, kUserDefinedFieldBase)))
        if (const s_val* shown = udf->GetShownValue(false)) return shown;
    return s_val::get_null_value();
  }
  if (InFieldBlock(id, kProjectCodeFieldBase)) {
    if (document != nullptr)
      if (const ProjectCodeAssignmentRecord* code =
              document->FindProjectCodeAssignment(proj_id, IdInBlock(id, kProjectCodeFieldBase)))
        if (const ProjectCodeRecord* value = code->code_value)
          return SettingsInUse().CodeDisplay == 1 ? &value->proj_catg_short_name : &value->proj_catg_name;
    return s_val::get_null_value();
  }
  // Tells the caller that the id is of neither kind, so it can go on to its own fields.
  return nullptr;
}

}  // namespace primavera::model
