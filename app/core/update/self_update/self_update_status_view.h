// SelfUpdateStatusView: self-update's state as a column — a spinner and a line while checking or installing,
// a progress bar with sizes and "Cancel" while downloading, "Restart" when ready, a message and its actions
// after a failure. Each piece is named "self-update-" + a suffix ("downloading", "failed", …); idle shows
// nothing. A change of kind replaces the piece; the download's progress moves its bar and sizes in place, so
// that a press on "Cancel" (or the keyboard focus on it) survives the reports that arrive meanwhile.
//
//   auto* view = new SelfUpdateStatusView({.onRetry = retry, .onCancel = cancel, …}, this);
//   view->setState(container.read(selfUpdateControllerProvider));
//
// The view presents only: the screen owns the controller and passes callbacks. UI thread only.
#pragma once

#include "app/core/update/self_update/self_update_state.h"

#include <QtWidgets/QWidget>

#include <functional>

class QVBoxLayout;

namespace halvoren {

class HalvorenProgressBar;
class KitLabel;

struct SelfUpdateStatusActions {
  std::function<void()> onRetry;
  std::function<void()> onCancel;
  std::function<void()> onRelaunch;
  std::function<void()> onDownloadManually;
  std::function<void()> onOpenStore;
};

class SelfUpdateStatusView : public QWidget {
  Q_OBJECT

 public:
  explicit SelfUpdateStatusView(SelfUpdateStatusActions actions, QWidget* parent = nullptr);

  void setState(const SelfUpdateState& state);
  const SelfUpdateState& state() const { return state_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void rebuild();
  QWidget* busyPiece(const QString& key, const QString& text);
  QWidget* downloadingPiece();
  QWidget* readyPiece();
  QWidget* failedPiece();

  SelfUpdateStatusActions actions_;
  SelfUpdateState state_;
  QVBoxLayout* layout_;
  QWidget* piece_ = nullptr;
  // Of the downloading piece, while it is the one shown.
  HalvorenProgressBar* progressBar_ = nullptr;
  KitLabel* progressText_ = nullptr;
};

}  // namespace halvoren
