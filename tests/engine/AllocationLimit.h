// Running out of memory on purpose: while an AllocationLimit exists, the
// current thread may make only so many more allocations, and the next one
// fails as an exhausted heap fails. The test program's global allocation
// functions, replaced in AllocationLimit_test.cc, honour it.
#pragma once

namespace testing_memory {

// How many allocations this thread may still make; -1 lets every one through.
void SetAllocationsLeft(long allowed);

class AllocationLimit {
 public:
  explicit AllocationLimit(long allowed) { SetAllocationsLeft(allowed); }
  ~AllocationLimit() { SetAllocationsLeft(-1); }
  AllocationLimit(const AllocationLimit&) = delete;
  AllocationLimit& operator=(const AllocationLimit&) = delete;
};

}  // namespace testing_memory
