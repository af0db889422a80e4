#include "app/features/groups/presentation/form/group_form_screen.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/halvoren_switch.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/core/ui/suggestions/dadata_address_suggestions.h"
#include "app/features/contacts/application/dadata_suggest_controller.h"
#include "app/features/groups/application/group_form_controller.h"
#include "app/features/groups/domain/small_group.h"
#include "app/features/groups/presentation/form/group_reminder_picker.h"
#include "app/features/groups/presentation/form/group_reminder_section.h"
#include "app/features/groups/presentation/form/group_schedule_pickers.h"
#include "app/l10n/groups_form_strings.h"
#include "app/l10n/groups_strings.h"

#include "foundation/async/spawn.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kGroupFormArea = u"[GroupForm]"_s;
constexpr QSize kFormSwitchSize(42, 26);
constexpr int kDefaultMeetingMinutes = 19 * 60;

HalvorenSwitch* formSwitch(const QString& key) {
  auto* toggle = new HalvorenSwitch;
  toggle->setObjectName(key);
  toggle->setFixedSize(kFormSwitchSize);
  return toggle;
}

// "19:00" read loosely: two integer parts around a colon, without a range check.
std::optional<int> looseMinutes(const std::optional<QString>& text) {
  if (!text) return std::nullopt;
  const QStringList parts = text->split(u':');
  if (parts.size() != 2) return std::nullopt;
  bool hoursOk = false;
  bool minutesOk = false;
  const int hours = parts[0].toInt(&hoursOk);
  const int minutes = parts[1].toInt(&minutesOk);
  if (!hoursOk || !minutesOk) return std::nullopt;
  return hours * 60 + minutes;
}

QString formText(const std::optional<QString>& value) { return value.value_or(QString()); }

TeamFormTexts groupFormTexts(const QWidget* widget) {
  const GroupsFormStrings s = GroupsFormStrings::of(widget);
  return {.newTitle = s.groupFormNewTitle(),
          .editTitle = s.groupFormEditTitle(),
          .create = s.groupFormCreate(),
          .save = s.groupFormSave(),
          .archiveRow = s.groupFormArchiveRow(),
          .archiveTitle = s.groupFormArchiveTitle(),
          .archiveText = s.groupFormArchiveText(),
          .archiveConfirm = s.groupFormArchiveConfirm(),
          .cancel = s.groupFormCancel()};
}

using FormStep = QCoro::Task<> (*)(QPointer<GroupFormScreen>);

// What a row's tap runs: the step, spawned while the screen is there.
std::function<void()> spawnStep(QPointer<GroupFormScreen> self, FormStep step) {
  return [self, step] {
    if (self) foundation::spawn(step(self), kGroupFormArea);
  };
}

}  // namespace

struct GroupFormScreen::Parts {
  TextEditingController address;
  TextEditingController metro;
  HalvorenTextField* addressField = nullptr;
  HalvorenTextField* metroField = nullptr;
  DaDataAddressSuggestions* addressSuggestions = nullptr;
  KitLabel* scheduleValue = nullptr;
  HalvorenSwitch* attendance = nullptr;
  KitLabel* remindersValue = nullptr;
  HalvorenSwitch* autoChat = nullptr;
  GroupReminderSection* reminder = nullptr;
};

GroupFormScreen::GroupFormScreen(foundation::ProviderContainer& container,
                                 std::shared_ptr<const SmallGroup> group, std::function<void()> onDone,
                                 QWidget* parent)
    : TeamFormScreen(container, group != nullptr, std::move(onDone),
                     {.form = u"group-form"_s,
                      .check = u"group-form-check"_s,
                      .primary = u"group-form-submit"_s,
                      .area = kGroupFormArea},
                     parent),
      group_(std::move(group)),
      parts_(std::make_unique<Parts>()) {
  if (group_) {
    nameText().setText(group_->name);
    parts_->address.setText(formText(group_->address));
    parts_->metro.setText(formText(group_->nearestMetro));
    descriptionText().setText(formText(group_->description));
  }
  build();
  QPointer<GroupFormScreen> self(this);
  scope().watch(groupFormControllerProvider(GroupFormKey{group_}), [self](const GroupFormState& state) {
    if (self) self->render(state);
  });
  scope().watch(daDataSuggestControllerProvider, [self](const DaDataSuggestState& state) {
    if (!self) return;
    self->parts_->addressSuggestions->setSuggestions(state.activeTarget == DaDataSuggestTarget::address
                                                         ? state.addresses
                                                         : QList<api::DaDataAddressSuggestion>{});
  });
}

// The fields go before the texts they are bound to.
GroupFormScreen::~GroupFormScreen() {
  delete parts_->addressField;
  delete parts_->metroField;
}

std::shared_ptr<GroupFormController> GroupFormScreen::controller() const {
  return scope().read(groupFormControllerProvider(GroupFormKey{group_}).notifier());
}

