#pragma once
// User-defined fields: their types (UDFTYPE, one per field, naming the table
// of its owners and its data type) and values (UDFVALUE, one per owner and
// field). A value reaches its owner through the document's UDF-value map,
// keyed by the owner id alone; the type id tells owners of different tables
// apart.
//
// The link step sets a value's type and derives from the raw columns the
// typed member its data type shows (cost, integer, number, indicator); they
// do not change afterwards.

#include "model/record_base.h"
#include "values/number_text.h"

namespace primavera::model {

class UDFTypeRecord {
 public:
  // Data type codes of `logical_data_type`.
  static constexpr int32_t kStartDate = 0;
  static constexpr int32_t kEndDate = 1;
  static constexpr int32_t kText = 2;
  static constexpr int32_t kNumber = 3;
  static constexpr int32_t kMoney = 4;
  static constexpr int32_t kInteger = 5;
  static constexpr int32_t kIndicator = 6;

  virtual ~UDFTypeRecord() = default;

  s_unsigned_long udf_type_id = NullId();
  // P6 table of the owners ("TASK", "PROJWBS", "PROJECT", "RSRC", "TASKRSRC"
  // give a field; any other table none).
  s_string table_name;
  // The field's P6 name.
  s_string udf_type_name;
  // The field's title.
  s_string udf_type_label;
  s_logical_data_type logical_data_type = NullDataType();
  s_bool super_flag;
  s_string indicator_expression;
  s_string summary_indicator_expression;

 private:
  static s_logical_data_type NullDataType() {
    s_logical_data_type type;
    type.is_null = true;
    return type;
  }
};

class UDFValueRecord {
 public:
  virtual ~UDFValueRecord() = default;

  // Links the value to its type (which may be null) and sets the typed
  // member of the type's data type from the raw columns.
  void SetType(UDFTypeRecord* udf_type) {
    type = udf_type;
    if (!type) return;
    switch (type->logical_data_type.code) {
      case UDFTypeRecord::kNumber:
        number = udf_number;
        break;
      case UDFTypeRecord::kMoney:
        // An empty number cell is an amount of 0, shown as such.
        cost = s_cost(udf_number.is_null ? 0.0 : udf_number.value);
        break;
      case UDFTypeRecord::kInteger:
        integer = s_int(TruncateToInt32(udf_number.value));
        break;
      case UDFTypeRecord::kIndicator:
        indicator.code = s_custom_indicator(udf_text.text).code;
        break;
      default:
        break;
    }
  }

  // The member a table shows for this value, or nullptr without a type or
  // for an unknown data type. Activities and assignments show an indicator
  // as its colour; projects, WBS elements and resources as its text.
  const s_val* GetShownValue(bool indicator_as_colour) const {
    if (!type) return nullptr;
    switch (type->logical_data_type.code) {
      case UDFTypeRecord::kStartDate:
      case UDFTypeRecord::kEndDate:
        return &udf_date;
      case UDFTypeRecord::kText:
        return &udf_text;
      case UDFTypeRecord::kNumber:
        return &number;
      case UDFTypeRecord::kMoney:
        return &cost;
      case UDFTypeRecord::kInteger:
        return &integer;
      case UDFTypeRecord::kIndicator:
        return indicator_as_colour ? static_cast<const s_val*>(&indicator) : &udf_text;
      default:
        return nullptr;
    }
  }

  s_unsigned_long udf_type_id = NullId();
  // task_id, wbs_id, proj_id, rsrc_id or taskrsrc_id, by the type's table.
  s_unsigned_long fk_id = NullId();
  s_unsigned_long proj_id = NullId();
  s_date udf_date;
  // For an indicator field its code word or colour name.
  s_string udf_text;
  s_double udf_number = NullNumber();
  s_unsigned_long udf_code_id = NullId();
  // Typed members, set by SetType.
  s_cost cost = NullCost();
  s_int integer = NullInteger();
  s_double number = NullNumber();
  s_custom_indicator indicator;
  UDFTypeRecord* type = nullptr;

 private:
  static s_cost NullCost() {
    s_cost value;
    value.is_null = value.is_blank = true;
    return value;
  }
};

}  // namespace primavera::model
