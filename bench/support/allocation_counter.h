#pragma once
// Counts heap allocations made by the whole program, so a benchmark can prove that a steady
// state allocates nothing. Every benchmark program links allocation_counter.cpp, which replaces
// the global operator new.
#include <cstdint>
#include <cstdio>

namespace Bench {

std::uint64_t AllocationCount();

// Where allocations come from: while sampling is on, the call stack of each allocation, on any
// thread, is kept (the first 4096 distinct stacks, with how often each was seen), with
// nothing allocated for it. PrintAllocationStacks writes the commonest, frame by frame as
// "program(+offset)", which `addr2line -f -C -e program offset` turns into functions and lines.
void SampleAllocationStacks(bool on);
void PrintAllocationStacks(std::FILE* out, int most);
void ClearAllocationStacks();

// Allocations made between construction and Count().
class AllocationScope {
 public:
  AllocationScope() : _start(AllocationCount()) {}
  std::uint64_t Count() const { return AllocationCount() - _start; }

 private:
  std::uint64_t _start;
};

}  // namespace Bench