// Name, address with its suggestions, nearest metro, schedule, description, the settings and the submit parts.
void GroupFormScreen::build() {
  const GroupsFormStrings s = GroupsFormStrings::of(this);
  const TeamFormTexts texts = groupFormTexts(this);
  QPointer<GroupFormScreen> self(this);
  const ScrollPage page = buildPage(texts);
  addNameField(page, s.groupFormName(), [self](const QString& t) {
    if (self) self->controller()->setName(t);
  });
  addPlace(page);
  addSchedule(page);
  addDescriptionField(page, s.groupFormDescription(), [self](const QString& t) {
    if (self) self->controller()->setDescription(t);
  });
  addSettings(page);
  addSubmitParts(page, texts, isEditing() && group_->viewerRole == GroupViewerRole::admin);
}

// The address with its suggestions (a chosen address fills the nearest metro too) and the nearest metro.
void GroupFormScreen::addPlace(const ScrollPage& page) {
  const GroupsFormStrings s = GroupsFormStrings::of(this);
  QPointer<GroupFormScreen> self(this);
  QWidget* column = page.column;
  parts_->addressField = new HalvorenTextField(s.groupFormAddress(), &parts_->address, column);
  parts_->addressField->setObjectName(u"group-form-address"_s);
  parts_->addressField->setOnChanged([self](const QString& t) {
    if (!self) return;
    self->controller()->setAddress(t);
    self->scope().read(daDataSuggestControllerProvider.notifier())->onAddressQueryChanged(t);
  });
  page.layout->addWidget(parts_->addressField);

  parts_->addressSuggestions = new DaDataAddressSuggestions(column);
  parts_->addressSuggestions->setObjectName(u"group-form-address-suggestions"_s);
  parts_->addressSuggestions->setOnSelect([self](const api::DaDataAddressSuggestion& chosen) {
    if (!self) return;
    // Texts set from here do not pass through the fields' change handlers.
    self->parts_->address.setText(chosen.value);
    self->controller()->setAddress(chosen.value);
    const QList<api::DaDataMetroStation> stations = chosen.metro.value_or(QList<api::DaDataMetroStation>());
    if (!stations.isEmpty() && !stations.first().name.isEmpty()) {
      self->parts_->metro.setText(stations.first().name);
      self->controller()->setNearestMetro(stations.first().name);
    }
    self->scope().read(daDataSuggestControllerProvider.notifier())->dismiss();
  });
  page.layout->addWidget(parts_->addressSuggestions);

  parts_->metroField = new HalvorenTextField(s.groupFormMetro(), &parts_->metro, column);
  parts_->metroField->setObjectName(u"group-form-metro"_s);
  parts_->metroField->setOnChanged([self](const QString& t) {
    if (self) self->controller()->setNearestMetro(t);
  });
  page.layout->addWidget(parts_->metroField);
}

// The schedule row.
void GroupFormScreen::addSchedule(const ScrollPage& page) {
  const GroupsFormStrings s = GroupsFormStrings::of(this);
  QPointer<GroupFormScreen> self(this);
  auto* schedule = new HalvorenFormRow(s.groupFormSchedule());
  schedule->setObjectName(u"group-form-schedule"_s);
  parts_->scheduleValue = valueLabel(u"group-form-schedule-value"_s);
  schedule->setValueWidget(parts_->scheduleValue);
  schedule->setChevron(true);
  schedule->setOnTap(spawnStep(self, &GroupFormScreen::runPickSchedule));
  page.layout->addWidget(new HalvorenFormCard({schedule}, page.column));
}

// The settings card (attendance and reminders when editing, the group chat when creating), then the reminder
// section or the note on what creating does.
void GroupFormScreen::addSettings(const ScrollPage& page) {
  QWidget* column = page.column;
  QVBoxLayout* form = page.layout;
  const GroupsFormStrings s = GroupsFormStrings::of(this);
  QPointer<GroupFormScreen> self(this);
  QList<QWidget*> settings;
  if (isEditing()) {
    auto* attendance = new HalvorenFormRow(s.groupFormAttendance());
    attendance->setObjectName(u"group-form-attendance"_s);
    parts_->attendance = formSwitch(u"group-form-attendance-switch"_s);
    const auto setAttendance = [self](bool on) {
      if (self) self->controller()->setAttendanceEnabled(on);
    };
    parts_->attendance->setOnChanged(setAttendance);
    // A row without a tap of its own would disable its switch with it; a tap on the row flips it too.
    attendance->setOnTap([self, setAttendance] {
      if (self) setAttendance(!self->controller()->state().attendanceEnabled);
    });
    attendance->setValueWidget(parts_->attendance);
    auto* reminders = new HalvorenFormRow(s.groupFormReminders());
    reminders->setObjectName(u"group-form-reminders"_s);
    parts_->remindersValue = valueLabel(u"group-form-reminders-value"_s);
    reminders->setValueWidget(parts_->remindersValue);
    reminders->setChevron(true);
    reminders->setOnTap(spawnStep(self, &GroupFormScreen::runPickReminderOffset));
    settings << attendance << reminders;
  } else {
    auto* chat = new HalvorenFormRow(s.groupFormAutoChat());
    chat->setObjectName(u"group-form-autochat"_s);
    parts_->autoChat = formSwitch(u"group-form-autochat-switch"_s);
    const auto setAutoChat = [self](bool on) {
      if (self) self->controller()->setAutoCreateChat(on);
    };
    parts_->autoChat->setOnChanged(setAutoChat);
    chat->setOnTap([self, setAutoChat] {
      if (self) setAutoChat(!self->controller()->state().autoCreateChat);
    });
    chat->setValueWidget(parts_->autoChat);
    settings << chat;
  }
  form->addWidget(new HalvorenFormCard(settings, column));

  if (isEditing()) {
    parts_->reminder = new GroupReminderSection(column);
    parts_->reminder->setOnToggle([self](bool on) {
      if (self) self->controller()->setReminderEnabled(on);
    });
    parts_->reminder->setOnPickSlot(spawnStep(self, &GroupFormScreen::runPickReminderSlot));
    form->addWidget(parts_->reminder);
  } else {
    auto* note = new KitLabel(
        s.groupFormCreateNote(), TextStyles::footnote,
        [](const QWidget* w) { return kitColors(w).labelSecondary; }, column);
    note->setObjectName(u"group-form-create-note"_s);
    note->setMaxLines(0);
    form->addWidget(inset(note, column));
  }
}

