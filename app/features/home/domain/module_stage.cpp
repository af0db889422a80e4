#include "app/features/home/domain/module_stage.h"

namespace halvoren {

ModuleStage moduleStageFromWire(const std::optional<QString>& value) {
  if (!value) return ModuleStage::ga;
  if (*value == QLatin1String("COMING_SOON")) return ModuleStage::comingSoon;
  if (*value == QLatin1String("BETA")) return ModuleStage::beta;
  if (*value == QLatin1String("NEW")) return ModuleStage::newRelease;
  return ModuleStage::ga;
}

}  // namespace halvoren
