// The laws of every monad transformer over lists.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include "TransformerLaws.hpp"

namespace transformers_test::transformer_laws_list_test {

RC_GTEST_PROP(TransformerLaws, HoldOverLists, ()) { checkEveryTransformer<List_>(); }

RC_GTEST_PROP(TransformerLiftLaws, HoldOverLists, ()) { checkEveryLift<List_>(); }

RC_GTEST_PROP(TransformerForms, LazyAndStrictAgreeOverLists, ()) { checkEveryPairOfForms<List_>(); }

}  // namespace transformers_test::transformer_laws_list_test
