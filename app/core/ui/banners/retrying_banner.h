// RetryingBanner: an information strip with a turning arrow while a background retry runs
// ("No connection. Retrying…").
//
//   new RetryingBanner(l10n.retryingMessage(), this);
//
// UI thread only. The arrow turns (one revolution per 1100 ms) on the widget's clock while it is shown.
#pragma once

#include "foundation/async/timer.h"

#include <QtWidgets/QWidget>

namespace halvoren {

class RetryingBanner : public QWidget {
  Q_OBJECT

 public:
  explicit RetryingBanner(QString message, QWidget* parent = nullptr);
  QSize sizeHint() const override { return QSize(343, 56); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QString message_;
  foundation::Timer spin_;
};

}  // namespace halvoren
