// RouteRows: the building blocks of the app's route table — screen rows whose builders come from the screen
// registry, redirect-only rows, and the guards the rows share (numeric ids, typed extras by registered name,
// text extras). Used only by appRouteTable; the rows themselves live in the route_table_*.cpp files by block.
//
//   RouteRows rows(container, registry);
//   table.push_back(rows.screen(u"/tasks/:taskId"_s, rows.numericPath({u"taskId"_s}, u"/tasks"_s)));
//
// UI thread only; the builders hold the container by pointer and the registry by shared pointer.
#pragma once

#include "app/core/navigation/screens/app_screen_registry.h"
#include "foundation/di/provider_container.h"
#include "foundation/router/route.h"

#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace halvoren {

class RouteRows {
 public:
  RouteRows(foundation::ProviderContainer& container, std::shared_ptr<const AppScreenRegistry> registry);

  // A top-level row on a standard page; its screen is registered under its pattern.
  foundation::Route screen(const QString& pattern, foundation::RouteRedirect guard = {});
  // A top-level row with its own page kind.
  foundation::Route page(const QString& pattern, foundation::PageTransition pageKind,
                         foundation::RouteRedirect guard = {});
  // A row whose builder is `builder` (made with builderFor and friends), on a standard page.
  static foundation::Route custom(const QString& pattern, foundation::ScreenBuilder builder,
                                  foundation::RouteRedirect guard = {});
  static foundation::Route redirectTo(const QString& pattern, QString location);

  // The registered builder of `key` bound to the container; empty when nothing is registered.
  foundation::ScreenBuilder builderFor(const QString& key);
  // Picks one of several screens of a row by the navigation state: `choose` gives the key to build.
  foundation::ScreenBuilder choosing(const QStringList& keys,
                                     std::function<QString(const foundation::RouteState&)> choose);
  // `builder` only when `admit` holds; otherwise nullptr (the error page).
  static foundation::ScreenBuilder onlyIf(foundation::ScreenBuilder builder,
                                          std::function<bool(const foundation::RouteState&)> admit);

  // --- guards ---
  // Every named path parameter must be a whole number (RouteGuards::numericPath for each, in order).
  static foundation::RouteRedirect numericPath(QStringList names, QString fallback);
  // The extra must pass one of the registry's named checks.
  foundation::RouteRedirect extraOfType(QStringList typeNames, QString fallback) const;
  // A text extra, or one of `typeNames` (may be empty).
  foundation::RouteRedirect extraOrText(QStringList typeNames, QString fallback) const;
  // An extra of `typeName`, or else a numeric path parameter `name`.
  foundation::RouteRedirect extraOrNumericPath(QString typeName, QString name, QString fallback) const;
  // The fallback made from the state (church rows keep the slug of the location).
  static foundation::RouteRedirect when(std::function<bool(const foundation::RouteState&)> admit,
                                        std::function<QString(const foundation::RouteState&)> fallback);

  // The registry's named check as a function that outlives this object (for builders that choose by extra).
  std::function<bool(const std::any&)> extraTest(const char* typeName) const;
  static QStringList types(std::initializer_list<const char*> names);

  foundation::ProviderContainer* container() const { return container_; }

  // Every key asked for so far, in order.
  const QStringList& keys() const { return keys_; }

 private:
  foundation::ProviderContainer* container_;
  std::shared_ptr<const AppScreenRegistry> registry_;
  QStringList keys_;
};

// The blocks of the table, in order.
void addEntryAndModuleRows(RouteRows& rows, std::vector<foundation::Route>& table);   // sign-in .. events
void addGroupAndChatRows(RouteRows& rows, std::vector<foundation::Route>& table);     // groups .. contacts
void addLinkAndSettingsRows(RouteRows& rows, std::vector<foundation::Route>& table);  // links .. ideas

}  // namespace halvoren