void GroupFormScreen::render(const GroupFormState& state) {
  const GroupsFormStrings s = GroupsFormStrings::of(this);
  parts_->scheduleValue->setText(
      state.dayOfWeek ? GroupsStrings::of(this).groupsWeekdayShort(QString::number(*state.dayOfWeek)) +
                            u", "_s + formText(state.meetingTime)
                      : s.groupFormNotSet());
  if (parts_->attendance) parts_->attendance->setOn(state.attendanceEnabled);
  if (parts_->remindersValue)
    parts_->remindersValue->setText(s.groupFormRemindersValue(state.reminderOffsetMinutes));
  if (parts_->autoChat) parts_->autoChat->setOn(state.autoCreateChat);
  if (parts_->reminder) parts_->reminder->setState(state);
  renderShared(state.nameError, state.submitError, state.submitting);
}

QCoro::Task<> GroupFormScreen::pickSchedule() { co_await runPickSchedule(QPointer<GroupFormScreen>(this)); }
QCoro::Task<> GroupFormScreen::pickReminderOffset() {
  co_await runPickReminderOffset(QPointer<GroupFormScreen>(this));
}
QCoro::Task<> GroupFormScreen::pickReminderSlot() {
  co_await runPickReminderSlot(QPointer<GroupFormScreen>(this));
}

QCoro::Task<std::any> GroupFormScreen::sendDraft() {
  const GroupsFormStrings s = GroupsFormStrings::of(this);
  std::shared_ptr<GroupFormController> controller = this->controller();
  const QString fallback = s.groupFormFallbackError();
  const QString nameRequired = s.groupFormNameRequired();
  const QString reminderInvalid = s.groupFormReminderInvalid();
  std::shared_ptr<const SmallGroup> saved =
      co_await controller->submit(fallback, nameRequired, reminderInvalid);
  co_return saved ? std::any(std::move(saved)) : std::any();
}

QCoro::Task<bool> GroupFormScreen::archiveTeam() {
  std::shared_ptr<GroupFormController> controller = this->controller();
  const QString fallback = GroupsFormStrings::of(this).groupFormFallbackError();
  co_return co_await controller->archive(fallback);
}

QCoro::Task<> GroupFormScreen::runPickSchedule(QPointer<GroupFormScreen> self) {
  if (!self) co_return;
  const GroupFormState state = self->controller()->state();
  const int startMinutes = looseMinutes(state.meetingTime).value_or(kDefaultMeetingMinutes);
  const QPointer<QWidget> context(self.data());
  const std::optional<int> day = co_await pickGroupWeekday(context, state.dayOfWeek);
  if (!self || !day) co_return;
  const QString title = GroupsFormStrings::of(self).groupFormPickTime();
  const std::optional<int> minutes = co_await pickGroupTimeOfDay(context, title, startMinutes);
  if (!self || !minutes) co_return;
  self->controller()->setSchedule(*day, formatHhMm(*minutes));
}

QCoro::Task<> GroupFormScreen::runPickReminderOffset(QPointer<GroupFormScreen> self) {
  if (!self) co_return;
  const int current = self->controller()->state().reminderOffsetMinutes;
  const QPointer<QWidget> context(self.data());
  const std::optional<int> minutes = co_await halvoren::pickReminderOffset(context, current);
  if (!self || !minutes) co_return;
  self->controller()->setReminderOffset(*minutes);
}

QCoro::Task<> GroupFormScreen::runPickReminderSlot(QPointer<GroupFormScreen> self) {
  if (!self) co_return;
  const GroupFormState state = self->controller()->state();
  const QPointer<QWidget> context(self.data());
  const std::optional<ReminderSlot> slot =
      co_await halvoren::pickReminderSlot(context, state.reminderTime, state.dayOfWeek, state.meetingTime);
  if (!self || !slot) co_return;
  self->controller()->setReminderSlot(slot->dayOfWeek, slot->time);
}

}  // namespace halvoren
