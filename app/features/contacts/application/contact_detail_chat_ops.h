// contactDetailChatOpsProvider: what the contact detail and the person profile do with chats, which the
// chat feature owns and start-up hands over: open the personal chat with a person (the listed one, else the
// chat that starts with the first message), tell whether a personal chat with a user is listed, and build
// the chat area's views of the person: the mute tile of the personal chat, and the tabs of the groups in
// common and of the personal chat's media, files, links and voice. Each member may be empty while no chat
// area is wired; the screens then disable (the mute tile) or leave out (the tabs) what needs it.
//
//   const ContactDetailChatOps ops = container.read(contactDetailChatOpsProvider);
//   if (ops.openPersonalChat) ops.openPersonalChat(this, contact);
//
// Keep-alive; UI thread only.
#pragma once

#include "app/core/people/contact.h"

#include "foundation/di/provider.h"

#include <QtCore/QString>

#include <functional>
#include <optional>

class QWidget;

namespace halvoren {

namespace foundation {
class ProviderContainer;
}

struct ContactDetailChatOps {
  using ViewBuilder = std::function<QWidget*(foundation::ProviderContainer& container, const Contact& contact,
                                             QWidget* parent)>;

  std::function<void(QWidget* context, const Contact& contact)> openPersonalChat;
  std::function<bool(qint64 userId)> hasPersonalChat;
  // The tile keyed "contact-detail-mute".
  ViewBuilder buildMuteTile;
  ViewBuilder buildChatTabs;
};

extern const foundation::Provider<ContactDetailChatOps> contactDetailChatOpsProvider;

}  // namespace halvoren
