/*
 * Generates Haskell syntax trees that map, fold or traverse over the last two type parameters of a
 * data type, either as a whole instance or as a single method lambda. A request reifies the type,
 * instanceHead checks it and builds the instance context and head, and methodExpression then wraps
 * a case expression with one alternative per constructor in a lambda. The two stages are tied
 * together by lastTypes, the last two instance types after the checks, whose variables decide
 * which function argument is applied to which field. Most builders return a Q action that does its
 * work, including its failures, only when run on a Quasi. The remaining entry points, such as the
 * left fold and the monadic map, are built by applying or composing the bifoldMap and bitraverse
 * lambdas.
 */
#include "Data/Duomorph/TH.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/Error.hpp"
#include "platform/TH/Lib.hpp"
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
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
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
  // Each of the three cases returns, so only a value outside them, such as one made by a cast,
  // gets here.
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

// The order here is the order in which deriveClassInstance emits the methods, so a Bifoldable
// instance defines bifoldr before bifoldMap.
std::vector<BiFun> classMethods(BiClass biClass) {
  switch (biClass) {
    case Bifunctor: return {Bimap};
    case Bifoldable: return {Bifoldr, BifoldMap};
    case Bitraversable: return {Bitraverse};
  }
  platform::raise("classMethods: not a class");
}

// The inverse of classMethods. makeMethodExpression uses it to choose the class whose head checks
// apply, so Bifoldr and BifoldMap are both checked as Bifoldable. A method added to one of the two
// functions has to be added to the other.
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

// Arity 2 gives the method's own name and arity 1 its one-parameter counterpart, so Bifoldr with
// arity 1 gives foldr. Other arities, such as 0 or 3, end in the raise below, which carries the
// recorded call site.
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

// For Bifunctor and a type T the first line quotes "Bifunctor (T ...)". instanceHead uses this one
// message for three failures: too few parameters, a last parameter of the wrong kind, and one that
// still fails after its kind variables are replaced.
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
  // Empty when the type is not a variable, or is a variable with neither of the two accepted
  // kinds. Such a type adds nothing to the context.
  Maybe<th::Pred> predicate;
  std::vector<Name> kindVariables;
};

// Tries the one-argument kind first and the two-argument kind only if that fails. When deriving
// Bifunctor, a variable f of kind * -> * yields Functor f and a variable p of kind * -> * -> *
// yields Bifunctor p.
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

// The instance's context and head, and the last two instance types as the checks left them
// (synonyms expanded, kind variables replaced by `*`): the type variables the methods map.
struct InstanceHead {
  Cxt context;
  Type head;
  std::vector<Type> lastTypes;
};

