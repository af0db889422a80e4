#include "app/features/calendar/form/event_form_screen.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/navigation/panes/pane_navigator_controller.h"
#include "app/core/navigation/panes/pane_navigator_scope.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/calendar/halvoren_date_picker_sheet.h"
#include "app/core/ui/common/compact_adaptive_switch.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/feedback/feedback_inline.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/inputs/text_editing_controller.h"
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
#include "app/features/calendar/form/event_form_texts.h"
#include "app/features/calendar/form_sheets/event_audience_sheet.h"
#include "app/features/calendar/form_sheets/event_calendar_picker_sheet.h"
#include "app/features/calendar/form_sheets/event_form_sheet_texts.h"
#include "app/features/calendar/form_sheets/event_reminder_sheet.h"
#include "app/features/calendar/form_sheets/event_repeat_sheet.h"
#include "app/features/calendar/widgets/calendar_color_dot.h"
#include "app/features/calendar/widgets/event_form_section_header.h"
#include "app/features/contacts/application/dadata_suggest_controller.h"
#include "app/features/groups/application/groups_list_controller.h"
#include "app/features/membership/application/my_workspaces_providers.h"
#include "app/features/ministries/application/ministries_list_controller.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/calendar_form_strings.h"
#include "app/l10n/skeleton_date_format.h"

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

const QString kArea = u"[EventForm]"_s;
const QString kCalendarLocation = u"/calendar"_s;
constexpr int kFormMaxWidth = 480;
constexpr int kMaxReminders = 3;
constexpr char32_t kEmptyGlyph = 0xE10A;     // calendar-blank
constexpr char32_t kLastUsedGlyph = 0xE094;  // arrows-clockwise
constexpr char32_t kTemplateGlyph = 0xE108;  // calendar
constexpr char32_t kRemoveGlyph = Icons::xCircle;

KitLabel::ColorOf secondary() {
  return [](const QWidget* w) { return kitColors(w).labelSecondary; };
}

// A block that shows one inline error message, hidden without one.
class ErrorSlot : public QWidget {
 public:
  ErrorSlot(const QString& key, QWidget* parent) : QWidget(parent), key_(key) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 0, 16, 0);
    hide();
  }
  void setMessage(const std::optional<QString>& message) {
    if (message == message_) return;
    message_ = message;
    delete line_;
    line_ = nullptr;
    if (message_) {
      line_ = new FeedbackInline(FeedbackKind::error, *message_, this);
      line_->setObjectName(key_);
      line_->setAccessibleName(*message_);
      layout()->addWidget(line_);
    }
    setVisible(message_.has_value());
  }

 private:
  QString key_;
  std::optional<QString> message_;
  FeedbackInline* line_ = nullptr;
};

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

// One chip of the presets strip: an icon, the title and a smaller meta line, at most 220 px wide.
class PresetChip : public TapTarget {
 public:
  PresetChip(char32_t glyph, const QString& title, const QString& meta, QWidget* parent = nullptr)
      : TapTarget(parent), glyph_(glyph) {
    setMaximumWidth(220);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 8, 14, 8);
    layout->setSpacing(8);
    auto* icon = new QWidget(this);
    icon->setFixedSize(20, 20);
    icon_ = icon;
    layout->addWidget(icon, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* titleLabel = new KitLabel(
        title, TextStyles::calloutSemibold, [](const QWidget* w) { return kitColors(w).labelPrimary; }, this);
    titleLabel->setMaxLines(1);
    texts->addWidget(titleLabel);
    if (!meta.isEmpty()) {
      auto* metaLabel = new KitLabel(meta, TextStyles::caption, secondary(), this);
      metaLabel->setMaxLines(1);
      texts->addWidget(metaLabel);
    }
    layout->addLayout(texts, 1);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const HalvorenColors c = colors(this);
    p.setPen(QPen(c.border, 1));
    p.setBrush(c.card);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    paintIcon(p, QRectF(icon_->geometry()), glyph_, 18, c.accent);
  }

 private:
  char32_t glyph_;
  QWidget* icon_ = nullptr;
};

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

