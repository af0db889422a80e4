// ContactsSearchSource: the live local contacts that hold every token of the query, at most 20. With a
// workspace filter (the contact list shows the active workspace only) it reads 80 and keeps the contacts of
// that workspace (a contact without workspace ids belongs to every workspace). The filter is a fixed one, or
// one asked for at each search (the contact list's scope, which may still be loading when the source is made).
//
//   ContactsSearchSource source(contactsDao, /*workspaceFilter=*/u"7"_s);
//   ContactsSearchSource live(contactsDao, ContactsWorkspaceFilter([]() { return filterNow(); }));
//
// The hit's extra is the contact's row (ContactEntity); the contacts screens build their Contact from it.
// UI thread only; keeps the data access object alive.
#pragma once

#include "app/core/search/model/search_source.h"
#include "app/core/storage/db/tables/app_contacts.h"

#include "foundation/async/task.h"

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

class ContactsDao;
struct ContactEntity;

// The workspace whose contacts a search keeps; none: every workspace's.
using ContactsWorkspaceFilter = std::function<QCoro::Task<std::optional<QString>>()>;

class ContactsSearchSource final : public SearchSource {
 public:
  ContactsSearchSource(std::shared_ptr<ContactsDao> dao, std::optional<QString> workspaceFilter);
  ContactsSearchSource(std::shared_ptr<ContactsDao> dao, ContactsWorkspaceFilter workspaceFilter);

  SearchScope scope() const override { return SearchScope::contacts; }
  bool isLocal() const override { return true; }
  QCoro::Task<QList<SearchHit>> search(QString query, int limit) override;

  // Trimmed first, middle and last names joined by spaces; else the phone; else "?".
  static QString displayNameOf(const ContactEntity& row);
  static SearchHit hitOf(const ContactEntity& row);

 private:
  std::shared_ptr<ContactsDao> dao_;
  ContactsWorkspaceFilter workspaceFilter_;
};

}  // namespace halvoren
