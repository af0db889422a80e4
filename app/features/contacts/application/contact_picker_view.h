// What a contact picker shows for a list of contacts, the caller's inputs and the user's scope: the contacts
// that may be picked and match the query, how many matches only the workspace scope hides, the chosen people
// for the strip, and whether the caller's leading rows stand above the contacts. Pure, so that the picking
// rules are tested without widgets.
//
//   ContactPickerView view = contactPickerView({.contacts = list, .query = u"анна"_s,
//                                               .selectedUserIds = chosenIds, .excludeUserIds = inChat});
//   for (const Contact& c : view.selected) addChip(c);
//
// Any thread.
#pragma once

#include "app/core/lists/list_scope.h"
#include "app/core/people/contact.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

namespace halvoren {

struct ContactPickerViewInputs {
  QList<Contact> contacts;
  // contactSearchTexts(contacts), kept by the caller while the list stays; empty: folded on each call.
  QStringList searchTexts;
  QString query;
  // Present: several people are chosen (multi mode), in the caller's order; none: one person is picked.
  std::optional<QList<qint64>> selectedUserIds;
  QSet<qint64> excludeUserIds;
  // Single mode only: contacts without an account are listed (dimmed, not pickable).
  bool showUnlinked = false;
  bool hasLeading = false;
  // More than one workspace, so the scope may narrow the list.
  bool filterAvailable = false;
  ListScope scope = ListScope::all;
  std::optional<qint64> activeWorkspaceId;
};

struct ContactPickerView {
  bool scopeNarrowed = false;
  QList<Contact> visible;
  int hidden = 0;
  // Multi mode: the chosen contacts that can still be picked, in the caller's order.
  QList<Contact> selected;
  bool leadingShown = false;
  bool multi = false;
  // Neither leading rows nor contacts: the empty state stands in their place.
  bool empty() const { return visible.isEmpty() && !leadingShown; }
};

// Whether `contact` may be listed: never without an account in multi mode, only with showUnlinked in
// single mode; never an excluded user.
bool isPickableContact(const Contact& contact, bool multi, bool showUnlinked, const QSet<qint64>& excluded);

ContactPickerView contactPickerView(const ContactPickerViewInputs& in);

}  // namespace halvoren
