/*
 * Replaces the global operator new and delete so that allocations made through them are counted
 * and, while sampling is on, grouped by call stack. Both allocating helpers raise one atomic
 * counter and then call Record, which finds or adds the current stack in a fixed table under a
 * spin lock. The Bench functions read the counter, switch sampling, empty the table and print it
 * with the most frequent stacks first. Direct calls to malloc bypass all of this.
 */
#include "bench/support/allocation_counter.h"

#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
std::atomic<std::uint64_t> allocations{0};

constexpr int StackDepth = 14;
constexpr int MaxStacks = 4096;
struct Stack {
  std::array<void*, StackDepth> frames{};
  int depth = 0;
  std::uint64_t seen = 0;
};
// Fixed storage: recording a stack must not itself allocate.
std::array<Stack, MaxStacks> stacks;
int stackCount = 0;
std::uint64_t unrecorded = 0;  // stacks past the first MaxStacks distinct ones
std::atomic<bool> sampling{false};
std::atomic_flag storing = ATOMIC_FLAG_INIT;  // a lock that takes nothing from the heap
thread_local bool recording = false;        // inside Record: backtrace's first call may allocate

void Record() {
  // The per-thread flag stops an allocation made inside backtrace from entering Record again and
  // recursing.
  if (!sampling.load(std::memory_order_relaxed) || recording) return;
  recording = true;
  Stack stack;
  stack.depth = backtrace(stack.frames.data(), StackDepth);
  // The stack is captured before the lock is taken, so other threads wait only for the table
  // search and update. Acquire here pairs with the release below, making the previous holder's
  // writes visible.
  while (storing.test_and_set(std::memory_order_acquire)) {
  }
  Stack* const end = stacks.data() + stackCount;
  Stack* same = std::find_if(stacks.data(), end, [&](const Stack& s) {
    return s.depth == stack.depth && std::equal(s.frames.begin(), s.frames.begin() + s.depth, stack.frames.begin());
  });
  if (same != end) {
    ++same->seen;
  } else if (stackCount < MaxStacks) {
    stack.seen = 1;
    stacks[static_cast<std::size_t>(stackCount++)] = stack;
  } else {
    // Counts allocations, not distinct stacks: one unknown stack met three times adds three.
    // Stacks already in the table keep counting when it is full.
    ++unrecorded;
  }
  storing.clear(std::memory_order_release);
  recording = false;
}

void* Allocate(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  Record();
  // malloc(0) may return null, which would look like a failure here, so an empty request asks for
  // one byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  Record();
  const auto a = static_cast<std::size_t>(align);
  // Rounds the size up to a multiple of the alignment, as aligned_alloc expects: 100 bytes at
  // alignment 64 become 128.
  if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
  throw std::bad_alloc();
}
}  // namespace

namespace Bench {
std::uint64_t AllocationCount() { return allocations.load(std::memory_order_relaxed); }

void SampleAllocationStacks(bool on) { sampling = on; }

void ClearAllocationStacks() {
  stackCount = 0;
  unrecorded = 0;
}

void PrintAllocationStacks(std::FILE* out, int most) {
  // Keeps allocations made while printing out of the table; the earlier setting is restored at the
  // end.
  const bool was = sampling.exchange(false);
  std::array<int, MaxStacks> order{};
  for (int i = 0; i < stackCount; ++i) order[static_cast<std::size_t>(i)] = i;
  std::sort(order.begin(), order.begin() + stackCount,
            [](int a, int b) { return stacks[static_cast<std::size_t>(a)].seen > stacks[static_cast<std::size_t>(b)].seen; });
  std::fprintf(out, "allocation stacks: %d distinct, %llu more past those\n", stackCount,
               static_cast<unsigned long long>(unrecorded));
  for (int i = 0; i < std::min(most, stackCount); ++i) {
    const Stack& stack = stacks[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])];
    std::fprintf(out, "  %llu times:\n", static_cast<unsigned long long>(stack.seen));
    // backtrace_symbols_fd writes straight to the descriptor, so the buffered heading must go out
    // first to stay above its frames.
    std::fflush(out);
    // Skips the frames of the counter itself.
    constexpr int Own = 2;
    if (stack.depth > Own) backtrace_symbols_fd(stack.frames.data() + Own, stack.depth - Own, fileno(out));
  }
  std::fflush(out);
  sampling = was;
}
}  // namespace Bench

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
void* operator new[](std::size_t size, std::align_val_t a) { return AllocateAligned(size, a); }
// Every form of delete can use free, because malloc and aligned_alloc memory are both released by
// it. Freeing never lowers the count.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
