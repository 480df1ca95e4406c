// Quoteshim.Syntax: typed code under fixed names, and full compile-time code run in a monad
// that offers only fresh names.
//
// A quotation monad is an object implementing an interface I derived from `platform::th::Quote`,
// and a computation in it an `Action<I, T>` (platform/TH/Quasi.hpp); typed code over it is
// `Code<I, T>` (platform/TH/Code.hpp). Operations whose monad no argument names take it as the
// template parameter I, `Quote` by default: an action or code over `Quote` converts to one over
// any interface derived from it.
//
// Typed-code conversion: the record `IsCode<I, A, C>` turns C into `Code<I, A>` (`toCode`) and
// back (`fromCode`). Records here: C = `Code<I, A>` itself, and C = `Q<TExp<A>>` for I = `Quasi`;
// both are the identity both ways (the compiler checks that the action yields a `TExp<A>`).
//
// Quote and splice helpers: each calls the platform's operation named in its comment with the
// same arguments and adds nothing of its own.
//
// Quotation-only adapter: `unsafeQToQuote<I>(q)` runs a `Q<T>` in the quotation monad I, against a
// `QuoteToQuasiAdapter` over the object the resulting action runs on. There `qNewName` is that
// object's `newName`; each other operation of `Quasi`, and `fail` and `liftIO`, raises
// `platform::ErrorCall` "`unsafeQToQuote` does not support code that uses <name>" (through
// `qtqError`) when invoked, and only then. A computation that makes names and builds syntax runs
// unchanged; one that reports, recovers, reifies, fails or runs input/output stops there, and
// the effects it already had on the quotation object stay. `QuoteToQuasi<I, A>` (`QTQ`, `unQTQ`)
// is a computation of I seen as one of the adapter's monad; its functor, applicative and monad
// are those of I.
#pragma once

#include <any>
#include <concepts>
#include <functional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/Interfaces/Applicative.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Hkt.hpp"
#include "platform/Maybe.hpp"
#include "platform/Interfaces/Monad.hpp"
#include "platform/TH/ActionMonad.hpp"
#include "platform/TH/Code.hpp"
#include "platform/TH/Lift.hpp"
#include "platform/TH/Quasi.hpp"
#include "platform/TH/Syntax.hpp"
#include "platform/Unit.hpp"

