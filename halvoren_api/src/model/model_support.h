// What a generated model header needs to declare its structs: the member types (QString, QList, optional,
// DateTime, StringMap, ModelNull), the descriptor types and the built-in descriptors, and the JSON type's
// name without its definition. Generated headers include this one file; hand-written code includes the
// generated family header it uses ("halvoren_api/model/auth_models.h").
//
// Headers only; nothing here holds state.
#pragma once

#include "foundation/time/date_time.h"
#include "halvoren_api/src/model/builtin_types.h"
#include "halvoren_api/src/model/json_fwd.h"
#include "halvoren_api/src/model/model_null.h"
#include "halvoren_api/src/model/model_schema.h"
#include "halvoren_api/src/model/string_map.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringView>

#include <cstddef>
#include <optional>
