// EmptyDetailPane: what a detail pane shows while nothing is selected: a large icon, a message and an
// optional action, centred on the kit's bgSecondary.
//
//   new EmptyDetailPane(Icons::info, l10n.selectChat(), nullptr, this);
//
// UI thread only. Owns the action widget.
#pragma once

#include "app/core/ui/common/kept_text.h"

#include <QtWidgets/QWidget>

namespace halvoren {

class EmptyDetailPane : public QWidget {
  Q_OBJECT

 public:
  EmptyDetailPane(char32_t icon, QString message, QWidget* action = nullptr, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Layout {
    QRectF icon;
    QRectF message;
    QRect action;
  };
  Layout layoutFor(QSize size) const;

  char32_t icon_;
  QString message_;
  QWidget* action_;
  // Laid out once per width: a banner sliding over the pane repaints it at every step.
  mutable KeptText messageText_;
};

}  // namespace halvoren
