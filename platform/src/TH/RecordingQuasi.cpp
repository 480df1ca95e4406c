/*
 * Wraps another implementation and keeps a log of what is asked of it. Each operation appends an
 * entry to `calls_`, then forwards its arguments to `answering_` and passes any answer back.
 * Because recording comes first, an operation that throws still leaves its entry, and entries
 * stand in the order the calls began. The logged argument is a readable summary, so it may omit
 * part of what was passed, and answers are not logged.
 */
#include "platform/TH/RecordingQuasi.hpp"

#include "platform/TH/Ppr.hpp"

namespace platform::th {

namespace {

// Package `base` and module `Data.List` give `base:Data.List`.
std::string moduleText(const Module& module) { return module.package + ":" + module.name; }

// The prefix "module " tells a module target from a name target in the log. Whatever is not a
// module is taken to be an `AnnLookupName`; `std::get` throws if it is not.
std::string targetText(const AnnLookup& target) {
  if (auto* m = std::get_if<AnnLookupModule>(&target)) return "module " + moduleText(m->module);
  return pprint(std::get<AnnLookupName>(target).name);
}

// Argument 0 of a function printed as `f` gives `f 0`, which keeps it apart from the declaration's
// own `f`. A new kind of location needs a lambda here, or the visit does not compile.
std::string docText(const DocLoc& where) {
  return std::visit(Overloaded{
                        [](const ModuleDoc&) { return std::string("module"); },
                        [](const DeclDoc& d) { return pprint(d.name); },
                        [](const ArgDoc& d) { return pprint(d.name) + " " + std::to_string(d.argument); },
                        [](const InstDoc& d) { return pprint(d.head); },
                    },
                    where);
}

}  // namespace

// Returns a copy, oldest call first, with repeated operations kept and arguments left out.
std::vector<std::string> RecordingQuasi::operations() const {
  std::vector<std::string> names;
  for (const Call& call : calls_) names.push_back(call.operation);
  return names;
}

void RecordingQuasi::record(std::string operation, std::string argument) {
  calls_.push_back({std::move(operation), std::move(argument)});
}

void RecordingQuasi::liftIO(const std::function<void()>& io) {
  record("liftIO");
  answering_.liftIO(io);
}

// The entry must be made before forwarding: if `answering_` throws from `fail`, as failing
// normally does, nothing after that call would run.
void RecordingQuasi::fail(const std::string& message) {
  record("fail", message);
  answering_.fail(message);
}

Name RecordingQuasi::qNewName(const std::string& base) {
  record("qNewName", base);
  return answering_.qNewName(base);
}

void RecordingQuasi::qReport(bool isError, const std::string& message) {
  // The parentheses are needed, since `+` binds tighter than `?:`. Without them the message would
  // be joined to "warning: " alone, and errors would be logged without their text.
  record("qReport", (isError ? "error: " : "warning: ") + message);
  answering_.qReport(isError, message);
}

// The entry for `qRecover` precedes those of operations that `main` or `handler` perform through
// this object. No entry marks where the recovery ends or whether the handler ran.
void RecordingQuasi::qRecover(const std::function<void()>& handler, const std::function<void()>& main) {
  record("qRecover");
  answering_.qRecover(handler, main);
}

Maybe<Name> RecordingQuasi::qLookupName(bool typeNameSpace, const std::string& text) {
  record("qLookupName", (typeNameSpace ? "type " : "value ") + text);
  return answering_.qLookupName(typeNameSpace, text);
}

Info RecordingQuasi::qReify(const Name& name) {
  record("qReify", pprint(name));
  return answering_.qReify(name);
}

Maybe<Fixity> RecordingQuasi::qReifyFixity(const Name& name) {
  record("qReifyFixity", pprint(name));
  return answering_.qReifyFixity(name);
}

Type RecordingQuasi::qReifyType(const Name& name) {
  record("qReifyType", pprint(name));
  return answering_.qReifyType(name);
}

std::vector<Dec> RecordingQuasi::qReifyInstances(const Name& name, const std::vector<Type>& arguments) {
  Type applied = ConT{name};
  // Builds the instance head for the log only, nesting to the left: name `C` with arguments `a`
  // and `b` becomes `AppT (AppT C a) b`. With no arguments the bare constructor is logged.
  // `answering_` still receives the name and arguments separately.
  for (const Type& argument : arguments) applied = AppT{applied, argument};
  record("qReifyInstances", pprint(applied));
  return answering_.qReifyInstances(name, arguments);
}

std::vector<Role> RecordingQuasi::qReifyRoles(const Name& name) {
  record("qReifyRoles", pprint(name));
  return answering_.qReifyRoles(name);
}

// The requested `type` is not logged, so two lookups on one target for different types leave equal
// entries.
std::vector<std::any> RecordingQuasi::qReifyAnnotations(const AnnLookup& target, std::type_index type) {
  record("qReifyAnnotations", targetText(target));
  return answering_.qReifyAnnotations(target, type);
}

ModuleInfo RecordingQuasi::qReifyModule(const Module& module) {
  record("qReifyModule", moduleText(module));
  return answering_.qReifyModule(module);
}

std::vector<DecidedStrictness> RecordingQuasi::qReifyConStrictness(const Name& constructor) {
  record("qReifyConStrictness", pprint(constructor));
  return answering_.qReifyConStrictness(constructor);
}

Loc RecordingQuasi::qLocation() {
  record("qLocation");
  return answering_.qLocation();
}

void RecordingQuasi::qRunIO(const std::function<void()>& io) {
  record("qRunIO");
  answering_.qRunIO(io);
}

std::string RecordingQuasi::qGetPackageRoot() {
  record("qGetPackageRoot");
  return answering_.qGetPackageRoot();
}

void RecordingQuasi::qAddDependentFile(const std::string& path) {
  record("qAddDependentFile", path);
  answering_.qAddDependentFile(path);
}

std::string RecordingQuasi::qAddTempFile(const std::string& suffix) {
  record("qAddTempFile", suffix);
  return answering_.qAddTempFile(suffix);
}

void RecordingQuasi::qAddTopDecls(const std::vector<Dec>& declarations) {
  record("qAddTopDecls", pprint(declarations));
  answering_.qAddTopDecls(declarations);
}

// Only the path is logged; the language is forwarded but does not appear in the entry.
void RecordingQuasi::qAddForeignFilePath(ForeignSrcLang language, const std::string& path) {
  record("qAddForeignFilePath", path);
  answering_.qAddForeignFilePath(language, path);
}

// Logs the registration alone, with no argument, and passes the finalizer on without running it
// here.
void RecordingQuasi::qAddModFinalizer(const Q<Unit>& finalizer) {
  record("qAddModFinalizer");
  answering_.qAddModFinalizer(finalizer);
}

void RecordingQuasi::qAddCorePlugin(const std::string& plugin) {
  record("qAddCorePlugin", plugin);
  answering_.qAddCorePlugin(plugin);
}

// The text of `type_index::name()` is implementation-defined, so entries for `qGetQ` and `qPutQ`
// may read differently from one compiler to another.
Maybe<std::any> RecordingQuasi::qGetQ(std::type_index type) {
  record("qGetQ", type.name());
  return answering_.qGetQ(type);
}

// `value` is moved onwards and only its type is logged, because a `std::any` offers no general way
// to print its content.
void RecordingQuasi::qPutQ(std::type_index type, std::any value) {
  record("qPutQ", type.name());
  answering_.qPutQ(type, std::move(value));
}

bool RecordingQuasi::qIsExtEnabled(const Extension& extension) {
  record("qIsExtEnabled", extension.name);
  return answering_.qIsExtEnabled(extension);
}

std::vector<Extension> RecordingQuasi::qExtsEnabled() {
  record("qExtsEnabled");
  return answering_.qExtsEnabled();
}

// Logs where the documentation goes but not `text`.
void RecordingQuasi::qPutDoc(const DocLoc& where, const std::string& text) {
  record("qPutDoc", docText(where));
  answering_.qPutDoc(where, text);
}

Maybe<std::string> RecordingQuasi::qGetDoc(const DocLoc& where) {
  record("qGetDoc", docText(where));
  return answering_.qGetDoc(where);
}

}  // namespace platform::th
