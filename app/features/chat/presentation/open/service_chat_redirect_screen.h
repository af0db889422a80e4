// ServiceChatRedirectScreen: the screen of "/service-chat". It waits for the chats list, then opens the
// service chat in its place (the whole stack replaced), or goes home when there is none or the list fails.
//
//   registry.add(u"/service-chat"_s, [](auto& c, auto&) { return new ServiceChatRedirectScreen(c); });
//
// Shows a spinner while it waits; a screen that is gone by then does nothing. UI thread only.
#pragma once

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

namespace halvoren {

class ServiceChatRedirectScreen : public QWidget {
  Q_OBJECT

 public:
  explicit ServiceChatRedirectScreen(foundation::ProviderContainer& container, QWidget* parent = nullptr);

  bool finished() const { return finished_; }

 private:
  void onList();

  foundation::ConsumerScope scope_;
  bool finished_ = false;
};

}  // namespace halvoren
