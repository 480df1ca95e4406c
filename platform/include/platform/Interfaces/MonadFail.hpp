// Failing contexts: the interface record `MonadFail<Tag>`.
//
// Superclass: `Monad` (`Monad<Tag>`). One slot, `fail<A>(message)`: a failed computation of the
// context that would have yielded an A. Operations that report failure "in the caller's
// context" take the context's tag and call `MonadFail<Tag>::template fail<A>(message)`; what a
// failure is belongs to the context.
//
// Records here: `Maybe_` (Nothing; the message is dropped), `Either_<std::string>` (Left of the
// message) and `List_` (no results). A caller gives a record for its own monad the same way.
#pragma once

#include <string>

#include "platform/Either.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Interfaces/Monad.hpp"

namespace platform {

template <class Tag>
struct MonadFail;

template <class Tag>
concept IsMonadFail = requires(const std::string& message) {
  { MonadFail<Tag>::template fail<int>(message) } -> std::same_as<Ap<Tag, int>>;
};

template <>
struct MonadFail<Maybe_> {
  using Monad = platform::Monad<Maybe_>;
  template <class A>
  static Maybe<A> fail(const std::string&) {
    return Nothing;
  }
};

template <>
struct MonadFail<Either_<std::string>> {
  using Monad = platform::Monad<Either_<std::string>>;
  template <class A>
  static Either<std::string, A> fail(const std::string& message) {
    return Left(message);
  }
};

template <>
struct MonadFail<List_> {
  using Monad = platform::Monad<List_>;
  template <class A>
  static List<A> fail(const std::string&) {
    return List<A>();
  }
};

}  // namespace platform
