// ConsentText: the paragraph of a consent line: spans in their own styles laid out as one wrapped text.
// Only link spans (those with a tap) react to the pointer: a pointing cursor over them, their tap on click.
//
//   auto* text = new ConsentText(this);
//   text->setSpans({{.text = u"I accept the "_s}, {.text = u"terms"_s, .onTap = openTerms}});
//
// UI thread only.
#pragma once

#include "app/core/ui/consent/consent_text_span.h"

#include <QtWidgets/QWidget>

#include <memory>

class QTextLayout;

namespace halvoren {

class ConsentText : public QWidget {
  Q_OBJECT

 public:
  explicit ConsentText(QWidget* parent = nullptr);
  ~ConsentText() override;

  void setSpans(QList<ConsentTextSpan> spans);
  const QList<ConsentTextSpan>& spans() const { return spans_; }
  QString plainText() const;

  // The span under `position`, or -1 (blank space beside a line counts as none).
  int spanAt(QPointF position) const;
  // Where a span's first character is drawn (tests click links there).
  QPointF spanPosition(int span) const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // Lays the text out at `width` into a new layout; returns its height.
  std::unique_ptr<QTextLayout> layoutAt(double width, double* height) const;
  void relayout();
  int spanOfCharacter(int position) const;

  QList<ConsentTextSpan> spans_;
  std::unique_ptr<QTextLayout> layout_;
  int pressedSpan_ = -1;
};

}  // namespace halvoren
