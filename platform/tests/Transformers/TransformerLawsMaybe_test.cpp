// The laws of every monad transformer over Maybe.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include "TransformerLaws.hpp"

namespace transformers_test::transformer_laws_maybe_test {

RC_GTEST_PROP(TransformerLaws, HoldOverMaybe, ()) { checkEveryTransformer<Maybe_>(); }

RC_GTEST_PROP(TransformerLiftLaws, HoldOverMaybe, ()) { checkEveryLift<Maybe_>(); }

RC_GTEST_PROP(TransformerForms, LazyAndStrictAgreeOverMaybe, ()) { checkEveryPairOfForms<Maybe_>(); }

}  // namespace transformers_test::transformer_laws_maybe_test
