// CancelToken: lets a caller end pending requests early.
//
// Pass the same token to any number of requests; cancel() ends each of them that is still pending with an
// HttpException of kind cancel (the transport aborts its transfer), and every later request that carries it
// fails the same way before anything is sent.
//
//   CancelToken token;
//   options->cancelToken = token;
//   spawn(load(options), u"[Files]"_s);
//   token.cancel(u"screen closed"_s);
//
// UI thread only. Copies share one state. Listeners run synchronously inside cancel(), once.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren::foundation {

class CancelToken {
 public:
  CancelToken();

  // Cancels once; later calls change nothing (the first reason stays).
  void cancel(QString reason = {});
  bool isCancelled() const;
  // The text given to cancel(), when it was cancelled with one.
  std::optional<QString> reason() const;

  // A listener registration; removes the listener when destroyed. Move-only.
  class Registration {
   public:
    Registration() = default;
    Registration(Registration&&) noexcept = default;
    Registration& operator=(Registration&& other) noexcept;
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
    ~Registration();

   private:
    friend class CancelToken;
    Registration(std::weak_ptr<void> token, quint64 id) : token_(std::move(token)), id_(id) {}
    void reset();
    std::weak_ptr<void> token_;
    quint64 id_ = 0;
  };

  // Calls `listener` when the token is cancelled; at once when it already is (and then registers nothing).
  [[nodiscard]] Registration onCancel(std::function<void()> listener) const;

  bool operator==(const CancelToken& other) const { return state_ == other.state_; }

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace halvoren::foundation
