// showComposeMessageSheet: the "New message" sheet of the chats tab — the address book's contact picker in
// single mode (contacts without an account listed dimmed), with the saved-messages chat and the ways to
// create a group, a contact or a channel and to browse the church's channels above the contacts while
// nothing is typed in the search. Completes with the picked contact, or none.
//
//   std::optional<Contact> picked = co_await showComposeMessageSheet(this, &container, [this] { openSaved();
//   });
//
// The creation rows close the sheet and then push their route on the app's router (over the home screen);
// the saved-messages row closes it and then runs `onSaved`. Keys: "compose-saved", "compose-create-group",
// "compose-create-contact", "compose-create-channel", "compose-church-channels"; the contacts carry the
// picker's keys. Without a registered picker only the action rows are shown. UI thread only.
#pragma once

#include "app/core/people/contact.h"
#include "app/features/contacts/application/contact_picker_providers.h"

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

class ComposeMessageSheet : public QWidget {
  Q_OBJECT

 public:
  ComposeMessageSheet(foundation::ProviderContainer& container, std::function<void()> onSaved,
                      QWidget* parent = nullptr);

  const ContactPickerHandle& picker() const { return picker_; }

 private:
  QList<QWidget*> buildActionRows();
  void closeThenPush(const QString& location);

  foundation::ConsumerScope scope_;
  std::function<void()> onSaved_;
  ContactPickerHandle picker_;
};

QCoro::Task<std::optional<Contact>> showComposeMessageSheet(QWidget* context,
                                                            foundation::ProviderContainer* container,
                                                            std::function<void()> onSaved);

}  // namespace halvoren
