// BreadcrumbBuffer: the ring of the last 200 diagnostic breadcrumbs of the run; a client error report
// carries its newest 100.
//
//   auto crumbs = std::make_shared<BreadcrumbBuffer>(clock);
//   crumbs->add(u"boot"_s, u"database recovered"_s);
//   auto items = crumbs->snapshot();   // copies: later adds do not change it
//
// Secrets never enter it: add() masks the query string of every URL (signed URLs carry their credential
// there), bearer values and JWT-shaped tokens before storing.
//
// UI thread only (no lock). Shared by pointer; start-up creates it and hands the same instance to the
// container. The clock must outlive the buffer.
#pragma once

#include "app/core/errors/breadcrumb.h"

#include <QtCore/QList>

#include <deque>
#include <memory>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class BreadcrumbBuffer {
 public:
  static constexpr int capacity = 200;
  static constexpr int snapshotSize = 100;

  // Without a clock, the system clock.
  explicit BreadcrumbBuffer(std::shared_ptr<const foundation::Clock> clock = nullptr);

  // Stamped with the clock's current local time; the oldest goes first when 200 are held.
  void add(const QString& category, const QString& message);
  void clear();
  // The newest 100, oldest first.
  QList<Breadcrumb> snapshot() const;
  const std::deque<Breadcrumb>& entries() const { return entries_; }

  // The masking add() applies; exposed for the other diagnostics that print request text.
  static QString redactSecrets(const QString& text);

 private:
  std::shared_ptr<const foundation::Clock> clock_;
  std::deque<Breadcrumb> entries_;
};

}  // namespace halvoren
