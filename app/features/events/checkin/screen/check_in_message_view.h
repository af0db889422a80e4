// CheckInMessageView: a large icon (62) in tertiary colour above a centred text in secondary colour, the
// desk's way of saying what it cannot do.
//
//   auto* message = new CheckInMessageView(CheckInGlyphs::deviceMobile, t.checkInUseMobileApp(), this);
//
// Key of the text: "event-checkin-message-text". UI thread only.
#pragma once

#include <QtWidgets/QWidget>

namespace halvoren {

class CheckInMessageView : public QWidget {
  Q_OBJECT

 public:
  CheckInMessageView(char32_t icon, const QString& text, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  char32_t icon_;
  QWidget* iconBox_;
};

}  // namespace halvoren
