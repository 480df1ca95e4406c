// The step, stream and box types of Data.Flowfuse.Monadic, with their records and type
// representations. Included by Data/Flowfuse/Monadic.hpp; read that header for the contract.
#pragma once

#include <cstdint>
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

#include "Data/Flowfuse/detail/HiddenState.hpp"
#include "platform/Interfaces/Applicative.hpp"
#include "platform/Containers/Shared.hpp"
#include "platform/DeepRecursion.hpp"
#include "platform/Either.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Hkt.hpp"
#include "platform/Identity.hpp"
#include "platform/Int.hpp"
#include "platform/Maybe.hpp"
#include "platform/Interfaces/Monad.hpp"
#include "platform/Interfaces/MonadLoop.hpp"
#include "platform/Reflection/Typeable.hpp"

namespace Data::Flowfuse::Monadic {

using platform::Ap;
using platform::Int;

// ---------------------------------------------------------------------------------------------
// Steps

// The three constructors of a step, numbered 1, 2 and 3 in this order (`Step::tag`). Their
// fields are in the order the constructors declare them: element, then next state.
template <class A, class S>
struct Yield {
  A element;
  S next;
  friend bool operator==(const Yield&, const Yield&) = default;
};

template <class S>
struct Skip {
  S next;
  friend bool operator==(const Skip&, const Skip&) = default;
};

struct Done {
  friend bool operator==(Done, Done) = default;
};

namespace detail {

// Loop-carried states. GCC keeps a state in registers through a consumer's loop only when the
// state has no padding; a state with padding (a bool or an optional beside a word) is copied
// through the stack as a block after narrower stores to it, and each step then waits on a failed
// store forwarding (some 40 ns a step instead of under one). So the flags and optional fields of
// states are word-wide.

// A yes/no field of a state, as wide as a word.
struct Flag {
  std::uint64_t set = 0;
  constexpr Flag() = default;
  constexpr Flag(bool b) noexcept : set(b) {}
  constexpr explicit operator bool() const noexcept { return set != 0; }
  friend constexpr bool operator==(Flag, Flag) = default;
};

// A type whose values can be made empty and copied as plain bytes (Int, and pairs, tuples and
// optionals of such). An empty value (value-initialised) stands in the fields a step lacks.
template <class T>
concept Plain = std::is_default_constructible_v<T> && std::is_trivially_copy_constructible_v<T> &&
                std::is_trivially_destructible_v<T>;

// A step over plain types, as a struct: the kind (0 Yield, 1 Skip, 2 Done) and both fields, those
// the kind lacks left empty. GCC takes such a struct apart into registers; a variant it copies
// through memory (and it warns about the alternatives a copy leaves unset).
template <class S, class A>
struct PlainStep {
  std::int64_t index;
  A element{};
  S next{};
};

// An optional value of a plain type as a (value, word-wide flag) struct, with the members of
// std::optional that the states use.
template <class T>
struct PlainOptional {
  constexpr PlainOptional() = default;
  constexpr PlainOptional(T x) noexcept : value(x), present(true) {}
  constexpr explicit operator bool() const noexcept { return static_cast<bool>(present); }
  constexpr const T& operator*() const noexcept { return value; }
  constexpr const T* operator->() const noexcept { return &value; }
  friend constexpr bool operator==(const PlainOptional&, const PlainOptional&) = default;

  T value{};
  Flag present;
};

// The optional field of a state: PlainOptional for plain types, else platform::Maybe.
template <class T>
using Optional = std::conditional_t<Plain<T>, PlainOptional<T>, platform::Maybe<T>>;

}  // namespace detail

// One step of a stream over states S with elements A.
template <class S, class A>
class Step {
 public:
  using state_type = S;
  using element_type = A;
  using Alternatives = std::variant<Yield<A, S>, Skip<S>, Done>;

  Step(Yield<A, S> yield) : storage_(make<0>(std::move(yield))) {}
  Step(Skip<S> skip) : storage_(make<1>(std::move(skip))) {}
  Step(Done done) : storage_(make<2>(done)) {}

