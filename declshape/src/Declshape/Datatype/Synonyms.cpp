// Type-synonym resolution and the decompositions of type applications and function types.
#include <cstddef>
#include <utility>
#include <vector>

#include "Declshape/Datatype.hpp"
#include "Declshape/Datatype/TyVarBndr.hpp"
#include "platform/DeepRecursion.hpp"

namespace Declshape::Datatype {

namespace {

using th::Overloaded;

// A type application taken apart, with the nodes of the original that hold the head applied to
// its first arguments, so that an unchanged part can be reused.
struct Spine {
  // The arguments stand in the order they are applied, first one first, and the head is neither an
  // application nor parenthesized.
  TypeApplicationSplit split;
  // applied[i]: the original node of the head applied to the first i arguments.
  std::vector<Type> applied;
  // The nodes applied[0 .. reusable] hold no parentheses.
  std::size_t reusable = 0;
};

// Walks from the outermost application down to the head, stepping through parentheses at any
// level. A type that is no application yields itself as head, with no arguments and `applied`
// holding just that head.
Spine splitSpine(const Type& type) {
  std::vector<Type> nodes;  // outermost first
  std::vector<TypeArg> arguments;
  // Overwritten at each pair of parentheses, so in the end it tells how many arguments lie outside
  // the innermost pair.
  Maybe<std::size_t> argumentsOutsideParentheses;
  Type head = type;
  for (;;) {
    if (const auto* app = head.get_if<th::AppT>()) {
      nodes.push_back(head);
      arguments.push_back(TANormal{app->argument});
      // `app` points into the node `head` holds, so the child is copied into a temporary before
      // `head` is overwritten. The other two branches do the same.
      head = Type(app->function);
    } else if (const auto* app = head.get_if<th::AppKindT>()) {
      nodes.push_back(head);
      arguments.push_back(TyArg{app->kind});
      head = Type(app->type);
    } else if (const auto* parens = head.get_if<th::ParensT>()) {
      argumentsOutsideParentheses = arguments.size();
      head = Type(parens->type);
    } else {
      break;
    }
  }
  // Both lists were gathered outermost first and are reversed here. `applied` starts with the bare
  // head, which makes it one longer than the arguments and lets index i mean "after i arguments".
  Spine spine{{head, {arguments.rbegin(), arguments.rend()}}, {head}};
  spine.applied.insert(spine.applied.end(), nodes.rbegin(), nodes.rend());
  // For `(T a) b` the walk meets b, then the parentheses, then a: one of two arguments lies
  // outside, so `reusable` is 1 and `T a` may be reused, while the node of the whole may not.
  spine.reusable = arguments.size() - argumentsOutsideParentheses.value_or(0);
  return spine;
}

const Type& argumentType(const TypeArg& argument) {
  const auto* normal = std::get_if<TANormal>(&argument);
  return normal != nullptr ? normal->type : std::get<TyArg>(argument).kind;
}

// ---------------------------------------------------------------------------------------------
// Resolution. Each function gives back the node it was handed when it changes nothing.

class SynonymResolver {
 public:
  explicit SynonymResolver(th::Quasi& quasi) : quasi_(quasi) {}

  // Each level of nesting goes through `withStackRoom`, so the depth of a type does not limit
  // the walk.
  Type resolve(const Type& type) {
    return platform::withStackRoom([&] { return resolveHere(type); });
  }

 private:
  // Takes the type by value because the loop replaces it with each expansion. A synonym that
  // expands to another synonym is followed by looping, so such a chain adds no stack depth.
  Type resolveHere(Type type) {
    for (;;) {
      const Spine spine = splitSpine(type);
      const Type& head = spine.split.head;
      Maybe<Type> expansion;
      Type result = std::visit(
          Overloaded{
              [&](const th::ConT& con) {
                // The arguments go in unresolved; the next round resolves them where they ended up
                // in the expansion. An argument the synonym ignores is thus never resolved.
                expansion = expandSynonym(con.name, spine.split.arguments);
                return expansion ? head : applyResolved(spine, head);
              },
              [&](const th::SigT& sig) {
                // A signature can stand as the head of an application, so its type and kind are
                // resolved first and the arguments are then applied to the outcome.
                Type newHead = resolveTwo(head, sig.type, sig.kind,
                                          [](Type t, Type k) -> Type { return th::SigT{std::move(t), std::move(k)}; });
                return applyResolved(spine, newHead);
              },
              [&](const th::InfixT& infix) { return resolveSynonymInfix(spine, infix, expansion); },
              [&](const th::UInfixT& infix) { return resolveSynonymInfix(spine, infix, expansion); },
              // Forms that cannot be applied: the resolved form alone, without the arguments.
              [&](const th::ForallT& forall) { return resolveForall(head, forall); },
              [&](const th::ForallVisT& forall) { return resolveForallVis(head, forall); },
              [&](const th::PromotedInfixT& infix) { return resolveInfix(head, infix); },
              [&](const th::PromotedUInfixT& infix) { return resolveInfix(head, infix); },
              [&](const th::ImplicitParamT& param) -> Type {
                Type inner = resolve(param.type);
                if (inner.sameNode(param.type)) return head;
                return th::ImplicitParamT{param.name, std::move(inner)};
              },
              [&](const auto&) { return applyResolved(spine, head); },
          },
          head.variant());
      // With an expansion at hand `result` is dropped, and the expanded type is split afresh since
      // its head may be a different one.
      if (!expansion) return result;
      type = std::move(*expansion);
    }
  }

