#include "app/features/calendar/presentation/form_sheets/event_repeat_sheet.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/calendar/halvoren_date_picker_sheet.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/features/calendar/application/event_form_controller.h"
#include "app/features/calendar/domain/event_form_state.h"
#include "app/features/calendar/presentation/form_sheets/event_sheet_body.h"
#include "app/features/calendar/presentation/form_sheets/event_sheet_option_row.h"
#include "app/features/calendar/presentation/form_sheets/event_sheet_stepper.h"
#include "app/features/calendar/presentation/form_sheets/repeat_panels.h"
#include "app/features/calendar/presentation/widgets/calendar_glyphs.h"
#include "app/l10n/calendar_sheets_strings.h"
#include "app/l10n/skeleton_date_format.h"
#include "app/l10n/texts_locale.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/consumer_scope.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kRepeatArea = u"[EventRepeatSheet]"_s;
constexpr int kCustomWeeksMin = 2;
constexpr int kCustomWeeksMax = 52;
constexpr int kCountMin = 1;
constexpr int kCountMax = 1000;
constexpr int kLatestUntilYears = 5;

struct RepeatOptionEntry {
  RecurrenceOption option;
  const char* key;
  char32_t glyph;
};

const RepeatOptionEntry kOptions[] = {
    {RecurrenceOption::none, "none", CalendarGlyphs::never},
    {RecurrenceOption::weekly, "weekly", CalendarGlyphs::repeat},
    {RecurrenceOption::monthlyDate, "monthlyDate", CalendarGlyphs::calendarBlank},
    {RecurrenceOption::monthly, "monthly", CalendarGlyphs::calendar},
    {RecurrenceOption::customWeekly, "customWeekly", CalendarGlyphs::gear},
};

QString optionLabel(const CalendarSheetsStrings& s, RecurrenceOption option) {
  switch (option) {
    case RecurrenceOption::none:
      return s.calendarSheetsRepeatNever();
    case RecurrenceOption::weekly:
      return s.calendarSheetsRepeatWeekly();
    case RecurrenceOption::monthlyDate:
      return s.calendarSheetsRepeatMonthlyDate();
    case RecurrenceOption::monthly:
      return s.calendarSheetsRepeatMonthlyWeekday();
    case RecurrenceOption::customWeekly:
      return s.calendarSheetsRepeatCustom();
  }
  return {};
}

// A caption over a control, in one column.
QWidget* captioned(const QString& caption, QWidget* control) {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new RepeatPanelCaption(caption, box));
  control->setParent(box);
  column->addWidget(control);
  return box;
}

QWidget* stacked(const QList<QWidget*>& parts, int spacing) {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(spacing);
  for (QWidget* part : parts) {
    part->setParent(box);
    column->addWidget(part);
  }
  return box;
}

KitLabel* errorText(const QString& text) {
  auto* label = new KitLabel(text, TextStyles::footnote, [](const QWidget* w) { return colors(w).error; });
  label->setObjectName(u"calendar-repeat-weekdays-error"_s);
  label->setMaxLines(0);
  return label;
}

// The header of the end-of-repeat section: a hairline, then an icon and the upper-cased title.
class EndsHeader : public QWidget {
 public:
  explicit EndsHeader(const QString& title) : title_(title) { setFixedHeight(44); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const KitPalette kit = kitColors(this);
    p.fillRect(QRectF(0, 4, width(), 1), kit.borderStrong);
    paintIcon(p, QRectF(12, 18, 18, 18), CalendarGlyphs::flag, 16, kit.labelSecondary);
    drawText(p, QRectF(38, 18, width() - 50, 18), locale().toUpper(title_),
             kitFont(this, TextStyles::footnote), kit.labelSecondary, {.maxLines = 1, .wrap = false});
  }

 private:
  QString title_;
};

class RepeatSheetBody : public EventSheetBody {
 public:
  RepeatSheetBody(foundation::ProviderContainer& container, EventFormArgs args, QWidget* parent)
      : EventSheetBody(parent), scope_(container, this), args_(std::move(args)) {
    setObjectName(u"calendar-repeat-sheet"_s);
    // Listening first keeps the form's controller alive before it is read.
    scope_.listen(eventFormControllerProvider(args_), [this](const std::optional<EventFormState>&,
                                                             const EventFormState& state) { render(state); });
    controller_ = container.read(eventFormControllerProvider(args_).notifier());
    render(controller_->state());
  }

