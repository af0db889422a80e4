// HalvorenStatusChip: a small pill with a status label, in the accent tone or neutral.
//
//   new HalvorenStatusChip(u"Leader"_s, StatusChipTone::accent, this);
//
// UI thread only.
#pragma once

#include <QtWidgets/QWidget>

namespace halvoren {

enum class StatusChipTone { accent, neutral };

class HalvorenStatusChip : public QWidget {
  Q_OBJECT

 public:
  HalvorenStatusChip(QString label, StatusChipTone tone, QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString label_;
  StatusChipTone tone_;
};

}  // namespace halvoren
