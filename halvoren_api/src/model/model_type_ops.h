// The few typed operations ModelCodec cannot do generically: appending to a QList<T>, filling a
// std::optional<T>, adding an entry to a StringMap<T>. One constant table per container type, shared by
// every generated file that uses it (inline variables).
//
// Included only by generated .cpp files and the runtime, never by model headers:
//   const TypeInfo kListOfRoles{.kind = TypeKind::List, .element = &schema::WorkspaceRoleResponse,
//                               .sequence = &sequenceOps<QList<WorkspaceRoleResponse>>};
//
// Constant data; safe from any thread.
#pragma once

#include "halvoren_api/src/model/model_schema.h"
#include "halvoren_api/src/model/string_map.h"

#include <QtCore/QList>

#include <optional>

namespace halvoren::api {

template <typename List>
inline constexpr SequenceOps sequenceOps{
    [](const void* list) { return static_cast<const List*>(list)->size(); },
    [](const void* list, qsizetype index) -> const void* {
      return &static_cast<const List*>(list)->at(index);
    },
    [](void* list) -> void* { return &static_cast<List*>(list)->emplaceBack(); },
    [](void* list) { static_cast<List*>(list)->removeLast(); },
    [](void* list, qsizetype count) { static_cast<List*>(list)->reserve(count); },
};

template <typename Map>
inline constexpr MapOps mapOps{
    [](const void* map) { return static_cast<const Map*>(map)->size(); },
    [](const void* map, qsizetype index) -> const QString& {
      return static_cast<const Map*>(map)->keyAt(index);
    },
    [](const void* map, qsizetype index) -> const void* {
      return &static_cast<const Map*>(map)->valueAt(index);
    },
    [](const void* map, const QString& key) -> const void* {
      return static_cast<const Map*>(map)->find(key);
    },
    [](void* map, const QString& key) -> void* { return &static_cast<Map*>(map)->append(key); },
};

template <typename T>
inline constexpr OptionalOps optionalOps{
    [](const void* optional) -> const void* {
      const auto* o = static_cast<const std::optional<T>*>(optional);
      return o->has_value() ? &**o : nullptr;
    },
    [](void* optional) -> void* { return &static_cast<std::optional<T>*>(optional)->emplace(); },
    [](void* optional) { static_cast<std::optional<T>*>(optional)->reset(); },
};

}  // namespace halvoren::api
