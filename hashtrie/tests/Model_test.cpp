// Every map operation against std::unordered_map as the model, over keys with a weak hash
// (collisions, Full nodes and paths down to shift 60 all occur), checking the trie's
// invariants after every step.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <set>
#include <tuple>
#include <unordered_map>

#include "Support.hpp"

namespace hashtrie_test {
namespace model_test {

using Map = HashMap<Weak, int>;
using Model = std::unordered_map<int, int>;

// C++ remainder keeps the sign of the dividend, so 300 is added before the second remainder: -7
// gives -7, then 293. Each result lies in 0 to 299, and raws such as 5 and 305 meet at key 5.
int keyOf(int raw) { return ((raw % 300) + 300) % 300; }
// The sign of raw survives here, so values run from -999 to 999 and the operations see negative
// values too.
int valueOf(int raw) { return raw % 1000; }

// Equal sizes, together with distinct listed keys that all occur in the model, leave no room for a
// lost or extra key. Lookup and the fold then reach the same entries by other routes than toList.
void assertSame(const Map& m, const Model& model) {
  RC_ASSERT(trieProblem(m) == std::string());
  RC_ASSERT(E::size(m) == static_cast<Int>(model.size()));
  std::set<int> listed;
  for (const auto& [k, v] : E::toList(m)) {
    // A key listed twice fails here, because insert reports false in second for an element already
    // in the set.
    RC_ASSERT(listed.insert(k.value).second);
    const auto it = model.find(k.value);
    RC_ASSERT(it != model.end());
    RC_ASSERT(v.force() == it->second);
  }
  for (const auto& [k, v] : model) RC_ASSERT(E::lookup(Weak{k}, m)->force() == v);
  long long sum = 0;
  for (const auto& [k, v] : model) sum += v;
  RC_ASSERT(E::foldlP([](long long acc, int v) { return acc + v; }, 0LL, m) == sum);
}

// Inserts in the iteration order of the model, which has nothing to do with the order of the steps
// that led to it.
Map mapOf(const Model& model) {
  Map m;
  for (const auto& [k, v] : model) m = E::insert(Weak{k}, v, m);
  return m;
}

RC_GTEST_PROP(HashMapModel, EveryOperationAgreesWithUnorderedMap,
              (const std::vector<std::tuple<unsigned, int, int>>& steps, const std::vector<std::pair<int, int>>& otherPairs)) {
  Model otherModel;
  std::vector<std::pair<Weak, int>> otherList;
  // Two raw keys can reduce to the same key. Assignment lets the later value win in the model, and
  // fromList has to agree.
  for (const auto& [k, v] : otherPairs) {
    otherModel[keyOf(k)] = valueOf(v);
    otherList.emplace_back(Weak{keyOf(k)}, valueOf(v));
  }
  const Map other = E::fromList(otherList);
  assertSame(other, otherModel);

  Map m;
  Model model;
  for (const auto& [op, rawKey, rawValue] : steps) {
    const int k = keyOf(rawKey);
    const int v = valueOf(rawValue);
    // Read before the switch, since the cases change the map and model[k] would itself create a
    // missing entry.
    const bool present = model.count(k) != 0;
    switch (op % 13) {
      case 0:
        m = E::insert(Weak{k}, v, m);
        model[k] = v;
        break;
      case 1:
        m = E::delete_(Weak{k}, m);
        model.erase(k);
        break;
      case 2:
        // Addition gives the same sum either way round, so this case does not pin the argument
        // order of the combining function.
        m = E::insertWith([](int a, int b) { return a + b; }, Weak{k}, v, m);
        model[k] = present ? v + model[k] : v;
        break;
      case 3:
        m = E::adjust([v](int old) { return old - v; }, Weak{k}, m);
        // Without the guard, model[k] would add an entry for an absent key, whereas adjust leaves
        // the map as it is.
        if (present) model[k] -= v;
        break;
      case 4:
        // Toggles the key: an empty result removes a present entry, and a value inserts an absent
        // one.
        m = E::alter([v](const platform::Maybe<Lazy<int>>& old) {
          return old ? platform::Maybe<Lazy<int>>() : platform::Maybe<Lazy<int>>(Lazy<int>(v));
        }, Weak{k}, m);
        if (present) {
          model.erase(k);
        } else {
          model[k] = v;
        }
        break;
      case 5:
        m = E::union_(m, other);
        // emplace leaves existing entries alone, which models the left operand winning on shared
        // keys.
        for (const auto& [ok, ov] : otherModel) model.emplace(ok, ov);
        break;
      case 6:
        // Subtraction exposes swapped arguments: 10 in other and 3 in m must give 7. The model
        // combines shared keys before it adds the missing ones, because a key added first would be
        // combined with itself and become 0.
        m = E::unionWith([](int a, int b) { return a - b; }, other, m);
        for (auto& [mk, mv] : model) {
          if (otherModel.count(mk)) mv = otherModel.at(mk) - mv;
        }
        for (const auto& [ok, ov] : otherModel) model.emplace(ok, ov);
        break;
      case 7: {
        // The uneven weights show the argument order: 5 in m and 3 in other give 13, while the
        // swapped call would give 11.
        const Map both = E::intersectionWith([](int a, int b) { return a * 2 + b; }, m, other);
        Model kept;
        for (const auto& [mk, mv] : model) {
          if (otherModel.count(mk)) kept[mk] = mv * 2 + otherModel.at(mk);
        }
        // The predicate accepts any pair of values, so this tests keys alone. It has to run while
        // m is still the operand, before the result replaces it.
        RC_ASSERT(E::isSubmapOfBy([](int, int) { return true; }, E::intersection(m, other), m));
        m = both;
        model = kept;
        break;
      }
      case 8:
        m = E::difference(m, other);
        for (const auto& [ok, ov] : otherModel) model.erase(ok);
        break;
      case 9:
        m = E::filterWithKey([v](const Weak& key, int value) { return (key.value + value + v) % 3 != 0; }, m);
        std::erase_if(model, [v](const auto& kv) { return (kv.first + kv.second + v) % 3 == 0; });
        break;
      case 10:
        m = E::mapWithKey([](const Weak& key, int value) { return key.value - value; }, m);
        for (auto& [mk, mv] : model) mv = mk - mv;
        break;
      case 11: {
        const Map rebuilt = E::fromList(E::toList(m));
        RC_ASSERT(platform::toVector(E::keys(rebuilt)).size() == model.size());
        // Inclusion in both directions means equal keys and values.
        RC_ASSERT(E::isSubmapOf(rebuilt, m) && E::isSubmapOf(m, rebuilt));
        m = rebuilt;
        break;
      }
      case 12: {
        bool submap = true;
        // The count test comes before at(), which throws for a missing key.
        for (const auto& [mk, mv] : model) submap = submap && otherModel.count(mk) && otherModel.at(mk) == mv;
        RC_ASSERT(E::isSubmapOf(m, other) == submap);
        // Odd values are kept with v added, negative ones included, since -3 % 2 is -1 and counts
        // as true. The model must drop even values before it adds v: with v = 1, the value 3 stays
        // and becomes 4, which the parity test would then reject.
        m = E::mapMaybe([v](int value) { return value % 2 ? platform::Maybe<int>(value + v) : platform::Nothing; }, m);
        std::erase_if(model, [](const auto& kv) { return kv.second % 2 == 0; });
        for (auto& [mk, mv] : model) mv += v;
        break;
      }
    }
    // Checking inside the loop ties a failure to the step that caused it.
    assertSame(m, model);
  }
  assertSame(mapOf(model), model);
}

TEST(HashMapModel, ALargeMapSurvivesEveryKeyInsertedAndDeleted) {
  Map m;
  for (int k = 0; k < 20000; ++k) m = E::insert(Weak{k}, k, m);
  EXPECT_EQ(trieProblem(m), "");
  EXPECT_EQ(E::size(m), 20000);
  // Removes the even keys, leaving 10000 odd ones, of which 19999 is the largest.
  for (int k = 0; k < 20000; k += 2) m = E::delete_(Weak{k}, m);
  EXPECT_EQ(trieProblem(m), "");
  EXPECT_EQ(E::size(m), 10000);
  EXPECT_EQ(E::lookup(Weak{19999}, m)->force(), 19999);
}

}  // namespace model_test
}  // namespace hashtrie_test