  // 1 for Yield, 2 for Skip, 3 for Done.
  int tag() const noexcept { return index() + 1; }
  bool isYield() const noexcept { return index() == 0; }
  bool isSkip() const noexcept { return index() == 1; }
  bool isDone() const noexcept { return index() == 2; }

  // The element of a Yield; throws std::bad_variant_access on another step.
  const A& element() const {
    if (isYield()) [[likely]] {
      if constexpr (plain) return storage_.element;
      else return std::get_if<0>(&storage_)->element;
    }
    throw std::bad_variant_access();
  }
  // The next state of a Yield or a Skip; throws std::bad_variant_access on Done. A step about to
  // go hands its state over (a loop takes it without copying the boxes it holds).
  const S& next() const& { return nextOf(*this); }
  S next() && { return std::move(nextOf(*this)); }

  // The step as a variant of its three constructors, in this order.
  Alternatives alternatives() const {
    if constexpr (plain) {
      if (isYield()) return Yield<A, S>{storage_.element, storage_.next};
      if (isSkip()) return Skip<S>{storage_.next};
      return Done{};
    } else {
      return storage_;
    }
  }

  // Comparable exactly when elements and states are: std::variant's own == is unconstrained.
  friend bool operator==(const Step& a, const Step& b)
    requires std::equality_comparable<A> && std::equality_comparable<S>
  {
    return a.alternatives() == b.alternatives();
  }

 private:
  // Steps over plain types (and the hidden states of erased streams, which are cheap to make
  // empty) are PlainStep structs, others the variant itself.
  static constexpr bool plain = (detail::Plain<S> || std::same_as<S, HiddenState>) && detail::Plain<A>;
  using Storage = std::conditional_t<plain, detail::PlainStep<S, A>, Alternatives>;

  template <std::size_t I, class C>
  static Storage make(C constructor) {
    if constexpr (!plain) {
      return Storage(std::in_place_index<I>, std::move(constructor));
    } else if constexpr (I == 0) {
      return Storage{0, std::move(constructor.element), std::move(constructor.next)};
    } else if constexpr (I == 1) {
      return Storage{1, A{}, std::move(constructor.next)};
    } else {
      return Storage{2};
    }
  }

  template <class Self>
  static auto& nextOf(Self& self) {
    if constexpr (plain) {
      if (!self.isDone()) [[likely]] return self.storage_.next;
    } else {
      if (auto* yield = std::get_if<0>(&self.storage_)) return yield->next;
      if (auto* skip = std::get_if<1>(&self.storage_)) return skip->next;
    }
    throw std::bad_variant_access();
  }

  int index() const noexcept {
    if constexpr (plain) return static_cast<int>(storage_.index);
    else return static_cast<int>(storage_.index());
  }

  Storage storage_;
};

// Step with a fixed state type, as a functor in its element.
template <class S>
struct Step_ {
  template <class A>
  using apply = Step<S, A>;
  template <class FA>
  using arg = typename FA::element_type;
};

// The state type of dropWhile: dropping (a state), yielding the first kept element (the element,
// then a state), passing the rest on (a state); numbered 1, 2 and 3 in this order.
template <class S>
struct DropWhile_Drop {
  S state;
  friend bool operator==(const DropWhile_Drop&, const DropWhile_Drop&) = default;
};
template <class S, class A>
struct DropWhile_Yield {
  A element;
  S state;
  friend bool operator==(const DropWhile_Yield&, const DropWhile_Yield&) = default;
};
template <class S>
struct DropWhile_Next {
  S state;
  friend bool operator==(const DropWhile_Next&, const DropWhile_Next&) = default;
};

template <class S, class A>
class DropWhile {
 public:
  DropWhile(DropWhile_Drop<S> drop) : alternatives_(std::in_place_index<0>, std::move(drop)) {}
  DropWhile(DropWhile_Yield<S, A> yield) : alternatives_(std::in_place_index<1>, std::move(yield)) {}
  DropWhile(DropWhile_Next<S> next) : alternatives_(std::in_place_index<2>, std::move(next)) {}