foundation::DateTime timeSeed(const QTime& time) {
  return foundation::DateTime::local(2000, 1, 1, time.hour(), time.minute());
}

QTime timeOfPick(const foundation::DateTime& picked) { return QTime(picked.hour(), picked.minute()); }

}  // namespace

struct EventFormScreen::Parts {
  TextEditingController title;
  TextEditingController location;
  TextEditingController description;
  HalvorenTextField* titleField = nullptr;
  HalvorenTextField* locationField = nullptr;
  HalvorenTextField* descriptionField = nullptr;
  DaDataAddressSuggestions* suggestions = nullptr;
  AuthTopBarCheckButton* submit = nullptr;
  QStackedLayout* body = nullptr;
  QWidget* emptyState = nullptr;
  QWidget* formPage = nullptr;
  QVBoxLayout* formLayout = nullptr;
  QWidget* column = nullptr;

  EventFormSectionHeader* presetsHeader = nullptr;
  QScrollArea* presetsStrip = nullptr;
  QString presetsSignature;

  CompactAdaptiveSwitch* allDaySwitch = nullptr;
  HalvorenFormRow* dateRow = nullptr;
  HalvorenFormRow* startRow = nullptr;
  HalvorenFormRow* endRow = nullptr;
  HalvorenFormRow* endDateRow = nullptr;
  KitLabel* dateValue = nullptr;
  KitLabel* startValue = nullptr;
  KitLabel* endValue = nullptr;
  KitLabel* endDateValue = nullptr;
  QWidget* allDayHint = nullptr;
  ErrorSlot* endError = nullptr;

  KitLabel* repeatValue = nullptr;
  ErrorSlot* weekdaysError = nullptr;

  QWidget* remindersHolder = nullptr;
  QWidget* remindersCard = nullptr;
  QList<int> shownOffsets;
  bool remindersBuilt = false;

  HalvorenFormRow* calendarRow = nullptr;
  CalendarColorDot* calendarDot = nullptr;
  KitLabel* calendarValue = nullptr;

  KitLabel* audienceValue = nullptr;
  ErrorSlot* submitError = nullptr;

