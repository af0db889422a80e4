#include "app/core/navigation/route_table/app_route_table.h"

#include "app/core/navigation/route_table/route_rows.h"

namespace halvoren {

namespace {

std::vector<foundation::Route> buildTable(RouteRows& rows) {
  std::vector<foundation::Route> table;
  table.reserve(150);
  addEntryAndModuleRows(rows, table);
  addGroupAndChatRows(rows, table);
  addLinkAndSettingsRows(rows, table);
  return table;
}

}  // namespace

std::vector<foundation::Route> appRouteTable(foundation::ProviderContainer& container,
                                             std::shared_ptr<const AppScreenRegistry> registry) {
  RouteRows rows(container, std::move(registry));
  return buildTable(rows);
}

AppRouteTable appRouteTableFromRegistry(foundation::ProviderContainer& container) {
  return std::make_shared<const std::vector<foundation::Route>>(
      appRouteTable(container, container.read(appScreenRegistryProvider)));
}

foundation::Override appRouteTableFromRegistryOverride() {
  return appRouteTableProvider.overrideWith(
      [](foundation::Ref& ref) { return appRouteTableFromRegistry(ref.container()); });
}

QStringList appRouteScreenKeys() {
  foundation::ProviderContainer unused;
  RouteRows rows(unused, nullptr);
  buildTable(rows);
  return rows.keys();
}

const foundation::Provider<bool> sharePayloadWaitingProvider = foundation::Provider<bool>::keepAlive(
    QStringLiteral("sharePayloadWaitingProvider"), [](foundation::Ref&) { return false; });

}  // namespace halvoren
