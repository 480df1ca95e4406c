// Declaration-building shims and the views that take constraints apart.
#include <string>
#include <utility>
#include <vector>

#include "Declshape/Datatype.hpp"
#include "Declshape/Datatype/Internal.hpp"
#include "platform/TH/Lib.hpp"

namespace Declshape::Datatype {

namespace {

// One clause without strategy deriving the classes in order; nothing for no classes.
std::vector<Q<th::DerivClause>> derivingClauses(const std::vector<Name>& classes) {
  // No classes gives no clause at all, rather than a clause with an empty class list.
  if (classes.empty()) return {};
  Cxt predicates;
  predicates.reserve(classes.size());
  for (const Name& name : classes) predicates.push_back(th::ConT{name});
  return {Q<th::DerivClause>::pure(th::DerivClause{Nothing, std::move(predicates)})};
}

}  // namespace

// The classes in `derived` share a single deriving clause, in the order given and with duplicates
// kept.
Q<th::Dec> dataDCompat(Q<Cxt> context, Name name, std::vector<th::TyVarBndr<Unit>> binders,
                       std::vector<Q<th::Con>> constructors, std::vector<Name> derived) {
  return th::dataD(std::move(context), std::move(name), std::move(binders), Nothing, std::move(constructors),
                   derivingClauses(derived));
}

Q<th::Dec> newtypeDCompat(Q<Cxt> context, Name name, std::vector<th::TyVarBndr<Unit>> binders,
                          Q<th::Con> constructor, std::vector<Name> derived) {
  return th::newtypeD(std::move(context), std::move(name), std::move(binders), Nothing, std::move(constructor),
                      derivingClauses(derived));
}

// The parts run only when the result is run, in a fixed order: binders, arguments left to right,
// right-hand side. Names the actions draw from `quasi` therefore come in that order.
Q<th::Dec> tySynInstDCompat(Name family, Maybe<std::vector<Q<th::TyVarBndr<Unit>>>> binders,
                            std::vector<Q<Type>> arguments, Q<Type> rhs) {
  return Q<th::Dec>([family = std::move(family), binders = std::move(binders), arguments = std::move(arguments),
                     rhs = std::move(rhs)](th::Quasi& quasi) -> th::Dec {
    Maybe<std::vector<th::TyVarBndr<Unit>>> built;
    // Absent binders stay Nothing, which is kept distinct from a present but empty list.
    if (binders) built = th::sequenceQ(*binders).run(quasi);
    Type lhs = th::ConT{family};
    // The arguments nest to the left: family F with arguments a and b gives `AppT{AppT{F, a}, b}`,
    // and without arguments the left side is the bare family name.
    for (const Q<Type>& argument : arguments) lhs = th::AppT{std::move(lhs), argument.run(quasi)};
    Type right = rhs.run(quasi);
    return th::TySynInstD{th::TySynEqn{std::move(built), std::move(lhs), std::move(right)}};
  });
}

Maybe<Q<th::Dec>> pragLineDCompat(Int line, std::string file) {
  return Q<th::Dec>::pure(th::PragmaD{th::LineP{line, std::move(file)}});
}

// Builds the prefix form `AppT{AppT{ArrowT, from}, to}`, the shape `splitFunctionType` takes
// apart.
Kind arrowKCompat(Kind from, Kind to) { return th::AppT{th::AppT{th::ArrowT{}, std::move(from)}, std::move(to)}; }

Pred equalPred(Type left, Type right) {
  return th::AppT{th::AppT{th::EqualityT{}, std::move(left)}, std::move(right)};
}

Pred classPred(Name className, const std::vector<Type>& arguments) {
  return applyTypeHead(th::ConT{std::move(className)}, arguments);
}

// For `AppT{AppT{EqualityT, a}, b}` the outer node holds b and the inner one a, hence the order of
// the pair. Infix and parenthesized forms are not looked into and give Nothing.
Maybe<std::pair<Type, Type>> asEqualPred(const Pred& predicate) {
  const auto* outer = predicate.get_if<th::AppT>();
  const auto* inner = outer != nullptr ? outer->function.get_if<th::AppT>() : nullptr;
  if (inner == nullptr) return Nothing;
  const Type& head = inner->function;
  const auto* con = head.get_if<th::ConT>();
  // Equality has two spellings, the dedicated `EqualityT` node and a constructor with the name
  // from `eqTypeName`; both must be accepted.
  if (!head.is<th::EqualityT>() && (con == nullptr || con->name != Internal::eqTypeName())) return Nothing;
  return std::pair{inner->argument, outer->argument};
}

Maybe<ClassPredView> asClassPred(const Pred& predicate) {
  TypeApplicationSplit split = splitTypeApplication(predicate);
  const auto* con = split.head.get_if<th::ConT>();
  // Equality is turned away under both spellings, `EqualityT` not being a `ConT`, so a predicate
  // seen by `asEqualPred` is not also reported as a class.
  if (con == nullptr || con->name == Internal::eqTypeName()) return Nothing;
  return ClassPredView{con->name, detail::visibleArguments(split.arguments)};
}

namespace Internal {

// The name is built on the first call and lives until the program ends, so callers may hold the
// reference.
const Name& eqTypeName() {
  static const Name name = th::mkNameG_tc("platform", "platform.Prim", "~");
  return name;
}

}  // namespace Internal

}  // namespace Declshape::Datatype
