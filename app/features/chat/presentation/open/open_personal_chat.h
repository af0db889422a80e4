// openPersonalChat: opens the personal chat with a contact — the listed chat when the loaded chats list has
// one with that person, else the draft chat that creates it with its first message ("/home?chatDraft=1" in a
// two-pane window, "/chat/draft" pushed otherwise; the contact as a std::shared_ptr<const Contact> extra).
//
//   co_await openPersonalChat(&container, this, contact);     // only for a contact with a user id
//
// The list is read as it is now (chatListLoadedRowsProvider): while it is still loading the draft opens, and
// the draft hands over to the existing chat once it finds it. `context` is read only before the first wait.
// UI thread only.
#pragma once

#include "app/core/people/contact.h"
#include "app/features/chat/domain/chat_list_item.h"
#include "app/features/chat/domain/chat_rows.h"

#include "foundation/async/task.h"

#include <QtCore/QList>

#include <any>
#include <optional>

class QWidget;

namespace halvoren {

namespace foundation {
class ProviderContainer;
}

QCoro::Task<> openPersonalChat(foundation::ProviderContainer* container, const QWidget* context,
                               Contact contact);

// The listed personal chat with `userId`: none when the list or the id is none.
std::optional<ChatListItem> existingPersonalChatFor(const std::optional<ChatRows>& rows,
                                                    std::optional<qint64> userId);

// The contact a route extra carries (the shared pointer or the value itself), or none.
std::optional<Contact> contactOfExtra(const std::any& extra);

}  // namespace halvoren
