// ModuleStage: the release stage the server gives a module ("COMING_SOON", "BETA", "NEW"); anything else,
// or no value at all, is general availability.
//
//   moduleStageFromWire(u"BETA"_s);   // ModuleStage::beta
//   moduleStageFromWire(u"beta"_s);   // ModuleStage::ga: values compare exactly
//
// Pure; any thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

enum class ModuleStage { comingSoon, beta, newRelease, ga };

ModuleStage moduleStageFromWire(const std::optional<QString>& value);

}  // namespace halvoren
