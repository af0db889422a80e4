// PinnedMessagesView: the sheet of a chat's pinned messages, newest in chat order first, with a jump on a
// row tap, an unpin button on the pins the user may unpin, and "Unpin all" with its scope choice.
//
//   auto* view = new PinnedMessagesView(args, this);          // shows the pins it is given
//   view->setPins(state.pinnedMessages);                       // after every change of the list
//   co_await showPinnedMessagesSheet(this, container, args);   // the live sheet over a chat's controller
//
// A personal pin may always be unpinned, a shared one only with canPinForAll. Rows are keyed
// "pinned-row-" + message id, their unpin buttons "pinned-unpin-" + message id, the header's button
// "pinned-unpin-all". UI thread only.
#pragma once

#include "app/features/chat/domain/pinned_message.h"

#include "foundation/async/task.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace halvoren {

class KitLabel;
class KitTextButton;

struct PinnedMessagesArgs {
  qint64 chatId = 0;
  std::function<void(const PinnedMessage&)> onJump;
  std::function<QString(const PinnedMessage&)> previewOf;
  std::function<QString(std::optional<qint64> senderId)> authorOf;
  bool canPinForAll = false;
};

// The pins as the sheet lists them: by message id, newest first.
QList<PinnedMessage> pinnedMessagesShownOrder(const QList<PinnedMessage>& pins);
bool canUnpinPinnedMessage(const PinnedMessage& pin, bool canPinForAll);

struct UnpinAllChoices {
  bool forEveryone = false;  // a shared pin exists and the user may pin for everyone
  bool forMe = false;        // a personal pin exists
  bool operator==(const UnpinAllChoices&) const = default;
};
UnpinAllChoices unpinAllChoices(const QList<PinnedMessage>& pins, bool canPinForAll);

class PinnedMessagesView : public QWidget {
  Q_OBJECT

 public:
  explicit PinnedMessagesView(PinnedMessagesArgs args, QWidget* parent = nullptr);

  void setPins(QList<PinnedMessage> pins);
  // The unpin of one pin (its own scope) and of all pins of a scope; the live sheet calls the controller.
  void setOnUnpin(std::function<void(const PinnedMessage&)> onUnpin) { onUnpin_ = std::move(onUnpin); }
  void setOnUnpinAll(std::function<void(PinScope)> onUnpinAll) { onUnpinAll_ = std::move(onUnpinAll); }

  QString title() const;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override { return QSize(400, heightForWidth(400)); }

 private:
  void rebuild();
  void confirmUnpinAll();

  PinnedMessagesArgs args_;
  QList<PinnedMessage> pins_;
  std::function<void(const PinnedMessage&)> onUnpin_;
  std::function<void(PinScope)> onUnpinAll_;
  KitLabel* title_;
  KitTextButton* unpinAll_;
  QWidget* body_;
  QVBoxLayout* rows_;
};

// The unpin-all choice over the pinned sheet: "pinned-unpin-all-everyone" (danger colour, when allowed),
// "pinned-unpin-all-me" (when there are personal pins) and "pinned-unpin-all-cancel".
QCoro::Task<std::optional<PinScope>> showUnpinAllChoice(QPointer<QWidget> context, UnpinAllChoices choices);

// Opens the sheet over the chat controller of args.chatId: the list follows the controller's pins; unpins go
// to the controller without waiting. Completes when the sheet closes; a row tap closes it, then jumps.
QCoro::Task<> showPinnedMessagesSheet(QPointer<QWidget> context, foundation::ProviderContainer& container,
                                      PinnedMessagesArgs args);

}  // namespace halvoren
