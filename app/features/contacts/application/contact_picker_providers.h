// contactPickerBuilderProvider: how another screen embeds the address book's contact picker — one person
// (single mode: `onPick`) or several (multi mode: `selectedUserIds` present, `onToggle`). The picker holds no
// selection: the caller keeps the chosen ids, changes them in onToggle and hands the new set back through
// the handle. Empty until the picker is registered at start-up; a caller without it shows its own list.
//
//   const ContactPickerBuilder build = container.read(contactPickerBuilderProvider);
//   ContactPickerHandle picker = build(container, {.selectedUserIds = QList<qint64>{}, .onToggle = toggle,
//                                                  .searchHint = hint, .emptyText = none, .errorText = failed},
//                                      this);
//   picker.setSelectedUserIds(chosen);      // after each toggle
//
// Keep-alive; UI thread only. The container outlives the widget.
#pragma once

#include "app/core/people/contact.h"

#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <functional>
#include <optional>

class QWidget;

namespace halvoren {

struct ContactPickerOptions {
  // Present: multi mode with the ids chosen so far, in the caller's order; none: single mode.
  std::optional<QList<qint64>> selectedUserIds;
  std::function<void(const Contact&)> onToggle;
  std::function<void(const Contact&)> onPick;
  QString searchHint;
  // Shown when nothing can be picked and the workspace scope hides nothing.
  QString emptyText;
  QString errorText;
  // People who may not be picked (already in the chat).
  QSet<qint64> excludeUserIds;
  // Single mode only: contacts without an account are listed, dimmed and not pickable.
  bool showUnlinked = false;
  // Rows above the contacts while the search is blank; the picker takes them over.
  QList<QWidget*> leading;
  // Above everything: scrolls away while the search field stays; the picker takes it over.
  QWidget* header = nullptr;
};

// The picker as built: its widget (a child of the given parent) and the inputs a caller changes later.
struct ContactPickerHandle {
  QWidget* widget = nullptr;
  std::function<void(QList<qint64>)> setSelectedUserIds;
  std::function<void(QSet<qint64>)> setExcludeUserIds;
};

using ContactPickerBuilder = std::function<ContactPickerHandle(
    foundation::ProviderContainer& container, ContactPickerOptions options, QWidget* parent)>;

extern const foundation::Provider<ContactPickerBuilder> contactPickerBuilderProvider;

}  // namespace halvoren
