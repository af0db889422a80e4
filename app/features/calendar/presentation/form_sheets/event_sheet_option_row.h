// EventSheetOptionRow: one choice of an event form sheet: an optional leading control (an icon or a colour
// dot, 10 px before the label), the label on one line, an optional trailing text in the secondary colour and,
// when selected, a bold check in the accent colour. A dimmed row (a calendar the member cannot write to)
// draws its label dimmed and never shows the check. Read as one choice of the sheet, chosen while it shows
// the check, by its label and trailing text.
//
//   auto* row = new EventSheetOptionRow(texts.calendarSheetsRepeatWeekly(), state.recurrence == weekly);
//   row->setLeadingIcon(CalendarGlyphs::repeat);
//   row->setOnTap([controller] { controller->setRecurrence(RecurrenceOption::weekly); });
//
// At least 44 px high. UI thread only.
#pragma once

#include "app/core/ui/common/toggle_target.h"

#include <optional>

namespace halvoren {

class EventSheetOptionRow : public ToggleTarget {
  Q_OBJECT

 public:
  static constexpr int kMinHeight = 44;

  EventSheetOptionRow(QString label, bool selected, QWidget* parent = nullptr);

  const QString& label() const { return label_; }
  bool isSelected() const { return selected_; }
  bool isDimmed() const { return dimmed_; }
  std::optional<QString> trailing() const { return trailing_; }
  // Whether the check is drawn: selected and not dimmed.
  bool showsCheck() const { return selected_ && !dimmed_; }

  void setSelected(bool selected);
  void setDimmed(bool dimmed);
  void setTrailing(std::optional<QString> trailing);
  void setLeadingIcon(char32_t glyph);
  // Takes `leading` (a colour dot) as the leading control.
  void setLeading(QWidget* leading);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return QSize(120, kMinHeight); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  double labelStart() const;
  void syncReading();

  QString label_;
  bool selected_ = false;
  bool dimmed_ = false;
  std::optional<QString> trailing_;
  std::optional<char32_t> leadingIcon_;
  QWidget* leading_ = nullptr;
};

}  // namespace halvoren
