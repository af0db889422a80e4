// CountBadge: a pill with a count ("99+" from 100 on), at least as wide as its size and exactly as high.
//
//   auto* badge = new CountBadge(unread, this);
//   badge->setStyle(18, kitColors(this).red, TextStyles::caption2Semibold);    // the tab bar's badge
//
// UI thread only.
#pragma once

#include "app/core/theme/text_styles.h"

#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

// The text of a count: the number below 100, "99+" otherwise.
QString countBadgeText(qint64 count);

class CountBadge : public QWidget {
  Q_OBJECT

 public:
  explicit CountBadge(qint64 count, QWidget* parent = nullptr);

  void setCount(qint64 count);
  QString text() const { return countBadgeText(count_); }
  // Height (and minimum width), fill (default: the accent) and text style (default 15 px regular).
  void setStyle(double size, std::optional<QColor> color = std::nullopt,
                std::optional<TextStyle> textStyle = std::nullopt);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  qint64 count_;
  double size_ = 20;
  std::optional<QColor> color_;
  TextStyle textStyle_ = TextStyles::callout;
};

}  // namespace halvoren
