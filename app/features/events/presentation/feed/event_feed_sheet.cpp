#include "app/features/events/presentation/feed/event_feed_sheet.h"

#include "app/core/deeplink/deep_link_sources.h"
#include "app/core/platform/platform_providers.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/core/utils/external_links.h"
#include "app/features/events/data/event_feeds_gateway.h"
#include "app/features/events/domain/events_exception.h"
#include "app/features/events/presentation/feed/event_feed_links.h"
#include "app/l10n/events_session_strings.h"

#include <QtWidgets/QVBoxLayout>

#include <exception>
#include <optional>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

enum class FeedShareChoice { google, copy };

struct FeedSheetAction {
  QString key;
  QString title;
  std::optional<QString> subtitle;
  int value = 0;
};

void feedToast(const QPointer<QWidget>& context, const QString& text, FeedbackKind kind) {
  if (!context) return;
  if (AppOverlay* overlay = AppOverlay::of(context)) showAppToastVia(overlay, text, {.kind = kind});
}

// A sheet of tappable rows over a separate Cancel; closes with the row's value, or none.
QCoro::Task<std::optional<int>> showFeedActionSheet(QWidget* context, QString title, QString sheetKey,
                                                    QList<FeedSheetAction> actions, QString cancelLabel) {
  SheetContentBuilder content = [sheetKey, actions, cancelLabel](QWidget* sheet) -> QWidget* {
    auto* body = new QWidget(sheet);
    body->setObjectName(sheetKey);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(12);
    QList<QWidget*> rows;
    for (const FeedSheetAction& action : actions) {
      auto* row = new HalvorenFormRow(QString(), body);
      row->setObjectName(action.key);
      auto* texts = new QWidget(row);
      auto* lines = new QVBoxLayout(texts);
      lines->setContentsMargins(0, 10, 0, 10);
      lines->setSpacing(2);
      lines->addWidget(new KitLabel(
          action.title, TextStyles::body, [](const QWidget* w) { return colors(w).accent; }, texts));
      if (action.subtitle) {
        auto* note = new KitLabel(
            *action.subtitle, TextStyles::footnote,
            [](const QWidget* w) { return kitColors(w).labelSecondary; }, texts);
        note->setMaxLines(2);
        lines->addWidget(note);
      }
      row->setTitleWidget(texts);
      const int value = action.value;
      row->setOnTap([row, value] { closeHalvorenSheet(row, value); });
      rows.append(row);
    }
    auto* card = new HalvorenFormCard(rows, body);
    card->setOnSheet(true);
    column->addWidget(card);
    auto* cancel = new SecondaryButton(cancelLabel, body);
    cancel->setObjectName(u"event-feed-cancel"_s);
    cancel->setOnPressed([cancel] {
      if (auto* route = ModalRoute::of(cancel)) route->close(std::any());
    });
    column->addWidget(cancel);
    return body;
  };
  QCoro::Task<std::optional<int>> shown =
      showHalvorenSheet<int>(context, std::move(content), std::move(title));
  co_return co_await std::move(shown);
}

QCoro::Task<> copyFeedLink(QPointer<QWidget> context, foundation::ProviderContainer* container,
                           QString feedUrl) {
  const QString copied = context ? EventsSessionStrings::of(context).eventsFeedCopied() : QString();
  std::shared_ptr<foundation::Clipboard> clipboard = container->read(clipboardProvider);
  if (!clipboard) co_return;
  co_await clipboard->writeText(feedUrl);
  if (!context) co_return;
  feedToast(context, copied, FeedbackKind::info);
}

}  // namespace

