// The method expression builders, the four handler records and the walk's instantiations for
// their results.
#include <string>
#include <utility>
#include <vector>

#include "Data/Duomorph/TH.hpp"
#include "Data/Duomorph/TH/Internal.hpp"
#include "platform/DeepRecursion.hpp"
#include "platform/TH/Lib.hpp"

namespace Data::Duomorph::TH::Internal {

// These are instantiation definitions, so each may appear only once in the program. The two result
// types are the two ways of answering for a field: BimapResult maps a given expression to a new
// one, while FoldResult is an action yielding a function expression and a flag.
template Q<BimapResult> walkFieldType(VarFunctionMap, FFoldType<BimapResult>, Type);
template Q<FoldResult> walkFieldType(VarFunctionMap, FFoldType<FoldResult>, Type);
template Q<std::vector<BimapResult>> walkConstructorFields(VarFunctionMap, FFoldType<BimapResult>,
                                                           Declshape::Datatype::ConstructorInfo);
template Q<std::vector<FoldResult>> walkConstructorFields(VarFunctionMap, FFoldType<FoldResult>,
                                                          Declshape::Datatype::ConstructorInfo);

namespace {

using th::AppE;
using th::ConE;
using th::Pat;
using th::VarE;
using th::VarP;

// Nothing is put between the name and `rest`, so `rest` has to bring the closing quote and the
// space itself. The name appears without its module.
std::string constructorMessage(const Name& constructor, const char* rest) {
  return "Constructor \u2018" + th::nameBase(constructor) + rest;
}

// T appears only in the return type, so callers must spell it out: Exp for the mapping handlers,
// MentionedField for the others. The failure belongs to the returned action, so a record can be
// built for every constructor and fails only if the walk's result is run.
template <class T>
Q<T> contravarianceError(const Name& constructor) {
  return th::fail<T>(
      constructorMessage(constructor, "\u2018 must not use the last type variable(s) in a function argument"));
}

template <class T>
Q<T> functionTypeError(const Name& constructor) {
  return th::fail<T>(constructorMessage(constructor, "\u2018 must not contain function types"));
}

// The action run through `withStackRoom`: handler results nest as deep as the field type.
template <class T>
Q<T> deep(Q<T> action) {
  return Q<T>(
      [action = std::move(action)](th::Quasi& on) { return platform::withStackRoom([&] { return action.run(on); }); });
}

Q<Exp> pureExp(Exp expression) { return Q<Exp>::pure(std::move(expression)); }

// `head x1 … xn`, left-nested.
Exp applications(Exp head, const std::vector<Exp>& arguments) {
  // With head C and arguments x and y this gives `(C x) y`. Without arguments the head comes back
  // alone.
  for (const Exp& argument : arguments) head = AppE{head, argument};
  return head;
}

std::vector<Exp> variableExpressions(const std::vector<Name>& names) {
  std::vector<Exp> expressions;
  expressions.reserve(names.size());
  for (const Name& name : names) expressions.push_back(VarE{name});
  return expressions;
}

// `C _arg1 … _argn` as a pattern.
Pat constructorPattern(const Name& constructor, const std::vector<Name>& arguments) {
  std::vector<Pat> patterns;
  patterns.reserve(arguments.size());
  for (const Name& argument : arguments) patterns.push_back(VarP{argument});
  // The empty middle list is the constructor's type arguments.
  return th::ConP{constructor, {}, std::move(patterns)};
}

Int countOf(std::size_t size) { return static_cast<Int>(size); }

std::vector<FieldHandler> fieldHandlers(const std::vector<BimapResult>& results) {
  return {results.begin(), results.end()};
}

// The flag says whether the field's type mentions a mapped variable. matchMentionedFields leaves
// out the unflagged fields, so a wrong flag would drop a field from the fold or add a useless
// step.
MentionedField mentioning(Exp expression) { return {true, std::move(expression)}; }
MentionedField notMentioning(Exp expression) { return {false, std::move(expression)}; }

// Runs the actions from left to right, so the first failing component is the one reported.
std::vector<MentionedField> runAll(const std::vector<FoldResult>& actions, th::Quasi& on) {
  std::vector<MentionedField> results;
  results.reserve(actions.size());
  for (const FoldResult& action : actions) results.push_back(action.run(on));
  return results;
}

// The alternative of a tuple's case for a folding or traversing method with the given right side.
std::function<Q<th::Match>(const Name&, std::vector<MentionedField>)> tupleAlternative(MentionedFieldsRhs rhs) {
  return [rhs = std::move(rhs)](const Name& constructor, std::vector<MentionedField> components) {
    return matchMentionedFields(rhs, constructor, std::move(components));
  };
}

// The method's function applied to the expression of each argument, the arguments' actions run
// in order; the function is chosen by the number of arguments.
std::vector<Q<Exp>> methodApplication(BiFun method, const std::vector<std::pair<Type, FoldResult>>& arguments) {
  // One argument selects the one-parameter method, such as foldr, and two select the two-parameter
  // one, such as bifoldr.
  std::vector<Q<Exp>> applied{pureExp(VarE{methodFunctionForArity(method, countOf(arguments.size()))})};
  for (const auto& argument : arguments) {
    // The flag is dropped on purpose: the method needs a function in every position, so an
    // argument that mentions no variable still supplies its trivial function.
    applied.push_back(argument.second.fmap([](const MentionedField& field) { return field.second; }));
  }
  return applied;
}

// The slots in which the three folding and traversing records differ.
struct FoldingSlots {
  // Each slot ends up as a function expression with its flag. The trivial one is itself an action
  // because it may need fresh names.
  FoldResult trivial;
  std::function<FoldResult(TupleSort, std::vector<FoldResult>)> tuple;
  std::function<FoldResult(std::vector<std::pair<Type, FoldResult>>)> application;
};

FoldingSlots bifoldrSlots() {
  return {
      .trivial =
          freshLambda2([](const Exp&, Exp accumulator) { return pureExp(std::move(accumulator)); }).fmap(notMentioning),
      // \_n1 n2 -> case _n1 of (,) _arg1 … -> e_i _arg_i (… n2)
      .tuple =
          [](TupleSort sort, std::vector<FoldResult> components) {
            // The components are run before the lambda is made, since their flags decide which
            // fields the case alternative uses. For the type `(a, Int, b)` with functions f and g
            // the result is `\_n1 n2 -> case _n1 of (,,) _arg1 _arg2 _arg3 -> f _arg1 (g _arg3
            // n2)`.
            return deep(FoldResult([sort, components = std::move(components)](th::Quasi& on) {
              const std::vector<MentionedField> results = runAll(components, on);
              return mentioning(freshLambda2([sort, results](Exp element, Exp accumulator) {
                                  MentionedFieldsRhs rhs = [accumulator](const Exp&, std::vector<Exp> fields) {
                                    // The lambda's second parameter is the seed of the inner fold,
                                    // so the tuple's fields are put in front of whatever has been
                                    // folded already. The rebuilt constructor is ignored, as a
                                    // fold does not need it.
                                    return pureExp(bifoldrRhs(accumulator, fields));
                                  };
                                  return tupleCase(tupleAlternative(std::move(rhs)), sort, results, std::move(element));
                                }).run(on));
            }));
          },
      // \_n1 n2 -> foldr e1 n2 _n1, or bifoldr e1 e2 n2 _n1
      .application =
          [](std::vector<std::pair<Type, FoldResult>> arguments) {
            return deep(freshLambda2([arguments = std::move(arguments)](Exp element, Exp accumulator) {
                          std::vector<Q<Exp>> applied = methodApplication(Bifoldr, arguments);
                          // foldr and bifoldr take the seed before the structure, the reverse of
                          // the lambda's own parameter order.
                          applied.push_back(pureExp(std::move(accumulator)));
                          applied.push_back(pureExp(std::move(element)));
                          return th::appsE(std::move(applied));
                        }).fmap(mentioning));
          },
  };
}

// `BifoldMap` and `Bitraverse` differ only in their trivial result and right side.
FoldingSlots oneArgumentSlots(BiFun method, FoldResult trivial, MentionedFieldsRhs rhs) {
  // Both methods turn one value into one result, so unlike bifoldr they thread no accumulator. The
  // right side is copied into the tuple slot and decides how the field results are joined.
  return {
      .trivial = std::move(trivial),
      // \_n -> case _n of (,) _arg1 … -> rhs
      .tuple =
          [rhs](TupleSort sort, std::vector<FoldResult> components) {
            return deep(FoldResult([rhs, sort, components = std::move(components)](th::Quasi& on) {
              const std::vector<MentionedField> results = runAll(components, on);
              return mentioning(freshLambda([rhs, sort, results](Exp value) {
                                  return tupleCase(tupleAlternative(rhs), sort, results, std::move(value));
                                }).run(on));
            }));
          },
      // foldMap e1, bifoldMap e1 e2, traverse e1, bitraverse e1 e2
      .application =
          [method](std::vector<std::pair<Type, FoldResult>> arguments) {
            // No lambda is needed: `traverse e1` without its last argument is already the function
            // of one value that the slot has to yield.
            return deep(th::appsE(methodApplication(method, arguments)).fmap(mentioning));
          },
  };
}

// Adds the slots that the three records share. A variable becomes its function from the map and a
// forall passes its body on, while a contravariant variable, a function type and a misplaced
// variable each give a failing action that names the constructor.
FFoldType<FoldResult> foldingHandlers(FoldingSlots slots, const Name& constructor, const VarFunctionMap& variables) {
  return {
      .ft_triv = std::move(slots.trivial),
      .ft_var =
          [variables](const Name& variable) { return FoldResult::pure(mentioning(VarE{variables.at(variable)})); },
      .ft_co_var = [constructor](const Name&) { return contravarianceError<MentionedField>(constructor); },
      .ft_fun = [constructor](const FoldResult&,
                              const FoldResult&) { return functionTypeError<MentionedField>(constructor); },
      .ft_tup = std::move(slots.tuple),
      .ft_ty_app = std::move(slots.application),
      .ft_bad_app = outOfPlaceTypeVariableError<MentionedField>(constructor),
      .ft_forall = [](const auto&, FoldResult body) { return body; },
  };
}

}  // namespace

// =============================================================================================
// Lambdas and alternatives

Q<Exp> freshLambda(std::function<Q<Exp>(Exp)> body) {
  // The name is made when the action runs and is passed to `body`, which builds the right side
  // around it. Nested lambdas all use the text _n but get distinct names, so an inner one cannot
  // capture an outer variable. The leading underscore keeps GHC from warning where the parameter
  // is ignored, as in bifoldMap's trivial function.
  return Q<Exp>([body = std::move(body)](th::Quasi& on) {
    const Name variable = on.newName("_n");
    return th::lamE({Q<Pat>::pure(VarP{variable})}, body(VarE{variable})).run(on);
  });
}

Q<Exp> freshLambda2(std::function<Q<Exp>(Exp, Exp)> body) {
  return Q<Exp>([body = std::move(body)](th::Quasi& on) {
    const Name first = on.newName("_n1");
    // The second name has no underscore: bifoldr's trivial function ignores the element but does
    // return the accumulator.
    const Name second = on.newName("n2");
    return th::lamE({Q<Pat>::pure(VarP{first}), Q<Pat>::pure(VarP{second})}, body(VarE{first}, VarE{second})).run(on);
  });
}

// Builds `C _arg1 … _argn -> rhs` with one variable per handler, so the number of handlers must
// equal the number of fields. Every field is handled, including those that mention no variable.
Q<th::Match> matchAllFields(AllFieldsRhs rhs, Name constructor, std::vector<FieldHandler> handlers) {
  return Q<th::Match>(
      [rhs = std::move(rhs), constructor = std::move(constructor), handlers = std::move(handlers)](th::Quasi& on) {
        const std::vector<Name> arguments = newNameList("_arg", countOf(handlers.size())).run(on);
        std::vector<Q<Exp>> fields;
        fields.reserve(handlers.size());
        // Calling a handler only builds its action. The actions run inside `rhs`, after all the
        // pattern names exist.
        for (std::size_t i = 0; i < handlers.size(); ++i) fields.push_back(handlers[i](VarE{arguments[i]}));
        Exp right = rhs(constructor, std::move(fields)).run(on);
        return th::Match{constructorPattern(constructor, arguments), th::NormalB{std::move(right)}, {}};
      });
}

Q<Exp> bimapRhs(const Name& constructor, std::vector<Q<Exp>> fields) {
  // The constructor goes in front so that the application starts with it. With no fields the
  // result is the bare constructor.
  fields.insert(fields.begin(), pureExp(ConE{constructor}));
  return th::appsE(std::move(fields));
}

// Gives `rhs` two things: an expression that rebuilds the constructor, and the applied functions
// of the flagged fields only. For C with three fields flagged true, false and true, it passes `\b1
// b3 -> C b1 _arg2 b3` together with `e1 _arg1` and `e3 _arg3`.
Q<th::Match> matchMentionedFields(MentionedFieldsRhs rhs, Name constructor, std::vector<MentionedField> fields) {
  return Q<th::Match>([rhs = std::move(rhs), constructor = std::move(constructor),
                       fields = std::move(fields)](th::Quasi& on) {
    const Int count = countOf(fields.size());
    const std::vector<Name> arguments = newNameList("_arg", count).run(on);
    const std::vector<Exp> argumentExpressions = variableExpressions(arguments);

    std::vector<bool> mentions;
    std::vector<Exp> expressions;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      mentions.push_back(fields[i].first);
      if (fields[i].first) expressions.push_back(AppE{fields[i].second, argumentExpressions[i]});
    }

    // With no flagged field this stays the plain `C _arg1 … _argn`, which bitraverse wraps in
    // pure. A lambda without parameters is thus never built.
    Exp constructorExpression = applications(ConE{constructor}, argumentExpressions);
    if (!expressions.empty()) {
      // Names are made for all fields, although only some are used, so that the lists line up by
      // position and b3 stands for the third field.
      const std::vector<Name> rebuilt = newNameList("b", count).run(on);
      std::vector<Q<Pat>> patterns;
      for (const Name& name : filterByList(mentions, rebuilt)) patterns.push_back(Q<Pat>::pure(VarP{name}));
      // A flagged field takes its new variable and an unflagged one its original argument, so the
      // lambda has exactly as many parameters as there are expressions.
      const Exp body =
          applications(ConE{constructor}, filterByLists(mentions, variableExpressions(rebuilt), argumentExpressions));
      constructorExpression = th::lamE(std::move(patterns), pureExp(body)).run(on);
    }

    Exp right = rhs(std::move(constructorExpression), std::move(expressions)).run(on);
    return th::Match{constructorPattern(constructor, arguments), th::NormalB{std::move(right)}, {}};
  });
}

