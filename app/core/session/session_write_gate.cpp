#include "app/core/session/session_write_gate.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/storage/db/app_database.h"
#include "app/core/storage/db/app_database_provider.h"

namespace halvoren {

const foundation::Provider<WriteGate> sessionWriteGateProvider = foundation::Provider<WriteGate>::keepAlive(
    QStringLiteral("sessionWriteGateProvider"), [](foundation::Ref& ref) {
      WriteGate gate = ref.watch(appDatabaseProvider)->writeGate();
      ref.listen(authStateControllerProvider,
                 [gate](const auto&, const AuthState&) mutable { gate.advance(); });
      return gate;
    });

}  // namespace halvoren
