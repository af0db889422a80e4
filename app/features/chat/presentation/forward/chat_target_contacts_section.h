// ChatTargetContactsSection: the contacts a chat picker offers as new conversations, under its chats — a
// section header and one ChatTargetContactRow per contact, scrolling on its own. Under chats it takes what
// its rows need, at most `maxHeightUnderChats`; alone it takes the whole height it is given.
//
//   auto* section = new ChatTargetContactsSection(u"forward-contact-"_s, u"forward-contacts-header"_s, 280, this);
//   section->setOnTap([this](const Contact& contact) { openContact(contact); });
//   section->setContacts(contacts, u"Contacts"_s, /*underChats=*/!chats.isEmpty());
//
// Keys: the header as given, the rows the prefix followed by the contact's user id. Hidden while it has no
// contacts. UI thread only.
#pragma once

#include "app/core/people/contact.h"

#include <QtCore/QList>
#include <QtWidgets/QScrollArea>
#include "app/core/ui/common/scroll_page_area.h"

#include <functional>

class QVBoxLayout;

namespace halvoren {

class ChatTargetContactsSection : public ScrollPageArea {
  Q_OBJECT

 public:
  ChatTargetContactsSection(QString rowKeyPrefix, QString headerKey, int maxHeightUnderChats,
                            QWidget* parent = nullptr);

  void setOnTap(std::function<void(const Contact&)> onTap);
  void setContacts(const QList<Contact>& contacts, const QString& header, bool underChats);

 private:
  QString rowKeyPrefix_;
  QString headerKey_;
  int maxHeightUnderChats_;
  std::function<void(const Contact&)> onTap_;
  QWidget* box_;
  QVBoxLayout* layout_;
};

}  // namespace halvoren