// =============================================================================================
// Right sides

Exp bifoldrRhs(const Exp& seed, const std::vector<Exp>& fields) {
  // Works from the last field back, so the first field ends up outermost: `f x` and `g y` with
  // seed z give `f x (g y z)`. Without fields the seed itself is the result.
  Exp folded = seed;
  for (auto field = fields.rbegin(); field != fields.rend(); ++field) folded = AppE{*field, folded};
  return folded;
}

// Starts from the last field instead of mempty, so x, y and z give `mappend x (mappend y z)` with
// no trailing mempty, and a single field is returned as it is. The empty case has to leave first,
// because back() and the step past rbegin() need an element.
Exp bifoldMapRhs(const std::vector<Exp>& fields) {
  if (fields.empty()) return VarE{memptyValName()};
  Exp folded = fields.back();
  for (auto field = fields.rbegin() + 1; field != fields.rend(); ++field) {
    folded = AppE{AppE{VarE{mappendValName()}, *field}, folded};
  }
  return folded;
}

// The cases follow the number of effects: none needs pure, one fmap, and two or more start with
// liftA2. The fields x, y and z give `liftA2 c x y <*> z`, so the effects run in field order.
Exp bitraverseRhs(const Exp& constructor, const std::vector<Exp>& fields) {
  if (fields.empty()) return AppE{VarE{pureValName()}, constructor};
  if (fields.size() == 1) return AppE{AppE{VarE{fmapValName()}, constructor}, fields[0]};
  Exp combined = applications(VarE{liftA2ValName()}, {constructor, fields[0], fields[1]});
  for (std::size_t i = 2; i < fields.size(); ++i) combined = th::InfixE{combined, VarE{apValName()}, fields[i]};
  return combined;
}