  // The synonym named `name` applied to the visible arguments, when it is one and has no more
  // parameters than there are visible arguments; the arguments beyond its parameters are
  // applied to the expansion, kind arguments dropped.
  Maybe<Type> expandSynonym(const Name& name, const std::vector<TypeArg>& arguments) {
    // A name for which `reify` fails is recovered to Nothing and so treated like a name that is no
    // synonym: it stays as it is.
    const Maybe<th::Info> info = th::recover(Q<Maybe<th::Info>>::pure(Nothing),
                                             th::reify(name).fmap([](const th::Info& i) { return Maybe<th::Info>(i); }))
                                     .run(quasi_);
    const auto* tyCon = info ? std::get_if<th::TyConI>(&*info) : nullptr;
    const auto* synonym = tyCon != nullptr ? tyCon->declaration.get_if<th::TySynD>() : nullptr;
    if (synonym == nullptr) return Nothing;
    std::vector<Type> visible;
    for (const TypeArg& argument : arguments) {
      if (const auto* normal = std::get_if<TANormal>(&argument)) visible.push_back(normal->type);
    }
    const std::size_t parameters = synonym->binders.size();
    // A synonym with two parameters applied to one visible argument stays unexpanded; its
    // arguments are then resolved by `applyResolved`.
    if (parameters > visible.size()) return Nothing;
    Substitution substitution;
    for (std::size_t i = 0; i < parameters; ++i) {
      substitution.insert_or_assign(TyVarBndr::tvName(synonym->binders[i]), visible[i]);
    }
    // The parameters are replaced in one simultaneous pass. With parameters a and b, body `T b a`
    // and arguments `b Int`, the result is `T Int b`; replacing one after the other would turn the
    // argument b into Int as well.
    Type expansion = applySubstitution(substitution, synonym->type);
    // With one parameter, body G and arguments x and y, x goes into the substitution and y is
    // applied here, giving `G y`.
    for (std::size_t i = parameters; i < visible.size(); ++i) expansion = th::AppT{expansion, visible[i]};
    return expansion;
  }

  // The default treatment: the arguments resolved in order and applied to `newHead`, reusing
  // the original application for as many leading arguments as come back unchanged.
  Type applyResolved(const Spine& spine, const Type& newHead) {
    const auto& arguments = spine.split.arguments;
    std::vector<TypeArg> resolved;
    resolved.reserve(arguments.size());
    for (const TypeArg& argument : arguments) {
      if (const auto* normal = std::get_if<TANormal>(&argument)) {
        resolved.push_back(TANormal{resolve(normal->type)});
      } else {
        resolved.push_back(TyArg{resolve(std::get<TyArg>(argument).kind)});
      }
    }
    // Counts the leading arguments whose nodes came back the same. If only b changes in `T a b c`,
    // `kept` is 1, the original `T a` is reused and the new b and c are applied to it. A changed
    // head rules out any reuse, since each original application contains the old head.
    std::size_t kept = 0;
    if (newHead.sameNode(spine.split.head)) {
      while (kept < spine.reusable && argumentType(resolved[kept]).sameNode(argumentType(arguments[kept]))) ++kept;
    }
    const std::vector<TypeArg> rest(resolved.begin() + static_cast<std::ptrdiff_t>(kept), resolved.end());
    // When every argument is kept, `rest` is empty and the original node itself comes back, which
    // callers detect with `sameNode`. Parentheses in the spine are not rebuilt, so `(T a) b` comes
    // back as a new node `T a b` even if no part changed.
    return rebuildTypeApplication(kept == 0 ? newHead : spine.applied[kept], rest);
  }

  template <class Make>
  Type resolveTwo(const Type& type, const Type& first, const Type& second, Make make) {
    // Separate statements fix the order of the lookups made through `quasi_`; as arguments of one
    // call they could run in either order.
    Type newFirst = resolve(first);
    Type newSecond = resolve(second);
    if (newFirst.sameNode(first) && newSecond.sameNode(second)) return type;
    return make(std::move(newFirst), std::move(newSecond));
  }

  template <class Infix>
  Type resolveInfix(const Type& type, const Infix& infix) {
    return resolveTwo(type, infix.left, infix.right,
                      [&](Type left, Type right) -> Type { return Infix{std::move(left), infix.op, std::move(right)}; });
  }

  // An infix form whose operator may be a synonym: the operands first, then the operator's
  // synonym check against the visible arguments applied around the form.
  template <class Infix>
  Type resolveSynonymInfix(const Spine& spine, const Infix& infix, Maybe<Type>& expansion) {
    Type newHead = resolveInfix(spine.split.head, infix);
    expansion = expandSynonym(infix.op, spine.split.arguments);
    return expansion ? newHead : applyResolved(spine, newHead);
  }

