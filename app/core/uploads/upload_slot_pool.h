// UploadSlotPool: at most N holders at once, served first come, first served. A slot is released when its
// Slot value goes; closing the pool fails every waiter with UploadCancelled and every later request too.
//
//   UploadSlotPool pool(3);
//   UploadSlotPool::Slot slot = co_await pool.acquire();   // waits while three are held
//   …                                                      // released when `slot` goes out of scope
//
// UI thread only. Slots may outlive the pool object (they share its state).
#pragma once

#include "foundation/async/task.h"

#include <memory>

namespace halvoren {

class UploadSlotPool {
 public:
  explicit UploadSlotPool(int size);

  class Slot {
   public:
    Slot() = default;
    Slot(Slot&&) noexcept = default;
    Slot& operator=(Slot&& other) noexcept;
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    ~Slot();

   private:
    friend class UploadSlotPool;
    struct State;
    explicit Slot(std::shared_ptr<State> state) : state_(std::move(state)) {}
    void release();
    std::shared_ptr<State> state_;
  };

  QCoro::Task<Slot> acquire();
  void close();
  int inUse() const;
  int waiting() const;

 private:
  std::shared_ptr<Slot::State> state_;
};

}  // namespace halvoren