// =============================================================================================
// Handler records

FFoldType<BimapResult> bimapHandlers(Name constructor, VarFunctionMap variables) {
  // These handlers take the expression to be mapped and return the mapped one, rather than
  // yielding a function. A variable field thus becomes `f _arg1` directly and an unrelated field
  // stays `_arg1`.
  FFoldType<BimapResult> record;
  record.ft_triv = {[](Exp value) { return pureExp(std::move(value)); }};
  record.ft_var = [variables](const Name& variable) {
    return BimapResult{[function = Exp(VarE{variables.at(variable)})](Exp value) {
      return pureExp(AppE{function, std::move(value)});
    }};
  };
  record.ft_co_var = [constructor](const Name&) {
    // The flag marks a result whose only outcome is the error. ft_ty_app reads it to avoid its
    // shortcut for bare variables, which would otherwise use the function and never raise the
    // error.
    return BimapResult{[constructor](const Exp&) { return contravarianceError<Exp>(constructor); }, true};
  };
  record.ft_fun = [](BimapResult argument, BimapResult result) {
    // \_n -> result (value (argument _n))
    return BimapResult{[argument, result](Exp value) {
      // For a field `_arg1` of type `Int -> a` this gives `\_n -> f (_arg1 _n)`: the parameter is
      // mapped first, the original function is applied to it, and its result is mapped last.
      return deep(freshLambda([argument, result, value](Exp variable) {
        return argument(std::move(variable)).bind([result, value](const Exp& mapped) {
          return result(AppE{value, mapped});
        });
      }));
    }};
  };
  record.ft_tup = [](TupleSort sort, std::vector<BimapResult> components) {
    return BimapResult{[sort, components = std::move(components)](Exp value) {
      std::function<Q<th::Match>(const Name&, std::vector<BimapResult>)> alternative =
          [](const Name& tuple, std::vector<BimapResult> results) {
            // A tuple is treated as a constructor of its own: x of type `(a, Int)` becomes `case x
            // of (,) _arg1 _arg2 -> (,) (f _arg1) _arg2`.
            return matchAllFields(bimapRhs, tuple, fieldHandlers(results));
          };
      return deep(tupleCase(std::move(alternative), sort, components, std::move(value)));
    }};
  };
  // For x of type `Either a [b]` this builds `bimap f (\_n -> fmap g _n) x`. The number of
  // arguments picks fmap or bimap.
  record.ft_ty_app = [variables](std::vector<std::pair<Type, BimapResult>> arguments) {
    return BimapResult{[variables, arguments = std::move(arguments)](Exp value) {
      std::vector<Q<Exp>> applied{pureExp(VarE{methodFunctionForArity(Bimap, countOf(arguments.size()))})};
      for (const auto& [type, result] : arguments) {
        // A bare variable of the two maps with its function variable itself.
        const Maybe<Name> variable = varTToName_maybe(type);
        // Using f itself avoids the longer `\_n -> f _n`. A variable outside the map has no
        // function and takes the lambda below, as does a contravariant one.
        if (variable && variables.contains(*variable) && !result.contravariantVariable) {
          applied.push_back(pureExp(VarE{variables.at(*variable)}));
        } else {
          applied.push_back(freshLambda(result.map));
        }
      }
      applied.push_back(pureExp(std::move(value)));
      return deep(th::appsE(std::move(applied)));
    }};
  };
  record.ft_bad_app = {[constructor](const Exp&) { return outOfPlaceTypeVariableError<Exp>(constructor); }};
  record.ft_forall = [](const auto&, BimapResult body) { return body; };
  return record;
}

