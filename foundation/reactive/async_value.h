// AsyncValue<T>: the state of something loaded asynchronously: loading, data or error.
//
// A reload keeps what was there: loading() combined with the previous value gives a loading state that still
// carries the old data (isReloading), and an error after data keeps the data too, so screens can keep showing
// it. Equality is by kind, value (==) and error object.
//
//   auto v = AsyncValue<QList<Chat>>::data(chats);
//   v = v.toLoading();                  // isLoading() and hasValue(): the list stays on screen
//   v = AsyncValue<QList<Chat>>::error(e).copyWithPrevious(v);   // hasError() and still hasValue()
//
// A value type; UI thread only for the errors it carries.
#pragma once

#include "foundation/async/error.h"

#include <exception>
#include <optional>

namespace halvoren::foundation {

template <typename T>
class AsyncValue {
 public:
  enum class Kind { Loading, Data, Error };

  AsyncValue() = default;  // loading, nothing before
  static AsyncValue loading() { return AsyncValue(); }
  static AsyncValue data(T value) {
    AsyncValue v;
    v.kind_ = Kind::Data;
    v.value_ = std::move(value);
    return v;
  }
  static AsyncValue error(std::exception_ptr error) {
    AsyncValue v;
    v.kind_ = Kind::Error;
    v.error_ = std::move(error);
    return v;
  }

  Kind kind() const { return kind_; }
  bool isLoading() const { return kind_ == Kind::Loading; }
  bool hasValue() const { return value_.has_value(); }
  bool hasError() const { return static_cast<bool>(error_); }
  // Loading while still carrying the value or error of before.
  bool isReloading() const { return isLoading() && (hasValue() || hasError()); }

  const T* valueOrNull() const { return value_ ? &*value_ : nullptr; }
  const std::optional<T>& value() const { return value_; }
  // The value; rethrows the error when there is no value but an error; StateError while loading from nothing.
  const T& requireValue() const {
    if (value_) return *value_;
    if (error_) std::rethrow_exception(error_);
    throw StateError(QStringLiteral("AsyncValue has no value yet"));
  }
  std::exception_ptr error() const { return error_; }

  // This state, carrying over what `previous` held: a loading state keeps the previous value and error,
  // an error keeps the previous value. Data ignores `previous`.
  AsyncValue copyWithPrevious(const AsyncValue& previous) const {
    AsyncValue v = *this;
    if (kind_ == Kind::Loading) {
      v.value_ = previous.value_;
      v.error_ = previous.error_;
    } else if (kind_ == Kind::Error) {
      v.value_ = previous.value_;
    }
    return v;
  }
  AsyncValue toLoading() const { return loading().copyWithPrevious(*this); }

  // Picks what a screen shows: data (also while reloading it), else the error, else loading.
  template <typename OnData, typename OnError, typename OnLoading>
  auto when(OnData onData, OnError onError, OnLoading onLoading) const {
    if (kind_ == Kind::Data || (value_ && kind_ == Kind::Loading)) return onData(*value_);
    if (error_) return onError(error_);
    return onLoading();
  }

  bool operator==(const AsyncValue& other) const {
    return kind_ == other.kind_ && value_ == other.value_ && error_ == other.error_;
  }

 private:
  Kind kind_ = Kind::Loading;
  std::optional<T> value_;
  std::exception_ptr error_;
};

}  // namespace halvoren::foundation