  // 1 for DropWhile_Drop, 2 for DropWhile_Yield, 3 for DropWhile_Next.
  int tag() const noexcept { return static_cast<int>(alternatives_.index()) + 1; }
  const std::variant<DropWhile_Drop<S>, DropWhile_Yield<S, A>, DropWhile_Next<S>>& alternatives() const noexcept {
    return alternatives_;
  }

  // Comparable exactly when elements and states are: std::variant's own == is unconstrained.
  friend bool operator==(const DropWhile&, const DropWhile&)
    requires std::equality_comparable<A> && std::equality_comparable<S>
  = default;

 private:
  std::variant<DropWhile_Drop<S>, DropWhile_Yield<S, A>, DropWhile_Next<S>> alternatives_;
};

// ---------------------------------------------------------------------------------------------
// Box: the monad without effects

template <class A>
struct Box {
  using value_type = A;
  A unBox;
  friend bool operator==(const Box&, const Box&) = default;
};

struct Box_ {
  template <class A>
  using apply = Box<A>;
  template <class FA>
  using arg = typename FA::value_type;
};

template <class A>
const A& unBox(const Box<A>& box) noexcept {
  return box.unBox;
}

// The monad M's `return` of the box's value.
template <class M, class A>
auto liftBox(const Box<A>& box) {
  return platform::Monad<M>::return_(box.unBox);
}

// ---------------------------------------------------------------------------------------------
// Streams

namespace detail {

// The return and bind of M. In Box and Identity they are spelled out, without the record's
// by-value hand-over: GCC then inlines them, where it otherwise leaves the return of a large step
// or loop state as a call, through memory.
// Monads whose actions hold their value in one field (Box, Identity): a bind is a call.
template <class M>
concept Immediate = std::same_as<M, Box_> || std::same_as<M, platform::Identity_>;

template <Immediate M, class MA>
const auto& valueOf(const MA& ma) {
  if constexpr (std::same_as<M, Box_>) return ma.unBox;
  else return ma.runIdentity;
}
template <Immediate M, class MA>
auto& valueOf(MA& ma) {
  if constexpr (std::same_as<M, Box_>) return ma.unBox;
  else return ma.runIdentity;
}

template <class M, class A>
auto returnM(A&& a) {
  if constexpr (std::same_as<M, Box_>) return Box<std::decay_t<A>>{std::forward<A>(a)};
  else if constexpr (std::same_as<M, platform::Identity_>) return platform::Identity<std::decay_t<A>>{std::forward<A>(a)};
  else return platform::Monad<M>::return_(std::forward<A>(a));
}

template <class M, class MA, class K>
auto bindM(const MA& ma, K&& k) {
  if constexpr (std::same_as<M, Box_>) return std::forward<K>(k)(ma.unBox);
  else if constexpr (std::same_as<M, platform::Identity_>) return std::forward<K>(k)(ma.runIdentity);
  else return platform::Monad<M>::bind(ma, std::forward<K>(k));
}

// The Step<S, A> an action of M produces.
template <class M, class Action>
using StepOf = platform::Arg<M, Action>;

}  // namespace detail

// A stream whose state type S and step function F are part of its type, so that a pipeline of
// them compiles to one loop. Fields in order: the step function (a state to an action of M
// producing a Step<S, A>), then the initial state.
template <class M, class S, class F>
struct TypedStream {
  using monad = M;
  using state_type = S;
  using step_type = detail::StepOf<M, std::invoke_result_t<const F&, const S&>>;
  using element_type = typename step_type::element_type;
  static_assert(std::same_as<typename step_type::state_type, S>, "a step function returns steps over its own states");

