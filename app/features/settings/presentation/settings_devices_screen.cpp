#include "app/features/settings/presentation/settings_devices_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/kit_palette.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/form/settings_icon_tile.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/settings/application/device_sessions_controller.h"
#include "app/features/settings/presentation/settings_section_back.h"
#include "app/l10n/settings_account_strings.h"
#include "app/l10n/skeleton_date_format.h"
#include "app/l10n/texts_locale.h"

#include "foundation/async/spawn.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kDevicesArea = u"[Devices]"_s;
constexpr int kDevicesColumnWidth = 560;
constexpr int kRetryMaxWidth = 220;
constexpr char32_t kDeviceMobileGlyph = 0xE1E0;
constexpr char32_t kGlobeGlyph = 0xE288;
constexpr char32_t kDesktopGlyph = 0xE560;
constexpr char32_t kSignOutGlyph = 0xE42A;

QString platformLabel(api::SessionInfoPlatformEnum platform) {
  switch (platform) {
    case api::SessionInfoPlatformEnum::ANDROID:
      return u"Android"_s;
    case api::SessionInfoPlatformEnum::IOS:
      return u"iOS"_s;
    case api::SessionInfoPlatformEnum::WEB:
      return u"Web"_s;
    case api::SessionInfoPlatformEnum::DESKTOP:
      break;
  }
  return u"Desktop"_s;
}

char32_t platformGlyph(api::SessionInfoPlatformEnum platform) {
  switch (platform) {
    case api::SessionInfoPlatformEnum::ANDROID:
    case api::SessionInfoPlatformEnum::IOS:
      return kDeviceMobileGlyph;
    case api::SessionInfoPlatformEnum::WEB:
      return kGlobeGlyph;
    case api::SessionInfoPlatformEnum::DESKTOP:
      break;
  }
  return kDesktopGlyph;
}

QColor platformTile(api::SessionInfoPlatformEnum platform, const KitPalette& palette) {
  switch (platform) {
    case api::SessionInfoPlatformEnum::ANDROID:
      return palette.green;
    case api::SessionInfoPlatformEnum::IOS:
      return palette.gray;
    case api::SessionInfoPlatformEnum::WEB:
      return palette.orange;
    case api::SessionInfoPlatformEnum::DESKTOP:
      break;
  }
  return palette.blue;
}

KitLabel* devicesSectionHeader(const QString& text, QWidget* parent) {
  auto* label = new KitLabel(
      text, TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; }, parent);
  label->setContentsMargins(16, 0, 16, 0);
  return label;
}

KitLabel* caption(const QString& text, QWidget* parent) {
  auto* label = new KitLabel(
      text, TextStyles::footnote, [](const QWidget* w) { return kitColors(w).labelSecondary; }, parent);
  label->setMaxLines(0);
  label->setContentsMargins(16, 0, 16, 0);
  return label;
}

HalvorenFormCard* card(const QString& key, const QList<QWidget*>& rows, QWidget* parent) {
  auto* box = new HalvorenFormCard(rows, parent);
  box->setObjectName(key);
  box->setCornerRadius(26);
  return box;
}

}  // namespace

QString deviceSessionSubtitle(const api::SessionInfo& session, const QString& localeName,
                              const QString& onlineText) {
  QStringList parts{platformLabel(session.platform)};
  if (session.city) {
    const QString city = session.city->trimmed();
    if (!city.isEmpty()) parts.append(city);
  }
  if (session.isCurrent) {
    parts.append(onlineText);
  } else {
    const QDateTime local = session.lastActiveAt.toLocal().toQDateTime();
    parts.append(SkeletonDateFormat(u"MMMd"_s, localeName).format(local.date()) + u" "_s +
                 SkeletonDateFormat(u"Hm"_s, localeName).format(local));
  }
  return parts.join(u" \u00B7 "_s);
}