// The order of the steps is part of the behaviour: a type that breaks several rules is reported
// for the first one it meets. The instance types must still include the two that the instance
// drops, and the ones before them become arguments of the head.
InstanceHead instanceHead(th::Quasi& on, BiClass biClass, const Name& name, const Cxt& context,
                          const std::vector<Type>& instanceTypes, D::DatatypeVariant variant) {
  // 1. Synonyms, one instance type after the other.
  std::vector<Type> expanded;
  expanded.reserve(instanceTypes.size());
  // Expanding first lets a synonym that stands for a variable count as that variable in the kind
  // checks and later in the method bodies. The result keeps the length and order of instanceTypes,
  // which step 7 relies on when it uses the same index in both.
  for (const Type& type : instanceTypes) expanded.push_back(D::resolveTypeSynonyms(type).run(on));

  // 2. The last two must have kind `*` or a kind variable.
  if (expanded.size() < 2) th::failWith(on, kindMessage(biClass, name));
  // With four types, kept is 2: indices 0 and 1 stay in the head, 2 and 3 are dropped. The
  // subtraction is unsigned and would wrap for fewer than two types, so the failure above has to
  // leave the function.
  const std::size_t kept = expanded.size() - 2;
  const std::vector<StarKindStatus> statuses{canRealizeKindStar(expanded[kept]),
                                             canRealizeKindStar(expanded[kept + 1])};
  // A status that carries a kind variable passes here, because the next step turns that variable
  // into *.
  for (const StarKindStatus& status : statuses) {
    if (std::holds_alternative<NotKindStar>(status)) th::failWith(on, kindMessage(biClass, name));
  }

  // 3. Their kind variables become `*` everywhere.
  const std::vector<Name> droppedKindVariables = catKindVarNames(statuses);
  std::vector<Type> remaining;
  std::vector<Type> dropped;
  // The substitution also covers the types that stay, since a kind variable of the last two
  // parameters may occur in their kinds too.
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
    // The type already has the dropped kind variables replaced, so what is collected here are the
    // further kind variables that belong to the remaining parameters. Two parameters may report
    // the same one.
    ParameterConstraint constraint = parameterConstraint(biClass, type);
    if (constraint.predicate) instanceContext.push_back(std::move(*constraint.predicate));
    remainingKindVariables.insert(remainingKindVariables.end(), constraint.kindVariables.begin(),
                                  constraint.kindVariables.end());
  }

  // 7. The head, from the instance types as written.
  std::vector<Name> allKindVariables = droppedKindVariables;
  // Merges the two lists without repeats, the dropped ones first. Dropped [k] and remaining [j, j]
  // give [k, j], because the second j is already found.
  for (const Name& kindVariable : remainingKindVariables) {
    if (std::find(allKindVariables.begin(), allKindVariables.end(), kindVariable) == allKindVariables.end()) {
      allKindVariables.push_back(kindVariable);
    }
  }
  std::vector<Type> headArguments;
  headArguments.reserve(kept);
  for (std::size_t i = 0; i < kept; ++i) {
    // Reads instanceTypes and not expanded, so a synonym written in the declaration stays a
    // synonym in the generated head. The kind variables are replaced again because these types
    // have not been through the earlier substitutions.
    Type argument = substNamesWithKindStar(allKindVariables, instanceTypes[i]);
    // An instance of a data family keeps the kind signatures on its arguments; for other
    // declarations the outer signature is removed.
    headArguments.push_back(dataFamilyInstance ? std::move(argument) : unSigT(argument));
  }
  // A type T with parameters a, b and c keeps only a, so deriving Bifunctor gives the head
  // Bifunctor (T a). With exactly two parameters headArguments is empty and T stands alone.
  Type head = th::AppT{th::ConT{classTypeName(biClass)}, applyTyCon(name, headArguments)};

  // 8. The declared context must leave the last two parameters alone.
  const std::vector<Name> droppedVariables = D::freeVariables(dropped);
  // This is the context written on the data declaration, not the instanceContext built above. For
  // T a b, a declared Show b is rejected, while a constraint that mentions neither a nor b passes.
  for (const th::Pred& predicate : context) {
    if (predMentionsName(predicate, droppedVariables)) th::failWith(on, dataContextMessage(head, name));
  }

  // 9. The last two parameters must be droppable from the head.
  for (Type& type : remaining) type = substNamesWithKindStar(remainingKindVariables, type);
  if (!canEtaReduce(remaining, dropped)) th::failWith(on, etaMessage(head));

  return {std::move(instanceContext), std::move(head), std::move(dropped)};
}

}  // namespace

// The lambda copies its arguments, so the action can be run after the caller's values are gone.
// The lastTypes of the built head are discarded, as only the method bodies need them.
Q<std::pair<Cxt, Type>> buildInstanceHead(BiClass biClass, Name name, Cxt context, std::vector<Type> instanceTypes,
                                          D::DatatypeVariant variant) {
  return Q<std::pair<Cxt, Type>>([=](th::Quasi& on) {
    InstanceHead built = instanceHead(on, biClass, name, context, instanceTypes, variant);
    return std::pair<Cxt, Type>(std::move(built.context), std::move(built.head));
  });
}

// =============================================================================================
// Method bodies

