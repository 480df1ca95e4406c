/*
 * Answers reification and name lookups from a list of declarations held in memory, and records
 * side requests such as added declarations, files and documentation in member lists. The
 * constructor indexes the declarations into entities, fixities and role annotations. A query then
 * matches a name to an entity and rebuilds the answer from the declaration kept with it.
 * Information given through addInfo takes precedence over indexed declarations. Errors are both
 * recorded as reports and thrown as Failure, which qRecover catches and rolls back, and finalizers
 * wait until runModFinalizers is called.
 */
#include "platform/TH/InMemoryQuasi.hpp"

#include <algorithm>
#include <map>

#include "platform/TH/Ppr.hpp"

namespace platform::th {

namespace {

// Application nests to the left, so T with a and b becomes AppT{AppT{T, a}, b}.
Type applyAll(Type head, const std::vector<Type>& arguments) {
  for (const Type& argument : arguments) head = AppT{head, argument};
  return head;
}

Type arrows(const std::vector<Type>& arguments, Type result) {
  // Walking backwards makes the arrows nest to the right: arguments a, b and result r give a -> (b
  // -> r). No arguments leaves the result unchanged.
  for (auto it = arguments.rbegin(); it != arguments.rend(); ++it) result = AppT{AppT{ArrowT{}, *it}, result};
  return result;
}

template <class Flag>
const Name& binderName(const TyVarBndr<Flag>& binder) {
  return std::visit([](const auto& b) -> const Name& { return b.name; }, binder);
}

// A binder without a kind annotation counts as having kind StarT.
template <class Flag>
Kind binderKind(const TyVarBndr<Flag>& binder) {
  if (auto* kinded = std::get_if<KindedTV<Flag>>(&binder)) return kinded->kind;
  return StarT{};
}

// Changes only the flag that each binder carries; names, kinds and order are kept.
std::vector<TyVarBndr<Specificity>> specified(const std::vector<TyVarBndr<Unit>>& binders) {
  std::vector<TyVarBndr<Specificity>> result;
  for (const auto& binder : binders) {
    if (auto* kinded = std::get_if<KindedTV<Unit>>(&binder)) {
      result.push_back(KindedTV<Specificity>{kinded->name, SpecifiedSpec, kinded->kind});
    } else {
      result.push_back(PlainTV<Specificity>{binderName(binder), SpecifiedSpec});
    }
  }
  return result;
}

Type quantify(const std::vector<TyVarBndr<Unit>>& binders, Type body) {
  // Without binders the body is returned bare, so no empty forall is wrapped around it.
  if (binders.empty()) return body;
  return ForallT{specified(binders), {}, std::move(body)};
}

// The head constructor of an applied type, looking through parentheses and signatures.
Maybe<Name> headName(Type t) {
  for (;;) {
    if (auto* app = t.get_if<AppT>()) {
      t = app->function;
    } else if (auto* kindApp = t.get_if<AppKindT>()) {
      t = kindApp->type;
    } else if (auto* parens = t.get_if<ParensT>()) {
      t = parens->type;
    } else if (auto* sig = t.get_if<SigT>()) {
      t = sig->type;
    } else if (auto* con = t.get_if<ConT>()) {
      return con->name;
    } else {
      return Nothing;
    }
  }
}

// The visible arguments of an applied type, in order.
std::vector<Type> headArguments(Type t) {
  std::vector<Type> arguments;
  for (;;) {
    if (auto* app = t.get_if<AppT>()) {
      arguments.push_back(app->argument);
      t = app->function;
    } else if (auto* kindApp = t.get_if<AppKindT>()) {
      t = kindApp->type;
    } else if (auto* parens = t.get_if<ParensT>()) {
      t = parens->type;
    } else {
      break;
    }
  }
  std::reverse(arguments.begin(), arguments.end());
  return arguments;
}

// Strips any nesting of ForallC. The reference points into con, so con has to outlive it.
const Con& innermost(const Con& con) {
  const Con* c = &con;
  while (auto* forall = c->get_if<ForallC>()) c = &forall->constructor;
  return *c;
}

bool isGadt(const Con& con) {
  const Con& inner = innermost(con);
  return inner.is<GadtC>() || inner.is<RecGadtC>();
}

// The GADT forms can declare several names at once, hence a list. The visit has no catch-all, so a
// new alternative of Con must be handled here before the code compiles.
std::vector<Name> constructorNames(const Con& con) {
  return std::visit(Overloaded{
                        [](const NormalC& c) { return std::vector<Name>{c.name}; },
                        [](const RecC& c) { return std::vector<Name>{c.name}; },
                        [](const InfixC& c) { return std::vector<Name>{c.name}; },
                        [](const ForallC& c) { return constructorNames(c.constructor); },
                        [](const GadtC& c) { return c.names; },
                        [](const RecGadtC& c) { return c.names; },
                    },
                    con.variant());
}

std::vector<VarBangType> recordFields(const Con& con) {
  const Con& inner = innermost(con);
  if (auto* rec = inner.get_if<RecC>()) return rec->fields;
  if (auto* rec = inner.get_if<RecGadtC>()) return rec->fields;
  return {};
}

// The fields of a constructor as (bang, type), left to right.
std::vector<BangType> constructorFields(const Con& con) {
  const Con& inner = innermost(con);
  auto fromRecord = [](const std::vector<VarBangType>& fields) {
    std::vector<BangType> result;
    for (const auto& field : fields) result.push_back(BangType{field.bang, field.type});
    return result;
  };
  if (auto* c = inner.get_if<NormalC>()) return c->fields;
  if (auto* c = inner.get_if<RecC>()) return fromRecord(c->fields);
  if (auto* c = inner.get_if<InfixC>()) return {c->left, c->right};
  if (auto* c = inner.get_if<GadtC>()) return c->fields;
  // Once innermost has removed ForallC and the four tests above have failed, RecGadtC is the one
  // alternative left, so the pointer is not null.
  return fromRecord(inner.get_if<RecGadtC>()->fields);
}

std::vector<Type> fieldTypes(const Con& con) {
  std::vector<Type> types;
  for (const auto& field : constructorFields(con)) types.push_back(field.type);
  return types;
}

// The type a constructor builds: its declared result for the GADT forms, else `result`.
Type constructorResult(const Con& con, const Type& result) {
  const Con& inner = innermost(con);
  if (auto* c = inner.get_if<GadtC>()) return c->result;
  if (auto* c = inner.get_if<RecGadtC>()) return c->result;
  return result;
}

// Keeps each forall of the constructor, with its context, outside the field arrows. Fields a and b
// of a plain constructor of T give a -> b -> T.
Type constructorType(const Con& con, const Type& result) {
  if (auto* forall = con.get_if<ForallC>()) {
    return ForallT{forall->binders, forall->context, constructorType(forall->constructor, result)};
  }
  return arrows(fieldTypes(con), constructorResult(con, result));
}

// What a data declaration or data instance gives its constructors: the parent's name, the
// binders to quantify over and the type the constructors build.
struct DataShape {
  Name parent;
  std::vector<TyVarBndr<Unit>> binders;
  Type result;
};

DataShape plainShape(const Name& name, const std::vector<TyVarBndr<Unit>>& binders) {
  std::vector<Type> variables;
  for (const auto& binder : binders) variables.push_back(VarT{binderName(binder)});
  // For a type T with binders a and b the constructors build T a b, with the binders reused as
  // variables.
  return {name, binders, applyAll(ConT{name}, variables)};
}

DataShape instanceShape(const Type& head, const Maybe<std::vector<TyVarBndr<Unit>>>& binders) {
  Maybe<Name> family = headName(head);
  if (!family) raise("data instance without a type constructor at its head: " + pprint(head));
  // An instance's constructors build the head as written, for example F Int, rather than the
  // family applied to variables. Absent binders count as none.
  return {*family, binders.value_or(std::vector<TyVarBndr<Unit>>{}), head};
}

DataShape dataShape(const Dec& declaration) {
  if (auto* d = declaration.get_if<DataD>()) return plainShape(d->name, d->binders);
  if (auto* d = declaration.get_if<NewtypeD>()) return plainShape(d->name, d->binders);
  if (auto* d = declaration.get_if<TypeDataD>()) return plainShape(d->name, d->binders);
  if (auto* d = declaration.get_if<DataInstD>()) return instanceShape(d->head, d->binders);
  // The pointer is used unchecked, so callers must pass one of the five declaration forms that own
  // constructors. indexConstructors is called for just those five.
  auto* d = declaration.get_if<NewtypeInstD>();
  return instanceShape(d->head, d->binders);
}

std::vector<Con> constructorsOf(const Dec& declaration) {
  if (auto* d = declaration.get_if<DataD>()) return d->constructors;
  if (auto* d = declaration.get_if<NewtypeD>()) return {d->constructor};
  if (auto* d = declaration.get_if<TypeDataD>()) return d->constructors;
  if (auto* d = declaration.get_if<DataInstD>()) return d->constructors;
  if (auto* d = declaration.get_if<NewtypeInstD>()) return {d->constructor};
  return {};
}

// Whether `t` mentions the type variable `v` free.
bool mentions(const Type& t, const Name& v);

template <class Flag>
bool binds(const std::vector<TyVarBndr<Flag>>& binders, const Name& v) {
  return std::any_of(binders.begin(), binders.end(), [&](const auto& b) { return binderName(b) == v; });
}

bool mentionsAny(const std::vector<Type>& types, const Name& v) {
  return std::any_of(types.begin(), types.end(), [&](const Type& t) { return mentions(t, v); });
}

// A forall that binds v hides it, so forall a. a -> b mentions b but not a. Forms without a case
// below, such as constructors, mention nothing.
bool mentions(const Type& t, const Name& v) {
  return std::visit(Overloaded{
                        [&](const ForallT& f) {
                          return !binds(f.binders, v) && (mentionsAny(f.context, v) || mentions(f.body, v));
                        },
                        [&](const ForallVisT& f) { return !binds(f.binders, v) && mentions(f.body, v); },
                        [&](const AppT& a) { return mentions(a.function, v) || mentions(a.argument, v); },
                        [&](const AppKindT& a) { return mentions(a.type, v) || mentions(a.kind, v); },
                        [&](const SigT& s) { return mentions(s.type, v) || mentions(s.kind, v); },
                        [&](const VarT& var) { return var.name == v; },
                        [&](const InfixT& i) { return mentions(i.left, v) || mentions(i.right, v); },
                        [&](const UInfixT& i) { return mentions(i.left, v) || mentions(i.right, v); },
                        [&](const PromotedInfixT& i) { return mentions(i.left, v) || mentions(i.right, v); },
                        [&](const PromotedUInfixT& i) { return mentions(i.left, v) || mentions(i.right, v); },
                        [&](const ParensT& p) { return mentions(p.type, v); },
                        [&](const ImplicitParamT& i) { return mentions(i.type, v); },
                        [](const auto&) { return false; },
                    },
                    t.variant());
}

bool constructorMentions(const Con& con, const Name& v) {
  if (auto* forall = con.get_if<ForallC>()) {
    return !binds(forall->binders, v) && (mentionsAny(forall->context, v) || constructorMentions(forall->constructor, v));
  }
  // Looks at the field types only, not at the declared result of a GADT constructor; inferredRoles
  // covers those types with its own rule.
  return mentionsAny(fieldTypes(con), v);
}

// One-way matching of an instance head argument against a type: the pattern's variables bind.
bool matches(const Type& pattern, const Type& target, std::map<Name, Type>& bindings) {
  if (auto* sig = pattern.get_if<SigT>()) return matches(sig->type, target, bindings);
  if (auto* sig = target.get_if<SigT>()) return matches(pattern, sig->type, bindings);
  if (auto* parens = pattern.get_if<ParensT>()) return matches(parens->type, target, bindings);
  if (auto* parens = target.get_if<ParensT>()) return matches(pattern, parens->type, bindings);
  if (auto* var = pattern.get_if<VarT>()) {
    // The first occurrence binds the variable and later ones must agree: the pattern T a a matches
    // T Int Int but not T Int Bool.
    auto [bound, inserted] = bindings.try_emplace(var->name, target);
    return inserted || bound->second == target;
  }
  auto* patternApp = pattern.get_if<AppT>();
  auto* targetApp = target.get_if<AppT>();
  if (patternApp && targetApp) {
    return matches(patternApp->function, targetApp->function, bindings) &&
           matches(patternApp->argument, targetApp->argument, bindings);
  }
  return pattern == target;
}

// The type an instance declaration is about: the instance head, or an equation's left side.
Maybe<Type> instanceHead(const Dec& declaration) {
  if (auto* d = declaration.get_if<InstanceD>()) return d->head;
  if (auto* d = declaration.get_if<DataInstD>()) return d->head;
  if (auto* d = declaration.get_if<NewtypeInstD>()) return d->head;
  if (auto* d = declaration.get_if<TySynInstD>()) return d->equation.lhs;
  return Nothing;
}

template <class Flag>
std::vector<Kind> binderKinds(const std::vector<TyVarBndr<Flag>>& binders) {
  std::vector<Kind> kinds;
  for (const auto& binder : binders) kinds.push_back(binderKind(binder));
  return kinds;
}

// The kind comes from the signature or from the named result variable; a result with neither
// counts as StarT.
Kind familyResultKind(const FamilyResultSig& result) {
  if (auto* sig = std::get_if<KindSig>(&result)) return sig->kind;
  if (auto* sig = std::get_if<TyVarSig>(&result)) return binderKind(sig->binder);
  return StarT{};
}

// The kind of a type-level declaration, from its binders and result kind.
Kind kindOf(const Dec& declaration) {
  return std::visit(Overloaded{
                        [](const DataD& d) { return arrows(binderKinds(d.binders), d.kind.value_or(StarT{})); },
                        [](const NewtypeD& d) { return arrows(binderKinds(d.binders), d.kind.value_or(StarT{})); },
                        [](const TypeDataD& d) { return arrows(binderKinds(d.binders), d.kind.value_or(StarT{})); },
                        [](const TySynD& d) { return arrows(binderKinds(d.binders), StarT{}); },
                        [](const ClassD& d) { return arrows(binderKinds(d.binders), ConstraintT{}); },
                        [](const DataFamilyD& d) { return arrows(binderKinds(d.binders), d.kind.value_or(StarT{})); },
                        [](const OpenTypeFamilyD& d) {
                          return arrows(binderKinds(d.head.binders), familyResultKind(d.head.result));
                        },
                        [](const ClosedTypeFamilyD& d) {
                          return arrows(binderKinds(d.head.binders), familyResultKind(d.head.result));
                        },
                        [](const auto&) -> Kind { return StarT{}; },
                    },
                    declaration.variant());
}

std::vector<TyVarBndr<Unit>> typeBinders(const Dec& declaration) {
  return std::visit(Overloaded{
                        [](const DataD& d) { return d.binders; },
                        [](const NewtypeD& d) { return d.binders; },
                        [](const TypeDataD& d) { return d.binders; },
                        [](const TySynD& d) { return d.binders; },
                        [](const ClassD& d) { return d.binders; },
                        [](const DataFamilyD& d) { return d.binders; },
                        [](const OpenTypeFamilyD& d) { return d.head.binders; },
                        [](const ClosedTypeFamilyD& d) { return d.head.binders; },
                        [](const auto&) { return std::vector<TyVarBndr<Unit>>{}; },
                    },
                    declaration.variant());
}

// Assigns one role to each binder. Synonyms, classes and families get NominalR throughout. For
// data types a binder that some constructor mentions is RepresentationalR and an unmentioned one
// PhantomR, so with binders a and b and a single field of type b, a is phantom.
std::vector<Role> inferredRoles(const Dec& declaration) {
  std::vector<TyVarBndr<Unit>> binders = typeBinders(declaration);
  bool hasParameters = declaration.is<DataD>() || declaration.is<NewtypeD>() || declaration.is<TypeDataD>();
  std::vector<Con> constructors = constructorsOf(declaration);
  bool anyGadt = std::any_of(constructors.begin(), constructors.end(), isGadt);
  std::vector<Role> roles;
  for (const auto& binder : binders) {
    if (!hasParameters) {
      roles.push_back(NominalR);
      continue;
    }
    bool used = std::any_of(constructors.begin(), constructors.end(), [&](const Con& con) {
      // A single GADT constructor makes each parameter count as used, since its own variables need
      // not carry the names of the declaration's binders.
      return anyGadt || constructorMentions(con, binderName(binder));
    });
    roles.push_back(used ? RepresentationalR : PhantomR);
  }
  return roles;
}

// Decides where addInfo files an entry. Kinds of information without a case of their own go to the
// type name space.
NameSpace nameSpaceOf(const Info& info) {
  return std::visit(Overloaded{
                        [](const DataConI&) { return DataName; },
                        [](const PatSynI&) { return DataName; },
                        [](const ClassOpI&) { return VarName; },
                        [](const VarI&) { return VarName; },
                        [](const auto&) { return TcClsName; },
                    },
                    info);
}

// For type-level information the answer is a kind; for the rest it is the type stored in the
// information.
Type typeOfInfo(const Info& info) {
  return std::visit(Overloaded{
                        [](const ClassI& i) { return kindOf(i.declaration); },
                        [](const TyConI& i) { return kindOf(i.declaration); },
                        [](const FamilyI& i) { return kindOf(i.declaration); },
                        [](const PrimTyConI& i) {
                          // A negative arity is raised to 0 before the cast, which would otherwise
                          // turn it into a huge size. Arity 2 gives * -> * -> *.
                          return arrows(std::vector<Type>(static_cast<std::size_t>(std::max<Int>(i.arity, 0)), StarT{}),
                                        StarT{});
                        },
                        [](const auto& i) { return i.type; },
                    },
                    info);
}

}  // namespace

InMemoryQuasi::InMemoryQuasi(std::vector<Dec> declarations) : InMemoryQuasi(std::move(declarations), Options{}) {}

InMemoryQuasi::InMemoryQuasi(std::vector<Dec> declarations, Options options)
    : options_(std::move(options)), declarations_(std::move(declarations)) {
  // Runs in declaration order, and lookups take the first match, so of two equal names in one name
  // space the earlier declaration wins.
  for (const Dec& declaration : declarations_) index(declaration);
  indexFixities(declarations_);
}

// Adds the entities a declaration introduces. Data and newtype instances add only their
// constructors and fields, because instancesOf finds the instances themselves by scanning
// declarations_. Forms without a case add nothing here, and fixity declarations are collected by
// indexFixities.
void InMemoryQuasi::index(const Dec& declaration) {
  std::visit(Overloaded{
                 [&](const DataD& d) {
                   entities_.push_back({TcClsName, d.name, EntityKind::TypeConstructor, declaration, {}, {}, {}});
                   indexConstructors(declaration, d.constructors);
                 },
                 [&](const NewtypeD& d) {
                   entities_.push_back({TcClsName, d.name, EntityKind::TypeConstructor, declaration, {}, {}, {}});
                   indexConstructors(declaration, {d.constructor});
                 },
                 [&](const TypeDataD& d) {
                   entities_.push_back({TcClsName, d.name, EntityKind::TypeConstructor, declaration, {}, {}, {}});
                   indexConstructors(declaration, d.constructors);
                 },
                 [&](const TySynD& d) {
                   entities_.push_back({TcClsName, d.name, EntityKind::TypeConstructor, declaration, {}, {}, {}});
                 },
                 [&](const ClassD& d) {
                   entities_.push_back({TcClsName, d.name, EntityKind::Class, declaration, {}, {}, {}});
                   indexClassBody(declaration, d);
                 },
                 [&](const DataFamilyD& d) {
                   entities_.push_back({TcClsName, d.name, EntityKind::Family, declaration, {}, {}, {}});
                 },
                 [&](const OpenTypeFamilyD& d) {
                   entities_.push_back({TcClsName, d.head.name, EntityKind::Family, declaration, {}, {}, {}});
                 },
                 [&](const ClosedTypeFamilyD& d) {
                   entities_.push_back({TcClsName, d.head.name, EntityKind::Family, declaration, {}, {}, {}});
                 },
                 [&](const DataInstD& d) { indexConstructors(declaration, d.constructors); },
                 [&](const NewtypeInstD& d) { indexConstructors(declaration, {d.constructor}); },
                 [&](const SigD& d) {
                   // A signature that follows its function fills in the entry the function created
                   // instead of adding a second one.
                   auto typeless = std::find_if(entities_.begin(), entities_.end(), [&](const Entity& e) {
                     return e.kind == EntityKind::Value && e.name == d.name && !e.type;
                   });
                   if (typeless != entities_.end()) {
                     typeless->type = d.type;
                   } else {
                     entities_.push_back({VarName, d.name, EntityKind::Value, declaration, {}, d.type, {}});
                   }
                 },
                 [&](const FunD& d) {
                   // When the signature came first the entry already exists with its type, so the
                   // definition adds nothing. Either order leaves one entity for the pair.
                   bool known = std::any_of(entities_.begin(), entities_.end(), [&](const Entity& e) {
                     return e.kind == EntityKind::Value && e.name == d.name;
                   });
                   if (!known) entities_.push_back({VarName, d.name, EntityKind::Value, declaration, {}, {}, {}});
                 },
                 [&](const RoleAnnotD& d) { roleAnnotations_.push_back(d); },
                 [](const auto&) {},
             },
             declaration.variant());
}

void InMemoryQuasi::indexConstructors(const Dec& parent, const std::vector<Con>& constructors) {
  // The constructors of a `type data` declaration live in the type name space.
  NameSpace constructorSpace = parent.is<TypeDataD>() ? TcClsName : DataName;
  for (const Con& con : constructors) {
    // A GADT constructor that declares several names gives one entity for each, all with the same
    // con.
    for (const Name& name : constructorNames(con)) {
      entities_.push_back({constructorSpace, name, EntityKind::DataConstructor, parent, con, {}, {}});
    }
    for (const VarBangType& field : recordFields(con)) {
      // A field shared by several constructors is indexed once, with the first constructor that
      // has it; infoOf later looks the field up in that constructor.
      bool known = std::any_of(entities_.begin(), entities_.end(), [&](const Entity& e) {
        return e.kind == EntityKind::RecordField && e.name == field.name;
      });
      if (!known) entities_.push_back({VarName, field.name, EntityKind::RecordField, parent, con, {}, {}});
    }
  }
}

void InMemoryQuasi::indexClassBody(const Dec& classDeclaration, const ClassD& body) {
  for (const Dec& member : body.declarations) {
    // Only signatures make class methods; default definitions in the body add no entity. The
    // entity keeps the class declaration, from which infoOf reads the parent's name.
    if (auto* sig = member.get_if<SigD>()) {
      entities_.push_back({VarName, sig->name, EntityKind::ClassMethod, classDeclaration, {}, sig->type, {}});
    }
  }
  // The scan of the top-level declarations does not enter class bodies, so fixities declared there
  // are collected here.
  indexFixities(body.declarations);
}

void InMemoryQuasi::indexFixities(const std::vector<Dec>& declarations) {
  for (const Dec& declaration : declarations) {
    if (auto* infix = declaration.get_if<InfixD>()) fixities_.emplace_back(infix->name, infix->fixity);
  }
}

void InMemoryQuasi::addInfo(Name name, Info info) {
  // The name space must be read before info is moved into the entity.
  NameSpace space = nameSpaceOf(info);
  // Inserting at the front makes a later addInfo for one name win over an earlier one. It also
  // shifts the other entities, so pointers from find() must not be kept across this call.
  entities_.insert(entities_.begin(), Entity{space, std::move(name), EntityKind::Given, {}, {}, {}, std::move(info)});
}

// Decides whether a name as written can mean a declared one. Equal names match, and otherwise the
// base names must agree. An unqualified query then matches in any module, and a qualified one
// compares modules, with a declared name that has none counted in options_.module. Other flavours,
// such as generated unique names, match by equality alone. The arguments are not interchangeable.
bool InMemoryQuasi::refersTo(const Name& query, const Name& declared) const {
  if (query == declared) return true;
  if (query.occName() != declared.occName()) return false;
  auto declaredModule = [&]() -> std::string {
    if (Maybe<std::string> module = nameModule(declared)) return *module;
    return options_.module;
  };
  return std::visit(Overloaded{
                        [](const NameS&) { return true; },
                        [&](const NameQ& q) { return q.module == declaredModule(); },
                        [&](const NameG& g) {
                          // A global name matches a declared name of the first flavour only, and
                          // only when it points to the package and module set in the options.
                          return declared.flavour().index() == 0 && g.package == options_.package &&
                                 g.module == options_.module;
                        },
                        [](const auto&) { return false; },
                    },
                    query.flavour());
}

// Returns the first match or null. The pointer refers into entities_, so it holds only until that
// list changes.
const InMemoryQuasi::Entity* InMemoryQuasi::find(const Name& query, const std::vector<NameSpace>& spaces) const {
  for (const Entity& entity : entities_) {
    // Given entries are tried before any others and without regard to the name space.
    if (entity.kind == EntityKind::Given && refersTo(query, entity.name)) return &entity;
  }
  Maybe<NameSpace> own = nameSpace(query);
  // A name space carried by the name replaces the caller's list. Otherwise the listed spaces are
  // tried in order, so an entity in an earlier space beats one declared sooner in a later space.
  for (NameSpace space : own ? std::vector<NameSpace>{*own} : spaces) {
    for (const Entity& entity : entities_) {
      if (entity.space == space && refersTo(query, entity.name)) return &entity;
    }
  }
  return nullptr;
}

const InMemoryQuasi::Entity& InMemoryQuasi::resolve(const Name& query, const char* operation,
                                                    const std::vector<NameSpace>& spaces) {
  const Entity* entity = find(query, spaces);
  // fail() throws, so the dereference below is reached only with an entity.
  if (!entity) fail(std::string(operation) + ": no declaration of " + showName(query));
  return *entity;
}

std::vector<Dec> InMemoryQuasi::instancesOf(const Name& classOrFamily) const {
  std::vector<Dec> instances;
  for (const Dec& declaration : declarations_) {
    Maybe<Type> head = instanceHead(declaration);
    if (!head) continue;
    Maybe<Name> name = headName(*head);
    // The name in the instance head acts as the query and the class or family as the declared
    // name, so an instance may write the name unqualified.
    if (name && refersTo(*name, classOrFamily)) instances.push_back(declaration);
  }
  return instances;
}

// Rebuilds the answer from the stored declaration. A Value entity must have its type set, which
// qReify checks before calling; the other kinds rely on the fields that index() filled for them.
Info InMemoryQuasi::infoOf(const Entity& entity) const {
  switch (entity.kind) {
    case EntityKind::Given:
      return *entity.info;
    case EntityKind::TypeConstructor:
      return TyConI{*entity.declaration};
    case EntityKind::Class:
      return ClassI{*entity.declaration, instancesOf(entity.name)};
    case EntityKind::Family:
      return FamilyI{*entity.declaration, instancesOf(entity.name)};
    case EntityKind::ClassMethod:
      return ClassOpI{entity.name, *entity.type, entity.declaration->get_if<ClassD>()->name};
    case EntityKind::Value:
      return VarI{entity.name, *entity.type, Nothing};
    case EntityKind::DataConstructor: {
      DataShape shape = dataShape(*entity.declaration);
      Type type = constructorType(*entity.constructor, shape.result);
      // A GADT constructor states its own quantification, so the parent's binders are added only
      // to the other forms: Just in data Maybe a gets forall a. a -> Maybe a.
      return DataConI{entity.name, isGadt(*entity.constructor) ? type : quantify(shape.binders, type), shape.parent};
    }
    case EntityKind::RecordField: {
      DataShape shape = dataShape(*entity.declaration);
      Type record = constructorResult(*entity.constructor, shape.result);
      for (const VarBangType& field : recordFields(*entity.constructor)) {
        if (field.name == entity.name) {
          // A field is described as its selector function: a field x of type a in a record P a
          // gets forall a. P a -> a.
          return VarI{entity.name, quantify(shape.binders, arrows({record}, field.type)), Nothing};
        }
      }
      break;
    }
  }
  raise("InMemoryQuasi: inconsistent index for " + showName(entity.name));
}

void InMemoryQuasi::liftIO(const std::function<void()>& io) { io(); }

void InMemoryQuasi::fail(const std::string& message) {
  // The message is recorded before the throw, so it stays in reports_ unless an enclosing qRecover
  // removes it.
  reports_.push_back({true, message});
  throw Failure(message);
}

// The counter advances on each call, so two requests with the same base get different numbers.
Name InMemoryQuasi::qNewName(const std::string& base) { return mkNameU(base, nextUnique_++); }

void InMemoryQuasi::qReport(bool isError, const std::string& message) { reports_.push_back({isError, message}); }

// Runs main, and runs handler if main threw a Failure or reported an error. With 2 earlier
// reports, a warning and an error from main are both erased, leaving 2 when handler starts, so
// whatever handler reports is kept. Only reports are rolled back; state, added declarations and
// other records from main remain.
void InMemoryQuasi::qRecover(const std::function<void()>& handler, const std::function<void()>& main) {
  // A position is kept rather than an iterator, because main can grow reports_ and invalidate
  // iterators.
  auto mark = static_cast<std::ptrdiff_t>(reports_.size());
  bool failed = false;
  try {
    main();
  } catch (const Failure&) {
    // Only Failure counts as recoverable; other exceptions pass through without running handler.
    failed = true;
  }
  // An error reported through qReport does not throw, so the new reports are searched as well.
  // Warnings alone do not trigger the handler and are kept.
  auto reportedError =
      std::any_of(reports_.begin() + mark, reports_.end(), [](const Report& report) { return report.isError; });
  if (!failed && !reportedError) return;
  reports_.erase(reports_.begin() + mark, reports_.end());
  handler();
}

Maybe<Name> InMemoryQuasi::qLookupName(bool typeNameSpace, const std::string& text) {
  Name query = mkName(text);
  for (const Entity& entity : entities_) {
    // The lookup divides entities into the type name space and everything else, so constructors,
    // values and fields are searched together and the earliest entry wins.
    bool inSpace = typeNameSpace ? entity.space == TcClsName : entity.space != TcClsName;
    if (inSpace && refersTo(query, entity.name)) return entity.name;
  }
  return Nothing;
}

Info InMemoryQuasi::qReify(const Name& name) {
  const Entity& entity = resolve(name, "reify");
  // A function without a signature is indexed but has no type, and infoOf would dereference the
  // missing one.
  if (entity.kind == EntityKind::Value && !entity.type) fail("reify: no type signature for " + showName(name));
  return infoOf(entity);
}

Maybe<Fixity> InMemoryQuasi::qReifyFixity(const Name& name) {
  const Entity& entity = resolve(name, "reifyFixity");
  for (const auto& [declared, fixity] : fixities_) {
    // Here the name in the fixity declaration is the query. Nothing means the entity exists but
    // has no fixity declaration, while an unknown name has already failed in resolve.
    if (refersTo(declared, entity.name)) return fixity;
  }
  return Nothing;
}

Type InMemoryQuasi::qReifyType(const Name& name) { return typeOfInfo(qReify(name)); }

// Returns the instances whose head arguments all match, in declaration order. An instance for T a
// is found with the argument T Int, binding a to Int, but not with the argument Int.
std::vector<Dec> InMemoryQuasi::qReifyInstances(const Name& name, const std::vector<Type>& arguments) {
  const Entity& entity = resolve(name, "reifyInstances", {TcClsName});
  if (entity.kind != EntityKind::Class && entity.kind != EntityKind::Family) {
    fail("reifyInstances: not a class or family: " + showName(name));
  }
  std::vector<Dec> matching;
  for (const Dec& instance : instancesOf(entity.name)) {
    std::vector<Type> patterns = headArguments(*instanceHead(instance));
    // An instance with a different number of visible arguments is skipped rather than reported as
    // an error.
    if (patterns.size() != arguments.size()) continue;
    // Bindings last for one instance, so a variable repeated across its arguments has to match the
    // same type each time.
    std::map<Name, Type> bindings;
    bool all = true;
    for (std::size_t i = 0; all && i < patterns.size(); ++i) all = matches(patterns[i], arguments[i], bindings);
    if (all) matching.push_back(instance);
  }
  return matching;
}

std::vector<Role> InMemoryQuasi::qReifyRoles(const Name& name) {
  const Entity& entity = resolve(name, "reifyRoles", {TcClsName});
  // A given entry has no declaration to infer from. Primitive constructors get NominalR for each
  // parameter, with a negative arity taken as 0, and other given entries fail the type-level test
  // below.
  if (entity.kind == EntityKind::Given) {
    if (auto* prim = std::get_if<PrimTyConI>(&*entity.info)) {
      return std::vector<Role>(static_cast<std::size_t>(std::max<Int>(prim->arity, 0)), NominalR);
    }
  }
  bool isTypeLevel = entity.kind == EntityKind::TypeConstructor || entity.kind == EntityKind::Class ||
                     entity.kind == EntityKind::Family;
  if (!isTypeLevel) fail("reifyRoles: not a type constructor: " + showName(name));
  std::vector<Role> roles = inferredRoles(*entity.declaration);
  for (const RoleAnnotD& annotation : roleAnnotations_) {
    if (!refersTo(annotation.name, entity.name)) continue;
    for (std::size_t i = 0; i < roles.size() && i < annotation.roles.size(); ++i) {
      // InferR in an annotation keeps the inferred role: annotating InferR, NominalR on two
      // phantom parameters gives phantom, nominal. Roles beyond the number of parameters are
      // ignored.
      if (annotation.roles[i] != InferR) roles[i] = annotation.roles[i];
    }
  }
  return roles;
}

std::vector<std::any> InMemoryQuasi::qReifyAnnotations(const AnnLookup& target, std::type_index type) {
  std::vector<std::any> values;
  for (const auto& [annotated, value] : annotations_) {
    // The type must be exactly the one stored in the std::any; no conversion between types is
    // attempted.
    if (annotated == target && std::type_index(value.type()) == type) values.push_back(value);
  }
  return values;
}

ModuleInfo InMemoryQuasi::qReifyModule(const Module& module) {
  // Only the module named in the options is known, and both its package and its name have to
  // agree.
  if (module.package != options_.package || module.name != options_.module) {
    fail("reifyModule: unknown module " + module.package + ":" + module.name);
  }
  return ModuleInfo{options_.imports};
}

std::vector<DecidedStrictness> InMemoryQuasi::qReifyConStrictness(const Name& constructor) {
  // Both spaces are searched because constructors of a type data declaration are indexed in the
  // type name space.
  const Entity& entity = resolve(constructor, "reifyConStrictness", {DataName, TcClsName});
  if (entity.kind != EntityKind::DataConstructor) fail("reifyConStrictness: not a data constructor: " + showName(constructor));
  std::vector<DecidedStrictness> decided;
  for (const BangType& field : constructorFields(*entity.constructor)) {
    // Without a strictness mark the field is lazy even if it asks for unpacking; the unpack
    // request matters only for a strict field.
    if (field.bang.strictness != SourceStrict) {
      decided.push_back(DecidedLazy);
    } else {
      decided.push_back(field.bang.unpackedness == SourceUnpack ? DecidedUnpack : DecidedStrict);
    }
  }
  return decided;
}

Loc InMemoryQuasi::qLocation() {
  if (options_.location) return *options_.location;
  return Loc{"<in-memory>", options_.package, options_.module, {1, 1}, {1, 1}};
}

void InMemoryQuasi::qRunIO(const std::function<void()>& io) { io(); }

std::string InMemoryQuasi::qGetPackageRoot() { return options_.packageRoot; }

void InMemoryQuasi::qAddDependentFile(const std::string& path) { dependentFiles_.push_back(path); }

std::string InMemoryQuasi::qAddTempFile(const std::string& suffix) {
  // Only a name is made up and remembered here; no file is created. The count makes names differ:
  // a first call with ".c" gives "in-memory-temp-1.c".
  temporaryFiles_.push_back("in-memory-temp-" + std::to_string(temporaryFiles_.size() + 1) + suffix);
  return temporaryFiles_.back();
}

void InMemoryQuasi::qAddTopDecls(const std::vector<Dec>& declarations) {
  // The declarations are collected but not indexed, so later lookups do not see them.
  added_.insert(added_.end(), declarations.begin(), declarations.end());
}

void InMemoryQuasi::qAddForeignFilePath(ForeignSrcLang language, const std::string& path) {
  foreignFiles_.emplace_back(language, path);
}

void InMemoryQuasi::qAddModFinalizer(const Q<Unit>& finalizer) { finalizers_.push_back(finalizer); }

void InMemoryQuasi::runModFinalizers() {
  // A finalizer may add further finalizers; they run too, after the earlier ones.
  for (std::size_t i = 0; i < finalizers_.size(); ++i) {
    // A copy is run because a finalizer can add to finalizers_, and growing the list could
    // invalidate a reference to the running one. The list is not emptied, so a second call runs
    // them all again.
    Q<Unit> finalizer = finalizers_[i];
    finalizer.run(*this);
  }
}

void InMemoryQuasi::qAddCorePlugin(const std::string& plugin) { corePlugins_.push_back(plugin); }

// State is keyed by type with one value for each; qPutQ overwrites an earlier value, and a type
// not yet stored gives Nothing.
Maybe<std::any> InMemoryQuasi::qGetQ(std::type_index type) {
  auto found = state_.find(type);
  if (found == state_.end()) return Nothing;
  return found->second;
}

void InMemoryQuasi::qPutQ(std::type_index type, std::any value) { state_.insert_or_assign(type, std::move(value)); }

bool InMemoryQuasi::qIsExtEnabled(const Extension& extension) {
  return std::find(options_.extensions.begin(), options_.extensions.end(), extension) != options_.extensions.end();
}

std::vector<Extension> InMemoryQuasi::qExtsEnabled() { return options_.extensions; }

void InMemoryQuasi::qPutDoc(const DocLoc& where, const std::string& text) {
  for (auto& [location, doc] : docs_) {
    // New text for a known location replaces the old one, so docs_ holds at most one entry for
    // each location and qGetDoc can stop at its first match.
    if (location == where) {
      doc = text;
      return;
    }
  }
  docs_.emplace_back(where, text);
}

Maybe<std::string> InMemoryQuasi::qGetDoc(const DocLoc& where) {
  for (const auto& [location, doc] : docs_) {
    if (location == where) return doc;
  }
  return Nothing;
}

}  // namespace platform::th
