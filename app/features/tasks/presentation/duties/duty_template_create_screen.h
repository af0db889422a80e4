// DutyTemplateCreateScreen: the rotation form, creating a rotation (from a DutyDraft or the default one) or
// editing one loaded by its server id: the name, the schedule (RecurrenceEditor) with its summary line, who
// serves (in turn from an ordered pool, or one fixed assignee), the priority of the created tasks, the
// author's review switch, the scope when there is one, and the submit button.
//
//   auto* form = new DutyTemplateCreateScreen(container, std::nullopt, draft);     // "/tasks/duty/create"
//   auto* edit = new DutyTemplateCreateScreen(container, 12, std::nullopt);         // "/tasks/duty/12/edit"
//
// Creating replaces the form with the new rotation's card; saving an edit pops back to the card (in turn:
// the pool is sent again on every save; one assignee: the pool on the server is left alone). A failure
// shows a toast and keeps every field. Once the edited rotation is in the form, later reloads of it are
// ignored. Writes go through dutyWritesProvider, the people sheets through taskPeoplePickersProvider.
// UI thread only; every step after an await checks that the form still exists.
#pragma once

#include "app/core/people/picker_person.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/features/tasks/application/duty_templates_controller.h"
#include "app/features/tasks/domain/duty_template.h"

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <optional>

class QStackedWidget;

class QVBoxLayout;

namespace halvoren {

class DutyPoolEditor;
class HalvorenSwitch;
class HalvorenChoicePills;
class HalvorenFormRow;
class HalvorenTextField;
class KitLabel;
class PrimaryButton;
class RecurrenceEditor;

class DutyTemplateCreateScreen : public QWidget {
  Q_OBJECT

 public:
  DutyTemplateCreateScreen(foundation::ProviderContainer& container, std::optional<qint64> templateId,
                           std::optional<DutyDraft> draft, QWidget* parent = nullptr);
  ~DutyTemplateCreateScreen() override;

  // The rotation's card when editing, the rotation list when creating.
  QString parentRoute() const;
  bool isSeeded() const { return seeded_; }
  bool isSubmitting() const { return submitting_; }
  bool canSubmit() const;
  const QList<qint64>& pool() const { return pool_; }
  const DutyRecurrence& recurrence() const { return recurrence_; }
  const QString& rotationMode() const { return rotationMode_; }
  std::optional<qint64> fixedAssigneeId() const { return fixedAssigneeId_; }
  RecurrenceEditor* recurrenceEditor() const { return recurrenceEditor_; }

  // What the submit button, the pool's "Add a person", the assignee row and a pool drop do.
  QCoro::Task<> submit();
  QCoro::Task<> pickPool();
  QCoro::Task<> pickAssignee();
  void reorderPool(int from, int to);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void seedFromDraft(const DutyDraft& draft);
  void seedFromDuty(const DutyTemplate& duty);
  void buildBody();
  void buildSchedule(QWidget* content, QVBoxLayout* column);
  QWidget* buildRotation(QWidget* content);
  QWidget* buildOptions(QWidget* content);
  void render();
  DutyDraft draftOfForm() const;
  static QCoro::Task<> runSubmit(QPointer<DutyTemplateCreateScreen> self);
  static QCoro::Task<> runPickPool(QPointer<DutyTemplateCreateScreen> self);
  static QCoro::Task<> runPickAssignee(QPointer<DutyTemplateCreateScreen> self);

  foundation::ConsumerScope scope_;
  const std::optional<qint64> templateId_;
  TextEditingController title_;
  DutyRecurrence recurrence_;
  QString rotationMode_ = QStringLiteral("ROUND_ROBIN");
  QString priority_ = QStringLiteral("NORMAL");
  bool needsAcceptance_ = false;
  QList<qint64> pool_;
  std::optional<qint64> fixedAssigneeId_;
  QString scopeType_ = QStringLiteral("NONE");
  std::optional<qint64> scopeId_;
  std::optional<qint64> projectId_;
  bool seeded_ = false;
  bool submitting_ = false;
  QHash<qint64, PickerPerson> people_;

  QStackedWidget* stack_ = nullptr;
  QWidget* loading_ = nullptr;
  QWidget* failed_ = nullptr;
  QWidget* body_ = nullptr;
  HalvorenTextField* titleField_ = nullptr;
  RecurrenceEditor* recurrenceEditor_ = nullptr;
  KitLabel* summary_ = nullptr;
  HalvorenChoicePills* rotationPills_ = nullptr;
  DutyPoolEditor* poolEditor_ = nullptr;
  HalvorenFormRow* fixedRow_ = nullptr;
  HalvorenChoicePills* priorityPills_ = nullptr;
  HalvorenSwitch* acceptance_ = nullptr;
  HalvorenFormRow* scopeRow_ = nullptr;
  PrimaryButton* submit_ = nullptr;
};

}  // namespace halvoren