SettingsDevicesScreen::SettingsDevicesScreen(foundation::ProviderContainer& container,
                                             std::function<void()> onClose, QWidget* parent)
    : QWidget(parent), scope_(container, this), onClose_(std::move(onClose)) {
  setObjectName(u"settings-devices-screen"_s);
  QPointer<SettingsDevicesScreen> self(this);
  auto* bar = new HalvorenAppBar(this);
  bar->topBar()->setTitle(SettingsAccountStrings::of(this).settingsDevicesTitle());
  bar->topBar()->setOnBack(settingsSectionBack(this, scope_.container(), onClose_, kDevicesArea));
  body_ = new RebuiltScrollPage({.maxWidth = kDevicesColumnWidth, .margins = {16, 12, 16, 24}, .spacing = 0},
                                this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(body_, 1);
  scope_.watch(deviceSessionsControllerProvider, [self](const auto&) {
    if (self) self->render();
  });
  render();
}

void SettingsDevicesScreen::render() {
  const SettingsAccountStrings s = SettingsAccountStrings::of(this);
  const foundation::AsyncValue<DeviceSessionList> value = scope_.read(deviceSessionsControllerProvider);
  if (const DeviceSessionList* list = value.valueOrNull(); list && !value.isLoading()) {
    const ScrollPage page = body_->begin(false);
    buildList(page.layout, *list);
    body_->end();
    return;
  }
  if (value.hasError() && !value.isLoading()) {
    const ScrollPage page = body_->begin(true);
    auto* box = new QWidget(page.column);
    box->setObjectName(u"settings-devices-error"_s);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(24, 0, 24, 0);
    column->setSpacing(16);
    auto* text = new KitLabel(
        s.settingsDevicesLoadFailed(), TextStyles::headline,
        [](const QWidget* w) { return kitColors(w).labelPrimary; }, box);
    text->setAlignment(Qt::AlignHCenter);
    text->setMaxLines(0);
    column->addWidget(text);
    auto* retry = new PrimaryButton(s.settingsDevicesRetry(), box);
    retry->setObjectName(u"settings-devices-retry"_s);
    retry->setMaximumWidth(kRetryMaxWidth);
    QPointer<SettingsDevicesScreen> self(this);
    retry->setOnPressed([self] {
      if (self) self->scope_.container().invalidate(deviceSessionsControllerProvider);
    });
    column->addWidget(retry, 0, Qt::AlignHCenter);
    page.layout->addWidget(box);
    body_->end();
    return;
  }
  const ScrollPage page = body_->begin(true);
  auto* spinner = new Spinner(page.column);
  spinner->setObjectName(u"settings-devices-loading"_s);
  spinner->setFixedSize(28, 28);
  page.layout->addWidget(spinner, 0, Qt::AlignHCenter);
  body_->end();
}

void SettingsDevicesScreen::buildList(QVBoxLayout* column, const QList<api::SessionInfo>& sessions) {
  const SettingsAccountStrings s = SettingsAccountStrings::of(this);
  QWidget* parent = column->parentWidget();
  const api::SessionInfo* current = nullptr;
  QList<api::SessionInfo> others;
  for (const api::SessionInfo& session : sessions) {
    if (session.isCurrent) {
      if (!current) current = &session;
    } else {
      others.append(session);
    }
  }
  if (current) {
    column->addWidget(devicesSectionHeader(s.settingsDevicesThisDevice(), parent));
    column->addSpacing(8);
    auto* box = card(u"settings-devices-current"_s, {sessionRow(*current, false)}, parent);
    column->addWidget(box);
    column->addSpacing(12);
  }
  if (others.isEmpty()) {
    auto* only = caption(s.settingsDevicesOnlyThisDevice(), parent);
    only->setObjectName(u"settings-devices-only-this"_s);
    column->addWidget(only);
    column->addStretch(1);
    return;
  }
  auto* all = new HalvorenFormRow(QString(), nullptr);
  all->setObjectName(u"settings-devices-terminate-all"_s);
  auto* allText = new KitLabel(
      s.settingsDevicesTerminateAll(), TextStyles::body,
      [](const QWidget* w) { return colors(w).destructive; }, all);
  allText->setAlignment(Qt::AlignHCenter);
  all->setTitleWidget(allText);
  QPointer<SettingsDevicesScreen> self(this);
  foundation::ProviderContainer* container = &scope_.container();
  all->setOnTap([self, container] {
    if (self) foundation::spawn(confirmTerminateOthers(self, container), kDevicesArea);
  });
  column->addWidget(card(u"settings-devices-terminate-all-card"_s, {all}, parent));
  column->addSpacing(8);
  column->addWidget(caption(s.settingsDevicesTerminateAllCaption(), parent));
  column->addSpacing(24);
  column->addWidget(devicesSectionHeader(s.settingsDevicesActiveSessions(), parent));
  column->addSpacing(8);
  QList<QWidget*> rows;
  for (const api::SessionInfo& session : others) rows.append(sessionRow(session, true));
  auto* box = card(u"settings-devices-others"_s, rows, parent);
  box->setDividerIndent(58);
  column->addWidget(box);
  column->addSpacing(8);
  column->addWidget(caption(s.settingsDevicesTapToEnd(), parent));
  column->addStretch(1);
}

QWidget* SettingsDevicesScreen::sessionRow(const api::SessionInfo& session, bool tappable) {
  const SettingsAccountStrings s = SettingsAccountStrings::of(this);
  auto* row = new HalvorenFormRow(QString(), nullptr);
  row->setObjectName(u"settings-device-"_s + QString::number(session.id));
  row->setLeading(
      new SettingsIconTile(platformGlyph(session.platform), platformTile(session.platform, kitColors(this))));
  auto* text = new QWidget(row);
  auto* lines = new QVBoxLayout(text);
  lines->setContentsMargins(0, 8, 0, 8);
  lines->setSpacing(2);
  auto* name = new KitLabel(
      session.deviceName, TextStyles::body, [](const QWidget* w) { return kitColors(w).labelPrimary; }, text);
  name->setObjectName(u"settings-device-name"_s);
  name->setMaxLines(1);
  auto* subtitle = new KitLabel(
      deviceSessionSubtitle(session, textsLocaleName(this), s.settingsDevicesOnline()), TextStyles::footnote,
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, text);
  subtitle->setObjectName(u"settings-device-subtitle"_s);
  subtitle->setMaxLines(1);
  lines->addWidget(name);
  lines->addWidget(subtitle);
  row->setTitleWidget(text);
  if (tappable) {
    QPointer<SettingsDevicesScreen> self(this);
    foundation::ProviderContainer* container = &scope_.container();
    const qint64 id = session.id;
    const QString device = session.deviceName;
    row->setOnTap([self, container, id, device] {
      if (self) foundation::spawn(confirmTerminate(self, container, id, device), kDevicesArea);
    });
  }
  return row;
}

QCoro::Task<> SettingsDevicesScreen::confirmTerminate(QPointer<SettingsDevicesScreen> self,
                                                      foundation::ProviderContainer* container,
                                                      qint64 sessionId, QString deviceName) {
  if (!self) co_return;
  const SettingsAccountStrings s = SettingsAccountStrings::of(self);
  auto confirmed = std::make_shared<bool>(false);
  // Every value the awaited call takes is a named local: g++ 12 mishandles temporaries inside co_await.
  HalvorenDialogOptions options{.onPrimary =
                                    [confirmed](QWidget* dialog) {
                                      *confirmed = true;
                                      closeModal(dialog);
                                    },
                                .secondaryLabel = s.settingsAccountCancel()};
  const QString title = s.settingsDevicesTerminateOneTitle();
  const QString message = s.settingsDevicesTerminateOneMessage(deviceName);
  const QString primary = s.settingsDevicesTerminate();
  co_await showHalvorenDialog(self, kSignOutGlyph, title, message, primary, options);
  if (!self || !*confirmed) co_return;
  AppOverlay* overlay = AppOverlay::of(self);
  const QString failed = s.settingsDevicesFailed();
  auto controller = container->read(deviceSessionsControllerProvider.notifier());
  bool ok = true;
  try {
    co_await controller->terminate(sessionId);
  } catch (...) {
    ok = false;
  }
  if (!ok) showAppToastVia(overlay, failed, {.kind = FeedbackKind::error});
}

QCoro::Task<> SettingsDevicesScreen::confirmTerminateOthers(QPointer<SettingsDevicesScreen> self,
                                                            foundation::ProviderContainer* container) {
  if (!self) co_return;
  const SettingsAccountStrings s = SettingsAccountStrings::of(self);
  auto confirmed = std::make_shared<bool>(false);
  HalvorenDialogOptions options{.onPrimary =
                                    [confirmed](QWidget* dialog) {
                                      *confirmed = true;
                                      closeModal(dialog);
                                    },
                                .secondaryLabel = s.settingsAccountCancel()};
  const QString title = s.settingsDevicesTerminateAllTitle();
  const QString message = s.settingsDevicesTerminateAllMessage();
  const QString primary = s.settingsDevicesTerminate();
  co_await showHalvorenDialog(self, kSignOutGlyph, title, message, primary, options);
  if (!self || !*confirmed) co_return;
  AppOverlay* overlay = AppOverlay::of(self);
  const QString failed = s.settingsDevicesFailed();
  auto controller = container->read(deviceSessionsControllerProvider.notifier());
  bool ok = true;
  try {
    co_await controller->terminateOthers();
  } catch (...) {
    ok = false;
  }
  if (!ok) showAppToastVia(overlay, failed, {.kind = FeedbackKind::error});
}

}  // namespace halvoren
