// A key for the instance tests: its hash word is id / 10 (signed division), so ids 1 to 9
// collide at hash word 0, 10 to 19 at 1, and -10 to -19 at the word with all 64 bits set. It
// prints, reads and lifts as its id; its comparison can log its calls.
#pragma once

#include <string>
#include <vector>

#include "Daru/VovoRuz/Ezurezez.hpp"

namespace hashtrie_instances_test {

namespace E = Daru::VovoRuz::Ezurezez;
using E::HashMap;
using platform::Int;
using platform::Lazy;
using platform::Ordering;
using platform::Word;

struct Key {
  Int id;
  friend bool operator==(const Key&, const Key&) = default;
};

inline Word keyHashOf(Int id) { return static_cast<Word>(id / 10); }

// "a b" for each call of Ord<Key>::compare(a, b) while `logging` is set.
struct CompareLog {
  bool logging = false;
  std::vector<std::string> calls;
};
inline CompareLog& compareLog() {
  static CompareLog log;
  return log;
}

using Map = HashMap<Key, Int>;

// The map of the pairs inserted in the given order.
inline Map mapOf(std::initializer_list<std::pair<Int, Int>> pairs) {
  Map m;
  for (const auto& [id, value] : pairs) m = E::insert(Key{id}, Lazy<Int>(value), m);
  return m;
}

}  // namespace hashtrie_instances_test

template <>
struct platform::Hashable<hashtrie_instances_test::Key>
    : platform::HashableDefaults<platform::Hashable<hashtrie_instances_test::Key>, hashtrie_instances_test::Key> {
  static Int hashWithSalt(Int salt, const hashtrie_instances_test::Key& k) {
    return platform::hashWord(salt, static_cast<Word>(k.id));
  }
  static Int hash(const hashtrie_instances_test::Key& k) {
    return static_cast<Int>(hashtrie_instances_test::keyHashOf(k.id));
  }
};

template <>
struct platform::Ord<hashtrie_instances_test::Key>
    : platform::OrdDefaults<platform::Ord<hashtrie_instances_test::Key>, hashtrie_instances_test::Key> {
  static Ordering compare(const hashtrie_instances_test::Key& a, const hashtrie_instances_test::Key& b) {
    auto& log = hashtrie_instances_test::compareLog();
    if (log.logging) log.calls.push_back(std::to_string(a.id) + " " + std::to_string(b.id));
    return platform::compareValues(a.id, b.id);
  }
};
