// ShowcaseSectionLabel: the caption above a section of a church's public page, in upper case, 13-pixel
// secondary text, 16 pixels in from both sides and 8 above what follows.
//
//   layout->addWidget(new ShowcaseSectionLabel(s.churchPageFormsSection(), this));
//
// UI thread only.
#pragma once

#include <QtWidgets/QWidget>

namespace halvoren {

class KitLabel;

class ShowcaseSectionLabel : public QWidget {
  Q_OBJECT

 public:
  explicit ShowcaseSectionLabel(const QString& text, QWidget* parent = nullptr);

  // The text as shown (upper case).
  QString text() const;

 private:
  KitLabel* label_;
};

}  // namespace halvoren