void launchEventFeedUri(QPointer<QWidget> context, foundation::ProviderContainer* container, QUrl uri) {
  bool canOpen = false;
  try {
    canOpen = isWebLink(uri);
  } catch (const std::exception&) {
    canOpen = false;
  }
  if (canOpen) {
    try {
      std::shared_ptr<ExternalLinks> links = container->read(deepLinkExternalLinksProvider);
      if (!links) throw Error(u"No link opener"_s);
      links->openServerLink(uri);  // the system's answer to the opening itself is not examined
      return;
    } catch (const std::exception&) {
    }
  }
  if (context) feedToast(context, EventsSessionStrings::of(context).eventsFeedNoApp(), FeedbackKind::error);
}

QCoro::Task<> handOffEventFeed(QPointer<QWidget> context, foundation::ProviderContainer* container,
                               EventFeedSubscription subscription) {
  if (!context || !container) co_return;
  const EventsSessionStrings t = EventsSessionStrings::of(context);
  const std::optional<QUrl> subscribe =
      googleCalendarUri(subscription, container->read(eventFeedWebCalendarOriginProvider));
  if (!subscription.feedUrl) {
    feedToast(context, t.eventsFeedFailed(), FeedbackKind::error);
    co_return;
  }
  QList<FeedSheetAction> actions;
  if (subscribe)
    actions.append({.key = u"event-feed-google"_s,
                    .title = t.eventsFeedGoogle(),
                    .value = int(FeedShareChoice::google)});
  actions.append(
      {.key = u"event-feed-copy"_s, .title = t.eventsFeedCopy(), .value = int(FeedShareChoice::copy)});
  QCoro::Task<std::optional<int>> sheet =
      showFeedActionSheet(context, QString(), u"event-feed-share-sheet"_s, actions, t.eventsFeedCancel());
  const std::optional<int> choice = co_await std::move(sheet);
  if (!choice || !context) co_return;
  if (*choice == int(FeedShareChoice::google) && subscribe) {
    launchEventFeedUri(context, container, *subscribe);
    co_return;
  }
  if (*choice == int(FeedShareChoice::copy)) {
    QCoro::Task<> copying = copyFeedLink(context, container, *subscription.feedUrl);
    co_await std::move(copying);
  }
}

QCoro::Task<> showEventFeedSheet(QPointer<QWidget> context, foundation::ProviderContainer* container,
                                 qint64 eventId) {
  if (!context || !container) co_return;
  const EventsSessionStrings t = EventsSessionStrings::of(context);
  const QList<FeedSheetAction> scopes = {{.key = u"event-feed-scope-my"_s,
                                          .title = t.eventsFeedMySchedule(),
                                          .subtitle = t.eventsFeedMyScheduleNote(),
                                          .value = int(EventFeedScopeValue::my)},
                                         {.key = u"event-feed-scope-all"_s,
                                          .title = t.eventsFeedFullSchedule(),
                                          .subtitle = t.eventsFeedFullScheduleNote(),
                                          .value = int(EventFeedScopeValue::all)}};
  QCoro::Task<std::optional<int>> sheet = showFeedActionSheet(
      context, t.eventsFeedTitle(), u"event-feed-scope-sheet"_s, scopes, t.eventsFeedCancel());
  const std::optional<int> picked = co_await std::move(sheet);
  if (!picked || !context) co_return;
  const EventFeedScopeValue scope =
      *picked == int(EventFeedScopeValue::my) ? EventFeedScopeValue::my : EventFeedScopeValue::all;
  std::shared_ptr<EventFeedsGateway> gateway = container->read(eventFeedsGatewayProvider);
  std::optional<EventFeedSubscription> feed;
  bool failed = false;
  try {
    QCoro::Task<EventFeedSubscription> issuing = gateway->createFeedSubscription(eventId, scope);
    feed = co_await std::move(issuing);
  } catch (const EventsException&) {
    failed = true;
  }
  if (!context) co_return;
  if (failed || !feed) {
    feedToast(context, t.eventsFeedFailed(), FeedbackKind::error);
    co_return;
  }
  QCoro::Task<> handOff = handOffEventFeed(context, container, *feed);
  co_await std::move(handOff);
}

}  // namespace halvoren