namespace Quoteshim::Syntax {

// An interface of a quotation monad: it offers fresh names.
template <class I>
concept QuoteInterface = std::derived_from<I, platform::th::Quote>;

// ---------------------------------------------------------------------------------------------
// Typed-code conversion

// The record: static `toCode(C) -> Code<I, A>` and `fromCode(Code<I, A>) -> C`.
template <class I, class A, class C>
struct IsCode;

template <class I, class A, class C>
concept HasIsCode = requires { sizeof(IsCode<I, A, C>); };

// Typed code is typed code. (Nothing is asked of I: no operation of it is used.)
template <class I, class A>
struct IsCode<I, A, platform::th::Code<I, A>> {
  static platform::th::Code<I, A> toCode(platform::th::Code<I, A> code) { return code; }
  static platform::th::Code<I, A> fromCode(platform::th::Code<I, A> code) { return code; }
};

// A `Q` action yielding a typed expression of A is typed code over `Quasi` as it stands.
template <class A>
struct IsCode<platform::th::Quasi, A, platform::th::Q<platform::th::TExp<A>>> {
  static platform::th::Code<platform::th::Quasi, A> toCode(platform::th::Q<platform::th::TExp<A>> action) {
    return platform::th::liftCode(std::move(action));
  }
  static platform::th::Q<platform::th::TExp<A>> fromCode(const platform::th::Code<platform::th::Quasi, A>& code) {
    return platform::th::examineCode(code);
  }
};

// toCode<I, A>(c)
template <class I, class A, class C>
  requires HasIsCode<I, A, C>
platform::th::Code<I, A> toCode(const C& c) {
  return IsCode<I, A, C>::toCode(c);
}

// fromCode<C>(code)
template <class C, class I, class A>
  requires HasIsCode<I, A, C>
C fromCode(const platform::th::Code<I, A>& code) {
  return IsCode<I, A, C>::fromCode(code);
}

// ---------------------------------------------------------------------------------------------
// Quote helpers

// `lift`: the expression that rebuilds x.
template <QuoteInterface I = platform::th::Quote, platform::th::IsLift T>
platform::th::Action<I, platform::th::Exp> liftQuote(const T& x) {
  return platform::th::lift(x);
}

// `liftTyped`: the same expression as typed code.
template <QuoteInterface I = platform::th::Quote, platform::th::IsLift T>
platform::th::Code<I, T> liftTypedQuote(const T& x) {
  return platform::th::liftTyped(x);
}

// `liftString`: the string literal expression.
template <QuoteInterface I = platform::th::Quote>
platform::th::Action<I, platform::th::Exp> liftStringQuote(std::string s) {
  return platform::th::liftString(std::move(s));
}

// `unTypeQ`
template <QuoteInterface I, class T>
platform::th::Action<I, platform::th::Exp> unTypeQQuote(const platform::th::Action<I, platform::th::TExp<T>>& action) {
  return platform::th::unTypeQ(action);
}

// `unsafeTExpCoerce`: the expression taken as having type T, unchecked.
template <class T, QuoteInterface I>
platform::th::Action<I, platform::th::TExp<T>> unsafeTExpCoerceQuote(
    const platform::th::Action<I, platform::th::Exp>& action) {
  return platform::th::unsafeTExpCoerce<T>(action);
}

// ---------------------------------------------------------------------------------------------
// Splice helpers

// `bindCode`: runs `action`, then the typed code `next(result)`.
template <class I, class X, class F>
auto bindSplice(const platform::th::Action<I, X>& action, F next) {
  return platform::th::bindCode(action, std::move(next));
}

// `bindCode_`: runs `action`, drops its result, then runs `code`.
template <class I, class X, class T>
platform::th::Code<I, T> bindSplice_(const platform::th::Action<I, X>& action, const platform::th::Code<I, T>& code) {
  return platform::th::bindCode_(action, code);
}

// `examineCode`: the action inside typed code.
template <class I, class T>
platform::th::Action<I, platform::th::TExp<T>> examineSplice(const platform::th::Code<I, T>& code) {
  return platform::th::examineCode(code);
}

// `hoistCode`: typed code whose action is `transform` applied to the code's action, where
// `transform` maps an `Action<I, X>` to an `Action<J, X>` for every X. Only `transform` runs.
template <class F, class I, class T>
auto hoistSplice(F transform, const platform::th::Code<I, T>& code) {
  return platform::th::hoistCode(std::move(transform), code);
}

// `joinCode`: runs the action that yields typed code, then that code.
template <class I, class T>
platform::th::Code<I, T> joinSplice(const platform::th::Action<I, platform::th::Code<I, T>>& action) {
  return platform::th::joinCode(action);
}

// `liftCode`: typed code from an action yielding a typed expression.
template <class I, class T>
platform::th::Code<I, T> liftSplice(platform::th::Action<I, platform::th::TExp<T>> action) {
  return platform::th::liftCode(std::move(action));
}

// Typed code whose action has no effect and yields `typed` (the applicative's `pure`).
template <class I = platform::th::Quote, class T>
platform::th::Code<I, T> expToSplice(platform::th::TExp<T> typed) {
  return platform::th::liftCode(platform::Applicative<platform::th::Action_<I>>::pure(std::move(typed)));
}

// `unsafeCodeCoerce`: the expression taken as typed code of type T, unchecked.
template <class T, QuoteInterface I>
platform::th::Code<I, T> unsafeSpliceCoerce(const platform::th::Action<I, platform::th::Exp>& action) {
  return platform::th::unsafeCodeCoerce<T>(action);
}

// Runs `lift` of x, then returns its expression as a typed expression of T, unchecked.
template <QuoteInterface I = platform::th::Quote, platform::th::IsLift T>
platform::th::Code<I, T> liftTypedFromUntypedSplice(const T& x) {
  using Monad = platform::Monad<platform::th::Action_<I>>;
  return platform::th::liftCode(Monad::bind(liftQuote<I>(x), [](const platform::th::Exp& e) {
    return Monad::return_(platform::th::TExp<T>{e});
  }));
}

// `unTypeCode`: the untyped expression of typed code.
template <QuoteInterface I, class T>
platform::th::Action<I, platform::th::Exp> unTypeSplice(const platform::th::Code<I, T>& code) {
  return platform::th::unTypeCode(code);
}

// ---------------------------------------------------------------------------------------------
// Quotation-only adapter

// A computation of the quotation monad I, seen as one of the full compile-time interface. It
// adds nothing: `QTQ` and `unQTQ` change no value.
template <class I, class A>
struct QuoteToQuasi {
  using value_type = A;
  platform::th::Action<I, A> unQTQ;
};

template <class I, class A>
QuoteToQuasi<I, A> QTQ(platform::th::Action<I, A> action) {
  return QuoteToQuasi<I, A>{std::move(action)};
}

template <class I, class A>
platform::th::Action<I, A> unQTQ(const QuoteToQuasi<I, A>& wrapped) {
  return wrapped.unQTQ;
}

template <class I>
struct QuoteToQuasi_ {
  template <class A>
  using apply = QuoteToQuasi<I, A>;
  template <class FA>
  using arg = typename FA::value_type;
};

// Raises the adapter error for `name`: `platform::ErrorCall` with the message "`unsafeQToQuote`
// does not support code that uses " followed by `name`, and the one call site of this raise
// (function "error", package "quoteshim", module "Quoteshim.Syntax", this library's source file,
// line and column).
[[noreturn]] void qtqError(const std::string& name);

// The compile-time interface over a quotation object: `qNewName` is the object's `newName`, with
// the same text; every other operation, `fail` ("MonadFail.fail") and `liftIO` ("liftIO") call
// `qtqError` with their own name, without looking at their arguments: `fail`'s message is
// dropped, no action given to `liftIO`, `qRunIO`, `qRecover` or `qAddModFinalizer` runs.
// Building one raises nothing. The quotation object must outlive the adapter.
class QuoteToQuasiAdapter final : public platform::th::Quasi {
 public:
  explicit QuoteToQuasiAdapter(platform::th::Quote& quote) : quote_(quote) {}

