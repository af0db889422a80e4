#include "app/features/settings/presentation/settings_updates_screen.h"

#include "app/core/config/config_providers.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/kit_palette.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/common/rebuilt_scroll_page.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/core/update/self_update/linux_self_update_driver.h"
#include "app/core/update/self_update/self_update_providers.h"
#include "app/core/update/self_update/self_update_status_view.h"
#include "app/core/utils/shown_host.h"
#include "app/l10n/settings_shell_strings.h"
#include "app/l10n/updates_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kArea = u"[Settings]"_s;

QCoro::Task<> runCheck(std::shared_ptr<UpdateCheckController> controller, bool force) {
  co_await controller->check(force);
}

QCoro::Task<> runRelaunch(std::shared_ptr<SelfUpdateController> controller) {
  co_await controller->relaunch();
}

}  // namespace

SettingsUpdatesScreen::SettingsUpdatesScreen(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  setObjectName(u"settings-updates-screen"_s);
  QPointer<SettingsUpdatesScreen> self(this);
  auto* bar = new HalvorenAppBar(this);
  bar->setObjectName(u"settings-updates-bar"_s);
  bar->topBar()->setOnBack([self] {
    if (self) foundation::spawn(BackNavigation::popOrHome(self->scope_.container(), self), kArea);
  });
  body_ = new RebuiltScrollPage({.maxWidth = 600, .margins = {16, 24, 16, 24}, .spacing = 0}, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  layout->addWidget(body_, 1);
  channel_ = scope_.read(currentUpdateChannelProvider);
  if (channel_) {
    scope_.watch(updateCheckControllerProvider, [this](const UpdateCheckState& state) {
      check_ = state;
      if (built_) render();
    });
    scope_.watch(selfUpdateControllerProvider, [this](const SelfUpdateState& state) {
      // Progress moves the shown bar: a page built again would drop a press on "Cancel" and its focus.
      const bool progressOnly = statusView_ && selfUpdate_.kind == SelfUpdateStateKind::downloading &&
                                state.kind == SelfUpdateStateKind::downloading;
      selfUpdate_ = state;
      if (progressOnly) {
        statusView_->setState(state);
      } else if (built_) {
        render();
      }
    });
    scope_.watch(selfUpdatePreflightProvider, [this](const std::optional<InstallResult>& refusal) {
      preflight_ = refusal;
      if (built_) render();
    });
  }
  render();
  built_ = true;
  // A result younger than the checker's freshness comes back at once; otherwise the manifest is read now.
  if (channel_ && !check_.checking) check(false);
}

SettingsUpdatesScreen::~SettingsUpdatesScreen() { lifetime_.end(); }

void SettingsUpdatesScreen::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::LocaleChange) render();
}

void SettingsUpdatesScreen::check(bool force) {
  // A folder made writable since the screen opened is found again with the release.
  if (force) scope_.container().invalidate(selfUpdatePreflightProvider);
  foundation::spawn(runCheck(scope_.read(updateCheckControllerProvider.notifier()), force), kArea);
}

QCoro::Task<> SettingsUpdatesScreen::runUpdate() {
  auto alive = lifetime_.token();
  std::shared_ptr<AppUpdater> updater = scope_.read(appUpdaterProvider);
  updating_ = true;
  render();
  std::exception_ptr failure;
  try {
    co_await updater->update();
  } catch (...) {
    failure = std::current_exception();
  }
  if (alive) {
    updating_ = false;
    render();
  }
  if (failure) std::rethrow_exception(failure);
}

