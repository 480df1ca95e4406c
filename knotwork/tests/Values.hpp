// Values shared by the tests: naturals (Fix over Maybe), rose trees (Fix over lists) and
// streams (Fix over pairs with an Int in front).
#pragma once

#include <utility>

#include "Knotwork.hpp"
#include "platform/Int.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"

namespace knotwork_test {

using platform::Int;
using platform::Lazy;
using platform::List;
using platform::List_;
using platform::Maybe;
using platform::Maybe_;
using platform::Nothing;
using platform::Pair_;

using Nat = Knotwork::Fix<Maybe_>;
using Rose = Knotwork::Fix<List_>;
using Stream = Knotwork::Fix<Pair_<Int>>;

inline Nat zero() { return Nat(Maybe<Nat>()); }
inline Nat succ(const Nat& n) { return Nat(Maybe<Nat>(n)); }

// n layers of Just over Nothing, built in a loop.
inline Nat nat(Int n) {
  Nat x = zero();
  for (Int i = 0; i < n; ++i) x = succ(x);
  return x;
}

inline Rose rose(List<Rose> children) { return Rose(std::move(children)); }

// The coalgebra of the naturals from an Int seed (negative seeds never stop).
inline Maybe<Int> countDown(Int k) { return k == 0 ? Maybe<Int>() : Maybe<Int>(k - 1); }

// The algebra of the naturals to Int, demanding every layer.
inline Int toInt(const Maybe<Lazy<Int>>& layer) { return layer ? layer->force() + 1 : 0; }

// k, k+1, k+2, … as an endless stream unfolded on demand.
inline Stream countFrom(Int k) {
  return Knotwork::unfoldFix<Pair_<Int>>([](Int s) { return std::pair<Int, Int>(s, s + 1); })(k);
}

}  // namespace knotwork_test
