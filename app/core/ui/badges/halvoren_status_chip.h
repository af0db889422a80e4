// HalvorenStatusChip: a small pill with a status label, in the accent tone or neutral. Rows painted without
// widgets draw the same chip with sizeFor and paint.
//
//   new HalvorenStatusChip(u"Leader"_s, StatusChipTone::accent, this);
//   HalvorenStatusChip::paint(p, QRectF(pos, HalvorenStatusChip::sizeFor(label, view)), label, tone, view);
//
// UI thread only.
#pragma once

#include <QtWidgets/QWidget>

class QPainter;

namespace halvoren {

enum class StatusChipTone { accent, neutral };

class HalvorenStatusChip : public QWidget {
  Q_OBJECT

 public:
  HalvorenStatusChip(QString label, StatusChipTone tone, QWidget* parent = nullptr);
  QSize sizeHint() const override;

  // The chip's size for `label` in the fonts of `view`, rounded up to whole pixels.
  static QSizeF sizeFor(const QString& label, const QWidget* view);
  static void paint(QPainter& painter, const QRectF& box, const QString& label, StatusChipTone tone,
                    const QWidget* view);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString label_;
  StatusChipTone tone_;
};

}  // namespace halvoren
