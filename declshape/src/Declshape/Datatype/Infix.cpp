// Resolution of infix types: operator applications become ordinary applications, and
// unresolved operator chains are grouped by the operators' fixities.
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "Declshape/Datatype.hpp"
#include "Declshape/Datatype/TyVarBndr.hpp"
#include "platform/DeepRecursion.hpp"

namespace Declshape::Datatype {

namespace {

using th::Fixity;
using th::Overloaded;

// An operator with its promotion mark, which must travel along with the name through flattening
// and grouping, because operatorHead needs it to choose between PromotedT and ConT.
struct Operator {
  Name name;
  bool promoted;
};

// An operator chain in source order: operands[i] op[i] operands[i + 1] …
struct Chain {
  // A finished chain has exactly one operand more than it has operators. reassociate relies on
  // this when it takes the last operand without a check.
  std::vector<Type> operands;
  std::vector<Operator> operators;
};

Type operatorHead(const Operator& op) {
  if (op.promoted) return th::PromotedT{op.name};
  return th::ConT{op.name};
}

// Builds the curried form: `a + b` becomes `+` applied to `a`, and that applied to `b`.
Type applyOperator(const Operator& op, Type left, Type right) {
  return th::AppT{th::AppT{operatorHead(op), std::move(left)}, std::move(right)};
}

// The operands and operators of nested `UInfixT`/`PromotedUInfixT` nodes, in source order; any
// other node is one operand.
Chain flatten(const Type& type) {
  using Item = std::variant<Type, Operator>;
  Chain chain;
  // An explicit stack takes the place of recursion, so a long chain does not deepen the call
  // stack. ParensT is not opened, which keeps a parenthesised group together as one operand.
  std::vector<Item> pending{type};
  while (!pending.empty()) {
    // Moved into a local first, because `split` grows `pending` while still reading from the node,
    // and growth may reallocate the vector.
    Item item = std::move(pending.back());
    pending.pop_back();
    if (auto* op = std::get_if<Operator>(&item)) {
      chain.operators.push_back(std::move(*op));
      continue;
    }
    const Type& operand = std::get<Type>(item);
    auto split = [&](const auto& infix, bool promoted) {
      // Pushed in reverse, so the left side is popped first. `a + (b * c)`, nested without
      // ParensT, comes out as operands a, b, c and operators +, *.
      pending.emplace_back(infix.right);
      pending.emplace_back(Operator{infix.op, promoted});
      pending.emplace_back(infix.left);
    };
    if (const auto* infix = operand.get_if<th::UInfixT>()) {
      split(*infix, false);
    } else if (const auto* infix = operand.get_if<th::PromotedUInfixT>()) {
      split(*infix, true);
    } else {
      chain.operands.push_back(operand);
    }
  }
  return chain;
}

// Reduce applies the pending operator to its two operands now, Push leaves it waiting for a longer
// right side, and Clash means the two cannot be grouped without parentheses.
enum class Step { Reduce, Push, Clash };

// What an incoming operator of fixity `incoming` does to a pending one of fixity `pending`.
Step compareFixities(const Fixity& pending, const Fixity& incoming) {
  const Int p1 = pending.precedence;
  const Int p2 = incoming.precedence;
  // On equal precedence two left-associative operators reduce, giving `(a - b) - c`, while the
  // right-associative pair on the next line pushes, giving `a : (b : c)`.
  if (pending.direction == th::InfixL && incoming.direction == th::InfixL) return p1 >= p2 ? Step::Reduce : Step::Push;
  if (pending.direction == th::InfixR && incoming.direction == th::InfixR) return p1 > p2 ? Step::Reduce : Step::Push;
  // Reached when the directions differ or both are InfixN. Precedence alone decides then, and a
  // tie has no answer, so even a non-associative operator next to itself clashes.
  if (p1 > p2) return Step::Reduce;
  if (p1 < p2) return Step::Push;
  return Step::Clash;
}

// The pending operator comes first and the incoming one second, which is their source order. The
// fixities read like `infixl 6`.
std::string precedenceMessage(const Operator& first, const Fixity& firstFixity, const Operator& second,
                              const Fixity& secondFixity) {
  return "Precedence parsing error: cannot mix ‘" + th::nameBase(first.name) + "’ [" + showFixity(firstFixity) +
         "] and ‘" + th::nameBase(second.name) + "’ [" + showFixity(secondFixity) +
         "] in the same infix type expression";
}

class InfixResolver {
 public:
  explicit InfixResolver(th::Quasi& quasi) : quasi_(quasi) {}

