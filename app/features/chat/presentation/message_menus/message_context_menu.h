// showMessageContextMenu: the one action menu of messages, chat media tiles and the content tabs' rows. Over
// a blurred, dimmed copy of the window (or of the pane the item lives in) it shows the quick reaction bar, an
// inert copy of the pressed item where the item stood, and the glass panel of the actions the caller offers.
// Every choice closes the menu first and only then calls the caller's callback.
//
//   MessageContextMenuRequest r;
//   r.anchor = bubble->rect().translated(bubble->mapToGlobal(QPoint()));
//   r.preview = makeInertCopy(bubble);                 // the menu takes it over
//   r.options.onReply = [this] { startReply(); };
//   r.options.onReact = [this](const QString& e) { toggle(e); };
//   r.recentEmojis = container.read(storedRecentEmojisProvider);
//   r.container = &container;
//   co_await showMessageContextMenu(this, std::move(r));   // completes when the menu has closed
//
// A tap on the backdrop ("message-context-backdrop") or Escape closes it without an action. UI thread only;
// the menu belongs to the window while open.
#pragma once

#include "app/core/ui/overlay/modal_route.h"
#include "app/features/chat/presentation/composer/stored_recent_emojis.h"
#include "app/features/chat/presentation/message_menus/message_context_actions.h"

#include "foundation/async/task.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>
#include <QtGui/QPixmap>

#include <memory>
#include <optional>

namespace halvoren {

class ClockAnimation;
class ReactionBar;
class GlassActionMenu;
class MenuKeys;

struct MessageContextMenuRequest {
  bool outgoing = false;
  QRect anchor;                   // global; the zero rectangle when the item has no laid-out size
  std::optional<QRect> paneRect;  // global; none outside a pane
  QWidget* preview = nullptr;     // taken over by the menu; may be null
  MessageContextMenuOptions options;
  // Where the quick reactions come from and a quick reaction is counted; null: the defaults, nothing counted.
  std::shared_ptr<StoredRecentEmojis> recentEmojis;
  // Where the emoji sheet behind the bar's "more" button finds its picker's catalogue and recent list; it
  // outlives the menu. Null: "more" opens nothing.
  foundation::ProviderContainer* container = nullptr;
};

// The page of the menu: backdrop, reaction bar, preview and panel, laid out over the whole window.
class MessageContextOverlay : public QWidget {
  Q_OBJECT

 public:
  MessageContextOverlay(MessageContextMenuRequest request, QStringList quickEmojis, QPixmap backdrop,
                        QWidget* parent = nullptr);
  ~MessageContextOverlay() override;

  ReactionBar* reactionBar() const { return bar_; }
  GlassActionMenu* menu() const { return menu_; }
  // The keyboard of the action panel: arrows, Home and End over its rows.
  MenuKeys* menuKeys() const { return menuKeys_; }
  QWidget* previewFrame() const { return previewFrame_; }
  // The composition's box in this widget's coordinates.
  QRect compositionRect() const;
  // Fades the page in over 220 ms (ease-out cubic) on its widget clock.
  void startEntrance();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void layOut();
  QRect areaRect() const;
  void pick(const QString& emoji);
  void chooseMore();

  MessageContextMenuRequest request_;
  MessageContextRows rows_;
  QPixmap backdrop_;
  ReactionBar* bar_ = nullptr;
  QWidget* previewFrame_;
  GlassActionMenu* menu_;
  MenuKeys* menuKeys_ = nullptr;
  std::unique_ptr<ClockAnimation> entrance_;
};

// Opens the menu at once with `quickEmojis` (none when the request has no onReact); null without a window.
ModalRoute* openMessageContextMenu(QWidget* context, MessageContextMenuRequest request,
                                   QStringList quickEmojis);

QCoro::Task<> showMessageContextMenu(QPointer<QWidget> context, MessageContextMenuRequest request);

}  // namespace halvoren
