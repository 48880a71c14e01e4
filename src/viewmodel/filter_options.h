#pragma once
// What a row of the filter editor may hold once its field is chosen: the
// tests the test cell offers, and the editor of the value cells (a list of
// values, free text, a whole number, or a number checked and normalised as it
// is typed). Both follow the field's value type and, for texts, its field
// code. Captions come from the Translator when an object is made, and the
// maps order them by that text.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace primavera {
struct FieldDescriptor;
}

namespace primavera::view {

class IsComboOptions {
 public:
  // Null for a null field and for value types that offer no tests.
  static std::unique_ptr<IsComboOptions> CreateForField(const FieldDescriptor* field);
  virtual ~IsComboOptions() = default;

  // The caption put in a test cell whose text is not one offered.
  virtual std::wstring GetDefaultText() const;

  // Caption to test code, ordered by caption.
  std::map<std::wstring, int32_t> tests;

 protected:
  IsComboOptions(std::initializer_list<int32_t> offered, int32_t default_test);

 private:
  int32_t default_test_;
};

#define PRIMAVERA_IS_COMBO_OPTIONS(Name, ...)                                      \
  class IsComboOptions_##Name final : public IsComboOptions {                     \
   public:                                                                        \
    IsComboOptions_##Name() : IsComboOptions(__VA_ARGS__) {}                      \
  };
// Offered tests, then the default one.
PRIMAVERA_IS_COMBO_OPTIONS(bool, {3}, 3)
PRIMAVERA_IS_COMBO_OPTIONS(int, {3, 4, 6, 7, 8, 9, 10, 11}, 3)
PRIMAVERA_IS_COMBO_OPTIONS(cost, {3, 4, 6, 7, 8, 9, 10, 11}, 3)
PRIMAVERA_IS_COMBO_OPTIONS(date, {3, 4, 6, 7, 8, 9, 10, 11}, 3)
PRIMAVERA_IS_COMBO_OPTIONS(string, {0, 1, 2, 3, 4, 5}, 3)
PRIMAVERA_IS_COMBO_OPTIONS(string_Codes, {0, 1, 3, 4, 12}, 12)
PRIMAVERA_IS_COMBO_OPTIONS(string_NonHierarchyField, {0, 1, 3, 4, 12}, 12)
PRIMAVERA_IS_COMBO_OPTIONS(string_HierarchyField, {3, 4, 12}, 12)
PRIMAVERA_IS_COMBO_OPTIONS(string_Shift, {3, 4}, 3)
PRIMAVERA_IS_COMBO_OPTIONS(activityStatus, {3, 4}, 3)
PRIMAVERA_IS_COMBO_OPTIONS(projectStatus, {3, 4}, 3)
PRIMAVERA_IS_COMBO_OPTIONS(percentCompleteType, {3, 4}, 3)
PRIMAVERA_IS_COMBO_OPTIONS(activityType, {3, 4}, 3)
PRIMAVERA_IS_COMBO_OPTIONS(durationType, {3, 4}, 3)
PRIMAVERA_IS_COMBO_OPTIONS(constraintType, {3, 4}, 3)
PRIMAVERA_IS_COMBO_OPTIONS(levelingPriority, {3, 4}, 3)
PRIMAVERA_IS_COMBO_OPTIONS(resourceType, {3, 4}, 3)
PRIMAVERA_IS_COMBO_OPTIONS(indicator, {3, 4}, 4)
#undef PRIMAVERA_IS_COMBO_OPTIONS

class ValComboOptions {
 public:
  // Kinds of editor.
  static constexpr int32_t kFreeText = 0, kValidatedNumber = 1, kValueList = 2, kWholeNumber = 3;

  // Null for a null field and for value types without an editor.
  static std::unique_ptr<ValComboOptions> CreateForField(const FieldDescriptor* field);
  virtual ~ValComboOptions() = default;

  // The normalised text of the last text IsValidText accepted.
  virtual std::wstring GetValidatedText() const { return {}; }
  // The caption at `index` in caption order, for a value list.
  virtual std::wstring GetItemText(size_t index) const;
  // Every check accepts the empty text, leaving the validated text as it was.
  virtual bool IsValidText(const std::wstring& text);
  size_t GetItemCount() const { return kind == kValueList ? values.size() : 0; }

  int32_t kind = kFreeText;
  // 1 when the user may type into the cell.
  int32_t typing_allowed = 1;
  std::wstring validated_text;
  // Caption to code, ordered by caption.
  std::map<std::wstring, int32_t> values;

 protected:
  ValComboOptions(int32_t editor_kind, int32_t typing) : kind(editor_kind), typing_allowed(typing) {}
};

// A value list: text id and code of each entry.
struct ValueListEntry {
  int32_t text_id;
  int32_t code;
};

class ValComboOptions_list : public ValComboOptions {
 public:
  template <size_t N>
  explicit ValComboOptions_list(const ValueListEntry (&entries)[N]) : ValComboOptions(kValueList, 0) {
    for (const ValueListEntry& entry : entries) AddValue(entry);
  }

 private:
  void AddValue(const ValueListEntry& entry);
};

class ValComboOptions_bool final : public ValComboOptions_list {
 public:
  ValComboOptions_bool();
};
#define PRIMAVERA_VALUE_LIST_OPTIONS(Name)                       \
  class ValComboOptions_##Name final : public ValComboOptions_list { \
   public:                                                       \
    ValComboOptions_##Name();                                    \
  };
PRIMAVERA_VALUE_LIST_OPTIONS(activityStatus)
PRIMAVERA_VALUE_LIST_OPTIONS(projectStatus)
PRIMAVERA_VALUE_LIST_OPTIONS(percentCompleteType)
PRIMAVERA_VALUE_LIST_OPTIONS(activityType)
PRIMAVERA_VALUE_LIST_OPTIONS(durationType)
PRIMAVERA_VALUE_LIST_OPTIONS(constraintType)
PRIMAVERA_VALUE_LIST_OPTIONS(levelingPriority)
PRIMAVERA_VALUE_LIST_OPTIONS(resourceType)
PRIMAVERA_VALUE_LIST_OPTIONS(indicator)
#undef PRIMAVERA_VALUE_LIST_OPTIONS

class ValComboOptions_int final : public ValComboOptions {
 public:
  ValComboOptions_int() : ValComboOptions(kWholeNumber, 1) {}
};
class ValComboOptions_string final : public ValComboOptions {
 public:
  explicit ValComboOptions_string(bool typing) : ValComboOptions(kFreeText, typing ? 1 : 0) {}
};
// The six relative-date labels.
class ValComboOptions_date final : public ValComboOptions {
 public:
  ValComboOptions_date();
};

class ValidatedNumberOptions : public ValComboOptions {
 public:
  std::wstring GetValidatedText() const override { return validated_text; }

 protected:
  ValidatedNumberOptions() : ValComboOptions(kValidatedNumber, 1) {}
};

#define PRIMAVERA_VALIDATED_OPTIONS(Name)                      \
  class ValComboOptions_##Name final : public ValidatedNumberOptions { \
   public:                                                     \
    bool IsValidText(const std::wstring& text) override;       \
  };
PRIMAVERA_VALIDATED_OPTIONS(double)
PRIMAVERA_VALIDATED_OPTIONS(cost)
PRIMAVERA_VALIDATED_OPTIONS(unit)
PRIMAVERA_VALIDATED_OPTIONS(duration)
PRIMAVERA_VALIDATED_OPTIONS(percent)
#undef PRIMAVERA_VALIDATED_OPTIONS

}  // namespace primavera::view
