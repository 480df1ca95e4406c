// Data.Duomorph.TH: the compile-time generator of `Bifunctor`, `Bifoldable` and `Bitraversable`
// instances for user data types.
//
// Sections, in order:
// - Options: what callers pass to the generator (`Options`, `defaultOptions`).
// - Classes and methods: `BiClass`, `BiFun` and their tables (`classMethods`, `methodClass`,
//   `methodName`, `methodFunctionForArity`), and the failure for a type variable out of place.
// - The instance head: `buildInstanceHead`, which decides whether an instance can exist for a
//   data type and gives its context and head.
// - Method bodies: `makeBiFunForCons`, the lambda expression implementing one method.
// - Entry points: the derive operations (one instance declaration) and the make operations (one
//   expression), each with and without `Options`.
//
// Every name these tables give is a quoted global name of Data/Duomorph/TH/Internal.hpp. Every
// failure is the compile-time monad's `fail` (a `th::Failure` from the caller's `Quasi`), with
// the texts given below; quoted names in messages stand between two U+2018 marks.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Data/Duomorph/TH/Internal.hpp"
#include "Declshape/Datatype.hpp"
#include "platform/Reflection/Declaration.hpp"
#include "platform/Reflection/Derive.hpp"
#include "platform/Int.hpp"
#include "platform/TH/Name.hpp"
#include "platform/TH/Quasi.hpp"
#include "platform/TH/Syntax.hpp"

