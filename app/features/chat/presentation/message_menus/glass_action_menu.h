// GlassActionMenu: the 238 px glass panel of a message's actions: the ordinary rows, an 8 px band in the
// separator colour when both groups have rows, then the destructive rows in the danger colour. Each row is
// 42 px: its glyph, then its label on one line.
//
//   auto* menu = new GlassActionMenu(rows, this);
//   menu->setOnChosen([route](const MessageContextAction& a) { route->close(); a.onSelected(); });
//
// Rows are keyed "message-menu-row-" + position in display order. UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"
#include "app/features/chat/presentation/message_menus/message_context_actions.h"

#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class GlassMenuRow : public TapTarget {
  Q_OBJECT

 public:
  GlassMenuRow(MessageContextAction action, QWidget* parent = nullptr);
  const MessageContextAction& action() const { return action_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  MessageContextAction action_;
};

class GlassActionMenu : public QWidget {
  Q_OBJECT

 public:
  explicit GlassActionMenu(const MessageContextRows& rows, QWidget* parent = nullptr);

  void setOnChosen(std::function<void(const MessageContextAction&)> onChosen) {
    onChosen_ = std::move(onChosen);
  }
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
  std::function<void(const MessageContextAction&)> onChosen_;
};

}  // namespace halvoren
