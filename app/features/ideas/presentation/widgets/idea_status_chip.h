// IdeaStatusChip: a rounded label with the word of a board card's stage or of the user's own submission's
// status, in the colour of its tone (info, warning, success on a faint fill of the same colour; neutral as
// secondary text on the neutral fill).
//
//   auto* stage = new IdeaStatusChip(card.status, IdeaStatusChip::Kind::board, this);
//   auto* mine = new IdeaStatusChip(idea.status, IdeaStatusChip::Kind::submission, this);
//
// The words follow the widget's language at each paint. UI thread only.
#pragma once

#include "app/features/ideas/presentation/widgets/idea_status_words.h"

#include <QtWidgets/QWidget>

namespace halvoren {

class IdeaStatusChip : public QWidget {
  Q_OBJECT

 public:
  enum class Kind { board, submission };

  IdeaStatusChip(QString status, Kind kind, QWidget* parent = nullptr);

  void setStatus(QString status);
  const QString& status() const { return status_; }
  Kind kind() const { return kind_; }
  // The label and tone as drawn now.
  IdeaStatusView view() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

  // The chip of `view` in the fonts of `widget`, and the chip painted into `box`: rows painted without
  // widgets draw the same chip.
  static QSizeF sizeFor(const IdeaStatusView& view, const QWidget* widget);
  static void paint(QPainter& painter, const QRectF& box, const IdeaStatusView& view, const QWidget* widget);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void refresh();

  QString status_;
  Kind kind_;
};

}  // namespace halvoren
