#include "app/features/tasks/duties/duty_people_pickers.h"

#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/people_picker/halvoren_people_picker.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/features/tasks/application/task_people_providers.h"
#include "app/l10n/tasks_duties_strings.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QSet>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kPickerHeightFactor = 0.85;

// The texts of the sheet, taken from the screen that opens it (the sheet is not in its language yet).
struct DutyPickerTexts {
  QString searchHint;
  QString nobody;
  QString done;
};

DutyPickerTexts pickerTextsOf(const QWidget* context) {
  const TasksDutiesStrings s = TasksDutiesStrings::of(context);
  return {s.dutyPickerSearchHint(), s.dutyPickerNobody(), s.dutyPickerDone()};
}

// The sheet's body: the people list following the workspace's members, with an optional "OK" button.
class DutyPickerBody : public QWidget {
 public:
  DutyPickerBody(foundation::ProviderContainer& container, QList<qint64> chosen, bool several,
                 const DutyPickerTexts& s, QWidget* parent)
      : QWidget(parent), scope_(container, this), chosen_(std::move(chosen)), several_(several) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 0, 16, 16);
    layout->setSpacing(12);
    picker_ = new HalvorenPeoplePicker(this);
    picker_->setSearchHint(s.searchHint);
    picker_->setEmptyText(s.nobody);
    picker_->setFillHeight(true);
    picker_->setOnToggle([this](const PickerPerson& person) { tapped(person); });
    layout->addWidget(picker_, 1);
    if (several_) {
      auto* done = new PrimaryButton(s.done, this);
      done->setObjectName(u"task-people-picker-done"_s);
      done->setOnPressed([this] { closeHalvorenSheet(this, chosen_); });
      layout->addWidget(done);
    }
    scope_.watch(taskAssigneeCandidatesProvider,
                 [this](const foundation::AsyncValue<QList<PickerPerson>>& v) {
                   people_ = v.hasValue() ? *v.value() : QList<PickerPerson>{};
                   picker_->setPeople(people_);
                   refreshSelection();
                 });
  }

 private:
  void tapped(const PickerPerson& person) {
    if (!several_) {
      closeHalvorenSheet(this, person);
      return;
    }
    chosen_ = toggledPick(chosen_, person.id);
    refreshSelection();
  }
  void refreshSelection() {
    const QSet<qint64> ids(chosen_.begin(), chosen_.end());
    QList<PickerPerson> strip;
    for (const PickerPerson& p : people_) {
      if (ids.contains(p.id)) strip.append(p);
    }
    picker_->setSelection(strip, ids);
  }

  foundation::ConsumerScope scope_;
  QList<qint64> chosen_;
  bool several_;
  QList<PickerPerson> people_;
  HalvorenPeoplePicker* picker_ = nullptr;
};

class SheetDutyPeoplePickers final : public DutyPeoplePickers {
 public:
  explicit SheetDutyPeoplePickers(foundation::ProviderContainer& container) : container_(&container) {}

  QCoro::Task<std::optional<PickerPerson>> pickOne(QPointer<QWidget> context, std::optional<qint64> chosen,
                                                   QString title) override {
    if (!context) co_return std::nullopt;
    foundation::ProviderContainer* container = container_;
    const QList<qint64> ids = chosen ? QList<qint64>{*chosen} : QList<qint64>{};
    const DutyPickerTexts texts = pickerTextsOf(context);
    SheetContentBuilder content = [container, ids, texts](QWidget* sheet) -> QWidget* {
      return new DutyPickerBody(*container, ids, false, texts, sheet);
    };
    const std::optional<double> factor = kPickerHeightFactor;
    co_return co_await showHalvorenSheet<PickerPerson>(context, content, title, factor);
  }

  QCoro::Task<std::optional<QList<qint64>>> pickMany(QPointer<QWidget> context, QList<qint64> chosen,
                                                     QString title) override {
    if (!context) co_return std::nullopt;
    foundation::ProviderContainer* container = container_;
    const DutyPickerTexts texts = pickerTextsOf(context);
    SheetContentBuilder content = [container, chosen, texts](QWidget* sheet) -> QWidget* {
      return new DutyPickerBody(*container, chosen, true, texts, sheet);
    };
    const std::optional<double> factor = kPickerHeightFactor;
    co_return co_await showHalvorenSheet<QList<qint64>>(context, content, title, factor);
  }

 private:
  foundation::ProviderContainer* container_;
};

}  // namespace

std::shared_ptr<DutyPeoplePickers> sheetDutyPeoplePickers(foundation::ProviderContainer& container) {
  return std::make_shared<SheetDutyPeoplePickers>(container);
}

std::shared_ptr<DutyPeoplePickers> buildDutyPeoplePickers(foundation::Ref& ref) {
  return sheetDutyPeoplePickers(ref.container());
}

QList<qint64> toggledPick(const QList<qint64>& chosen, qint64 id) {
  QList<qint64> next = chosen;
  if (!next.removeOne(id)) next.append(id);
  return next;
}

}  // namespace halvoren
