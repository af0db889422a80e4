#include "app/features/groups/presentation/form/group_time_entry.h"

#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/calendar/wheel_column.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/inputs/kit_text_input.h"
#include "app/features/groups/domain/group_reminder.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kEntryMinutesPerDay = 24 * 60;
constexpr int kEntryColumnWidth = 360;
constexpr int kEntryWheelHeight = 5 * 36;

QStringList entryTwoDigits(int count) {
  QStringList items;
  for (int i = 0; i < count; ++i) items << u"%1"_s.arg(i, 2, 10, QChar(u'0'));
  return items;
}

}  // namespace

GroupTimeEntry::GroupTimeEntry(int initialMinutes, const QString& doneLabel, const QString& hint,
                               QWidget* parent)
    : QWidget(parent) {
  const int start = ((initialMinutes % kEntryMinutesPerDay) + kEntryMinutesPerDay) % kEntryMinutesPerDay;
  // Filled before the field exists, so that its label starts floated rather than moving up on opening.
  text_.setText(formatHhMm(start));
  // A narrow column in the middle of the sheet, however wide the window.
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(16, 4, 16, 16);
  auto* column = new QWidget(this);
  column->setMaximumWidth(kEntryColumnWidth);
  outer->addWidget(column);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(12);
  field_ = new HalvorenTextField(hint, &text_, column);
  field_->setObjectName(u"group-form-time-field"_s);
  field_->setMaxLength(5);
  field_->setAutofocus(true);
  field_->setOnSubmitted([this](const QString&) { finish(); });
  field_->input()->editor()->installEventFilter(this);
  layout->addWidget(field_);

  // The sheet lays its content out by size hints alone: the field keeps the height its width needs.
  field_->setMinimumHeight(field_->heightForWidth(kEntryColumnWidth));
  auto* wheels = new QWidget(column);
  wheels->setFixedHeight(kEntryWheelHeight);
  auto* wheelsLayout = new QHBoxLayout(wheels);
  wheelsLayout->setContentsMargins(32, 0, 32, 0);
  wheelsLayout->setSpacing(8);
  hours_ = new WheelColumn(wheels);
  hours_->setObjectName(u"group-form-time-hour"_s);
  hours_->setItems(entryTwoDigits(24));
  hours_->setOnChanged([this](int) { wheelTurned(); });
  minuteWheel_ = new WheelColumn(wheels);
  minuteWheel_->setObjectName(u"group-form-time-minute"_s);
  minuteWheel_->setItems(entryTwoDigits(60));
  minuteWheel_->setOnChanged([this](int) { wheelTurned(); });
  wheelsLayout->addWidget(hours_, 1);
  wheelsLayout->addWidget(minuteWheel_, 1);
  layout->addWidget(wheels);

  done_ = new PrimaryButton(doneLabel, column);
  done_->setObjectName(u"group-form-time-done"_s);
  done_->setFixedHeight(52);
  layout->addWidget(done_);

  connect(&text_, &TextEditingController::changed, this, [this] { textChanged(); });
  show(start);
}

// The field goes before the text it is bound to.
GroupTimeEntry::~GroupTimeEntry() { delete field_; }

bool GroupTimeEntry::hasReadableText() const { return parseHhMm(text_.text()).has_value(); }

void GroupTimeEntry::show(int minutes) {
  minutes_ = minutes;
  hours_->setCurrentIndex(minutes / 60);
  minuteWheel_->setCurrentIndex(minutes % 60);
  const QString text = formatHhMm(minutes);
  if (text_.text() != text) text_.setText(text);
  textChanged();
}

void GroupTimeEntry::textChanged() {
  const std::optional<int> typed = parseHhMm(text_.text());
  if (typed && *typed != minutes_) {
    minutes_ = *typed;
    hours_->setCurrentIndex(minutes_ / 60);
    minuteWheel_->setCurrentIndex(minutes_ % 60);
  }
  if (typed) {
    done_->setOnPressed([this] { finish(); });
  } else {
    done_->setOnPressed({});
  }
}

void GroupTimeEntry::wheelTurned() { show(hours_->currentIndex() * 60 + minuteWheel_->currentIndex()); }

void GroupTimeEntry::finish() {
  if (!hasReadableText() || !onDone_) return;
  onDone_(minutes_);
}

bool GroupTimeEntry::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    const int step = key == Qt::Key_Up         ? 1
                     : key == Qt::Key_Down     ? -1
                     : key == Qt::Key_PageUp   ? 60
                     : key == Qt::Key_PageDown ? -60
                                               : 0;
    if (step != 0) {
      show(((minutes_ + step) % kEntryMinutesPerDay + kEntryMinutesPerDay) % kEntryMinutesPerDay);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace halvoren
