#include "app/features/calendar/presentation/sync/calendar_feed_actions.h"

#include "app/core/deeplink/deep_link_sources.h"
#include "app/core/platform/platform_providers.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/sheets/action_sheet.h"
#include "app/core/utils/external_links.h"
#include "app/features/calendar/application/feed_subscriptions_controller.h"
#include "app/features/calendar/presentation/widgets/calendar_glyphs.h"
#include "app/l10n/calendar_sync_strings.h"

#include <QtCore/QPointer>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

struct SheetItem {
  QString label;
  QString key;
  int result = 0;
  bool destructive = false;
  bool accent = false;
};

constexpr int kCancelled = -1;

// An action sheet: the optional message, a card of the items, and Cancel under it. Completes with the
// chosen item's result, or kCancelled.
QCoro::Task<int> showFeedActionSheet(QWidget* context, QString title, std::optional<QString> message,
                                     QList<SheetItem> items, QString cancel) {
  ActionSheet sheet{.title = std::move(title),
                    .message = std::move(message),
                    .actions = {},
                    .cancelLabel = std::move(cancel),
                    .cancelKey = u"calendar-feed-cancel"_s,
                    .sheetKey = u"calendar-feed-sheet"_s};
  for (const SheetItem& item : items) {
    const ActionSheetTone tone = item.destructive ? ActionSheetTone::destructive
                                 : item.accent    ? ActionSheetTone::accent
                                                  : ActionSheetTone::plain;
    sheet.actions.append({item.label, item.key, tone});
  }
  const std::optional<int> chosen = co_await showActionSheet(context, std::move(sheet));
  co_return chosen ? items.value(*chosen).result : kCancelled;
}

}  // namespace

QCoro::Task<bool> confirmCalendarFeedAction(QWidget* context, QString title, QString message,
                                            QString confirmLabel) {
  if (!context) co_return false;
  auto confirmed = std::make_shared<bool>(false);
  HalvorenDialogOptions options{.destructivePrimary = true,
                                .onPrimary =
                                    [confirmed](QWidget* dialog) {
                                      *confirmed = true;
                                      closeModal(dialog);
                                    },
                                .secondaryLabel = CalendarSyncStrings::of(context).calendarSyncCancel(),
                                .primaryKey = u"calendar-feed-confirm"_s};
  auto dialog = showHalvorenDialog(context, CalendarGlyphs::warning, std::move(title), std::move(message),
                                   std::move(confirmLabel), options);
  co_await dialog;
  co_return *confirmed;
}

QCoro::Task<std::optional<CalendarFeedMenuAction>> showCalendarFeedMenu(QWidget* context,
                                                                        CalendarFeedSubscription subscription,
                                                                        QString rowKey, QString title) {
  if (!context) co_return std::nullopt;
  const CalendarSyncStrings s = CalendarSyncStrings::of(context);
  QList<SheetItem> items;
  if (hasFeedLinks(subscription)) {
    items.append({s.calendarSyncCopyLink(), u"calendar-feed-menu-copy-"_s + rowKey,
                  int(CalendarFeedMenuAction::copyLink)});
  }
  items.append({s.calendarSyncResetLink(), u"calendar-feed-menu-reset-"_s + rowKey,
                int(CalendarFeedMenuAction::resetLink)});
  items.append({s.calendarSyncUnsubscribe(), u"calendar-feed-menu-unsubscribe-"_s + rowKey,
                int(CalendarFeedMenuAction::unsubscribe), true});
  auto sheet = showFeedActionSheet(context, std::move(title), std::nullopt, items, s.calendarSyncCancel());
  const int chosen = co_await sheet;
  if (chosen == kCancelled) co_return std::nullopt;
  co_return CalendarFeedMenuAction(chosen);
}

void launchCalendarFeedUri(foundation::ProviderContainer* container, QWidget* context, const QUrl& url) {
  bool opened = false;
  try {
    opened = container->read(deepLinkExternalLinksProvider)->openExternalLink(url);
  } catch (const std::exception&) {
    opened = false;
  }
  if (!opened && context) {
    showAppToast(context, CalendarSyncStrings::of(context).calendarSyncOpenFailed(),
                 {.kind = FeedbackKind::error});
  }
}

QCoro::Task<> copyCalendarFeedLink(foundation::ProviderContainer* container, QWidget* context, QString link) {
  QPointer<QWidget> guarded(context);
  std::shared_ptr<foundation::Clipboard> clipboard = container->read(clipboardProvider);
  auto writing = clipboard->writeText(link);
  co_await writing;
  if (guarded) {
    showAppToast(guarded, CalendarSyncStrings::of(guarded).calendarSyncLinkCopied(),
                 {.kind = FeedbackKind::success});
  }
}

QCoro::Task<> showCalendarFeedShareSheet(foundation::ProviderContainer* container, QWidget* context,
                                         CalendarFeedSubscription subscription, QString title) {
  if (!context) co_return;
  QPointer<QWidget> guarded(context);
  const CalendarSyncStrings s = CalendarSyncStrings::of(context);
  constexpr int kGoogle = 1;
  constexpr int kCopy = 2;
  const std::optional<QUrl> google = googleCalendarUri(subscription);
  QList<SheetItem> items;
  if (google) items.append({s.calendarSyncAddToGoogle(), u"calendar-feed-google"_s, kGoogle, false, true});
  if (subscription.feedUrl)
    items.append({s.calendarSyncCopyLink(), u"calendar-feed-copy"_s, kCopy, false, true});
  auto sheet = showFeedActionSheet(context, std::move(title), s.calendarSyncShareMessage(), items,
                                   s.calendarSyncCancel());
  const int chosen = co_await sheet;
  if (!guarded) co_return;
  if (chosen == kGoogle && google) launchCalendarFeedUri(container, guarded, *google);
  if (chosen == kCopy && subscription.feedUrl) {
    auto copying = copyCalendarFeedLink(container, guarded, *subscription.feedUrl);
    co_await copying;
  }
}

QCoro::Task<> handOffCalendarFeed(foundation::ProviderContainer* container, QWidget* context,
                                  CalendarFeedSubscription subscription, QString title) {
  if (!context) co_return;
  if (!subscription.feedUrl) {
    showAppToast(context, CalendarSyncStrings::of(context).calendarSyncLinkUnavailable(),
                 {.kind = FeedbackKind::error});
    co_return;
  }
  auto sheet = showCalendarFeedShareSheet(container, context, std::move(subscription), std::move(title));
  co_await sheet;
}

}  // namespace halvoren
