#include "app/features/tasks/presentation/task_people_pickers.h"

#include "app/core/auth/current_user.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/people_picker/halvoren_people_picker.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/features/tasks/application/task_people_providers.h"
#include "app/features/tasks/presentation/task_screen_writes.h"
#include "app/l10n/tasks_card_strings.h"
#include "app/l10n/tasks_subscreens_strings.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QList<qint64> pickerIdsWithoutRepeats(const QList<qint64>& ids) {
  QList<qint64> out;
  for (qint64 id : ids)
    if (!out.contains(id)) out.append(id);
  return out;
}

}  // namespace

TaskPeoplePickerBody::TaskPeoplePickerBody(foundation::ProviderContainer& container, Mode mode,
                                           QList<qint64> chosen, QSet<qint64> excluded, QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      mode_(mode),
      selected_(mode == Mode::handOver ? QList<qint64>{} : pickerIdsWithoutRepeats(chosen)),
      excluded_(mode == Mode::several ? std::move(excluded) : QSet<qint64>{}) {
  setObjectName(u"task-people-picker"_s);
  QPointer<TaskPeoplePickerBody> self(this);
  onPicked_ = [self](const PickerPerson& person) {
    if (self) closeHalvorenSheet(self.data(), person);
  };
  onConfirmed_ = [self](const QList<qint64>& ids) {
    if (self) closeHalvorenSheet(self.data(), ids);
  };
  const TasksCardStrings s = TasksCardStrings::of(this);
  picker_ = new HalvorenPeoplePicker(this);
  picker_->setSearchHint(s.taskCreateFindPerson());
  picker_->setEmptyText(s.taskCreateNoOneFound());
  picker_->setFillHeight(true);
  picker_->setOnToggle([self](const PickerPerson& person) {
    if (self) self->tap(person);
  });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  layout->addWidget(picker_, 1);
  if (mode_ == Mode::several) {
    auto* done = new PrimaryButton(TasksSubscreensStrings::of(this).taskPickerOk(), this);
    done->setObjectName(u"task-people-picker-done"_s);
    done->setOnPressed([self] {
      if (self && self->onConfirmed_) self->onConfirmed_(self->selected_);
    });
    auto* bottom = new QWidget(this);
    auto* bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setContentsMargins(16, 0, 16, 16);
    bottomLayout->addWidget(done);
    layout->addWidget(bottom);
  }
  scope_.watch(taskAssigneeCandidatesProvider, [this](const foundation::AsyncValue<QList<PickerPerson>>& v) {
    candidates_ = v.hasValue() ? *v.value() : QList<PickerPerson>{};
    render();
  });
  if (mode_ == Mode::handOver) {
    scope_.watch(currentUserIdProvider, [this](const foundation::AsyncValue<std::optional<qint64>>& v) {
      me_ = v.hasValue() ? *v.value() : std::nullopt;
      render();
    });
  }
  render();
}

void TaskPeoplePickerBody::setLeadingPerson(PickerPerson person) {
  leading_ = std::move(person);
  render();
}

QList<PickerPerson> TaskPeoplePickerBody::offered() const {
  QList<PickerPerson> people;
  if (leading_ && mode_ == Mode::single) people.append(*leading_);
  for (const PickerPerson& person : candidates_) {
    if (mode_ == Mode::several && excluded_.contains(person.id)) continue;
    if (mode_ == Mode::handOver && me_ == person.id) continue;
    people.append(person);
  }
  return people;
}

void TaskPeoplePickerBody::render() {
  const QList<PickerPerson> people = offered();
  QList<PickerPerson> strip;
  for (const PickerPerson& person : people)
    if (selected_.contains(person.id)) strip.append(person);
  picker_->setPeople(people);
  picker_->setSelection(strip, QSet<qint64>(selected_.cbegin(), selected_.cend()));
}

void TaskPeoplePickerBody::tap(const PickerPerson& person) {
  if (mode_ != Mode::several) {
    if (onPicked_) onPicked_(person);
    return;
  }
  // Ids of people no longer listed stay chosen: only a tap on a person changes the set.
  if (selected_.contains(person.id)) {
    selected_.removeAll(person.id);
  } else {
    selected_.append(person.id);
  }
  render();
}

QCoro::Task<std::optional<PickerPerson>> showTaskAssigneePicker(QPointer<QWidget> context,
                                                                foundation::ProviderContainer* container,
                                                                std::optional<qint64> chosenId, QString title,
                                                                std::optional<PickerPerson> leading) {
  if (!context) co_return std::nullopt;
  const QList<qint64> chosen = chosenId ? QList<qint64>{*chosenId} : QList<qint64>{};
  SheetContentBuilder content = [container, chosen, leading](QWidget* sheet) -> QWidget* {
    auto* body = new TaskPeoplePickerBody(*container, TaskPeoplePickerBody::Mode::single, chosen, {}, sheet);
    if (leading) body->setLeadingPerson(*leading);
    return body;
  };
  const std::optional<double> height = kTaskPickerSheetHeight;
  co_return co_await showHalvorenSheet<PickerPerson>(context, content, title, height);
}

QCoro::Task<std::optional<QList<qint64>>> showTaskPeoplePicker(QPointer<QWidget> context,
                                                               foundation::ProviderContainer* container,
                                                               QList<qint64> chosenIds, QString title,
                                                               QSet<qint64> excludeIds) {
  if (!context) co_return std::nullopt;
  SheetContentBuilder content = [container, chosenIds, excludeIds](QWidget* sheet) -> QWidget* {
    return new TaskPeoplePickerBody(*container, TaskPeoplePickerBody::Mode::several, chosenIds, excludeIds,
                                    sheet);
  };
  const std::optional<double> height = kTaskPickerSheetHeight;
  co_return co_await showHalvorenSheet<QList<qint64>>(context, content, title, height);
}

QCoro::Task<> showDelegateSheet(QPointer<QWidget> context, foundation::ProviderContainer* container,
                                TaskDetail task) {
  if (!context) co_return;
  SheetContentBuilder content = [container](QWidget* sheet) -> QWidget* {
    return new TaskPeoplePickerBody(*container, TaskPeoplePickerBody::Mode::handOver, {}, {}, sheet);
  };
  const QString title = TasksSubscreensStrings::of(context).taskHandOverTitle();
  const std::optional<double> height = kTaskPickerSheetHeight;
  const std::optional<PickerPerson> person =
      co_await showHalvorenSheet<PickerPerson>(context, content, title, height);
  if (!context || !person) co_return;
  auto writes = container->read(taskScreenWritesProvider);
  co_await writes->delegate(task.localKey, person->id);
  if (!context) co_return;
  showAppToast(context, TasksSubscreensStrings::of(context).taskHandedOver());
}

namespace {

class SheetTaskPeoplePickers final : public TaskPeoplePickers {
 public:
  explicit SheetTaskPeoplePickers(foundation::ProviderContainer& container) : container_(&container) {}

  QCoro::Task<std::optional<PickerPerson>> pickOne(QPointer<QWidget> context, std::optional<qint64> chosen,
                                                   QString title) override {
    co_return co_await showTaskAssigneePicker(context, container_, chosen, title);
  }

  QCoro::Task<std::optional<QList<qint64>>> pickMany(QPointer<QWidget> context, QList<qint64> chosen,
                                                     QString title, QSet<qint64> excluded) override {
    co_return co_await showTaskPeoplePicker(context, container_, chosen, title, excluded);
  }

 private:
  foundation::ProviderContainer* container_;
};

}  // namespace

std::shared_ptr<TaskPeoplePickers> sheetTaskPeoplePickers(foundation::ProviderContainer& container) {
  return std::make_shared<SheetTaskPeoplePickers>(container);
}

const foundation::Provider<std::shared_ptr<TaskPeoplePickers>> taskPeoplePickersProvider =
    foundation::Provider<std::shared_ptr<TaskPeoplePickers>>::autoDispose(
        QStringLiteral("taskPeoplePickersProvider"),
        [](foundation::Ref& ref) { return sheetTaskPeoplePickers(ref.container()); });

}  // namespace halvoren
