// hashValue and the key holder behind families: a family member is found by its key's == and hash.
//
// A key may be any copyable type with == and a qHash overload, or a std::tuple / std::pair / std::optional of
// such types, or an enum; Qt 6.4 hashes none of those four, so hashValue() does. A struct key declares its
// own qHash and can build it from hashValue:
//
//   struct ChatKey {
//     qint64 chatId = 0;
//     std::optional<qint64> threadRootId;
//     bool operator==(const ChatKey&) const = default;
//   };
//   inline size_t qHash(const ChatKey& k, size_t seed = 0) {
//     return foundation::hashValue(std::tie(k.chatId, k.threadRootId), seed);
//   }
//
// Pure functions; any thread.
#pragma once

#include <QtCore/QHashFunctions>

#include <concepts>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace halvoren::foundation {

namespace detail {
template <typename T>
struct IsTuple : std::false_type {};
template <typename... Ts>
struct IsTuple<std::tuple<Ts...>> : std::true_type {};
template <typename T>
struct IsPair : std::false_type {};
template <typename A, typename B>
struct IsPair<std::pair<A, B>> : std::true_type {};
template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

// boost::hash_combine, as Qt's own qHashMulti uses.
constexpr size_t combineHash(size_t seed, size_t hash) {
  return seed ^ (hash + 0x9e3779b9 + (seed << 6) + (seed >> 2));
}
}  // namespace detail

template <typename T>
size_t hashValue(const T& value, size_t seed = 0) {
  if constexpr (detail::IsTuple<T>::value) {
    return std::apply(
        [seed](const auto&... parts) {
          size_t h = seed;
          ((h = detail::combineHash(h, hashValue(parts))), ...);
          return h;
        },
        value);
  } else if constexpr (detail::IsPair<T>::value) {
    return detail::combineHash(detail::combineHash(seed, hashValue(value.first)), hashValue(value.second));
  } else if constexpr (detail::IsOptional<T>::value) {
    // An absent value must not hash like any present one, zero included.
    return value ? detail::combineHash(seed, hashValue(*value)) : detail::combineHash(seed, 0x5a17);
  } else if constexpr (std::is_enum_v<T>) {
    return ::qHash(static_cast<std::underlying_type_t<T>>(value), seed);
  } else if constexpr (std::is_same_v<T, bool>) {
    return ::qHash(static_cast<int>(value), seed);
  } else {
    using ::qHash;
    return qHash(value, seed);
  }
}

// What a family accepts as a key.
template <typename T>
concept FamilyKey = std::copy_constructible<T> && std::equality_comparable<T>;

namespace detail {

// A family member's key, type-erased so that the container's bookkeeping is not a template.
class ArgBase {
 public:
  virtual ~ArgBase() = default;
  virtual size_t hash() const = 0;
  // Only called for keys of the same family, so both sides hold the same type.
  virtual bool equals(const ArgBase& other) const = 0;
};

template <FamilyKey Arg>
class ArgHolder final : public ArgBase {
 public:
  explicit ArgHolder(Arg value) : value(std::move(value)) {}
  size_t hash() const override { return hashValue(value); }
  bool equals(const ArgBase& other) const override {
    return static_cast<const ArgHolder&>(other).value == value;
  }

  const Arg value;
};

}  // namespace detail
}  // namespace halvoren::foundation