  F step;
  S initial;
};

// A typed stream over the monad M from a step function and an initial state.
template <class M, class F, class S>
TypedStream<M, S, F> makeStream(F step, S initial) {
  return {std::move(step), std::move(initial)};
}

// Anything with the members of a stream: a typed stream or the erased Stream.
template <class T>
concept IsStream = requires(const T& stream) {
  typename T::monad;
  typename T::state_type;
  typename T::element_type;
  stream.step(stream.initial);
};

template <IsStream T>
using MonadOf = typename T::monad;
template <IsStream T>
using StateOf = typename T::state_type;
template <IsStream T>
using ElementOf = typename T::element_type;
template <IsStream T>
using StepOfStream = Step<StateOf<T>, ElementOf<T>>;

namespace detail {

// Pushing, in Box and Identity: a step function may run its own stream from a state and hand
// each element to a sink, a callable from the element to bool (false: stop), until the stream
// ends or the sink stops it; it calls the caller's functions as stepping it would, in the same
// order and as often, and steps nothing after the sink stops it. A stage over another stream
// pushes its input's elements through its own work to the sink (`map` applies its function,
// `take` stops after its count), so a fold of a pipeline runs the first stage's loop with each
// stage's work inline, and an erased stage costs one indirect call per element.
template <class F, class S, class Sink>
concept Pushes = requires(const F& f, const S& state, const Sink& sink) { f.push(state, sink); };

// The elements of `step` from `state` to sink: the step function's own push, else the stepping
// loop. The step function is taken by reference and the state by value, so that a nesting
// pushing each inner stream hands them over in registers rather than as a stream built on the
// stack. Always inlined, as the stages' push members are: GCC otherwise left the nesting's push
// as a call, the fold's accumulator then updated through memory (concatMap 1.4 → 3.3 µs per
// 1,000 elements).
template <Immediate M, class F, class S, class Sink>
[[gnu::always_inline]] inline void stepSteps(const F& step, S state, const Sink& sink) {
  for (;;) {
    auto next = valueOf<M>(step(state));
    if (next.isDone()) return;
    if (next.isYield() && !sink(next.element())) return;
    state = std::move(next).next();
  }
}

template <Immediate M, class F, class S, class Sink>
[[gnu::always_inline]] inline void pushSteps(const F& step, S state, const Sink& sink) {
  if constexpr (Pushes<F, S, Sink>) {
    step.push(state, sink);
  } else {
    stepSteps<M>(step, std::move(state), sink);
  }
}

// The erased pushes running on this thread, one inside another. Each element of a push passes
// through a sink per erased stream pushing it, one call inside the next, so beyond
// `maxNestedErasedPushes` an erased stream is stepped instead (the same calls in the same
// order): its steps go through `withStackRoom` one level at a time, and the sinks above it stay
// few.
inline constinit thread_local int nestedErasedPushes = 0;
inline constexpr int maxNestedErasedPushes = 64;

// Counting: a step function may know how many elements its stream has left (generate, and map
// and take over such a stream). `remaining(state)` is the number of Yields still to come from
// state, with no Skip among them; the step after the last is Done, reached without calling any
// of the caller's functions. `yieldNext(state)`, for a state with elements left, is the step's
// Yield without its bound checks, calling what the step calls, in the same order. A consumer
// that knows the count of every stream it runs needs one bound check per element instead of one
// per stage (the pairwise zip of two counted streams).
template <class F, class S>
concept Counts = requires(const F& f, const S& state) {
  { f.remaining(state) } -> std::same_as<platform::Word>;
  f.yieldNext(state);
};

// The number of values from `from` up to `to` (excluded), none when `to` is not above `from`;
// exact for any two Ints.
constexpr platform::Word countFromTo(Int from, Int to) noexcept {
  return from < to ? static_cast<platform::Word>(to) - static_cast<platform::Word>(from) : 0;
}

// The sink an erased stream pushes to: a reference to the caller's sink. Small plain elements go
// by value, in registers.
template <class A>
class ElementSink {
  using Element = std::conditional_t<Plain<A> && sizeof(A) <= 2 * sizeof(void*), A, const A&>;

 public:
  template <class F>
    requires(!std::same_as<std::decay_t<F>, ElementSink>)
  explicit ElementSink(const F& f) noexcept
      : target_(&f), call_([](const void* target, Element x) -> bool { return (*static_cast<const F*>(target))(x); }) {}
  bool operator()(Element x) const { return call_(target_, x); }

