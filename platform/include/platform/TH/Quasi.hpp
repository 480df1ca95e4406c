// The compile-time interface: the quotation interface `Quote`, the full interface `Quasi`,
// and actions run against them (`Q<T>`).
//
// A monad of the host that offers an interface I becomes here an object implementing I, and a
// computation "in that monad" an `Action<I, T>`: a function run against such an object, whose
// effects are the object's. `Q<T>` is `Action<Quasi, T>`; an `Action<Quote, T>` (making fresh
// names only) converts to a `Q<T>`, and to an action over any other interface derived from
// `Quote`, since every such object offers `newName`.
//
//   Q<Exp> identity = newName("x").bind([](const Name& x) {
//     return Q<Exp>::pure(LamE{{VarP{x}}, VarE{x}});
//   });
//   Exp e = identity.run(quasi);
//
// Failure is the monad's `fail`: the `Quasi` object reports it and throws `Failure`, which only
// `recover` catches (programming errors, `platform::ErrorCall`, pass through it).
//
// The `Quasi` operations are virtual, in the host's declaration order. Operations that take or
// return a value of a caller's type (running input/output, recovery, the per-type state,
// annotations) are type-erased here; the free functions below give them their types back.
#pragma once

#include <any>
#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/Error.hpp"
#include "platform/Hkt.hpp"
#include "platform/Maybe.hpp"
#include "platform/TH/Name.hpp"
#include "platform/TH/Syntax.hpp"
#include "platform/Unit.hpp"

namespace platform::th {

class Quote;
class Quasi;

template <class Interface, class T>
class Action;

namespace detail {
template <class A>
struct ActionTraits : std::false_type {};
template <class I, class T>
struct ActionTraits<Action<I, T>> : std::true_type {
  using interface_type = I;
  using value_type = T;
};

// Of two interfaces one of which derives from the other, the derived one: what an action
// combining actions over both needs.
template <class A, class B>
  requires std::derived_from<A, B> || std::derived_from<B, A>
using MoreDerived = std::conditional_t<std::derived_from<A, B>, A, B>;
}  // namespace detail

// An action that runs against an `Interface` object and yields a T. Copying shares the action.
template <class Interface, class T>
class Action {
 public:
  using interface_type = Interface;
  using value_type = T;

  explicit Action(std::function<T(Interface&)> run)
      : run_(std::make_shared<const std::function<T(Interface&)>>(std::move(run))) {}

  // An action over a base interface runs against every object of the derived one.
  template <class Base>
    requires(std::derived_from<Interface, Base> && !std::same_as<Interface, Base>)
  Action(Action<Base, T> action)  // NOLINT: widening is always safe
      : Action([action = std::move(action)](Interface& on) { return action.run(on); }) {}

  T run(Interface& on) const { return (*run_)(on); }

  // The action that yields `value` and does nothing else.
  static Action pure(T value) {
    return Action([value = std::move(value)](Interface&) { return value; });
  }

  // Runs this action, then the action `next(result)` (the monad's >>=). `next` may return an
  // action over this interface, over a base of it, or over an interface derived from it (the
  // result then needs that interface).
  template <class F>
  auto bind(F next) const {
    using Next = std::invoke_result_t<F&, const T&>;
    static_assert(detail::ActionTraits<Next>::value, "bind: the continuation must return an Action");
    using Result = detail::MoreDerived<Interface, typename detail::ActionTraits<Next>::interface_type>;
    using U = typename detail::ActionTraits<Next>::value_type;
    return Action<Result, U>([self = *this, next = std::move(next)](Result& on) { return next(self.run(on)).run(on); });
  }

  // Runs this action and applies `f` to its result.
  template <class F>
  auto fmap(F f) const {
    using U = std::decay_t<std::invoke_result_t<F&, const T&>>;
    return Action<Interface, U>([self = *this, f = std::move(f)](Interface& on) { return f(self.run(on)); });
  }

  // Runs this action, drops its result, then runs `next` (the monad's >>).
  template <class J, class U>
  auto then(Action<J, U> next) const {
    using Result = detail::MoreDerived<Interface, J>;
    return Action<Result, U>([self = *this, next = std::move(next)](Result& on) {
      self.run(on);
      return next.run(on);
    });
  }

