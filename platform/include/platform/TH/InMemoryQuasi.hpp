// A compile-time interface over one module held in memory, for tests and examples.
//
// The module is a list of declarations. Reification answers from them:
//   - a data, newtype, `type data` or synonym name: `TyConI` with its declaration as given;
//   - a class: `ClassI` with the declaration and the module's instances of it;
//   - a data or type family: `FamilyI` with the declaration and the module's instances of it;
//   - a data constructor: `DataConI` with its type and its parent (the data type, or the data
//     family for a constructor of a data instance);
//   - a record field: `VarI` with the selector's type (record type -> field type);
//   - a class method: `ClassOpI` with its declared type and the class;
//   - a value with a top-level signature: `VarI` with that type.
// Constructor and selector types are quantified (`forall`) over the data type's binders; a
// data instance's constructors over its explicit binders, if it has any.
// Answers for anything else (primitive types, type variables, pattern synonyms) are given with
// `addInfo` and take precedence.
//
// Name resolution: a global name must match exactly (name space included). Any other name is
// looked up in the type name space first, then among data constructors, then among values
// (operations about constructors look among data constructors, those about types among types),
// and matches a declared name that is equal to it, or that has its base text when the query is
// plain, or that has its base text and module when the query is qualified (plain declared names
// belong to the module of `Options`). An unknown name makes reification fail (`Failure`), which
// `recover` catches.
//
// Roles come from a role annotation, or are inferred: a data type's parameter that no
// constructor mentions is phantom, every other one representational; the parameters of classes,
// synonyms and families are nominal. Fixities come from the module's fixity declarations.
// Fresh names are `NameU` names numbered 1, 2, … in the order asked for. Reports, added
// declarations, dependent, temporary and foreign files, plug-ins and finalizers are recorded and
// can be read back; nothing touches the file system. Not thread-safe: one compilation at a time.
#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/TH/Quasi.hpp"
#include "platform/TH/Syntax.hpp"

namespace platform::th {

class InMemoryQuasi : public Quasi {
 public:
  struct Options {
    std::string package = "main";
    std::string module = "Main";
    // Where the code stands; by default line 1 of file "<in-memory>" of the module above.
    Maybe<Loc> location;
    std::string packageRoot = ".";
    std::vector<Extension> extensions;
    std::vector<Module> imports;
  };

  struct Report {
    bool isError;
    std::string message;
    friend bool operator==(const Report&, const Report&) = default;
  };

  explicit InMemoryQuasi(std::vector<Dec> declarations);
  InMemoryQuasi(std::vector<Dec> declarations, Options options);

  // The answer of reification for `name`, ahead of the declarations.
  void addInfo(Name name, Info info);

  // Attaches an annotation value to a module or a name.
  template <class A>
  void annotate(AnnLookup target, A value) {
    annotations_.emplace_back(std::move(target), std::any(std::move(value)));
  }

  const std::vector<Dec>& declarations() const noexcept { return declarations_; }
  const std::vector<Report>& reports() const noexcept { return reports_; }
  const std::vector<Dec>& addedDeclarations() const noexcept { return added_; }
  const std::vector<std::string>& dependentFiles() const noexcept { return dependentFiles_; }
  const std::vector<std::string>& temporaryFiles() const noexcept { return temporaryFiles_; }
  const std::vector<std::pair<ForeignSrcLang, std::string>>& foreignFiles() const noexcept { return foreignFiles_; }
  const std::vector<std::string>& corePlugins() const noexcept { return corePlugins_; }

  // Runs the finalizers added so far, in the order they were added, against this module.
  void runModFinalizers();

  void liftIO(const std::function<void()>& io) override;
  void fail(const std::string& message) override;
  Name qNewName(const std::string& base) override;
  void qReport(bool isError, const std::string& message) override;
  void qRecover(const std::function<void()>& handler, const std::function<void()>& main) override;
  Maybe<Name> qLookupName(bool typeNameSpace, const std::string& text) override;
  Info qReify(const Name& name) override;
  Maybe<Fixity> qReifyFixity(const Name& name) override;
  Type qReifyType(const Name& name) override;
  std::vector<Dec> qReifyInstances(const Name& name, const std::vector<Type>& arguments) override;
  std::vector<Role> qReifyRoles(const Name& name) override;
  std::vector<std::any> qReifyAnnotations(const AnnLookup& target, std::type_index type) override;
  ModuleInfo qReifyModule(const Module& module) override;
  std::vector<DecidedStrictness> qReifyConStrictness(const Name& constructor) override;
  Loc qLocation() override;
  void qRunIO(const std::function<void()>& io) override;
  std::string qGetPackageRoot() override;
  void qAddDependentFile(const std::string& path) override;
  std::string qAddTempFile(const std::string& suffix) override;
  void qAddTopDecls(const std::vector<Dec>& declarations) override;
  void qAddForeignFilePath(ForeignSrcLang language, const std::string& path) override;
  void qAddModFinalizer(const Q<Unit>& finalizer) override;
  void qAddCorePlugin(const std::string& plugin) override;
  Maybe<std::any> qGetQ(std::type_index type) override;
  void qPutQ(std::type_index type, std::any value) override;
  bool qIsExtEnabled(const Extension& extension) override;
  std::vector<Extension> qExtsEnabled() override;
  void qPutDoc(const DocLoc& where, const std::string& text) override;
  Maybe<std::string> qGetDoc(const DocLoc& where) override;

 private:
  enum class EntityKind : std::uint8_t {
    TypeConstructor,
    Class,
    Family,
    DataConstructor,
    RecordField,
    ClassMethod,
    Value,
    Given,
  };
  struct Entity {
    NameSpace space;
    Name name;
    EntityKind kind;
    Maybe<Dec> declaration;  // the declaration that introduces the entity
    Maybe<Con> constructor;  // the constructor of a data constructor or record field
    Maybe<Type> type;        // the declared type of a method or value
    Maybe<Info> info;        // the answer given with `addInfo`
  };

  void index(const Dec& declaration);
  void indexConstructors(const Dec& parent, const std::vector<Con>& constructors);
  void indexClassBody(const Dec& classDeclaration, const ClassD& body);
  void indexFixities(const std::vector<Dec>& declarations);

  bool refersTo(const Name& query, const Name& declared) const;
  // The entity a name denotes, looked for in the given name spaces in order (a global name only
  // in its own).
  const Entity* find(const Name& query, const std::vector<NameSpace>& spaces) const;
  const Entity& resolve(const Name& query, const char* operation,
                        const std::vector<NameSpace>& spaces = {TcClsName, DataName, VarName});
  Info infoOf(const Entity& entity) const;
  std::vector<Dec> instancesOf(const Name& classOrFamily) const;

  Options options_;
  std::vector<Dec> declarations_;
  std::vector<Entity> entities_;
  std::vector<std::pair<Name, Fixity>> fixities_;
  std::vector<RoleAnnotD> roleAnnotations_;
  std::uint64_t nextUnique_ = 1;
  std::vector<Report> reports_;
  std::vector<Dec> added_;
  std::vector<std::string> dependentFiles_;
  std::vector<std::string> temporaryFiles_;
  std::vector<std::pair<ForeignSrcLang, std::string>> foreignFiles_;
  std::vector<std::string> corePlugins_;
  std::vector<Q<Unit>> finalizers_;
  std::map<std::type_index, std::any> state_;
  std::vector<std::pair<AnnLookup, std::any>> annotations_;
  std::vector<std::pair<DocLoc, std::string>> docs_;
};

}  // namespace platform::th
