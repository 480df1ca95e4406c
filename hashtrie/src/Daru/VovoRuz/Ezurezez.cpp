#include "Daru/VovoRuz/Ezurezez.hpp"

#include <source_location>
#include <string>

namespace Daru::VovoRuz::Ezurezez {

namespace {

// The site of a raise in this file, as the entry of a call stack.
platform::CallSite raisingSite(const std::source_location& here) {
  const int line = static_cast<int>(here.line());
  const int column = static_cast<int>(here.column());
  return {"error", "hashtrie", "Daru.VovoRuz.Ezurezez", "hashtrie/src/Daru/VovoRuz/Ezurezez.cpp", line, column, line, column};
}

[[noreturn]] void raiseFor(const char* operation, const char* problem) {
  platform::raise(std::string("Daru.VovoRuz.Ezurezez.") + operation + ": " + problem);
}

}  // namespace

namespace detail {

void raiseWrongNode(const char* field) { raiseFor(field, "the node has no such field"); }
void raiseMalformedNode(const char* constructor) {
  raiseFor(constructor, "the children do not match the bitmap (popcount(bitmap) children, 32 for Full)");
}
void raiseEqualHashes() { raiseFor("two", "the two hash words are equal"); }
void raiseKeyNotAtPosition(const char* operation) { raiseFor(operation, "the key is not at the given position"); }
void raiseBitmapMismatch(const char* operation) { raiseFor(operation, "an array does not match its bitmap"); }

void raiseKeyNotFound(const std::source_location& caller) {
  platform::raise("Daru.VovoRuz.Ezurezez.(!): key not found",
                  {raisingSite(std::source_location::current()), platform::callSiteFrom("!", "main", caller)});
}

}  // namespace detail

void test_bottom() {
  platform::raise("Hashtrie.alterF internal error: hit test_bottom", {raisingSite(std::source_location::current())});
}

void bogusH() {
  platform::raise("Hashtrie.alterF internal error: hit bogus#", {raisingSite(std::source_location::current())});
}

}  // namespace Daru::VovoRuz::Ezurezez
