// Declshape.Datatype.TyVarBndr: one vocabulary for the type-variable binders of the syntax tree
// (`platform::th::TyVarBndr<Flag>`, a `PlainTV` or a `KindedTV`), whatever their flag type.
//
// Flags in use: `platform::Unit` on the binders of declarations (which also stands for the
// visibility of a declaration binder: required and invisible binders carry the same unit value)
// and `platform::th::Specificity` on the binders of a `forall`.
//
// Guarantees callers rely on:
// - Nothing here fails or runs an effect of its own; the traversals and monadic mappers run only
//   the caller's actions.
// - A result keeps every field the operation does not mention, sharing its handle.
// - A `PlainTV` never has a kind function applied to it or a kind action run on it: `mapTVKind`,
//   `traverseTVKind` and `mapMTVKind` give it back unchanged (in the caller's context where
//   there is one), and `mapTV`, `traverseTV`, `mapMTV` ignore their kind function for it.
// - Fields are evaluated values: builders and mappers apply the caller's functions at the call.
//   `mapTV`, `traverseTV` and `mapMTV` call them name first, flag second, kind last, and their
//   effects run in that order; the result binder is built after the last effect.
// - `tvKind` of a `PlainTV` is the star kind, one shared `StarT` node.
//
// The traversals take the caller's applicative (or functor, or monad) as a tag, first template
// argument; it may be left out where the type of the actions settles it:
//   traverseTVKind(resolveKind, binder)            // the actions' own applicative
//   traverseTVKind<Action_<Quasi>>(resolve, b)     // the same, named
#pragma once

#include <utility>
#include <variant>
#include <vector>

#include "platform/Interfaces/Applicative.hpp"
#include "platform/Interfaces/Functor.hpp"
#include "platform/Interfaces/Monad.hpp"
#include "platform/TH/Name.hpp"
#include "platform/TH/Syntax.hpp"
#include "platform/Folds/Traversable.hpp"
#include "platform/Unit.hpp"

