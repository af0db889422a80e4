// NetworkErrorBanner: the error block of the sign-in screens when a request failed for want of a network: a
// crossed-out Wi-Fi icon, the message and, when a retry callback is given, a retry button
// ("network-error-retry").
//
//   auto* banner = new NetworkErrorBanner(l10n.signInNetworkError(), l10n.retry(), this);
//   banner->setOnRetry([this] { controller->retry(); });
//
// UI thread only.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class KitTextButton;

class NetworkErrorBanner : public QWidget {
  Q_OBJECT

 public:
  NetworkErrorBanner(QString message, QString retryLabel, QWidget* parent = nullptr);

  // Without a callback there is no button.
  void setOnRetry(std::function<void()> onRetry);
  KitTextButton* retryButton() const { return retry_; }

  QSize sizeHint() const override { return QSize(343, 88); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QString message_;
  KitTextButton* retry_;
};

}  // namespace halvoren
