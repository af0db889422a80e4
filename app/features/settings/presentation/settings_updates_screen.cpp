#include "app/features/settings/presentation/settings_updates_screen.h"

#include "app/core/config/config_providers.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/kit_palette.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_scroll_page.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/core/update/self_update/self_update_providers.h"
#include "app/l10n/settings_shell_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

SettingsUpdatesScreen::SettingsUpdatesScreen(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  setObjectName(u"settings-updates-screen"_s);
  QPointer<SettingsUpdatesScreen> self(this);
  auto* bar = new HalvorenAppBar(this);
  bar->setObjectName(u"settings-updates-bar"_s);
  bar->topBar()->setOnBack([self] {
    if (self) foundation::spawn(BackNavigation::popOrHome(self->scope_.container(), self), u"[Settings]"_s);
  });
  body_ = new RebuiltScrollPage({.maxWidth = 600, .margins = {16, 24, 16, 24}, .spacing = 0}, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(body_, 1);
  render();
}

void SettingsUpdatesScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) render();
}

void SettingsUpdatesScreen::render() {
  const SettingsShellStrings s = SettingsShellStrings::of(this);
  if (auto* bar = findChild<HalvorenAppBar*>(u"settings-updates-bar"_s))
    bar->topBar()->setTitle(s.settingsUpdatesTitle());
  const std::optional<AppVersion> version = scope_.read(appVersionProvider);
  const std::shared_ptr<const AppStoreLauncher> launcher = scope_.read(appStoreLauncherProvider);

  const ScrollPage page = body_->begin(false);
  auto* versionRow = new HalvorenFormRow(s.settingsUpdatesVersion());
  versionRow->setObjectName(u"settings-updates-version"_s);
  versionRow->setValue(version ? version->display() : u"\u2014"_s);
  auto* channelRow = new HalvorenFormRow(s.settingsUpdatesChannel());
  channelRow->setObjectName(u"settings-updates-channel"_s);
  channelRow->setValue(s.settingsUpdatesDownloadPage());
  channelRow->setFlexibleValue(true);
  page.layout->addWidget(new HalvorenFormCard({versionRow, channelRow}, page.column));
  page.layout->addSpacing(24);

  auto* inner = new QWidget;
  auto* innerLayout = new QVBoxLayout(inner);
  innerLayout->setContentsMargins(16, 16, 16, 16);
  innerLayout->setSpacing(16);
  const QString host = launcher ? launcher->downloadPageUri().host() : QString();
  auto* caption = new KitLabel(
      s.settingsUpdatesManualCaption(host), TextStyles::callout,
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, inner);
  caption->setObjectName(u"settings-updates-caption"_s);
  innerLayout->addWidget(caption);
  auto* open = new PrimaryButton(s.settingsUpdatesOpenDownloadPage(), inner);
  open->setObjectName(u"settings-updates-open"_s);
  open->setOnPressed([launcher] {
    if (launcher) launcher->launchAppStore();
  });
  innerLayout->addWidget(open);
  auto* card = new HalvorenFormCard({inner}, page.column);
  card->setObjectName(u"settings-updates-store-card"_s);
  page.layout->addWidget(card);
  body_->end();
}

}  // namespace halvoren
