// PaneSelectableRow: a master-list row that marks the item the detail pane shows with the accent at 16 %
// behind it; the tint fades in and out over 200 ms. Painted lists, which have no widget per row, fade it
// through PaneSelectionTint (pane_selection_tint.h).
//
//   auto* row = new PaneSelectableRow(chatTile, this);
//   row->setSelected(chat.id == selectedChatId);
//
// UI thread only. Owns its row; the fade runs on the widget's clock.
#pragma once

#include <QtWidgets/QWidget>

#include <memory>

namespace halvoren {

class ClockAnimation;

// The tint of the selected row: the app accent at alpha 0.16.
QColor paneSelectedRowColor(const QWidget* widget);

class PaneSelectableRow : public QWidget {
  Q_OBJECT

 public:
  explicit PaneSelectableRow(QWidget* row, QWidget* parent = nullptr);
  ~PaneSelectableRow() override;

  void setSelected(bool selected);
  bool isSelected() const { return selected_; }

  QSize sizeHint() const override;
  // The row's own: a row whose title wraps keeps its height inside the list.
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* row_;
  bool selected_ = false;
  std::unique_ptr<ClockAnimation> fade_;
};

}  // namespace halvoren
