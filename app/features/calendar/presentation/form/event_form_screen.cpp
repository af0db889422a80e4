#include "app/features/calendar/presentation/form/event_form_screen.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/navigation/panes/pane_navigator_controller.h"
#include "app/core/navigation/panes/pane_navigator_scope.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/halvoren_switch.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/suggestions/dadata_address_suggestions.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/auth_top_bar_check_button.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/calendar/application/calendar_providers.h"
#include "app/features/calendar/application/calendars_controller.h"
#include "app/features/calendar/domain/calendar.h"
#include "app/features/calendar/domain/calendar_event_detail.h"
#include "app/features/calendar/domain/calendar_permissions.h"
#include "app/features/calendar/domain/event_form_prefs.h"
#include "app/features/calendar/presentation/form/event_form_error_slot.h"
#include "app/features/calendar/presentation/form/event_form_parts.h"
#include "app/features/calendar/presentation/form_sheets/event_audience_sheet.h"
#include "app/features/calendar/presentation/form_sheets/event_form_sheet_texts.h"
#include "app/features/calendar/presentation/form_sheets/event_repeat_sheet.h"
#include "app/features/calendar/presentation/widgets/calendar_color_dot.h"
#include "app/features/calendar/presentation/widgets/event_form_section_header.h"
#include "app/features/contacts/application/dadata_suggest_controller.h"
#include "app/features/groups/application/groups_list_controller.h"
#include "app/features/membership/application/my_workspaces_providers.h"
#include "app/features/ministries/application/ministries_list_controller.h"
#include "app/l10n/calendar_form_strings.h"
#include "app/l10n/skeleton_date_format.h"
#include "app/l10n/texts_locale.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kCalendarLocation = u"/calendar"_s;
constexpr int kFormMaxWidth = 480;
constexpr char32_t kEmptyGlyph = 0xE10A;  // calendar-blank

KitLabel::ColorOf secondary() {
  return [](const QWidget* w) { return kitColors(w).labelSecondary; };
}

// The body of a create form when there is no calendar to create the event in.
class NoWritableCalendarsEmptyState : public QWidget {
 public:
  NoWritableCalendarsEmptyState(const QString& text, QWidget* parent) : QWidget(parent) {
    setObjectName(u"calendar-event-no-calendars"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 32, 32, 32);
    layout->setSpacing(16);
    layout->addStretch(1);
    icon_ = new QWidget(this);
    icon_->setFixedSize(56, 56);
    layout->addWidget(icon_, 0, Qt::AlignHCenter);
    auto* label = new KitLabel(text, TextStyles::body, secondary(), this);
    label->setMaxLines(0);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    layout->addWidget(label);
    layout->addStretch(2);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintIcon(p, QRectF(icon_->geometry()), kEmptyGlyph, 52, colors(this).textTertiary);
  }

 private:
  QWidget* icon_ = nullptr;
};

KitLabel* valueLabel(const QString& key) {
  auto* label = new KitLabel(QString(), TextStyles::body, secondary());
  label->setObjectName(key);
  label->setMaxLines(1);
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

}  // namespace

const QString kEventFormArea = u"[EventForm]"_s;

EventFormScreen::EventFormScreen(foundation::ProviderContainer& container, EventFormArgs args,
                                 CloseAction onClose, QWidget* parent)
    : QWidget(parent),
      container_(container),
      scope_(container, this),
      args_(std::move(args)),
      onClose_(std::move(onClose)),
      parts_(std::make_unique<Parts>()) {
  setObjectName(u"calendar-event-form"_s);
  if (args_.seed) {
    parts_->title.setText(args_.seed->title);
    parts_->location.setText(args_.seed->location.value_or(QString()));
    parts_->description.setText(args_.seed->description.value_or(QString()));
  }
  build();
  QPointer<EventFormScreen> self(this);
  scope_.watch(eventFormControllerProvider(args_), [self](const EventFormState&) {
    if (self) self->render();
  });
  scope_.watch(calendarsControllerProvider, [self](const foundation::AsyncValue<QList<Calendar>>& value) {
    if (!self) return;
    const QList<Calendar>* loaded = value.valueOrNull();
    self->parts_->calendars = loaded ? std::optional<QList<Calendar>>(*loaded) : std::nullopt;
    self->render();
  });
  scope_.watch(myWorkspacePermissionsProvider, [self](const foundation::AsyncValue<QSet<QString>>& value) {
    if (!self) return;
    const QSet<QString>* loaded = value.valueOrNull();
    // A failed read counts as no permission, so the defaults need not wait for it for ever.
    if (loaded) {
      self->parts_->permissions = *loaded;
    } else if (value.hasError()) {
      self->parts_->permissions = QSet<QString>();
    } else {
      self->parts_->permissions.reset();
    }
    self->render();
  });
  if (!args_.seed) {
    scope_.watch(eventFormPrefsProvider, [self](const foundation::AsyncValue<EventFormPrefs>& value) {
      if (!self) return;
      const EventFormPrefs* loaded = value.valueOrNull();
      self->parts_->prefsLoading = value.isLoading() && !loaded;
      if (loaded) {
        self->parts_->prefs = *loaded;
      } else if (value.hasError()) {
        self->parts_->prefs = EventFormPrefs{};
      }
      self->render();
    });
  }
  scope_.watch(daDataSuggestControllerProvider, [self](const DaDataSuggestState& state) {
    if (!self) return;
    self->parts_->suggestions->setSuggestions(state.activeTarget == DaDataSuggestTarget::address
                                                  ? state.addresses
                                                  : QList<api::DaDataAddressSuggestion>{});
  });
  // Suggestions an earlier form left behind are not this form's.
  QTimer::singleShot(0, this, [self] {
    if (self) self->scope_.read(daDataSuggestControllerProvider.notifier())->dismiss();
  });
}

