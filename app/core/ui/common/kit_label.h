// KitLabel: a painted text in one kit text style and a palette colour, wrapping up to a line limit and cut
// with an ellipsis. Rows and cards use it for the titles and values they are given as texts.
//
//   auto* title = new KitLabel(u"Language"_s, TextStyles::body, [](const QWidget* w) { return
//   kitColors(w).labelPrimary; }); title->setMaxLines(2);
//
// UI thread only.
#pragma once

#include "app/core/theme/text_styles.h"

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class KitLabel : public QWidget {
  Q_OBJECT

 public:
  using ColorOf = std::function<QColor(const QWidget*)>;

  KitLabel(QString text, TextStyle style, ColorOf color, QWidget* parent = nullptr);

  void setText(const QString& text);
  QString text() const { return text_; }
  void setMaxLines(int lines);
  void setAlignment(Qt::Alignment alignment);
  void setColor(ColorOf color);

  // The width of the text on one line.
  int naturalWidth() const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  TextStyle style_;
  ColorOf color_;
  int maxLines_ = 1;
  Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
};

}  // namespace halvoren