namespace {

using th::AppE;
using th::VarE;

Q<Exp> pureExp(Exp expression) { return Q<Exp>::pure(std::move(expression)); }

// The fresh names of a method's lambda.
struct MethodNames {
  Name f;
  Name g;
  // Created for every method, but bound and used only in the Bifoldr lambda.
  Name z;
  Name value;
};

const Name& constantFunctionName(BiFun method) {
  switch (method) {
    case Bimap: return bimapConstValName();
    case Bifoldr: return bifoldrConstValName();
    case BifoldMap: return bifoldMapConstValName();
    case Bitraverse: return bitraverseConstValName();
  }
  platform::raise("constantFunctionName: not a method");
}

// methodExpression uses this list both for the lambda's patterns and for the arguments it passes
// on, so the order must match the method's type. For bifoldr that puts the start value z between
// the functions and the value folded over.
std::vector<Name> lambdaArguments(BiFun method, const MethodNames& names) {
  if (method == Bifoldr) return {names.f, names.g, names.z, names.value};
  return {names.f, names.g, names.value};
}

// The penultimate of `lastTypes` to f, the last to g (fewer types, fewer entries).
VarFunctionMap varFunctionMap(const std::vector<Type>& lastTypes, const MethodNames& names) {
  const std::vector<Name> functions{names.f, names.g};
  // Capping the count at the list's size keeps the index below from wrapping. For three types [x,
  // a, b] the count is 2 and the indices are 1 and 2, so a maps to f, b maps to g and x is
  // ignored.
  const std::size_t count = std::min<std::size_t>(2, lastTypes.size());
  VarFunctionMap variables;
  for (std::size_t i = 0; i < count; ++i) {
    variables.emplace(varTToName(lastTypes[lastTypes.size() - count + i]), functions[i]);
  }
  return variables;
}

// `error "Void bimap"` forced after the value, or the empty case, for a type without constructors.
Exp noConstructorMap(const Exp& value, const Name& method, bool emptyCase) {
  // Produces a case expression with no alternatives, which GHC accepts only with the EmptyCase
  // extension on in the module that receives the code.
  if (emptyCase) return th::CaseE{value, {}};
  const Exp error = AppE{VarE{errorValName()}, th::LitE{th::StringL{"Void " + th::nameBase(method)}}};
  return AppE{AppE{VarE{seqValName()}, value}, error};
}

// The bodies that do not look at the constructors: for phantom last roles (`phantom`), or for a
// type without constructors.
Exp bodyWithoutConstructors(BiFun method, const MethodNames& names, bool phantom, bool emptyCase) {
  const Exp value = VarE{names.value};
  switch (method) {
    case Bimap:
      // With both last roles phantom, changing those two types leaves the runtime representation
      // alone, so coerce converts the value without using f or g.
      return phantom ? Exp(AppE{VarE{coerceValName()}, value}) : noConstructorMap(value, bimapValName(), emptyCase);
    // No field can hold an element in either situation, so the fold is its start value. For the
    // same reason bifoldMap gives mempty below.
    case Bifoldr: return VarE{names.z};
    case BifoldMap: return VarE{memptyValName()};
    case Bitraverse:
      // Has the same two forms as Bimap, lifted with pure because no effect can arise from a value
      // without elements.
      return AppE{VarE{pureValName()}, phantom ? Exp(AppE{VarE{coerceValName()}, value})
                                               : noConstructorMap(value, bitraverseValName(), emptyCase)};
  }
  platform::raise("bodyWithoutConstructors: not a method");
}

bool lastTwoPhantom(const std::vector<th::Role>& roles) {
  // The size test comes first and guards the index below it. Roles of earlier parameters play no
  // part, so nominal, phantom, phantom still counts.
  return roles.size() >= 2 && roles[roles.size() - 2] == th::PhantomR && roles.back() == th::PhantomR;
}

std::string trulyPolymorphicMessage(const Name& constructor) {
  return "Constructor " + quoted(th::nameBase(constructor)) +
         " must be truly polymorphic in the last argument(s) of the data type";
}

// Fails for `Bimap` and `Bitraverse` when the constructor's context constrains one of the two
// variables; the folds can do without.
void checkTrulyPolymorphic(th::Quasi& on, BiFun method, const VarFunctionMap& variables,
                           const D::ConstructorInfo& constructor) {
  std::vector<Name> keys;
  for (const auto& entry : variables) keys.push_back(entry.first);
  const bool constrained = std::any_of(constructor.constructorContext.begin(), constructor.constructorContext.end(),
                                       [&](const th::Pred& predicate) { return predMentionsName(predicate, keys); });
  // For a constructor declared as Show a => MkT a b, mapping could turn a into a type without
  // Show, and MkT could not be rebuilt. The folds only take the value apart, so the constraint
  // does them no harm.
  if (constrained && (method == Bimap || method == Bitraverse)) {
    th::failWith(on, trulyPolymorphicMessage(constructor.constructorName));
  }
}

// Called only after constructorAlternative has handled Bimap, whose fields yield a BimapResult and
// not the FoldResult that these three share.
FFoldType<FoldResult> foldingHandlersFor(BiFun method, const Name& constructor, const VarFunctionMap& variables) {
  switch (method) {
    case Bifoldr: return bifoldrHandlers(constructor, variables);
    case BifoldMap: return bifoldMapHandlers(constructor, variables);
    case Bitraverse: return bitraverseHandlers(constructor, variables);
    case Bimap: break;
  }
  platform::raise("foldingHandlersFor: Bimap has a record of its own");
}

// The folds ignore the constructor expression they are handed, while Bitraverse needs it to
// rebuild the value. The Bifoldr function holds its own copy of the seed expression, so it does
// not depend on names staying alive.
MentionedFieldsRhs foldingRhs(BiFun method, const MethodNames& names) {
  switch (method) {
    case Bifoldr:
      return [seed = Exp(VarE{names.z})](const Exp&, std::vector<Exp> fields) {
        return pureExp(bifoldrRhs(seed, fields));
      };
    case BifoldMap: return [](const Exp&, std::vector<Exp> fields) { return pureExp(bifoldMapRhs(fields)); };
    case Bitraverse:
      return [](Exp constructor, std::vector<Exp> fields) { return pureExp(bitraverseRhs(constructor, fields)); };
    case Bimap: break;
  }
  platform::raise("foldingRhs: Bimap has a right side of its own");
}

// The check, the walk of the fields and the alternative of one constructor.
Q<th::Match> constructorAlternative(BiFun method, const MethodNames& names, const VarFunctionMap& variables,
                                    const D::ConstructorInfo& constructor) {
  return Q<th::Match>([=](th::Quasi& on) {
    // Runs before the fields are walked, so a constrained constructor is reported ahead of
    // problems in its fields.
    checkTrulyPolymorphic(on, method, variables, constructor);
    const Name& name = constructor.constructorName;
    if (method == Bimap) {
      const std::vector<BimapResult> fields =
          walkConstructorFields(variables, bimapHandlers(name, variables), constructor).run(on);
      return matchAllFields(bimapRhs, name, {fields.begin(), fields.end()}).run(on);
    }
    const std::vector<FoldResult> fields =
        walkConstructorFields(variables, foldingHandlersFor(method, name, variables), constructor).run(on);
    std::vector<MentionedField> handled;
    handled.reserve(fields.size());
    // Each fold result is itself an action. They run one after another in field order, once the
    // walk over all fields has finished.
    for (const FoldResult& field : fields) handled.push_back(field.run(on));
    return matchMentionedFields(foldingRhs(method, names), name, std::move(handled)).run(on);
  });
}

Q<Exp> methodBody(BiFun method, Options options, const Name& typeName, const std::vector<Type>& lastTypes,
                  const std::vector<D::ConstructorInfo>& constructors, const MethodNames& names) {
  return Q<Exp>([=](th::Quasi& on) {
    // The phantom test has to come before the constructor test. A type declared without
    // constructors normally has phantom roles and so gets the coerce body; the empty-type body is
    // left for cases such as a role annotation that makes a parameter nominal.
    if (lastTwoPhantom(on.qReifyRoles(typeName))) return bodyWithoutConstructors(method, names, true, false);
    if (constructors.empty()) return bodyWithoutConstructors(method, names, false, options.emptyCaseBehavior);
    const VarFunctionMap variables = varFunctionMap(lastTypes, names);
    std::vector<Q<th::Match>> alternatives;
    alternatives.reserve(constructors.size());
    for (const D::ConstructorInfo& constructor : constructors) {
      alternatives.push_back(constructorAlternative(method, names, variables, constructor));
    }
    return th::caseE(pureExp(VarE{names.value}), std::move(alternatives)).run(on);
  });
}

// `makeBiFunForCons` with the types the function variables map: the last instance types as
// given, or as the head's checks expanded them.
Q<Exp> methodExpression(BiFun method, Options options, Name typeName, std::vector<Type> lastTypes,
                        std::vector<D::ConstructorInfo> constructors) {
  return Q<Exp>([=](th::Quasi& on) {
    // A braced list runs its initialisers in order.
    const MethodNames names{on.newName("f"), on.newName("g"), on.newName("z"), on.newName("value")};
    const std::vector<Name> arguments = lambdaArguments(method, names);
    std::vector<Q<th::Pat>> patterns;
    // The lambda has the shape \f g value -> constant body f g value, where constant is the
    // function named here and body is the case expression. Passing the arguments on means that
    // each one occurs in the lambda even when the body has no use for it.
    std::vector<Q<Exp>> applied{pureExp(VarE{constantFunctionName(method)}),
                                methodBody(method, options, typeName, lastTypes, constructors, names)};
    for (const Name& argument : arguments) {
      patterns.push_back(Q<th::Pat>::pure(th::VarP{argument}));
      applied.push_back(pureExp(VarE{argument}));
    }
    return th::lamE(std::move(patterns), th::appsE(std::move(applied))).run(on);
  });
}

}  // namespace

