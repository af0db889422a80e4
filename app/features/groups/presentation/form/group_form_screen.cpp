#include "app/features/groups/presentation/form/group_form_screen.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/navigation/panes/pane_navigator_controller.h"
#include "app/core/navigation/panes/pane_navigator_scope.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/form/halvoren_switch.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/core/ui/suggestions/dadata_address_suggestions.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/auth_top_bar_check_button.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/contacts/application/dadata_suggest_controller.h"
#include "app/features/groups/application/group_form_controller.h"
#include "app/features/groups/domain/small_group.h"
#include "app/features/groups/presentation/form/group_reminder_picker.h"
#include "app/features/groups/presentation/form/group_reminder_section.h"
#include "app/features/groups/presentation/form/group_schedule_pickers.h"
#include "app/l10n/groups_form_strings.h"
#include "app/l10n/groups_strings.h"

#include "foundation/async/spawn.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kGroupFormArea = u"[GroupForm]"_s;
constexpr int kFormMaxWidth = 480;
constexpr QSize kFormSwitchSize(42, 26);
constexpr char32_t kArchiveGlyph = 0xE00C;
constexpr double kArchiveGlyphSize = 20;
constexpr int kDefaultMeetingMinutes = 19 * 60;

// The archive row's leading icon, in the error colour.
class ArchiveGlyph : public QWidget {
 public:
  explicit ArchiveGlyph(QWidget* parent = nullptr) : QWidget(parent) { setFixedSize(24, 24); }
  QSize sizeHint() const override { return QSize(24, 24); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box((width() - kArchiveGlyphSize) / 2, (height() - kArchiveGlyphSize) / 2, kArchiveGlyphSize,
                     kArchiveGlyphSize);
    paintIcon(p, box, kArchiveGlyph, kArchiveGlyphSize, colors(this).error);
  }
};

KitLabel* formValueLabel(const QString& key) {
  auto* label =
      new KitLabel(QString(), TextStyles::body, [](const QWidget* w) { return kitColors(w).labelSecondary; });
  label->setObjectName(key);
  label->setMaxLines(1);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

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

// A note under the cards, its text in line with the cards' texts.
QWidget* formInset(QWidget* child, QWidget* parent) {
  auto* holder = new QWidget(parent);
  auto* layout = new QHBoxLayout(holder);
  layout->setContentsMargins(16, 0, 16, 0);
  layout->addWidget(child);
  return holder;
}

QString formText(const std::optional<QString>& value) { return value.value_or(QString()); }

using FormStep = QCoro::Task<> (*)(QPointer<GroupFormScreen>);

// What a row's tap runs: the step, spawned while the screen is there.
std::function<void()> spawnStep(QPointer<GroupFormScreen> self, FormStep step) {
  return [self, step] {
    if (self) foundation::spawn(step(self), kGroupFormArea);
  };
}

}  // namespace

struct GroupFormScreen::Parts {
  TextEditingController name;
  TextEditingController address;
  TextEditingController metro;
  TextEditingController description;
  HalvorenTextField* nameField = nullptr;
  HalvorenTextField* addressField = nullptr;
  HalvorenTextField* metroField = nullptr;
  HalvorenTextField* descriptionField = nullptr;
  DaDataAddressSuggestions* addressSuggestions = nullptr;
  AuthTopBarCheckButton* check = nullptr;
  KitLabel* scheduleValue = nullptr;
  HalvorenSwitch* attendance = nullptr;
  KitLabel* remindersValue = nullptr;
  HalvorenSwitch* autoChat = nullptr;
  GroupReminderSection* reminder = nullptr;
  KitLabel* submitError = nullptr;
  QWidget* submitErrorHolder = nullptr;
  HalvorenFormRow* archiveRow = nullptr;
  PrimaryButton* primary = nullptr;
};

