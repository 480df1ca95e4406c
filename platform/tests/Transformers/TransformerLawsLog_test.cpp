// The laws of every monad transformer over a logging state monad.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include "TransformerLaws.hpp"

namespace transformers_test::transformer_laws_log_test {

RC_GTEST_PROP(TransformerLaws, HoldOverALoggingStateMonad, ()) { checkEveryTransformer<Log>(); }

RC_GTEST_PROP(TransformerLiftLaws, HoldOverALoggingStateMonad, ()) { checkEveryLift<Log>(); }

RC_GTEST_PROP(TransformerForms, LazyAndStrictAgreeOverALoggingStateMonad, ()) { checkEveryPairOfForms<Log>(); }

}  // namespace transformers_test::transformer_laws_log_test
