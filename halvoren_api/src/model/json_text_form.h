// jsonTextForm: a JSON value rendered the way models print themselves.
//
// Objects as "{key: value, …}", arrays as "[a, b]", texts without quotes, null, true, false, numbers in
// decimal. Models' toString() and the type registry's "String" conversion both use it.
//
//   jsonTextForm(session.toJson());  // {id: 7, deviceName: Office PC, platform: DESKTOP, …}
//
// A pure function; safe from any thread.
#pragma once

#include "halvoren_api/src/model/json_fwd.h"

#include <QtCore/QString>

namespace halvoren::api {

QString jsonTextForm(const foundation::Json& value);

}  // namespace halvoren::api
