// churchMembershipProvider(slug): whether the signed-in user's workspace list holds that church, whatever the
// membership's status; false without asking while signed out or signed in without a workspace. The church's
// page and its donation block both ask it.
//
//   const bool* member = scope_.read(churchMembershipProvider(slug)).valueOrNull();   // an error: a guest
//
// Auto-dispose; UI thread only.
#pragma once

#include "foundation/async/task.h"
#include "foundation/di/family.h"
#include "foundation/di/future_provider.h"
#include "foundation/di/ref.h"

#include <QtCore/QString>

namespace halvoren {

QCoro::Task<bool> loadChurchMembership(foundation::Ref ref, QString slug);
extern const foundation::FutureFamily<bool, QString> churchMembershipProvider;

}  // namespace halvoren