namespace Declshape::Datatype::TyVarBndr {

namespace th = platform::th;
using platform::Unit;
using platform::unit;
using th::Kind;
using th::KindedTV;
using th::Name;
using th::PlainTV;
using th::Specificity;

namespace detail {
// The star kind handed out for every `PlainTV`: one node, made on first use.
const Kind& sharedStarKind();
}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Builders

template <class Flag>
th::TyVarBndr<Flag> plainTVFlag(Name name, Flag flag) {
  return PlainTV<Flag>{std::move(name), std::move(flag)};
}
template <class Flag>
th::TyVarBndr<Flag> kindedTVFlag(Name name, Flag flag, Kind kind) {
  return KindedTV<Flag>{std::move(name), std::move(flag), std::move(kind)};
}

th::TyVarBndr<Specificity> plainTVInferred(Name name);
th::TyVarBndr<Specificity> plainTVSpecified(Name name);
th::TyVarBndr<Unit> plainTVInvis(Name name);
th::TyVarBndr<Specificity> kindedTVInferred(Name name, Kind kind);
th::TyVarBndr<Specificity> kindedTVSpecified(Name name, Kind kind);
th::TyVarBndr<Unit> kindedTVInvis(Name name, Kind kind);

// With the unit visibility flag a required binder is an invisible one: the same operations.
inline constexpr auto plainTVReq = plainTVInvis;
inline constexpr auto kindedTVReq = kindedTVInvis;

// ---------------------------------------------------------------------------------------------
// Accessors and eliminators

template <class Flag>
const Name& tvName(const th::TyVarBndr<Flag>& binder) {
  return std::visit([](const auto& b) -> const Name& { return b.name; }, binder);
}

template <class Flag>
const Flag& tvFlag(const th::TyVarBndr<Flag>& binder) {
  return std::visit([](const auto& b) -> const Flag& { return b.flag; }, binder);
}

// The kind of a `KindedTV`; the shared star kind for a `PlainTV`.
template <class Flag>
Kind tvKind(const th::TyVarBndr<Flag>& binder) {
  if (const auto* kinded = std::get_if<KindedTV<Flag>>(&binder)) return kinded->kind;
  return detail::sharedStarKind();
}

// plain(name) or kinded(name, kind); the flag is ignored.
template <class Plain, class Kinded, class Flag>
auto elimTV(Plain plain, Kinded kinded, const th::TyVarBndr<Flag>& binder) {
  if (const auto* kindedBinder = std::get_if<KindedTV<Flag>>(&binder)) return kinded(kindedBinder->name, kindedBinder->kind);
  const auto& plainBinder = std::get<PlainTV<Flag>>(binder);
  return plain(plainBinder.name);
}

// plain(name, flag) or kinded(name, flag, kind).
template <class Plain, class Kinded, class Flag>
auto elimTVFlag(Plain plain, Kinded kinded, const th::TyVarBndr<Flag>& binder) {
  if (const auto* kindedBinder = std::get_if<KindedTV<Flag>>(&binder)) {
    return kinded(kindedBinder->name, kindedBinder->flag, kindedBinder->kind);
  }
  const auto& plainBinder = std::get<PlainTV<Flag>>(binder);
  return plain(plainBinder.name, plainBinder.flag);
}

// ---------------------------------------------------------------------------------------------
// Pure mappers

// Every present field mapped; the flag type may change.
template <class OnName, class OnFlag, class OnKind, class Flag>
auto mapTV(OnName onName, OnFlag onFlag, OnKind onKind, const th::TyVarBndr<Flag>& binder) {
  using NewFlag = platform::ResultOf<OnFlag, Flag>;
  return elimTVFlag(
      [&](const Name& name, const Flag& flag) {
        Name newName = onName(name);
        return plainTVFlag<NewFlag>(std::move(newName), onFlag(flag));
      },
      [&](const Name& name, const Flag& flag, const Kind& kind) {
        Name newName = onName(name);
        NewFlag newFlag = onFlag(flag);
        return kindedTVFlag<NewFlag>(std::move(newName), std::move(newFlag), onKind(kind));
      },
      binder);
}

template <class OnName, class Flag>
th::TyVarBndr<Flag> mapTVName(OnName onName, const th::TyVarBndr<Flag>& binder) {
  return elimTVFlag([&](const Name& name, const Flag& flag) { return plainTVFlag<Flag>(onName(name), flag); },
                    [&](const Name& name, const Flag& flag, const Kind& kind) {
                      return kindedTVFlag<Flag>(onName(name), flag, kind);
                    },
                    binder);
}

// The functor map over a binder's flag.
template <class OnFlag, class Flag>
auto mapTVFlag(OnFlag onFlag, const th::TyVarBndr<Flag>& binder) {
  using NewFlag = platform::ResultOf<OnFlag, Flag>;
  return elimTVFlag([&](const Name& name, const Flag& flag) { return plainTVFlag<NewFlag>(name, onFlag(flag)); },
                    [&](const Name& name, const Flag& flag, const Kind& kind) {
                      return kindedTVFlag<NewFlag>(name, onFlag(flag), kind);
                    },
                    binder);
}

// A `KindedTV` with its kind mapped; a `PlainTV` comes back as it is.
template <class OnKind, class Flag>
th::TyVarBndr<Flag> mapTVKind(OnKind onKind, const th::TyVarBndr<Flag>& binder) {
  const auto* kinded = std::get_if<KindedTV<Flag>>(&binder);
  if (kinded == nullptr) return binder;
  return kindedTVFlag<Flag>(kinded->name, kinded->flag, onKind(kinded->kind));
}

// The binders in order, each with its flag replaced by `newFlag`.
template <class NewFlag, class Flag>
std::vector<th::TyVarBndr<NewFlag>> changeTVFlags(const NewFlag& newFlag, const std::vector<th::TyVarBndr<Flag>>& binders) {
  std::vector<th::TyVarBndr<NewFlag>> changed;
  changed.reserve(binders.size());
  for (const auto& binder : binders) changed.push_back(mapTVFlag([&](const Flag&) { return newFlag; }, binder));
  return changed;
}

// ---------------------------------------------------------------------------------------------
// Applicative traversals. `Tag` is the caller's applicative (a functor for `traverseTVName`);
// `void` takes it from the type of the actions.

template <class Tag = void, class OnName, class OnFlag, class OnKind, class Flag>
auto traverseTV(OnName onName, OnFlag onFlag, OnKind onKind, const th::TyVarBndr<Flag>& binder) {
  using FlagAction = platform::ResultOf<OnFlag, Flag>;
  using F = platform::GivenOrTagOf<Tag, FlagAction>;
  using NewFlag = platform::Arg<F, FlagAction>;
  using Result = platform::Ap<F, th::TyVarBndr<NewFlag>>;
  using Applicative = platform::Applicative<F>;
  return elimTVFlag(
      [&](const Name& name, const Flag& flag) -> Result {
        auto nameAction = onName(name);
        auto flagAction = onFlag(flag);
        return Applicative::liftA2(
            [](const Name& n, const NewFlag& f) { return plainTVFlag<NewFlag>(n, f); }, nameAction, flagAction);
      },
      [&](const Name& name, const Flag& flag, const Kind& kind) -> Result {
        auto nameAction = onName(name);
        auto flagAction = onFlag(flag);
        auto kindAction = onKind(kind);
        auto build = Applicative::liftA2(
            [](const Name& n, const NewFlag& f) {
              return [n, f](const Kind& k) { return kindedTVFlag<NewFlag>(n, f, k); };
            },
            nameAction, flagAction);
        return Applicative::ap(build, kindAction);
      },
      binder);
}

template <class Tag = void, class OnName, class Flag>
auto traverseTVName(OnName onName, const th::TyVarBndr<Flag>& binder) {
  using NameAction = platform::ResultOf<OnName, Name>;
  using F = platform::GivenOrTagOf<Tag, NameAction>;
  return platform::Functor<F>::fmap(
      [binder](const Name& newName) { return mapTVName([&](const Name&) { return newName; }, binder); },
      onName(tvName(binder)));
}

// Only the applicative's functor superclass is used.
template <class Tag = void, class OnFlag, class Flag>
auto traverseTVFlag(OnFlag onFlag, const th::TyVarBndr<Flag>& binder) {
  using FlagAction = platform::ResultOf<OnFlag, Flag>;
  using F = platform::GivenOrTagOf<Tag, FlagAction>;
  using NewFlag = platform::Arg<F, FlagAction>;
  return platform::Applicative<F>::Functor::fmap(
      [binder](const NewFlag& newFlag) { return mapTVFlag([&](const Flag&) { return newFlag; }, binder); },
      onFlag(tvFlag(binder)));
}

template <class Tag = void, class OnKind, class Flag>
auto traverseTVKind(OnKind onKind, const th::TyVarBndr<Flag>& binder) {
  using KindAction = platform::ResultOf<OnKind, Kind>;
  using F = platform::GivenOrTagOf<Tag, KindAction>;
  using Applicative = platform::Applicative<F>;
  const auto* kinded = std::get_if<KindedTV<Flag>>(&binder);
  if (kinded == nullptr) return Applicative::pure(binder);
  return Applicative::Functor::fmap(
      [name = kinded->name, flag = kinded->flag](const Kind& k) { return kindedTVFlag<Flag>(name, flag, k); },
      onKind(kinded->kind));
}

// ---------------------------------------------------------------------------------------------
// Monadic mappers. `Tag` is the caller's monad; `void` takes it from the type of the actions.
// Each action is made (the caller's function called) when the one before it has run.

template <class Tag = void, class OnName, class OnFlag, class OnKind, class Flag>
auto mapMTV(OnName onName, OnFlag onFlag, OnKind onKind, const th::TyVarBndr<Flag>& binder) {
  using NameAction = platform::ResultOf<OnName, Name>;
  using M = platform::GivenOrTagOf<Tag, NameAction>;
  using NewFlag = platform::Arg<M, platform::ResultOf<OnFlag, Flag>>;
  using Monad = platform::Monad<M>;
  return Monad::bind(onName(tvName(binder)), [=](const Name& newName) {
    return Monad::bind(onFlag(tvFlag(binder)), [=](const NewFlag& newFlag) {
      using Result = platform::Ap<M, th::TyVarBndr<NewFlag>>;
      const auto* kinded = std::get_if<KindedTV<Flag>>(&binder);
      if (kinded == nullptr) return Result(Monad::return_(plainTVFlag<NewFlag>(newName, newFlag)));
      return Result(Monad::bind(onKind(kinded->kind), [=](const Kind& newKind) {
        return Monad::return_(kindedTVFlag<NewFlag>(newName, newFlag, newKind));
      }));
    });
  });
}

template <class Tag = void, class OnName, class Flag>
auto mapMTVName(OnName onName, const th::TyVarBndr<Flag>& binder) {
  using NameAction = platform::ResultOf<OnName, Name>;
  using Monad = platform::Monad<platform::GivenOrTagOf<Tag, NameAction>>;
  return Monad::bind(onName(tvName(binder)), [binder](const Name& newName) {
    return Monad::return_(mapTVName([&](const Name&) { return newName; }, binder));
  });
}

template <class Tag = void, class OnFlag, class Flag>
auto mapMTVFlag(OnFlag onFlag, const th::TyVarBndr<Flag>& binder) {
  using FlagAction = platform::ResultOf<OnFlag, Flag>;
  using M = platform::GivenOrTagOf<Tag, FlagAction>;
  using NewFlag = platform::Arg<M, FlagAction>;
  using Monad = platform::Monad<M>;
  return Monad::bind(onFlag(tvFlag(binder)), [binder](const NewFlag& newFlag) {
    return Monad::return_(mapTVFlag([&](const Flag&) { return newFlag; }, binder));
  });
}

template <class Tag = void, class OnKind, class Flag>
auto mapMTVKind(OnKind onKind, const th::TyVarBndr<Flag>& binder) {
  using KindAction = platform::ResultOf<OnKind, Kind>;
  using Monad = platform::Monad<platform::GivenOrTagOf<Tag, KindAction>>;
  using Result = decltype(Monad::return_(binder));
  const auto* kinded = std::get_if<KindedTV<Flag>>(&binder);
  if (kinded == nullptr) return Result(Monad::return_(binder));
  return Result(Monad::bind(onKind(kinded->kind), [name = kinded->name, flag = kinded->flag](const Kind& k) {
    return Monad::return_(kindedTVFlag<Flag>(name, flag, k));
  }));
}

// ---------------------------------------------------------------------------------------------
// Default flags: `DefaultBndrFlag<Flag>::defaultBndrFlag()` is the flag a binder gets when the
// caller names none (the unit value; `SpecifiedSpec` under `forall`).

template <class Flag>
struct DefaultBndrFlag;

template <class Flag>
concept IsDefaultBndrFlag = requires { sizeof(DefaultBndrFlag<Flag>); };

template <>
struct DefaultBndrFlag<Unit> {
  static constexpr Unit defaultBndrFlag() noexcept { return unit; }
};
template <>
struct DefaultBndrFlag<Specificity> {
  static constexpr Specificity defaultBndrFlag() noexcept { return th::SpecifiedSpec; }
};

// ---------------------------------------------------------------------------------------------
// Visibility of declaration binders, over the unit flag.

inline constexpr Unit bndrReq = unit;
inline constexpr Unit bndrInvis = unit;

// Matches every flag (a binder with the unit flag is always a required binder), and builds it.
struct BndrReq {
  static constexpr bool match(Unit) noexcept { return true; }
  static constexpr Unit build() noexcept { return unit; }
};

// Matches no flag, so matching falls through to the next alternative; it cannot build.
struct BndrInvis {
  static constexpr bool match(Unit) noexcept { return false; }
};

}  // namespace Declshape::Datatype::TyVarBndr
