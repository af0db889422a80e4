// CreateGroupScreen: "/group/create", the new-group form — photo, name, description, then the user's contacts
// to choose the participants from (only contacts with an account), in the address book's contact picker
// when one is registered (the form then stands above its search field). The check button creates the
// group; the new chat then replaces this screen.
//
//   auto* screen = new CreateGroupScreen(container, this);
//
// Keys: "create-group-avatar", "-name", "-description", "-inline-error", "-submit",
// "create-group-contacts-error", and the picker's "pick-<userId>". UI thread only; the form is dropped with
// the screen.
#pragma once

#include "app/core/people/contact.h"
#include "app/features/chat/application/manage/create_group_state.h"
#include "app/features/contacts/application/contact_picker_providers.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/async_value.h"

#include <QtWidgets/QWidget>

namespace halvoren {

class AuthTopBarCheckButton;
class CreateChatFormHeader;
class HalvorenPeoplePicker;
class KitLabel;

class CreateGroupScreen : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kColumnWidth = 600;

  explicit CreateGroupScreen(foundation::ProviderContainer& container, QWidget* parent = nullptr);
  ~CreateGroupScreen() override;

  static bool canCreate(const CreateGroupState& state);
  CreateChatFormHeader* header() const { return header_; }
  HalvorenPeoplePicker* picker() const { return picker_; }
  QWidget* contactPicker() const { return contactPicker_.widget; }
  QCoro::Task<> submit();
  QCoro::Task<> openPhotoSheet();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* buildContactsBody();
  void render(const CreateGroupState& state);
  void renderContacts();
  void renderChosen(const CreateGroupState& state);

  foundation::ConsumerScope scope_;
  foundation::Lifetime lifetime_;
  CreateGroupState state_;
  QList<Contact> contacts_;
  CreateChatFormHeader* header_ = nullptr;
  // The address book's picker when one is registered; else the chat's own list over its contacts seam.
  ContactPickerHandle contactPicker_;
  HalvorenPeoplePicker* picker_ = nullptr;
  KitLabel* contactsError_ = nullptr;
  AuthTopBarCheckButton* check_ = nullptr;
};

}  // namespace halvoren
