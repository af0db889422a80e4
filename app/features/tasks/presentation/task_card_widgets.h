// The small painted pieces of the task card and its sheets: TaskCardLine, a row of an icon, a text and an
// optional end (badge, chevron or progress) that reacts to taps when given a callback; TaskCardPill, a
// capsule of an icon and a label in one colour on that colour at 12 %; taskSectionCard, the titled card that
// frames every section.
//
//   auto* add = new TaskCardLine(TaskGlyphs::plus, strings.taskCardChecklistAdd(), accentOf);
//   add->setOnTap([this] { addItem(); });
//   layout->addWidget(taskSectionCard(strings.taskCardDiscussion(), {row}, this));
//
// UI thread only.
#pragma once

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/ui/common/tap_target.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

class Spinner;

using TaskColorOf = std::function<QColor(const QWidget*)>;

class TaskCardLine : public TapTarget {
  Q_OBJECT

 public:
  TaskCardLine(char32_t icon, QString text, TaskColorOf color, QWidget* parent = nullptr);

  void setIcon(char32_t icon, double size, TaskColorOf color, IconStyle style = IconStyle::regular);
  void setText(QString text);
  void setTextStyle(TextStyle style, TaskColorOf color);
  void setStruckThrough(bool struck);
  void setMaxLines(int lines);
  void setBadge(std::optional<int> count);
  void setChevron(bool chevron);
  void setBusy(bool busy);

  QString text() const { return text_; }
  std::optional<int> badge() const { return badge_; }
  bool hasChevron() const { return chevron_; }
  bool isBusy() const { return busy_; }
  // The colour the text is drawn in now.
  QColor textColor() const { return textColor_(this); }
  QColor iconColor() const { return iconColor_(this); }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  // A line that reacts to taps is a button; one without is a text to read (none at all while it shows only
  // its icon: the mark of an empty state, a priority).
  QAccessible::Role accessibleRole() const override {
    return hasOnTap() ? QAccessible::Button : QAccessible::StaticText;
  }
  // Its painted text and the count on its badge.
  QString accessibleText() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  double textWidthFor(double width) const;

  char32_t icon_;
  double iconSize_ = 20;
  IconStyle iconStyle_ = IconStyle::regular;
  TaskColorOf iconColor_;
  QString text_;
  TextStyle textStyle_ = TextStyles::body;
  TaskColorOf textColor_;
  bool struck_ = false;
  int maxLines_ = 1;
  std::optional<int> badge_;
  bool chevron_ = false;
  bool busy_ = false;
  Spinner* spinner_ = nullptr;
};

class TaskCardPill : public QWidget {
  Q_OBJECT

 public:
  TaskCardPill(char32_t icon, QString label, TaskColorOf color, QWidget* parent = nullptr);
  QString label() const { return label_; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  char32_t icon_;
  QString label_;
  TaskColorOf color_;
};

// The section's title in small semibold secondary text over a form card holding `rows`.
QWidget* taskSectionCard(const QString& title, const QList<QWidget*>& rows, QWidget* parent = nullptr);

// A task screen's loading page: the 28 px spinner in the middle, the page named `key`.
QWidget* taskLoadingPage(const QString& key, QWidget* parent);

// Palette roles the task card draws with.
QColor taskAccent(const QWidget* w);
QColor taskLabelPrimary(const QWidget* w);
QColor taskLabelSecondary(const QWidget* w);
QColor taskLabelTertiary(const QWidget* w);
QColor taskDanger(const QWidget* w);

}  // namespace halvoren
