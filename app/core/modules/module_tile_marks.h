// ModuleTileStatus and ModuleTileBadge: how a module's tile is marked, its availability and the badge over its
// plate's corner. The home catalogue's rows carry them; the kit's ModuleTile and ModuleTagBadge draw them.
//
//   HomeModule row{.id = ModuleId::events, .status = ModuleTileStatus::available,
//                  .badge = ModuleTileBadge::beta};
//   tile->setStatus(row.status);
//
// Plain values; any thread.
#pragma once

namespace halvoren {

enum class ModuleTileStatus { available, comingSoon, inDevelopment, locked };

enum class ModuleTileBadge { none, counter, beta, newRelease, comingSoon };

}  // namespace halvoren
