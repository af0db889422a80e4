// GroupsCatalogSource: which catalogue the groups directory reads: the active workspace's member directory
// (MemberGroupsCatalog), or, for a guest of the church, the church's public groups (ShowcaseGroupsCatalog with
// the workspace's public slug).
//
//   const GroupsCatalogSource source = co_await groupsCatalogSourceProvider.futureFrom(...);
//   if (const auto* showcase = std::get_if<ShowcaseGroupsCatalog>(&source)) showcase->slug;
//   isShowcaseCatalog(source);
//
// groupsCatalogSourceProvider never fails: a membership or slug that cannot be read gives the member
// catalogue. Value types; the provider UI thread only.
#pragma once

#include "foundation/di/future_provider.h"

#include <QtCore/QString>

#include <variant>

namespace halvoren {

struct MemberGroupsCatalog {
  bool operator==(const MemberGroupsCatalog&) const = default;
};

struct ShowcaseGroupsCatalog {
  QString slug;
  bool operator==(const ShowcaseGroupsCatalog&) const = default;
};

using GroupsCatalogSource = std::variant<MemberGroupsCatalog, ShowcaseGroupsCatalog>;

inline bool isShowcaseCatalog(const GroupsCatalogSource& source) {
  return std::holds_alternative<ShowcaseGroupsCatalog>(source);
}

// The body of groupsCatalogSourceProvider: a membership with a guest status gives the showcase of the active
// workspace's slug; anything else, or any failure on the way, the member catalogue.
QCoro::Task<GroupsCatalogSource> groupsCatalogSource(foundation::Ref ref);

extern const foundation::FutureProvider<GroupsCatalogSource> groupsCatalogSourceProvider;

}  // namespace halvoren
