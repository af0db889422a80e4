// FeedbackInline: an inline status line (the kind's 16 px icon and the wrapping message in the kind's tone),
// under a field or above a list. No background.
//
//   auto* line = new FeedbackInline(FeedbackKind::error, u"Couldn't save"_s, this);
//
// UI thread only.
#pragma once

#include "app/core/theme/feedback_kind.h"

#include <QtWidgets/QWidget>

namespace halvoren {

class FeedbackInline : public QWidget {
  Q_OBJECT

 public:
  FeedbackInline(FeedbackKind kind, QString message, QWidget* parent = nullptr);

  // A new message in place (a language change).
  void setMessage(QString message);

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  FeedbackKind kind_;
  QString message_;
};

}  // namespace halvoren
