#include "app/features/calendar/presentation/detail/event_detail_screen.h"

#include "app/core/config/map_links.h"
#include "app/core/config/maps_config.h"
#include "app/core/deeplink/deep_link_sources.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/badges/my_submission_badge.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/kit_shadow.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/form/settings_icon_tile.h"
#include "app/core/ui/list/pull_to_refresh.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/auth_top_bar_icon_button.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/core/ui/toolbars/screen_pane_accessible.h"
#include "app/core/utils/external_links.h"
#include "app/features/calendar/application/calendar_providers.h"
#include "app/features/calendar/application/calendars_controller.h"
#include "app/features/calendar/application/event_form_controller.h"
#include "app/features/calendar/presentation/detail/event_detail_delete.h"
#include "app/features/calendar/presentation/detail/event_detail_pieces.h"
#include "app/features/calendar/presentation/detail/event_detail_rules.h"
#include "app/features/calendar/presentation/widgets/calendar_color_dot.h"
#include "app/features/calendar/presentation/widgets/calendar_glyphs.h"
#include "app/features/membership/application/my_workspaces_providers.h"
#include "app/l10n/calendar_detail_strings.h"
#include "app/l10n/church_page_strings.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kDetailArea = u"[EventDetail]"_s;
const QString kCreateLocation = u"/calendar/events/create"_s;
constexpr int kColumnWidth = 720;
constexpr TextStyle kTitleStyle{24, QFont::Bold};

using event_detail::GlyphView;
using event_detail::label;
using event_detail::primaryText;
using event_detail::secondaryText;

QWidget* row(std::initializer_list<QWidget*> parts, int spacing = 8) {
  auto* box = new QWidget;
  auto* layout = new QHBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(spacing);
  for (QWidget* part : parts) {
    if (!part) continue;
    part->setParent(box);
    layout->addWidget(part, qobject_cast<KitLabel*>(part) ? 1 : 0, Qt::AlignVCenter);
  }
  return box;
}

QWidget* columnOf(const QList<QWidget*>& parts, int spacing, QMargins margins = {16, 14, 16, 14}) {
  auto* box = new QWidget;
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(margins);
  layout->setSpacing(spacing);
  for (QWidget* part : parts) {
    part->setParent(box);
    layout->addWidget(part);
  }
  return box;
}

// The registration's state as a rounded pill in its colour at 12 % on its own tint.
class StatePill : public QWidget {
 public:
  StatePill(QString text, QString state) : text_(std::move(text)), state_(std::move(state)) {
    setObjectName(u"event-registration-state"_s);
    setFixedSize(sizeHint());
  }
  QString text() const { return text_; }
  QSize sizeHint() const override {
    const QFont font = kitFont(this, TextStyles::footnoteMedium);
    return QSize(int(textWidth(text_, font)) + 20, 24);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor tone = registrationStateColor(this, state_);
    p.fillPath(pillPath(QRectF(rect())), withOpacity(tone, 0.12));
    drawText(p, QRectF(rect()).adjusted(0, 4, 0, 0), text_, kitFont(this, TextStyles::footnoteMedium), tone,
             {.maxLines = 1, .alignment = Qt::AlignHCenter | Qt::AlignTop, .wrap = false});
  }

 private:
  QString text_;
  QString state_;
};

// The place row: a tap searches the place on the outside map service.
class PlaceRow : public TapTarget {
 public:
  PlaceRow(const QString& place, const QString& mapLabel) {
    setObjectName(u"event-open-map"_s);
    setAccessibleName(mapLabel);
    setCursor(Qt::PointingHandCursor);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(10);
    layout->addWidget(new GlyphView(CalendarGlyphs::place, 20, secondaryText()), 0, Qt::AlignTop);
    layout->addWidget(label(place, TextStyles::body, primaryText(), 3), 1);
    layout->addWidget(
        new GlyphView(CalendarGlyphs::map, 20, [](const QWidget* w) { return colors(w).accent; }), 0,
        Qt::AlignVCenter);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paintInk(p, roundedRect(QRectF(rect()), 10));
  }
};

