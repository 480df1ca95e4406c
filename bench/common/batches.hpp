// Successive batches of a benchmark's key list, so that each iteration works on new keys and
// the whole list is cycled through rather than one cache-warm batch reused.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace bench {

// Batches of `size` keys, wrapping round at the list's end (its length is a multiple of size).
template <class K>
class Batches {
 public:
  Batches(const std::vector<K>& keys, std::size_t size) : keys_(keys), size_(size) {}
  std::span<const K> next() {
    const std::span<const K> keys(keys_.data() + offset_, size_);
    offset_ = (offset_ + size_) % keys_.size();
    return keys;
  }

 private:
  const std::vector<K>& keys_;
  std::size_t size_;
  std::size_t offset_ = 0;
};

}  // namespace bench