 private:
  std::shared_ptr<const std::function<T(Interface&)>> run_;
};

// The type constructor of actions over an interface, as a tag (see Hkt.hpp); the records of the
// functor, applicative and monad interfaces are in ActionMonad.hpp.
template <class Interface>
struct Action_ {
  template <class T>
  using apply = Action<Interface, T>;
  template <class FA>
  using arg = typename FA::value_type;
};

// A computation of the compile-time monad.
template <class T>
using Q = Action<Quasi, T>;

template <class T>
T runQ(const Q<T>& action, Quasi& on) {
  return action.run(on);
}

// Runs the actions in order and collects their results.
template <class Interface, class T>
Action<Interface, std::vector<T>> sequenceQ(std::vector<Action<Interface, T>> actions) {
  return Action<Interface, std::vector<T>>([actions = std::move(actions)](Interface& on) {
    std::vector<T> results;
    results.reserve(actions.size());
    for (const auto& action : actions) results.push_back(action.run(on));
    return results;
  });
}

// The failure of the compile-time monad. Only `recover` catches it.
class Failure : public std::exception {
 public:
  explicit Failure(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& message() const noexcept { return message_; }

 private:
  std::string message_;
};

// The quotation interface: fresh names.
class Quote {
 public:
  Quote() = default;
  Quote(const Quote&) = delete;
  Quote& operator=(const Quote&) = delete;
  virtual ~Quote() = default;

  // A name no other call returns, with the given base text.
  virtual Name newName(const std::string& base) = 0;
};

// The full compile-time interface.
class Quasi : public Quote {
 public:
  // What the monad's input/output and failure superclasses contribute.
  virtual void liftIO(const std::function<void()>& io) = 0;
  // Reports the failure and throws `Failure`; must not return.
  virtual void fail(const std::string& message) = 0;

  virtual Name qNewName(const std::string& base) = 0;
  // An error report makes the enclosing `recover` run its handler; a warning does not.
  virtual void qReport(bool isError, const std::string& message) = 0;
  // Runs `main`; if it fails, or reports an error, discards its reports and runs `handler`.
  virtual void qRecover(const std::function<void()>& handler, const std::function<void()>& main) = 0;
  // Looks a name up in the type name space (true) or the value name space (false).
  virtual Maybe<Name> qLookupName(bool typeNameSpace, const std::string& text) = 0;
  virtual Info qReify(const Name& name) = 0;
  // The declared fixity, nothing when the name declares none; fails when the name is unknown.
  virtual Maybe<Fixity> qReifyFixity(const Name& name) = 0;
  // The type of a value, or the kind of a type constructor.
  virtual Type qReifyType(const Name& name) = 0;
  // The instances of a class or family whose heads match the argument types.
  virtual std::vector<Dec> qReifyInstances(const Name& name, const std::vector<Type>& arguments) = 0;
  virtual std::vector<Role> qReifyRoles(const Name& name) = 0;
  // The annotations of the target whose value has the given type.
  virtual std::vector<std::any> qReifyAnnotations(const AnnLookup& target, std::type_index type) = 0;
  virtual ModuleInfo qReifyModule(const Module& module) = 0;
  virtual std::vector<DecidedStrictness> qReifyConStrictness(const Name& constructor) = 0;
  virtual Loc qLocation() = 0;
  virtual void qRunIO(const std::function<void()>& io) = 0;
  virtual std::string qGetPackageRoot() = 0;
  virtual void qAddDependentFile(const std::string& path) = 0;
  // A path for a new temporary file with the given suffix.
  virtual std::string qAddTempFile(const std::string& suffix) = 0;
  virtual void qAddTopDecls(const std::vector<Dec>& declarations) = 0;
  virtual void qAddForeignFilePath(ForeignSrcLang language, const std::string& path) = 0;
  virtual void qAddModFinalizer(const Q<Unit>& finalizer) = 0;
  virtual void qAddCorePlugin(const std::string& plugin) = 0;
  // State kept per type for the whole compilation.
  virtual Maybe<std::any> qGetQ(std::type_index type) = 0;
  virtual void qPutQ(std::type_index type, std::any value) = 0;
  virtual bool qIsExtEnabled(const Extension& extension) = 0;
  virtual std::vector<Extension> qExtsEnabled() = 0;
  virtual void qPutDoc(const DocLoc& where, const std::string& text) = 0;
  virtual Maybe<std::string> qGetDoc(const DocLoc& where) = 0;

