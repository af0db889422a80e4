#include "app/features/settings/presentation/settings_process_notifications_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/feedback_kind.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/kit_palette.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/halvoren_switch.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/rebuilt_scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/settings/application/process_subscriptions_controller.h"
#include "app/features/settings/data/process_notifications_exception.h"
#include "app/features/settings/presentation/privacy_glyph_view.h"
#include "app/l10n/settings_privacy_strings.h"
#include "app/l10n/skeleton_date_format.h"
#include "app/l10n/texts_locale.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kProcessNotificationsArea = u"[ProcessNotifications]"_s;
constexpr int kProcessColumnWidth = 640;
constexpr char32_t kBellGlyph = 0xE0CE;
constexpr char32_t kBellSlashGlyph = 0xE0D4;

QCoro::Task<> runProcessChange(std::shared_ptr<ProcessSubscriptionsController> controller, qint64 processId,
                               bool muted, QPointer<AppOverlay> overlay, QString gone, QString saveFailed) {
  std::exception_ptr failure;
  try {
    co_await controller->setMuted(processId, muted);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return;
  const QString text = processNotificationFailureText(failure, gone, saveFailed);
  foundation::debugPrint(kProcessNotificationsArea + u" change failed: "_s + text);
  if (overlay) showAppToastVia(overlay, text, {.kind = FeedbackKind::error});
}

}  // namespace

QString processNotificationFailureText(const std::exception_ptr& failure, const QString& gone,
                                       const QString& saveFailed) {
  try {
    std::rethrow_exception(failure);
  } catch (const ProcessNotificationsException& e) {
    if (e.code() == u"WORKFLOW.PROCESS_NOT_FOUND"_s) return gone;
    if (e.serverMessage() && !e.serverMessage()->isEmpty()) return *e.serverMessage();
  } catch (...) {
  }
  return saveFailed;
}

