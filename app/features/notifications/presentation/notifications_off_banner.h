// NotificationsOffBanner: the home screen's card telling the user that notifications are denied — an icon,
// "Notifications are off", a line of explanation, a close button ("notifications-off-banner-hide",
// announced as "Hide") and a full-width "Turn on" button ("notifications-off-banner-turn-on").
//
//   auto* banner = new NotificationsOffBanner(this);
//   banner->setOnDismiss([c] { spawn(c->read(dismissedNotificationsBannerProvider.notifier())->dismiss(), …);
//   }); banner->setOnEnable([] {});
//
// The owner decides when it shows (showNotificationsOffBannerProvider) and what the two actions do; a button
// without its action is disabled and dimmed. Texts follow the widget's locale. UI thread only.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class PrimaryButton;
class TapTarget;

class NotificationsOffBanner : public QWidget {
 public:
  explicit NotificationsOffBanner(QWidget* parent = nullptr);

  void setOnDismiss(std::function<void()> onDismiss);
  void setOnEnable(std::function<void()> onEnable);

  QString title() const { return title_; }
  QString message() const { return message_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override { return QSize(343, heightForWidth(343)); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void applyTexts();
  double textTop() const;

  QString title_;
  QString message_;
  TapTarget* hide_;
  PrimaryButton* turnOn_;
};

}  // namespace halvoren