GroupFormScreen::GroupFormScreen(foundation::ProviderContainer& container,
                                 std::shared_ptr<const SmallGroup> group, std::function<void()> onDone,
                                 QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      group_(std::move(group)),
      onDone_(std::move(onDone)),
      parts_(std::make_unique<Parts>()) {
  setObjectName(u"group-form"_s);
  if (group_) {
    parts_->name.setText(group_->name);
    parts_->address.setText(formText(group_->address));
    parts_->metro.setText(formText(group_->nearestMetro));
    parts_->description.setText(formText(group_->description));
  }
  build();
  QPointer<GroupFormScreen> self(this);
  scope_.watch(groupFormControllerProvider(GroupFormKey{group_}), [self](const GroupFormState& state) {
    if (self) self->render(state);
  });
  scope_.watch(daDataSuggestControllerProvider, [self](const DaDataSuggestState& state) {
    if (!self) return;
    self->parts_->addressSuggestions->setSuggestions(state.activeTarget == DaDataSuggestTarget::address
                                                         ? state.addresses
                                                         : QList<api::DaDataAddressSuggestion>{});
  });
}

// The fields go before the texts they are bound to.
GroupFormScreen::~GroupFormScreen() {
  delete parts_->nameField;
  delete parts_->addressField;
  delete parts_->metroField;
  delete parts_->descriptionField;
}

std::shared_ptr<GroupFormController> GroupFormScreen::controller() const {
  return scope_.read(groupFormControllerProvider(GroupFormKey{group_}).notifier());
}

void GroupFormScreen::build() {
  auto* bar = buildBar();
  const ScrollPage page = makeScrollPage(this, {.maxWidth = kFormMaxWidth});
  page.area->setObjectName(u"group-form-body"_s);
  QWidget* column = page.column;
  QVBoxLayout* form = page.layout;
  addNameAndPlace(form, column);
  addScheduleAndDescription(form, column);
  addSettings(form, column);
  addSubmitParts(form, column);
  form->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(page.area, 1);
}

// The bar: the title, back (the done action when there is one) and the check button.
HalvorenAppBar* GroupFormScreen::buildBar() {
  const GroupsFormStrings s = GroupsFormStrings::of(this);
  QPointer<GroupFormScreen> self(this);
  auto* bar = new HalvorenAppBar(this);
  bar->topBar()->setTitle(isEditing() ? s.groupFormEditTitle() : s.groupFormNewTitle());
  bar->topBar()->setOnBack([self] {
    if (!self) return;
    if (self->onDone_) {
      self->onDone_();
      return;
    }
    foundation::spawn(BackNavigation::popOrHome(self->scope_.container(), self), kGroupFormArea);
  });
  parts_->check = new AuthTopBarCheckButton(isEditing() ? s.groupFormSave() : s.groupFormCreate());
  parts_->check->setObjectName(u"group-form-check"_s);
  bar->topBar()->setTrailing(parts_->check);
  return bar;
}

// Name, address with its suggestions (a chosen address fills the nearest metro too) and nearest metro.
void GroupFormScreen::addNameAndPlace(QVBoxLayout* form, QWidget* column) {
  const GroupsFormStrings s = GroupsFormStrings::of(this);
  QPointer<GroupFormScreen> self(this);
  parts_->nameField = new HalvorenTextField(s.groupFormName(), &parts_->name, column);
  parts_->nameField->setObjectName(u"group-form-name"_s);
  parts_->nameField->setAutofocus(!isEditing());
  parts_->nameField->setOnChanged([self](const QString& t) {
    if (self) self->controller()->setName(t);
  });
  form->addWidget(parts_->nameField);

  parts_->addressField = new HalvorenTextField(s.groupFormAddress(), &parts_->address, column);
  parts_->addressField->setObjectName(u"group-form-address"_s);
  parts_->addressField->setOnChanged([self](const QString& t) {
    if (!self) return;
    self->controller()->setAddress(t);
    self->scope_.read(daDataSuggestControllerProvider.notifier())->onAddressQueryChanged(t);
  });
  form->addWidget(parts_->addressField);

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
    self->scope_.read(daDataSuggestControllerProvider.notifier())->dismiss();
  });
  form->addWidget(parts_->addressSuggestions);

  parts_->metroField = new HalvorenTextField(s.groupFormMetro(), &parts_->metro, column);
  parts_->metroField->setObjectName(u"group-form-metro"_s);
  parts_->metroField->setOnChanged([self](const QString& t) {
    if (self) self->controller()->setNearestMetro(t);
  });
  form->addWidget(parts_->metroField);
}

