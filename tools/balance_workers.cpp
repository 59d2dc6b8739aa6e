/*
 * Plays many races at once by forking worker processes that share a block of memory with the
 * parent. RunRaces maps the block before forking; each worker takes the next race number from a
 * shared counter, plays it and stores the result in that race's slot. The parent polls the
 * progress and reaps the workers, and reads the slots only after all have ended. With one job or
 * one race everything runs in this process.
 */
#include "tools/balance_workers.h"

#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace Tolvane::Balance {
namespace {

static_assert(std::is_trivially_copyable_v<RaceResult>, "results cross processes as bytes");
// An atomic with a hidden lock would keep that lock in each process's own memory, where it
// protects nothing between them.
static_assert(std::atomic<std::size_t>::is_always_lock_free, "the counters are shared between processes");

// A race's slot in the shared memory.
struct Slot {
  // A slot goes from Free to Taken to Done and never back. One left at Taken tells the parent
  // which race a worker died in.
  static constexpr int Free = 0;
  static constexpr int Taken = 1;
  static constexpr int Done = 2;
  std::atomic<int> state{Free};
  RaceResult result;
};

struct Counters {
  // Ends up above the number of races, as each worker that runs out adds one more before it stops.
  std::atomic<std::size_t> next{0};  // the next race no worker has taken
  std::atomic<std::size_t> done{0};
};

// Anonymous memory that the forked workers share with this process: the counters, then one slot
// per race. Unmapped when it goes.
class SharedMemory {
 public:
  // If mapping fails the constructor throws, so the destructor never unmaps MAP_FAILED.
  explicit SharedMemory(std::size_t races) : _races(races), _bytes(SlotsOffset() + sizeof(Slot) * races) {
    _memory = ::mmap(nullptr, _bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (_memory == MAP_FAILED)
      throw std::runtime_error(std::string("cannot map shared memory: ") + std::strerror(errno));
    // The objects are built before any fork, so the workers find counters at zero and slots at
    // Free.
    new (_memory) Counters{};
    for (std::size_t i = 0; i < races; ++i) new (&Slots()[i]) Slot{};
  }
  ~SharedMemory() { ::munmap(_memory, _bytes); }
  SharedMemory(const SharedMemory&) = delete;
  SharedMemory& operator=(const SharedMemory&) = delete;

  Counters& Count() const { return *std::launder(static_cast<Counters*>(_memory)); }
  Slot* Slots() const {
    return std::launder(reinterpret_cast<Slot*>(static_cast<char*>(_memory) + SlotsOffset()));
  }
  std::size_t Races() const { return _races; }

 private:
  static constexpr std::size_t SlotsOffset() {
    // Rounds the size of Counters up to the alignment of Slot: 12 bytes with an alignment of 8
    // would give (12 + 7) / 8 * 8 = 16.
    return (sizeof(Counters) + alignof(Slot) - 1) / alignof(Slot) * alignof(Slot);
  }

  std::size_t _races;
  std::size_t _bytes;
  void* _memory = nullptr;
};

std::string Describe(const RaceSetup& setup) {
  char text[96];
  std::snprintf(text, sizeof text, "level %d at skill %.2f, seed %llu", setup.level,
                static_cast<double>(setup.skill), static_cast<unsigned long long>(setup.seed));
  return text;
}

// A worker's whole life: races until none is left. Never returns.
[[noreturn]] void Work(const SharedMemory& memory, const std::vector<RaceSetup>& setups, pid_t parent) {
  // A worker has nobody to hand its races to once the parent is gone (stopped with ^C, killed).
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  // If the parent ended before prctl took effect, no signal would come; a changed parent pid shows
  // that case.
  if (::getppid() != parent) ::_exit(1);
  int status = 0;
  try {
    while (true) {
      // fetch_add hands each index to exactly one worker, so no two play the same race, and faster
      // workers simply take more.
      const std::size_t i = memory.Count().next.fetch_add(1);
      if (i >= setups.size()) break;
      Slot& slot = memory.Slots()[i];
      slot.state.store(Slot::Taken);
      slot.result = RunBalanceRace(setups[i]);
      // Stored after the result, so whoever reads Done also sees the finished result.
      slot.state.store(Slot::Done);
      memory.Count().done.fetch_add(1);
    }
  } catch (const std::exception& error) {
    // The exception ends this worker and leaves its slot at Taken; the other workers carry on with
    // the remaining races.
    std::fprintf(stderr, "balance: worker %d: %s\n", static_cast<int>(::getpid()), error.what());
    status = 1;
  }
  std::fflush(stderr);
  // Skips the parent's exit handlers and destructors, which are its own to run.
  ::_exit(status);
}

std::vector<RaceResult> RunHere(const std::vector<RaceSetup>& setups, const Progress& progress) {
  std::vector<RaceResult> results;
  results.reserve(setups.size());
  for (const RaceSetup& setup : setups) {
    results.push_back(RunBalanceRace(setup));
    if (progress) progress(results.size(), setups.size());
  }
  return results;
}

}  // namespace

std::vector<RaceResult> RunRaces(const std::vector<RaceSetup>& setups, int jobs, const Progress& progress) {
  if (jobs <= 1 || setups.size() <= 1) return RunHere(setups, progress);
  const SharedMemory memory(setups.size());
  // No more workers than races: 8 jobs for 3 races start 3.
  const int workers = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(jobs), setups.size()));
  std::vector<pid_t> children;
  std::fflush(nullptr);  // nothing buffered is written twice
  // Taken before the fork, so that a worker can compare it with its own parent.
  const pid_t parent = ::getpid();
  for (int w = 0; w < workers; ++w) {
    const pid_t child = ::fork();
    if (child == 0) Work(memory, setups, parent);
    if (child < 0) {
      // The workers already started still finish every race between them.
      if (children.empty())
        throw std::runtime_error(std::string("cannot start a worker: ") + std::strerror(errno));
      break;
    }
    children.push_back(child);
  }
  std::size_t reported = 0;
  while (!children.empty()) {
    int status = 0;
    // WNOHANG returns 0 while the workers are still running, which leads to the short sleep below
    // and leaves room for progress reports.
    const pid_t ended = ::waitpid(-1, &status, WNOHANG);
    if (ended > 0) {
      std::erase(children, ended);
    } else if (ended < 0 && errno != EINTR) {
      throw std::runtime_error(std::string("cannot wait for the workers: ") + std::strerror(errno));
    } else {
      ::usleep(50 * 1000);
    }
    // Read after the reaping, so the count is looked at once more after the last worker ends.
    const std::size_t done = memory.Count().done.load();
    if (progress && done != reported) progress(reported = done, setups.size());
  }
  std::vector<RaceResult> results;
  results.reserve(setups.size());
  // Slots are in the order of `setups`, so results[i] belongs to setups[i] whichever worker played
  // it. A single race that is not Done makes the whole call throw.
  for (std::size_t i = 0; i < setups.size(); ++i) {
    const Slot& slot = memory.Slots()[i];
    if (slot.state.load() == Slot::Taken)
      throw std::runtime_error("a worker failed while playing " + Describe(setups[i]));
    if (slot.state.load() != Slot::Done)
      throw std::runtime_error("the workers ended before playing " + Describe(setups[i]));
    results.push_back(slot.result);
  }
  return results;
}

}  // namespace Tolvane::Balance
