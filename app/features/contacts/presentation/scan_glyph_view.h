// ScanGlyphView: one large icon-font glyph in a muted colour, the picture over the scan screens' notices
// (the scanner without a camera, a refused scan, the sign-in invitation).
//
//   column->addWidget(new ScanGlyphView(ContactsGlyphs::qrCode, 62, box), 0, Qt::AlignHCenter);
//
// UI thread only.
#pragma once

#include <QtWidgets/QWidget>

namespace halvoren {

class ScanGlyphView : public QWidget {
  Q_OBJECT

 public:
  ScanGlyphView(char32_t glyph, int size, QWidget* parent = nullptr);
  QSize sizeHint() const override { return QSize(size_, size_); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  char32_t glyph_;
  int size_;
};

}  // namespace halvoren
