#include "app/features/calendar/presentation/sync/calendar_sync_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/platform/app_lifecycle.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_glyph.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/calendar/application/calendars_controller.h"
#include "app/features/calendar/application/feed_subscriptions_controller.h"
#include "app/features/calendar/domain/calendar.h"
#include "app/features/calendar/presentation/sync/calendar_feed_actions.h"
#include "app/features/calendar/presentation/sync/calendar_feed_row.h"
#include "app/features/calendar/presentation/widgets/calendar_glyphs.h"
#include "app/l10n/calendar_sync_strings.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kSyncArea = u"[CalendarSync]"_s;
const QString kAllRow = u"all"_s;
const QString kRevokeAllRow = u"revoke-all"_s;
constexpr int kColumnWidth = 720;

KitLabel* textOf(const QString& text, TextStyle style, KitLabel::ColorOf color, int maxLines = 0) {
  auto* label = new KitLabel(text, style, std::move(color));
  label->setMaxLines(maxLines);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

KitLabel::ColorOf secondary() {
  return [](const QWidget* w) { return kitColors(w).labelSecondary; };
}
KitLabel::ColorOf tertiary() {
  return [](const QWidget* w) { return kitColors(w).labelTertiary; };
}

// "Revoke all links": a full-width 52 px target, its label in the destructive colour; a ring while it runs.
class DestructiveAction : public TapTarget {
 public:
  DestructiveAction(QString text, bool busy) : text_(std::move(text)), busy_(busy) {
    setObjectName(u"calendar-feed-revoke-all"_s);
    setAccessibleName(text_);
    setFixedHeight(52);
    setCursor(Qt::PointingHandCursor);
    if (busy_) {
      auto* spinner = new Spinner(this);
      spinner->setStyle(colors(this).destructive, 2.5);
      spinner->setFixedSize(22, 22);
      spinner_ = spinner;
    }
  }

 protected:
  void resizeEvent(QResizeEvent*) override {
    if (spinner_) spinner_->move((width() - 22) / 2, (height() - 22) / 2);
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    p.fillPath(roundedRect(box, 12), kitColors(this).bgGroupedSecondary);
    if (!busy_) {
      const QFont font = kitFont(this, TextStyles::bodyMedium);
      const double line = QFontMetricsF(font).height();
      drawText(p, QRectF(12, (box.height() - line) / 2, box.width() - 24, line), text_, font,
               colors(this).destructive,
               {.maxLines = 1, .alignment = Qt::AlignHCenter | Qt::AlignTop, .wrap = false});
    }
    paintInk(p, roundedRect(box, 12));
  }

 private:
  QString text_;
  bool busy_;
  QWidget* spinner_ = nullptr;
};

}  // namespace

struct CalendarSyncScreen::State {
  std::optional<QString> busyRowKey;
  QHash<QString, QString> errors;
};

namespace {

using Self = QPointer<CalendarSyncScreen>;

}  // namespace

// The flows of the screen; each checks after every await that the screen is still there.
class CalendarSyncFlows {
 public:
  using StatePtr = std::shared_ptr<CalendarSyncScreen::State>;

  // Runs one row action: nothing while another runs; a failure's words go under the row.
  template <typename T>
  static QCoro::Task<std::optional<T>> run(Self self, StatePtr state, QString rowKey,
                                           std::function<QCoro::Task<T>()> action) {
    if (state->busyRowKey) co_return std::nullopt;
    state->busyRowKey = rowKey;
    state->errors.remove(rowKey);
    if (self) self->render();
    std::optional<T> result;
    std::exception_ptr failure;
    try {
      auto task = action();
      result = co_await task;
    } catch (...) {
      failure = std::current_exception();
    }
    if (self) {
      if (failure)
        state->errors.insert(rowKey, calendarFeedErrorMessage(CalendarSyncStrings::of(self), failure));
      state->busyRowKey.reset();
      self->render();
    }
    co_return result;
  }