  // What the screen last saw of the lists it reads; none while not loaded.
  std::optional<QList<Calendar>> calendars;
  std::optional<QSet<QString>> permissions;
  bool prefsLoading = true;
  std::optional<EventFormPrefs> prefs;
  std::optional<QList<NamedAudience>> audiences;
  std::optional<QList<Ministry>> ministries;
  std::optional<QList<SmallGroup>> groups;
  bool watchingAudienceLists = false;
  bool defaultsScheduled = false;
};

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
    foundation::spawn(BackNavigation::popOrGo(self->container_, self, kCalendarLocation), kArea);
  });
  parts_->submit = new AuthTopBarCheckButton(isCreate() ? s.calendarFormCreate() : s.calendarFormSave());
  parts_->submit->setObjectName(u"calendar-event-submit"_s);
  bar->topBar()->setTrailing(parts_->submit);

  auto* bodyHolder = new QWidget(this);
  parts_->body = new QStackedLayout(bodyHolder);
  parts_->emptyState = new NoWritableCalendarsEmptyState(s.calendarFormNoWritableCalendars(), bodyHolder);
  parts_->body->addWidget(parts_->emptyState);

  const ScrollPage page = makeScrollPage(bodyHolder, {.maxWidth = kFormMaxWidth, .spacing = 8});
  page.area->setObjectName(u"calendar-event-form-body"_s);
  parts_->formPage = page.area;
  parts_->body->addWidget(page.area);
  QWidget* column = page.column;
  parts_->column = column;
  QVBoxLayout* form = page.layout;
  parts_->formLayout = form;

  parts_->presetsHeader = new EventFormSectionHeader(s.calendarFormTemplates(), column);
  parts_->presetsHeader->hide();
  form->addWidget(parts_->presetsHeader);
  parts_->presetsStrip = new QScrollArea(column);
  parts_->presetsStrip->setObjectName(u"calendar-presets-strip"_s);
  parts_->presetsStrip->setFrameShape(QFrame::NoFrame);
  parts_->presetsStrip->setWidgetResizable(true);
  parts_->presetsStrip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  parts_->presetsStrip->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  parts_->presetsStrip->viewport()->setAutoFillBackground(false);
  parts_->presetsStrip->setStyleSheet(u"QScrollArea { background: transparent; }"_s);
  parts_->presetsStrip->hide();
  form->addWidget(parts_->presetsStrip);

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

  // When.
  form->addSpacing(8);
  form->addWidget(new EventFormSectionHeader(s.calendarFormWhen(), column));
  auto* allDayRow = new HalvorenFormRow(s.calendarFormAllDay());
  allDayRow->setObjectName(u"calendar-event-all-day-row"_s);
  parts_->allDaySwitch = new CompactAdaptiveSwitch;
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
      if (self) foundation::spawn(((*self).*pick)(), kArea);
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
  parts_->endError = new ErrorSlot(u"calendar-event-end-error"_s, column);
  form->addWidget(parts_->endError);

  // Repeat.
  form->addSpacing(8);
  form->addWidget(new EventFormSectionHeader(s.calendarFormRepeatHeader(), column));
  auto* repeatRow = new HalvorenFormRow(s.calendarFormRepeatRow());
  repeatRow->setObjectName(u"calendar-event-repeat"_s);
  parts_->repeatValue = valueLabel(u"calendar-event-repeat-value"_s);
  repeatRow->setValueWidget(parts_->repeatValue);
  repeatRow->setFlexibleValue(true);
  repeatRow->setChevron(true);
  repeatRow->setOnTap([self] {
    if (self) foundation::spawn(showEventRepeatSheet(self->container_, self, self->args_), kArea);
  });
  form->addWidget(new HalvorenFormCard({repeatRow}, column));
  parts_->weekdaysError = new ErrorSlot(u"calendar-event-weekdays-error"_s, column);
  form->addWidget(parts_->weekdaysError);

  // Reminders: the card is made again whenever the offsets change.
  form->addSpacing(8);
  form->addWidget(new EventFormSectionHeader(s.calendarFormReminders(), column));
  parts_->remindersHolder = new QWidget(column);
  auto* remindersLayout = new QVBoxLayout(parts_->remindersHolder);
  remindersLayout->setContentsMargins(0, 0, 0, 0);
  form->addWidget(parts_->remindersHolder);

  // Calendar.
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

  // Audience.
  form->addSpacing(8);
  form->addWidget(new EventFormSectionHeader(s.calendarFormAudience(), column));
  auto* audienceRow = new HalvorenFormRow(s.calendarFormAudience());
  audienceRow->setObjectName(u"calendar-event-audience"_s);
  parts_->audienceValue = valueLabel(u"calendar-event-audience-value"_s);
  audienceRow->setValueWidget(parts_->audienceValue);
  audienceRow->setFlexibleValue(true);
  audienceRow->setChevron(true);
  audienceRow->setOnTap([self] {
    if (self) foundation::spawn(showEventAudienceSheet(self->container_, self, self->args_), kArea);
  });
  form->addWidget(new HalvorenFormCard({audienceRow}, column));

  parts_->submitError = new ErrorSlot(u"calendar-event-submit-error"_s, column);
  form->addWidget(parts_->submitError);
  form->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(bodyHolder, 1);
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
  const AppLocalizations& texts = AppLocalizations::of(this);
  const QString localeName = texts.localeName();
  QPointer<EventFormScreen> self(this);
  const std::shared_ptr<EventFormController> controller = this->controller();
  const EventFormState& state = controller->state();
  const QList<Calendar> writable = writableCalendars();

  // Frame: the empty state only for a new event with nowhere to put it.
  const bool empty = isCreate() && writable.isEmpty();
  parts_->body->setCurrentWidget(empty ? parts_->emptyState : parts_->formPage);
  const bool canSubmit = !state.submitting && !(isCreate() && writable.isEmpty());
  parts_->submit->setOnTap(canSubmit ? std::function<void()>([self] {
    if (self) foundation::spawn(runSubmit(self), kArea);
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
    if (self) foundation::spawn(self->pickCalendar(), kArea);
  })
                                         : std::function<void()>());

  parts_->audienceValue->setText(audienceSummary(state.audience));
  parts_->submitError->setMessage(state.submitError);
}

