// Accessors asked for a part the value does not have raise the platform's error with the
// caller's call site, in every build (these tests run in Release, with NDEBUG).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/Either.hpp"
#include "platform/Error.hpp"
#include "platform/Functors/Lift.hpp"
#include "platform/Functors/Sum.hpp"
#include "platform/Maybe.hpp"
#include "platform/Reflection/Generic.hpp"
#include "platform/Text/Binary.hpp"
#include "platform/Text/ByteString.hpp"

namespace checked_accessors_test {

using namespace platform;

// One refused access: `access` asks for the missing part on the line `line` of this file.
struct Refusal {
  // Doubles as the trace label and as the function name expected in the call site.
  const char* accessor;
  std::function<void()> access;
  int line;
  const char* message;
};

// Runs the access and returns a copy of the error it raises. If none is raised, the failure is
// recorded without stopping the test, and the empty error returned then lets the caller's own
// comparisons run. Exceptions of other types pass through.
ErrorCall errorOf(const std::function<void()>& access) {
  try {
    access();
  } catch (const ErrorCall& e) {
    return e;
  }
  ADD_FAILURE() << "no ErrorCall raised";
  return ErrorCall("");
}

using Sum1OfMaybes = Sum1<Maybe_, Maybe_, int>;

// These values live at namespace scope, so the lambdas in the table can use them without
// capturing. Each sum type has one value per side, giving every accessor both a value it accepts
// and one it refuses.
const Either<int, char> aLeft = Left(1);
const Either<int, char> aRight = Right('x');
const Sum1OfMaybes anL1 = L1(Maybe<int>(1));
const Sum1OfMaybes anR1 = R1(Maybe<int>(2));
const Lift<Maybe_, int> aPure = liftPure<Maybe_>(1);
const Lift<Maybe_, int> anOther = liftOther(Maybe<int>(1));
const functor::Sum<Maybe_, Maybe_, int> anInL = functor::inL<Maybe_>(Maybe<int>(1));
const functor::Sum<Maybe_, Maybe_, int> anInR = functor::inR<Maybe_>(Maybe<int>(1));

// Has been given no input and no end of input, so it is still unfinished.
Decoder<Int> waiting() { return runGetIncremental<Int>(); }
// Input ends before a single byte has arrived, so no Int can be decoded and the decoder ends
// without a value.
Decoder<Int> failed() {
  Decoder<Int> d = runGetIncremental<Int>();
  d.pushEndOfInput();
  return d;
}

TEST(CheckedAccessors, RaiseTheErrorAtTheCallersSite) {
  // Keep each row on one source line: __LINE__ must expand on the line where the lambda calls the
  // accessor, as it is compared with the recorded start line. The two decoder rows expect the same
  // message, because waiting and failed are both simply not done.
  const std::vector<Refusal> refusals = {
      {"fromLeft", [] { (void)aRight.fromLeft(); }, __LINE__, "platform.Either.fromLeft: Right"},
      {"fromRight", [] { (void)aLeft.fromRight(); }, __LINE__, "platform.Either.fromRight: Left"},
      {"fromL1", [] { (void)anR1.fromL1(); }, __LINE__, "platform.Generic.fromL1: R1"},
      {"fromR1", [] { (void)anL1.fromR1(); }, __LINE__, "platform.Generic.fromR1: L1"},
      {"fromPure", [] { (void)anOther.fromPure(); }, __LINE__, "platform.Lift.fromPure: Other"},
      {"fromOther", [] { (void)aPure.fromOther(); }, __LINE__, "platform.Lift.fromOther: Pure"},
      {"fromInL", [] { (void)anInR.fromInL(); }, __LINE__, "platform.Sum.fromInL: InR"},
      {"fromInR", [] { (void)anInL.fromInR(); }, __LINE__, "platform.Sum.fromInR: InL"},
      {"value", [] { (void)waiting().value(); }, __LINE__, "platform.Binary.Decoder.value: not Done"},
      {"value", [] { (void)failed().value(); }, __LINE__, "platform.Binary.Decoder.value: not Done"},
  };
  for (const Refusal& r : refusals) {
    // Names the row in any failure reported below, as the checks are shared by all rows.
    SCOPED_TRACE(r.accessor);
    const ErrorCall e = errorOf(r.access);
    EXPECT_EQ(e.message(), r.message);
    // This has to be an ASSERT: it leaves the test when the stack is empty, before front() is
    // called on it. Exactly one entry means that the caller's site is recorded and no inner frame
    // is added.
    ASSERT_EQ(e.callStack().size(), 1u);
    const CallSite& site = e.callStack().front();
    EXPECT_EQ(site.function, r.accessor);
    EXPECT_EQ(site.package, "main");
    EXPECT_EQ(site.startLine, r.line);
    // Searches for the file name instead of comparing the whole path, which depends on how the
    // compiler was invoked.
    EXPECT_NE(site.file.find("CheckedAccessors_test.cpp"), std::string::npos) << site.file;
  }
}

// The counterpart of the refusals: the same values, each asked for the side it holds.
TEST(CheckedAccessors, GiveThePartThatIsThere) {
  EXPECT_EQ(aLeft.fromLeft(), 1);
  EXPECT_EQ(aRight.fromRight(), 'x');
  EXPECT_EQ(anL1.fromL1(), Maybe<int>(1));
  EXPECT_EQ(anR1.fromR1(), Maybe<int>(2));
  EXPECT_EQ(aPure.fromPure(), 1);
  EXPECT_EQ(anOther.fromOther(), Maybe<int>(1));
  EXPECT_EQ(anInL.fromInL(), Maybe<int>(1));
  EXPECT_EQ(anInR.fromInR(), Maybe<int>(1));
}

TEST(CheckedAccessors, ByteIndexPastTheEndRaisesTheHostsIndexError) {
  const ByteString bytes(std::string("abc"));
  EXPECT_EQ(bytes[2], 'c');
  // With length 3 the last valid index is 2, so 3 is the first one refused.
  EXPECT_EQ(errorOf([&] { (void)bytes[3]; }).message(), "Data.ByteString.index: index too large: 3, length = 3");
  // An empty string has no valid index, so even 0 is too large.
  EXPECT_EQ(errorOf([] { (void)ByteString()[0]; }).message(), "Data.ByteString.index: index too large: 0, length = 0");
}

}  // namespace checked_accessors_test
