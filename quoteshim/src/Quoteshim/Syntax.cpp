/*
 * Carries out the adapter through which full compile-time code runs against an object that offers
 * only fresh names. A call comes in through the `Quasi` interface: `qNewName` hands it to the
 * quotation object, while the other overrides go straight to `qtqError` with a literal name.
 * `qtqError` joins that name to a fixed text and raises, with one call-stack entry built by
 * `raiseSite`. The adapter holds nothing but a reference, so the numbering of names belongs to the
 * quotation object.
 */
#include "Quoteshim/Syntax.hpp"

#include <source_location>

#include "platform/Error.hpp"

namespace Quoteshim::Syntax {

namespace th = platform::th;

namespace {

// The raise's own place in this file, as the one entry of its call stack.
platform::CallSite raiseSite(const std::source_location& here) {
  // `line()` and `column()` give unsigned numbers, so they are converted explicitly before they go
  // into the braced return value.
  const int line = static_cast<int>(here.line());
  const int column = static_cast<int>(here.column());
  // Start and end are the same point, because a source location marks a position and not a range.
  // The path is a literal since `file_name()` would vary with how the compiler was called.
  return {"error", "quoteshim", "Quoteshim.Syntax", "src/Quoteshim/Syntax.cpp", line, column, line, column};
}

}  // namespace

void qtqError(const std::string& name) {
  // `current()` is evaluated here and not in the overrides, so each refused operation reports the
  // same line and column. The tests compare whole call stacks and depend on this.
  platform::raise("`unsafeQToQuote` does not support code that uses " + name,
                  {raiseSite(std::source_location::current())});
}

// Only fresh names pass through; every other operation stops the computation, whatever it is
// given.

void QuoteToQuasiAdapter::liftIO(const std::function<void()>&) { qtqError("liftIO"); }
void QuoteToQuasiAdapter::fail(const std::string&) { qtqError("MonadFail.fail"); }
th::Name QuoteToQuasiAdapter::qNewName(const std::string& base) { return quote_.newName(base); }
void QuoteToQuasiAdapter::qReport(bool, const std::string&) { qtqError("qReport"); }
void QuoteToQuasiAdapter::qRecover(const std::function<void()>&, const std::function<void()>&) { qtqError("qRecover"); }
// No return statement is needed in the overrides with a result, because `qtqError` is declared
// `[[noreturn]]`.
platform::Maybe<th::Name> QuoteToQuasiAdapter::qLookupName(bool, const std::string&) { qtqError("qLookupName"); }
th::Info QuoteToQuasiAdapter::qReify(const th::Name&) { qtqError("qReify"); }
platform::Maybe<th::Fixity> QuoteToQuasiAdapter::qReifyFixity(const th::Name&) { qtqError("qReifyFixity"); }
th::Type QuoteToQuasiAdapter::qReifyType(const th::Name&) { qtqError("qReifyType"); }
std::vector<th::Dec> QuoteToQuasiAdapter::qReifyInstances(const th::Name&, const std::vector<th::Type>&) {
  qtqError("qReifyInstances");
}
std::vector<th::Role> QuoteToQuasiAdapter::qReifyRoles(const th::Name&) { qtqError("qReifyRoles"); }
std::vector<std::any> QuoteToQuasiAdapter::qReifyAnnotations(const th::AnnLookup&, std::type_index) {
  qtqError("qReifyAnnotations");
}
th::ModuleInfo QuoteToQuasiAdapter::qReifyModule(const th::Module&) { qtqError("qReifyModule"); }
std::vector<th::DecidedStrictness> QuoteToQuasiAdapter::qReifyConStrictness(const th::Name&) {
  qtqError("qReifyConStrictness");
}
th::Loc QuoteToQuasiAdapter::qLocation() { qtqError("qLocation"); }
void QuoteToQuasiAdapter::qRunIO(const std::function<void()>&) { qtqError("qRunIO"); }
std::string QuoteToQuasiAdapter::qGetPackageRoot() { qtqError("qGetPackageRoot"); }
void QuoteToQuasiAdapter::qAddDependentFile(const std::string&) { qtqError("qAddDependentFile"); }
std::string QuoteToQuasiAdapter::qAddTempFile(const std::string&) { qtqError("qAddTempFile"); }
void QuoteToQuasiAdapter::qAddTopDecls(const std::vector<th::Dec>&) { qtqError("qAddTopDecls"); }
void QuoteToQuasiAdapter::qAddForeignFilePath(th::ForeignSrcLang, const std::string&) {
  qtqError("qAddForeignFilePath");
}
void QuoteToQuasiAdapter::qAddModFinalizer(const th::Q<platform::Unit>&) { qtqError("qAddModFinalizer"); }
void QuoteToQuasiAdapter::qAddCorePlugin(const std::string&) { qtqError("qAddCorePlugin"); }
platform::Maybe<std::any> QuoteToQuasiAdapter::qGetQ(std::type_index) { qtqError("qGetQ"); }
void QuoteToQuasiAdapter::qPutQ(std::type_index, std::any) { qtqError("qPutQ"); }
bool QuoteToQuasiAdapter::qIsExtEnabled(const th::Extension&) { qtqError("qIsExtEnabled"); }
std::vector<th::Extension> QuoteToQuasiAdapter::qExtsEnabled() { qtqError("qExtsEnabled"); }
void QuoteToQuasiAdapter::qPutDoc(const th::DocLoc&, const std::string&) { qtqError("qPutDoc"); }
platform::Maybe<std::string> QuoteToQuasiAdapter::qGetDoc(const th::DocLoc&) { qtqError("qGetDoc"); }

}  // namespace Quoteshim::Syntax