// Does none of the checks of instanceHead. Unless the roles are phantom or there are no
// constructors, the last two types are read as plain variables, so the caller has to pass them
// with synonyms already expanded.
Q<Exp> makeBiFunForCons(BiFun method, Options options, Name typeName, std::vector<Type> instanceTypes,
                        std::vector<D::ConstructorInfo> constructors) {
  return methodExpression(method, options, std::move(typeName), std::move(instanceTypes), std::move(constructors));
}

// =============================================================================================
// Entry points

namespace {

// The reified data type, with its head built and checked for the class.
struct CheckedDatatype {
  D::DatatypeInfo info;
  InstanceHead head;
};

CheckedDatatype reifyAndCheck(th::Quasi& on, BiClass biClass, const Name& name) {
  D::DatatypeInfo info = D::reifyDatatype(name).run(on);
  // The head is built with the name found in the reified info, not with the argument name. The
  // same reified name is used later for the role lookup.
  InstanceHead head =
      instanceHead(on, biClass, info.datatypeName, info.datatypeContext, info.datatypeInstTypes, info.datatypeVariant);
  // Moving info is possible here because instanceHead has returned and its result owns its own
  // types.
  return {std::move(info), std::move(head)};
}

// The method's lambda for a checked data type. The function variables map the last two types as
// the head's checks left them, so a synonym of a variable there maps like the variable.
Q<Exp> checkedMethodExpression(BiFun method, Options options, const CheckedDatatype& checked) {
  // methodExpression takes these values by copy and its action keeps them, so the action may
  // outlive checked.
  return methodExpression(method, options, checked.info.datatypeName, checked.head.lastTypes,
                          checked.info.datatypeCons);
}

Exp compose(Exp left, Exp right) { return th::InfixE{std::move(left), VarE{composeValName()}, std::move(right)}; }

// Gives expression id id. This turns bifoldMap into bifold, bitraverse into bisequenceA and the
// monadic map into bisequence.
Exp appliedToTwoIdentities(Exp expression) {
  return AppE{AppE{std::move(expression), VarE{idValName()}}, VarE{idValName()}};
}

}  // namespace

