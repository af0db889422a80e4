#include "app/features/groups/presentation/form/group_reminder_section.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/halvoren_switch.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/features/groups/domain/group_reminder.h"
#include "app/l10n/groups_form_strings.h"
#include "app/l10n/groups_strings.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr QSize kReminderSwitchSize(42, 26);

}  // namespace

GroupReminderSection::GroupReminderSection(QWidget* parent) : QWidget(parent) {
  setObjectName(u"group-form-reminder-section"_s);
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(8);
  helper_ = new KitLabel(
      QString(), TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; }, this);
  helper_->setObjectName(u"group-form-reminder-helper"_s);
  helper_->setMaxLines(0);
  // The note's text in line with the card's texts.
  auto* holder = new QWidget(this);
  auto* holderLayout = new QHBoxLayout(holder);
  holderLayout->setContentsMargins(16, 0, 16, 0);
  holderLayout->addWidget(helper_);
  layout_->addWidget(holder);
}

bool GroupReminderSection::canEnable(const GroupFormState& state) {
  return state.attendanceEnabled && state.dayOfWeek && state.meetingTime && !state.meetingTime->isEmpty();
}

bool GroupReminderSection::showsInvalidSlot(const GroupFormState& state) {
  return state.reminderEnabled && canEnable(state) &&
         !isReminderSlotValid(state.dayOfWeek, state.meetingTime, state.reminderDayOfWeek,
                              state.reminderTime);
}

GroupReminderSection::View GroupReminderSection::viewOf(const GroupFormState& state) const {
  View view;
  view.canEnable = canEnable(state);
  view.on = state.reminderEnabled && view.canEnable;
  view.invalid = showsInvalidSlot(state);
  if (state.reminderDayOfWeek && state.reminderTime && !state.reminderTime->isEmpty()) {
    view.slotLabel = GroupsStrings::of(this).groupsWeekdayShort(QString::number(*state.reminderDayOfWeek)) +
                     u", "_s + *state.reminderTime;
  } else {
    view.slotLabel = GroupsFormStrings::of(this).groupFormNotSet();
  }
  return view;
}

void GroupReminderSection::setState(const GroupFormState& state) {
  const View view = viewOf(state);
  if (shown_ == view) return;
  shown_ = view;
  rebuild(view);
}

void GroupReminderSection::rebuild(const View& view) {
  const GroupsFormStrings s = GroupsFormStrings::of(this);
  // The old card goes later: the switch whose tap led here may be in it. The keyboard on that switch stays
  // on the new card's switch, where a reader hears its new state.
  RebuiltPart rebuilt({card_});
  QList<QWidget*> rows;
  auto* enabled = new HalvorenFormRow;
  enabled->setObjectName(u"group-form-reminder-enabled"_s);
  const bool canEnable = view.canEnable;
  enabled->setTitleWidget(
      new KitLabel(s.groupFormReminderEnabled(), TextStyles::body, [canEnable](const QWidget* w) {
        return canEnable ? kitColors(w).labelPrimary : kitColors(w).labelTertiary;
      }));
  auto* toggle = new HalvorenSwitch;
  toggle->setObjectName(u"group-form-reminder-enabled-switch"_s);
  toggle->setFixedSize(kReminderSwitchSize);
  toggle->setOn(view.on);
  if (canEnable) {
    toggle->setOnChanged([this](bool on) {
      if (onToggle_) onToggle_(on);
    });
    // A row without a tap of its own would disable its switch with it; a tap on the row flips it too.
    const bool on = view.on;
    enabled->setOnTap([this, on] {
      if (onToggle_) onToggle_(!on);
    });
  }
  enabled->setValueWidget(toggle);
  rows << enabled;
  if (view.on) {
    auto* when = new HalvorenFormRow(s.groupFormReminderWhen());
    when->setObjectName(u"group-form-reminder-when"_s);
    auto* value = new KitLabel(view.slotLabel, TextStyles::body,
                               [](const QWidget* w) { return kitColors(w).labelSecondary; });
    value->setObjectName(u"group-form-reminder-when-value"_s);
    value->setMaxLines(1);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    when->setValueWidget(value);
    when->setChevron(true);
    when->setOnTap([this] {
      if (onPickSlot_) onPickSlot_();
    });
    rows << when;
  }
  card_ = new HalvorenFormCard(rows, this);
  layout_->insertWidget(0, card_);
  rebuilt.place(card_);
  rebuilt.handBack(card_);
  rebuilt.drop();

  const bool invalid = view.invalid;
  helper_->setText(!canEnable ? s.groupFormReminderNeedsSchedule()
                   : invalid  ? s.groupFormReminderInvalid()
                              : s.groupFormReminderHelper());
  helper_->setColor(
      [invalid](const QWidget* w) { return invalid ? colors(w).error : kitColors(w).labelSecondary; });
  helper_->update();
}

}  // namespace halvoren