 private:
  void render(const EventFormState& state) {
    // The sheet opens with its panels in place; from then on they open and close with their animation.
    const bool animate = rendered_;
    rendered_ = true;
    filling_ = true;
    rebuild([&](QVBoxLayout* column) {
      const CalendarSheetsStrings s = CalendarSheetsStrings::of(this);
      for (const RepeatOptionEntry& entry : kOptions) {
        auto* row = new EventSheetOptionRow(optionLabel(s, entry.option), state.recurrence == entry.option);
        row->setObjectName(u"calendar-repeat-"_s + QString::fromLatin1(entry.key));
        row->setLeadingIcon(entry.glyph);
        const RecurrenceOption option = entry.option;
        row->setOnTap([c = controller_, option] { c->setRecurrence(option); });
        column->addWidget(row);
        QWidget* panel = nullptr;
        if (state.recurrence == entry.option) {
          if (QWidget* content = optionPanel(state)) panel = new RepeatInsetPanel(content, true);
        }
        place(column, u"calendar-repeat-panel-"_s + QString::fromLatin1(entry.key), panel, animate);
      }
      const bool repeats = state.recurrence != RecurrenceOption::none;
      place(column, u"calendar-repeat-ends"_s, repeats ? endsSection(state) : nullptr, animate);
      place(column, u"calendar-repeat-count-panel"_s,
            repeats && state.recurrenceEnd == RecurrenceEnd::count ? countPanel(state) : nullptr, animate);
    });
    filling_ = false;
  }

  // The panel's place under its row: the same reveal on every page, so that it animates from what it showed.
  void place(QVBoxLayout* column, const QString& key, QWidget* content, bool animate) {
    QPointer<RepeatPanelReveal>& reveal = reveals_[key];
    if (!reveal) {
      auto* made = new RepeatPanelReveal(this);
      made->setObjectName(key);
      made->setOnHeightChanged([this, made] {
        if (!filling_) contentResized(made);
      });
      reveal = made;
    }
    column->addWidget(reveal);
    reveal->show();
    reveal->setContent(content, animate);
  }

  QWidget* weekdayPicker(const EventFormState& state) {
    const QString locale = textsLocaleName(this);
    auto* cells = new RepeatWeekdayCells(state.weekdays, locale,
                                         [c = controller_](const QString& code) { c->toggleWeekday(code); });
    if (!state.weekdaysError) return cells;
    return stacked({cells, errorText(*state.weekdaysError)}, 8);
  }

  QWidget* optionPanel(const EventFormState& state) {
    const CalendarSheetsStrings s = CalendarSheetsStrings::of(this);
    const QString locale = textsLocaleName(this);
    switch (state.recurrence) {
      case RecurrenceOption::none:
        return nullptr;
      case RecurrenceOption::weekly:
        return weekdayPicker(state);
      case RecurrenceOption::monthlyDate:
        return captioned(s.calendarSheetsOnWhichDay(),
                         new RepeatMonthDayGrid(state.effectiveMonthDay(),
                                                [c = controller_](int day) { c->setMonthDay(day); }));
      case RecurrenceOption::monthly: {
        QSet<QString> selected;
        if (state.monthlyWeekday) selected.insert(*state.monthlyWeekday);
        auto* days = new RepeatWeekdayCells(
            selected, locale, [c = controller_](const QString& code) { c->setMonthlyWeekday(code); });
        auto* weeks = new RepeatMonthWeekChips(
            state.monthWeek, [c = controller_](int week) { c->setMonthWeek(week); }, this);
        return stacked(
            {captioned(s.calendarSheetsDayOfWeek(), days), captioned(s.calendarSheetsWeekOfMonth(), weeks)},
            12);
      }
      case RecurrenceOption::customWeekly: {
        auto* interval = new QWidget;
        auto* row = new QHBoxLayout(interval);
        row->setContentsMargins(2, 0, 0, 0);
        auto* label =
            new KitLabel(CalendarSheetsStrings::of(this).calendarRepeatEveryNWeeks(state.customWeeks),
                         TextStyles::body, [](const QWidget* w) { return kitColors(w).labelPrimary; });
        label->setObjectName(u"calendar-repeat-interval-text"_s);
        row->addWidget(label, 1);
        row->addWidget(new EventSheetStepper(
            state.customWeeks, kCustomWeeksMin, kCustomWeeksMax,
            [c = controller_](int weeks) { c->setCustomWeeks(weeks); }, u"calendar-repeat-interval-dec"_s,
            u"calendar-repeat-interval-inc"_s, this));
        return stacked({interval, weekdayPicker(state)}, 10);
      }
    }
    return nullptr;
  }