  static QCoro::Task<> subscribe(Self self, StatePtr state, foundation::ProviderContainer* c, QString rowKey,
                                 QString title, std::optional<qint64> calendarId) {
    auto controller = c->read(feedSubscriptionsControllerProvider.notifier());
    std::function<QCoro::Task<CalendarFeedSubscription>()> action = [controller, calendarId] {
      return calendarId ? controller->subscribeCalendar(*calendarId) : controller->subscribeAll();
    };
    auto running = run<CalendarFeedSubscription>(self, state, rowKey, action);
    const std::optional<CalendarFeedSubscription> created = co_await running;
    if (!self || !created) co_return;
    auto handOff = handOffCalendarFeed(c, self, *created, title);
    co_await handOff;
  }

  static QCoro::Task<> menu(Self self, StatePtr state, foundation::ProviderContainer* c,
                            CalendarFeedSubscription subscription, QString title, QString rowKey) {
    if (!self) co_return;
    auto shown = showCalendarFeedMenu(self, subscription, rowKey, title);
    const std::optional<CalendarFeedMenuAction> action = co_await shown;
    if (!self || !action) co_return;
    const CalendarSyncStrings s = CalendarSyncStrings::of(self);
    switch (*action) {
      case CalendarFeedMenuAction::copyLink:
        if (subscription.feedUrl) {
          auto copying = copyCalendarFeedLink(c, self, *subscription.feedUrl);
          co_await copying;
        }
        co_return;
      case CalendarFeedMenuAction::resetLink: {
        auto asked = confirmCalendarFeedAction(self, s.calendarSyncResetTitle(), s.calendarSyncResetMessage(),
                                               s.calendarSyncResetConfirm());
        if (!co_await asked || !self) co_return;
        auto controller = c->read(feedSubscriptionsControllerProvider.notifier());
        std::function<QCoro::Task<CalendarFeedSubscription>()> reset = [controller, subscription] {
          return controller->reset(subscription);
        };
        auto running = run<CalendarFeedSubscription>(self, state, rowKey, reset);
        const std::optional<CalendarFeedSubscription> fresh = co_await running;
        if (!self || !fresh) co_return;
        auto handOff = handOffCalendarFeed(c, self, *fresh, title);
        co_await handOff;
        co_return;
      }
      case CalendarFeedMenuAction::unsubscribe: {
        auto asked =
            confirmCalendarFeedAction(self, s.calendarSyncUnsubscribeTitle(),
                                      s.calendarSyncUnsubscribeMessage(), s.calendarSyncUnsubscribe());
        if (!co_await asked || !self) co_return;
        auto controller = c->read(feedSubscriptionsControllerProvider.notifier());
        const qint64 id = subscription.id;
        std::function<QCoro::Task<bool>()> unsubscribe = [controller, id] {
          return unsubscribed(controller, id);
        };
        auto running = run<bool>(self, state, rowKey, unsubscribe);
        co_await running;
        co_return;
      }
    }
  }

  static QCoro::Task<> revokeAll(Self self, StatePtr state, foundation::ProviderContainer* c) {
    if (!self) co_return;
    const CalendarSyncStrings s = CalendarSyncStrings::of(self);
    auto asked = confirmCalendarFeedAction(self, s.calendarSyncRevokeAllTitle(),
                                           s.calendarSyncRevokeAllMessage(), s.calendarSyncRevokeAll());
    if (!co_await asked || !self) co_return;
    auto controller = c->read(feedSubscriptionsControllerProvider.notifier());
    std::function<QCoro::Task<bool>()> revoke = [controller] { return revokedAll(controller); };
    auto running = run<bool>(self, state, kRevokeAllRow, revoke);
    co_await running;
  }

 private:
  static QCoro::Task<bool> unsubscribed(std::shared_ptr<FeedSubscriptionsController> controller, qint64 id) {
    co_await controller->unsubscribe(id);
    co_return true;
  }
  static QCoro::Task<bool> revokedAll(std::shared_ptr<FeedSubscriptionsController> controller) {
    co_await controller->resetAll();
    co_return true;
  }
};

