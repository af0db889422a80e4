// The people picker sheets of the task screens, all over the workspace's members (taskAssigneeCandidates):
// - showTaskAssigneePicker: one person (a task's or a rotation's assignee, a project's lead); a tap picks and
//   closes; `leading` lists one entry before the candidates (the quick create sheet's "Me", the preset form's
//   "Whoever starts it");
// - showTaskPeoplePicker: several (helpers, watchers, a project's members, a rotation's people); taps toggle,
//   "OK" confirms the set, in the order the people were chosen;
// - showDelegateSheet: hands a task over at once to the person tapped (never the signed-in user).
//
//   const std::optional<PickerPerson> who = co_await showTaskAssigneePicker(self, container, current, title);
//   const std::optional<QList<qint64>> ids = co_await showTaskPeoplePicker(self, container, helpers, title,
//                                                                          excluded);
//
// Every sheet is 0.85 of the window high and returns nothing when dismissed. TaskPeoplePickerBody is their
// content, usable on its own in tests. The forms whose tests answer the sheets by script (a rotation's
// people, a project's lead and members) reach the first two through TaskPeoplePickers:
//
//   auto pickers = scope.read(taskPeoplePickersProvider);
//   std::optional<QList<qint64>> ids = co_await pickers->pickMany(self, chosen, title, excluded);
//
// UI thread only; callers check their own lifetime after the await.
#pragma once

#include "app/core/people/picker_person.h"
#include "app/features/tasks/domain/task_detail.h"

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

class HalvorenPeoplePicker;

// The id of the "Me" entry that the quick create sheet puts first in its assignee picker.
inline constexpr qint64 kTaskPickerMeId = -1;
inline constexpr double kTaskPickerSheetHeight = 0.85;

class TaskPeoplePickerBody : public QWidget {
  Q_OBJECT

 public:
  enum class Mode { single, several, handOver };

  // `chosen`: the chosen id (single) or ids (several), ignored for handOver; `excluded`: ids not offered
  // (several only).
  TaskPeoplePickerBody(foundation::ProviderContainer& container, Mode mode, QList<qint64> chosen,
                       QSet<qint64> excluded, QWidget* parent = nullptr);

  // Called with the tapped person (single, handOver) or the confirmed ids (several); both close the sheet
  // by default.
  void setOnPicked(std::function<void(const PickerPerson&)> onPicked) { onPicked_ = std::move(onPicked); }
  void setOnConfirmed(std::function<void(const QList<qint64>&)> onConfirmed) {
    onConfirmed_ = std::move(onConfirmed);
  }

  // A person listed before the candidates in single mode (the quick create sheet's "Me").
  void setLeadingPerson(PickerPerson person);

  const QList<qint64>& selected() const { return selected_; }
  QList<PickerPerson> offered() const;
  HalvorenPeoplePicker* picker() const { return picker_; }

 private:
  void render();
  void tap(const PickerPerson& person);

  foundation::ConsumerScope scope_;
  Mode mode_;
  QList<qint64> selected_;
  QSet<qint64> excluded_;
  QList<PickerPerson> candidates_;
  std::optional<qint64> me_;
  std::optional<PickerPerson> leading_;
  std::function<void(const PickerPerson&)> onPicked_;
  std::function<void(const QList<qint64>&)> onConfirmed_;
  HalvorenPeoplePicker* picker_ = nullptr;
};

QCoro::Task<std::optional<PickerPerson>> showTaskAssigneePicker(
    QPointer<QWidget> context, foundation::ProviderContainer* container, std::optional<qint64> chosenId,
    QString title, std::optional<PickerPerson> leading = std::nullopt);
QCoro::Task<std::optional<QList<qint64>>> showTaskPeoplePicker(QPointer<QWidget> context,
                                                               foundation::ProviderContainer* container,
                                                               QList<qint64> chosenIds, QString title,
                                                               QSet<qint64> excludeIds = {});
// The two sheets above as a port; the app's implementation shows them over the provider container it was
// made with.
class TaskPeoplePickers {
 public:
  virtual ~TaskPeoplePickers() = default;
  virtual QCoro::Task<std::optional<PickerPerson>> pickOne(QPointer<QWidget> context,
                                                           std::optional<qint64> chosen, QString title) = 0;
  virtual QCoro::Task<std::optional<QList<qint64>>> pickMany(QPointer<QWidget> context, QList<qint64> chosen,
                                                             QString title, QSet<qint64> excluded) = 0;
};

std::shared_ptr<TaskPeoplePickers> sheetTaskPeoplePickers(foundation::ProviderContainer& container);
extern const foundation::Provider<std::shared_ptr<TaskPeoplePickers>> taskPeoplePickersProvider;

// Hands `task` over to the person picked, then shows "Task handed over"; a failure of the hand-over reaches
// the caller without a toast.
QCoro::Task<> showDelegateSheet(QPointer<QWidget> context, foundation::ProviderContainer* container,
                                TaskDetail task);

}  // namespace halvoren
