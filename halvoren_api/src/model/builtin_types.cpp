#include "halvoren_api/src/model/builtin_types.h"

#include "foundation/json/json.h"
#include "foundation/time/date_time.h"
#include "halvoren_api/src/model/model_type_ops.h"

namespace halvoren::api::schema {

constinit const TypeInfo String{.kind = TypeKind::String};
constinit const TypeInfo Int{.kind = TypeKind::Int};
constinit const TypeInfo Double{.kind = TypeKind::Double};
constinit const TypeInfo Number{.kind = TypeKind::Number};
constinit const TypeInfo Bool{.kind = TypeKind::Bool};
constinit const TypeInfo DateTime{.kind = TypeKind::DateTime};
constinit const TypeInfo Json{.kind = TypeKind::Json};
constinit const TypeInfo Object{.kind = TypeKind::Object};
constinit const TypeInfo ModelNull{.kind = TypeKind::ModelNull};

constinit const TypeInfo OptionalString{
    .kind = TypeKind::Optional, .element = &String, .optional = &optionalOps<QString>};
constinit const TypeInfo OptionalInt{
    .kind = TypeKind::Optional, .element = &Int, .optional = &optionalOps<qint64>};
constinit const TypeInfo OptionalDouble{
    .kind = TypeKind::Optional, .element = &Double, .optional = &optionalOps<double>};
constinit const TypeInfo OptionalNumber{
    .kind = TypeKind::Optional, .element = &Number, .optional = &optionalOps<foundation::Json>};
constinit const TypeInfo OptionalBool{
    .kind = TypeKind::Optional, .element = &Bool, .optional = &optionalOps<bool>};
constinit const TypeInfo OptionalDateTime{
    .kind = TypeKind::Optional, .element = &DateTime, .optional = &optionalOps<foundation::DateTime>};
constinit const TypeInfo OptionalJson{
    .kind = TypeKind::Optional, .element = &Json, .optional = &optionalOps<foundation::Json>};
constinit const TypeInfo OptionalObject{
    .kind = TypeKind::Optional, .element = &Object, .optional = &optionalOps<foundation::Json>};

}  // namespace halvoren::api::schema