FFoldType<FoldResult> bifoldrHandlers(Name constructor, VarFunctionMap variables) {
  return foldingHandlers(bifoldrSlots(), constructor, variables);
}

FFoldType<FoldResult> bifoldMapHandlers(Name constructor, VarFunctionMap variables) {
  // The trivial function is `\_n -> mempty`, made as an action so that each use gets its own
  // variable.
  FoldResult trivial = freshLambda([](const Exp&) { return pureExp(VarE{memptyValName()}); }).fmap(notMentioning);
  MentionedFieldsRhs rhs = [](const Exp&, std::vector<Exp> fields) { return pureExp(bifoldMapRhs(fields)); };
  return foldingHandlers(oneArgumentSlots(BifoldMap, std::move(trivial), std::move(rhs)), constructor, variables);
}

FFoldType<FoldResult> bitraverseHandlers(Name constructor, VarFunctionMap variables) {
  // pure already has the shape of a one-argument function, so no lambda or fresh name is needed.
  FoldResult trivial = FoldResult::pure(notMentioning(VarE{pureValName()}));
  // Here the rebuilt constructor is used, since a traversal has to put the structure back
  // together.
  MentionedFieldsRhs rhs = [](Exp constructorExpression, std::vector<Exp> fields) {
    return pureExp(bitraverseRhs(constructorExpression, fields));
  };
  return foldingHandlers(oneArgumentSlots(Bitraverse, std::move(trivial), std::move(rhs)), constructor, variables);
}

}  // namespace Data::Duomorph::TH::Internal
