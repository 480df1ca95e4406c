#include "platform/Lazy.hpp"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace platform::detail {

namespace {

// Records of finished threads, handed to new ones.
struct FreeRecords {
  std::mutex lock;
  std::vector<ForcingThread*> records;
};

FreeRecords& freeRecords() {
  static FreeRecords* const pool = new FreeRecords;  // never destroyed: threads may outlive statics
  return *pool;
}

// The calling thread's hold on a record, returned to the pool when the thread ends.
struct RecordHold {
  ForcingThread* record;
  RecordHold() {
    FreeRecords& pool = freeRecords();
    const std::lock_guard guard(pool.lock);
    if (pool.records.empty()) {
      record = new ForcingThread;
    } else {
      record = pool.records.back();
      pool.records.pop_back();
    }
  }
  ~RecordHold() {
    record->waitingFor.store(nullptr);
    FreeRecords& pool = freeRecords();
    const std::lock_guard guard(pool.lock);
    pool.records.push_back(record);
  }
  RecordHold(const RecordHold&) = delete;
  RecordHold& operator=(const RecordHold&) = delete;
};

// Guards the wait graph: a thread publishes and withdraws the cell it waits for, and reads the
// chain of waiting threads, only while holding it. A thread waiting for a cell holds a reference
// to that cell until it has withdrawn it, so every cell on a chain read under the lock stays
// allocated while it is read.
std::mutex& waitGraphLock() {
  static std::mutex* const lock = new std::mutex;  // never destroyed: threads may outlive statics
  return *lock;
}

// The longest chain of waiting threads followed; a longer one is taken as no cycle.
constexpr std::size_t maxWaitChain = 1 << 16;

struct WaitEdge {
  const CellBase* cell;
  ForcingThread* owner;
};

// Whether the threads from `cell`'s owner on, each waiting for a cell the next one runs, lead
// back to `self`. The path is read twice: the second reading must find every cell still running
// under the same owner and every owner still waiting for the same cell, so a path pieced
// together from moments that never coexisted (a cell finishing while it is read) is no cycle.
bool closesCycle(const CellBase& first, const ForcingThread& self) {
  std::vector<WaitEdge> path;
  const CellBase* cell = &first;
  for (;;) {
    if (!cell || path.size() == maxWaitChain) return false;
    const std::uintptr_t word = cell->word.load();
    if (stateOf(word) != CellState::Running) return false;
    ForcingThread* owner = ownerOf(word);
    path.push_back({cell, owner});
    if (owner == &self) break;
    cell = owner->waitingFor.load();
  }
  for (std::size_t i = 0; i < path.size(); ++i) {
    const WaitEdge& edge = path[i];
    const std::uintptr_t word = edge.cell->word.load();
    if (stateOf(word) != CellState::Running || ownerOf(word) != edge.owner) return false;
    if (i + 1 < path.size() && edge.owner->waitingFor.load() != path[i + 1].cell) return false;
  }
  return true;
}

}  // namespace

constinit thread_local ForcingThread* currentForcingThread = nullptr;

ForcingThread& takeForcingRecord() {
  thread_local const RecordHold hold;
  currentForcingThread = hold.record;
  return *hold.record;
}

void waitForRunningCell(CellBase& cell) {
  ForcingThread& self = forcingThread();
  // The cell's state is read only once this thread holds its record. A thread takes its record
  // on its first wait or run and records are reused, so an owner seen earlier may have finished
  // the cell and handed this very record on; a cell running under this record now is this
  // thread's own, since a record changes threads only once its thread has ended and so left
  // every cell it ran.
  std::uintptr_t observed = cell.word.load(std::memory_order_acquire);
  if (stateOf(observed) != CellState::Running) return;
  if (ownerOf(observed) == &self) throw NonTermination();
  {
    // Published and read under one lock: of two threads closing a cycle at once, the later one
    // sees the other waiting.
    const std::lock_guard guard(waitGraphLock());
    self.waitingFor.store(&cell);
    if (closesCycle(cell, self)) {
      self.waitingFor.store(nullptr);
      throw NonTermination();
    }
  }
  // The owner wakes waiters only when the word says there are some. When the word changed
  // meanwhile, the caller reads it afresh.
  const std::uintptr_t waiting = observed | cellWaitedFor;
  if (observed == waiting || cell.word.compare_exchange_strong(observed, waiting)) {
    cell.word.wait(waiting, std::memory_order_acquire);
  }
  const std::lock_guard guard(waitGraphLock());
  self.waitingFor.store(nullptr);
}

}  // namespace platform::detail
