#include "app/features/storage/presentation/storage_overview_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/kit_palette.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/list/pull_to_refresh.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/storage/application/storage_cleanup_controller.h"
#include "app/features/storage/application/user_storage_controller.h"
#include "app/features/storage/presentation/device_cache_section.h"
#include "app/features/storage/presentation/storage_overview_sections.h"
#include "app/l10n/storage_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kStorageOverviewColumnWidth = 600;
constexpr int kStorageRetryMaxWidth = 220;

KitLabel* storageOverviewCentredText(const QString& text, QWidget* parent) {
  auto* label = new KitLabel(
      text, TextStyles::body, [](const QWidget* w) { return kitColors(w).labelSecondary; }, parent);
  label->setAlignment(Qt::AlignHCenter);
  label->setMaxLines(0);
  return label;
}

}  // namespace

StorageScreen::StorageScreen(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  setObjectName(u"storage-screen"_s);
  const StorageStrings s = StorageStrings::of(this);
  QPointer<StorageScreen> self(this);
  foundation::ProviderContainer* c = &container;
  auto* bar = new HalvorenAppBar(this);
  bar->topBar()->setTitle(s.storageTitle());
  bar->topBar()->setOnBack([self, c] {
    if (self) foundation::spawn(BackNavigation::popOrHome(*c, self), u"[Storage]"_s);
  });
  const ScrollPage page = makeScrollPage(
      this, {.maxWidth = kStorageOverviewColumnWidth, .margins = {16, 24, 16, 24}, .spacing = 0});
  auto* header = new KitLabel(
      s.storageOnThisDevice(), TextStyles::footnote,
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, page.column);
  header->setContentsMargins(16, 0, 16, 8);
  page.layout->addWidget(header);
  page.layout->addWidget(new DeviceCacheSection(container, page.column));
  page.layout->addSpacing(24);
  workspaces_ = new QWidget(page.column);
  workspaces_->setObjectName(u"storage-workspaces"_s);
  workspacesLayout_ = new QVBoxLayout(workspaces_);
  workspacesLayout_->setContentsMargins(0, 0, 0, 0);
  workspacesLayout_->setSpacing(24);
  page.layout->addWidget(workspaces_);
  page.layout->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar);
  auto* pull = new PullToRefresh(this);
  pull->setBody(page.area);
  pull->setShortcutScope(this);
  // Called only while the control, and so the screen, is there.
  pull->setOnRefresh([this] { return refresh(); });
  layout->addWidget(pull, 1);
  scope_.watch(userStorageControllerProvider, [self](const auto&) {
    if (self) self->render();
  });
}

QCoro::Task<> StorageScreen::refresh() {
  foundation::ProviderContainer& container = scope_.container();
  container.invalidate(storageCleanupPresetSummaryProvider);
  // Held by this task: the refresh ends on its own if the screen closes meanwhile.
  const std::shared_ptr<UserStorageController> overview =
      container.read(userStorageControllerProvider.notifier());
  co_await overview->refresh();
}

void StorageScreen::render() {
  // The workspaces come with the server's answer, after the screen was built: their sections take the
  // list's place in the Tab order, and the keyboard on one of their controls stays on its namesake.
  RebuiltPart rebuilt({});
  rebuilt.addLaidOut(workspacesLayout_);
  fillWorkspaces();
  rebuilt.placeLaidOut(workspacesLayout_);
  rebuilt.handBack(workspaces_);
}

void StorageScreen::fillWorkspaces() {
  const StorageStrings s = StorageStrings::of(this);
  const auto value = scope_.read(userStorageControllerProvider);
  if (value.isLoading() && !value.hasValue()) {
    auto* spinner = new Spinner(workspaces_);
    spinner->setObjectName(u"storage-loading"_s);
    spinner->setFixedSize(28, 28);
    workspacesLayout_->addWidget(spinner, 0, Qt::AlignHCenter);
    return;
  }
  const api::UserStorageResponse* data = value.valueOrNull();
  if (value.hasError() && !value.isLoading()) data = nullptr;
  if (!data) {
    auto* box = new QWidget(workspaces_);
    box->setObjectName(u"storage-error"_s);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(24, 24, 24, 0);
    column->setSpacing(16);
    column->addWidget(storageOverviewCentredText(s.storageLoadFailed(), box));
    auto* retry = new PrimaryButton(s.storageRetry(), box);
    retry->setObjectName(u"storage-retry"_s);
    retry->setMaximumWidth(kStorageRetryMaxWidth);
    QPointer<StorageScreen> self(this);
    retry->setOnPressed([self] {
      if (self) self->scope_.container().invalidate(userStorageControllerProvider);
    });
    column->addWidget(retry, 0, Qt::AlignHCenter);
    workspacesLayout_->addWidget(box);
    return;
  }
  if (data->workspaces.isEmpty()) {
    auto* empty = storageOverviewCentredText(s.storageNoWorkspaces(), workspaces_);
    empty->setObjectName(u"storage-no-workspaces"_s);
    empty->setContentsMargins(24, 24, 24, 0);
    workspacesLayout_->addWidget(empty);
    return;
  }
  for (const api::UserWorkspaceStorageResponse& ws : data->workspaces)
    workspacesLayout_->addWidget(new StorageWorkspaceSection(scope_.container(), ws, workspaces_));
}

}  // namespace halvoren
