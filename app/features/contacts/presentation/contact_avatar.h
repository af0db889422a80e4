// ContactAvatar: the round avatar of a contact as a widget (the contact detail's header): the
// contact's picture when it has one, else its initials on the contact's colour, optionally with the online
// dot and a tap that opens the picture full size. Painted lists draw the same through the kit's ContactRow.
//
//   auto* avatar = new ContactAvatar(contact, 96, this);
//   avatar->setThumbSize(240);          // the server thumbnail asked for (96 by default)
//   avatar->setOpensViewer(true);       // with the contact's hero tag as the viewer's tag
//
// UI thread only.
#pragma once

#include "app/core/people/contact.h"
#include "app/core/ui/avatar/halvoren_avatar.h"

namespace halvoren {

class ContactAvatar : public HalvorenAvatar {
  Q_OBJECT

 public:
  ContactAvatar(const Contact& contact, double size, QWidget* parent = nullptr);

  void setContact(const Contact& contact);
};

}  // namespace halvoren