 private:
  const void* target_;
  bool (*call_)(const void*, Element);
};

// The steps of an erased stream: one virtual call to the typed step function behind them per
// step. In Box and Identity they also push (`push`), so that a consumer of the erased stream runs
// the typed loop behind it, its states kept typed and advanced in place.
template <class M, class A>
class ErasedSteps : public platform::RefCounted {
 public:
  virtual ~ErasedSteps() = default;
  virtual Ap<M, Step<HiddenState, A>> step(const HiddenState& state) const = 0;
};

template <Immediate M, class A>
class ErasedSteps<M, A> : public platform::RefCounted {
 public:
  virtual ~ErasedSteps() = default;
  virtual Ap<M, Step<HiddenState, A>> step(const HiddenState& state) const = 0;
  // The elements from `state` on, in order, to sink, until it stops them.
  virtual void push(const HiddenState& state, ElementSink<A> sink) const = 0;
};

// The erased steps of a typed step function over states S: each step binds the typed step's
// action once more to hide its state (a plain call in Box and Identity; none when S is already
// hidden). The step and the fold are flattened: GCC otherwise left a typed stage over an erased
// stream (its step copies and destroys hidden states) as a call returning its step through
// memory (erased generate → map → take 9 → 6 ns an element).
template <class M, class A, class S, class F>
class TypedSteps : public ErasedSteps<M, A> {
 public:
  explicit TypedSteps(F typedStep) : typedStep_(std::move(typedStep)) {}

  [[gnu::flatten]] Ap<M, Step<HiddenState, A>> step(const HiddenState& state) const final {
    if constexpr (std::same_as<S, HiddenState>) {
      return typedStep_(state);
    } else {
      return bindM<M>(typedStep_(state.get<S>()), [](const Step<S, A>& step) {
        using R = Step<HiddenState, A>;
        if (step.isYield()) return returnM<M>(R(Yield<A, HiddenState>{step.element(), HiddenState(step.next())}));
        if (step.isSkip()) return returnM<M>(R(Skip<HiddenState>{HiddenState(step.next())}));
        return returnM<M>(R(Done{}));
      });
    }
  }

 protected:
  const S& typedState(const HiddenState& state) const {
    if constexpr (std::same_as<S, HiddenState>) return state;
    else return state.get<S>();
  }

  F typedStep_;
};

template <class M, class A, class S, class F>
class TypedPushingSteps final : public TypedSteps<M, A, S, F> {
 public:
  using TypedSteps<M, A, S, F>::TypedSteps;

  [[gnu::flatten]] void push(const HiddenState& state, ElementSink<A> sink) const override {
    pushSteps<M>(this->typedStep_, this->typedState(state), sink);
  }
};

// The steps shared by the copies of an erased step function; the last copy frees them after
// the release already running on this thread, so that steps holding steps go one after another.
template <class M, class A>
using SharedSteps = platform::Shared<ErasedSteps<M, A>, platform::DeleteInLoop>;

template <class M, class A, class S, class F>
SharedSteps<M, A> eraseSteps(F typedStep) {
  if constexpr (Immediate<M>) return SharedSteps<M, A>::adopt(new TypedPushingSteps<M, A, S, F>(std::move(typedStep)));
  else return SharedSteps<M, A>::adopt(new TypedSteps<M, A, S, F>(std::move(typedStep)));
}

}  // namespace detail

// The step function of an erased stream: a state to an action producing a Step<HiddenState, A>.
// Copies share the typed step function behind it. Streams built on erased streams nest as deep
// as a loop makes them: a step goes through `withStackRoom`, pushes nest a bounded number of
// levels (`detail::maxNestedErasedPushes`), and the last copy frees the steps in a loop
// (`detail::SharedSteps`), so that neither stepping, pushing nor freeing is limited by the stack.
template <class M, class A>
class ErasedStep {
 public:
  explicit ErasedStep(detail::SharedSteps<M, A> steps) noexcept : steps_(std::move(steps)) {}

  Ap<M, Step<HiddenState, A>> operator()(const HiddenState& state) const {
    return platform::withStackRoom([&] { return steps_->step(state); });
  }

