// StatusIcon: the validation glyph in the trailing slot of a text field: nothing (idle), a green check
// (valid), a red cross (invalid) or a small spinner (loading). A change of status cross-fades over 180 ms.
// Its accessibility name says the status ("available", "already taken", "checking", or in Russian).
//
//   auto* status = new StatusIcon(this);
//   status->setStatus(TextFieldStatus::loading);   // the username check started
//
// UI thread only. Fades run on the widget's clock (widget_clock.h).
#pragma once

#include <QtWidgets/QWidget>

#include <memory>

namespace halvoren {

class ClockAnimation;
class Spinner;

enum class TextFieldStatus { idle, valid, invalid, loading };

class StatusIcon : public QWidget {
  Q_OBJECT

 public:
  explicit StatusIcon(QWidget* parent = nullptr, double size = 20);
  ~StatusIcon() override;

  void setStatus(TextFieldStatus status);
  TextFieldStatus status() const { return status_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void paintGlyph(QPainter& painter, TextFieldStatus status, double opacity);
  void syncSpinner();

  double size_;
  TextFieldStatus status_ = TextFieldStatus::idle;
  TextFieldStatus previous_ = TextFieldStatus::idle;
  std::unique_ptr<ClockAnimation> fade_;
  Spinner* spinner_;
};

}  // namespace halvoren
