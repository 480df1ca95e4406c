/*
 * Raises the errors of the hash-trie map and builds the constant descriptors by which
 * generic-data, type-representation and quoting code refer to it. Errors that name an operation go
 * through raiseFor, which forms their text; those that carry a call stack call platform::raise
 * themselves. Each descriptor is a function-local static, built on the first call and handed out
 * by reference afterwards, so its construction is thread-safe and does not depend on the order in
 * which other files initialize their globals.
 */
#include "Daru/VovoRuz/Ezurezez.hpp"

#include <source_location>
#include <string>

namespace Daru::VovoRuz::Ezurezez {

namespace {

// The site of a raise in this file, as the entry of a call stack.
platform::CallSite raisingSite(const std::source_location& here) {
  // The location is a single point, so the same line and column serve as the start and the end of
  // the site.
  const int line = static_cast<int>(here.line());
  const int column = static_cast<int>(here.column());
  return {"error", "hashtrie", "Daru.VovoRuz.Ezurezez", "hashtrie/src/Daru/VovoRuz/Ezurezez.cpp", line, column, line, column};
}

// With "two" and "the two hash words are equal" the text becomes "Daru.VovoRuz.Ezurezez.two: the
// two hash words are equal".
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
// Hash words 1 and 33 differ in bit 5 alone: a shift of 5 still finds them apart, a shift of 10
// does not.
void raiseNoFragmentApart() {
  raiseFor("two", "the shift must lie in 0 to 63 and the hash words differ at or above it");
}
void raiseKeyNotAtPosition(const char* operation) { raiseFor(operation, "the key is not at the given position"); }
void raiseBitmapMismatch(const char* operation) { raiseFor(operation, "an array does not match its bitmap"); }

const platform::CallSite& gunfoldSite() {
  static const platform::CallSite site{"error", "hashtrie", "Daru.VovoRuz.Ezurezez", "./Daru/VovoRuz/Ezurezez", 335, 14, 335, 19};
  return site;
}

// Index and type are both compared, because the first constructor of another type has index 1 as
// well.
void expectFromList(const platform::Constr& c, const platform::DataType& type, const platform::CallSite& site) {
  // The index first: it is what raises for a descriptor of a type that is not algebraic.
  if (c.index() != 1 || !(c.dataType() == type)) platform::raise("gunfold", {site});
}

const platform::TyCon& hashMapTyCon() {
  static const platform::TyCon con("hashtrie", "Daru.VovoRuz.Ezurezez", "HashMap", 2);
  return con;
}

const LiftNames& liftNames() {
  // mkNameG_d names data constructors and mkNameG_v names values, which is why "$!" does not go
  // through the lambda.
  static const LiftNames names = [] {
    auto constructor = [](const char* name) { return platform::th::mkNameG_d("hashtrie", "Daru.VovoRuz.Ezurezez", name); };
    // The strict application is the platform's: it forces a deferred value before the call.
    return LiftNames{constructor("Empty"), constructor("BitmapIndexed"), constructor("Leaf"), constructor("Full"),
                     constructor("Collision"),   constructor("L"),
                     platform::th::mkNameG_v("platform", "platform.Lazy", "$!")};
  }();
  return names;
}

platform::th::Exp wordLiteral(Word w) { return platform::th::LitE{platform::th::IntegerL{platform::wordToInteger(w)}}; }

// The stack gets two entries, the raise in this function first and then the place that applied the
// operator, which only the caller can supply.
void raiseKeyNotFound(const std::source_location& caller) {
  platform::raise("Daru.VovoRuz.Ezurezez.(!): key not found",
                  {raisingSite(std::source_location::current()), platform::callSiteFrom("!", "main", caller)});
}

}  // namespace detail

const platform::DataType& hashMapDataType() {
  static const platform::DataType type =
      platform::DataType::algebraic("Daru.VovoRuz.Ezurezez.HashMap", {{"fromList", {}, platform::Fixity::Prefix}});
  return type;
}

const platform::Constr& fromListConstr() {
  // Constructor indices count from 1, the same index that expectFromList accepts.
  static const platform::Constr constr = hashMapDataType().constr(1);
  return constr;
}

void test_bottom() {
  // The location is taken here and not inside raisingSite, so the reported line is the one of this
  // raise.
  platform::raise("Hashtrie.alterF internal error: hit test_bottom", {raisingSite(std::source_location::current())});
}

void bogusH() {
  platform::raise("Hashtrie.alterF internal error: hit bogus#", {raisingSite(std::source_location::current())});
}

}  // namespace Daru::VovoRuz::Ezurezez
