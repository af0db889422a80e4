// MinistryFormState: the draft of the ministry form, what its fields show and the messages under them. Changes
// by copies with fields replaced; equal when every field is equal.
//
//   MinistryFormState next = controller->state();
//   next.parentId = std::nullopt;          // no parent ministry
//
// A value; any thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct Ministry;

struct MinistryFormState {
  QString name;
  QString description;
  // Whether the ministry's chat is made with it; read on create only.
  bool autoCreateChat = true;
  bool attendanceEnabled = true;
  std::optional<qint64> parentId;
  // A create, update, parent or archive request is running.
  bool submitting = false;
  std::optional<QString> nameError;
  std::optional<QString> submitError;

  // The values of a new ministry, or those of `ministry` when one is edited.
  static MinistryFormState initial(const Ministry* ministry);

  bool operator==(const MinistryFormState&) const = default;
};

// "MinistryFormState(name: …, description: …, …, submitError: …)".
QString toString(const MinistryFormState& state);

}  // namespace halvoren
