// BoardItemDetailScreen: one card of the idea board: its stage chip (and "Mine"), title, publication date,
// the three-step stage stepper, the vote button, the description, the attachments and the release banner.
// Opened with the card already known it shows it at once and hands it to the controller after its first
// frame, so that a vote cast before the first read acts on it; without one it shows a spinner
// ("board-detail-loading") or "Couldn't load submissions" until the card is read. Pulling the card down or
// F5 reads it again.
//
//   auto* page = new BoardItemDetailScreen(container, 42, knownCard, [this] { clear(); });
//
// A refused vote puts the card back and says why in a toast. Without a back action the top bar's back pops
// the nearest navigator or goes to "/idea". Keys: "board-item-detail-<id>", "board-detail-vote",
// "board-detail-stepper", "board-detail-banner", "board-detail-error". UI thread only.
#pragma once

#include "app/features/ideas/domain/board_item.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/async_value.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

class HalvorenAppBar;
class RebuiltScrollPage;

class BoardItemDetailScreen : public QWidget {
  Q_OBJECT

 public:
  BoardItemDetailScreen(foundation::ProviderContainer& container, qint64 itemId,
                        std::optional<BoardItem> known = std::nullopt, std::function<void()> onBack = {},
                        QWidget* parent = nullptr);
  ~BoardItemDetailScreen() override;

  qint64 itemId() const { return itemId_; }
  // The card on screen: the controller's, else the one the screen was given.
  std::optional<BoardItem> shownCard() const;
  // What the vote button does.
  void vote();

 private:
  void render();
  void back();

  foundation::ConsumerScope scope_;
  qint64 itemId_;
  std::optional<BoardItem> known_;
  std::function<void()> onBack_;
  foundation::AsyncValue<BoardItem> state_;
  std::optional<QString> runningVersion_;
  HalvorenAppBar* bar_ = nullptr;
  RebuiltScrollPage* body_ = nullptr;
};

}  // namespace halvoren
