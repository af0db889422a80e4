// AppScreenRegistry: the screens that the rows of the route table show, registered by the features that build
// them, and the extra types that the rows' guards check. The table (app_route_table.h) asks the registry for
// the builder of each row by the row's full pattern; a row with no registered builder shows the router's
// error page, so a location whose screen is not built yet never shows something false.
//
//   AppScreenRegistry registry;
//   registry.add(u"/auth/otp"_s, [](foundation::ProviderContainer& c, const foundation::RouteState& s) ->
//   QWidget* {
//     const auto* args = s.extraAs<std::shared_ptr<const OtpScreenArgs>>();
//     return args ? new OtpScreen(c, **args) : nullptr;
//   });
//   registry.addExtraType<OtpScreenArgs>(u"OtpScreenArgs"_s);   // rows' guards: "extra OtpScreenArgs ->
//   fallback"
//
// Extras of struct types travel as std::shared_ptr<const T>; a text extra is a QString. A builder that
// returns nullptr makes the router's error page. A row that chooses between several screens (the group and
// ministry detail rows) asks for each under variantKey(pattern, variant). A named check may also test more
// than the type ("NonMemberMinistryDirectoryCard"): the table only asks whether the extra passes it. Filled
// once at start-up, then read-only; UI thread only.
#pragma once

#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/di/run_once.h"
#include "foundation/router/route.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <any>
#include <functional>
#include <memory>

class QWidget;

namespace halvoren {

using AppScreenBuilder =
    std::function<QWidget*(foundation::ProviderContainer& container, const foundation::RouteState& state)>;
using AppExtraCheck = std::function<bool(const std::any& extra)>;

class AppScreenRegistry {
 public:
  // Registers the builder of the row whose full pattern is `pattern`
  // ("/groups/:groupId/meetings/:meetingId"); a later call for the same pattern replaces the earlier one.
  // Moved in, not copied: a copy would run a piece of each feature's code at start-up.
  void add(const QString& pattern, AppScreenBuilder builder) {
    builders_.emplace(pattern, std::move(builder));
  }
  // Names an extra type for the guards; `check` says whether an extra is an instance of it.
  void addExtraType(const QString& typeName, AppExtraCheck check) {
    extraChecks_.emplace(typeName, std::move(check));
  }
  template <typename T>
  HALVOREN_RUN_ONCE_WHOLE void addExtraType(const QString& typeName) {
    addExtraType(typeName, [](const std::any& extra) {
      return std::any_cast<std::shared_ptr<const T>>(&extra) != nullptr;
    });
  }

  // The key of one of the screens that the row `pattern` chooses between: "/groups/:groupId#detail".
  static QString variantKey(const QString& pattern, const QString& variant) {
    return pattern + u'#' + variant;
  }

  // The builder registered for `pattern`, or null.
  const AppScreenBuilder* builder(const QString& pattern) const {
    auto it = builders_.constFind(pattern);
    return it == builders_.cend() ? nullptr : &it.value();
  }
  bool hasScreen(const QString& pattern) const { return builders_.contains(pattern); }
  QStringList patterns() const { return builders_.keys(); }
  // Whether `extra` is an instance of the named type; an unregistered type name is never matched.
  bool extraIs(const QString& typeName, const std::any& extra) const {
    auto it = extraChecks_.constFind(typeName);
    return it != extraChecks_.cend() && extra.has_value() && it.value()(extra);
  }

 private:
  QHash<QString, AppScreenBuilder> builders_;
  QHash<QString, AppExtraCheck> extraChecks_;
};

// The registry the app's route table is built from; start-up fills it and overrides this provider.
extern const foundation::Provider<std::shared_ptr<const AppScreenRegistry>> appScreenRegistryProvider;

}  // namespace halvoren
