// combineLatest: one stream built from the latest value of each of several streams.
//
// Nothing is emitted until every source has emitted once; from then on, every value of any source yields
// combine(latest of each). An error of a source is passed on and the sources stay subscribed; the combined
// stream closes when all sources have closed. It is a single-subscription stream: the sources are listened to
// only when it gets its listener (in argument order), pausing it pauses them, cancelling it cancels them.
// Values reach the listener on a later event-loop turn.
//
//   auto board = combineLatest2(stagesStream, tasksStream,
//                               [](const QList<Stage>& s, const QList<Task>& t) { return Board{s, t}; });
//
// UI thread only.
#pragma once

#include "foundation/reactive/stream.h"

#include <array>
#include <tuple>
#include <utility>

namespace halvoren::foundation {

namespace detail {
template <typename R, typename F, typename... Ts>
struct CombineState {
  F combine;
  std::tuple<std::optional<Ts>...> latest;
  std::array<Subscription, sizeof...(Ts)> subscriptions;
  int completed = 0;
};

template <typename R, typename F, typename... Ts, std::size_t... I>
Stream<R> combineLatestImpl(F combine, std::index_sequence<I...>, Stream<Ts>... sources) {
  auto out = std::make_shared<StreamCore<R>>(StreamOptions{false, false});
  auto state =
      std::make_shared<CombineState<R, F, Ts...>>(CombineState<R, F, Ts...>{std::move(combine), {}, {}, 0});
  std::weak_ptr<StreamCore<R>> weakOut = out;
  auto sourceList = std::make_tuple(sources...);

  out->onListen = [state, weakOut, sourceList] {
    StreamSink<R> sink(weakOut);
    auto subscribe = [&](auto index, const auto& source) {
      constexpr std::size_t i = decltype(index)::value;
      using Value = std::tuple_element_t<i, std::tuple<Ts...>>;
      std::weak_ptr<CombineState<R, F, Ts...>> weakState = state;
      state->subscriptions[i] = source.listen(
          [weakState, sink](const Value& value) mutable {
            auto s = weakState.lock();
            if (!s) return;
            std::get<i>(s->latest) = value;
            const bool all = std::apply([](const auto&... v) { return (v.has_value() && ...); }, s->latest);
            if (all) sink.add(std::apply([&](const auto&... v) { return s->combine(*v...); }, s->latest));
          },
          [sink](std::exception_ptr error) mutable { sink.addError(std::move(error)); },
          [weakState, sink]() mutable {
            auto s = weakState.lock();
            if (s && ++s->completed == static_cast<int>(sizeof...(Ts))) sink.close();
          });
    };
    (subscribe(std::integral_constant<std::size_t, I>{}, std::get<I>(sourceList)), ...);
  };
  out->onCancel = [state] {
    for (auto& s : state->subscriptions) s.cancel();
  };
  out->onPause = [state] {
    for (auto& s : state->subscriptions) s.pause();
  };
  out->onResume = [state] {
    for (auto& s : state->subscriptions) s.resume();
  };
  return Stream<R>(out);
}
}  // namespace detail

template <typename A, typename B, typename F>
auto combineLatest2(Stream<A> a, Stream<B> b, F combine) {
  using R = std::decay_t<std::invoke_result_t<F&, const A&, const B&>>;
  return detail::combineLatestImpl<R>(std::move(combine), std::index_sequence_for<A, B>{}, a, b);
}

template <typename A, typename B, typename C, typename F>
auto combineLatest3(Stream<A> a, Stream<B> b, Stream<C> c, F combine) {
  using R = std::decay_t<std::invoke_result_t<F&, const A&, const B&, const C&>>;
  return detail::combineLatestImpl<R>(std::move(combine), std::index_sequence_for<A, B, C>{}, a, b, c);
}

template <typename A, typename B, typename C, typename D, typename F>
auto combineLatest4(Stream<A> a, Stream<B> b, Stream<C> c, Stream<D> d, F combine) {
  using R = std::decay_t<std::invoke_result_t<F&, const A&, const B&, const C&, const D&>>;
  return detail::combineLatestImpl<R>(std::move(combine), std::index_sequence_for<A, B, C, D>{}, a, b, c, d);
}

}  // namespace halvoren::foundation
