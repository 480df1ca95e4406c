// A test double of the compile-time interface that records every call, in order, and passes
// it on to another `Quasi` for the answer.
//
// Each call is logged before it is passed on, as the operation's name ("qNewName", "qReify",
// …, "fail", "liftIO") and a text of its argument: names and types as `pprint` prints them,
// texts as given, "error: …" or "warning: …" for reports, "type T" or "value x" for look-ups;
// operations without an argument log an empty text. Calls made while a recovered action runs
// are logged too, after the "qRecover" entry.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/TH/Quasi.hpp"

namespace platform::th {

class RecordingQuasi : public Quasi {
 public:
  struct Call {
    std::string operation;
    std::string argument;
    friend bool operator==(const Call&, const Call&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Call& call) {
      return os << call.operation << '(' << call.argument << ')';
    }
  };

  // Answers come from `answering`, which must outlive this double.
  explicit RecordingQuasi(Quasi& answering) : answering_(answering) {}

  const std::vector<Call>& calls() const noexcept { return calls_; }
  // The operation names alone, in order.
  std::vector<std::string> operations() const;
  void clear() { calls_.clear(); }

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
  void record(std::string operation, std::string argument = {});

  Quasi& answering_;
  std::vector<Call> calls_;
};

}  // namespace platform::th
