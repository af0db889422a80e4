// TeamChatBindScreen: the screen that links one of the user's chats to a team (a group, a ministry): the
// chats its port offers, a tap on one links it and leaves the screen as the port says; a refusal says why in
// a toast and the screen stays. Every tap sends a request: there is no busy state. Each team feature makes its
// own screen class over this one and fills the port from its providers, actions and texts.
//
//   class BindGroupChatScreen : public TeamChatBindScreen {
//    public:
//     BindGroupChatScreen(foundation::ProviderContainer& c, SmallGroupPtr g, QWidget* p = nullptr)
//         : TeamChatBindScreen(c, groupBindPort(std::move(g)), p) {}
//   };
//
// Keys: the screen's and the empty text's from the port, the rows "bind-<chatId>". UI thread only; a result
// that arrives after the screen has gone is dropped.
#pragma once

#include "app/core/teams/chats/team_chat_offer.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QScrollArea;

namespace halvoren {

namespace foundation {
class ProviderContainer;
}

struct TeamChatBindTexts {
  QString title;
  QString empty;
};

struct TeamChatBindPort {
  QString screenKey;
  QString emptyKey;
  // Names the screen's background work in the log.
  QString area;
  std::function<TeamChatBindTexts(const QWidget* screen)> texts;
  // Subscribes `scope` to what the offers are made of; `changed` runs at once and on every change.
  std::function<void(foundation::ConsumerScope& scope, std::function<void()> changed)> watch;
  // The chats offered now.
  std::function<QList<TeamChatOffer>()> offers;
  // Links the chat; completes with the text of a refusal, none on success. `screen` gives the texts'
  // language and may be gone when it completes.
  std::function<QCoro::Task<std::optional<QString>>(foundation::ProviderContainer& container,
                                                    const QWidget* screen, qint64 chatId)>
      bind;
  // Where the screen goes once linked.
  std::function<QCoro::Task<>(foundation::ProviderContainer& container, QWidget* screen)> leave;
};

class TeamChatBindScreen : public QWidget {
  Q_OBJECT

 public:
  TeamChatBindScreen(foundation::ProviderContainer& container, TeamChatBindPort port,
                     QWidget* parent = nullptr);
  ~TeamChatBindScreen() override;

  // A tap on the row of `chatId` (tests run it directly).
  QCoro::Task<> bind(qint64 chatId);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void render();

  foundation::ConsumerScope scope_;
  foundation::Lifetime lifetime_;
  TeamChatBindPort port_;
  QScrollArea* area_ = nullptr;
};

}  // namespace halvoren