void EventFormScreen::renderPresets(const QList<Calendar>& writable) {
  const CalendarFormStrings s = CalendarFormStrings::of(this);
  const bool plainCreate = !args_.seed;
  QHash<qint64, QString> names;
  for (const Calendar& calendar : writable) names.insert(calendar.id, calendar.name);
  const EventFormPrefs prefs = plainCreate && parts_->prefs ? *parts_->prefs : EventFormPrefs{};
  const bool lastUsed = prefs.lastUsed && names.contains(prefs.lastUsed->calendarId);
  QList<int> templates;
  for (int i = 0; i < prefs.templates.size(); ++i) {
    if (names.contains(prefs.templates.at(i).calendarId)) templates.append(i);
  }
  const bool show = plainCreate && (lastUsed || !templates.isEmpty());

  // Rebuilt only when what it shows changes, so that a tap on a chip is not lost to a rebuild.
  QStringList signatureParts{QString::number(show), localeName()};
  if (lastUsed)
    signatureParts << eventFormPresetMeta(s, prefs.lastUsed->durationMinutes, std::nullopt, false,
                                          names.value(prefs.lastUsed->calendarId), localeName());
  for (int i : templates) {
    const EventFormTemplate& t = prefs.templates.at(i);
    signatureParts << t.title
                   << eventFormPresetMeta(s, t.durationMinutes, t.startMinutesOfDay, t.allDay,
                                          names.value(t.calendarId), localeName());
  }
  const QString signature = signatureParts.join(QChar(0x1F));
  if (signature == parts_->presetsSignature) return;
  parts_->presetsSignature = signature;

  parts_->presetsHeader->setVisible(show);
  parts_->presetsStrip->setVisible(show);
  auto* strip = new QWidget;
  strip->setAutoFillBackground(false);
  auto* row = new QHBoxLayout(strip);
  row->setContentsMargins(0, 2, 0, 6);
  row->setSpacing(8);
  QPointer<EventFormScreen> self(this);
  if (lastUsed) {
    auto* chip = new PresetChip(kLastUsedGlyph, s.calendarFormLikeLastTime(),
                                eventFormPresetMeta(s, prefs.lastUsed->durationMinutes, std::nullopt, false,
                                                    names.value(prefs.lastUsed->calendarId), localeName()),
                                strip);
    chip->setObjectName(u"calendar-preset-last-used"_s);
    const EventLastUsed choice = *prefs.lastUsed;
    chip->setOnTap([self, choice] {
      if (self) self->controller()->applyLastUsed(choice);
    });
    row->addWidget(chip);
  }
  for (int shown = 0; shown < templates.size(); ++shown) {
    const EventFormTemplate t = prefs.templates.at(templates.at(shown));
    auto* chip = new PresetChip(kTemplateGlyph, t.title,
                                eventFormPresetMeta(s, t.durationMinutes, t.startMinutesOfDay, t.allDay,
                                                    names.value(t.calendarId), localeName()),
                                strip);
    chip->setObjectName(u"calendar-preset-template-"_s + QString::number(shown));
    chip->setOnTap([self, t] {
      if (self) self->applyTemplate(t);
    });
    row->addWidget(chip);
  }
  row->addStretch(1);
  parts_->presetsStrip->setWidget(strip);
  parts_->presetsStrip->setFixedHeight(show ? strip->sizeHint().height() + 10 : 0);
}

void EventFormScreen::renderReminders(const QList<int>& offsets) {
  if (parts_->remindersBuilt && offsets == parts_->shownOffsets) return;
  parts_->remindersBuilt = true;
  parts_->shownOffsets = offsets;
  const CalendarFormStrings s = CalendarFormStrings::of(this);
  const AppLocalizations& texts = AppLocalizations::of(this);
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
                        kArea);
    });
    rows.append(add);
  }
  delete parts_->remindersCard;
  parts_->remindersCard = new HalvorenFormCard(rows, parts_->remindersHolder);
  parts_->remindersHolder->layout()->addWidget(parts_->remindersCard);
}

