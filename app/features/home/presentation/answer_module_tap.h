// answerModuleTap: what a tap on a module item of the rail does before the module opens — a module that is
// coming soon shows a toast, one still in development or locked explains itself in a dialog — and whether the
// caller may open it.
//
//   if (answerModuleTap(this, entry.module, entry.stage)) shell->showModule(entry.module);
//
// The dialog is shown without waiting for it. UI thread only.
#pragma once

#include "app/features/home/domain/home_module.h"
#include "app/features/home/domain/module_stage.h"

class QWidget;

namespace halvoren {

bool answerModuleTap(QWidget* context, const HomeModule& module, ModuleStage stage);

}  // namespace halvoren