namespace Data::Duomorph::TH {

namespace th = platform::th;
using platform::Int;
using th::Cxt;
using th::Dec;
using th::Exp;
using th::Name;
using th::Q;
using th::Type;

// =============================================================================================
// Options

// Consulted only for a data type without constructors: when `emptyCaseBehavior` is true the
// generated method body is an empty case over the value, otherwise it forces the value before
// calling the error function. The instance head, its checks and composed expressions ignore it.
//
// Equality and ordering are the flag's (false first). Prints as
// "Options {emptyCaseBehavior = False}", in parentheses from precedence 11; reads that form at
// precedence 11 or less, in up to maxRedundantParens pairs of parentheses.
struct Options {
  bool emptyCaseBehavior;
  friend auto operator<=>(const Options&, const Options&) = default;
};

inline constexpr Options defaultOptions{false};

// =============================================================================================
// Classes and methods

// The interface of an instance being derived.
enum class BiClass : std::uint8_t { Bifunctor, Bifoldable, Bitraversable };
using enum BiClass;

// One method of those interfaces.
enum class BiFun : std::uint8_t { Bimap, Bifoldr, BifoldMap, Bitraverse };
using enum BiFun;

// The class's name as the instance head names it (`bifunctorTypeName` …).
const Name& classTypeName(BiClass biClass);

// The methods a derived instance defines, in declaration order: `Bimap` for `Bifunctor`,
// `Bifoldr` then `BifoldMap` for `Bifoldable`, `Bitraverse` for `Bitraversable`. Every other
// method is left to the interface's defaults.
std::vector<BiFun> classMethods(BiClass biClass);

// The class a method belongs to.
BiClass methodClass(BiFun method);

// The method's own name (`bimapValName` …).
const Name& methodName(BiFun method);

// The function generated code applies to a field whose type constructor takes the last type
// variables in its last `arity` arguments: the one-parameter method (`fmap`, `foldr`, `foldMap`,
// `traverse`) for 1, the method itself for 2. Any other arity raises `ErrorCall`
// "Unsupported arity: N" with the site of the raise in its call stack.
const Name& methodFunctionForArity(BiFun method, Int arity);

// The text of the failure for a constructor that uses one of the last two type variables
// elsewhere than in the last two arguments of a data type.
std::string outOfPlaceTypeVariableMessage(const Name& constructor);

// Fails with that text.
template <class T>
Q<T> outOfPlaceTypeVariableError(const Name& constructor) {
  return th::fail<T>(outOfPlaceTypeVariableMessage(constructor));
}

// =============================================================================================
// The instance head

// The instance's context and head (the class applied to the data type's name and all its
// instance types but the last two), for a data type with the given name, declared context,
// instance types and variant. Runs, in this order, stopping at the first failure:
// 1. expands the type synonyms of each instance type, first to last (`resolveTypeSynonyms`);
// 2. fails with the kind message unless there are two instance types or more and the last two
//    have kind `*` or a kind variable;
// 3. replaces those kind variables by `*` in every expanded type;
// 4. fails with the kind message unless the last two are then variables of kind `*`;
// 5. fails for a `type data` declaration;
// 6. gives each remaining variable of kind * -> * the one-parameter class, and each of kind
//    * -> * -> * (kind variables allowed among the parts) the two-parameter class;
// 7. builds the head from the instance types as written, kind variables replaced by `*` and,
//    except for a data family instance, one outer signature removed;
// 8. fails with the data-context message if the declared context mentions a variable of the
//    last two types;
// 9. fails with the eta message unless the last two are distinct variables that no remaining
//    type mentions.
// Messages (C the class, T the data type's base name, H the head printed by `pprint`):
//   "Cannot derive well-kinded instance of form ‘C (T ...)‘\n\tClass C expects an argument of
//    kind * -> * -> *"
//   "Cannot derive instance for ‘T‘, which is a ‘type data‘ declaration"
//   "Can't make a derived instance of ‘H‘:\n\tData type ‘T‘ must not have a class context
//    involving the last type argument(s)"
//   "Cannot eta-reduce to an instance of form \n\tinstance (...) => H"
Q<std::pair<Cxt, Type>> buildInstanceHead(BiClass biClass, Name name, Cxt context, std::vector<Type> instanceTypes,
                                          Declshape::Datatype::DatatypeVariant variant);

// =============================================================================================
// Method bodies

// The lambda implementing `method` for a data type with the given name, instance types and
// constructors:
//   \f g value -> bimapConst BODY f g value      (bifoldMapConst, bitraverseConst alike)
//   \f g z value -> bifoldrConst BODY f g z value
// f handles the penultimate instance type and g the last (each must be a type variable, under
// any signatures; otherwise `ErrorCall` "Not a type variable!" is raised when the first
// constructor is reached). BODY is, in this order of choice:
// - when the type's last two roles are phantom: `coerce value` (Bimap), `pure (coerce value)`
//   (Bitraverse), `z` (Bifoldr), `mempty` (BifoldMap);
// - without constructors: `case value of {}` when `emptyCaseBehavior` is set, otherwise
//   `seq value (error "Void bimap")` (for Bitraverse both under `pure`, with "Void bitraverse");
//   `z` and `mempty` for the folds either way;
// - otherwise `case value of` one alternative per constructor, in order.
// Compile-time calls, in this order: fresh names "f", "g", "z", "value"; the roles of the type
// (`qReifyRoles`); then constructor by constructor the check below, the synonym resolution of
// all its field types, each field's walk, and the alternative's own names and handlers (for
// Bimap the "_arg" names before the field handlers; for the others the field handlers, then
// "_arg", then "b", then the right side). The first failure ends the generation:
//   "Constructor ‘K‘ must be truly polymorphic in the last argument(s) of the data type"
// (Bimap and Bitraverse only, for the first constructor whose context mentions one of the two
// variables), then the field failures of Data/Duomorph/TH/Internal.hpp.
Q<Exp> makeBiFunForCons(BiFun method, Options options, Name typeName, std::vector<Type> instanceTypes,
                        std::vector<Declshape::Datatype::ConstructorInfo> constructors);

// =============================================================================================
// Entry points
//
// Each takes any name `reifyDatatype` accepts for the data type (its type constructor, one of
// its constructors or record fields) and, in the Options forms, the options first; the others
// use `defaultOptions`. Each reifies the name (`reifyDatatype`), runs the head's checks
// (`buildInstanceHead`, for the class of the method) and then generates the method bodies, in
// this order; every failure of these steps is the action's, and nothing partial is returned.

// One instance declaration of the class, with no overlap annotation: the head's context and
// type, and one function declaration per method of `classMethods`, in that order, each one
// clause without patterns whose body is the method's lambda.
Q<std::vector<Dec>> deriveClassInstance(BiClass biClass, Options options, Name name);
Q<std::vector<Dec>> deriveBifunctor(Name name);
Q<std::vector<Dec>> deriveBifunctorOptions(Options options, Name name);
Q<std::vector<Dec>> deriveBifoldable(Name name);
Q<std::vector<Dec>> deriveBifoldableOptions(Options options, Name name);
Q<std::vector<Dec>> deriveBitraversable(Name name);
Q<std::vector<Dec>> deriveBitraversableOptions(Options options, Name name);

// The lambda the derived instance uses for the method; the head is built for its checks only.
Q<Exp> makeMethodExpression(BiFun method, Options options, Name name);
Q<Exp> makeBimap(Name name);
Q<Exp> makeBimapOptions(Options options, Name name);
Q<Exp> makeBifoldr(Name name);
Q<Exp> makeBifoldrOptions(Options options, Name name);
Q<Exp> makeBifoldMap(Name name);
Q<Exp> makeBifoldMapOptions(Options options, Name name);
Q<Exp> makeBitraverse(Name name);
Q<Exp> makeBitraverseOptions(Options options, Name name);

// Composed expressions, E(m) being the method's expression:
//   bifold       E(BifoldMap) id id
//   bisequenceA  E(Bitraverse) id id
//   bimapM       \f g -> unwrapMonad . E(Bitraverse) (WrapMonad . f) (WrapMonad . g)
//   bisequence   bimapM id id
//   bifoldl      \f g z t -> appEndo (getDual (E(BifoldMap) (Dual . (Endo . flip f))
//                                                 (Dual . (Endo . flip g)) t)) z
// bimapM makes its names "f", "g", and bifoldl "f", "g", "z", "t", before reifying the name.
Q<Exp> makeBifold(Name name);
Q<Exp> makeBifoldOptions(Options options, Name name);
Q<Exp> makeBifoldl(Name name);
Q<Exp> makeBifoldlOptions(Options options, Name name);
Q<Exp> makeBimapM(Name name);
Q<Exp> makeBimapMOptions(Options options, Name name);
Q<Exp> makeBisequenceA(Name name);
Q<Exp> makeBisequenceAOptions(Options options, Name name);
Q<Exp> makeBisequence(Name name);
Q<Exp> makeBisequenceOptions(Options options, Name name);

}  // namespace Data::Duomorph::TH

// `Options` as the one-field record it is, for its printed and read forms.
template <>
struct platform::Declaration<::Data::Duomorph::TH::Options> {
  static constexpr TypeName type{"duomorph", "Data.Duomorph.TH", "Options"};
  static constexpr auto constructors = std::tuple{record<::Data::Duomorph::TH::Options>(
      "Options", field("emptyCaseBehavior", &::Data::Duomorph::TH::Options::emptyCaseBehavior))};
  static constexpr bool newtype = true;
  static constexpr Instance instances = Instance::Eq | Instance::Ord | Instance::Show | Instance::Read;
};
