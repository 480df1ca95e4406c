// Builders of constructors and declarations, and ways to watch actions, shared by the tests of
// the normalisers and of reification.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Support.hpp"
#include "platform/Error.hpp"
#include "testing/Errors.hpp"
#include "platform/TH/RecordingQuasi.hpp"

namespace platform::th {
// Supplies short builders for constructors and declarations, plus two ways to watch an action: its
// outcome as text and its recorded calls. The builders take plain strings and types and fill in
// the parts a test seldom varies, such as absent annotations. The printer here stands in the
// syntax tree's own namespace because GoogleTest finds it by argument-dependent lookup; elsewhere,
// failed comparisons would not show constructors as source text.
inline void PrintTo(const Con& constructor, std::ostream* os) { *os << pprint(constructor); }
}  // namespace platform::th

namespace declshape_test {

using th::Con;
using th::Dec;

// Typed as the variant rather than as the alternative, so it can be compared and stored without a
// conversion at each use.
inline const D::ConstructorVariant normal = D::NormalConstructor{};

// Fields without strictness annotations.
inline std::vector<D::FieldStrictness> lazyFields(std::size_t count) { return std::vector<D::FieldStrictness>(count, D::notStrictAnnot); }

// Without a second argument the field carries no annotation in the source, neither for unpacking
// nor for strictness.
inline th::BangType field(Type type, th::Bang bang = {th::NoSourceUnpackedness, th::NoSourceStrictness}) {
  return {bang, std::move(type)};
}
inline th::VarBangType recordField(const std::string& name, Type type,
                                   th::Bang bang = {th::NoSourceUnpackedness, th::NoSourceStrictness}) {
  return {n(name), bang, std::move(type)};
}

inline Con normalC(const std::string& name, std::vector<th::BangType> fields) {
  return th::NormalC{n(name), std::move(fields)};
}
inline Con recC(const std::string& name, std::vector<th::VarBangType> fields) { return th::RecC{n(name), std::move(fields)}; }
// Both operands are built without annotations; a test that needs one has to build the node itself.
inline Con infixC(Type left, const std::string& name, Type right) {
  return th::InfixC{field(std::move(left)), n(name), field(std::move(right))};
}
inline Con forallC(std::vector<th::TyVarBndr<th::Specificity>> binders, th::Cxt context, Con inner) {
  return th::ForallC{std::move(binders), std::move(context), std::move(inner)};
}
// Takes a list of names because one GADT signature can declare several constructors. The result
// type is kept as given, since its arguments decide how the variables are matched.
inline Con gadtC(std::vector<Name> names, std::vector<Type> fieldTypes, Type result) {
  std::vector<th::BangType> fields;
  for (Type& type : fieldTypes) fields.push_back(field(std::move(type)));
  return th::GadtC{std::move(names), std::move(fields), std::move(result)};
}

inline th::TyVarBndr<Unit> kindedParam(const std::string& name, Type kind) { return B::kindedTVInvis(n(name), std::move(kind)); }
inline std::vector<th::TyVarBndr<Unit>> params(std::initializer_list<const char*> names) {
  std::vector<th::TyVarBndr<Unit>> result;
  for (const char* name : names) result.push_back(param(name));
  return result;
}

// The argument order differs from the node's: the kind and context come last so that they can be
// left out, and the node's final list stays empty.
inline Dec dataD(const std::string& name, std::vector<th::TyVarBndr<Unit>> binders, std::vector<Con> constructors,
                 platform::Maybe<Type> kind = platform::Nothing, th::Cxt context = {}) {
  return th::DataD{std::move(context), n(name), std::move(binders), std::move(kind), std::move(constructors), {}};
}

inline Type equal(Type left, Type right) { return app(th::EqualityT{}, std::move(left), std::move(right)); }

// "ok", "fail: <message>" for a failure of the monad, or "error: <message>" for a program error.
template <class T>
std::string outcome(const th::Q<T>& action, th::Quasi& quasi) {
  // The action's value is discarded. Only the two kinds of failure below become text; another
  // exception leaves this function and fails the test.
  try {
    action.run(quasi);
  } catch (const th::Failure& failure) {
    return "fail: " + failure.message();
  } catch (const platform::ErrorCall& error) {
    return std::string("error: ") + error.what();
  }
  return "ok";
}

// The calls recorded, as "operation argument".
inline std::vector<std::string> callsOf(const th::RecordingQuasi& recording) {
  std::vector<std::string> calls;
  for (const auto& call : recording.calls()) {
    // A call without an argument is listed by its bare name, so a test expects "qRecover" with no
    // trailing blank, but "qNewName x".
    calls.push_back(call.argument.empty() ? call.operation : call.operation + " " + call.argument);
  }
  return calls;
}

}  // namespace declshape_test