// The fields go before the texts they are bound to.
EventFormScreen::~EventFormScreen() {
  delete parts_->titleField;
  delete parts_->locationField;
  delete parts_->descriptionField;
}

std::shared_ptr<EventFormController> EventFormScreen::controller() const {
  return scope_.read(eventFormControllerProvider(args_).notifier());
}

void EventFormScreen::build() {
  auto* bar = buildBar();
  auto* bodyHolder = new QWidget(this);
  parts_->body = new QStackedLayout(bodyHolder);
  parts_->emptyState = new NoWritableCalendarsEmptyState(
      CalendarFormStrings::of(this).calendarFormNoWritableCalendars(), bodyHolder);
  parts_->body->addWidget(parts_->emptyState);

  const ScrollPage page = makeScrollPage(bodyHolder, {.maxWidth = kFormMaxWidth, .spacing = 8});
  page.area->setObjectName(u"calendar-event-form-body"_s);
  parts_->formPage = page.area;
  parts_->body->addWidget(page.area);
  QWidget* column = page.column;
  parts_->column = column;
  QVBoxLayout* form = page.layout;
  parts_->formLayout = form;

  addPresetsStrip(form, column);
  addTextFields(form, column);
  addWhenSection(form, column);
  addRepeatSection(form, column);
  addRemindersSection(form, column);
  addCalendarSection(form, column);
  addAudienceSection(form, column);
  parts_->submitError = new EventFormErrorSlot(u"calendar-event-submit-error"_s, column);
  form->addWidget(parts_->submitError);
  form->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(bodyHolder, 1);
}

// The bar: the title, back (the close action when there is one) and the submit button.
HalvorenAppBar* EventFormScreen::buildBar() {
  const CalendarFormStrings s = CalendarFormStrings::of(this);
  QPointer<EventFormScreen> self(this);
  auto* bar = new HalvorenAppBar(this);
  bar->topBar()->setTitle(isCreate() ? s.calendarFormNewTitle() : s.calendarFormEditTitle());
  bar->topBar()->setOnBack([self] {
    if (!self) return;
    if (self->onClose_) {
      self->onClose_(nullptr);
      return;
    }
    foundation::spawn(BackNavigation::popOrGo(self->container_, self, kCalendarLocation), kEventFormArea);
  });
  parts_->submit = new AuthTopBarCheckButton(isCreate() ? s.calendarFormCreate() : s.calendarFormSave());
  parts_->submit->setObjectName(u"calendar-event-submit"_s);
  bar->topBar()->setTrailing(parts_->submit);
  return bar;
}

// The presets strip under its header, both hidden until there is something to offer.
void EventFormScreen::addPresetsStrip(QVBoxLayout* form, QWidget* column) {
  const CalendarFormStrings s = CalendarFormStrings::of(this);
  parts_->presetsHeader = new EventFormSectionHeader(s.calendarFormTemplates(), column);
  parts_->presetsHeader->hide();
  form->addWidget(parts_->presetsHeader);
  parts_->presetsStrip = makeTransparentScrollArea(column);
  parts_->presetsStrip->setObjectName(u"calendar-presets-strip"_s);
  parts_->presetsStrip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  parts_->presetsStrip->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  parts_->presetsStrip->hide();
  form->addWidget(parts_->presetsStrip);
}

