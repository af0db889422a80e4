// CentredColumnPage: a whole screen holding one column in the middle of a scroll page, a third of the way
// down (one stretch above, two below), over the theme's background: a badge, a centred title and text, then
// the screen's buttons. A screen derives from it and fills column() between the two stretches.
//
//   class OutcomeScreen : public CentredColumnPage {
//     OutcomeScreen(QWidget* parent) : CentredColumnPage({.maxWidth = 460, .spacing = 0}, parent) {
//       columnLayout()->addWidget(centredText(TextStyles::body, false, u"outcome-message"_s));
//       closeColumn();
//     }
//   };
//
// A screen that shows the same column in another frame too (the sign-in layout on wide windows) builds the
// column itself with centredColumnText() and gives it to makeCentredColumnFrame() for the page's look.
//
// UI thread only.
#pragma once

#include "app/core/theme/text_styles.h"

#include <QtWidgets/QWidget>

class QVBoxLayout;

namespace halvoren {

class KitLabel;

struct CentredColumnOptions {
  int maxWidth = QWIDGETSIZE_MAX;
  int spacing = 0;  // between the column's widgets
};

// A centred wrapping label in the primary (or secondary) label colour, keyed `key`.
KitLabel* centredColumnText(TextStyle style, bool secondary, const QString& key, const QString& text,
                            QWidget* parent);
// The page's frame around a column built elsewhere: `column` at most `options.maxWidth` wide, a third of the
// way down a scroll page with 24 around it, over the theme's background. Takes `column` as its child.
QWidget* makeCentredColumnFrame(QWidget* column, CentredColumnOptions options, QWidget* parent);

class CentredColumnPage : public QWidget {
  Q_OBJECT

 protected:
  CentredColumnPage(CentredColumnOptions options, QWidget* parent);

  QWidget* column() const { return column_; }
  QVBoxLayout* columnLayout() const { return columnLayout_; }
  // Adds the stretch below what the screen put in the column.
  void closeColumn();
  // A centred wrapping label in the primary (or secondary) label colour, in the column.
  KitLabel* centredText(TextStyle style, bool secondary, const QString& key, const QString& text = {});

  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* column_ = nullptr;
  QVBoxLayout* columnLayout_ = nullptr;
};

}  // namespace halvoren
