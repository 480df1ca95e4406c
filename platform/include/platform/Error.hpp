// Errors raised for programming errors and impossible states.
//
// `ErrorCall` is the host's `error`: `what()` is exactly the message; the call-site chain, when
// the raising operation records one, is kept apart in `callStack()` (innermost site first).
// `PatternMatchFail` is an impossible pattern; `NonTermination` ("<<loop>>") is a deferred value
// demanded from inside its own computation.
#pragma once

#include <cstdint>
#include <exception>
#include <source_location>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// One entry of a call-site chain: the called function and where the call is written.
struct CallSite {
  std::string function;  // the function that was called, e.g. "error"
  std::string package;   // the library, e.g. "hashtrie"
  std::string module;    // dotted module name
  std::string file;      // source file as the host records it
  int startLine = 0;
  int startColumn = 0;
  int endLine = 0;
  int endColumn = 0;

  friend bool operator==(const CallSite&, const CallSite&) = default;
};

// The caller's entry from a C++ source location; the package is the caller's library.
CallSite callSiteFrom(std::string function, std::string package, const std::source_location& where);

using CallStack = std::vector<CallSite>;

// The call-site chain a caller hands to an operation that raises errors with it. The operation
// adds the entry of its own raising call in front (`pushCallStack`) and raises with the result's
// entries. A frozen chain (`freezeCallStack`) is passed on unchanged: pushing onto it gives it
// back as it is. A caller without a chain of its own hands over its own entry,
// `CallChain::caller("op")`, which records where it calls `op` (package "main", the
// caller's file, line and column).
class CallChain {
 public:
  CallChain() = default;  // the empty chain
  explicit CallChain(CallStack entries, bool frozen = false)
      : entries_(std::move(entries)), frozen_(frozen) {}

  // The caller's entry: a call of `function` written at `where`.
  static CallChain caller(std::string function, std::source_location where = std::source_location::current(),
                          std::string package = "main") {
    return CallChain(CallStack{callSiteFrom(std::move(function), std::move(package), where)});
  }

  const CallStack& entries() const noexcept { return entries_; }
  bool frozen() const noexcept { return frozen_; }

  friend bool operator==(const CallChain&, const CallChain&) = default;

 private:
  CallStack entries_;
  bool frozen_ = false;
};

// `entry` placed first, unless `chain` is frozen.
CallChain pushCallStack(CallSite entry, const CallChain& chain);
// The same entries, frozen.
CallChain freezeCallStack(const CallChain& chain);

// The host's printed call stack: "CallStack (from HasCallStack):" and one line per entry,
// "  <function>, called at <file>:<line>:<column> in <package>:<module>".
std::string prettyCallStack(const CallStack& stack);

class ErrorCall : public std::exception {
 public:
  explicit ErrorCall(std::string message, CallStack callStack = {});
  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& message() const noexcept { return message_; }
  const CallStack& callStack() const noexcept { return callStack_; }

 private:
  std::string message_;
  CallStack callStack_;
};

class PatternMatchFail : public std::exception {
 public:
  explicit PatternMatchFail(std::string message);
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

class NonTermination : public std::exception {
 public:
  const char* what() const noexcept override { return "<<loop>>"; }
};

// Throws ErrorCall: the host's `error message`.
[[noreturn]] void raise(std::string message, CallStack callStack = {});

// Throws ErrorCall `message` whose call stack is the caller's entry: a call of `function` written
// at `where` (package "main"). How a checked accessor refuses a value it has no answer for, so
// that the report points at the caller's line in every build.
[[noreturn]] void raiseAtCaller(std::string message, std::string function, const std::source_location& where);

}  // namespace platform