  // The end-of-repeat section: the header and the three ends.
  QWidget* endsSection(const EventFormState& state) {
    const CalendarSheetsStrings s = CalendarSheetsStrings::of(this);
    auto* section = new QWidget;
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new EndsHeader(s.calendarSheetsEndRepeat()));
    auto* never =
        new EventSheetOptionRow(s.calendarSheetsEndNever(), state.recurrenceEnd == RecurrenceEnd::never);
    never->setObjectName(u"calendar-repeat-end-never"_s);
    never->setOnTap([c = controller_] { c->setRecurrenceEnd(RecurrenceEnd::never); });
    column->addWidget(never);

    auto* until =
        new EventSheetOptionRow(s.calendarSheetsEndOnDate(), state.recurrenceEnd == RecurrenceEnd::until);
    until->setObjectName(u"calendar-repeat-end-until"_s);
    if (state.until) {
      until->setTrailing(SkeletonDateFormat(u"yMMMMd"_s, textsLocaleName(this)).format(state.until->date()));
    } else if (state.recurrenceEnd == RecurrenceEnd::until) {
      until->setTrailing(s.calendarSheetsPickDate());
    }
    QPointer<RepeatSheetBody> self(this);
    until->setOnTap([self] {
      if (self) self->pickUntil();
    });
    column->addWidget(until);

    auto* count =
        new EventSheetOptionRow(s.calendarSheetsEndAfterCount(), state.recurrenceEnd == RecurrenceEnd::count);
    count->setObjectName(u"calendar-repeat-end-count"_s);
    count->setOnTap([c = controller_] { c->setRecurrenceEnd(RecurrenceEnd::count); });
    column->addWidget(count);
    return section;
  }

  // The occurrences stepper of the "after N times" end.
  QWidget* countPanel(const EventFormState& state) {
    const CalendarSheetsStrings s = CalendarSheetsStrings::of(this);
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(2, 0, 0, 0);
    line->addWidget(new KitLabel(s.calendarSheetsOccurrences(), TextStyles::body,
                                 [](const QWidget* w) { return kitColors(w).labelPrimary; }),
                    1);
    line->addWidget(new EventSheetStepper(
        state.count, kCountMin, kCountMax, [c = controller_](int n) { c->setCount(n); },
        u"calendar-repeat-count-dec"_s, u"calendar-repeat-count-inc"_s, this));
    return new RepeatInsetPanel(row, false);
  }

  void pickUntil() {
    // The row is chosen first, so that it stays chosen when the picker is dismissed.
    controller_->setRecurrenceEnd(RecurrenceEnd::until);
    foundation::spawn(runPickUntil(this, controller_, &scope_.container()), kRepeatArea);
  }

  static QCoro::Task<> runPickUntil(QPointer<RepeatSheetBody> self,
                                    std::shared_ptr<EventFormController> controller,
                                    foundation::ProviderContainer* container) {
    const EventFormState state = controller->state();
    const foundation::DateTime now = container->read(foundation::clockProvider)->now().toLocal();
    const foundation::DateTime latest = foundation::DateTime::local(now.year() + kLatestUntilYears, 1, 1);
    const QString title = CalendarSheetsStrings::of(self).calendarSheetsEndOnDate();
    auto picked = HalvorenDatePickerSheet::show(self, state.until.value_or(state.day),
                                                HalvorenDatePickerMode::date, title, state.day, latest);
    const std::optional<foundation::DateTime> day = co_await picked;
    if (!self || !day) co_return;
    controller->setUntil(*day);
  }

  foundation::ConsumerScope scope_;
  EventFormArgs args_;
  std::shared_ptr<EventFormController> controller_;
  QHash<QString, QPointer<RepeatPanelReveal>> reveals_;
  bool rendered_ = false;
  bool filling_ = false;
};

}  // namespace

QCoro::Task<> showEventRepeatSheet(foundation::ProviderContainer& container, QWidget* context,
                                   EventFormArgs formArgs) {
  if (!context) co_return;
  const QString title = CalendarSheetsStrings::of(context).calendarSheetsRepeatTitle();
  foundation::ProviderContainer* c = &container;
  SheetContentBuilder content = [c, formArgs](QWidget* sheet) -> QWidget* {
    return new RepeatSheetBody(*c, formArgs, sheet);
  };
  auto shown = showHalvorenSheet<bool>(context, std::move(content), title);
  co_await shown;
}

}  // namespace halvoren
