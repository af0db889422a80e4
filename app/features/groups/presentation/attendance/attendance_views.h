// The views the attendance summary and the viewer's own attendance share:
// - AttendanceRibbon: one square cell per mark, 4 apart, painted with the mark's fill; a cell without a fill
//   is outlined, and a notMarked one holds a dot; optional captions sit centred below the cells;
// - AttendanceLegend: the swatches and labels of present, late, excused and absent in a wrapping row;
// - AttendanceStatTiles: average attendance, meetings held and meetings unmarked (orange above 0);
// - AttendanceLoadingView, AttendanceErrorView (title, the failure's message or the connection fallback,
//   "Retry") and AttendanceEmptyView (title and message), all centred.
//
//   auto* ribbon = new AttendanceRibbon(marks, captions, 14, this);
//   auto* error = new AttendanceErrorView(s.attendanceSummaryLoadFailed(), value.error(), [this] { retry(); }, this);
//
// Keys: the tiles "attendance-tile-average", "attendance-tile-held", "attendance-tile-pending" (their value
// labels add "-value"); the error view's button "<view key>-retry", set by setObjectName on the view. UI
// thread only.
#pragma once

#include "app/features/groups/domain/attendance_mark_state.h"
#include "app/features/groups/domain/attendance_summary.h"

#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <exception>
#include <functional>
#include <optional>

namespace halvoren {

class KitLabel;
class SecondaryButton;

class AttendanceRibbon : public QWidget {
  Q_OBJECT

 public:
  AttendanceRibbon(QList<AttendanceMarkState> marks, std::optional<QStringList> captions, int cellSize,
                   QWidget* parent = nullptr);

  QList<AttendanceMarkState> marks() const { return marks_; }
  // What a screen reader reads for cell `index`: "<caption>: <mark label>", or the mark label alone.
  QString cellLabel(int index) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QList<AttendanceMarkState> marks_;
  std::optional<QStringList> captions_;
  int cellSize_;
};

class AttendanceLegend : public QWidget {
  Q_OBJECT

 public:
  explicit AttendanceLegend(QWidget* parent = nullptr);

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Lays the entries out in `width`; gives each entry's swatch origin and the total height.
  QList<QPointF> layOut(double width, double* height) const;
};

class AttendanceStatTiles : public QWidget {
  Q_OBJECT

 public:
  explicit AttendanceStatTiles(const AttendanceSummaryTotals& totals, QWidget* parent = nullptr);
};

class AttendanceLoadingView : public QWidget {
  Q_OBJECT

 public:
  explicit AttendanceLoadingView(QWidget* parent = nullptr);
};

class AttendanceErrorView : public QWidget {
  Q_OBJECT

 public:
  AttendanceErrorView(const QString& title, std::exception_ptr error, std::function<void()> onRetry,
                      QWidget* parent = nullptr);

  QString message() const;
  SecondaryButton* retry() const { return retry_; }

 private:
  KitLabel* message_ = nullptr;
  SecondaryButton* retry_ = nullptr;
};

class AttendanceEmptyView : public QWidget {
  Q_OBJECT

 public:
  AttendanceEmptyView(const QString& title, const QString& message, QWidget* parent = nullptr);
};

// The failure's own message when it is a GroupsException that carries one, else the connection fallback.
QString attendanceFailureText(const QWidget* widget, std::exception_ptr error);

}  // namespace halvoren
