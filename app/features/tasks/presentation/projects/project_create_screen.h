// ProjectCreateScreen: the form that creates a project at the top of the workspace: name, optional
// description, lead and members (the lead row reads "You" until a lead is chosen, and the signed-in user is
// then the one left out of the members offered), start and due dates, and "Create project". On success it
// says "Project created" and replaces itself with the new project's screen; a failure keeps every value,
// shows the refusal's message (or "Couldn't complete the action") and enables the button again.
//
//   auto* form = new ProjectCreateScreen(container, this);          // "/tasks/projects/create"
//   form->canSubmit();                                              // a name that is not blank, not sending
//
// The request carries the chosen lead alone (none until one is chosen), the trimmed name, the trimmed
// description or none, the members in the order they were added and the chosen dates. Keys:
// "project-name-field", "project-description-field", "project-lead-row", "project-members-row",
// "project-start-row", "project-due-row", "project-create-submit". UI thread only; after the await it touches
// nothing once the screen is gone.
#pragma once

#include "app/core/people/picker_person.h"

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/time/date_time.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

class HalvorenFormRow;
class PrimaryButton;
class TextEditingController;

class ProjectCreateScreen : public QWidget {
  Q_OBJECT

 public:
  explicit ProjectCreateScreen(foundation::ProviderContainer& container, QWidget* parent = nullptr);
  ~ProjectCreateScreen() override;

  bool canSubmit() const;
  bool isSubmitting() const { return submitting_; }
  TextEditingController* name() const { return name_; }
  TextEditingController* description() const { return description_; }
  std::optional<qint64> chosenLead() const { return lead_; }
  const QList<qint64>& members() const { return members_; }
  const std::optional<foundation::DateTime>& startDate() const { return start_; }
  const std::optional<foundation::DateTime>& dueDate() const { return due_; }
  QString leadLabel() const;
  QString membersLabel() const;

  QCoro::Task<> pickLead();
  QCoro::Task<> pickMembers();
  QCoro::Task<> pickDate(bool isStart);
  QCoro::Task<> submit();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* buildPeopleCard();
  QWidget* buildDatesCard();
  void sync();

  foundation::ConsumerScope scope_;
  TextEditingController* name_;
  TextEditingController* description_;
  std::optional<qint64> currentUserId_;
  QList<PickerPerson> people_;
  QHash<qint64, PickerPerson> peopleById_;
  std::optional<qint64> lead_;
  QList<qint64> members_;
  std::optional<foundation::DateTime> start_;
  std::optional<foundation::DateTime> due_;
  bool submitting_ = false;

  QWidget* fields_ = nullptr;
  HalvorenFormRow* leadRow_ = nullptr;
  HalvorenFormRow* membersRow_ = nullptr;
  HalvorenFormRow* startRow_ = nullptr;
  HalvorenFormRow* dueRow_ = nullptr;
  PrimaryButton* submit_ = nullptr;
};

}  // namespace halvoren
