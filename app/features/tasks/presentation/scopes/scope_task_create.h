// startScopeTaskCreate: opens the quick create sheet for a new task of a group or a ministry (the scope's
// type and id are the sheet's opening scope). Started and not awaited; a closed sheet just ends.
//
//   startScopeTaskCreate(this, &container, u"GROUP"_s, 7);
//
// UI thread only.
#pragma once

#include "foundation/di/provider_container.h"

#include <QtCore/QString>
#include <QtWidgets/QWidget>

namespace halvoren {

void startScopeTaskCreate(QWidget* context, foundation::ProviderContainer* container,
                          const QString& scopeType, qint64 scopeId);

}  // namespace halvoren
