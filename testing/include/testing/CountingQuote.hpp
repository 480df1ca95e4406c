// A quotation monad for tests of lifting and splicing: it counts the fresh names asked of it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/TH/Name.hpp"
#include "platform/TH/Quasi.hpp"

namespace testing_support {

class CountingQuote : public platform::th::Quote {
 public:
  platform::th::Name newName(const std::string& base) override { return platform::th::mkNameU(base, ++count); }
  std::uint64_t count = 0;
};

}  // namespace testing_support
