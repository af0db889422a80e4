#include "app/features/maintenance/presentation/maintenance_screen.h"

#include "app/core/api/error_service_providers.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/scroll_page_area.h"
#include "app/core/update/self_update/self_update_providers.h"
#include "app/core/update/self_update/self_update_status_view.h"
#include "app/l10n/updates_strings.h"
#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <chrono>

namespace halvoren {

namespace {

constexpr int kPadding = 16;
constexpr int kIconBox = 96;
constexpr double kIconBoxRadius = 24;
constexpr int kIconSize = 48;
constexpr char32_t kUpdateRequiredIcon = 57392;
constexpr char32_t kMaintenanceIcon = 58836;
constexpr TextStyle kTitleStyle{22, QFont::Bold};
const QString kArea = QStringLiteral("[maintenance]");

class IconBox : public QWidget {
 public:
  explicit IconBox(QWidget* parent) : QWidget(parent) { setFixedSize(kIconBox, kIconBox); }
  void setGlyph(char32_t glyph) {
    glyph_ = glyph;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto k = kitColors(this);
    painter.fillPath(roundedRect(QRectF(rect()), kIconBoxRadius), k.bgSecondary);
    paintIcon(painter, QRectF(rect()), glyph_, kIconSize, k.labelSecondary);
  }

 private:
  char32_t glyph_ = kMaintenanceIcon;
};

int clampedSeconds(foundation::Duration retryAfter) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(retryAfter).count();
  return static_cast<int>(std::clamp<qint64>(seconds, MaintenanceScreen::kMinCountdownSeconds,
                                             MaintenanceScreen::kMaxCountdownSeconds));
}

}  // namespace

MaintenanceScreen::MaintenanceScreen(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  setObjectName(QStringLiteral("maintenance-screen"));
  setAutoFillBackground(false);
  clock_ = scope_.read(foundation::clockProvider);
  channel_ = scope_.read(currentUpdateChannelProvider);

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* scroll = new ScrollPageArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  outer->addWidget(scroll);
  auto* content = new QWidget(scroll);
  content->setAutoFillBackground(false);
  setScrollPageWidget(scroll, content);
  scroll->viewport()->setAutoFillBackground(false);

  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
  column->setSpacing(0);
  column->addStretch(1);
  iconBox_ = new IconBox(content);
  column->addWidget(iconBox_, 0, Qt::AlignHCenter);
  column->addSpacing(24);
  title_ = new KitLabel(
      QString(), kTitleStyle, [](const QWidget* w) { return kitColors(w).labelPrimary; }, content);
  title_->setObjectName(QStringLiteral("maintenance-title"));
  title_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  title_->setMaxLines(3);
  column->addWidget(title_);
  column->addSpacing(12);
  body_ = new KitLabel(
      QString(), TextStyles::body, [](const QWidget* w) { return kitColors(w).labelSecondary; }, content);
  body_->setObjectName(QStringLiteral("maintenance-body"));
  body_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  body_->setMaxLines(12);
  column->addWidget(body_);
  column->addSpacing(24);

  checkNow_ = new PrimaryButton(QString(), content);
  checkNow_->setObjectName(QStringLiteral("maintenance-check-now"));
  checkNow_->setOnPressed([this] { checkNow(); });
  column->addWidget(checkNow_);
  nextCheck_ = new KitLabel(
      QString(), TextStyles::caption, [](const QWidget* w) { return colors(w).textSecondary; }, content);
  nextCheck_->setObjectName(QStringLiteral("maintenance-next-check"));
  nextCheck_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  column->addSpacing(12);
  column->addWidget(nextCheck_);

  update_ = new PrimaryButton(QString(), content);
  update_->setObjectName(QStringLiteral("maintenance-update"));
  update_->setOnPressed([this] { startUpdate(); });
  column->addWidget(update_);
  status_ = buildStatusView(content);
  column->addWidget(status_);
  column->addStretch(1);

  scope_.watch(maintenanceControllerProvider, [this](const std::optional<BlockingState>& state) {
    blocking_ = state;
    render();
  });
  scope_.watch(selfUpdateControllerProvider, [this](const SelfUpdateState& state) {
    selfUpdate_ = state;
    render();
  });
  restartCountdown();
}

