#include "app/features/contacts/presentation/scan_screens.h"

#include "app/core/navigation/route_table/route_arguments.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/contacts/presentation/my_qr_screen.h"
#include "app/features/contacts/presentation/scan_qr_screen.h"
#include "app/features/contacts/presentation/scanned_contact_screen.h"

namespace halvoren {

using namespace Qt::StringLiterals;

void registerContactsScanScreens(AppScreenRegistry& registry) {
  registry.add(u"/contacts/scan"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState& state) -> QWidget* {
                 const ScanQrFlags flags = RouteArguments::scanQrFlags(state);
                 return new ScanQrScreen(container, ScanQrMode{flags.returnUsername, flags.linkMode});
               });
  registry.add(u"/contacts/scan-join/:token"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState& state) -> QWidget* {
                 const QString token = state.pathParameter(u"token"_s).value_or(QString());
                 if (token.isEmpty()) return nullptr;
                 return new ScannedContactScreen(container, token);
               });
  registry.add(u"/settings/qr"_s,
               [](foundation::ProviderContainer& container, const foundation::RouteState&) -> QWidget* {
                 return new MyQrScreen(container);
               });
}

}  // namespace halvoren