CalendarSyncScreen::CalendarSyncScreen(foundation::ProviderContainer& container,
                                       std::function<void()> onClose, QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      onClose_(std::move(onClose)),
      state_(std::make_shared<State>()) {
  setObjectName(u"calendar-sync-screen"_s);
  setFocusPolicy(Qt::StrongFocus);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  bar_ = new HalvorenAppBar(this);
  column->addWidget(bar_);
  area_ = makeTransparentScrollArea(this);
  column->addWidget(area_, 1);

  AuthTopBar* top = bar_->topBar();
  top->setTitle(CalendarSyncStrings::of(this).calendarSyncTitle());
  QPointer<CalendarSyncScreen> self(this);
  top->setOnBack([self] {
    if (!self) return;
    if (self->onClose_) {
      self->onClose_();
      return;
    }
    foundation::spawn(BackNavigation::popOrGo(self->scope_.container(), self, u"/calendar"_s), kSyncArea);
  });

  const auto rerender = [self](const auto&) {
    if (self) self->render();
  };
  scope_.watch(feedSubscriptionsControllerProvider, rerender);
  scope_.watch(calendarsControllerProvider, rerender);
  scope_.listen(appResumedProvider, [self](const std::optional<bool>& previous, bool resumed) {
    if (!self || !resumed || (previous && *previous)) return;
    auto controller = self->scope_.read(feedSubscriptionsControllerProvider.notifier());
    foundation::spawn(controller->refresh(), kSyncArea);
  });
}

CalendarSyncScreen::~CalendarSyncScreen() = default;

void CalendarSyncScreen::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F5) {
    auto controller = scope_.read(feedSubscriptionsControllerProvider.notifier());
    foundation::spawn(controller->refresh(), kSyncArea);
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void CalendarSyncScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kitColors(this).bgGroupedPrimary);
}

namespace {

// A row inside its card, at the card's insets.
QWidget* feedCard(QWidget* row) {
  auto* holder = new QWidget;
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(14, 6, 8, 6);
  row->setParent(holder);
  layout->addWidget(row);
  return holder;
}

// The load failure: an icon, the message and Retry, in the middle of the page.
void addLoadFailed(const ScrollPage& page, const CalendarSyncStrings& s, std::function<void()> onRetry) {
  auto* text = textOf(s.calendarSyncLoadFailed(), TextStyles::body, secondary());
  text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  auto* retry = new SecondaryButton(s.calendarSyncRetry());
  retry->setObjectName(u"calendar-feed-retry"_s);
  retry->setOnPressed(std::move(onRetry));
  page.column->setObjectName(u"calendar-feed-error-view"_s);
  page.layout->addStretch(1);
  page.layout->addWidget(new KitGlyph(CalendarGlyphs::error, 48), 0, Qt::AlignHCenter);
  page.layout->addSpacing(12);
  page.layout->addWidget(text);
  page.layout->addSpacing(16);
  page.layout->addWidget(retry, 0, Qt::AlignHCenter);
  page.layout->addStretch(1);
}

void addLoading(const ScrollPage& page) {
  auto* spinner = new Spinner;
  spinner->setObjectName(u"calendar-feed-loading"_s);
  spinner->setFixedSize(32, 32);
  page.layout->addStretch(1);
  page.layout->addWidget(spinner, 0, Qt::AlignHCenter);
  page.layout->addStretch(1);
}

}  // namespace

void CalendarSyncScreen::render() {
  const CalendarSyncStrings s = CalendarSyncStrings::of(this);
  QPointer<CalendarSyncScreen> self(this);
  const auto value = scope_.read(feedSubscriptionsControllerProvider);

  const int scrolled = area_->widget() ? area_->verticalScrollBar()->value() : 0;
  ScrollPage page = makeScrollColumn({.maxWidth = kColumnWidth, .margins = {16, 12, 16, 24}, .spacing = 0});
  if (value.hasError()) {
    addLoadFailed(page, s, [self] {
      if (!self) return;
      auto controller = self->scope_.read(feedSubscriptionsControllerProvider.notifier());
      foundation::spawn(controller->refresh(), kSyncArea);
    });
  } else if (!value.hasValue()) {
    addLoading(page);
  } else {
    const QList<CalendarFeedSubscription>& subscriptions = *value.valueOrNull();
    const foundation::DateTime now = scope_.container().read(foundation::clockProvider)->now();
    QSet<qint64> claimed;
    addAllCalendarsFeed(page.layout, subscriptions, claimed, now);
    addCalendarFeeds(page.layout, subscriptions, claimed, now);
    if (!subscriptions.isEmpty()) addRevokeAll(page.layout);
    page.layout->addStretch(1);
  }
  // A feed's Subscribe builds the page again from inside its own tap: the keyboard stays on that feed's row.
  replaceScrollPage(area_, page.page);
  area_->verticalScrollBar()->setValue(scrolled);
}