void SettingsUpdatesScreen::buildCheckCard(QWidget* column, QVBoxLayout* layout) {
  const SettingsShellStrings s = SettingsShellStrings::of(this);
  const UpdatesStrings u = UpdatesStrings::of(this);
  auto* inner = new QWidget;
  auto* innerLayout = new QVBoxLayout(inner);
  innerLayout->setContentsMargins(16, 16, 16, 16);
  innerLayout->setSpacing(16);

  const std::optional<UpdateCheckResult>& result = check_.result;
  QString status;
  if (check_.checking || !result) {
    status = u.selfUpdateChecking();
  } else if (result->kind == UpdateCheckKind::available && result->release) {
    status = u.updateBannerTitle(result->release->version);
  } else if (result->kind == UpdateCheckKind::upToDate) {
    status = s.settingsUpdatesUpToDate();
  } else {
    status = s.settingsUpdatesCheckFailed();
  }
  auto* line = new KitLabel(
      status, TextStyles::body, [](const QWidget* w) { return kitColors(w).labelPrimary; }, inner);
  line->setObjectName(u"settings-updates-status"_s);
  line->setMaxLines(0);
  innerLayout->addWidget(line);

  QPointer<SettingsUpdatesScreen> self(this);
  // A failure stands for the file it was met with: a manifest that names another one offers "Update" again.
  const bool failedOnAnother =
      selfUpdate_.kind == SelfUpdateStateKind::failed && result && result->release &&
      (!selfUpdate_.release || selfUpdate_.release->url != result->release->url ||
       selfUpdate_.release->sha256.compare(result->release->sha256, Qt::CaseInsensitive) != 0);
  const bool offered = !check_.checking && result && result->kind == UpdateCheckKind::available &&
                       result->release && (selfUpdate_.kind == SelfUpdateStateKind::idle || failedOnAnother);
  // What the folder already tells stands in for an "Update" that could only fail after the member asked.
  SelfUpdateState shownState = failedOnAnother ? SelfUpdateState::idle() : selfUpdate_;
  if (offered && preflight_) shownState = LinuxSelfUpdateDriver::stateOf(*preflight_, *result->release);
  // While an update runs, is ready or has failed, its status and actions stand in for the button.
  if (offered && shownState.kind == SelfUpdateStateKind::idle) {
    auto* update = new PrimaryButton(u.updateActionUpdate(), inner);
    update->setObjectName(u"settings-updates-update"_s);
    if (updating_) {
      update->setLoading(true);
    } else {
      update->setOnPressed([self] {
        if (self && !self->updating_) foundation::spawn(self->runUpdate(), kArea);
      });
    }
    innerLayout->addWidget(update);
  }
  if (shownState.kind != SelfUpdateStateKind::idle) {
    foundation::ProviderContainer* c = &scope_.container();
    SelfUpdateStatusActions actions;
    actions.onRetry = [self, c] {
      if (!self || self->updating_) return;
      c->read(selfUpdateControllerProvider.notifier())->reset();
      foundation::spawn(self->runUpdate(), kArea);
    };
    // The offer comes back once the download has stopped: the keyboard goes to its "Update", not on to the
    // next control of the page (the download page), where the next Space would open the browser.
    actions.onCancel = [self, c] {
      if (self) awaitKeyboard(self, u"settings-updates-update"_s);
      c->read(selfUpdateControllerProvider.notifier())->cancel();
    };
    actions.onRelaunch = [c] {
      foundation::spawn(runRelaunch(c->read(selfUpdateControllerProvider.notifier())), kArea);
    };
    actions.onDownloadManually = [c] { c->read(appStoreLauncherProvider)->openDownloadPage(); };
    actions.onOpenStore = [c] { c->read(appStoreLauncherProvider)->launchAppStore(); };
    auto* view = new SelfUpdateStatusView(std::move(actions), inner);
    view->setState(shownState);
    innerLayout->addWidget(view);
    statusView_ = view;
    offersDownloadPage_ = view->findChild<QWidget*>(u"self-update-download-manually"_s) != nullptr;
  }
  auto* again = new SecondaryButton(u.maintenanceCheckNow(), inner);
  again->setObjectName(u"settings-updates-check"_s);
  if (!check_.checking && !updating_) {
    again->setOnPressed([self] {
      if (self) self->check(true);
    });
  }
  innerLayout->addWidget(again);

  auto* card = new HalvorenFormCard({inner}, column);
  card->setObjectName(u"settings-updates-check-card"_s);
  layout->addWidget(card);
  layout->addSpacing(24);
}

void SettingsUpdatesScreen::render() {
  const SettingsShellStrings s = SettingsShellStrings::of(this);
  if (auto* bar = findChild<HalvorenAppBar*>(u"settings-updates-bar"_s))
    bar->topBar()->setTitle(s.settingsUpdatesTitle());
  const std::optional<AppVersion> version = scope_.read(appVersionProvider);
  const std::shared_ptr<const AppStoreLauncher> launcher = scope_.read(appStoreLauncherProvider);

  statusView_ = nullptr;
  offersDownloadPage_ = false;
  const ScrollPage page = body_->begin(false);
  auto* versionRow = new HalvorenFormRow(s.settingsUpdatesVersion());
  versionRow->setObjectName(u"settings-updates-version"_s);
  versionRow->setValue(version ? version->display() : u"\u2014"_s);
  auto* channelRow = new HalvorenFormRow(s.settingsUpdatesChannel());
  channelRow->setObjectName(u"settings-updates-channel"_s);
  channelRow->setValue(channel_ == UpdateChannel::linuxAppImage ? s.settingsUpdatesAppImage()
                                                                : s.settingsUpdatesDownloadPage());
  channelRow->setFlexibleValue(true);
  page.layout->addWidget(new HalvorenFormCard({versionRow, channelRow}, page.column));
  page.layout->addSpacing(24);

  if (channel_) buildCheckCard(page.column, page.layout);

  auto* inner = new QWidget;
  auto* innerLayout = new QVBoxLayout(inner);
  innerLayout->setContentsMargins(16, 16, 16, 16);
  innerLayout->setSpacing(16);
  const QString host = launcher ? shownHostOf(launcher->downloadPageUri()) : QString();
  // A copy with an update channel updates itself; the page is where a copy without one gets new versions.
  auto* caption = new KitLabel(
      channel_ ? s.settingsUpdatesAlsoByHandCaption(host) : s.settingsUpdatesManualCaption(host),
      TextStyles::callout, [](const QWidget* w) { return kitColors(w).labelSecondary; }, inner);
  caption->setObjectName(u"settings-updates-caption"_s);
  caption->setMaxLines(0);
  innerLayout->addWidget(caption);
  // The update's own status already offers the page: a second button to it would stand right below.
  if (!offersDownloadPage_) {
    auto* open = new PrimaryButton(s.settingsUpdatesOpenDownloadPage(), inner);
    open->setObjectName(u"settings-updates-open"_s);
    open->setOnPressed([launcher] {
      if (launcher) launcher->launchAppStore();
    });
    innerLayout->addWidget(open);
  }
  auto* card = new HalvorenFormCard({inner}, page.column);
  card->setObjectName(u"settings-updates-store-card"_s);
  page.layout->addWidget(card);
  body_->end();
}

}  // namespace halvoren