// An action row of the actions and delete cards: a coloured icon tile and a label.
HalvorenFormRow* actionRow(const QString& title, char32_t glyph, QColor tile,
                           std::optional<QColor> titleColor) {
  auto* r = new HalvorenFormRow();
  r->setLeading(new SettingsIconTile(glyph, tile));
  if (titleColor) {
    const QColor color = *titleColor;
    r->setTitleWidget(label(title, TextStyles::body, [color](const QWidget*) { return color; }));
  } else {
    r->setTitle(title);
  }
  return r;
}

}  // namespace

struct EventDetailScreen::Parts {
  foundation::AsyncValue<CalendarEventDetail> event = foundation::AsyncValue<CalendarEventDetail>::loading();
  // The event as its form's last save returned it, while the reload that the save started is on its way or
  // has failed: until then the provider still holds the event as it was before the save.
  std::optional<CalendarEventDetail> saved;
  QList<Calendar> calendars;
  QSet<QString> permissions;
  bool editShown = false;
};

EventDetailScreen::EventDetailScreen(foundation::ProviderContainer& container, EventDetailArgs args,
                                     QWidget* parent)
    : QWidget(parent), scope_(container, this), args_(std::move(args)), parts_(std::make_unique<Parts>()) {
  setObjectName(u"calendar-event-detail"_s);
  setFocusPolicy(Qt::StrongFocus);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  bar_ = new HalvorenAppBar(this);
  column->addWidget(bar_);
  area_ = makeTransparentScrollArea(this);
  auto* pull = new PullToRefresh(this);
  pull->setBody(area_);
  pull->setShortcutScope(this);
  foundation::ProviderContainer* pullContainer = &scope_.container();
  const qint64 eventId = args_.eventId;
  pull->setOnRefresh(PullToRefresh::atOnce(
      [pullContainer, eventId] { pullContainer->invalidate(calendarEventProvider(eventId)); }));
  column->addWidget(pull, 1);

  QPointer<EventDetailScreen> self(this);
  scope_.watch(calendarEventProvider(args_.eventId),
               [self](const foundation::AsyncValue<CalendarEventDetail>& v) {
                 if (!self) return;
                 self->parts_->event = v;
                 if (v.hasValue() && !v.isLoading() && !v.hasError()) self->parts_->saved.reset();
                 self->render();
               });
  scope_.watch(calendarsControllerProvider, [self](const foundation::AsyncValue<QList<Calendar>>& v) {
    if (!self) return;
    // The list counts while it has a value, also while it refreshes.
    self->parts_->calendars = v.valueOrNull() ? *v.valueOrNull() : QList<Calendar>{};
    self->render();
  });
  scope_.watch(myWorkspacePermissionsProvider, [self](const foundation::AsyncValue<QSet<QString>>& v) {
    if (!self) return;
    // Codes that load or failed count as none.
    self->parts_->permissions = v.hasValue() && !v.isLoading() ? *v.valueOrNull() : QSet<QString>{};
    self->render();
  });
}

EventDetailScreen::~EventDetailScreen() = default;

void EventDetailScreen::refresh() { scope_.container().invalidate(calendarEventProvider(args_.eventId)); }

const CalendarEventDetail* EventDetailScreen::currentEvent() const {
  if (parts_->saved) return &*parts_->saved;
  const foundation::AsyncValue<CalendarEventDetail>& value = parts_->event;
  return value.hasError() ? nullptr : value.valueOrNull();
}

QCoro::Task<> EventDetailScreen::openForm(QPointer<EventDetailScreen> self, QString location,
                                          std::any extra) {
  if (!self) co_return;
  const std::any result = co_await adaptivePush(self->scope_.container(), self, location, std::move(extra));
  if (!self) co_return;
  const auto* saved = std::any_cast<CalendarEventDetail>(&result);
  if (!saved || saved->id != self->args_.eventId) co_return;
  // A reload that has already landed holds the save.
  const foundation::AsyncValue<CalendarEventDetail>& value = self->parts_->event;
  if (!value.isLoading() && !value.hasError()) co_return;
  self->parts_->saved = *saved;
  self->render();
}

void EventDetailScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kitColors(this).bgGroupedPrimary);
}

