// The descriptors of the member types every family shares: the primitives, their optional forms and
// ModelNull. Generated tables point at these; container and model descriptors are generated per family.
//
//   {"phone", Presence::Required, &schema::String, ...}
//   {"city", Presence::Optional, &schema::OptionalString, ...}
//
// Constant data; safe from any thread.
#pragma once

#include "halvoren_api/src/model/model_schema.h"

namespace halvoren::api::schema {

extern const TypeInfo String;
extern const TypeInfo Int;
extern const TypeInfo Double;
extern const TypeInfo Number;
extern const TypeInfo Bool;
extern const TypeInfo DateTime;
extern const TypeInfo Json;
extern const TypeInfo Object;
extern const TypeInfo ModelNull;

extern const TypeInfo OptionalString;
extern const TypeInfo OptionalInt;
extern const TypeInfo OptionalDouble;
extern const TypeInfo OptionalNumber;
extern const TypeInfo OptionalBool;
extern const TypeInfo OptionalDateTime;
extern const TypeInfo OptionalJson;
extern const TypeInfo OptionalObject;

}  // namespace halvoren::api::schema
