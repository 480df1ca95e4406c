/*
 * Counts heap allocations by routing operator new and GMP's allocator through malloc with a shared
 * counter. The replaced operators serve the whole program, but the counter moves only while the
 * flag is set. A measurement installs the GMP hooks, zeroes the counter, runs the action, then
 * restores the previous hooks.
 */
#include "Allocations.hpp"

#include <gmp.h>

#include <cstdlib>
#include <new>

namespace platform_test::allocations_test {

bool counting = false;
long allocations = 0;

void* countedMalloc(std::size_t size) {
  if (counting) ++allocations;
  // malloc may return null for size 0, which would be mistaken for exhaustion, so at least one
  // byte is requested.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* gmpAllocate(std::size_t size) { return countedMalloc(size); }
void* gmpReallocate(void* p, std::size_t, std::size_t size) {
  if (counting) ++allocations;
  return std::realloc(p, size);
}
void gmpFree(void* p, std::size_t) { std::free(p); }

}  // namespace platform_test::allocations_test

void* operator new(std::size_t size) { return platform_test::allocations_test::countedMalloc(size); }
void* operator new[](std::size_t size) { return platform_test::allocations_test::countedMalloc(size); }
// Memory from the replaced operator new comes from malloc, so each delete form must hand it to
// free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace platform_test {

long allocationsOf(const std::function<void()>& action) {
  void* (*oldAllocate)(std::size_t);
  void* (*oldReallocate)(void*, std::size_t, std::size_t);
  void (*oldFree)(void*, std::size_t);
  mp_get_memory_functions(&oldAllocate, &oldReallocate, &oldFree);
  mp_set_memory_functions(allocations_test::gmpAllocate, allocations_test::gmpReallocate, allocations_test::gmpFree);
  allocations_test::allocations = 0;
  // Set last, just before the action, so the setup above is not counted.
  allocations_test::counting = true;
  action();
  allocations_test::counting = false;
  mp_set_memory_functions(oldAllocate, oldReallocate, oldFree);
  return allocations_test::allocations;
}

}  // namespace platform_test