namespace {

// The load failure: an icon, the message and Retry, in the middle of the page.
void addLoadFailed(const ScrollPage& page, const CalendarDetailStrings& s, QPointer<EventDetailScreen> self) {
  auto* icon =
      new GlyphView(CalendarGlyphs::error, 48, [](const QWidget* w) { return kitColors(w).labelTertiary; });
  auto* text = label(s.calendarDetailLoadFailed(), TextStyles::body, secondaryText(), 0);
  text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  auto* retry = new SecondaryButton(s.calendarDetailRetry());
  retry->setObjectName(u"calendar-event-retry"_s);
  retry->setOnPressed([self] {
    if (self) self->refresh();
  });
  page.layout->addStretch(1);
  page.layout->addWidget(icon, 0, Qt::AlignHCenter);
  page.layout->addSpacing(12);
  page.layout->addWidget(text);
  page.layout->addSpacing(16);
  page.layout->addWidget(retry, 0, Qt::AlignHCenter);
  page.layout->addStretch(1);
  page.column->setObjectName(u"calendar-event-error"_s);
}

void addLoading(const ScrollPage& page) {
  auto* spinner = new Spinner;
  spinner->setObjectName(u"calendar-event-loading"_s);
  spinner->setFixedSize(32, 32);
  page.layout->addStretch(1);
  page.layout->addWidget(spinner, 0, Qt::AlignHCenter);
  page.layout->addStretch(1);
}

}  // namespace

void EventDetailScreen::render() {
  const CalendarDetailStrings s = CalendarDetailStrings::of(this);
  AuthTopBar* top = bar_->topBar();
  top->setTitle(s.calendarDetailTitle());
  const EventDetailContext context{this, &scope_.container(), args_.eventId, args_.onClose};
  top->setOnBack([context] { foundation::spawn(leaveEventDetail(context), kDetailArea); });

  const foundation::AsyncValue<CalendarEventDetail>& value = parts_->event;
  const CalendarEventDetail* event = currentEvent();
  const bool manage = event && canManageEvent(parts_->calendars, *event, parts_->permissions);
  showEditButton(manage);
  // Read as the event it shows, not as the bar's "Event", as the keyboard enters it or as it opens beside the
  // calendar; while the event loads, what says the page's title waits for it.
  if (const QString name = event ? event->title : QString(); name != accessibleName())
    setAccessibleName(name);
  setScreenTitlePending(this, !event && !value.hasError());

  const int scrolled = area_->widget() ? area_->verticalScrollBar()->value() : 0;
  ScrollPage page = makeScrollColumn({.maxWidth = kColumnWidth, .margins = {16, 12, 16, 24}, .spacing = 0});
  if (!event && value.hasError()) {
    addLoadFailed(page, s, this);
  } else if (!event) {
    addLoading(page);
  } else {
    const EventOccurrence occurrence = EventOccurrence::of(*event, args_.occurrence);
    addHero(page.layout, *event, occurrence);
    addInfo(page.layout, *event);
    if (event->registration) addRegistration(page.layout, *event);
    if (manage) addManageActions(page.layout, *event, occurrence);
    page.layout->addStretch(1);
  }
  // Built again for each change of the event: the new page takes the old one's place in the Tab order and
  // the keyboard on the old one (Register, a manage action) before that one goes.
  replaceScrollPage(area_, page.page);
  area_->verticalScrollBar()->setValue(scrolled);
}

// The bar's Edit button, made once per change of who may manage, so that a reload does not flash a second one.
void EventDetailScreen::showEditButton(bool manage) {
  if (manage == parts_->editShown) return;
  parts_->editShown = manage;
  AuthTopBarIconButton* edit = nullptr;
  if (manage) {
    const CalendarDetailStrings s = CalendarDetailStrings::of(this);
    QPointer<EventDetailScreen> self(this);
    edit = new AuthTopBarIconButton(CalendarGlyphs::edit, s.calendarDetailEdit());
    edit->setObjectName(u"calendar-event-edit"_s);
    edit->setOnTap([self] {
      if (!self) return;
      // The form starts from the event as this page shows it now.
      const CalendarEventDetail* current = self->currentEvent();
      if (!current) return;
      foundation::spawn(openForm(self, AppRoutes::calendarEventEditPath(current->id), std::any(*current)),
                        kDetailArea);
    });
  }
  bar_->topBar()->setEndIconButton(edit);
}

