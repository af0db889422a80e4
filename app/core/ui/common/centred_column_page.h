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