// Title, location with its address suggestions, and description.
void EventFormScreen::addTextFields(QVBoxLayout* form, QWidget* column) {
  const CalendarFormStrings s = CalendarFormStrings::of(this);
  QPointer<EventFormScreen> self(this);
  parts_->titleField = new HalvorenTextField(s.calendarFormTitle(), &parts_->title, column);
  parts_->titleField->setObjectName(u"calendar-event-title"_s);
  parts_->titleField->setAutofocus(isCreate());
  parts_->titleField->setOnChanged([self](const QString& text) {
    if (self) self->controller()->setTitle(text);
  });
  form->addWidget(parts_->titleField);

  parts_->locationField = new HalvorenTextField(s.calendarFormLocation(), &parts_->location, column);
  parts_->locationField->setObjectName(u"calendar-event-location"_s);
  parts_->locationField->setOnChanged([self](const QString& text) {
    if (!self) return;
    self->controller()->setLocation(text);
    self->scope_.read(daDataSuggestControllerProvider.notifier())->onAddressQueryChanged(text);
  });
  form->addWidget(parts_->locationField);

  parts_->suggestions = new DaDataAddressSuggestions(column);
  parts_->suggestions->setObjectName(u"calendar-event-location-suggestions"_s);
  parts_->suggestions->setOnSelect([self](const api::DaDataAddressSuggestion& chosen) {
    if (!self) return;
    self->parts_->location.setText(chosen.value);
    self->controller()->setLocation(chosen.value);
    self->scope_.read(daDataSuggestControllerProvider.notifier())->dismiss();
  });
  form->addWidget(parts_->suggestions);

  parts_->descriptionField = new HalvorenTextField(s.calendarFormDescription(), &parts_->description, column);
  parts_->descriptionField->setObjectName(u"calendar-event-description"_s);
  parts_->descriptionField->setMinLines(3);
  parts_->descriptionField->setMaxLines(5);
  parts_->descriptionField->setOnChanged([self](const QString& text) {
    if (self) self->controller()->setDescription(text);
  });
  form->addWidget(parts_->descriptionField);
}

// When: all day, date, start, end and end date, the all-day hint and the end's error.
void EventFormScreen::addWhenSection(QVBoxLayout* form, QWidget* column) {
  const CalendarFormStrings s = CalendarFormStrings::of(this);
  QPointer<EventFormScreen> self(this);
  form->addSpacing(8);
  form->addWidget(new EventFormSectionHeader(s.calendarFormWhen(), column));
  auto* allDayRow = new HalvorenFormRow(s.calendarFormAllDay());
  allDayRow->setObjectName(u"calendar-event-all-day-row"_s);
  parts_->allDaySwitch = new HalvorenSwitch(HalvorenSwitch::Size::compact);
  parts_->allDaySwitch->setObjectName(u"calendar-event-all-day"_s);
  parts_->allDaySwitch->setOnChanged([self](bool on) {
    if (self) self->controller()->setAllDay(on);
  });
  allDayRow->setValueWidget(parts_->allDaySwitch);
  // A row without any callback disables what it holds; this one keeps its switch live and does nothing itself.
  allDayRow->setOnLongPress([] {});

  const auto pickerRow = [self](const QString& title, const QString& key, KitLabel*& value,
                                QCoro::Task<> (EventFormScreen::*pick)()) {
    auto* row = new HalvorenFormRow(title);
    row->setObjectName(key);
    value = valueLabel(key + u"-value"_s);
    row->setValueWidget(value);
    row->setFlexibleValue(true);
    row->setOnTap([self, pick] {
      if (self) foundation::spawn(((*self).*pick)(), kEventFormArea);
    });
    return row;
  };
  parts_->dateRow = pickerRow(s.calendarFormDate(), u"calendar-event-date"_s, parts_->dateValue,
                              &EventFormScreen::pickDate);
  parts_->startRow = pickerRow(s.calendarFormStarts(), u"calendar-event-start"_s, parts_->startValue,
                               &EventFormScreen::pickStart);
  parts_->endRow =
      pickerRow(s.calendarFormEnds(), u"calendar-event-end"_s, parts_->endValue, &EventFormScreen::pickEnd);
  parts_->endDateRow = pickerRow(s.calendarFormEndDate(), u"calendar-event-end-date"_s, parts_->endDateValue,
                                 &EventFormScreen::pickEndDate);
  form->addWidget(new HalvorenFormCard(
      {allDayRow, parts_->dateRow, parts_->startRow, parts_->endRow, parts_->endDateRow}, column));
  auto* hint = new KitLabel(s.calendarFormAllDayHint(), TextStyles::footnote, secondary(), column);
  hint->setObjectName(u"calendar-event-all-day-hint"_s);
  hint->setMaxLines(0);
  auto* hintHolder = new QWidget(column);
  auto* hintLayout = new QHBoxLayout(hintHolder);
  hintLayout->setContentsMargins(16, 0, 16, 0);
  hintLayout->addWidget(hint);
  parts_->allDayHint = hintHolder;
  form->addWidget(hintHolder);
  parts_->endError = new EventFormErrorSlot(u"calendar-event-end-error"_s, column);
  form->addWidget(parts_->endError);
}

