// AdaptivePageClamp: keeps an ordinary page at a readable width in a wide window. Below the tablet layout,
// and for full-bleed locations, the page fills the area; otherwise it is centred at most
// contentMaxWidthFor(location) wide on the page background.
//
//   auto* page = new AdaptivePageClamp(u"/settings/language"_s, languageScreen);   // the router wraps every
//   page
//
// UI thread only. Owns its child.
#pragma once

#include <QtWidgets/QWidget>

namespace halvoren {

class AdaptivePageClamp : public QWidget {
  Q_OBJECT

 public:
  AdaptivePageClamp(QString location, QWidget* child, QWidget* parent = nullptr);

  QWidget* child() const { return child_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  bool clamps() const;
  void layoutChild();

  QString location_;
  QWidget* child_;
};

}  // namespace halvoren