// The schedule row and the description.
void GroupFormScreen::addScheduleAndDescription(QVBoxLayout* form, QWidget* column) {
  const GroupsFormStrings s = GroupsFormStrings::of(this);
  QPointer<GroupFormScreen> self(this);
  auto* schedule = new HalvorenFormRow(s.groupFormSchedule());
  schedule->setObjectName(u"group-form-schedule"_s);
  parts_->scheduleValue = formValueLabel(u"group-form-schedule-value"_s);
  schedule->setValueWidget(parts_->scheduleValue);
  schedule->setChevron(true);
  schedule->setOnTap(spawnStep(self, &GroupFormScreen::runPickSchedule));
  form->addWidget(new HalvorenFormCard({schedule}, column));

  parts_->descriptionField = new HalvorenTextField(s.groupFormDescription(), &parts_->description, column);
  parts_->descriptionField->setObjectName(u"group-form-description"_s);
  parts_->descriptionField->setMinLines(3);
  parts_->descriptionField->setMaxLines(5);
  parts_->descriptionField->setMaxLength(200);
  parts_->descriptionField->setShowCounter(true);
  parts_->descriptionField->setOnChanged([self](const QString& t) {
    if (self) self->controller()->setDescription(t);
  });
  form->addWidget(parts_->descriptionField);
}

// The settings card (attendance and reminders when editing, the group chat when creating), then the reminder
// section or the note on what creating does.
void GroupFormScreen::addSettings(QVBoxLayout* form, QWidget* column) {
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
    parts_->remindersValue = formValueLabel(u"group-form-reminders-value"_s);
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
    form->addWidget(formInset(note, column));
  }
}

// The submit error, the archive row (an admin editing) and the primary button.
void GroupFormScreen::addSubmitParts(QVBoxLayout* form, QWidget* column) {
  const GroupsFormStrings s = GroupsFormStrings::of(this);
  parts_->submitError = new KitLabel(
      QString(), TextStyles::footnote, [](const QWidget* w) { return colors(w).error; }, column);
  parts_->submitError->setObjectName(u"group-form-submit-error"_s);
  parts_->submitError->setMaxLines(0);
  parts_->submitErrorHolder = formInset(parts_->submitError, column);
  parts_->submitErrorHolder->hide();
  form->addWidget(parts_->submitErrorHolder);

  if (isEditing() && group_->viewerRole == GroupViewerRole::admin) {
    parts_->archiveRow = new HalvorenFormRow;
    parts_->archiveRow->setObjectName(u"group-form-archive"_s);
    parts_->archiveRow->setLeading(new ArchiveGlyph);
    parts_->archiveRow->setTitleWidget(new KitLabel(s.groupFormArchiveRow(), TextStyles::body,
                                                    [](const QWidget* w) { return colors(w).error; }));
    form->addWidget(new HalvorenFormCard({parts_->archiveRow}, column));
  }

  parts_->primary = new PrimaryButton(isEditing() ? s.groupFormSave() : s.groupFormCreate(), column);
  parts_->primary->setObjectName(u"group-form-submit"_s);
  parts_->primary->setFixedHeight(52);
  form->addWidget(parts_->primary);
  form->addStretch(1);
}

