// ErrorBannerBox: a full-width box with a rounded border in the error colour over a faint wash of it, and
// the wrapping error text inside: the failure of a form's last submission, shown above its button.
//
//   banner_ = new ErrorBannerBox(form);
//   banner_->setObjectName(u"invite-error-banner"_s);
//   banner_->setText(failureText);
//   banner_->setVisible(failed);
//
// UI thread only.
#pragma once

#include <QtWidgets/QWidget>

namespace halvoren {

class KitLabel;

class ErrorBannerBox : public QWidget {
  Q_OBJECT

 public:
  explicit ErrorBannerBox(QWidget* parent);

  void setText(const QString& text);
  KitLabel* label() const { return text_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  KitLabel* text_ = nullptr;
};

}  // namespace halvoren
