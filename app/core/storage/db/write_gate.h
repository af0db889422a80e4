// WriteGate: whose data the local caches take. Work that will cache what the server answers takes a ticket
// when it begins; the session reset and every change of the session (sign-in, workspace switch) advance the
// gate, and a write whose ticket is older is dropped on the database's worker, just before it would run, so
// a reply that lands after a sign-out or a switch can never put the old session's rows back.
//
//   const WriteTicket ticket = db->writeGate().ticket();   // before the request goes
//   const auto reply = co_await api->listChats(…);
//   if (!co_await db->runFor(ticket, write)) co_return;     // the session changed: nothing was written
//
// The worker runs one job at a time and the reset's clears are queued after it advanced the gate, so a write
// either ran before a clear (which then empties it) or finds its ticket stale. Tickets and the gate share
// one counter; holds() may be asked on any thread, ticket() and advance() on the UI thread.
#pragma once

#include <QtCore/QtGlobal>

#include <atomic>
#include <memory>

namespace halvoren {

class WriteTicket {
 public:
  // Still the session the ticket was taken in.
  bool holds() const { return epoch_->load(std::memory_order_acquire) == taken_; }

 private:
  friend class WriteGate;
  WriteTicket(std::shared_ptr<const std::atomic<quint64>> epoch, quint64 taken)
      : epoch_(std::move(epoch)), taken_(taken) {}

  std::shared_ptr<const std::atomic<quint64>> epoch_;
  quint64 taken_;
};

class WriteGate {
 public:
  WriteTicket ticket() const { return {epoch_, epoch_->load(std::memory_order_acquire)}; }
  // Every ticket taken so far stops holding.
  void advance() { epoch_->fetch_add(1, std::memory_order_acq_rel); }

 private:
  std::shared_ptr<std::atomic<quint64>> epoch_ = std::make_shared<std::atomic<quint64>>(0);
};

}  // namespace halvoren
