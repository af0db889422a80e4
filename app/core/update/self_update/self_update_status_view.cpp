#include "app/core/update/self_update/self_update_status_view.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/feedback/halvoren_progress_bar.h"
#include "app/core/update/self_update/self_update_texts.h"
#include "app/l10n/updates_strings.h"

#include <QtCore/QEvent>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

namespace {

constexpr int kSpinnerSize = 24;
constexpr double kSpinnerStroke = 2.5;
constexpr int kSpinnerGap = 12;
constexpr int kTextGap = 12;
constexpr int kActionGap = 16;
constexpr int kBetweenActions = 12;

KitLabel* statusText(const QString& text, QWidget* parent) {
  auto* label = new KitLabel(
      text, TextStyles::body, [](const QWidget* w) { return kitColors(w).labelSecondary; }, parent);
  label->setObjectName(QStringLiteral("self-update-text"));
  label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  label->setMaxLines(6);
  return label;
}

QVBoxLayout* column(QWidget* piece) {
  auto* layout = new QVBoxLayout(piece);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return layout;
}

template <typename Button>
Button* action(const QString& key, const QString& label, const std::function<void()>& onPressed,
               QWidget* parent) {
  auto* button = new Button(label, parent);
  button->setObjectName(key);
  if (onPressed) button->setOnPressed(onPressed);
  return button;
}

}  // namespace

SelfUpdateStatusView::SelfUpdateStatusView(SelfUpdateStatusActions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)), layout_(new QVBoxLayout(this)) {
  setObjectName(QStringLiteral("self-update-status"));
  layout_->setContentsMargins(0, 0, 0, 0);
}

void SelfUpdateStatusView::setState(const SelfUpdateState& state) {
  if (state == state_ && piece_) return;
  const bool progressOnly = progressBar_ && state_.kind == SelfUpdateStateKind::downloading &&
                            state.kind == SelfUpdateStateKind::downloading;
  state_ = state;
  if (!progressOnly) {
    rebuild();
    return;
  }
  progressBar_->setValue(state_.fraction());
  progressText_->setText(selfUpdateDownloadText(UpdatesStrings::of(this), state_.received, state_.total));
}

void SelfUpdateStatusView::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) rebuild();
  QWidget::changeEvent(event);
}

void SelfUpdateStatusView::rebuild() {
  if (piece_) {
    // The old piece may be running the tap that changed the state: detach it now, delete it later.
    layout_->removeWidget(piece_);
    piece_->hide();
    piece_->setParent(nullptr);
    piece_->deleteLater();
    piece_ = nullptr;
  }
  progressBar_ = nullptr;
  progressText_ = nullptr;
  const auto& l10n = UpdatesStrings::of(this);
  switch (state_.kind) {
    case SelfUpdateStateKind::idle:
      return;
    case SelfUpdateStateKind::checking:
      piece_ = busyPiece(QStringLiteral("checking"), l10n.selfUpdateChecking());
      break;
    case SelfUpdateStateKind::awaitingPermission:
      piece_ = busyPiece(QStringLiteral("awaiting-permission"), l10n.selfUpdateAwaitingPermission());
      break;
    case SelfUpdateStateKind::verifying:
      piece_ = busyPiece(QStringLiteral("verifying"), l10n.selfUpdateVerifying());
      break;
    case SelfUpdateStateKind::installing:
      piece_ = busyPiece(QStringLiteral("installing"), l10n.selfUpdateInstalling());
      break;
    case SelfUpdateStateKind::downloading:
      piece_ = downloadingPiece();
      break;
    case SelfUpdateStateKind::readyToRelaunch:
      piece_ = readyPiece();
      break;
    case SelfUpdateStateKind::failed:
      piece_ = failedPiece();
      break;
  }
  if (piece_) {
    layout_->addWidget(piece_);
    piece_->show();
  }
}

QWidget* SelfUpdateStatusView::busyPiece(const QString& key, const QString& text) {
  auto* piece = new QWidget(this);
  piece->setObjectName(QStringLiteral("self-update-") + key);
  auto* layout = column(piece);
  auto* spinner = new Spinner(piece);
  spinner->setStyle(colors(this).accent, kSpinnerStroke);
  spinner->setFixedSize(kSpinnerSize, kSpinnerSize);
  layout->addWidget(spinner, 0, Qt::AlignHCenter);
  layout->addSpacing(kSpinnerGap);
  layout->addWidget(statusText(text, piece));
  return piece;
}

