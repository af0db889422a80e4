// messageTextShareProvider: how a message's text is shared from its menu to elsewhere in the app (a chat or a
// new task, through the share dispatcher). The app's wiring fills it; while it is empty the menu offers no
// share row.
//
//   const MessageTextShare share = container.read(messageTextShareProvider);
//   if (share.share) share.share(&container, list, text);
//
// UI thread only.
#pragma once

#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QString>

#include <functional>

class QWidget;

namespace halvoren {

struct MessageTextShare {
  // The menu row's label in the language of `context`.
  std::function<QString(const QWidget* context)> label;
  std::function<void(foundation::ProviderContainer* container, QWidget* context, QString text)> share;
};

extern const foundation::Provider<MessageTextShare> messageTextShareProvider;

}  // namespace halvoren
