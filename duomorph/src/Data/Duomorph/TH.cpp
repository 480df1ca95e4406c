#include "Data/Duomorph/TH.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/Error.hpp"
#include "platform/TH/Ppr.hpp"

namespace Data::Duomorph::TH {

namespace D = Declshape::Datatype;
using namespace Internal;

// =============================================================================================
// Classes and methods

namespace {

// U+2018 LEFT SINGLE QUOTATION MARK, which the messages put on both sides of a quoted name.
constexpr const char* quoteMark = "\u2018";

std::string quoted(const std::string& text) { return quoteMark + text + quoteMark; }

// The site of the raise in `methodFunctionForArity`, as the host records it.
const platform::CallSite& unsupportedAritySite() {
  static const platform::CallSite site{"error", "duomorph", "Data.Duomorph.TH", "src/Data/Duomorph/TH",
                                       1009,    14,         1009,               19};
  return site;
}

// The class of an instance's parameter of one or of two arguments, and the class's own text.
const Name& oneParameterClassName(BiClass biClass) {
  switch (biClass) {
    case Bifunctor: return functorTypeName();
    case Bifoldable: return foldableTypeName();
    case Bitraversable: return traversableTypeName();
  }
  platform::raise("oneParameterClassName: not a class");
}

const char* classText(BiClass biClass) {
  switch (biClass) {
    case Bifunctor: return "Bifunctor";
    case Bifoldable: return "Bifoldable";
    case Bitraversable: return "Bitraversable";
  }
  platform::raise("classText: not a class");
}

}  // namespace

const Name& classTypeName(BiClass biClass) {
  switch (biClass) {
    case Bifunctor: return bifunctorTypeName();
    case Bifoldable: return bifoldableTypeName();
    case Bitraversable: return bitraversableTypeName();
  }
  platform::raise("classTypeName: not a class");
}

std::vector<BiFun> classMethods(BiClass biClass) {
  switch (biClass) {
    case Bifunctor: return {Bimap};
    case Bifoldable: return {Bifoldr, BifoldMap};
    case Bitraversable: return {Bitraverse};
  }
  platform::raise("classMethods: not a class");
}

BiClass methodClass(BiFun method) {
  switch (method) {
    case Bimap: return Bifunctor;
    case Bifoldr:
    case BifoldMap: return Bifoldable;
    case Bitraverse: return Bitraversable;
  }
  platform::raise("methodClass: not a method");
}

const Name& methodName(BiFun method) {
  switch (method) {
    case Bimap: return bimapValName();
    case Bifoldr: return bifoldrValName();
    case BifoldMap: return bifoldMapValName();
    case Bitraverse: return bitraverseValName();
  }
  platform::raise("methodName: not a method");
}

const Name& methodFunctionForArity(BiFun method, Int arity) {
  if (arity == 2) return methodName(method);
  if (arity == 1) {
    switch (method) {
      case Bimap: return fmapValName();
      case Bifoldr: return foldrValName();
      case BifoldMap: return foldMapValName();
      case Bitraverse: return traverseValName();
    }
  }
  platform::raise("Unsupported arity: " + std::to_string(arity), {unsupportedAritySite()});
}

std::string outOfPlaceTypeVariableMessage(const Name& constructor) {
  return "Constructor " + quoted(th::nameBase(constructor)) + " must only use its last two type variable(s) within" +
         " the last two argument(s) of a data type";
}

// =============================================================================================
// The instance head

namespace {

std::string kindMessage(BiClass biClass, const Name& dataType) {
  const std::string className = classText(biClass);
  return "Cannot derive well-kinded instance of form " + quoted(className + " (" + th::nameBase(dataType) + " ...)") +
         "\n\tClass " + className + " expects an argument of kind * -> * -> *";
}

std::string typeDataMessage(const Name& dataType) {
  return "Cannot derive instance for " + quoted(th::nameBase(dataType)) + ", which is a " + quoted("type data") +
         " declaration";
}

std::string dataContextMessage(const Type& head, const Name& dataType) {
  return "Can't make a derived instance of " + quoted(th::pprint(head)) + ":\n\tData type " +
         quoted(th::nameBase(dataType)) + " must not have a class context involving the last type argument(s)";
}

std::string etaMessage(const Type& head) {
  return "Cannot eta-reduce to an instance of form \n\tinstance (...) => " + th::pprint(head);
}

// The predicate a remaining instance type contributes to the context, if any, and the kind
// variables of its kind (to be replaced by `*`).
struct ParameterConstraint {
  Maybe<th::Pred> predicate;
  std::vector<Name> kindVariables;
};

ParameterConstraint parameterConstraint(BiClass biClass, const Type& type) {
  if (!isTyVar(type)) return {};
  if (Maybe<std::vector<Name>> kindVariables = hasKindVarChain(1, type)) {
    return {applyClass(oneParameterClassName(biClass), varTToName(type)), std::move(*kindVariables)};
  }
  if (Maybe<std::vector<Name>> kindVariables = hasKindVarChain(2, type)) {
    return {applyClass(classTypeName(biClass), varTToName(type)), std::move(*kindVariables)};
  }
  return {};
}

}  // namespace

Q<std::pair<Cxt, Type>> buildInstanceHead(BiClass biClass, Name name, Cxt context, std::vector<Type> instanceTypes,
                                          D::DatatypeVariant variant) {
  return Q<std::pair<Cxt, Type>>([=](th::Quasi& on) -> std::pair<Cxt, Type> {
    // 1. Synonyms, one instance type after the other.
    std::vector<Type> expanded;
    expanded.reserve(instanceTypes.size());
    for (const Type& type : instanceTypes) expanded.push_back(D::resolveTypeSynonyms(type).run(on));

    // 2. The last two must have kind `*` or a kind variable.
    if (expanded.size() < 2) th::failWith(on, kindMessage(biClass, name));
    const std::size_t kept = expanded.size() - 2;
    const std::vector<StarKindStatus> statuses{canRealizeKindStar(expanded[kept]),
                                               canRealizeKindStar(expanded[kept + 1])};
    for (const StarKindStatus& status : statuses) {
      if (std::holds_alternative<NotKindStar>(status)) th::failWith(on, kindMessage(biClass, name));
    }

    // 3. Their kind variables become `*` everywhere.
    const std::vector<Name> droppedKindVariables = catKindVarNames(statuses);
    std::vector<Type> remaining;
    std::vector<Type> dropped;
    for (std::size_t i = 0; i < expanded.size(); ++i) {
      (i < kept ? remaining : dropped).push_back(substNamesWithKindStar(droppedKindVariables, expanded[i]));
    }

    // 4. After that they must be variables of kind `*`.
    if (!std::all_of(dropped.begin(), dropped.end(), hasKindStar)) th::failWith(on, kindMessage(biClass, name));

    // 5. `type data` declarations have no values to map.
    if (variant == D::TypeData) th::failWith(on, typeDataMessage(name));
    const bool dataFamilyInstance = variant == D::DataInstance || variant == D::NewtypeInstance;

    // 6. The context: one predicate per remaining variable of one or two arguments.
    Cxt instanceContext;
    std::vector<Name> remainingKindVariables;
    for (const Type& type : remaining) {
      ParameterConstraint constraint = parameterConstraint(biClass, type);
      if (constraint.predicate) instanceContext.push_back(std::move(*constraint.predicate));
      remainingKindVariables.insert(remainingKindVariables.end(), constraint.kindVariables.begin(),
                                    constraint.kindVariables.end());
    }

    // 7. The head, from the instance types as written.
    std::vector<Name> allKindVariables = droppedKindVariables;
    for (const Name& kindVariable : remainingKindVariables) {
      if (std::find(allKindVariables.begin(), allKindVariables.end(), kindVariable) == allKindVariables.end()) {
        allKindVariables.push_back(kindVariable);
      }
    }
    std::vector<Type> headArguments;
    headArguments.reserve(kept);
    for (std::size_t i = 0; i < kept; ++i) {
      Type argument = substNamesWithKindStar(allKindVariables, instanceTypes[i]);
      headArguments.push_back(dataFamilyInstance ? std::move(argument) : unSigT(argument));
    }
    Type head = th::AppT{th::ConT{classTypeName(biClass)}, applyTyCon(name, headArguments)};

    // 8. The declared context must leave the last two parameters alone.
    const std::vector<Name> droppedVariables = D::freeVariables(dropped);
    for (const th::Pred& predicate : context) {
      if (predMentionsName(predicate, droppedVariables)) th::failWith(on, dataContextMessage(head, name));
    }

    // 9. The last two parameters must be droppable from the head.
    for (Type& type : remaining) type = substNamesWithKindStar(remainingKindVariables, type);
    if (!canEtaReduce(remaining, dropped)) th::failWith(on, etaMessage(head));

    return {std::move(instanceContext), std::move(head)};
  });
}

}  // namespace Data::Duomorph::TH
