// CovenantConfirmedCheck: the mark of a confirmed campaign or item: the icon font's bold check, 20 pixels,
// in the app palette's success colour. Key "showcase-covenant-confirmed-check".
//
//   row->setTrailing(new CovenantConfirmedCheck(row));
//
// UI thread only.
#pragma once

#include <QtWidgets/QWidget>

namespace halvoren {

class CovenantConfirmedCheck : public QWidget {
  Q_OBJECT

 public:
  explicit CovenantConfirmedCheck(QWidget* parent = nullptr);

  QSize sizeHint() const override { return {20, 20}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace halvoren
