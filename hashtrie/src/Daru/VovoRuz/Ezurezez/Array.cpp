/*
 * Raises the errors of the child arrays and supplies the quoted name of fromList'. Range and
 * length errors go through raiseFor, which puts the module path before the operation, while
 * undefinedElem raises with a call site of its own.
 */
#include "Daru/VovoRuz/Ezurezez/Array.hpp"

#include <source_location>
#include <string>

namespace Daru::VovoRuz::Ezurezez::Array {

namespace {

[[noreturn]] void raiseFor(const char* operation, const char* problem) {
  platform::raise(std::string("Daru.VovoRuz.Ezurezez.Array.") + operation + ": " + problem);
}

}  // namespace

namespace detail {

void raiseOutOfRange(const char* operation) { raiseFor(operation, "index out of range"); }
void raiseNegativeLength(const char* operation) { raiseFor(operation, "negative length"); }
void raiseListTooLong(const char* operation) { raiseFor(operation, "list longer than the length"); }

const platform::th::Name& fromListPName() {
  static const platform::th::Name name = platform::th::mkNameG_v("hashtrie", "Daru.VovoRuz.Ezurezez.Array", "fromList'");
  return name;
}

}  // namespace detail

// The location is taken in this body, so the call stack names this function's line and not the
// line of the read that met the filler.
void undefinedElem() {
  const std::source_location here = std::source_location::current();
  const int line = static_cast<int>(here.line());
  const int column = static_cast<int>(here.column());
  platform::raise("Daru.VovoRuz.Ezurezez.Array: Undefined element",
                  {platform::CallSite{"error", "hashtrie", "Daru.VovoRuz.Ezurezez.Array",
                                      "hashtrie/src/Daru/VovoRuz/Ezurezez/Array.cpp", line, column, line, column}});
}

}  // namespace Daru::VovoRuz::Ezurezez::Array