  void liftIO(const std::function<void()>& io) override;
  void fail(const std::string& message) override;
  platform::th::Name qNewName(const std::string& base) override;
  void qReport(bool isError, const std::string& message) override;
  void qRecover(const std::function<void()>& handler, const std::function<void()>& main) override;
  platform::Maybe<platform::th::Name> qLookupName(bool typeNameSpace, const std::string& text) override;
  platform::th::Info qReify(const platform::th::Name& name) override;
  platform::Maybe<platform::th::Fixity> qReifyFixity(const platform::th::Name& name) override;
  platform::th::Type qReifyType(const platform::th::Name& name) override;
  std::vector<platform::th::Dec> qReifyInstances(const platform::th::Name& name,
                                                 const std::vector<platform::th::Type>& arguments) override;
  std::vector<platform::th::Role> qReifyRoles(const platform::th::Name& name) override;
  std::vector<std::any> qReifyAnnotations(const platform::th::AnnLookup& target, std::type_index type) override;
  platform::th::ModuleInfo qReifyModule(const platform::th::Module& module) override;
  std::vector<platform::th::DecidedStrictness> qReifyConStrictness(const platform::th::Name& constructor) override;
  platform::th::Loc qLocation() override;
  void qRunIO(const std::function<void()>& io) override;
  std::string qGetPackageRoot() override;
  void qAddDependentFile(const std::string& path) override;
  std::string qAddTempFile(const std::string& suffix) override;
  void qAddTopDecls(const std::vector<platform::th::Dec>& declarations) override;
  void qAddForeignFilePath(platform::th::ForeignSrcLang language, const std::string& path) override;
  void qAddModFinalizer(const platform::th::Q<platform::Unit>& finalizer) override;
  void qAddCorePlugin(const std::string& plugin) override;
  platform::Maybe<std::any> qGetQ(std::type_index type) override;
  void qPutQ(std::type_index type, std::any value) override;
  bool qIsExtEnabled(const platform::th::Extension& extension) override;
  std::vector<platform::th::Extension> qExtsEnabled() override;
  void qPutDoc(const platform::th::DocLoc& where, const std::string& text) override;
  platform::Maybe<std::string> qGetDoc(const platform::th::DocLoc& where) override;

