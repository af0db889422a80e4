#include "app/features/tasks/projects/project_people_pickers.h"

#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/people_picker/halvoren_people_picker.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/l10n/tasks_projects_strings.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// One list of people; a single pick closes the sheet with the person, a multiple pick toggles and "Done"
// closes it with the chosen ids.
class ProjectPeopleSheetBody : public QWidget {
 public:
  ProjectPeopleSheetBody(QList<PickerPerson> people, QList<qint64> chosen, bool multiple, QWidget* parent)
      : QWidget(parent), people_(std::move(people)), chosen_(std::move(chosen)), multiple_(multiple) {
    const TasksProjectsStrings s = TasksProjectsStrings::of(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 0, 16, 16);
    layout->setSpacing(12);
    picker_ = new HalvorenPeoplePicker(this);
    picker_->setObjectName(u"project-people-picker"_s);
    picker_->setSearchHint(s.tasksProjectPickerSearch());
    picker_->setEmptyText(s.tasksProjectPickerEmpty());
    picker_->setFillHeight(true);
    picker_->setPeople(people_);
    picker_->setOnToggle([this](const PickerPerson& p) { toggle(p); });
    layout->addWidget(picker_, 1);
    if (multiple_) {
      auto* done = new PrimaryButton(s.tasksProjectPickerDone(), this);
      done->setObjectName(u"project-people-done"_s);
      done->setOnPressed([this] { closeHalvorenSheet(this, chosen_); });
      layout->addWidget(done);
    }
    sync();
  }

 private:
  void toggle(const PickerPerson& person) {
    if (!multiple_) {
      closeHalvorenSheet(this, person);
      return;
    }
    if (!chosen_.removeOne(person.id)) chosen_.append(person.id);
    sync();
  }
  void sync() {
    QList<PickerPerson> chosenPeople;
    for (qint64 id : std::as_const(chosen_)) {
      for (const PickerPerson& p : std::as_const(people_)) {
        if (p.id == id) chosenPeople << p;
      }
    }
    picker_->setSelection(multiple_ ? chosenPeople : QList<PickerPerson>{},
                          QSet<qint64>(chosen_.cbegin(), chosen_.cend()));
  }

  QList<PickerPerson> people_;
  QList<qint64> chosen_;
  bool multiple_;
  HalvorenPeoplePicker* picker_ = nullptr;
};

QCoro::Task<std::optional<PickerPerson>> pickLeadSheet(QPointer<QWidget> context, QList<PickerPerson> people,
                                                       std::optional<qint64> current, QString title) {
  if (!context) co_return std::nullopt;
  QList<qint64> chosen;
  if (current) chosen << *current;
  SheetContentBuilder body = [people, chosen](QWidget* sheet) -> QWidget* {
    return new ProjectPeopleSheetBody(people, chosen, false, sheet);
  };
  auto sheet = showHalvorenSheet<PickerPerson>(context, body, title, 0.7);
  co_return co_await std::move(sheet);
}

QCoro::Task<std::optional<QList<qint64>>> pickMembersSheet(QPointer<QWidget> context,
                                                           QList<PickerPerson> people, QList<qint64> selected,
                                                           std::optional<qint64> exclude, QString title) {
  if (!context) co_return std::nullopt;
  QList<PickerPerson> offered;
  for (const PickerPerson& p : std::as_const(people)) {
    if (p.id != exclude) offered << p;
  }
  SheetContentBuilder body = [offered, selected](QWidget* sheet) -> QWidget* {
    return new ProjectPeopleSheetBody(offered, selected, true, sheet);
  };
  auto sheet = showHalvorenSheet<QList<qint64>>(context, body, title, 0.7);
  co_return co_await std::move(sheet);
}

}  // namespace

ProjectPeoplePickers sheetProjectPeoplePickers() { return {pickLeadSheet, pickMembersSheet}; }

QList<qint64> mergedMemberOrder(const QList<qint64>& before, const QList<qint64>& picked) {
  QList<qint64> out;
  for (qint64 id : before) {
    if (picked.contains(id)) out << id;
  }
  for (qint64 id : picked) {
    if (!out.contains(id)) out << id;
  }
  return out;
}

}  // namespace halvoren
