/*
 * Holds the compiled support for the monadic streams: raising their errors with call stacks
 * attached, and describing their type and data constructors. A failing fold or access is looked up
 * in a shared table of call sites; its site is pushed onto a chain, either the caller's or a fixed
 * one, and raised. The two tyCon overloads answer from a second shared table. Both tables are
 * built on first request and are read-only afterwards, so the functions keep no other state.
 */
#include "Data/Flowfuse/Monadic.hpp"

#include <string>

namespace Data::Flowfuse::Monadic {

namespace {

using platform::CallChain;
using platform::CallSite;
using platform::Kind;
using platform::TyCon;

constexpr const char* package = "flowfuse";
constexpr const char* moduleName = "Data.Flowfuse.Monadic";

// The one line number fills both the start and the end line, so a site covers columns of a single
// line.
CallSite site(const char* function, int line, int startColumn, int endColumn) {
  return CallSite{function, package, moduleName, "src/Data/Flowfuse/Monadic", line, startColumn, line, endColumn};
}

// These numbers are data shown in call stacks, not positions in this source, so they stay as they
// are when code here moves. The access test compares its sites field by field.
struct ErrorSites {
  CallSite foldl1MError = site("error", 940, 27, 32);
  CallSite foldl1MPError = site("error", 988, 27, 32);
  CallSite foldr1MError = site("error", 1029, 27, 32);
  // A chain of one entry that replaces the caller's chain for the folds that use it.
  CallChain foldl1 = CallChain({site("foldl1M", 927, 12, 19)});
  CallChain fold1M = CallChain({site("foldl1M", 945, 10, 17)});
  CallChain foldl1P = CallChain({site("foldl1M'", 974, 13, 21)});
  CallChain fold1MP = CallChain({site("foldl1M'", 993, 11, 19)});
  CallChain foldr1 = CallChain({site("foldr1M", 1016, 12, 19)});
  CallSite headError = site("error", 267, 27, 32);
  CallSite lastError = site("error", 282, 27, 32);
  CallSite negativeIndexError = site("error", 296, 34, 39);
  CallSite atError = site("error", 307, 39, 44);
  CallSite initError = site("error", 346, 44, 49);
  CallSite tailError = site("error", 366, 41, 46);
};

// Since this never returns, the switches below need no break after a call to it.
[[noreturn]] void raiseWith(const CallSite& errorSite, const CallChain& chain) {
  platform::raise(std::string(emptyStream), platform::pushCallStack(errorSite, chain).entries());
}

// Building on demand lets an error raised during another file's static initialisation still find a
// finished table.
const ErrorSites& errorSites() {
  static const ErrorSites sites;
  return sites;
}

// Members are initialised in declaration order and later ones read earlier ones, so a kind or
// constructor must stay below everything its initialiser names.
struct TyCons {
  Kind type = Kind::type();
  Kind k0 = Kind::variable(0);
  Kind k1 = Kind::variable(1);
  Kind k2 = Kind::variable(2);
  TyCon stream{package, moduleName, "Stream", Kind::arrow(Kind::arrow(type, type), Kind::arrow(type, type))};
  TyCon step{package, moduleName, "Step", 2};
  TyCon box{package, moduleName, "Box", 1};
  TyCon dropWhile{package, moduleName, "DropWhile", 2};
  // Over the kind variables of their types' parameters: Stream m a (m = k0, a = k1, the hidden
  // state s = k2), Step s a and DropWhile s a (s = k0, a = k1), Box a (a = k0).
  Kind streamK = Kind::constructor(stream, {k0, k1});
  Kind stepK = Kind::constructor(step, {k0, k1});
  Kind dropWhileK = Kind::constructor(dropWhile, {k0, k1});
  // The closing 3 counts the kind variables k0, k1 and k2; the Step and DropWhile constructors use
  // two, Box one.
  TyCon streamC = promotedTyCon(package, moduleName, "Stream",
                                Kind::arrow(Kind::arrow(k2, Kind::apply(k0, Kind::constructor(step, {k2, k1}))), Kind::arrow(k2, streamK)), 3);
  TyCon yieldC = promotedTyCon(package, moduleName, "Yield", Kind::arrow(k1, Kind::arrow(k0, stepK)), 2);
  TyCon skipC = promotedTyCon(package, moduleName, "Skip", Kind::arrow(k0, stepK), 2);
  TyCon doneC = promotedTyCon(package, moduleName, "Done", stepK, 2);
  TyCon boxC = promotedTyCon(package, moduleName, "Box", Kind::arrow(k0, Kind::constructor(box, {k0})), 1);
  TyCon dropC = promotedTyCon(package, moduleName, "DropWhile_Drop", Kind::arrow(k0, dropWhileK), 2);
  TyCon dropYieldC = promotedTyCon(package, moduleName, "DropWhile_Yield", Kind::arrow(k1, Kind::arrow(k0, dropWhileK)), 2);
  TyCon dropNextC = promotedTyCon(package, moduleName, "DropWhile_Next", Kind::arrow(k0, dropWhileK), 2);
};

const TyCons& tyCons() {
  static const TyCons cons;
  return cons;
}

}  // namespace

const platform::TyCon& tyCon(TypeConstructor type) {
  const TyCons& t = tyCons();
  switch (type) {
    case TypeConstructor::Stream: return t.stream;
    case TypeConstructor::Step: return t.step;
    case TypeConstructor::Box: return t.box;
    case TypeConstructor::DropWhile: return t.dropWhile;
  }
  // Reached only by a value outside the enumerators; it keeps every path returning a reference.
  return t.stream;
}

const platform::TyCon& tyCon(DataConstructor constructor) {
  const TyCons& t = tyCons();
  switch (constructor) {
    case DataConstructor::Stream: return t.streamC;
    case DataConstructor::Yield: return t.yieldC;
    case DataConstructor::Skip: return t.skipC;
    case DataConstructor::Done: return t.doneC;
    case DataConstructor::Box: return t.boxC;
    case DataConstructor::DropWhile_Drop: return t.dropC;
    case DataConstructor::DropWhile_Yield: return t.dropYieldC;
    case DataConstructor::DropWhile_Next: return t.dropNextC;
  }
  return t.streamC;
}

namespace detail {

// foldl1M, foldl1MP and foldr1M report the caller's chain; the other five ignore caller. fold1MP,
// for example, reports the error at 988 followed by the entry at 993.
void raiseEmptyStream(SeededFold fold, const platform::CallChain& caller) {
  const ErrorSites& s = errorSites();
  switch (fold) {
    case SeededFold::foldl1M: raiseWith(s.foldl1MError, caller);
    case SeededFold::foldl1: raiseWith(s.foldl1MError, s.foldl1);
    case SeededFold::fold1M: raiseWith(s.foldl1MError, s.fold1M);
    case SeededFold::foldl1MP: raiseWith(s.foldl1MPError, caller);
    case SeededFold::foldl1P: raiseWith(s.foldl1MPError, s.foldl1P);
    case SeededFold::fold1MP: raiseWith(s.foldl1MPError, s.fold1MP);
    case SeededFold::foldr1M: raiseWith(s.foldr1MError, caller);
    case SeededFold::foldr1: raiseWith(s.foldr1MError, s.foldr1);
  }
  raiseWith(s.foldl1MError, caller);
}

// Access::at arrives here when the index lies past the end; a negative index goes to
// raiseNegativeIndex.
void raiseEmptyStream(Access operation, const platform::CallChain& caller) {
  const ErrorSites& s = errorSites();
  switch (operation) {
    case Access::head: raiseWith(s.headError, caller);
    case Access::last: raiseWith(s.lastError, caller);
    case Access::at: raiseWith(s.atError, caller);
    case Access::init: raiseWith(s.initError, caller);
    case Access::tail: raiseWith(s.tailError, caller);
  }
  raiseWith(s.headError, caller);
}

void raiseNegativeIndex(Int index, const platform::CallChain& caller) {
  platform::raise("negative index (" + std::to_string(index) + ")",
                  platform::pushCallStack(errorSites().negativeIndexError, caller).entries());
}

}  // namespace detail

}  // namespace Data::Flowfuse::Monadic
