// Call counts of the value-forcing collision-array update and checked access to the
// validator's results.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Daru/VovoRuz/Ezurezez/Debug.hpp"
#include "Daru/VovoRuz/Ezurezez/Strict.hpp"
#include "Support.hpp"

namespace hashtrie_test {
namespace audit_strict_test {

namespace S = Daru::VovoRuz::Ezurezez::Strict;
namespace D = Daru::VovoRuz::Ezurezez::Debug;

TEST(AuditStrictCollisionArrays, UpdateWithScansThePairsOnce) {
  // The three keys share hash 9, so they land in one collision array.
  const ProbeMap c = probes({{1, 9}, {2, 9}, {3, 9}});
  const auto pairs = c.pairs();
  auto plus = [](const Lazy<int>& v) { return v.force() + 1; };

  // Clearing drops whatever was logged before, so the log holds the comparisons of this one
  // update.
  probeLog().clear();
  // The sought key equals the stored 2 but prints as "2.1", which shows that the result takes the
  // new key. The search stops at the match, before the third pair.
  const auto replaced = S::updateWith(plus, Probe{2, 9, 1}, pairs);
  EXPECT_EQ(probeLog(), (std::vector<std::string>{"eq 2.1 1", "eq 2.1 2"}));
  EXPECT_EQ(name(A::index(replaced, 1).key), "2.1");
  EXPECT_EQ(A::index(replaced, 1).value.force(), 21);

  probeLog().clear();
  S::updateWith(plus, Probe{5, 9}, pairs);
  // A missing key is compared with each of the three pairs exactly once.
  EXPECT_EQ(probeLog(), (std::vector<std::string>{"eq 5 1", "eq 5 2", "eq 5 3"}));
}

TEST(AuditValidator, AbsentFieldsRaiseInsteadOfBeingRead) {
  // This error carries no key, and asking for one throws instead of returning an unset value.
  EXPECT_THROW(D::Error<int>::INV1_internal_Empty().key(), std::bad_optional_access);
  EXPECT_EQ(D::Error<int>::INV7_key_hash_mismatch(4, 9).key(), 4);
  EXPECT_THROW(D::Validity<int>::Valid().error(), std::bad_optional_access);
  EXPECT_THROW(D::Validity<int>::Valid().path(), std::bad_optional_access);
}

}  // namespace audit_strict_test
}  // namespace hashtrie_test
