// EventFormScreen: the reminders card, one row per offset with its remove button and "Add reminder" while
// there is room for another. The rest of the form is in event_form_screen.cpp.
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/features/calendar/presentation/form/event_form_parts.h"
#include "app/features/calendar/presentation/form/event_form_screen.h"
#include "app/features/calendar/presentation/form_sheets/event_form_sheet_texts.h"
#include "app/features/calendar/presentation/form_sheets/event_reminder_sheet.h"
#include "app/features/calendar/presentation/widgets/event_form_section_header.h"
#include "app/l10n/calendar_form_strings.h"
#include "app/l10n/calendar_sheets_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kMaxReminders = 3;
constexpr char32_t kRemoveGlyph = Icons::xCircle;

// The circular 44 px target of a reminder row that removes it.
class RemoveReminderButton : public TapTarget {
 public:
  explicit RemoveReminderButton(const QString& label, QWidget* parent = nullptr) : TapTarget(parent) {
    setFixedSize(44, 44);
    setAccessibleName(label);
    setToolTip(label);
  }
  QSize sizeHint() const override { return QSize(44, 44); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintIcon(p, QRectF(rect()), kRemoveGlyph, 22, colors(this).textTertiary);
  }
};

}  // namespace

// Reminders: the card is made again whenever the offsets change.
void EventFormScreen::addRemindersSection(QVBoxLayout* form, QWidget* column) {
  const CalendarFormStrings s = CalendarFormStrings::of(this);
  form->addSpacing(8);
  form->addWidget(new EventFormSectionHeader(s.calendarFormReminders(), column));
  parts_->remindersHolder = new QWidget(column);
  auto* remindersLayout = new QVBoxLayout(parts_->remindersHolder);
  remindersLayout->setContentsMargins(0, 0, 0, 0);
  form->addWidget(parts_->remindersHolder);
}

void EventFormScreen::renderReminders(const QList<int>& offsets) {
  if (parts_->remindersBuilt && offsets == parts_->shownOffsets) return;
  parts_->remindersBuilt = true;
  parts_->shownOffsets = offsets;
  const CalendarFormStrings s = CalendarFormStrings::of(this);
  const CalendarSheetsStrings texts = CalendarSheetsStrings::of(this);
  QPointer<EventFormScreen> self(this);
  QList<QWidget*> rows;
  for (int offset : offsets) {
    auto* row = new HalvorenFormRow(reminderOptionLabel(texts, offset));
    row->setObjectName(u"calendar-event-reminder-"_s + QString::number(offset));
    auto* remove = new RemoveReminderButton(s.calendarFormRemoveReminder());
    remove->setObjectName(u"calendar-event-reminder-remove-"_s + QString::number(offset));
    remove->setOnTap([self, offset] {
      if (self) self->controller()->removeReminderOffset(offset);
    });
    row->setValueWidget(remove);
    row->setOnLongPress([] {});
    rows.append(row);
  }
  if (offsets.size() < kMaxReminders) {
    auto* add = new HalvorenFormRow;
    add->setObjectName(u"calendar-event-reminder-add"_s);
    add->setTitleWidget(new KitLabel(s.calendarFormAddReminder(), TextStyles::body,
                                     [](const QWidget* w) { return colors(w).accent; }));
    add->setOnTap([self] {
      if (!self) return;
      const QList<int> current = self->controller()->state().reminderOffsets;
      std::shared_ptr<EventFormController> controller = self->controller();
      std::weak_ptr<EventFormController> weak = controller;
      foundation::spawn(showEventReminderSheet(self, QSet<int>(current.begin(), current.end()),
                                               [weak](int minutes) {
                                                 if (auto c = weak.lock()) c->addReminderOffset(minutes);
                                               }),
                        kEventFormArea);
    });
    rows.append(add);
  }
  delete parts_->remindersCard;
  parts_->remindersCard = new HalvorenFormCard(rows, parts_->remindersHolder);
  parts_->remindersHolder->layout()->addWidget(parts_->remindersCard);
}

}  // namespace halvoren
