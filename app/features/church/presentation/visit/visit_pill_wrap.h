// VisitPillWrap: texts as small pill-shaped labels, wrapped over as many lines as the width needs: the visit
// page's amenities, and a course's chips and tags. Painted, one widget for all the pills.
//
//   auto* amenities = new VisitPillWrap(info.amenities, VisitPillWrap::Look::plain, 8, this);
//   auto* chips = new VisitPillWrap(courseChipTexts(s, course), VisitPillWrap::Look::accent, 4, this);
//
// A pill wider than the line is cut with an ellipsis. UI thread only.
#pragma once

#include <QtCore/QRectF>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

namespace halvoren {

class VisitPillWrap : public QWidget {
  Q_OBJECT

 public:
  enum class Look {
    plain,   // primary text on the card's surface colour (amenities)
    accent,  // accent text on the accent colour at 12 % (a course's chips)
    tinted,  // secondary text on a faint fill (a course's tags)
  };

  VisitPillWrap(QStringList texts, Look look, int spacing, QWidget* parent = nullptr);

  const QStringList& texts() const { return texts_; }
  // Where each pill stands at `width`, in order.
  QList<QRectF> pillRects(int width) const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QFont pillFont() const;

  QStringList texts_;
  Look look_;
  int spacing_;
};

}  // namespace halvoren
