#pragma once
// What progress-update mode knows of one item of the schedule: the values
// typed since the last save (edited) and those read back from the project's
// update workbook (saved). A record names its item by texts (activity ids,
// resource and role short names), never by pointers, so that it outlives the
// items added in progress-update mode and can describe workbook rows whose
// items the loaded file lacks.
//
// A record owns clones of every value it is given.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "values/s_val.h"

namespace primavera::progress {

// Field ids that exist only in change records and update workbooks.
inline constexpr uint32_t kDeleteRowField = 884;
inline constexpr uint32_t kUserNameField = 885;
inline constexpr uint32_t kUpdateDateField = 886;

class ChangeRecord {
 public:
  ChangeRecord() = default;
  ChangeRecord(const ChangeRecord&) = delete;
  ChangeRecord& operator=(const ChangeRecord&) = delete;
  virtual ~ChangeRecord() = default;

  // Stores a clone as the edited value, then stamps the record with the user
  // name and the time when the settings ask for it (and removes the stamp
  // when they do not).
  void SetValue(uint32_t field, const s_val& value);
  // The edited / saved value, or the shared null value when there is none.
  const s_val* GetEditedValue(uint32_t field) const;
  const s_val* GetSavedValue(uint32_t field) const;
  bool HasEditedValue(uint32_t field) const { return edited_.count(field) != 0; }
  bool HasSavedValue(uint32_t field) const { return saved_.count(field) != 0; }
  // No stamp: only the user's own edits are stamped.
  void RemoveEditedValue(uint32_t field) { edited_.erase(field); }
  void SetSavedValue(uint32_t field, const s_val& value);
  void ClearSavedValues() { saved_.clear(); }
  void ClearEditedValues() { edited_.clear(); }
  bool HasEdits() const { return !edited_.empty(); }
  bool HasSavedValues() const { return !saved_.empty(); }
  // The edited value, else the saved one; nullptr when the record has neither.
  const s_val* FindUpdatedValue(uint32_t field) const;
  // The delete mark: the edited value, else the saved one, else false.
  bool IsDeleted() const;

  const std::map<uint32_t, value_ptr>& EditedValues() const { return edited_; }
  const std::map<uint32_t, value_ptr>& SavedValues() const { return saved_; }

  // Set on every record a workbook row matched or created.
  bool read_from_workbook = false;

 private:
  std::map<uint32_t, value_ptr> edited_;
  std::map<uint32_t, value_ptr> saved_;
};

class ActivityChange final : public ChangeRecord {
 public:
  ActivityChange(std::wstring activity_id, std::wstring wbs_code, int32_t status, std::wstring name)
      : activity_id_(std::move(activity_id)),
        wbs_code_(std::move(wbs_code)),
        name_(std::move(name)),
        status_(status) {}
  static std::unique_ptr<ActivityChange> Create(std::wstring activity_id, std::wstring wbs_code, int32_t status,
                                                std::wstring name) {
    return std::make_unique<ActivityChange>(std::move(activity_id), std::move(wbs_code), status, std::move(name));
  }
  const std::wstring& GetActivityId() const { return activity_id_; }
  const std::wstring& GetWbsCode() const { return wbs_code_; }
  const std::wstring& GetActivityName() const { return name_; }
  // The activity's status (s_activity_status code) when the record was made.
  int32_t GetStatus() const { return status_; }

 private:
  std::wstring activity_id_, wbs_code_, name_;
  int32_t status_ = 0;
};

class RelationshipChange final : public ChangeRecord {
 public:
  RelationshipChange(std::wstring predecessor_id, std::wstring successor_id, int32_t type)
      : predecessor_id_(std::move(predecessor_id)), successor_id_(std::move(successor_id)), type_(type) {}
  static std::unique_ptr<RelationshipChange> Create(std::wstring predecessor_id, std::wstring successor_id,
                                                    int32_t type) {
    return std::make_unique<RelationshipChange>(std::move(predecessor_id), std::move(successor_id), type);
  }
  const std::wstring& GetPredecessorId() const { return predecessor_id_; }
  const std::wstring& GetSuccessorId() const { return successor_id_; }
  // s_relationship_type code: 0 FF, 1 FS, 2 SF, 3 SS.
  int32_t GetType() const { return type_; }

 private:
  std::wstring predecessor_id_, successor_id_;
  int32_t type_ = 1;
};

class AssignmentChange final : public ChangeRecord {
 public:
  AssignmentChange(std::wstring activity_id, int32_t status, std::wstring resource_id, std::wstring role_id,
                   std::wstring cost_account_id)
      : activity_id_(std::move(activity_id)),
        resource_id_(std::move(resource_id)),
        role_id_(std::move(role_id)),
        cost_account_id_(std::move(cost_account_id)),
        status_(status) {}
  static std::unique_ptr<AssignmentChange> Create(std::wstring activity_id, int32_t status, std::wstring resource_id,
                                                  std::wstring role_id, std::wstring cost_account_id) {
    return std::make_unique<AssignmentChange>(std::move(activity_id), status, std::move(resource_id),
                                              std::move(role_id), std::move(cost_account_id));
  }
  const std::wstring& GetActivityId() const { return activity_id_; }
  // Empty for a role assignment without resource.
  const std::wstring& GetResourceId() const { return resource_id_; }
  const std::wstring& GetRoleId() const { return role_id_; }
  const std::wstring& GetCostAccountId() const { return cost_account_id_; }
  int32_t GetStatus() const { return status_; }

 private:
  std::wstring activity_id_, resource_id_, role_id_, cost_account_id_;
  int32_t status_ = 0;
};

// The stamp of an edit made at that time: "2024/3/05 09:07".
std::wstring UpdateStampText(const class s_date& when);

}  // namespace primavera::progress