Q<std::vector<Dec>> deriveClassInstance(BiClass biClass, Options options, Name name) {
  return Q<std::vector<Dec>>([=](th::Quasi& on) {
    // The type is reified and checked once for all methods of the class, so a bad type fails
    // before any method body is built.
    const CheckedDatatype checked = reifyAndCheck(on, biClass, name);
    std::vector<Q<Dec>> methods;
    for (BiFun method : classMethods(biClass)) {
      Q<th::Body> body = checkedMethodExpression(method, options, checked).fmap([](const Exp& lambda) {
        return th::Body(th::NormalB{lambda});
      });
      // The clause has no patterns and no local declarations, so the result reads bimap = \f g
      // value -> ..., with the lambda carrying all arguments.
      methods.push_back(th::funD(methodName(method), {th::clause({}, std::move(body), {})}));
    }
    Dec instance = th::instanceWithOverlapD(platform::Nothing, Q<Cxt>::pure(checked.head.context),
                                            Q<Type>::pure(checked.head.head), std::move(methods))
                       .run(on);
    return std::vector<Dec>{std::move(instance)};
  });
}

Q<std::vector<Dec>> deriveBifunctor(Name name) {
  return deriveClassInstance(Bifunctor, defaultOptions, std::move(name));
}
// The options matter only in methodBody, where emptyCaseBehavior picks between an empty case and a
// call to error for a type without constructors and without phantom last roles.
Q<std::vector<Dec>> deriveBifunctorOptions(Options options, Name name) {
  return deriveClassInstance(Bifunctor, options, std::move(name));
}
Q<std::vector<Dec>> deriveBifoldable(Name name) {
  return deriveClassInstance(Bifoldable, defaultOptions, std::move(name));
}
// Both folds give a fixed result for a type without constructors, so emptyCaseBehavior does not
// change the instance produced here.
Q<std::vector<Dec>> deriveBifoldableOptions(Options options, Name name) {
  return deriveClassInstance(Bifoldable, options, std::move(name));
}
Q<std::vector<Dec>> deriveBitraversable(Name name) {
  return deriveClassInstance(Bitraversable, defaultOptions, std::move(name));
}
Q<std::vector<Dec>> deriveBitraversableOptions(Options options, Name name) {
  return deriveClassInstance(Bitraversable, options, std::move(name));
}