  // Resolves only the kinds and leaves names and flags alone. `changed` is only ever raised, never
  // cleared, so the caller can go on using it for the context.
  template <class Flag>
  std::vector<th::TyVarBndr<Flag>> resolveBinderKinds(const std::vector<th::TyVarBndr<Flag>>& binders, bool& changed) {
    std::vector<th::TyVarBndr<Flag>> result;
    result.reserve(binders.size());
    for (const auto& binder : binders) {
      result.push_back(TyVarBndr::mapTVKind([&](const Kind& kind) { return resolve(kind); }, binder));
      const auto* before = std::get_if<th::KindedTV<Flag>>(&binder);
      // Only a binder that carries a kind can change. The `std::get` relies on `mapTVKind` keeping
      // a `KindedTV` a `KindedTV`, and would throw otherwise.
      changed = changed || (before != nullptr && !before->kind.sameNode(std::get<th::KindedTV<Flag>>(result.back()).kind));
    }
    return result;
  }

  Type resolveForall(const Type& type, const th::ForallT& forall) {
    bool changed = false;
    auto binders = resolveBinderKinds(forall.binders, changed);
    Cxt context;
    context.reserve(forall.context.size());
    for (const Pred& predicate : forall.context) {
      context.push_back(resolve(predicate));
      changed = changed || !context.back().sameNode(predicate);
    }
    Type body = resolve(forall.body);
    // The original node is returned only if the binder kinds, the context and the body are all
    // unchanged; otherwise callers would rebuild their own nodes needlessly.
    if (!changed && body.sameNode(forall.body)) return type;
    return th::ForallT{std::move(binders), std::move(context), std::move(body)};
  }

  Type resolveForallVis(const Type& type, const th::ForallVisT& forall) {
    bool changed = false;
    auto binders = resolveBinderKinds(forall.binders, changed);
    Type body = resolve(forall.body);
    if (!changed && body.sameNode(forall.body)) return type;
    return th::ForallVisT{std::move(binders), std::move(body)};
  }

  // Held by reference and not owned, so a resolver must not outlive the run it was made for.
  th::Quasi& quasi_;
};

}  // namespace

TypeApplicationSplit splitTypeApplication(const Type& type) { return splitSpine(type).split; }

// Applies the arguments left to right, so T with a, a kind k and b becomes `AppT{AppKindT{AppT{T,
// a}, k}, b}`. An empty list returns the head's own node, on which `applyResolved` depends.
Type rebuildTypeApplication(const Type& head, const std::vector<TypeArg>& arguments) {
  Type type = head;
  for (const TypeArg& argument : arguments) {
    if (const auto* normal = std::get_if<TANormal>(&argument)) {
      type = th::AppT{type, normal->type};
    } else {
      type = th::AppKindT{type, std::get<TyArg>(argument).kind};
    }
  }
  return type;
}

Type applyTypeHead(const Type& head, const std::vector<Type>& types) {
  Type type = head;
  for (const Type& argument : types) type = th::AppT{type, argument};
  return type;
}

// Gathers binders, contexts and arguments across nested levels: `forall a. C a => a -> forall b. b
// -> T` gives binders a and b, context `C a`, arguments a and b, and result T. Binders are not
// renamed, so a name bound at two levels appears twice.
FunctionTypeSplit splitFunctionType(const Type& type) {
  FunctionTypeSplit split{{}, {}, {}, type};
  for (;;) {
    if (const auto* forall = split.result.get_if<th::ForallT>()) {
      split.binders.insert(split.binders.end(), forall->binders.begin(), forall->binders.end());
      split.context.insert(split.context.end(), forall->context.begin(), forall->context.end());
      split.result = Type(forall->body);
      continue;
    }
    const auto* outer = split.result.get_if<th::AppT>();
    const auto* inner = outer != nullptr ? outer->function.get_if<th::AppT>() : nullptr;
    // Only the prefix form with `ArrowT` counts as a function. Parentheses, infix forms and
    // `ForallVisT` end the walk and stay in the result.
    if (inner == nullptr || !inner->function.is<th::ArrowT>()) break;
    // `inner` and `outer` point into `split.result`, so the argument has to be saved before the
    // next line replaces the result.
    split.arguments.push_back(inner->argument);
    split.result = Type(outer->argument);
  }
  return split;
}

// Nothing is looked up until the returned action runs, and each run makes its own resolver with
// the `quasi` it is given.
Q<Type> resolveTypeSynonyms(Type type) {
  return Q<Type>([type = std::move(type)](th::Quasi& quasi) { return SynonymResolver(quasi).resolve(type); });
}

Q<Kind> resolveKindSynonyms(Kind kind) { return resolveTypeSynonyms(std::move(kind)); }

Q<Pred> resolvePredSynonyms(Pred predicate) { return resolveTypeSynonyms(std::move(predicate)); }

}  // namespace Declshape::Datatype