  // The elements from `state` to sink in Box and Identity (detail::Pushes): the typed loop behind
  // the steps.
  template <class Sink>
    requires detail::Immediate<M>
  void push(const HiddenState& state, const Sink& sink) const {
    if (detail::nestedErasedPushes >= detail::maxNestedErasedPushes) {
      detail::stepSteps<M>(*this, state, sink);
      return;
    }
    struct Nested {
      Nested() noexcept { ++detail::nestedErasedPushes; }
      ~Nested() { --detail::nestedErasedPushes; }
    } nested;
    platform::withStackRoom([&] { steps_->push(state, detail::ElementSink<A>(sink)); });
  }

 private:
  detail::SharedSteps<M, A> steps_;
};

// A stream of elements A over the monad M whose state is hidden (HiddenState): any step function
// and initial state convert to it, and so does every typed stream over M with elements A. Each
// step of a converted stream is one virtual call of the typed step, which binds the typed step's
// action once more to hide its state (a plain call in Box and Identity). In Box and Identity it
// pushes (detail::Pushes): its left folds run the typed loop behind it.
template <class M, class A>
struct Stream {
  using monad = M;
  using state_type = HiddenState;
  using element_type = A;
  using StepFunction = ErasedStep<M, A>;

  StepFunction step;
  HiddenState initial;

  Stream(StepFunction stepFunction, HiddenState initialState)
      : step(std::move(stepFunction)), initial(std::move(initialState)) {}

  // From a step function over states S (a hidden state too) and an initial state.
  template <class F, class S>
    requires(!std::same_as<std::decay_t<F>, StepFunction> && std::invocable<const F&, const S&>)
  Stream(F stepFunction, S initialState)
      : Stream(TypedStream<M, S, F>{std::move(stepFunction), std::move(initialState)}) {}

  // From a typed stream (or from an erased one of the same type, unchanged).
  template <class T>
    requires(IsStream<T> && !std::same_as<T, Stream> && std::same_as<MonadOf<T>, M> && std::same_as<ElementOf<T>, A>)
  Stream(T typed)
      : step(detail::eraseSteps<M, A, StateOf<T>>(std::move(typed.step))), initial(std::move(typed.initial)) {}
};

// Stream over a fixed monad, as a functor in its elements.
template <class M>
struct Stream_ {
  template <class A>
  using apply = Stream<M, A>;
  template <class FA>
  using arg = typename FA::element_type;
};

// ---------------------------------------------------------------------------------------------
// Type representations: the types and their constructors (the latter named "'Yield" …).

enum class TypeConstructor { Stream, Step, Box, DropWhile };
enum class DataConstructor { Stream, Yield, Skip, Done, Box, DropWhile_Drop, DropWhile_Yield, DropWhile_Next };

const platform::TyCon& tyCon(TypeConstructor type);
const platform::TyCon& tyCon(DataConstructor constructor);

}  // namespace Data::Flowfuse::Monadic

