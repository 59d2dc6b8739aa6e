#pragma once
// A fixed ring of commands from one thread to one other, without locks: the game thread pushes,
// the audio thread pops. Nothing is allocated after construction; a full ring refuses the push.
#include <array>
#include <atomic>
#include <cstddef>

namespace Engine::Audio {

template <class T, std::size_t Capacity>
class CommandQueue {
  static_assert(Capacity >= 2 && (Capacity & (Capacity - 1)) == 0, "a power of two");

 public:
  // Producer only. False when the ring is full.
  bool Push(const T& item) {
    const std::size_t tail = _tail.load(std::memory_order_relaxed);
    if (tail - _head.load(std::memory_order_acquire) == Capacity) return false;
    _items[tail & (Capacity - 1)] = item;
    _tail.store(tail + 1, std::memory_order_release);
    return true;
  }
  // Consumer only. False when the ring is empty.
  bool Pop(T& item) {
    const std::size_t head = _head.load(std::memory_order_relaxed);
    if (head == _tail.load(std::memory_order_acquire)) return false;
    item = _items[head & (Capacity - 1)];
    _head.store(head + 1, std::memory_order_release);
    return true;
  }

 private:
  std::array<T, Capacity> _items{};
  alignas(64) std::atomic<std::size_t> _head{0};
  alignas(64) std::atomic<std::size_t> _tail{0};
};

}  // namespace Engine::Audio
