// GlassActionMenu: the kit's panel of actions (238 px, glass): the ordinary rows, an 8 px band in the
// separator colour when both groups have rows, then the destructive rows in the danger colour. Each row is
// 42 px: its glyph, then its label on one line; a disabled row is dimmed and takes no choice. The message
// menu shows it in its composition; openActionMenu shows it as a menu of its own.
//
//   auto* menu = new GlassActionMenu(items, u"message-menu"_s, this);
//   menu->setOnChosen([route](const ActionMenuItem& a) { route->close(); a.onSelected(); });
//
// The panel is keyed `key`, its rows by their item's key, else `key` + "-row-" + position in display order.
// UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/menus/action_menu_item.h"

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class GlassMenuRow : public TapTarget {
  Q_OBJECT

 public:
  GlassMenuRow(ActionMenuItem action, QWidget* parent = nullptr);
  const ActionMenuItem& action() const { return action_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ActionMenuItem action_;
};

class GlassActionMenu : public QWidget {
  Q_OBJECT

 public:
  GlassActionMenu(const ActionMenuItems& items, const QString& key, QWidget* parent = nullptr);

  void setOnChosen(std::function<void(const ActionMenuItem&)> onChosen) { onChosen_ = std::move(onChosen); }
  QList<GlassMenuRow*> rows() const { return rows_; }
  // Solid: the panel's surface without the glass's translucency, for a menu over the window as it is (no
  // dimmed backdrop), whose rows would otherwise mix with the text under it.
  void setSolid(bool solid);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QList<GlassMenuRow*> rows_;
  int ordinaryCount_ = 0;
  bool band_ = false;
  bool solid_ = false;
  std::function<void(const ActionMenuItem&)> onChosen_;
};

}  // namespace halvoren