// One feed row: its subscription (if any), whether it is busy or failed, and what Subscribe and its menu run.
QWidget* CalendarSyncScreen::feedRow(const QString& rowKey, const QString& title,
                                     const std::optional<CalendarFeedSubscription>& subscription,
                                     std::optional<QColor> accent, std::optional<qint64> calendarId,
                                     const foundation::DateTime& now) {
  QPointer<CalendarSyncScreen> self(this);
  std::shared_ptr<State> state = state_;
  foundation::ProviderContainer* c = &scope_.container();
  CalendarFeedRowData data{rowKey, title, subscription, accent, state->busyRowKey == rowKey, std::nullopt};
  if (state->errors.contains(rowKey)) data.error = state->errors.value(rowKey);
  std::function<void()> onSubscribe = [self, state, c, rowKey, title, calendarId] {
    if (self)
      foundation::spawn(CalendarSyncFlows::subscribe(self, state, c, rowKey, title, calendarId), kSyncArea);
  };
  std::function<void()> onMenu;
  if (subscription) {
    const CalendarFeedSubscription feed = *subscription;
    onMenu = [self, state, c, feed, title, rowKey] {
      if (self) foundation::spawn(CalendarSyncFlows::menu(self, state, c, feed, title, rowKey), kSyncArea);
    };
  }
  return new CalendarFeedRow(data, now, onSubscribe, onMenu, this);
}

// The intro, the feed of all calendars together in its own card, and its hint.
void CalendarSyncScreen::addAllCalendarsFeed(QVBoxLayout* layout,
                                             const QList<CalendarFeedSubscription>& subscriptions,
                                             QSet<qint64>& claimed, const foundation::DateTime& now) {
  const CalendarSyncStrings s = CalendarSyncStrings::of(this);
  layout->addWidget(textOf(s.calendarSyncIntro(), TextStyles::footnote, secondary()));
  layout->addSpacing(16);
  std::optional<CalendarFeedSubscription> all;
  for (const CalendarFeedSubscription& feed : subscriptions) {
    if (feed.scope == CalendarFeedScope::ALL) {
      all = feed;
      claimed.insert(feed.id);
      break;
    }
  }
  layout->addWidget(new HalvorenFormCard(
      {feedCard(feedRow(kAllRow, s.calendarSyncAllTitle(), all, std::nullopt, std::nullopt, now))}));
  auto* hint = textOf(s.calendarSyncAllHint(), TextStyles::footnote, tertiary());
  hint->setContentsMargins(16, 6, 16, 0);
  layout->addWidget(hint);
}

// The feeds of the calendars; while the calendars load a ring, when they failed a Retry.
void CalendarSyncScreen::addCalendarFeeds(QVBoxLayout* layout,
                                          const QList<CalendarFeedSubscription>& subscriptions,
                                          QSet<qint64>& claimed, const foundation::DateTime& now) {
  const CalendarSyncStrings s = CalendarSyncStrings::of(this);
  QPointer<CalendarSyncScreen> self(this);
  const auto calendars = scope_.read(calendarsControllerProvider);
  if (calendars.hasError() && !calendars.hasValue()) {
    auto* failed = textOf(s.calendarSyncCalendarsFailed(), TextStyles::footnote, secondary());
    failed->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    auto* retry = new SecondaryButton(s.calendarSyncRetry());
    retry->setObjectName(u"calendar-feed-calendars-retry"_s);
    retry->setOnPressed([self] {
      if (!self) return;
      auto controller = self->scope_.read(calendarsControllerProvider.notifier());
      foundation::spawn(controller->refresh(), kSyncArea);
    });
    layout->addSpacing(24);
    layout->addWidget(failed);
    layout->addSpacing(8);
    layout->addWidget(retry, 0, Qt::AlignHCenter);
    return;
  }
  if (!calendars.hasValue()) {
    auto* spinner = new Spinner;
    spinner->setObjectName(u"calendar-feed-calendars-loading"_s);
    spinner->setFixedSize(28, 28);
    layout->addSpacing(24);
    layout->addWidget(spinner, 0, Qt::AlignHCenter);
    return;
  }
  addCalendarSections(layout, *calendars.valueOrNull(), subscriptions, claimed, now);
}

