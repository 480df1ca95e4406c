/*
 * Builds deferred compile-time actions: a call captures its arguments in a closure, and the
 * matching `Quasi` operation is called only when the resulting action is run against an
 * implementation. Results pass through unchanged, while operations that return nothing go through
 * `effect`, which supplies the `unit` that a `Q<Unit>` must yield. `failWith` is the exception,
 * since it acts at once on the implementation it is given.
 */
#include "platform/TH/Quasi.hpp"

namespace platform::th {

namespace {

// An action that calls one `Quasi` operation returning nothing.
template <class F>
Q<Unit> effect(F operation) {
  // The lambda is not mutable, so `operation` is const inside it and must be callable that way.
  // Arguments captured further down are const in the same manner: they cannot be moved out, and a
  // second run of the action passes the same values.
  return Q<Unit>([operation = std::move(operation)](Quasi& on) {
    operation(on);
    return unit;
  });
}

}  // namespace

// Only the base text is captured. The name itself is requested on each run, so running the action
// twice asks for two names. The closure needs a `Quote`, unlike the others here, which take a
// `Quasi`.
Action<Quote, Name> newName(std::string base) {
  return Action<Quote, Name>([base = std::move(base)](Quote& on) { return on.newName(base); });
}

// Does not return normally. If `fail` throws, that exception is the one callers see and the
// `Failure` below is not reached.
void failWith(Quasi& on, const std::string& message) {
  on.fail(message);
  // An implementation that returned from `fail` must not let the computation go on.
  throw Failure(message);
}

// Yields `unit` once `qReport` returns, so reporting an error here does not by itself stop the
// computation the way `failWith` does.
Q<Unit> report(bool isError, std::string message) {
  return effect([isError, message = std::move(message)](Quasi& on) { on.qReport(isError, message); });
}
Q<Unit> reportError(std::string message) { return report(true, std::move(message)); }
Q<Unit> reportWarning(std::string message) { return report(false, std::move(message)); }

// The flag passed to `qLookupName` selects the namespace: true for types here, false for values in
// `lookupValueName`. Swapping them would still compile.
Q<Maybe<Name>> lookupTypeName(std::string text) {
  return Q<Maybe<Name>>([text = std::move(text)](Quasi& on) { return on.qLookupName(true, text); });
}
Q<Maybe<Name>> lookupValueName(std::string text) {
  return Q<Maybe<Name>>([text = std::move(text)](Quasi& on) { return on.qLookupName(false, text); });
}
Q<Info> reify(Name name) {
  return Q<Info>([name = std::move(name)](Quasi& on) { return on.qReify(name); });
}
Q<Maybe<Fixity>> reifyFixity(Name name) {
  return Q<Maybe<Fixity>>([name = std::move(name)](Quasi& on) { return on.qReifyFixity(name); });
}
Q<Type> reifyType(Name name) {
  return Q<Type>([name = std::move(name)](Quasi& on) { return on.qReifyType(name); });
}
Q<std::vector<Dec>> reifyInstances(Name name, std::vector<Type> arguments) {
  return Q<std::vector<Dec>>([name = std::move(name), arguments = std::move(arguments)](Quasi& on) {
    return on.qReifyInstances(name, arguments);
  });
}
Q<std::vector<Role>> reifyRoles(Name name) {
  return Q<std::vector<Role>>([name = std::move(name)](Quasi& on) { return on.qReifyRoles(name); });
}
Q<ModuleInfo> reifyModule(Module module) {
  return Q<ModuleInfo>([module = std::move(module)](Quasi& on) { return on.qReifyModule(module); });
}
Q<std::vector<DecidedStrictness>> reifyConStrictness(Name constructor) {
  return Q<std::vector<DecidedStrictness>>(
      [constructor = std::move(constructor)](Quasi& on) { return on.qReifyConStrictness(constructor); });
}
Q<Loc> location() {
  return Q<Loc>([](Quasi& on) { return on.qLocation(); });
}
Q<std::string> getPackageRoot() {
  return Q<std::string>([](Quasi& on) { return on.qGetPackageRoot(); });
}
Q<Unit> addDependentFile(std::string path) {
  return effect([path = std::move(path)](Quasi& on) { on.qAddDependentFile(path); });
}
Q<std::string> addTempFile(std::string suffix) {
  return Q<std::string>([suffix = std::move(suffix)](Quasi& on) { return on.qAddTempFile(suffix); });
}
Q<Unit> addTopDecls(std::vector<Dec> declarations) {
  return effect([declarations = std::move(declarations)](Quasi& on) { on.qAddTopDecls(declarations); });
}
Q<Unit> addForeignFilePath(ForeignSrcLang language, std::string path) {
  return effect([language, path = std::move(path)](Quasi& on) { on.qAddForeignFilePath(language, path); });
}
// The finalizer is captured as an action and handed over without being run here; running the
// returned action only registers it.
Q<Unit> addModFinalizer(Q<Unit> finalizer) {
  return effect([finalizer = std::move(finalizer)](Quasi& on) { on.qAddModFinalizer(finalizer); });
}
Q<Unit> addCorePlugin(std::string plugin) {
  return effect([plugin = std::move(plugin)](Quasi& on) { on.qAddCorePlugin(plugin); });
}
Q<bool> isExtEnabled(Extension extension) {
  return Q<bool>([extension = std::move(extension)](Quasi& on) { return on.qIsExtEnabled(extension); });
}
Q<std::vector<Extension>> extsEnabled() {
  return Q<std::vector<Extension>>([](Quasi& on) { return on.qExtsEnabled(); });
}
Q<Unit> putDoc(DocLoc where, std::string text) {
  return effect([where = std::move(where), text = std::move(text)](Quasi& on) { on.qPutDoc(where, text); });
}
Q<Maybe<std::string>> getDoc(DocLoc where) {
  return Q<Maybe<std::string>>([where = std::move(where)](Quasi& on) { return on.qGetDoc(where); });
}

}  // namespace platform::th
