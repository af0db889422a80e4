// showHalvorenSheet: opens a modal bottom sheet (drag handle, titled header with a close button, the caller's
// content) and completes with the value it was closed with, or nothing when the user just closed it.
//
//   std::optional<qint64> picked = co_await showHalvorenSheet<qint64>(this, [](QWidget* sheet) {
//     auto* list = new PeopleList(sheet);
//     list->setOnPick([list](qint64 id) { closeHalvorenSheet(list, id); });
//     return list;
//   }, u"Add participant"_s);
//
// With a height factor f the content area is clamp(H − K, 0, H) × f high (H: the window's height, K: the
// on-screen keyboard's, none on desktop); without one the sheet is as tall as its content.
//
// UI thread only. The sheet belongs to the window; the awaiting coroutine must check its own lifetime after
// the co_await as usual.
#pragma once

#include "app/core/ui/overlay/modal_route.h"

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <any>
#include <functional>
#include <optional>

class QWidget;

namespace halvoren {

using SheetContentBuilder = std::function<QWidget*(QWidget* sheet)>;

// The height of the content column for a window of height `available`, a keyboard of `keyboard` and `factor`.
double sheetContentHeight(double available, double keyboard, double factor);

// Opens the sheet and returns its route (null without a context). Prefer showHalvorenSheet.
ModalRoute* openHalvorenSheet(QWidget* context, SheetContentBuilder content, QString title,
                              std::optional<double> heightFactor = std::nullopt);

// Closes the sheet that `inside` lies in with `value`.
template <typename T>
void closeHalvorenSheet(QWidget* inside, T value) {
  if (auto* route = ModalRoute::of(inside)) route->close(std::any(std::move(value)));
}

// What the sheet of `route` closed with, when it is a T; none when it closed with nothing else (or never
// opened: a null route).
template <typename T>
QCoro::Task<std::optional<T>> awaitHalvorenSheet(ModalRoute* route) {
  if (!route) co_return std::nullopt;
  auto closed = route->result();
  std::any value = co_await closed;
  if (auto* typed = std::any_cast<T>(&value)) co_return *typed;
  co_return std::nullopt;
}

template <typename T>
QCoro::Task<std::optional<T>> showHalvorenSheet(QWidget* context, SheetContentBuilder content, QString title,
                                                std::optional<double> heightFactor = std::nullopt) {
  return awaitHalvorenSheet<T>(
      openHalvorenSheet(context, std::move(content), std::move(title), heightFactor));
}

}  // namespace halvoren
