// SearchSectionLocation: the path of the app section the user is in, for deciding which search scopes to
// offer. It follows the router's location; on "/home" it holds the section the home shell last published
// (for example "/chat"), none before the first publication.
//
//   container.read(searchSectionLocationProvider.notifier())->publishShellSection(u"/chat"_s);
//   inSearchSection(container.read(searchSectionLocationProvider));      // true on "/chat", "/chats/5"
//
// Kept alive for the container's life; UI thread only. Needs appRouterProvider.
#pragma once

#include "foundation/di/notifier_provider.h"
#include "foundation/reactive/state_notifier.h"
#include "foundation/reactive/subscription.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

namespace foundation {
class Router;
}

// True for "/chat", "/chats" and paths below them; false for none.
bool inSearchSection(const std::optional<QString>& location);

class SearchSectionLocation : public foundation::StateNotifier<std::optional<QString>> {
 public:
  explicit SearchSectionLocation(foundation::Ref& ref);

  // The home shell's displayed section (none when it shows no section); a value equal to the last one is
  // ignored.
  void publishShellSection(const std::optional<QString>& section);

 private:
  std::optional<QString> resolve(const QString& location) const;

  std::weak_ptr<foundation::Router> router_;
  std::optional<QString> shellSection_;
  foundation::Subscription subscription_;
};

extern const foundation::NotifierProvider<SearchSectionLocation> searchSectionLocationProvider;

}  // namespace halvoren