  Type resolve(const Type& type) {
    // The depth of the recursion follows the nesting of the type, so every level enters through
    // withStackRoom.
    return platform::withStackRoom([&]() -> Type {
      return std::visit(
          Overloaded{
              [&](const th::ForallT& forall) -> Type {
                // Binder kinds are types and may contain operators of their own, so they are
                // resolved as well as the context and the body.
                auto binders = resolveBinderKinds(forall.binders);
                Cxt context;
                context.reserve(forall.context.size());
                for (const Pred& predicate : forall.context) context.push_back(resolve(predicate));
                return th::ForallT{std::move(binders), std::move(context), resolve(forall.body)};
              },
              [&](const th::ForallVisT& forall) -> Type {
                auto binders = resolveBinderKinds(forall.binders);
                return th::ForallVisT{std::move(binders), resolve(forall.body)};
              },
              [&](const th::AppT& app) -> Type {
                Type function = resolve(app.function);
                return th::AppT{std::move(function), resolve(app.argument)};
              },
              [&](const th::AppKindT& app) -> Type {
                Type inner = resolve(app.type);
                return th::AppKindT{std::move(inner), resolve(app.kind)};
              },
              [&](const th::SigT& sig) -> Type {
                Type inner = resolve(sig.type);
                return th::SigT{std::move(inner), resolve(sig.kind)};
              },
              [&](const th::InfixT& infix) -> Type { return resolveInfix(infix, false); },
              [&](const th::PromotedInfixT& infix) -> Type { return resolveInfix(infix, true); },
              [&](const th::UInfixT&) -> Type { return resolve(reassociate(flatten(type))); },
              [&](const th::PromotedUInfixT&) -> Type { return resolve(reassociate(flatten(type))); },
              [&](const th::ParensT& parens) -> Type { return resolve(parens.type); },
              [&](const th::ImplicitParamT& param) -> Type { return th::ImplicitParamT{param.name, resolve(param.type)}; },
              [&](const auto&) -> Type { return type; },
          },
          type.variant());
    });
  }

 private:
  // The node already fixes its grouping, so no fixity is looked up.
  template <class Infix>
  Type resolveInfix(const Infix& infix, bool promoted) {
    // Resolved in its own statement because C++ leaves the order of function arguments open. This
    // way look-ups and failures on the left come before those on the right.
    Type left = resolve(infix.left);
    return applyOperator(Operator{infix.op, promoted}, std::move(left), resolve(infix.right));
  }

  template <class Flag>
  std::vector<th::TyVarBndr<Flag>> resolveBinderKinds(const std::vector<th::TyVarBndr<Flag>>& binders) {
    std::vector<th::TyVarBndr<Flag>> result;
    result.reserve(binders.size());
    for (const auto& binder : binders) {
      result.push_back(TyVarBndr::mapTVKind([&](const Kind& kind) { return resolve(kind); }, binder));
    }
    return result;
  }

  // An operator whose left operand is complete and whose right operand is still being read.
  struct Pending {
    Type left;
    Operator op;
    Fixity fixity;
  };

  // Groups the chain by its operators' fixities; operands are left as they are.
  Type reassociate(Chain chain) {
    // With + and - at infixl 6 and * at infixl 7, `a + b * c - d` first stacks (a, +) and (b, *).
    // The - reduces `b * c`, then `a + (b * c)`, and is stacked itself; d closes it as `(a + (b *
    // c)) - d`. The caller resolves the grouped result again, which is when the operands get their
    // turn.
    std::vector<Pending> pending;  // the most recent last
    for (std::size_t i = 0; i < chain.operators.size(); ++i) {
      Type left = std::move(chain.operands[i]);
      Operator& op = chain.operators[i];
      // A failed look-up gives Nothing and falls back to the default fixity, so an operator that
      // cannot be reified still gets grouped.
      const Fixity fixity = reifyFixityCompat(op.name).run(quasi_).value_or(th::defaultFixity);
      while (!pending.empty()) {
        Pending& top = pending.back();
        const Step step = compareFixities(top.fixity, fixity);
        if (step == Step::Push) break;
        if (step == Step::Clash) th::failWith(quasi_, precedenceMessage(top.op, top.fixity, op, fixity));
        // `top` refers into the stack, so its operand is moved out before the pop. The reduced
        // type becomes the left operand for the next comparison.
        left = applyOperator(top.op, std::move(top.left), std::move(left));
        pending.pop_back();
      }
      pending.push_back(Pending{std::move(left), std::move(op), fixity});
    }
    // A chain without operators would end here with its single operand.
    Type result = std::move(chain.operands.back());
    // From the newest to the oldest, each waiting operator takes all that follows it as its right
    // side: (a, :), (b, :) and c give `b : c`, then `a : (b : c)`.
    for (auto entry = pending.rbegin(); entry != pending.rend(); ++entry) {
      result = applyOperator(entry->op, std::move(entry->left), std::move(result));
    }
    return result;
  }

  // Held by reference, so a resolver must not outlive the run that created it; resolveInfixT makes
  // a temporary one for each run.
  th::Quasi& quasi_;
};

}  // namespace

Q<Type> resolveInfixT(Type type) {
  return Q<Type>([type = std::move(type)](th::Quasi& quasi) { return InfixResolver(quasi).resolve(type); });
}

// Nothing means only that the look-up failed. A name that is found but has no declared fixity
// yields the default one, so callers can tell the two apart.
Q<Maybe<Fixity>> reifyFixityCompat(Name name) {
  return th::recover(Q<Maybe<Fixity>>::pure(Nothing), th::reifyFixity(std::move(name)).fmap([](const Maybe<Fixity>& fixity) {
    return Maybe<Fixity>(fixity.value_or(th::defaultFixity));
  }));
}

std::string showFixityDirection(th::FixityDirection direction) {
  switch (direction) {
    case th::InfixL:
      return "infixl";
    case th::InfixR:
      return "infixr";
    case th::InfixN:
      return "infix";
  }
  // Reached only for a value outside the three enumerators; it gives every path a return value.
  return "infix";
}

std::string showFixity(const Fixity& fixity) {
  return showFixityDirection(fixity.direction) + " " + std::to_string(fixity.precedence);
}

}  // namespace Declshape::Datatype