// The calendars' feeds under their sections (shared, ministries, groups), then the subscriptions whose calendar
// is gone.
void CalendarSyncScreen::addCalendarSections(QVBoxLayout* layout, const QList<Calendar>& calendars,
                                             const QList<CalendarFeedSubscription>& subscriptions,
                                             QSet<qint64>& claimed, const foundation::DateTime& now) {
  const CalendarSyncStrings s = CalendarSyncStrings::of(this);
  const auto addSection = [this, layout](const QString& title, const QList<QWidget*>& rows) {
    auto* header = textOf(locale().toUpper(title), TextStyles::caption, secondary(), 1);
    header->setContentsMargins(16, 0, 16, 6);
    layout->addSpacing(20);
    layout->addWidget(header);
    layout->addWidget(new HalvorenFormCard(rows));
  };
  QList<Calendar> eligible;
  for (const Calendar& calendar : calendars) {
    if (!calendar.isArchived) eligible.append(calendar);
  }
  if (eligible.isEmpty()) {
    auto* none = textOf(s.calendarSyncNoCalendars(), TextStyles::footnote, secondary());
    none->setObjectName(u"calendar-feed-no-calendars"_s);
    none->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    layout->addSpacing(24);
    layout->addWidget(none);
  }
  const std::pair<QString, std::function<bool(const QString&)>> sections[] = {
      {s.calendarSyncSectionShared(),
       [](const QString& type) { return type != u"MINISTRY"_s && type != u"GROUP"_s; }},
      {s.calendarSyncSectionMinistries(), [](const QString& type) { return type == u"MINISTRY"_s; }},
      {s.calendarSyncSectionGroups(), [](const QString& type) { return type == u"GROUP"_s; }},
  };
  for (const auto& [title, belongs] : sections) {
    QList<QWidget*> rows;
    for (const Calendar& calendar : eligible) {
      if (!belongs(calendar.ownerType)) continue;
      std::optional<CalendarFeedSubscription> mine;
      for (const CalendarFeedSubscription& feed : subscriptions) {
        if (feed.scope != CalendarFeedScope::ALL && feed.calendarId == calendar.id &&
            !claimed.contains(feed.id)) {
          mine = feed;
          claimed.insert(feed.id);
          break;
        }
      }
      rows.append(feedCard(
          feedRow(QString::number(calendar.id), calendar.name, mine, calendar.color(), calendar.id, now)));
    }
    if (!rows.isEmpty()) addSection(title, rows);
  }
  QList<QWidget*> orphans;
  for (const CalendarFeedSubscription& feed : subscriptions) {
    if (claimed.contains(feed.id)) continue;
    const QString title =
        feed.calendarName.value_or(feed.label.value_or(s.calendarSyncCalendarUnavailable()));
    orphans.append(feedCard(
        feedRow(u"sub-"_s + QString::number(feed.id), title, feed, std::nullopt, std::nullopt, now)));
  }
  if (!orphans.isEmpty()) addSection(s.calendarSyncSectionOther(), orphans);
}

// "Revoke all links" and the reason it failed last.
void CalendarSyncScreen::addRevokeAll(QVBoxLayout* layout) {
  const CalendarSyncStrings s = CalendarSyncStrings::of(this);
  QPointer<CalendarSyncScreen> self(this);
  std::shared_ptr<State> state = state_;
  foundation::ProviderContainer* c = &scope_.container();
  auto* revoke = new DestructiveAction(s.calendarSyncRevokeAll(), state->busyRowKey == kRevokeAllRow);
  if (state->busyRowKey != kRevokeAllRow) {
    revoke->setOnTap([self, state, c] {
      if (self) foundation::spawn(CalendarSyncFlows::revokeAll(self, state, c), kSyncArea);
    });
  }
  layout->addSpacing(28);
  layout->addWidget(revoke);
  if (state->errors.contains(kRevokeAllRow)) {
    auto* error = textOf(state->errors.value(kRevokeAllRow), TextStyles::footnote,
                         [](const QWidget* w) { return colors(w).destructive; });
    error->setObjectName(u"calendar-feed-error-revoke-all"_s);
    error->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    layout->addSpacing(8);
    layout->addWidget(error);
  }
}

}  // namespace halvoren
