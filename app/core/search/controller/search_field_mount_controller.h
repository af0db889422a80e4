// SearchFieldMountController: who owns the app's single search field — nobody, the home shell, or the
// app-wide overlay field.
//
//   auto mount = container.read(searchFieldMountControllerProvider.notifier());
//   mount->claim(SearchFieldMount::host);     // the shortcut opens the overlay field
//   mount->release(SearchFieldMount::shell);  // changes nothing unless the shell owns the field
//
// Kept alive for the container's life; UI thread only.
#pragma once

#include "foundation/di/notifier_provider.h"
#include "foundation/reactive/state_notifier.h"

#include <QtCore/QString>

namespace halvoren {

enum class SearchFieldMount { none, shell, host };

// "SearchFieldMount." + the value's name.
QString searchFieldMountDebugName(SearchFieldMount mount);

class SearchFieldMountController : public foundation::StateNotifier<SearchFieldMount> {
 public:
  SearchFieldMountController() : StateNotifier(SearchFieldMount::none) {}

  void claim(SearchFieldMount mount) { setState(mount); }
  void release(SearchFieldMount mount) {
    if (state() == mount) setState(SearchFieldMount::none);
  }
};

extern const foundation::NotifierProvider<SearchFieldMountController> searchFieldMountControllerProvider;

}  // namespace halvoren