// The hero card: calendar, title, when, repeat.
void EventDetailScreen::addHero(QVBoxLayout* layout, const CalendarEventDetail& event,
                                const EventOccurrence& occurrence) {
  const CalendarDetailStrings texts = CalendarDetailStrings::of(this);
  const std::optional<Calendar> calendar = calendarOfEvent(parts_->calendars, event);
  QList<QWidget*> hero;
  if (calendar) {
    auto* name = label(calendar->name, TextStyles::footnote, secondaryText());
    name->setObjectName(u"event-calendar-name"_s);
    hero.append(row({new CalendarColorDot(calendar->color()), name}));
  }
  auto* title = label(event.title, kTitleStyle, primaryText(), 0);
  title->setObjectName(u"event-title"_s);
  hero.append(title);
  auto* when = label(eventWhenLine(texts, event, occurrence), TextStyles::callout, primaryText(), 0);
  when->setObjectName(u"event-when"_s);
  hero.append(when);
  if (const std::optional<QString> repeat = eventRepeatLine(texts, event)) {
    auto* repeatText = label(*repeat, TextStyles::callout, secondaryText(), 0);
    repeatText->setObjectName(u"event-repeat"_s);
    hero.append(row({new GlyphView(CalendarGlyphs::repeat, 18, secondaryText()), repeatText}));
  }
  auto* heroCard = new HalvorenFormCard({columnOf(hero, 8)});
  heroCard->setObjectName(u"event-hero-card"_s);
  layout->addWidget(heroCard);
}

// The info card: place and description, when the event has either.
void EventDetailScreen::addInfo(QVBoxLayout* layout, const CalendarEventDetail& event) {
  const QString place = event.location.value_or(QString()).trimmed();
  const QString description = event.description.value_or(QString()).trimmed();
  if (place.isEmpty() && description.isEmpty()) return;
  const CalendarDetailStrings s = CalendarDetailStrings::of(this);
  QPointer<EventDetailScreen> self(this);
  QList<QWidget*> info;
  if (!place.isEmpty()) {
    auto* placeRow = new PlaceRow(place, s.calendarDetailOpenMap());
    const QString failed = s.calendarDetailMapFailed();
    placeRow->setOnTap([self, place, failed] {
      if (!self) return;
      foundation::ProviderContainer& c = self->scope_.container();
      bool opened = false;
      try {
        const QUrl url = yandexSearchUrl(c.read(yandexMapsOriginProvider), place);
        opened = c.read(deepLinkExternalLinksProvider)->openServerLink(url);
      } catch (const std::exception&) {
        opened = false;
      }
      if (!opened && self) showAppToast(self, failed, {.kind = FeedbackKind::error});
    });
    info.append(placeRow);
  }
  if (!description.isEmpty()) {
    auto* text = label(description, TextStyles::body, primaryText(), 0);
    text->setObjectName(u"event-description"_s);
    info.append(text);
  }
  auto* infoCard = new HalvorenFormCard({columnOf(info, 10)});
  infoCard->setObjectName(u"event-info-card"_s);
  layout->addSpacing(12);
  layout->addWidget(infoCard);
}

