// GoogleTest printers for the client's own values, so that a failed comparison of a record shows its fields,
// `BoardCounts{12, 3, 8, 2}`, instead of "32-byte object <0C-00 …>", and an enum its wire name. Included into
// every test by the build (the tests' precompiled header, or a forced include without one): a test includes
// nothing for them.
//
//   EXPECT_EQ(run(board.counts()), (BoardCounts{12, 3, 8, 2}));
//   // Which is: BoardCounts{12, 3, 8, 0}
//
// A record is a plain struct that an aggregate initialiser builds (the records of the domain, compared by
// their defaulted ==); its fields print in declaration order through GoogleTest's own printers, so a QString
// prints as text, a list, an optional or a variant as GoogleTest prints them, a nested record in braces, and
// a QDate, QTime, QDateTime or QUrl field as its ISO text or link (qt_printers.h).
// An enum prints its wire text where toWire() knows it, with its number, else its number. A type that already
// prints itself (operator<< or a PrintTo of its own) keeps its way. Up to 24 fields; a record with a C array
// field needs a PrintTo of its own; one with fields in a base struct prints as GoogleTest's bytes.
//
// GoogleTest finds these through argument-dependent lookup, so they are declared in each namespace whose
// values tests compare (at the end of this file); a test's own types in an anonymous namespace are not
// reached. The templates cost a test only where it prints a record. Tests only; header-only.
#pragma once

#include "foundation/testing/qt_printers.h"

#include <gtest/gtest.h>

#include <concepts>
#include <cstddef>
#include <ostream>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#if defined(__GNUG__)
#include <cxxabi.h>

#include <cstdlib>
#endif

namespace halvoren::foundation::testing::printers {

// Stands for any field's value in a probe of how many an aggregate initialiser takes. Never a list of texts:
// QStringList takes anything that converts to a text, and then cannot tell whether to append it as one text
// or as a list (a hard error inside the probe of a record with an optional list of texts); AnyTexts stands
// for a list of texts instead.
struct AnyField {
  template <class U>
  requires(!std::same_as<U, QStringList>) operator U() const;
};
struct AnyTexts {
  operator QStringList() const;
};

template <class T, class... Fields>
concept BracesTake = requires {
  T{Fields{}...};
};

// The number of fields of the record `T`: the most values its braces take, each field stood for by AnyField or,
// where that fails, AnyTexts.
template <class T, class... Fields>
constexpr std::size_t fieldCount() {
  if constexpr (sizeof...(Fields) > 24) {
    return sizeof...(Fields);
  } else if constexpr (BracesTake<T, Fields..., AnyField>) {
    return fieldCount<T, Fields..., AnyField>();
  } else if constexpr (BracesTake<T, Fields..., AnyTexts>) {
    return fieldCount<T, Fields..., AnyTexts>();
  } else {
    return sizeof...(Fields);
  }
}

template <class T>
concept PrintsItself = requires(std::ostream& os, const T& value) {
  os << value;
};

template <class T>
concept Range = requires(const T& value) {
  value.begin();
  value.end();
};

// Standard layout keeps out a record whose fields stand partly in a base struct, which no binding takes apart.
template <class T>
concept Record =
    std::is_class_v<T> && std::is_aggregate_v<T> && std::is_standard_layout_v<T> && !PrintsItself<T> &&
    !Range<T> && std::equality_comparable<T> && (fieldCount<T>() >= 1) && (fieldCount<T>() <= 24);

template <class E>
concept WireEnum = std::is_enum_v<E> && requires(E e) {
  toWire(e);
};

template <class E>
concept Enum = std::is_enum_v<E> && !PrintsItself<E>;

// The type's own name, without the namespaces it lives in.
template <class T>
std::string shortTypeName() {
  std::string name = typeid(T).name();
#if defined(__GNUG__)
  int status = 0;
  if (char* demangled = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status); status == 0) {
    name = demangled;
    std::free(demangled);
  }
#endif
  // The last component that is not inside a template's arguments.
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == '<') ++depth;
    if (name[i] == '>') --depth;
    if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
  }
  return name.substr(start);
}

