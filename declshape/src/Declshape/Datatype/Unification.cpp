// First-order syntactic unification of types.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Declshape/Datatype.hpp"
#include "platform/DeepRecursion.hpp"
#include "platform/Text/Show.hpp"
#include "platform/TH/Show.hpp"

namespace Declshape::Datatype {

namespace {

using Unified = Either<Clash, Substitution>;

// The occurs check behind bindVariable.
bool occursIn(const Name& name, const Type& type) {
  const std::vector<Name> free = freeVariables(type);
  return std::find(free.begin(), free.end(), name) != free.end();
}

// A variable against another type: rules 2 and 3, the variable first in a clash.
Unified bindVariable(const Type& variable, const Name& name, const Type& other) {
  // Binding a to a type that contains a, such as Maybe a, would have no finite solution. The
  // caller must deal with a against a first, since that pair would also clash here.
  if (occursIn(name, other)) return Unified::left(Clash{variable, other});
  return Unified::right(Substitution{{name, other}});
}

Unified unify(const Type& left, const Type& right) {
  return platform::withStackRoom([&]() -> Unified {
    const auto* leftVar = left.get_if<th::VarT>();
    const auto* rightVar = right.get_if<th::VarT>();
    // Has to come before the bindings below: equal variables need no entry, and bindVariable would
    // reject them.
    if (leftVar != nullptr && rightVar != nullptr && leftVar->name == rightVar->name) {
      return Unified::right(Substitution{});
    }
    // With two different variables the left one is bound, so a against b gives a := b.
    if (leftVar != nullptr) return bindVariable(left, leftVar->name, right);
    if (rightVar != nullptr) return bindVariable(right, rightVar->name, left);
    const auto* leftApp = left.get_if<th::AppT>();
    const auto* rightApp = right.get_if<th::AppT>();
    if (leftApp != nullptr && rightApp != nullptr) {
      Unified functions = unify(leftApp->function, rightApp->function);
      if (functions.isLeft()) return functions;
      const Substitution& first = functions.fromRight();
      // The bindings from the function side must reach the arguments first. For T a a against T
      // Int b, the functions give a := Int, so the arguments are compared as Int and b and give b
      // := Int.
      Unified arguments =
          unify(applySubstitution(first, leftApp->argument), applySubstitution(first, rightApp->argument));
      if (arguments.isLeft()) return arguments;
      return Unified::right(combineSubstitutions(first, arguments.fromRight()));
    }
    // The signature's kind is dropped without being compared. Variables were handled above, so a
    // variable met by a signature is bound to the whole signature, kind included.
    if (const auto* sig = left.get_if<th::SigT>()) return unify(sig->type, right);
    if (const auto* sig = right.get_if<th::SigT>()) return unify(left, sig->type);
    if (left == right) return Unified::right(Substitution{});
    return Unified::left(Clash{left, right});
  });
}

std::string showArgument(const Type& type) {
  // Precedence 11 is that of a function argument, so compound types are shown in parentheses.
  std::string text;
  platform::Show<Type>::showsPrec(11, type, text);
  return text;
}

}  // namespace

Either<Clash, Substitution> unifyP(const Type& left, const Type& right) { return unify(left, right); }

Q<Substitution> unifyTypes(std::vector<Type> types) {
  return Q<Substitution>([types = std::move(types)](th::Quasi& quasi) {
    Substitution substitution;
    if (types.empty()) return substitution;
    std::vector<Type> expanded;
    expanded.reserve(types.size());
    // unify compares syntax only, so synonyms have to be expanded beforehand or an alias would
    // clash with its own meaning.
    for (const Type& type : types) expanded.push_back(resolveTypeSynonyms(type).run(quasi));
    const Type& first = expanded.front();
    for (auto other = expanded.begin() + 1; other != expanded.end(); ++other) {
      // Each type is compared with the first under the bindings so far, which keeps later steps
      // consistent with earlier ones. A single type never enters the loop and gives the empty
      // substitution.
      Unified step = unify(applySubstitution(substitution, first), applySubstitution(substitution, *other));
      if (step.isLeft()) {
        const Clash& clash = step.fromLeft();
        th::failWith(quasi,
                     "Unable to unify types " + showArgument(clash.first) + " and " + showArgument(clash.second));
      }
      substitution = combineSubstitutions(substitution, step.fromRight());
    }
    return substitution;
  });
}

}  // namespace Declshape::Datatype
