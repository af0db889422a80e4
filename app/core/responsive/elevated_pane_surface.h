// ElevatedPaneSurface: the surface of a page pushed inside a detail pane. In the dark theme everything under
// it paints with the raised palettes (every background one step up); it fills itself with the kit's
// bgSecondary of the palette around it. Inside another elevated surface it adds nothing (palettes are raised
// once).
//
//   auto* page = new ElevatedPaneSurface(chatInfoScreen);
//   if (ElevatedPaneSurface::isElevated(someWidget)) …
//
// UI thread only. Owns its child.
#pragma once

#include <QtWidgets/QWidget>

namespace halvoren {

class ElevatedPaneSurface : public QWidget {
  Q_OBJECT

 public:
  explicit ElevatedPaneSurface(QWidget* child, QWidget* parent = nullptr);

  // Whether `widget` lies under an elevated pane surface.
  static bool isElevated(const QWidget* widget);

  QWidget* child() const { return child_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* child_;
};

}  // namespace halvoren