// Repeat: the row that opens the repeat sheet and the weekdays' error.
void EventFormScreen::addRepeatSection(QVBoxLayout* form, QWidget* column) {
  const CalendarFormStrings s = CalendarFormStrings::of(this);
  QPointer<EventFormScreen> self(this);
  form->addSpacing(8);
  form->addWidget(new EventFormSectionHeader(s.calendarFormRepeatHeader(), column));
  auto* repeatRow = new HalvorenFormRow(s.calendarFormRepeatRow());
  repeatRow->setObjectName(u"calendar-event-repeat"_s);
  parts_->repeatValue = valueLabel(u"calendar-event-repeat-value"_s);
  repeatRow->setValueWidget(parts_->repeatValue);
  repeatRow->setFlexibleValue(true);
  repeatRow->setChevron(true);
  repeatRow->setOnTap([self] {
    if (self) foundation::spawn(showEventRepeatSheet(self->container_, self, self->args_), kEventFormArea);
  });
  form->addWidget(new HalvorenFormCard({repeatRow}, column));
  parts_->weekdaysError = new EventFormErrorSlot(u"calendar-event-weekdays-error"_s, column);
  form->addWidget(parts_->weekdaysError);
}

void EventFormScreen::addCalendarSection(QVBoxLayout* form, QWidget* column) {
  const CalendarFormStrings s = CalendarFormStrings::of(this);
  form->addSpacing(8);
  form->addWidget(new EventFormSectionHeader(s.calendarFormCalendar(), column));
  parts_->calendarRow = new HalvorenFormRow(s.calendarFormCalendar());
  parts_->calendarRow->setObjectName(u"calendar-event-calendar-picker"_s);
  parts_->calendarDot = new CalendarColorDot(QColor());
  parts_->calendarRow->setLeading(parts_->calendarDot);
  parts_->calendarValue = valueLabel(u"calendar-event-calendar-value"_s);
  parts_->calendarRow->setValueWidget(parts_->calendarValue);
  parts_->calendarRow->setFlexibleValue(true);
  form->addWidget(new HalvorenFormCard({parts_->calendarRow}, column));
}

void EventFormScreen::addAudienceSection(QVBoxLayout* form, QWidget* column) {
  const CalendarFormStrings s = CalendarFormStrings::of(this);
  QPointer<EventFormScreen> self(this);
  form->addSpacing(8);
  form->addWidget(new EventFormSectionHeader(s.calendarFormAudience(), column));
  auto* audienceRow = new HalvorenFormRow(s.calendarFormAudience());
  audienceRow->setObjectName(u"calendar-event-audience"_s);
  parts_->audienceValue = valueLabel(u"calendar-event-audience-value"_s);
  audienceRow->setValueWidget(parts_->audienceValue);
  audienceRow->setFlexibleValue(true);
  audienceRow->setChevron(true);
  audienceRow->setOnTap([self] {
    if (self) foundation::spawn(showEventAudienceSheet(self->container_, self, self->args_), kEventFormArea);
  });
  form->addWidget(new HalvorenFormCard({audienceRow}, column));
}

QList<Calendar> EventFormScreen::writableCalendars() const {
  QList<Calendar> writable;
  if (!parts_->calendars) return writable;
  const QSet<QString> permissions = parts_->permissions.value_or(QSet<QString>());
  for (const Calendar& calendar : *parts_->calendars) {
    if (!calendar.isArchived && canCreateEventIn(calendar, permissions)) writable.append(calendar);
  }
  return writable;
}

