// HalvorenSheetHeader: the header of a bottom sheet: the title centred and kept 44 px clear of both sides, an
// optional leading button at the start and the close button at the end, which closes the sheet without a
// result.
//
//   column->addWidget(new HalvorenSheetHeader(u"Members"_s, nullptr, sheet));
//
// UI thread only.
#pragma once

#include <QtWidgets/QWidget>

namespace halvoren {

class AuthTopBarIconButton;
class HalvorenSheetCloseButton;

class HalvorenSheetHeader : public QWidget {
  Q_OBJECT

 public:
  HalvorenSheetHeader(QString title, AuthTopBarIconButton* leading = nullptr, QWidget* parent = nullptr);

  HalvorenSheetCloseButton* closeButton() const { return close_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QString title_;
  QWidget* leading_;
  HalvorenSheetCloseButton* close_;
};

}  // namespace halvoren