void GroupFormScreen::render(const GroupFormState& state) {
  const GroupsFormStrings s = GroupsFormStrings::of(this);
  QPointer<GroupFormScreen> self(this);
  parts_->nameField->setErrorText(state.nameError);
  parts_->scheduleValue->setText(
      state.dayOfWeek ? GroupsStrings::of(this).groupsWeekdayShort(QString::number(*state.dayOfWeek)) +
                            u", "_s + formText(state.meetingTime)
                      : s.groupFormNotSet());
  if (parts_->attendance) parts_->attendance->setOn(state.attendanceEnabled);
  if (parts_->remindersValue)
    parts_->remindersValue->setText(s.groupFormRemindersValue(state.reminderOffsetMinutes));
  if (parts_->autoChat) parts_->autoChat->setOn(state.autoCreateChat);
  if (parts_->reminder) parts_->reminder->setState(state);
  parts_->submitError->setText(formText(state.submitError));
  parts_->submitErrorHolder->setVisible(state.submitError.has_value());

  const auto save = [self] {
    if (self) foundation::spawn(runSubmit(self), kGroupFormArea);
  };
  parts_->check->setOnTap(state.submitting ? std::function<void()>() : save);
  parts_->primary->setLoading(state.submitting);
  parts_->primary->setOnPressed(state.submitting ? std::function<void()>() : save);
  if (parts_->archiveRow) {
    parts_->archiveRow->setOnTap(state.submitting ? std::function<void()>() : [self] {
      if (self) foundation::spawn(runArchive(self), kGroupFormArea);
    });
  }
}

QCoro::Task<> GroupFormScreen::submit() { co_await runSubmit(QPointer<GroupFormScreen>(this)); }
QCoro::Task<> GroupFormScreen::archive() { co_await runArchive(QPointer<GroupFormScreen>(this)); }
QCoro::Task<> GroupFormScreen::pickSchedule() { co_await runPickSchedule(QPointer<GroupFormScreen>(this)); }
QCoro::Task<> GroupFormScreen::pickReminderOffset() {
  co_await runPickReminderOffset(QPointer<GroupFormScreen>(this));
}
QCoro::Task<> GroupFormScreen::pickReminderSlot() {
  co_await runPickReminderSlot(QPointer<GroupFormScreen>(this));
}

QCoro::Task<> GroupFormScreen::runSubmit(QPointer<GroupFormScreen> self) {
  if (!self) co_return;
  const GroupsFormStrings s = GroupsFormStrings::of(self);
  std::shared_ptr<GroupFormController> controller = self->controller();
  const QString fallback = s.groupFormFallbackError();
  const QString nameRequired = s.groupFormNameRequired();
  const QString reminderInvalid = s.groupFormReminderInvalid();
  std::shared_ptr<const SmallGroup> saved =
      co_await controller->submit(fallback, nameRequired, reminderInvalid);
  if (!self || !saved) co_return;
  self->finishWith(std::move(saved));
}

void GroupFormScreen::finishWith(std::shared_ptr<const SmallGroup> saved) {
  if (onDone_) {
    onDone_();
    return;
  }
  const std::any result(std::move(saved));
  if (PaneNavigatorController* pane = PaneNavigatorScope::maybeOf(this); pane && pane->depth() > 0) {
    pane->maybePop(result);
    return;
  }
  const std::shared_ptr<foundation::Router> router = scope_.read(appRouterProvider);
  if (router && router->canPop()) router->pop(result);
}

QCoro::Task<> GroupFormScreen::runArchive(QPointer<GroupFormScreen> self) {
  if (!self) co_return;
  const GroupsFormStrings s = GroupsFormStrings::of(self);
  auto confirmed = std::make_shared<bool>(false);
  // Every value the awaited call takes is a named local: g++ 12 mishandles temporaries inside co_await.
  HalvorenDialogOptions options{.destructivePrimary = true,
                                .onPrimary =
                                    [confirmed](QWidget* dialog) {
                                      *confirmed = true;
                                      closeModal(dialog);
                                    },
                                .secondaryLabel = s.groupFormCancel(),
                                .primaryKey = u"group-form-archive-confirm"_s};
  const QString title = s.groupFormArchiveTitle();
  const QString message = s.groupFormArchiveText();
  const QString primary = s.groupFormArchiveConfirm();
  co_await showHalvorenDialog(self, kArchiveGlyph, title, message, primary, options);
  if (!self || !*confirmed) co_return;
  std::shared_ptr<GroupFormController> controller = self->controller();
  const QString fallback = s.groupFormFallbackError();
  const bool archived = co_await controller->archive(fallback);
  if (!self || !archived) co_return;
  if (self->onDone_) {
    self->onDone_();
    co_return;
  }
  self->scope_.read(appRouterProvider)->go(u"/home"_s);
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