void EventFormScreen::render() {
  const CalendarFormStrings s = CalendarFormStrings::of(this);
  const CalendarSheetsStrings texts = CalendarSheetsStrings::of(this);
  const QString localeName = textsLocaleName(this);
  QPointer<EventFormScreen> self(this);
  const std::shared_ptr<EventFormController> controller = this->controller();
  const EventFormState& state = controller->state();
  const QList<Calendar> writable = writableCalendars();

  // Frame: the empty state only for a new event with nowhere to put it.
  const bool empty = isCreate() && writable.isEmpty();
  parts_->body->setCurrentWidget(empty ? parts_->emptyState : parts_->formPage);
  const bool canSubmit = !state.submitting && !(isCreate() && writable.isEmpty());
  parts_->submit->setOnTap(canSubmit ? std::function<void()>([self] {
    if (self) foundation::spawn(runSubmit(self), kEventFormArea);
  })
                                     : std::function<void()>());

  // Presets: a plain create form with loaded preferences that name a writable calendar.
  renderPresets(writable);
  if (!args_.seed) maybeApplyDefaults();

  parts_->titleField->setErrorText(state.titleError);

  // When.
  const SkeletonDateFormat dateFormat(u"yMMMMd"_s, localeName);
  const SkeletonDateFormat timeFormat(u"Hm"_s, localeName);
  const auto timeText = [&](const QTime& time) {
    return timeFormat.format(QDateTime(QDate(2000, 1, 1), time));
  };
  parts_->allDaySwitch->setOn(state.allDay);
  parts_->dateValue->setText(dateFormat.format(state.day.date()));
  parts_->startRow->setVisible(!state.allDay);
  parts_->endRow->setVisible(!state.allDay);
  parts_->startValue->setText(timeText(state.startTime));
  parts_->endValue->setText(state.endTime ? timeText(*state.endTime) : s.calendarFormNotSet());
  parts_->endDateRow->setVisible(state.allDay || state.endTime.has_value());
  parts_->endDateValue->setText(dateFormat.format(state.effectiveEndDay().date()));
  parts_->allDayHint->setVisible(state.allDay);
  parts_->endError->setMessage(state.endError);

  parts_->repeatValue->setText(repeatOptionSummary(texts, state));
  parts_->weekdaysError->setMessage(state.weekdaysError);

  renderReminders(state.reminderOffsets);

  // Calendar: the full list finds the current one, archived and read-only ones included.
  const Calendar* current = nullptr;
  if (parts_->calendars && state.calendarId) {
    for (const Calendar& calendar : *parts_->calendars) {
      if (calendar.id == *state.calendarId) {
        current = &calendar;
        break;
      }
    }
  }
  parts_->calendarDot->setVisible(current != nullptr);
  if (current) parts_->calendarDot->setColor(current->color());
  parts_->calendarValue->setText(current ? current->name : s.calendarFormPickCalendar());
  const bool pickable = isCreate() && !writable.isEmpty();
  parts_->calendarRow->setChevron(pickable);
  parts_->calendarRow->setOnTap(pickable ? std::function<void()>([self] {
    if (self) foundation::spawn(self->pickCalendar(), kEventFormArea);
  })
                                         : std::function<void()>());

  parts_->audienceValue->setText(audienceSummary(state.audience));
  parts_->submitError->setMessage(state.submitError);
}

QString EventFormScreen::localeName() const { return textsLocaleName(this); }

QCoro::Task<> EventFormScreen::submit() { co_await runSubmit(QPointer<EventFormScreen>(this)); }

QCoro::Task<> EventFormScreen::runSubmit(QPointer<EventFormScreen> self) {
  if (!self) co_return;
  const CalendarFormStrings s = CalendarFormStrings::of(self);
  std::shared_ptr<EventFormController> controller = self->controller();
  const QString endBefore = s.calendarFormEndBeforeStart();
  const QString saveFailed = s.calendarFormSaveFailed();
  const QString titleMissing = s.calendarFormTitleMissing();
  const QString weekdaysMissing = s.calendarFormWeekdaysMissing();
  std::optional<CalendarEventDetail> saved =
      co_await controller->submit(endBefore, saveFailed, titleMissing, weekdaysMissing);
  if (!self) co_return;
  if (!saved) {
    if (const std::optional<QString>& message = controller->state().submitError) {
      showAppToast(self, *message, {.kind = FeedbackKind::error});
    }
    co_return;
  }
  self->finishWith(*saved);
}

void EventFormScreen::finishWith(const CalendarEventDetail& saved) {
  if (onClose_) {
    onClose_(&saved);
    return;
  }
  const std::any result(saved);
  if (PaneNavigatorController* pane = PaneNavigatorScope::maybeOf(this); pane && pane->depth() > 0) {
    pane->maybePop(result);
    return;
  }
  const std::shared_ptr<foundation::Router> router = scope_.read(appRouterProvider);
  if (!router) return;
  if (router->canPop()) {
    router->pop(result);
  } else {
    router->go(kCalendarLocation);
  }
}

}  // namespace halvoren
