// The errors of the ordered and integer maps.
#include <string>

#include "platform/Containers/IntMap.hpp"
#include "platform/Containers/Map.hpp"

namespace platform::detail {

// `operation` starts the message with no prefix added, so the caller passes the whole name to
// show.
void raiseTooFewResults(const char* operation) {
  raise(std::string(operation) + ": the applicative gave fewer results than the map has entries");
}

// The prefix is added here, so `field` is the bare name: `left` starts the message
// "platform.IntMap.left:".
void raiseNoSuchField(const char* field) { raise(std::string("platform.IntMap.") + field + ": the node has no such field"); }

void raiseMalformedBin(const char* problem) { raise(std::string("platform.IntMap.Bin: ") + problem); }

void raiseMalformedLink(const char* problem) { raise(std::string("platform.IntMap.link: ") + problem); }

}  // namespace platform::detail
