// DutyTemplateCardScreen: one serving rotation ("/tasks/duty/:templateId"): its title with the state chip and
// the schedule summary, who serves next (and when), the queue from the next server on (in turn only), the
// upcoming run dates (or the note that nothing is created while paused), the actions Create now, Pause or
// Resume, Edit and Delete, and the last run.
//
//   auto* card = new DutyTemplateCardScreen(container, 12, this);
//
// The rotation is loaded from the server and kept on screen while it reloads after an action; a failed load
// shows "Couldn't load rotations". Actions go through dutyWritesProvider and show a toast when they fail;
// none is disabled while one runs. Keys: "duty-next-server", "duty-queue-item-<id>", "duty-run-now",
// "duty-toggle-active", "duty-edit", "duty-delete". UI thread only; every step after an await checks that
// the card still exists.
#pragma once

#include "app/core/people/picker_person.h"
#include "app/features/tasks/domain/duty_template.h"

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/time/date_time.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <optional>

class QStackedWidget;
class QVBoxLayout;

namespace halvoren {

class DutyTemplateCardScreen : public QWidget {
  Q_OBJECT

 public:
  DutyTemplateCardScreen(foundation::ProviderContainer& container, qint64 templateId,
                         QWidget* parent = nullptr);

  enum class State { loading, failed, duty };
  State state() const { return state_; }
  qint64 templateId() const { return templateId_; }
  const std::optional<DutyTemplate>& duty() const { return duty_; }

  // What the action buttons do.
  QCoro::Task<> runNow();
  QCoro::Task<> toggleActive();
  QCoro::Task<> remove();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void render();
  void renderBody();
  foundation::DateTime now() const;
  QWidget* header(const DutyTemplate& duty);
  QWidget* nextServerCard(const DutyTemplate& duty);
  QWidget* queueCard(const DutyTemplate& duty);
  QWidget* scheduleCard(const DutyTemplate& duty);
  QWidget* actions(const DutyTemplate& duty);
  static QCoro::Task<> runRunNow(QPointer<DutyTemplateCardScreen> self);
  static QCoro::Task<> runToggle(QPointer<DutyTemplateCardScreen> self);
  static QCoro::Task<> runDelete(QPointer<DutyTemplateCardScreen> self);

  foundation::ConsumerScope scope_;
  const qint64 templateId_;
  State state_ = State::loading;
  std::optional<DutyTemplate> duty_;
  QHash<qint64, PickerPerson> people_;
  std::optional<foundation::DateTime> clockNow_;
  QStackedWidget* stack_ = nullptr;
  QWidget* content_ = nullptr;
  QVBoxLayout* column_ = nullptr;
};

}  // namespace halvoren
