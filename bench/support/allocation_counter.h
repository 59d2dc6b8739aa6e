#pragma once
// Counts heap allocations made by the whole program, so a benchmark can prove that a steady
// state allocates nothing. Every benchmark program links allocation_counter.cpp, which replaces
// the global operator new.
#include <cstdint>

namespace Bench {

std::uint64_t AllocationCount();

// Allocations made between construction and Count().
class AllocationScope {
 public:
  AllocationScope() : _start(AllocationCount()) {}
  std::uint64_t Count() const { return AllocationCount() - _start; }

 private:
  std::uint64_t _start;
};

}  // namespace Bench