namespace platform {

template <class S, class A>
struct TagOfImpl<::Data::Flowfuse::Monadic::Step<S, A>> {
  using type = ::Data::Flowfuse::Monadic::Step_<S>;
};
template <class A>
struct TagOfImpl<::Data::Flowfuse::Monadic::Box<A>> {
  using type = ::Data::Flowfuse::Monadic::Box_;
};
template <class M, class A>
struct TagOfImpl<::Data::Flowfuse::Monadic::Stream<M, A>> {
  using type = ::Data::Flowfuse::Monadic::Stream_<M>;
};

// The element is mapped, the state kept; a Skip comes back as it was, Done stays Done.
template <class S>
struct Functor<::Data::Flowfuse::Monadic::Step_<S>> : FunctorDefaults<Functor<::Data::Flowfuse::Monadic::Step_<S>>> {
  template <class F, class A>
  static auto fmap(F f, const ::Data::Flowfuse::Monadic::Step<S, A>& step) {
    using namespace ::Data::Flowfuse::Monadic;
    using Result = Step<S, ResultOf<F, A>>;
    if (step.isYield()) return Result(Yield<ResultOf<F, A>, S>{f(step.element()), step.next()});
    if (step.isSkip()) return Result(Skip<S>{step.next()});
    return Result(Done{});
  }
};

template <>
struct Functor<::Data::Flowfuse::Monadic::Box_> : FunctorDefaults<Functor<::Data::Flowfuse::Monadic::Box_>> {
  template <class F, class A>
  static ::Data::Flowfuse::Monadic::Box<ResultOf<F, A>> fmap(F f, const ::Data::Flowfuse::Monadic::Box<A>& box) {
    return {f(box.unBox)};
  }
};

template <>
struct Applicative<::Data::Flowfuse::Monadic::Box_>
    : ApplicativeDefaults<Applicative<::Data::Flowfuse::Monadic::Box_>, ::Data::Flowfuse::Monadic::Box_> {
  template <class A>
  static ::Data::Flowfuse::Monadic::Box<A> pure(A a) {
    return {std::move(a)};
  }
  template <class F, class A>
  static ::Data::Flowfuse::Monadic::Box<ResultOf<F, A>> ap(const ::Data::Flowfuse::Monadic::Box<F>& f,
                                                          const ::Data::Flowfuse::Monadic::Box<A>& a) {
    return {f.unBox(a.unBox)};
  }
  template <class A, class B>
  static ::Data::Flowfuse::Monadic::Box<B> then(const ::Data::Flowfuse::Monadic::Box<A>&,
                                               const ::Data::Flowfuse::Monadic::Box<B>& b) {
    return b;
  }
  template <class A, class B>
  static ::Data::Flowfuse::Monadic::Box<A> before(const ::Data::Flowfuse::Monadic::Box<A>& a,
                                                 const ::Data::Flowfuse::Monadic::Box<B>&) {
    return a;
  }
};

template <>
struct Monad<::Data::Flowfuse::Monadic::Box_> : MonadDefaults<Monad<::Data::Flowfuse::Monadic::Box_>, ::Data::Flowfuse::Monadic::Box_> {
  // No stack check: a bind of boxes is a plain call, and the stream consumers loop.
  template <class A, class F>
  static ResultOf<F, A> bind(const ::Data::Flowfuse::Monadic::Box<A>& box, F f) {
    return f(box.unBox);
  }
  template <class A, class B>
  static ::Data::Flowfuse::Monadic::Box<B> then(const ::Data::Flowfuse::Monadic::Box<A>&,
                                               const ::Data::Flowfuse::Monadic::Box<B>& b) {
    return b;
  }
};

template <>
struct MonadLoop<::Data::Flowfuse::Monadic::Box_> {
  template <class F, class A>
  static auto loopM(F f, A a) {
    using B = LoopResult<decltype(f(a).unBox)>;
    for (;;) {
      auto step = f(a).unBox;
      if (step.isRight()) return ::Data::Flowfuse::Monadic::Box<B>{step.fromRight()};
      a = step.fromLeft();
    }
  }
};

template <class S, class A>
struct Typeable<::Data::Flowfuse::Monadic::Step<S, A>> {
  static TypeRep typeRep() { return applyTyCon<S, A>(::Data::Flowfuse::Monadic::tyCon(::Data::Flowfuse::Monadic::TypeConstructor::Step)); }
};
template <class S, class A>
struct Typeable<::Data::Flowfuse::Monadic::DropWhile<S, A>> {
  static TypeRep typeRep() {
    return applyTyCon<S, A>(::Data::Flowfuse::Monadic::tyCon(::Data::Flowfuse::Monadic::TypeConstructor::DropWhile));
  }
};
template <class A>
struct Typeable<::Data::Flowfuse::Monadic::Box<A>> {
  static TypeRep typeRep() { return applyTyCon<A>(::Data::Flowfuse::Monadic::tyCon(::Data::Flowfuse::Monadic::TypeConstructor::Box)); }
};
template <class M, class A>
struct Typeable<::Data::Flowfuse::Monadic::Stream<M, A>> {
  static TypeRep typeRep() {
    return applyTyCon<M, A>(::Data::Flowfuse::Monadic::tyCon(::Data::Flowfuse::Monadic::TypeConstructor::Stream));
  }
};

}  // namespace platform
