// FeedbackInline: an inline status line (the kind's 16 px icon and the wrapping message in the kind's tone),
// under a field or above a list. No background.
//
//   auto* line = new FeedbackInline(FeedbackKind::error, u"Couldn't save"_s, this);
//
// UI thread only.
#pragma once

#include "app/core/theme/feedback_kind.h"
#include "app/core/ui/common/accessible_control.h"

#include <QtWidgets/QWidget>

namespace halvoren {

class FeedbackInline : public QWidget, public AccessibleControl {
  Q_OBJECT

 public:
  FeedbackInline(FeedbackKind kind, QString message, QWidget* parent = nullptr);

  // A new message in place (a language change).
  void setMessage(QString message);

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

  // A live region: screen readers announce it when it shows and when its text changes. Read as a
  // notification, which a full reader speaks as it shows (a status bar it says nothing of: a form's refusal
  // went unheard).
  QAccessible::Role accessibleRole() const override { return QAccessible::Notification; }
  bool accessibleLiveRegion() const override { return true; }
  QString accessibleText() const override { return message_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  FeedbackKind kind_;
  QString message_;
};

}  // namespace halvoren
