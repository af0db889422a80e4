// AppToast: the visible body of a toast: the kind's icon, the message and, when given, an action button, on
// the kind's surface colour. Normally built only by the toast slot (show_app_toast.h).
//
//   auto* body = new AppToast(FeedbackKind::success, u"Link copied"_s, {}, {});
//
// UI thread only.
#pragma once

#include "app/core/theme/feedback_kind.h"
#include "app/core/ui/common/accessible_control.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

class KitTextButton;

class AppToast : public QWidget, public AccessibleControl {
  Q_OBJECT

 public:
  // The action button is shown only when both a label and a callback are given.
  AppToast(FeedbackKind kind, QString message, std::optional<QString> actionLabel,
           std::function<void()> onAction, QWidget* parent = nullptr);

  FeedbackKind kind() const { return kind_; }
  const QString& message() const { return message_; }
  bool hasAction() const { return action_ != nullptr; }
  KitTextButton* actionButton() const { return action_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

  // A notification and a live region: screen readers speak it when it shows and when its text changes,
  // without taking the focus from where the person is.
  QAccessible::Role accessibleRole() const override { return QAccessible::Notification; }
  bool accessibleLiveRegion() const override { return true; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QRectF messageBox(double width) const;

  FeedbackKind kind_;
  QString message_;
  KitTextButton* action_ = nullptr;
};

}  // namespace halvoren