template <class T>
void printRecord(const T& value, std::ostream* os) {
  constexpr std::size_t n = fieldCount<T>();
  *os << shortTypeName<T>() << '{';
  bool first = true;
  const auto field = [&](const auto& f) {
    if (!first) *os << ", ";
    first = false;
    *os << ::testing::PrintToString(f);
  };
  if constexpr (n == 0) {
  } else if constexpr (n == 1) {
    const auto& [f0] = value;
    field(f0);
  } else if constexpr (n == 2) {
    const auto& [f0, f1] = value;
    field(f0);
    field(f1);
  } else if constexpr (n == 3) {
    const auto& [f0, f1, f2] = value;
    field(f0);
    field(f1);
    field(f2);
  } else if constexpr (n == 4) {
    const auto& [f0, f1, f2, f3] = value;
    field(f0);
    field(f1);
    field(f2);
    field(f3);
  } else if constexpr (n == 5) {
    const auto& [f0, f1, f2, f3, f4] = value;
    field(f0);
    field(f1);
    field(f2);
    field(f3);
    field(f4);
  } else if constexpr (n == 6) {
    const auto& [f0, f1, f2, f3, f4, f5] = value;
    field(f0);
    field(f1);
    field(f2);
    field(f3);
    field(f4);
    field(f5);
  } else if constexpr (n == 7) {
    const auto& [f0, f1, f2, f3, f4, f5, f6] = value;
    field(f0);
    field(f1);
    field(f2);
    field(f3);
    field(f4);
    field(f5);
    field(f6);
  } else if constexpr (n == 8) {
    const auto& [f0, f1, f2, f3, f4, f5, f6, f7] = value;
    field(f0);
    field(f1);
    field(f2);
    field(f3);
    field(f4);
    field(f5);
    field(f6);
    field(f7);
  } else if constexpr (n == 9) {
    const auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8] = value;
    field(f0);
    field(f1);
    field(f2);
    field(f3);
    field(f4);
    field(f5);
    field(f6);
    field(f7);
    field(f8);
  } else if constexpr (n == 10) {
    const auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9] = value;
    field(f0);
    field(f1);
    field(f2);
    field(f3);
    field(f4);
    field(f5);
    field(f6);
    field(f7);
    field(f8);
    field(f9);
  } else if constexpr (n == 11) {
    const auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10] = value;
    field(f0);
    field(f1);
    field(f2);
    field(f3);
    field(f4);
    field(f5);
    field(f6);
    field(f7);
    field(f8);
    field(f9);
    field(f10);
  } else if constexpr (n == 12) {
    const auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11] = value;
    field(f0);
    field(f1);
    field(f2);
    field(f3);
    field(f4);
    field(f5);
    field(f6);
    field(f7);
    field(f8);
    field(f9);
    field(f10);
    field(f11);
  } else if constexpr (n == 13) {
    const auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12] = value;
    field(f0);
    field(f1);
    field(f2);
    field(f3);
    field(f4);
    field(f5);
    field(f6);
    field(f7);
    field(f8);
    field(f9);
    field(f10);
    field(f11);
    field(f12);
  } else if constexpr (n == 14) {
    const auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13] = value;
    field(f0);
    field(f1);
    field(f2);
    field(f3);
    field(f4);
    field(f5);
    field(f6);
    field(f7);
    field(f8);
    field(f9);
    field(f10);
    field(f11);
    field(f12);
    field(f13);
  } else if constexpr (n == 15) {
    const auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14] = value;
    field(f0);
    field(f1);
    field(f2);
    field(f3);
    field(f4);
    field(f5);
    field(f6);
    field(f7);
    field(f8);
    field(f9);
    field(f10);
    field(f11);
    field(f12);
    field(f13);
    field(f14);
  } else if constexpr (n == 16) {
    const auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15] = value;
    field(f0);
    field(f1);
    field(f2);
    field(f3);
    field(f4);
    field(f5);
    field(f6);
    field(f7);
    field(f8);
    field(f9);
    field(f10);
    field(f11);
    field(f12);
    field(f13);
    field(f14);
    field(f15);
  } else if constexpr (n == 17) {
    const auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16] = value;
    field(f0);
    field(f1);
    field(f2);
    field(f3);
    field(f4);
    field(f5);
    field(f6);
    field(f7);
    field(f8);
    field(f9);
    field(f10);
    field(f11);
    field(f12);
    field(f13);
    field(f14);
    field(f15);
    field(f16);
  } else if constexpr (n == 18) {
    const auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17] = value;
    field(f0);
    field(f1);
    field(f2);
    field(f3);
    field(f4);
    field(f5);
    field(f6);
    field(f7);
    field(f8);
    field(f9);
    field(f10);
    field(f11);
    field(f12);
    field(f13);
    field(f14);
    field(f15);
    field(f16);
    field(f17);
  } else if constexpr (n == 19) {
    const auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18] = value;
    field(f0);
    field(f1);
    field(f2);
    field(f3);
    field(f4);
    field(f5);
    field(f6);
    field(f7);
    field(f8);
    field(f9);
    field(f10);
    field(f11);
    field(f12);
    field(f13);
    field(f14);
    field(f15);
    field(f16);
    field(f17);
    field(f18);
  } else if constexpr (n == 20) {
    const auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19] =
        value;
    field(f0);
    field(f1);
    field(f2);
    field(f3);
    field(f4);
    field(f5);
    field(f6);
    field(f7);
    field(f8);
    field(f9);
    field(f10);
    field(f11);
    field(f12);
    field(f13);
    field(f14);
    field(f15);
    field(f16);
    field(f17);
    field(f18);
    field(f19);
  } else if constexpr (n == 21) {
    const auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19,
                 f20] = value;
    field(f0);
    field(f1);
    field(f2);
    field(f3);
    field(f4);
    field(f5);
    field(f6);
    field(f7);
    field(f8);
    field(f9);
    field(f10);
    field(f11);
    field(f12);
    field(f13);
    field(f14);
    field(f15);
    field(f16);
    field(f17);
    field(f18);
    field(f19);
    field(f20);
  } else if constexpr (n == 22) {
    const auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19,
                 f20, f21] = value;
    field(f0);
    field(f1);
    field(f2);
    field(f3);
    field(f4);
    field(f5);
    field(f6);
    field(f7);
    field(f8);
    field(f9);
    field(f10);
    field(f11);
    field(f12);
    field(f13);
    field(f14);
    field(f15);
    field(f16);
    field(f17);
    field(f18);
    field(f19);
    field(f20);
    field(f21);
  } else if constexpr (n == 23) {
    const auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19,
                 f20, f21, f22] = value;
    field(f0);
    field(f1);
    field(f2);
    field(f3);
    field(f4);
    field(f5);
    field(f6);
    field(f7);
    field(f8);
    field(f9);
    field(f10);
    field(f11);
    field(f12);
    field(f13);
    field(f14);
    field(f15);
    field(f16);
    field(f17);
    field(f18);
    field(f19);
    field(f20);
    field(f21);
    field(f22);
  } else if constexpr (n == 24) {
    const auto& [f0, f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, f13, f14, f15, f16, f17, f18, f19,
                 f20, f21, f22, f23] = value;
    field(f0);
    field(f1);
    field(f2);
    field(f3);
    field(f4);
    field(f5);
    field(f6);
    field(f7);
    field(f8);
    field(f9);
    field(f10);
    field(f11);
    field(f12);
    field(f13);
    field(f14);
    field(f15);
    field(f16);
    field(f17);
    field(f18);
    field(f19);
    field(f20);
    field(f21);
    field(f22);
    field(f23);
  }
  *os << '}';
}

template <Record T>
void PrintTo(const T& value, std::ostream* os) {
  printRecord(value, os);
}

template <Enum E>
void PrintTo(const E& value, std::ostream* os) {
  const auto number = static_cast<long long>(static_cast<std::underlying_type_t<E>>(value));
  if constexpr (WireEnum<E>) {
    *os << ::testing::PrintToString(toWire(value)) << " (" << number << ')';
  } else {
    *os << shortTypeName<E>() << '(' << number << ')';
  }
}

}  // namespace halvoren::foundation::testing::printers

// The namespaces whose values tests compare; a new one joins here.
namespace halvoren {
using foundation::testing::printers::PrintTo;
namespace api {
using foundation::testing::printers::PrintTo;
}
namespace foundation {
using testing::printers::PrintTo;
}
}  // namespace halvoren
