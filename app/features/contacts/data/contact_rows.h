// The ways between a Contact and its two outside forms: the local contacts table's row and the server's
// contact model, and the row the mirror stores for a server contact.
//
//   Contact shown = contactFromEntity(row);            // birth date as midnight UTC of the stored day
//   AppContactsCompanion row = contactRowOf(response);  // key "p:7", or "w:<userId>" for a co-member
//
// A co-member the server adds to the address book (synthetic, or of source "WORKSPACE") is keyed by the
// user id, every other contact by its server id. Pure; any thread.
#pragma once

#include "app/core/people/contact.h"
#include "app/core/storage/db/tables/app_contacts.h"

#include "halvoren_api/model/contacts_models.h"

#include <QtCore/QString>

namespace halvoren {

Contact contactFromEntity(const ContactEntity& row);
Contact contactFromDto(const api::ContactResponse& response);

bool isSyntheticContact(const api::ContactResponse& response);
// "w:" + user id for a synthetic contact, else "p:" + server id.
QString contactLocalKey(const api::ContactResponse& response);
QString personalContactKey(qint64 contactId);
// The server's contact as the mirror stores it: not deleted, nothing pending, workspaces never NULL.
AppContactsCompanion contactRowOf(const api::ContactResponse& response);

}  // namespace halvoren
