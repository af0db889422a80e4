// JumpProgressPill: the glass pill the message list shows over its top while it pages back to reach a message
// ("Looking for the message…"): a small spinner and one line of text, cut with "…" when narrow.
//
//   auto* pill = new JumpProgressPill(list);
//   pill->setLabel(labels->jumpSearching);
//   pill->setGeometry(pill->placement(list->rect(), topInset));
//
// UI thread only.
#pragma once

#include <QtWidgets/QWidget>

namespace halvoren {

class Spinner;

class JumpProgressPill : public QWidget {
  Q_OBJECT

 public:
  explicit JumpProgressPill(QWidget* parent = nullptr);

  void setLabel(const QString& label);
  const QString& label() const { return label_; }
  // Centred, 16 pixels in from the sides at most and 12 below `topInset`, as wide as its content needs.
  QRect placement(const QRect& area, double topInset) const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QString label_;
  Spinner* spinner_;
};

}  // namespace halvoren