  // A `Quasi` is a `Quote` through its own fresh names.
  Name newName(const std::string& base) final { return qNewName(base); }
};

// The record of four parsers that a quasi-quotation calls, by where it stands: as an
// expression, a pattern, a type or declarations. Each gets the quoted text.
struct QuasiQuoter {
  std::function<Q<Exp>(const std::string&)> quoteExp;
  std::function<Q<Pat>(const std::string&)> quotePat;
  std::function<Q<Type>(const std::string&)> quoteType;
  std::function<Q<std::vector<Dec>>(const std::string&)> quoteDec;
};

// ---------------------------------------------------------------------------------------------
// The operations as actions, under the host's names.

Action<Quote, Name> newName(std::string base);

// Fails with `message`: reported by the `Quasi` object, then `Failure` is thrown.
[[noreturn]] void failWith(Quasi& on, const std::string& message);

template <class T>
Q<T> fail(std::string message) {
  return Q<T>([message = std::move(message)](Quasi& on) -> T { failWith(on, message); });
}

Q<Unit> report(bool isError, std::string message);
Q<Unit> reportError(std::string message);
Q<Unit> reportWarning(std::string message);

// Runs `main`; when it fails (or reports an error), runs `handler` instead.
template <class T>
Q<T> recover(Q<T> handler, Q<T> main) {
  return Q<T>([handler = std::move(handler), main = std::move(main)](Quasi& on) {
    std::optional<T> result;
    on.qRecover([&] { result.emplace(handler.run(on)); }, [&] { result.emplace(main.run(on)); });
    if (!result) raise("recover: the compile-time interface ran neither the action nor its handler");
    return std::move(*result);
  });
}

Q<Maybe<Name>> lookupTypeName(std::string text);
Q<Maybe<Name>> lookupValueName(std::string text);
Q<Info> reify(Name name);
Q<Maybe<Fixity>> reifyFixity(Name name);
Q<Type> reifyType(Name name);
Q<std::vector<Dec>> reifyInstances(Name name, std::vector<Type> arguments);
Q<std::vector<Role>> reifyRoles(Name name);
Q<ModuleInfo> reifyModule(Module module);
Q<std::vector<DecidedStrictness>> reifyConStrictness(Name constructor);
Q<Loc> location();
Q<std::string> getPackageRoot();
Q<Unit> addDependentFile(std::string path);
Q<std::string> addTempFile(std::string suffix);
Q<Unit> addTopDecls(std::vector<Dec> declarations);
Q<Unit> addForeignFilePath(ForeignSrcLang language, std::string path);
Q<Unit> addModFinalizer(Q<Unit> finalizer);
Q<Unit> addCorePlugin(std::string plugin);
Q<bool> isExtEnabled(Extension extension);
Q<std::vector<Extension>> extsEnabled();
Q<Unit> putDoc(DocLoc where, std::string text);
Q<Maybe<std::string>> getDoc(DocLoc where);

// The annotations of `target` that are values of type A.
template <class A>
Q<std::vector<A>> reifyAnnotations(AnnLookup target) {
  return Q<std::vector<A>>([target = std::move(target)](Quasi& on) {
    std::vector<A> values;
    for (const std::any& value : on.qReifyAnnotations(target, typeid(A))) values.push_back(std::any_cast<A>(value));
    return values;
  });
}

// The state kept for type A, if any was put.
template <class A>
Q<Maybe<A>> getQ() {
  return Q<Maybe<A>>([](Quasi& on) -> Maybe<A> {
    Maybe<std::any> value = on.qGetQ(typeid(A));
    if (!value) return Nothing;
    return std::any_cast<A>(*value);
  });
}

template <class A>
Q<Unit> putQ(A value) {
  return Q<Unit>([value = std::move(value)](Quasi& on) {
    on.qPutQ(typeid(A), value);
    return unit;
  });
}

namespace detail {
// The result of `io()`, or the unit value for an action that returns nothing.
template <class F>
auto resultOrUnit(F& io) {
  if constexpr (std::is_void_v<std::invoke_result_t<F&>>) {
    io();
    return unit;
  } else {
    return io();
  }
}

// Runs `io` through an operation that takes it type-erased, and gives back its result.
template <class F, class Runner>
auto runErased(F& io, const Runner& runner) {
  std::optional<decltype(resultOrUnit(io))> result;
  runner([&] { result.emplace(resultOrUnit(io)); });
  if (!result) raise("runIO: the compile-time interface did not run the action");
  return std::move(*result);
}
}  // namespace detail

// Runs an input/output action at compile time and yields its result (the unit value for an
// action that returns nothing).
template <class F>
auto runIO(F io) {
  using R = decltype(detail::resultOrUnit(io));
  return Q<R>([io = std::move(io)](Quasi& on) mutable {
    return detail::runErased(io, [&](const std::function<void()>& erased) { on.qRunIO(erased); });
  });
}

template <class F>
auto liftIO(F io) {
  using R = decltype(detail::resultOrUnit(io));
  return Q<R>([io = std::move(io)](Quasi& on) mutable {
    return detail::runErased(io, [&](const std::function<void()>& erased) { on.liftIO(erased); });
  });
}

}  // namespace platform::th

template <class Interface, class T>
struct platform::TagOfImpl<platform::th::Action<Interface, T>> {
  using type = platform::th::Action_<Interface>;
};
