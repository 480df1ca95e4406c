// Keys and checks shared by the hashtrie tests.
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Daru/VovoRuz/Ezurezez.hpp"

namespace hashtrie_test {

namespace E = Daru::VovoRuz::Ezurezez;
namespace A = Daru::VovoRuz::Ezurezez::Array;
using E::HashMap;
using E::Kind;
using platform::Int;
using platform::Lazy;
using platform::Word;

// A key whose hash word is set by the test and whose equality and hashing calls are logged.
// Keys are equal when their ids are; `copy` tells equal key objects apart.
struct Probe {
  int id;
  Word hash;
  int copy = 0;
};

// "eq a b" for a call of the equality with a on the left (each key as id or id.copy), and
// "hash a" for a call of the hash.
inline std::vector<std::string>& probeLog() {
  static std::vector<std::string> log;
  return log;
}

// Logged calls, or any list of names a test expects.
using Log = std::vector<std::string>;

// The fixture of the tests that read the probes' log: each starts with an empty one.
class ProbeLogTest : public ::testing::Test {
 protected:
  void SetUp() override { probeLog().clear(); }
  Log takeLog() { return std::exchange(probeLog(), {}); }
};

inline std::string name(const Probe& p) { return std::to_string(p.id) + (p.copy ? "." + std::to_string(p.copy) : ""); }

// A key with a deliberately weak hash: few distinct hash words, sharing low fragments or
// differing only in bits 60 to 63, so that collisions, Full nodes and deep paths all occur.
struct Weak {
  int value;
  friend bool operator==(Weak, Weak) = default;
};

inline Word weakHash(int v) {
  const Word u = static_cast<Word>(v);
  return ((u % 5) << 60) | ((u / 5) % 40);
}

}  // namespace hashtrie_test

template <>
struct platform::Eq<hashtrie_test::Probe> {
  static bool eq(const hashtrie_test::Probe& a, const hashtrie_test::Probe& b) {
    hashtrie_test::probeLog().push_back("eq " + hashtrie_test::name(a) + " " + hashtrie_test::name(b));
    return a.id == b.id;
  }
  static bool neq(const hashtrie_test::Probe& a, const hashtrie_test::Probe& b) { return !eq(a, b); }
};

template <>
struct platform::Hashable<hashtrie_test::Probe> {
  using Eq = platform::Eq<hashtrie_test::Probe>;
  static Int hashWithSalt(Int, const hashtrie_test::Probe& p) { return hash(p); }
  static Int hash(const hashtrie_test::Probe& p) {
    hashtrie_test::probeLog().push_back("hash " + hashtrie_test::name(p));
    return static_cast<Int>(p.hash);
  }
};

template <>
struct platform::Hashable<hashtrie_test::Weak> {
  using Eq = platform::Eq<hashtrie_test::Weak>;
  static Int hashWithSalt(Int, const hashtrie_test::Weak& k) { return hash(k); }
  static Int hash(const hashtrie_test::Weak& k) { return static_cast<Int>(hashtrie_test::weakHash(k.value)); }
};

namespace hashtrie_test {

using ProbeMap = HashMap<Probe, int>;

// A deferred value: a cell with an identity, unlike an evaluated Lazy.
inline Lazy<int> cell(int v) {
  return Lazy<int>::defer([v] { return v; });
}

// A deferred value whose demand fails.
inline Lazy<int> failingValue() {
  return Lazy<int>::defer([]() -> int { throw std::runtime_error("value"); });
}

// The map of the probes in order, each with the deferred value id * 10 (a cell with identity).
inline ProbeMap probes(std::initializer_list<Probe> keys) {
  ProbeMap m;
  for (const Probe& k : keys) m = E::insert(k, cell(k.id * 10), m);
  return m;
}

// The keys in trie order, as names.
template <class V>
std::vector<std::string> keyNames(const HashMap<Probe, V>& m) {
  std::vector<std::string> names;
  for (const Probe& k : E::keys(m)) names.push_back(name(k));
  return names;
}

template <class K, class V>
const HashMap<K, V>& child(const HashMap<K, V>& m, Int i) {
  return A::index(m.children(), i);
}

// The first broken trie invariant below m ("" when none), also checking that each stored hash
// word agrees with its keys and with its path.
template <class K, class V>
std::string trieProblem(const HashMap<K, V>& m, Int shift = 0, Word prefix = 0, bool root = true) {
  const Word pathMask = shift == 0 ? 0 : (shift >= 64 ? ~Word{0} : (Word{1} << shift) - 1);
  const std::string where = " at shift " + std::to_string(shift);
  switch (m.kind()) {
    case Kind::Empty:
      return root ? "" : "Empty below the root" + where;
    case Kind::BitmapIndexed: {
      const Word b = m.bitmap();
      const Int n = A::length(m.children());
      if ((b >> 32) != 0 || std::popcount(b) != n || n < 1 || n > 31) return "bad BitmapIndexed" + where;
      if (n == 1 && E::isLeafOrCollision(child(m, 0))) return "a lone leaf-like child" + where;
      Int i = 0;
      for (Word rest = b; rest != 0; rest &= rest - 1, ++i) {
        const Word fragment = static_cast<Word>(std::countr_zero(rest));
        if (auto problem = trieProblem(child(m, i), shift + 5, prefix | (fragment << shift), false); !problem.empty()) return problem;
      }
      return "";
    }
    case Kind::Full:
      if (A::length(m.children()) != 32) return "bad Full" + where;
      for (Int f = 0; f < 32; ++f) {
        if (auto problem = trieProblem(child(m, f), shift + 5, prefix | (static_cast<Word>(f) << shift), false); !problem.empty()) {
          return problem;
        }
      }
      return "";
    case Kind::Leaf:
      if (m.hash() != E::hash(m.pair().key) || (m.hash() & pathMask) != prefix) return "bad Leaf hash" + where;
      return "";
    case Kind::Collision: {
      const auto pairs = m.pairs();
      if (A::length(pairs) < 2 || (m.hash() & pathMask) != prefix) return "bad Collision" + where;
      for (Int i = 0; i < A::length(pairs); ++i) {
        if (E::hash(A::index(pairs, i).key) != m.hash()) return "a Collision pair of another hash" + where;
        for (Int j = 0; j < i; ++j) {
          if (platform::Eq<K>::eq(A::index(pairs, i).key, A::index(pairs, j).key)) return "equal keys in a Collision" + where;
        }
      }
      return "";
    }
  }
  return "";
}

template <class K, class V>
void expectValidTrie(const HashMap<K, V>& m) {
  EXPECT_EQ(trieProblem(m), "");
}

}  // namespace hashtrie_test