Q<Exp> makeMethodExpression(BiFun method, Options options, Name name) {
  return Q<Exp>([=](th::Quasi& on) {
    // Builds the complete head although only its lastTypes are used afterwards. A lone method
    // expression is therefore refused for the same types as an instance of its class.
    const CheckedDatatype checked = reifyAndCheck(on, methodClass(method), name);
    return checkedMethodExpression(method, options, checked).run(on);
  });
}

Q<Exp> makeBimap(Name name) { return makeMethodExpression(Bimap, defaultOptions, std::move(name)); }
Q<Exp> makeBimapOptions(Options options, Name name) { return makeMethodExpression(Bimap, options, std::move(name)); }
Q<Exp> makeBifoldr(Name name) { return makeMethodExpression(Bifoldr, defaultOptions, std::move(name)); }
Q<Exp> makeBifoldrOptions(Options options, Name name) {
  return makeMethodExpression(Bifoldr, options, std::move(name));
}
Q<Exp> makeBifoldMap(Name name) { return makeMethodExpression(BifoldMap, defaultOptions, std::move(name)); }
Q<Exp> makeBifoldMapOptions(Options options, Name name) {
  return makeMethodExpression(BifoldMap, options, std::move(name));
}
Q<Exp> makeBitraverse(Name name) { return makeMethodExpression(Bitraverse, defaultOptions, std::move(name)); }
Q<Exp> makeBitraverseOptions(Options options, Name name) {
  return makeMethodExpression(Bitraverse, options, std::move(name));
}

