#include "app/features/calendar/presentation/sync/calendar_feed_actions.h"

#include "app/core/deeplink/deep_link_sources.h"
#include "app/core/platform/platform_providers.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/overlay/menu_keys.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/core/utils/external_links.h"
#include "app/features/calendar/application/feed_subscriptions_controller.h"
#include "app/features/calendar/presentation/widgets/calendar_glyphs.h"
#include "app/l10n/calendar_sync_strings.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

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
  SheetContentBuilder content = [message, items, cancel](QWidget* sheet) -> QWidget* {
    auto* body = new QWidget(sheet);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 0, 16, 24);
    column->setSpacing(12);
    if (message) {
      auto* text = new KitLabel(
          *message, TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; }, body);
      text->setObjectName(u"calendar-feed-sheet-message"_s);
      text->setMaxLines(0);
      text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
      column->addWidget(text);
    }
    QPointer<QWidget> guarded(body);
    QList<QWidget*> rows;
    for (const SheetItem& item : items) {
      auto* row = new HalvorenFormRow();
      row->setObjectName(item.key);
      const bool destructive = item.destructive;
      const bool accent = item.accent;
      auto* label = new KitLabel(item.label, TextStyles::body, [destructive, accent](const QWidget* w) {
        if (destructive) return colors(w).destructive;
        return accent ? colors(w).accent : kitColors(w).labelPrimary;
      });
      row->setTitleWidget(label);
      const int result = item.result;
      row->setOnTap([guarded, result] {
        if (guarded) closeHalvorenSheet(guarded.data(), result);
      });
      rows.append(row);
    }
    if (!rows.isEmpty()) {
      auto* card = new HalvorenFormCard(rows, body);
      card->setOnSheet(true);
      column->addWidget(card);
    }
    auto* cancelRow = new HalvorenFormRow();
    cancelRow->setObjectName(u"calendar-feed-cancel"_s);
    cancelRow->setTitleWidget(
        new KitLabel(cancel, TextStyles::headline, [](const QWidget* w) { return colors(w).accent; }));
    cancelRow->setOnTap([guarded] {
      if (guarded) closeHalvorenSheet(guarded.data(), kCancelled);
    });
    auto* cancelCard = new HalvorenFormCard({cancelRow}, body);
    cancelCard->setOnSheet(true);
    column->addWidget(cancelCard);
    // A menu: Up and Down walk its rows, read as its items.
    new MenuKeys(body);
    return body;
  };
  auto shown = showHalvorenSheet<int>(context, std::move(content), std::move(title));
  const std::optional<int> chosen = co_await shown;
  co_return chosen.value_or(kCancelled);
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