QString EventFormScreen::audienceSummary(const EventAudience& audience) {
  const CalendarFormStrings s = CalendarFormStrings::of(this);
  const QString dash = u" — "_s;
  if (audience.isNone()) return s.calendarFormAudienceNone();
  if (!audience.as<EventAudienceCustom>()) watchAudienceLists();
  if (const auto* named = audience.as<EventAudienceNamed>()) {
    std::optional<QString> name = named->name;
    if (!name && parts_->audiences) {
      for (const NamedAudience& a : *parts_->audiences) {
        if (a.id == named->audienceId) name = a.name;
      }
    }
    if (name) return *name + dash + s.calendarFormAudienceNamedKind();
  }
  if (const auto* collective = audience.as<EventAudienceCollective>()) {
    const bool ministry = collective->ownerType == u"MINISTRY"_s;
    std::optional<QString> name = collective->name;
    if (!name && ministry && parts_->ministries) {
      for (const Ministry& m : *parts_->ministries) {
        if (m.id == collective->ownerId) name = m.name;
      }
    }
    if (!name && !ministry && parts_->groups) {
      for (const SmallGroup& g : *parts_->groups) {
        if (g.id == collective->ownerId) name = g.name;
      }
    }
    if (name) {
      return *name + dash +
             (ministry ? s.calendarFormAudienceMinistryKind() : s.calendarFormAudienceGroupKind());
    }
  }
  return s.calendarFormAudienceCustom();
}

void EventFormScreen::watchAudienceLists() {
  if (parts_->watchingAudienceLists) return;
  parts_->watchingAudienceLists = true;
  QPointer<EventFormScreen> self(this);
  // Deferred: a watch fires at once, and this runs inside a render.
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    self->scope_.watch(
        workspaceAudiencesProvider, [self](const foundation::AsyncValue<QList<NamedAudience>>& v) {
          if (!self) return;
          const QList<NamedAudience>* loaded = v.valueOrNull();
          self->parts_->audiences = loaded ? std::optional<QList<NamedAudience>>(*loaded) : std::nullopt;
          self->render();
        });
    self->scope_.watch(
        ministriesListControllerProvider, [self](const foundation::AsyncValue<QList<Ministry>>& v) {
          if (!self) return;
          const QList<Ministry>* loaded = v.valueOrNull();
          self->parts_->ministries = loaded ? std::optional<QList<Ministry>>(*loaded) : std::nullopt;
          self->render();
        });
    self->scope_.watch(
        groupsListControllerProvider, [self](const foundation::AsyncValue<QList<SmallGroup>>& v) {
          if (!self) return;
          const QList<SmallGroup>* loaded = v.valueOrNull();
          self->parts_->groups = loaded ? std::optional<QList<SmallGroup>>(*loaded) : std::nullopt;
          self->render();
        });
  });
}

void EventFormScreen::maybeApplyDefaults() {
  if (controller()->state().prefillApplied || parts_->defaultsScheduled) return;
  if (parts_->prefsLoading || !parts_->prefs || !parts_->calendars || !parts_->permissions) return;
  parts_->defaultsScheduled = true;
  QPointer<EventFormScreen> self(this);
  // After the frame, never inside a render; the controller applies them once whatever is scheduled.
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    self->parts_->defaultsScheduled = false;
    QList<qint64> ids;
    for (const Calendar& calendar : self->writableCalendars()) ids.append(calendar.id);
    self->controller()->applyCreateDefaults(self->parts_->prefs.value_or(EventFormPrefs{}), ids);
  });
}

void EventFormScreen::applyTemplate(const EventFormTemplate& tmpl) {
  controller()->applyTemplate(tmpl);
  parts_->title.setText(tmpl.title);
  parts_->location.setText(tmpl.location.value_or(QString()));
}

QString EventFormScreen::localeName() const { return AppLocalizations::of(this).localeName(); }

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

