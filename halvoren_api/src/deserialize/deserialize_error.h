// The failures of the type registry besides a model's own ModelDecodeError.
//
//   DeserializeError        the name is no primitive, model, list or map name ("Cannot deserialize"), or a
//                           list or map name met a value that is not an array or object
//   DeserializeTypeError    the value's kind does not fit (a model name with an array), or the result is not
//                           of the type the caller asked for
//   DeserializeFormatError  "int" or "double" met a value whose text form is no such number
//
//   try { deserialize<SessionInfo>(json, u"SessionInfo"_s); } catch (const DeserializeTypeError&) { … }
//
// Value types; copy freely.
#pragma once

#include "foundation/async/error.h"

namespace halvoren::api {

class DeserializeError : public Error {
 public:
  using Error::Error;
};

class DeserializeTypeError : public Error {
 public:
  using Error::Error;
};

class DeserializeFormatError : public Error {
 public:
  using Error::Error;
};

}  // namespace halvoren::api
