// Running test code on a thread with a small stack, so that a walk taking one stack frame per
// level of its input overflows within a few thousand levels instead of passing by luck.
#pragma once

#include <pthread.h>

#include <exception>
#include <functional>
#include <stdexcept>

namespace testing_support {

inline constexpr std::size_t smallStackSize = 256 * 1024;

// Runs `work` on a fresh thread with a stack of `smallStackSize` bytes and waits for it; an
// exception it throws is rethrown here.
inline void runOnSmallStack(std::function<void()> work) {
  struct Job {
    std::function<void()> work;
    std::exception_ptr error;
  } job{std::move(work), nullptr};
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, smallStackSize);
  pthread_t thread;
  auto run = [](void* argument) -> void* {
    Job& j = *static_cast<Job*>(argument);
    try {
      j.work();
    } catch (...) {
      j.error = std::current_exception();
    }
    return nullptr;
  };
  const int created = pthread_create(&thread, &attributes, run, &job);
  pthread_attr_destroy(&attributes);
  if (created != 0) throw std::runtime_error("runOnSmallStack: no thread");
  pthread_join(thread, nullptr);
  if (job.error) std::rethrow_exception(job.error);
}

}  // namespace testing_support
