// DraftChatScreen: the personal chat with a contact before it exists. It shows the contact in the chat bar,
// the "no messages yet" greeting and a plain composer; the first send creates the chat on the server and
// hands over to it (replacing this screen) with the typed text as its first message. Meanwhile it asks the
// server whether the chat exists after all and, if so, hands over to it with whatever is typed in the
// composer.
//
//   auto* draft = new DraftChatScreen(container, contact, [this] { clear(); });   // inside the chats pane
//   auto* draft = new DraftChatScreen(container, contact);                        // "/chat/draft"
//
// Once handed over (or while the creation runs) neither the look-up nor another send acts again. A refused
// creation shows a toast and keeps the text. What is typed is the draft of the chat with that contact
// (PaneItemDrafts "chat-draft:<userId>") until it is sent or handed over: a draft screen built again for the
// same contact (the window crossing the two-pane width moves it between the chats pane and its page) starts
// from it. UI thread only; the container outlives the screen.
#pragma once

#include "app/core/people/contact.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

namespace halvoren {

class ChatComposer;
class FocusNode;
class PaneItemDrafts;
class TextEditingController;

class DraftChatScreen : public QWidget {
  Q_OBJECT

 public:
  DraftChatScreen(foundation::ProviderContainer& container, Contact contact,
                  std::function<void()> onBack = {}, QWidget* parent = nullptr);
  ~DraftChatScreen() override;

  const Contact& contact() const { return contact_; }
  bool sending() const { return sending_; }
  bool handedOver() const { return handedOver_; }
  TextEditingController* text() const { return text_; }
  ChatComposer* composer() const { return composer_; }

  // The composer's send action.
  QCoro::Task<> send();
  void back();

 private:
  QCoro::Task<> lookUpExisting();
  void updateComposer();

  foundation::ProviderContainer* container_;
  Contact contact_;
  std::function<void()> onBack_;
  bool sending_ = false;
  bool handedOver_ = false;
  TextEditingController* text_;
  FocusNode* focus_;
  ChatComposer* composer_ = nullptr;
  std::shared_ptr<PaneItemDrafts> drafts_;
  int draftHandle_ = 0;
  foundation::Lifetime lifetime_;
};

}  // namespace halvoren