SettingsProcessNotificationsScreen::SettingsProcessNotificationsScreen(
    foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  setObjectName(u"settings-process-notifications-screen"_s);
  QPointer<SettingsProcessNotificationsScreen> self(this);
  auto* bar = new HalvorenAppBar(this);
  bar->topBar()->setTitle(SettingsPrivacyStrings::of(this).processNotificationsTitle());
  bar->topBar()->setOnBack([self] {
    if (self)
      foundation::spawn(BackNavigation::popOrHome(self->scope_.container(), self), kProcessNotificationsArea);
  });
  body_ = new RebuiltScrollPage({.maxWidth = kProcessColumnWidth, .margins = {16, 24, 16, 24}, .spacing = 0},
                                this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(body_, 1);
  scope_.watch(processSubscriptionsControllerProvider, [self](const auto&) {
    if (self) self->render();
  });
  render();
}

void SettingsProcessNotificationsScreen::render() {
  const auto value = scope_.read(processSubscriptionsControllerProvider);
  const QList<api::ProcessSubscriptionResponse>* list = value.valueOrNull();
  if ((value.hasError() && !value.isLoading()) || !list) {
    shownIds_.clear();
    rows_.clear();
    const ScrollPage page = body_->begin(true);
    if (value.hasError() && !value.isLoading()) {
      buildCentred(page.layout, true);
    } else {
      auto* spinner = new Spinner(page.column);
      spinner->setObjectName(u"settings-process-notifications-loading"_s);
      spinner->setFixedSize(28, 28);
      page.layout->addWidget(spinner, 0, Qt::AlignHCenter);
    }
    body_->end();
    return;
  }
  QList<qint64> ids;
  for (const auto& subscription : *list) ids.append(subscription.processId);
  if (!ids.isEmpty() && ids == shownIds_) {
    for (const auto& subscription : *list) showRow(rows_.value(subscription.processId), subscription);
    return;
  }
  shownIds_.clear();
  rows_.clear();
  const ScrollPage page = body_->begin(list->isEmpty());
  if (list->isEmpty())
    buildCentred(page.layout, false);
  else
    buildList(page.layout, *list);
  body_->end();
}

void SettingsProcessNotificationsScreen::buildList(QVBoxLayout* column,
                                                   const QList<api::ProcessSubscriptionResponse>& list) {
  QWidget* parent = column->parentWidget();
  QPointer<SettingsProcessNotificationsScreen> self(this);
  QList<QWidget*> rows;
  for (const auto& subscription : list) {
    const qint64 processId = subscription.processId;
    Row row;
    row.row = new HalvorenFormRow(subscription.processName);
    row.row->setObjectName(u"process-subscription-"_s + QString::number(processId));
    row.bell =
        new PrivacyGlyphView(kBellGlyph, 22, [](const QWidget* w) { return kitColors(w).labelSecondary; });
    row.row->setLeading(row.bell);
    row.toggle = new HalvorenSwitch();
    row.toggle->setObjectName(row.row->objectName() + u"-switch"_s);
    row.toggle->setOnChanged([self, processId](bool on) {
      if (self) self->change(processId, on);
    });
    row.row->setValueWidget(row.toggle);
    // A row without a tap is disabled with its children; the row flips its switch, as its switch would.
    HalvorenSwitch* toggle = row.toggle;
    row.row->setOnTap([self, processId, toggle] {
      if (self) self->change(processId, !toggle->isOn());
    });
    showRow(row, subscription);
    rows_.insert(processId, row);
    shownIds_.append(processId);
    rows.append(row.row);
  }
  auto* card = new HalvorenFormCard(rows, parent);
  card->setDividerIndent(54);
  column->addWidget(card);
  column->addSpacing(8);
  auto* caption = new KitLabel(
      SettingsPrivacyStrings::of(this).processNotificationsCaption(), TextStyles::footnote,
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, parent);
  caption->setMaxLines(0);
  caption->setContentsMargins(16, 0, 16, 0);
  column->addWidget(caption);
  column->addStretch(1);
}

void SettingsProcessNotificationsScreen::showRow(const Row& row,
                                                 const api::ProcessSubscriptionResponse& subscription) {
  if (!row.row) return;
  const QString since = SkeletonDateFormat(u"yMMMMd"_s, textsLocaleName(this))
                            .format(subscription.firstNotifiedAt.toLocal().date());
  auto* title = new QWidget();
  auto* layout = new QVBoxLayout(title);
  layout->setContentsMargins(0, 8, 0, 8);
  layout->setSpacing(2);
  auto* name = new KitLabel(
      subscription.processName, TextStyles::body, [](const QWidget* w) { return kitColors(w).labelPrimary; },
      title);
  name->setMaxLines(2);
  layout->addWidget(name);
  auto* subtitle = new KitLabel(
      SettingsPrivacyStrings::of(this).processNotificationsSince(since), TextStyles::footnote,
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, title);
  subtitle->setMaxLines(2);
  layout->addWidget(subtitle);
  row.row->setTitleWidget(title);
  row.bell->setGlyph(subscription.muted ? kBellSlashGlyph : kBellGlyph);
  row.toggle->setOn(!subscription.muted);
}

void SettingsProcessNotificationsScreen::buildCentred(QVBoxLayout* column, bool failed) {
  const SettingsPrivacyStrings s = SettingsPrivacyStrings::of(this);
  auto* box = new QWidget(column->parentWidget());
  box->setObjectName(failed ? u"settings-process-notifications-error"_s
                            : u"settings-process-notifications-empty"_s);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(24, 0, 24, 0);
  layout->setSpacing(8);
  auto* title = new KitLabel(
      failed ? s.processNotificationsLoadFailed() : s.processNotificationsEmptyTitle(), TextStyles::headline,
      [](const QWidget* w) { return kitColors(w).labelPrimary; }, box);
  title->setAlignment(Qt::AlignHCenter);
  title->setMaxLines(0);
  layout->addWidget(title);
  if (failed) {
    auto* retry = new KitTextButton(box);
    retry->setObjectName(u"settings-process-notifications-retry"_s);
    retry->setText(s.processNotificationsRetry());
    retry->setStyle(TextStyles::calloutSemibold, [](const QWidget* w) { return colors(w).accent; });
    QPointer<SettingsProcessNotificationsScreen> self(this);
    retry->setOnTap([self] {
      if (self) self->scope_.container().invalidate(processSubscriptionsControllerProvider);
    });
    layout->addWidget(retry, 0, Qt::AlignHCenter);
  } else {
    auto* text = new KitLabel(
        s.processNotificationsEmptyText(), TextStyles::callout,
        [](const QWidget* w) { return kitColors(w).labelSecondary; }, box);
    text->setAlignment(Qt::AlignHCenter);
    text->setMaxLines(0);
    layout->addWidget(text);
  }
  column->addWidget(box);
}

void SettingsProcessNotificationsScreen::change(qint64 processId, bool on) {
  const SettingsPrivacyStrings s = SettingsPrivacyStrings::of(this);
  foundation::spawn(runProcessChange(scope_.read(processSubscriptionsControllerProvider.notifier()),
                                     processId, !on, AppOverlay::of(this), s.processNotificationsGone(),
                                     s.processNotificationsSaveFailed()),
                    kProcessNotificationsArea);
}

}  // namespace halvoren
