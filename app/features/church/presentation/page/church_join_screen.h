// ChurchJoinScreen: "/c/:slug/join", open to signed-out visitors. For now it only names the church and points
// to its page; joining itself goes through the page's join sheet. A church that does not exist says so with
// no retry; any other failure to load it offers one. Wide windows show it in the sign-in layout (the card at
// most 460 wide, its back arrow going back); narrow ones under the top bar "Join".
//
//   auto* screen = new ChurchJoinScreen(container, u"grace-church"_s);
//
// Keys: "church-join-screen-loading", "church-join-screen-heading", "church-join-open-page",
// "church-join-screen-error", "church-join-screen-retry". UI thread only; the container outlives the screen.
#pragma once

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

namespace halvoren {

class RebuiltScrollPage;

class ChurchJoinScreen : public QWidget {
  Q_OBJECT

 public:
  ChurchJoinScreen(foundation::ProviderContainer& container, QString slug, QWidget* parent = nullptr);

  void back();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void render();

  foundation::ConsumerScope scope_;
  QString slug_;
  RebuiltScrollPage* body_;
};

}  // namespace halvoren