QCoro::Task<> EventFormScreen::pickDate() {
  QPointer<EventFormScreen> self(this);
  const CalendarFormStrings s = CalendarFormStrings::of(this);
  const foundation::DateTime now = scope_.read(eventFormClockProvider)();
  const std::optional<foundation::DateTime> minimum = foundation::DateTime::local(now.year() - 1, 1, 1);
  const std::optional<foundation::DateTime> maximum = foundation::DateTime::local(now.year() + 5, 1, 1);
  const foundation::DateTime initial = controller()->state().day;
  const std::optional<QString> title = s.calendarFormDate();
  const std::optional<foundation::DateTime> picked = co_await HalvorenDatePickerSheet::show(
      self, initial, HalvorenDatePickerMode::date, title, minimum, maximum);
  if (!self || !picked) co_return;
  self->controller()->setDay(*picked);
}

QCoro::Task<> EventFormScreen::pickStart() {
  QPointer<EventFormScreen> self(this);
  const CalendarFormStrings s = CalendarFormStrings::of(this);
  const foundation::DateTime initial = timeSeed(controller()->state().startTime);
  const std::optional<QString> title = s.calendarFormStarts();
  const std::optional<foundation::DateTime> picked =
      co_await HalvorenDatePickerSheet::show(self, initial, HalvorenDatePickerMode::time, title);
  if (!self || !picked) co_return;
  self->controller()->setStartTime(timeOfPick(*picked));
}

QCoro::Task<> EventFormScreen::pickEnd() {
  QPointer<EventFormScreen> self(this);
  const CalendarFormStrings s = CalendarFormStrings::of(this);
  const EventFormState& state = controller()->state();
  const foundation::DateTime initial = timeSeed(state.endTime.value_or(state.startTime));
  const std::optional<QString> title = s.calendarFormEnds();
  const std::optional<QString> clear =
      state.endTime ? std::optional<QString>(s.calendarFormRemoveEndTime()) : std::nullopt;
  const std::optional<HalvorenDatePickerResult> picked = co_await HalvorenDatePickerSheet::showClearable(
      self, initial, HalvorenDatePickerMode::time, title, clear);
  if (!self || !picked) co_return;
  if (const auto* value = std::get_if<HalvorenDatePicked>(&*picked)) {
    self->controller()->setEndTime(timeOfPick(value->value));
  } else {
    self->controller()->setEndTime(std::nullopt);
  }
}

QCoro::Task<> EventFormScreen::pickEndDate() {
  QPointer<EventFormScreen> self(this);
  const CalendarFormStrings s = CalendarFormStrings::of(this);
  const EventFormState& state = controller()->state();
  const foundation::DateTime now = scope_.read(eventFormClockProvider)();
  const foundation::DateTime endDay = state.effectiveEndDay();
  const foundation::DateTime initial = endDay.isBefore(state.day) ? state.day : endDay;
  const std::optional<foundation::DateTime> minimum = state.day;
  const std::optional<foundation::DateTime> maximum = foundation::DateTime::local(now.year() + 5, 1, 1);
  const std::optional<QString> title = s.calendarFormEndDate();
  const std::optional<foundation::DateTime> picked = co_await HalvorenDatePickerSheet::show(
      self, initial, HalvorenDatePickerMode::date, title, minimum, maximum);
  if (!self || !picked) co_return;
  self->controller()->setEndDay(*picked);
}

QCoro::Task<> EventFormScreen::pickCalendar() {
  QPointer<EventFormScreen> self(this);
  QList<Calendar> offered;
  for (const Calendar& calendar : parts_->calendars.value_or(QList<Calendar>())) {
    if (!calendar.isArchived) offered.append(calendar);
  }
  QSet<qint64> writableIds;
  for (const Calendar& calendar : writableCalendars()) writableIds.insert(calendar.id);
  std::weak_ptr<EventFormController> weak = controller();
  const std::optional<qint64> current = controller()->state().calendarId;
  co_await showEventCalendarPickerSheet(
      self, std::move(offered),
      [weak](qint64 calendarId) {
        if (auto c = weak.lock()) c->setCalendar(calendarId);
      },
      current, std::move(writableIds));
}

}  // namespace halvoren