QWidget* SelfUpdateStatusView::downloadingPiece() {
  const auto& l10n = UpdatesStrings::of(this);
  auto* piece = new QWidget(this);
  piece->setObjectName(QStringLiteral("self-update-downloading"));
  auto* layout = column(piece);
  progressBar_ = new HalvorenProgressBar(piece);
  progressBar_->setObjectName(QStringLiteral("self-update-progress"));
  progressBar_->setValue(state_.fraction());
  layout->addWidget(progressBar_);
  layout->addSpacing(kTextGap);
  progressText_ = statusText(selfUpdateDownloadText(l10n, state_.received, state_.total), piece);
  layout->addWidget(progressText_);
  layout->addSpacing(kActionGap);
  layout->addWidget(action<SecondaryButton>(QStringLiteral("self-update-cancel"), l10n.selfUpdateCancel(),
                                            actions_.onCancel, piece));
  return piece;
}

QWidget* SelfUpdateStatusView::readyPiece() {
  const auto& l10n = UpdatesStrings::of(this);
  auto* piece = new QWidget(this);
  piece->setObjectName(QStringLiteral("self-update-ready"));
  auto* layout = column(piece);
  if (state_.relaunchFailed) {
    layout->addWidget(statusText(l10n.selfUpdateRelaunchFailed(), piece));
    return piece;
  }
  layout->addWidget(statusText(l10n.selfUpdateReady(state_.version), piece));
  layout->addSpacing(kActionGap);
  layout->addWidget(action<PrimaryButton>(QStringLiteral("self-update-restart"), l10n.selfUpdateRestart(),
                                          actions_.onRelaunch, piece));
  return piece;
}

QWidget* SelfUpdateStatusView::failedPiece() {
  const auto& l10n = UpdatesStrings::of(this);
  const SelfUpdateFailure failure = state_.failure.value_or(SelfUpdateFailure{});
  auto* piece = new QWidget(this);
  piece->setObjectName(QStringLiteral("self-update-failed"));
  auto* layout = column(piece);
  layout->addWidget(statusText(selfUpdateFailureText(l10n, failure), piece));
  layout->addSpacing(kActionGap);

  const QString retryKey = QStringLiteral("self-update-retry");
  const QString manualKey = QStringLiteral("self-update-download-manually");
  switch (failure.kind) {
    case SelfUpdateFailureKind::noRelease:
    case SelfUpdateFailureKind::unsupported:
      layout->addWidget(action<PrimaryButton>(manualKey, l10n.selfUpdateDownloadManually(),
                                              actions_.onDownloadManually, piece));
      break;
    case SelfUpdateFailureKind::notWritable:
    case SelfUpdateFailureKind::notAnAppImage:
    case SelfUpdateFailureKind::otherProcessor:
    case SelfUpdateFailureKind::tooLarge:
    case SelfUpdateFailureKind::didNotStart:
    case SelfUpdateFailureKind::earlierDidNotStart:
      layout->addWidget(action<PrimaryButton>(manualKey, l10n.selfUpdateOpenDownloadPage(),
                                              actions_.onDownloadManually, piece));
      break;
    case SelfUpdateFailureKind::checksumMismatch:
    case SelfUpdateFailureKind::downloadFailed:
    case SelfUpdateFailureKind::installFailed:
    case SelfUpdateFailureKind::diskFull:
      layout->addWidget(action<PrimaryButton>(retryKey, l10n.selfUpdateTryAgain(), actions_.onRetry, piece));
      layout->addSpacing(kBetweenActions);
      layout->addWidget(action<SecondaryButton>(manualKey, l10n.selfUpdateDownloadManually(),
                                                actions_.onDownloadManually, piece));
      break;
    case SelfUpdateFailureKind::signatureMismatch:
      layout->addWidget(action<PrimaryButton>(QStringLiteral("self-update-open-store"),
                                              l10n.selfUpdateOpenStore(), actions_.onOpenStore, piece));
      break;
    case SelfUpdateFailureKind::permissionDenied:
      layout->addWidget(action<PrimaryButton>(retryKey, l10n.selfUpdateTryAgain(), actions_.onRetry, piece));
      break;
  }
  return piece;
}

}  // namespace halvoren