 private:
  platform::th::Quote& quote_;
};

// The action of the quotation monad I that runs `action` against an adapter over the object it
// runs on (what the host's `unQTQ` of the computation run in the adapter is).
template <QuoteInterface I, class T>
platform::th::Action<I, T> unsafeQToQuote(platform::th::Q<T> action) {
  return platform::th::Action<I, T>([action = std::move(action)](I& on) {
    QuoteToQuasiAdapter adapter(on);
    return action.run(adapter);
  });
}

}  // namespace Quoteshim::Syntax

// The wrapper's functor, applicative and monad are those of the quotation monad inside.
template <class I, class A>
struct platform::TagOfImpl<Quoteshim::Syntax::QuoteToQuasi<I, A>> {
  using type = Quoteshim::Syntax::QuoteToQuasi_<I>;
};

template <class I>
struct platform::Functor<Quoteshim::Syntax::QuoteToQuasi_<I>> {
  template <class A>
  using Wrapped = Quoteshim::Syntax::QuoteToQuasi<I, A>;
  using Inner = platform::Functor<platform::th::Action_<I>>;

  template <class F, class A>
  static auto fmap(F f, const Wrapped<A>& m) {
    return Quoteshim::Syntax::QTQ(Inner::fmap(std::move(f), m.unQTQ));
  }
  template <class B, class A>
  static auto replace(const B& b, const Wrapped<A>& m) {
    return Quoteshim::Syntax::QTQ(Inner::replace(b, m.unQTQ));
  }
};

template <class I>
struct platform::Applicative<Quoteshim::Syntax::QuoteToQuasi_<I>> {
  using Functor = platform::Functor<Quoteshim::Syntax::QuoteToQuasi_<I>>;
  template <class A>
  using Wrapped = Quoteshim::Syntax::QuoteToQuasi<I, A>;
  using Inner = platform::Applicative<platform::th::Action_<I>>;

  template <class A>
  static auto pure(A a) {
    return Quoteshim::Syntax::QTQ(Inner::pure(std::move(a)));
  }
  template <class FF, class A>
  static auto ap(const Wrapped<FF>& functions, const Wrapped<A>& values) {
    return Quoteshim::Syntax::QTQ(Inner::ap(functions.unQTQ, values.unQTQ));
  }
  template <class F, class A, class B>
  static auto liftA2(F f, const Wrapped<A>& first, const Wrapped<B>& second) {
    return Quoteshim::Syntax::QTQ(Inner::liftA2(std::move(f), first.unQTQ, second.unQTQ));
  }
  template <class A, class B>
  static auto then(const Wrapped<A>& first, const Wrapped<B>& second) {
    return Quoteshim::Syntax::QTQ(Inner::then(first.unQTQ, second.unQTQ));
  }
  template <class A, class B>
  static auto before(const Wrapped<A>& first, const Wrapped<B>& second) {
    return Quoteshim::Syntax::QTQ(Inner::before(first.unQTQ, second.unQTQ));
  }
};

template <class I>
struct platform::Monad<Quoteshim::Syntax::QuoteToQuasi_<I>> {
  using Applicative = platform::Applicative<Quoteshim::Syntax::QuoteToQuasi_<I>>;
  template <class A>
  using Wrapped = Quoteshim::Syntax::QuoteToQuasi<I, A>;
  using Inner = platform::Monad<platform::th::Action_<I>>;

  template <class A, class F>
  static auto bind(const Wrapped<A>& m, F next) {
    return Quoteshim::Syntax::QTQ(Inner::bind(m.unQTQ, [next = std::move(next)](const A& a) { return next(a).unQTQ; }));
  }
  template <class A, class B>
  static auto then(const Wrapped<A>& first, const Wrapped<B>& second) {
    return Quoteshim::Syntax::QTQ(Inner::then(first.unQTQ, second.unQTQ));
  }
  template <class A>
  static auto return_(A a) {
    return Quoteshim::Syntax::QTQ(Inner::return_(std::move(a)));
  }
};
