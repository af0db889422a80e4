// ModelReader: one row of the type registry's table, a model class name and its reader.
//
// The generator emits one table per generated file and modelReaderTables() listing them all
// (generated/halvoren_api/deserialize/model_registry_table.cpp); deserialize() indexes them by name once.
//
//   {"SessionInfo", [](const Json& json) -> std::any { return SessionInfo::fromJson(json); }}
//
// Constant data; safe from any thread.
#pragma once

#include "halvoren_api/src/model/json_fwd.h"

#include <any>
#include <span>
#include <vector>

namespace halvoren::api {

struct ModelReader {
  const char* name;
  std::any (*read)(const foundation::Json& object);
};

// Every model reader of the package, one span per generated file. Generated.
std::vector<std::span<const ModelReader>> modelReaderTables();

}  // namespace halvoren::api
