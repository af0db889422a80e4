// ensureBootResolveCannotStall: run once right after the last boot step, it makes sure that a session found
// at start cannot stay resolving forever.
//
// When the session is still resolving but the auth bootstrap never started (its step failed), it marks the
// bootstrap failed so that the splash screen offers its retry. When even the states cannot be read, it drops
// the session to signed out. Either is reported through `report`; otherwise nothing happens.
//
//   ensureBootResolveCannotStall(container, [crumbs](const QString& text) { crumbs->add(u"boot"_s, text); });
//
// Never throws. UI thread only.
#pragma once

#include "foundation/di/provider_container.h"

#include <QtCore/QString>

#include <functional>

namespace halvoren {

void ensureBootResolveCannotStall(foundation::ProviderContainer& container,
                                  const std::function<void(const QString&)>& report);

}  // namespace halvoren
