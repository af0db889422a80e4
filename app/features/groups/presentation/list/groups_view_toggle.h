// GroupsViewToggle: the pill-shaped glass switch between views (41 px high): equal segments, one per label,
// the chosen one raised. A tap on a segment calls the callback with its index, also on the chosen one. Tab
// reaches it (ringed while the keyboard is in use); Left and Right, Home and End choose the segment beside,
// first or last, Space and Return the next one round. Screen readers read it as a button named with the view
// it shows ("Map"), told again when that changes; pressing it, as Space does, goes to the next one.
//
//   auto* toggle = new GroupsViewToggle({u"List"_s, u"Map"_s}, 0, [this](int i) { selectTab(i); }, this);
//   toggle->setSelectedIndex(1);
//
// UI thread only.
#pragma once

#include "app/core/ui/common/accessible_control.h"

#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class GroupsViewToggle : public QWidget, public AccessibleControl {
  Q_OBJECT

 public:
  static constexpr int kHeight = 41;
  static constexpr double kInset = 3;

  GroupsViewToggle(QStringList labels, int selectedIndex, std::function<void(int)> onChanged,
                   QWidget* parent = nullptr);

  void setSelectedIndex(int index);
  int selectedIndex() const { return selected_; }
  const QStringList& labels() const { return labels_; }
  // The box of segment `index` in the toggle.
  QRectF segmentBox(int index) const;

  QSize sizeHint() const override { return QSize(200, kHeight); }

  QAccessible::Role accessibleRole() const override { return QAccessible::Button; }
  QString accessibleText() const override;
  bool accessiblePressable() const override { return isEnabled() && !labels_.isEmpty(); }
  void accessiblePress() override;
  QSize minimumSizeHint() const override { return QSize(80, kHeight); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void choose(int index);

  QStringList labels_;
  int selected_;
  std::function<void(int)> onChanged_;
};

}  // namespace halvoren
