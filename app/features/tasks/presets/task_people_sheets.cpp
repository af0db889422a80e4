#include "app/features/tasks/presets/task_people_sheets.h"

#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/people_picker/halvoren_people_picker.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/features/tasks/application/task_people_providers.h"
#include "app/l10n/tasks_editor_strings.h"

#include "foundation/di/consumer_scope.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kPeopleSheetHeight = 0.85;

struct PersonAnswer {
  PickerPerson person;
};

struct PeopleSetAnswer {
  QList<qint64> ids;
};

// The picker over the candidates; `multiple` keeps a set and confirms it with "Done".
class TaskPeopleSheetBody : public QWidget {
 public:
  TaskPeopleSheetBody(foundation::ProviderContainer& container, bool multiple, QList<qint64> selected,
                      QSet<qint64> excluded, QList<PickerPerson> leading, QWidget* parent)
      : QWidget(parent),
        scope_(container, this),
        multiple_(multiple),
        selected_(std::move(selected)),
        excluded_(std::move(excluded)),
        leading_(std::move(leading)) {
    const TasksEditorStrings s = TasksEditorStrings::of(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, multiple_ ? 12 : 0);
    layout->setSpacing(12);
    picker_ = new HalvorenPeoplePicker(this);
    picker_->setFillHeight(true);
    picker_->setSearchHint(s.taskEditorFindPerson());
    picker_->setEmptyText(s.taskEditorNoOneFound());
    picker_->setOnToggle([this](const PickerPerson& p) { toggle(p); });
    layout->addWidget(picker_, 1);
    if (multiple_) {
      auto* done = new PrimaryButton(s.taskEditorDone(), this);
      done->setObjectName(u"task-people-done"_s);
      done->setOnPressed([this] { closeHalvorenSheet(this, PeopleSetAnswer{selected_}); });
      auto* holder = new QWidget(this);
      auto* holderLayout = new QVBoxLayout(holder);
      holderLayout->setContentsMargins(16, 0, 16, 0);
      holderLayout->addWidget(done);
      layout->addWidget(holder);
    }
    scope_.watch(taskAssigneeCandidatesProvider,
                 [this](const foundation::AsyncValue<QList<PickerPerson>>& v) {
                   candidates_ = v.hasValue() ? *v.value() : QList<PickerPerson>();
                   render();
                 });
    render();
  }

 private:
  void toggle(const PickerPerson& person) {
    if (!multiple_) {
      closeHalvorenSheet(this, PersonAnswer{person});
      return;
    }
    if (selected_.contains(person.id)) {
      selected_.removeAll(person.id);
    } else {
      selected_.append(person.id);
    }
    render();
  }

  void render() {
    QList<PickerPerson> people = leading_;
    for (const PickerPerson& p : candidates_) {
      if (!excluded_.contains(p.id)) people << p;
    }
    QList<PickerPerson> chosen;
    for (qint64 id : selected_) {
      for (const PickerPerson& p : people) {
        if (p.id == id) chosen << p;
      }
    }
    picker_->setPeople(people);
    picker_->setSelection(chosen, QSet<qint64>(selected_.cbegin(), selected_.cend()));
  }

  foundation::ConsumerScope scope_;
  const bool multiple_;
  QList<qint64> selected_;
  const QSet<qint64> excluded_;
  const QList<PickerPerson> leading_;
  QList<PickerPerson> candidates_;
  HalvorenPeoplePicker* picker_ = nullptr;
};

}  // namespace

QCoro::Task<std::optional<PickerPerson>> showTaskPersonSheet(QPointer<QWidget> context,
                                                             foundation::ProviderContainer* container,
                                                             QString title, std::optional<qint64> selectedId,
                                                             QList<PickerPerson> leading) {
  if (!context) co_return std::nullopt;
  QList<qint64> selected;
  if (selectedId) selected << *selectedId;
  SheetContentBuilder content = [container, selected, leading](QWidget* sheet) -> QWidget* {
    return new TaskPeopleSheetBody(*container, false, selected, {}, leading, sheet);
  };
  const std::optional<PersonAnswer> answer =
      co_await showHalvorenSheet<PersonAnswer>(context, content, title, kPeopleSheetHeight);
  if (!answer) co_return std::nullopt;
  co_return answer->person;
}

QCoro::Task<std::optional<QList<qint64>>> showTaskPeopleSetSheet(QPointer<QWidget> context,
                                                                 foundation::ProviderContainer* container,
                                                                 QString title, QList<qint64> selectedIds,
                                                                 QList<qint64> excludedIds) {
  if (!context) co_return std::nullopt;
  const QSet<qint64> excluded(excludedIds.cbegin(), excludedIds.cend());
  SheetContentBuilder content = [container, selectedIds, excluded](QWidget* sheet) -> QWidget* {
    return new TaskPeopleSheetBody(*container, true, selectedIds, excluded, {}, sheet);
  };
  const std::optional<PeopleSetAnswer> answer =
      co_await showHalvorenSheet<PeopleSetAnswer>(context, content, title, kPeopleSheetHeight);
  if (!answer) co_return std::nullopt;
  co_return answer->ids;
}

}  // namespace halvoren
