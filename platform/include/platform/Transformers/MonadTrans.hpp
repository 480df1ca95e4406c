// Lifting an action of the inner monad into a transformer: the interface record
// `MonadTrans<Tag>`.
//
// The record is keyed on the transformer applied to its inner monad (`ReaderT_<R, M>`,
// `MaybeT_<M>` …), as the other interfaces are. Slot: `lift(ma)`, the action `ma` of the inner
// monad as an action of the transformer: the same effects and values, no effect of the layer
// (the environment ignored, the state left as it is, the output `mempty`, no failure).
//
// `lift<T>(ma)` calls the record of the tag T. The records live with their transformers
// (IdentityT.hpp, ReaderT.hpp, StateT.hpp, WriterT.hpp, RWST.hpp, MaybeT.hpp, ExceptT.hpp,
// ContT.hpp).
//
// The transformers whose values are functions (reader, state, the continuation-passing and
// state-threading forms) hold them as `std::function`s over a shared function
// (`sharedFunction`): copying a value copies one handle, however long the chain of
// actions behind it, calls go through `withStackRoom`, so binds nested as deep as memory allows
// run, and a long chain is freed in a loop.
#pragma once

#include <functional>
#include <utility>

#include "platform/Hkt.hpp"
#include "platform/SharedFunction.hpp"

namespace platform {

template <class Tag>
struct MonadTrans;

template <class Tag>
concept IsMonadTrans = requires { sizeof(MonadTrans<Tag>); };

template <class Tag, class MA>
  requires IsMonadTrans<Tag>
auto lift(const MA& ma) {
  return MonadTrans<Tag>::lift(ma);
}

// The lazy and the strict forms of a transformer compute the same values here (their result
// tuples are evaluated values), but they are distinct types, each with its own records.
enum class Strictness { lazy, strict };

}  // namespace platform
