// ModelReader: one row of the type registry's table, a model class name and its readers.
//
// The generator emits one table per generated file and modelReaderTables() listing them all
// (generated/halvoren_api/deserialize/model_registry_table.cpp); deserialize() and deserializeText() index
// them by name once.
//
//   {"SessionInfo", [](const Json& json) -> std::any { return SessionInfo::fromJson(json); },
//    &readModelText<SessionInfo, kModelSessionInfo>, &typeid(SessionInfo)}
//
// Constant data; safe from any thread.
#pragma once

#include "halvoren_api/src/model/json_fwd.h"
#include "halvoren_api/src/model/model_codec.h"

#include <QtCore/QByteArrayView>

#include <any>
#include <span>
#include <typeinfo>
#include <vector>

namespace halvoren::api {

struct ModelReader {
  const char* name;
  std::any (*read)(const foundation::Json& object);
  // The model read from a whole JSON text by ModelCodec::readText; empty when that cannot read it.
  std::any (*readText)(QByteArrayView text) = nullptr;
  // The class `read` gives, so that a caller asking for that class can take it without std::any.
  const std::type_info* type = nullptr;
};

template <typename Model, const ModelInfo& info>
std::any readModelText(QByteArrayView text) {
  Model value;
  if (!ModelCodec::readText(info, text, &value)) return {};
  return value;
}

// Every model reader of the package, one span per generated file. Generated.
std::vector<std::span<const ModelReader>> modelReaderTables();

}  // namespace halvoren::api
