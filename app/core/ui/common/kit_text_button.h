// KitTextButton: a borderless text button (toast actions, "Retry", "Close", the secondary action of dialogs).
// Without a callback it is disabled and drawn at 40 % opacity.
//
//   auto* retry = new KitTextButton(this);
//   retry->setText(u"Retry"_s);
//   retry->setStyle(TextStyles::calloutSemibold, [](const QWidget* w) { return colors(w).error; });
//   retry->setOnTap([this] { onRetry_(); });
//
// UI thread only.
#pragma once

#include "app/core/theme/text_styles.h"
#include "app/core/ui/common/tap_target.h"

#include <functional>

namespace halvoren {

class KitTextButton : public TapTarget {
  Q_OBJECT

 public:
  // Picks the label colour from the palettes in force when painting.
  using ColorOf = std::function<QColor(const QWidget*)>;

  explicit KitTextButton(QWidget* parent = nullptr);

  void setText(const QString& text);
  QString text() const { return text_; }
  void setStyle(TextStyle style, ColorOf color);
  // Horizontal padding and minimum height of the tap target.
  void setMetrics(double horizontalPadding, double minimumHeight, double inkRadius);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  TextStyle style_ = TextStyles::calloutSemibold;
  ColorOf color_;
  double padding_ = 12;
  double minimumHeight_ = 36;
  double inkRadius_ = 10;
};

}  // namespace halvoren
