/*
 * Answers look-ups in the separate document that one baseline project was read into. The object
 * owns that document, and the records it hands out are raw pointers into it, so they are valid
 * only while the object lives. The project and its root element are read from the front of the
 * project list on each call, while activities go through an index kept between calls.
 */
#include "model/baseline_project_xml.h"

#include "model/document.h"
#include "model/records/activity_record.h"
#include "model/records/project_record.h"
#include "model/records/wbs_record.h"

namespace primavera::model {

BaselineProjectXML::BaselineProjectXML(std::unique_ptr<document::Document> records, uint32_t owner_id)
    : owner_project_id(owner_id), records_(std::move(records)) {}

// Defined here because deleting the owned Document needs its full definition, which the header
// only forward-declares.
BaselineProjectXML::~BaselineProjectXML() = default;

Project* BaselineProjectXML::project() const {
  return records_->project_list.empty() ? nullptr : records_->project_list.front().get();
}

WBSRecord* BaselineProjectXML::root_wbs() const {
  const Project* p = project();
  return p ? p->root_wbs : nullptr;
}

ActivityRecord* BaselineProjectXML::FindActivityByCode(const s_string& task_code) const {
  // Indexed on first use: every current activity asks once.
  if (activities_by_code_.empty() && !records_->task_list.empty()) {
    activities_by_code_.reserve(records_->task_list.size());
    // emplace ignores a code already present, so the first activity wins. The index is not
    // refreshed once filled, so the task list must stay unchanged after the first look-up.
    for (const auto& a : records_->task_list) activities_by_code_.emplace(a->task_code.text.str(), a.get());
  }
  const auto it = activities_by_code_.find(task_code.text.str());
  return it == activities_by_code_.end() ? nullptr : it->second;
}

const s_val* BaselineProjectXML::GetFieldValue(uint32_t field_id) const {
  Project* p = project();
  return p ? p->GetFieldValue(field_id) : s_val::get_null_value();
}

}  // namespace primavera::model

namespace primavera::document {

AssignedBaselines::~AssignedBaselines() = default;

bool AssignedBaselines::HasNoSlotNames() const {
  for (const std::wstring& name : slot_names)
    if (!name.empty()) return false;
  return true;
}

}  // namespace primavera::document
