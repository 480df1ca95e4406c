/*
 * Builds call stacks and throws them, together with a message, as ErrorCall. raiseAtCaller turns a
 * source location into a chain and passes that chain's entries to raise, which does the throwing.
 * Pushing onto or freezing a chain leaves the argument untouched and returns another chain, so
 * callers must keep the result.
 */
#include "platform/Error.hpp"

#include <utility>

namespace platform {

CallSite callSiteFrom(std::string function, std::string package, const std::source_location& where) {
  const int line = static_cast<int>(where.line());
  const int column = static_cast<int>(where.column());
  // The location is a single point, so its line and column are given twice, as start and end.
  return CallSite{std::move(function), std::move(package), "", where.file_name(), line, column, line, column};
}

CallChain pushCallStack(CallSite entry, const CallChain& chain) {
  // A frozen chain comes back as it was and the new entry is dropped.
  if (chain.frozen()) return chain;
  CallStack entries;
  entries.reserve(chain.entries().size() + 1);
  // The newest entry goes first, and prettyCallStack prints in that order.
  entries.push_back(std::move(entry));
  entries.insert(entries.end(), chain.entries().begin(), chain.entries().end());
  return CallChain(std::move(entries));
}

CallChain freezeCallStack(const CallChain& chain) { return CallChain(chain.entries(), true); }

std::string prettyCallStack(const CallStack& stack) {
  std::string out = "CallStack (from HasCallStack):";
  for (const CallSite& site : stack) {
    out += "\n  " + site.function + ", called at " + site.file + ":" + std::to_string(site.startLine) + ":" +
           std::to_string(site.startColumn) + " in " + site.package + ":" + site.module;
  }
  return out;
}

ErrorCall::ErrorCall(std::string message, CallStack callStack)
    : message_(std::move(message)), callStack_(std::move(callStack)) {}

PatternMatchFail::PatternMatchFail(std::string message) : message_(std::move(message)) {}

void raise(std::string message, CallStack callStack) { throw ErrorCall(std::move(message), std::move(callStack)); }

void raiseAtCaller(std::string message, std::string function, const std::source_location& where) {
  raise(std::move(message), CallChain::caller(std::move(function), where).entries());
}

}  // namespace platform