Q<Exp> makeBifoldOptions(Options options, Name name) {
  // bifoldMap id id combines elements that are already values of one monoid.
  return makeMethodExpression(BifoldMap, options, std::move(name)).fmap(appliedToTwoIdentities);
}

Q<Exp> makeBisequenceAOptions(Options options, Name name) {
  return makeMethodExpression(Bitraverse, options, std::move(name)).fmap(appliedToTwoIdentities);
}

Q<Exp> makeBimapMOptions(Options options, Name name) {
  return Q<Exp>([=](th::Quasi& on) {
    const Name f = on.newName("f");
    const Name g = on.newName("g");
    const auto wrapped = [](const Name& function) { return compose(th::ConE{wrapMonadDataName()}, VarE{function}); };
    Q<Exp> body = makeMethodExpression(Bitraverse, options, name).fmap([=](const Exp& bitraverse) {
      // Produces unwrapMonad . bitraverse (WrapMonad . f) (WrapMonad . g). The wrapper supplies an
      // Applicative from the Monad, which is what bitraverse asks for, and is taken off the final
      // result.
      return compose(VarE{unwrapMonadValName()}, AppE{AppE{bitraverse, wrapped(f)}, wrapped(g)});
    });
    return th::lamE({Q<th::Pat>::pure(th::VarP{f}), Q<th::Pat>::pure(th::VarP{g})}, std::move(body)).run(on);
  });
}

Q<Exp> makeBisequenceOptions(Options options, Name name) {
  return makeBimapMOptions(options, std::move(name)).fmap(appliedToTwoIdentities);
}

Q<Exp> makeBifoldlOptions(Options options, Name name) {
  // Expresses a left fold through bifoldMap. For a value holding x and then y, the elements become
  // the steps \acc -> f acc x and \acc -> g acc y. Dual reverses the composition of Endo, so the
  // step for x runs first and the result is g (f z x) y.
  return Q<Exp>([=](th::Quasi& on) {
    const Name f = on.newName("f");
    const Name g = on.newName("g");
    const Name z = on.newName("z");
    const Name t = on.newName("t");
    // Dual . (Endo . flip x)
    const auto dualEndo = [](const Name& function) {
      // flip is needed because f takes the accumulator first, whereas bifoldMap supplies the
      // element first.
      return compose(th::ConE{dualDataName()},
                     compose(th::ConE{endoDataName()}, AppE{VarE{flipValName()}, VarE{function}}));
    };
    Q<Exp> body = makeMethodExpression(BifoldMap, options, name).fmap([=](const Exp& bifoldMap) {
      const Exp folded = AppE{AppE{AppE{bifoldMap, dualEndo(f)}, dualEndo(g)}, VarE{t}};
      // Unwraps the combined step and applies it to the start value, as in appEndo (getDual
      // folded) z. For a value without elements the step is the identity, so the result is z.
      return Exp(AppE{AppE{VarE{appEndoValName()}, AppE{VarE{getDualValName()}, folded}}, VarE{z}});
    });
    std::vector<Q<th::Pat>> patterns;
    // The order f, g, z, t is the argument order of bifoldl, and the patterns are bound in it.
    for (const Name& argument : {f, g, z, t}) patterns.push_back(Q<th::Pat>::pure(th::VarP{argument}));
    return th::lamE(std::move(patterns), std::move(body)).run(on);
  });
}

Q<Exp> makeBifold(Name name) { return makeBifoldOptions(defaultOptions, std::move(name)); }
Q<Exp> makeBifoldl(Name name) { return makeBifoldlOptions(defaultOptions, std::move(name)); }
Q<Exp> makeBimapM(Name name) { return makeBimapMOptions(defaultOptions, std::move(name)); }
Q<Exp> makeBisequenceA(Name name) { return makeBisequenceAOptions(defaultOptions, std::move(name)); }
Q<Exp> makeBisequence(Name name) { return makeBisequenceOptions(defaultOptions, std::move(name)); }

}  // namespace Data::Duomorph::TH