// The registration card: its state, deadline and count, and one block per form with Register while it is open.
void EventDetailScreen::addRegistration(QVBoxLayout* layout, const CalendarEventDetail& event) {
  const CalendarDetailStrings s = CalendarDetailStrings::of(this);
  const CalendarDetailStrings& texts = s;
  QPointer<EventDetailScreen> self(this);
  const EventRegistration& registration = *event.registration;
  QList<QWidget*> lines;
  lines.append(row({label(s.calendarDetailRegistration(), TextStyles::headline, primaryText()),
                    new StatePill(registrationStateText(texts, registration.state), registration.state)}));
  if (event.registrationDeadline) {
    const foundation::DateTime now = scope_.container().read(foundation::clockProvider)->now();
    auto* deadline = label(registrationDeadlineText(texts, *event.registrationDeadline, now),
                           TextStyles::body, secondaryText());
    deadline->setObjectName(u"event-registration-deadline"_s);
    deadline->setAlignment(Qt::AlignRight | Qt::AlignTop);
    lines.append(row({label(s.calendarDetailRegisterBy(), TextStyles::body, primaryText()), deadline}));
  }
  auto* count = label(registrationCountText(texts, registration.registeredCount, event.capacity),
                      TextStyles::body, secondaryText());
  count->setObjectName(u"event-registration-count"_s);
  lines.append(count);
  const bool open = registration.state == u"OPEN"_s;
  for (const EventRegistrationForm& form : registration.forms) {
    QWidget* badge = form.mySubmission ? new MySubmissionBadge(ChurchPageStrings::of(this),
                                                               std::optional<QString>(u"INTAKE"_s))
                                       : nullptr;
    auto* formTitle = label(form.title, TextStyles::body, primaryText(), 2);
    QList<QWidget*> block{row({new GlyphView(CalendarGlyphs::form, 20, secondaryText()), formTitle, badge})};
    if (open) {
      auto* button =
          new PrimaryButton(form.mySubmission ? s.calendarDetailRegisterAgain() : s.calendarDetailRegister());
      button->setObjectName(u"event-register-"_s + QString::number(form.id));
      const qint64 formId = form.id;
      button->setOnPressed([self, formId] {
        if (self)
          foundation::spawn(adaptivePush(self->scope_.container(), self, AppRoutes::formFillPath(formId)),
                            kDetailArea);
      });
      // Inside a card the raised shadow would be cut at the block's edges; the button lies flat.
      setKitShadow(button, std::nullopt);
      block.append(button);
    }
    auto* formBlock = columnOf(block, 10, {0, 6, 0, 0});
    formBlock->setObjectName(u"event-registration-form-"_s + QString::number(form.id));
    lines.append(formBlock);
  }
  auto* registrationCard = new HalvorenFormCard({columnOf(lines, 10)});
  registrationCard->setObjectName(u"event-registration-card"_s);
  layout->addSpacing(12);
  layout->addWidget(registrationCard);
}

// Duplicate and Delete, each in its own card, for a member who may manage the event.
void EventDetailScreen::addManageActions(QVBoxLayout* layout, const CalendarEventDetail& event,
                                         const EventOccurrence& occurrence) {
  const CalendarDetailStrings s = CalendarDetailStrings::of(this);
  QPointer<EventDetailScreen> self(this);
  const KitPalette kit = kitColors(this);
  auto* duplicate = actionRow(s.calendarDetailDuplicate(), CalendarGlyphs::copy, kit.green, std::nullopt);
  duplicate->setObjectName(u"event-duplicate"_s);
  duplicate->setOnTap([self] {
    if (!self) return;
    const CalendarEventDetail* current = self->currentEvent();
    if (!current) return;
    auto seed = std::make_shared<const CalendarEventDetail>(*current);
    foundation::spawn(adaptivePush(self->scope_.container(), self, kCreateLocation,
                                   std::any(EventFormArgs{.seed = seed, .duplicate = true})),
                      kDetailArea);
  });
  layout->addSpacing(24);
  layout->addWidget(new HalvorenFormCard({duplicate}));

  auto* remove = actionRow(s.calendarDetailDelete(), CalendarGlyphs::trash, kit.red, kit.red);
  remove->setObjectName(u"event-delete"_s);
  const EventDetailContext context{this, &scope_.container(), args_.eventId, args_.onClose};
  const bool scoped = occurrence.isScopedDeletable(event);
  const std::optional<foundation::DateTime> recurrenceId = occurrence.recurrenceId;
  remove->setOnTap([context, scoped, recurrenceId] {
    if (scoped) {
      foundation::spawn(pickScopeAndDeleteEvent(context, recurrenceId), kDetailArea);
    } else {
      foundation::spawn(confirmAndDeleteEvent(context), kDetailArea);
    }
  });
  layout->addSpacing(24);
  layout->addWidget(new HalvorenFormCard({remove}));
}

}  // namespace halvoren