// The self-update's progress and its actions.
SelfUpdateStatusView* MaintenanceScreen::buildStatusView(QWidget* content) {
  auto* container_ = &scope_.container();
  SelfUpdateStatusActions actions;
  actions.onRetry = [this] { retryUpdate(); };
  actions.onCancel = [container_] { container_->read(selfUpdateControllerProvider.notifier())->cancel(); };
  actions.onRelaunch = [container_] {
    foundation::spawn(container_->read(selfUpdateControllerProvider.notifier())->relaunch(), kArea);
  };
  actions.onDownloadManually = [container_] {
    container_->read(appStoreLauncherProvider)->openDownloadPage();
  };
  actions.onOpenStore = [container_] { container_->read(appStoreLauncherProvider)->launchAppStore(); };
  return new SelfUpdateStatusView(std::move(actions), content);
}

MaintenanceScreen::~MaintenanceScreen() {
  countdown_.cancel();
  lifetime_.end();
}

void MaintenanceScreen::restartCountdown() {
  const auto state = scope_.read(maintenanceControllerProvider);
  if (!state || state->kind != BlockingKind::maintenance) return;
  countdown_.cancel();
  secondsLeft_ = clampedSeconds(state->retryAfter);
  countdown_ = clock_->periodic(std::chrono::seconds(1), [this] { tick(); });
  render();
}

void MaintenanceScreen::tick() {
  if (secondsLeft_ > 1) {
    --secondsLeft_;
    render();
    return;
  }
  foundation::spawn(probe(), kArea);
}

void MaintenanceScreen::checkNow() { foundation::spawn(probe(), kArea); }

QCoro::Task<> MaintenanceScreen::probe() {
  if (probing_) co_return;
  auto alive = lifetime_.token();
  countdown_.cancel();
  probing_ = true;
  render();
  auto controller = scope_.read(maintenanceControllerProvider.notifier());
  bool healthy = false;
  std::exception_ptr failure;
  try {
    healthy = co_await controller->probe();
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return;
  probing_ = false;
  if (!healthy) restartCountdown();
  render();
  // An unexpected failure is still reported once the screen is consistent again.
  if (failure) std::rethrow_exception(failure);
}

void MaintenanceScreen::startUpdate() {
  if (updating_) return;
  foundation::spawn(runUpdate(), kArea);
}

void MaintenanceScreen::retryUpdate() {
  scope_.read(selfUpdateControllerProvider.notifier())->reset();
  startUpdate();
}

QCoro::Task<> MaintenanceScreen::runUpdate() {
  auto alive = lifetime_.token();
  updating_ = true;
  render();
  auto updater = scope_.read(appUpdaterProvider);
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

void MaintenanceScreen::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) render();
  QWidget::changeEvent(event);
}

void MaintenanceScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kitColors(this).bgPrimary);
}

void MaintenanceScreen::render() {
  const auto& l10n = UpdatesStrings::of(this);
  const bool updateRequired = blocking_ && blocking_->kind == BlockingKind::updateRequired;
  const bool maintenance = !updateRequired;
  static_cast<IconBox*>(iconBox_)->setGlyph(updateRequired ? kUpdateRequiredIcon : kMaintenanceIcon);
  title_->setText(updateRequired ? l10n.maintenanceUpdateRequiredTitle() : l10n.maintenanceTitle());
  if (updateRequired) {
    body_->setText(channel_ ? l10n.maintenanceUpdateRequiredBodySelf()
                            : l10n.maintenanceUpdateRequiredBodyStore());
  } else {
    const auto message = blocking_ ? blocking_->message : std::nullopt;
    body_->setText(message && !message->isEmpty() ? *message : l10n.maintenanceBody());
  }

  checkNow_->setVisible(maintenance);
  checkNow_->setLabel(l10n.maintenanceCheckNow());
  checkNow_->setLoading(probing_);
  nextCheck_->setVisible(maintenance);
  nextCheck_->setText(l10n.maintenanceNextCheck(secondsLeft_));

  const bool selfUpdateIdle = selfUpdate_.kind == SelfUpdateStateKind::idle;
  update_->setVisible(updateRequired && selfUpdateIdle);
  update_->setLabel(l10n.updateActionUpdate());
  update_->setLoading(updating_);
  status_->setVisible(updateRequired && !selfUpdateIdle);
  status_->setState(selfUpdate_);
}

}  // namespace halvoren
