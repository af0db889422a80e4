// LocalShared<T>: one value held by several owners through a count that is not atomic, and
// LocalSharedBlock<T>: values made together in one allocation, which is freed when the last of them goes.
// Copying a handle costs one plain increment and no allocation; the value goes with its last handle. That
// makes it cheaper than std::shared_ptr, whose every copy and drop is an atomic operation, and it is only
// sound while every handle of a value is copied and dropped on one thread: the chats list, its rows and what
// they share are made, read and dropped on the UI thread only, never handed to a worker.
//
//   auto a = LocalShared<Item>::make(item);
//   auto b = a;                      // the same value: a.useCount() == 2
//   b.edit().badge = 0;              // b now holds a copy of its own; a is unchanged
//   b.edit().badge = 1;              // b's only handle: changed in place
//
//   LocalSharedBlock<Item> block(2); // room for two values in one allocation
//   auto c = block.make(item);       // lives on after the block: the allocation goes with the last value
//
// Debug builds check the rule: making, copying or dropping a handle off the application's thread asserts.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>
#include <QtCore/QTypeInfo>

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace halvoren {

template <class T>
class LocalSharedBlock;

template <class T>
class LocalShared {
 public:
  LocalShared() noexcept = default;
  template <class... Args>
  static LocalShared make(Args&&... args) {
    checkThread();
    return LocalShared(new Box(nullptr, std::forward<Args>(args)...));
  }

  LocalShared(const LocalShared& other) noexcept : box_(other.box_) {
    checkThread();
    if (box_) ++box_->refs;
  }
  LocalShared(LocalShared&& other) noexcept : box_(std::exchange(other.box_, nullptr)) {}
  LocalShared& operator=(const LocalShared& other) noexcept {
    LocalShared(other).swap(*this);
    return *this;
  }
  LocalShared& operator=(LocalShared&& other) noexcept {
    LocalShared(std::move(other)).swap(*this);
    return *this;
  }
  ~LocalShared() { release(box_); }

  void reset() noexcept { release(std::exchange(box_, nullptr)); }
  void swap(LocalShared& other) noexcept { std::swap(box_, other.box_); }

  const T* get() const noexcept { return box_ ? &box_->value : nullptr; }
  const T& operator*() const noexcept { return box_->value; }
  const T* operator->() const noexcept { return &box_->value; }
  explicit operator bool() const noexcept { return box_ != nullptr; }
  long useCount() const noexcept { return box_ ? long(box_->refs) : 0; }
  bool unique() const noexcept { return box_ && box_->refs == 1; }

  // The value to change: in place while this is its only handle; else first a copy of its own (a default
  // value when there was none). Valid until this handle is next assigned or copied.
  T& edit() {
    if (!box_) {
      *this = make();
    } else if (box_->refs != 1) {
      *this = make(box_->value);
    }
    return box_->value;
  }

  // Whether both hold the very same value (or both none).
  friend bool operator==(const LocalShared& a, const LocalShared& b) noexcept { return a.box_ == b.box_; }

 private:
  friend class LocalSharedBlock<T>;

  // The values of one block, after its header; `live` counts them and the block's maker.
  struct alignas(std::max_align_t) BlockHeader {
    size_t live = 1;
  };

  struct Box {
    template <class... Args>
    explicit Box(BlockHeader* in, Args&&... args) : block(in), value(std::forward<Args>(args)...) {}
    size_t refs = 1;     // first, so that counting reads the value's first bytes too
    BlockHeader* block;  // none: allocated on its own
    T value;
  };
  static_assert(alignof(Box) <= alignof(BlockHeader));

  explicit LocalShared(Box* box) noexcept : box_(box) {}

  // The counts are plain integers: a handle touched on a second thread would corrupt them silently.
  static void checkThread() noexcept {
    Q_ASSERT_X(
        !QCoreApplication::instance() || QThread::currentThread() == QCoreApplication::instance()->thread(),
        "LocalShared", "a handle is made, copied and dropped on the application's thread only");
  }

  static void release(Box* box) noexcept {
    if (box) checkThread();
    if (box && --box->refs == 0) destroy(box);
  }
  static void destroy(Box* box) noexcept {
    BlockHeader* block = box->block;
    if (!block) {
      delete box;
      return;
    }
    box->~Box();
    releaseBlock(block);
  }
  static void releaseBlock(BlockHeader* block) noexcept {
    if (--block->live == 0) {
      block->~BlockHeader();
      ::operator delete(block);
    }
  }

  Box* box_ = nullptr;
};

template <class T>
class LocalSharedBlock {
 public:
  // Room for `capacity` values; the allocation waits for the first.
  explicit LocalSharedBlock(size_t capacity) : capacity_(capacity) {}
  LocalSharedBlock(const LocalSharedBlock&) = delete;
  LocalSharedBlock& operator=(const LocalSharedBlock&) = delete;
  ~LocalSharedBlock() {
    if (header_) Handle::releaseBlock(header_);
  }

  // A new value in the block, or on its own once the block is full.
  template <class... Args>
  LocalShared<T> make(Args&&... args) {
    Handle::checkThread();
    if (made_ == capacity_) return Handle::make(std::forward<Args>(args)...);
    if (!header_) {
      void* memory = ::operator new(sizeof(Header) + capacity_ * sizeof(Box));
      header_ = new (memory) Header();
    }
    Box* box = new (reinterpret_cast<std::byte*>(header_ + 1) + made_ * sizeof(Box))
        Box(header_, std::forward<Args>(args)...);
    ++made_;
    ++header_->live;
    return Handle(box);
  }

  size_t size() const { return made_; }

 private:
  using Handle = LocalShared<T>;
  using Header = typename Handle::BlockHeader;
  using Box = typename Handle::Box;

  size_t capacity_ = 0;
  size_t made_ = 0;
  Header* header_ = nullptr;
};

}  // namespace halvoren

// A handle is one pointer: lists may move it as bytes.
template <class T>
Q_DECLARE_TYPEINFO_BODY(halvoren::LocalShared<T>, Q_RELOCATABLE_TYPE);
