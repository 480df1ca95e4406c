// Parser combinators over UTF-8 text, with consumed and empty outcomes.
//
// A parser reads a `std::string_view` of UTF-8 as a list of code points: a byte that does not
// start a well-formed sequence reads as U+FFFD on its own, and nothing past the end of the view
// is ever read. Running a parser from a state ends in exactly one of four outcomes:
//
//   consumed-ok     value, new state, pending error   (took at least one character)
//   empty-ok        value, same state, pending error  (took nothing)
//   consumed-error  error                             (failed after taking characters)
//   empty-error     error                             (failed without taking any)
//
// The pending error of an ok outcome is bare after a plain success; otherwise it holds what
// alternatives tried at the new position expected, and a later failure there merges it in.
//
// Rules every combinator keeps:
// - sequencing (`bind`, `then`, `apply`, and the repetitions): a failure of the first step is
//   the failure of the whole; after a consumed-ok first step every outcome of the rest counts as
//   consumed; an empty outcome of the rest carries `mergeError(pending, its error)` when the
//   first step's pending error is not bare.
// - choice (`orElse`, `p | q`): q runs only when p ends in empty-error e, and an empty outcome
//   of q then carries `mergeError(e, its error)`; a consumed-error of p is the result.
// - `attempt(p)` turns a consumed-error of p into an empty-error with the same error value.
//
// Error policy. The error value is a compile-time policy, chosen when a parse is run:
// - `FullReport`: a `ParseError` (source name, line and column; messages of four kinds), with
//   positions advanced per character (a line feed starts the next line at column 1, a tab moves
//   to the next tab stop of 8, anything else moves one column). Runs at run time only.
// - `NoReport`: errors and positions are not tracked at all (empty types). Usable in constant
//   evaluation, and the fast choice for grammars whose errors never reach a caller.
// Outcomes, values and remaining input are the same under both; no combinator decides anything
// by looking at an error.
//
// Cost. Combinators build small value types (no allocation, no type erasure, no virtual call);
// a grammar is one nested type whose `run` compiles to direct code. Repetitions are loops, so
// their length never deepens the stack. A repetition collects its values through a collector:
// `IntoVector` (the default, a `std::vector` in input order) or `Discard` (nothing, no
// allocation); `consumedText(p)` gives the text p consumed as a view of the input. Text held by
// parsers (`string`, labels, failure messages) is viewed, not copied: it must outlive them
// (string literals do). Under `NoReport` nothing is allocated except by the collectors.
//
// `many` and `many1` of a parser that succeeds without consuming raise `ErrorCall`
// "many: the repeated parser succeeded without consuming input" instead of looping for ever.
//
// Call `bind` and `apply` qualified (`parser::bind`) where a parser's type has a standard type
// among its template arguments: argument-dependent lookup also finds `std::bind`/`std::apply`.
//
// Writing a parser by hand: any copyable type with a `value_type` and a const member template
// `run(const State<Policy>&) -> Reply<value_type, Policy>` that keeps the four-outcome contract
// is a `Parser` and composes with everything here; `afterStep` applies the sequencing rule.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "platform/Error.hpp"
#include "platform/Text/Show.hpp"
#include "platform/Unit.hpp"
#include "platform/Text/Utf8.hpp"

namespace platform::parser {

// ---------------------------------------------------------------------------------------------
// Positions and error values (what `FullReport` tracks)

struct SourcePos {
  std::string name;
  std::int64_t line = 1;
  std::int64_t column = 1;

  // Ordered by source name, then line, then column.
  friend auto operator<=>(const SourcePos&, const SourcePos&) = default;
};

// The position after `c`: a line feed starts the next line, a tab moves to the next tab stop
// of 8, any other character moves one column. Machine integers wrap.
constexpr void advancePosition(std::int64_t& line, std::int64_t& column, char32_t c) noexcept {
  const auto col = static_cast<std::uint64_t>(column);
  if (c == U'\n') {
    line = static_cast<std::int64_t>(static_cast<std::uint64_t>(line) + 1);
    column = 1;
  } else if (c == U'\t') {
    column = static_cast<std::int64_t>(col + 8 - ((col - 1) & 7));  // & 7 is mod 8, also below 0
  } else {
    column = static_cast<std::int64_t>(col + 1);
  }
}

enum class MessageKind { systemUnexpected, unexpected, expected, message };

struct Message {
  MessageKind kind;
  std::string text;
  friend bool operator==(const Message&, const Message&) = default;
};

// A position and messages in the order they arose. Without messages the error is bare.
struct ParseError {
  SourcePos position;
  std::vector<Message> messages;

  bool isBare() const noexcept { return messages.empty(); }
  friend bool operator==(const ParseError&, const ParseError&) = default;
};

// Of two errors, the one with messages; of two with or two without, the one further on; at the
// same position, e1's messages followed by e2's at that position.
ParseError mergeError(ParseError e1, ParseError e2);

// ---------------------------------------------------------------------------------------------
// Error policies

// Tracks positions and builds `ParseError`s.
struct FullReport {
  // The state's position: the source name is a view of the name the parse was started with.
  struct Position {
    std::string_view name;
    std::int64_t line = 1;
    std::int64_t column = 1;
  };
  using Error = ParseError;

  static constexpr Position start(std::string_view name) noexcept { return {name, 1, 1}; }
  static constexpr void advance(Position& p, char32_t c) noexcept { advancePosition(p.line, p.column, c); }
  static void advanceOver(Position& p, std::string_view text) noexcept;

  static ParseError bare(const Position& p);
  static bool isBare(const ParseError& e) noexcept { return e.isBare(); }
  static ParseError merge(ParseError e1, ParseError e2) { return mergeError(std::move(e1), std::move(e2)); }

  // A system-unexpected message: the character as a one-character string literal, or the
  // empty text at the end of the input.
  static ParseError unexpectedInput(const Position& p, std::optional<char32_t> c);
  // The error of `string` text failing at `p` on `c` (or the end of input).
  static ParseError stringMismatch(const Position& p, std::string_view text, std::optional<char32_t> c);
  static ParseError plainMessage(const Position& p, std::string_view text);
  static ParseError unexpectedText(const Position& p, std::string text);
  // The expected messages replaced by one holding `text`; by `c` as a string literal.
  static ParseError relabel(ParseError e, std::string_view text);
  static ParseError relabelChar(ParseError e, char32_t c);

  template <class V>
  static ParseError unexpectedValue(const Position& p, const V& v) {
    if constexpr (std::is_convertible_v<const V&, std::string_view>) {
      return unexpectedText(p, show(std::string(std::string_view(v))));
    } else {
      return unexpectedText(p, show(v));
    }
  }
};

// Tracks nothing: every error is the one empty value, and positions do not exist.
struct NoReport {
  struct Position {};
  struct Error {
    friend constexpr bool operator==(Error, Error) noexcept { return true; }
  };

  static constexpr Position start(std::string_view) noexcept { return {}; }
  static constexpr void advance(Position&, char32_t) noexcept {}
  static constexpr void advanceOver(Position&, std::string_view) noexcept {}

  static constexpr Error bare(const Position&) noexcept { return {}; }
  static constexpr bool isBare(Error) noexcept { return true; }
  static constexpr Error merge(Error, Error) noexcept { return {}; }

  static constexpr Error unexpectedInput(const Position&, std::optional<char32_t>) noexcept { return {}; }
  static constexpr Error stringMismatch(const Position&, std::string_view, std::optional<char32_t>) noexcept {
    return {};
  }
  static constexpr Error plainMessage(const Position&, std::string_view) noexcept { return {}; }
  static constexpr Error relabel(Error, std::string_view) noexcept { return {}; }
  static constexpr Error relabelChar(Error, char32_t) noexcept { return {}; }
  template <class V>
  static constexpr Error unexpectedValue(const Position&, const V&) noexcept {
    return {};
  }
};

// ---------------------------------------------------------------------------------------------
// State and outcome

template <class Policy>
struct State {
  std::string_view input;  // what is left to read
  [[no_unique_address]] typename Policy::Position position;
};

enum class Outcome { consumedOk, emptyOk, consumedError, emptyError };

template <class T, class Policy>
struct Reply {
  std::optional<T> value;  // present exactly on ok outcomes
  State<Policy> state;     // after an ok outcome, where the parse goes on
  [[no_unique_address]] typename Policy::Error error;
  bool consumed = false;

  constexpr bool ok() const noexcept { return value.has_value(); }
  constexpr Outcome outcome() const noexcept {
    if (ok()) return consumed ? Outcome::consumedOk : Outcome::emptyOk;
    return consumed ? Outcome::consumedError : Outcome::emptyError;
  }

  static constexpr Reply success(bool consumed, T value, const State<Policy>& state, typename Policy::Error error) {
    return Reply{std::optional<T>(std::move(value)), state, std::move(error), consumed};
  }
  static constexpr Reply failure(bool consumed, typename Policy::Error error) {
    return Reply{std::nullopt, State<Policy>{}, std::move(error), consumed};
  }
};

template <class P>
concept Parser = std::copy_constructible<P> && requires(const P& p, const State<NoReport>& s) {
  typename P::value_type;
  { p.run(s) } -> std::same_as<Reply<typename P::value_type, NoReport>>;
};

template <Parser P>
using ValueOf = typename P::value_type;

// Runs `p` from the start of `input`, at line 1, column 1 of `sourceName`.
template <class Policy = NoReport, Parser P>
constexpr Reply<ValueOf<P>, Policy> parse(const P& p, std::string_view input, std::string_view sourceName = {}) {
  return p.run(State<Policy>{input, Policy::start(sourceName)});
}

// The sequencing rule, for parsers written by hand: `next` is the reply of what ran after an ok
// step that consumed input or not and left `pending`; the result is the reply of the two.
template <class T, class Policy>
constexpr Reply<T, Policy> afterStep(bool consumed, typename Policy::Error pending, Reply<T, Policy> next) {
  if (!next.consumed && !Policy::isBare(pending)) next.error = Policy::merge(std::move(pending), std::move(next.error));
  next.consumed = next.consumed || consumed;
  return next;
}

namespace internal {

// The character at the front of the state's input, taken when it passes `test`.
template <class Policy, class Test>
constexpr Reply<char32_t, Policy> takeChar(const State<Policy>& s, const Test& test) {
  if (s.input.empty()) {
    return Reply<char32_t, Policy>::failure(false, Policy::unexpectedInput(s.position, std::nullopt));
  }
  const DecodedChar c = decodeUtf8(s.input);
  if (!test(c.value)) return Reply<char32_t, Policy>::failure(false, Policy::unexpectedInput(s.position, c.value));
  State<Policy> next{s.input.substr(c.length), s.position};
  Policy::advance(next.position, c.value);
  return Reply<char32_t, Policy>::success(true, c.value, next, Policy::bare(next.position));
}

inline constexpr const char* manyOfEmptyMessage = "many: the repeated parser succeeded without consuming input";

}  // namespace internal

// ---------------------------------------------------------------------------------------------
// Characters and text

// One character that passes `test` (a callable from char32_t to bool).
template <class Test>
struct Satisfy {
  using value_type = char32_t;
  Test test;

  template <class Policy>
  constexpr Reply<char32_t, Policy> run(const State<Policy>& s) const {
    return internal::takeChar(s, test);
  }
};

template <class Test>
constexpr Satisfy<Test> satisfy(Test test) {
  return {std::move(test)};
}

// The character `c`; on failure it expects `c` as a one-character string literal.
struct Char {
  using value_type = char32_t;
  char32_t c;

  template <class Policy>
  constexpr Reply<char32_t, Policy> run(const State<Policy>& s) const {
    Reply<char32_t, Policy> r = internal::takeChar(s, [this](char32_t x) { return x == c; });
    if (!r.ok()) r.error = Policy::relabelChar(std::move(r.error), c);
    return r;
  }
};

constexpr Char char_(char32_t c) { return {c}; }

// The characters of `text` in order. A mismatch or the end of input at the first character is
// an empty-error, after it a consumed-error; the error lies where the text began and expects
// the text as a string literal. The value is the matched input, a view.
struct String {
  using value_type = std::string_view;
  std::string_view text;

  template <class Policy>
  constexpr Reply<std::string_view, Policy> run(const State<Policy>& s) const {
    if (equalBytesMatch(s.input)) return matched(s, text.size());
    // Equal characters may differ in bytes: malformed bytes on either side read as U+FFFD.
    std::size_t inText = 0;
    std::size_t inInput = 0;
    while (inText < text.size()) {
      const DecodedChar want = decodeUtf8(text.substr(inText));
      if (inInput == s.input.size()) return mismatch(s, inInput > 0, std::nullopt);
      const DecodedChar got = decodeUtf8(s.input.substr(inInput));
      if (got.value != want.value) return mismatch(s, inInput > 0, got.value);
      inText += want.length;
      inInput += got.length;
    }
    return matched(s, inInput);
  }

 private:
  // Equal bytes are equal characters unless `text` ends inside a sequence that the input
  // completes with continuation bytes.
  constexpr bool equalBytesMatch(std::string_view input) const noexcept {
    if (input.substr(0, text.size()) != text) return false;
    return input.size() == text.size() || (static_cast<unsigned char>(input[text.size()]) & 0xC0) != 0x80;
  }
  template <class Policy>
  static constexpr Reply<std::string_view, Policy> matched(const State<Policy>& s, std::size_t bytes) {
    State<Policy> next{s.input.substr(bytes), s.position};
    Policy::advanceOver(next.position, s.input.substr(0, bytes));
    return Reply<std::string_view, Policy>::success(bytes > 0, s.input.substr(0, bytes), next,
                                                    Policy::bare(next.position));
  }
  template <class Policy>
  constexpr Reply<std::string_view, Policy> mismatch(const State<Policy>& s, bool consumed,
                                                     std::optional<char32_t> offending) const {
    return Reply<std::string_view, Policy>::failure(consumed, Policy::stringMismatch(s.position, text, offending));
  }
};

constexpr String string(std::string_view text) { return {text}; }

// The text `p` consumed, as a view of the input, in place of p's value.
template <Parser P>
struct ConsumedText {
  using value_type = std::string_view;
  P p;

  template <class Policy>
  constexpr Reply<std::string_view, Policy> run(const State<Policy>& s) const {
    auto r = p.run(s);
    if (!r.ok()) return Reply<std::string_view, Policy>::failure(r.consumed, std::move(r.error));
    const auto length = static_cast<std::size_t>(r.state.input.data() - s.input.data());
    return Reply<std::string_view, Policy>::success(r.consumed, s.input.substr(0, length), r.state, std::move(r.error));
  }
};

template <Parser P>
constexpr ConsumedText<P> consumedText(P p) {
  return {std::move(p)};
}

// ---------------------------------------------------------------------------------------------
// Values, sequencing and failure

// `x` without consuming: empty-ok with a bare error.
template <class T>
struct Pure {
  using value_type = T;
  T x;

  template <class Policy>
  constexpr Reply<T, Policy> run(const State<Policy>& s) const {
    return Reply<T, Policy>::success(false, x, s, Policy::bare(s.position));
  }
};

template <class T>
constexpr Pure<T> pure(T x) {
  return {std::move(x)};
}

// Failure with a message: empty-error with one plain message holding `text`. T is the value
// type the failing parser stands in for.
template <class T>
struct Fail {
  using value_type = T;
  std::string_view text;

  template <class Policy>
  constexpr Reply<T, Policy> run(const State<Policy>& s) const {
    return Reply<T, Policy>::failure(false, Policy::plainMessage(s.position, text));
  }
};

template <class T = Unit>
constexpr Fail<T> fail(std::string_view text) {
  return {text};
}

// One of several parsers of the same value type, chosen when it is built: what a `bind`
// continuation returns when it decides between parsers of different types.
template <Parser... Ps>
struct OneOf {
  using value_type = std::common_type_t<ValueOf<Ps>...>;
  static_assert((std::same_as<ValueOf<Ps>, value_type> && ...), "OneOf: the parsers must share a value type");
  std::variant<Ps...> chosen;

  template <class P>
  constexpr OneOf(P p) : chosen(std::move(p)) {}

  template <class Policy>
  constexpr Reply<value_type, Policy> run(const State<Policy>& s) const {
    return std::visit([&s](const auto& p) { return p.run(s); }, chosen);
  }
};

// p, then the parser `k` builds from p's value.
template <Parser P, class K>
struct Bind {
  using Next = std::invoke_result_t<const K&, ValueOf<P>&&>;
  static_assert(Parser<Next>, "bind: the continuation must return a parser");
  using value_type = ValueOf<Next>;
  P p;
  K k;

  template <class Policy>
  constexpr Reply<value_type, Policy> run(const State<Policy>& s) const {
    auto r = p.run(s);
    if (!r.ok()) return Reply<value_type, Policy>::failure(r.consumed, std::move(r.error));
    const Next next = k(std::move(*r.value));
    return afterStep(r.consumed, std::move(r.error), next.run(r.state));
  }
};

template <Parser P, class K>
constexpr Bind<P, K> bind(P p, K k) {
  return {std::move(p), std::move(k)};
}

// p, then q; q's value.
template <Parser P, Parser Q>
struct Then {
  using value_type = ValueOf<Q>;
  P p;
  Q q;

  template <class Policy>
  constexpr Reply<value_type, Policy> run(const State<Policy>& s) const {
    auto r = p.run(s);
    if (!r.ok()) return Reply<value_type, Policy>::failure(r.consumed, std::move(r.error));
    return afterStep(r.consumed, std::move(r.error), q.run(r.state));
  }
};

template <Parser P, Parser Q>
constexpr Then<P, Q> then(P p, Q q) {
  return {std::move(p), std::move(q)};
}

// p's value passed through `f`; outcomes and errors are p's.
template <class F, Parser P>
struct Map {
  using value_type = std::invoke_result_t<const F&, ValueOf<P>&&>;
  F f;
  P p;

  template <class Policy>
  constexpr Reply<value_type, Policy> run(const State<Policy>& s) const {
    auto r = p.run(s);
    if (!r.ok()) return Reply<value_type, Policy>::failure(r.consumed, std::move(r.error));
    return Reply<value_type, Policy>::success(r.consumed, f(std::move(*r.value)), r.state, std::move(r.error));
  }
};

template <class F, Parser P>
constexpr Map<F, P> map(F f, P p) {
  return {std::move(f), std::move(p)};
}

// The apply step: pf, then px, under sequencing's rules; pf's value applied to px's.
template <Parser PF, Parser PX>
struct Apply {
  using value_type = std::invoke_result_t<const ValueOf<PF>&, ValueOf<PX>&&>;
  PF pf;
  PX px;

  template <class Policy>
  constexpr Reply<value_type, Policy> run(const State<Policy>& s) const {
    auto rf = pf.run(s);
    if (!rf.ok()) return Reply<value_type, Policy>::failure(rf.consumed, std::move(rf.error));
    auto rx = px.run(rf.state);
    if (!rx.ok()) {
      return afterStep(rf.consumed, std::move(rf.error),
                       Reply<value_type, Policy>::failure(rx.consumed, std::move(rx.error)));
    }
    return afterStep(rf.consumed, std::move(rf.error),
                     Reply<value_type, Policy>::success(rx.consumed, (*rf.value)(std::move(*rx.value)), rx.state,
                                                        std::move(rx.error)));
  }
};

template <Parser PF, Parser PX>
constexpr Apply<PF, PX> apply(PF pf, PX px) {
  return {std::move(pf), std::move(px)};
}

// ---------------------------------------------------------------------------------------------
// Choice, attempt, option, label, look-ahead

template <Parser P, Parser Q>
struct OrElse {
  static_assert(std::same_as<ValueOf<P>, ValueOf<Q>>, "orElse: the alternatives must share a value type");
  using value_type = ValueOf<P>;
  P p;
  Q q;

  template <class Policy>
  constexpr Reply<value_type, Policy> run(const State<Policy>& s) const {
    auto r = p.run(s);
    if (r.ok() || r.consumed) return r;
    auto r2 = q.run(s);
    if (!r2.consumed) r2.error = Policy::merge(std::move(r.error), std::move(r2.error));
    return r2;
  }
};

template <Parser P, Parser Q>
constexpr OrElse<P, Q> orElse(P p, Q q) {
  return {std::move(p), std::move(q)};
}

template <Parser P, Parser Q>
constexpr OrElse<P, Q> operator|(P p, Q q) {
  return {std::move(p), std::move(q)};
}

// The backtracking attempt: as p, but a consumed-error becomes an empty-error.
template <Parser P>
struct Attempt {
  using value_type = ValueOf<P>;
  P p;

  template <class Policy>
  constexpr Reply<value_type, Policy> run(const State<Policy>& s) const {
    auto r = p.run(s);
    if (!r.ok()) r.consumed = false;
    return r;
  }
};

template <Parser P>
constexpr Attempt<P> attempt(P p) {
  return {std::move(p)};
}

// p's value, or `x` without consuming when p ends in empty-error.
template <Parser P>
struct Option {
  using value_type = ValueOf<P>;
  value_type x;
  P p;

  template <class Policy>
  constexpr Reply<value_type, Policy> run(const State<Policy>& s) const {
    auto r = p.run(s);
    if (r.ok() || r.consumed) return r;
    return Reply<value_type, Policy>::success(false, x, s, Policy::merge(std::move(r.error), Policy::bare(s.position)));
  }
};

template <Parser P>
constexpr Option<P> option(ValueOf<P> x, P p) {
  return {std::move(x), std::move(p)};
}

// On an empty-error, or an empty-ok with an error that is not bare, the expected messages of
// the error are replaced by one expected message holding `text`. Consumed outcomes stand.
template <Parser P>
struct Label {
  using value_type = ValueOf<P>;
  P p;
  std::string_view text;

  template <class Policy>
  constexpr Reply<value_type, Policy> run(const State<Policy>& s) const {
    auto r = p.run(s);
    if (!r.consumed && (!r.ok() || !Policy::isBare(r.error))) r.error = Policy::relabel(std::move(r.error), text);
    return r;
  }
};

template <Parser P>
constexpr Label<P> label(P p, std::string_view text) {
  return {std::move(p), text};
}

// Never consumes. Succeeds when p fails here (consumed or not) or succeeds without consuming;
// when p succeeds after consuming value v, fails with an unexpected message holding v's
// printed form (its `Show` text; a string view prints as a string), merged with the error p
// carried; that error lies where p stopped.
template <Parser P>
struct NotFollowedBy {
  using value_type = Unit;
  P p;

  template <class Policy>
  constexpr Reply<Unit, Policy> run(const State<Policy>& s) const {
    auto r = p.run(s);
    if (!r.ok()) {
      return Reply<Unit, Policy>::success(false, unit, s, Policy::merge(std::move(r.error), Policy::bare(s.position)));
    }
    auto found = Policy::unexpectedValue(r.state.position, *r.value);
    if (!Policy::isBare(r.error)) found = Policy::merge(std::move(r.error), std::move(found));
    if (r.consumed) return Reply<Unit, Policy>::failure(false, std::move(found));
    return Reply<Unit, Policy>::success(false, unit, s, Policy::merge(std::move(found), Policy::bare(s.position)));
  }
};

template <Parser P>
constexpr NotFollowedBy<P> notFollowedBy(P p) {
  return {std::move(p)};
}

// End of input: empty-ok with a bare error there; elsewhere empty-error at the current position
// with an unexpected message holding the next character's printed form and the expected
// message "end of input".
struct Eof {
  using value_type = Unit;

  template <class Policy>
  constexpr Reply<Unit, Policy> run(const State<Policy>& s) const {
    if (s.input.empty()) return Reply<Unit, Policy>::success(false, unit, s, Policy::bare(s.position));
    const char32_t next = decodeUtf8(s.input).value;
    return Reply<Unit, Policy>::failure(false,
                                        Policy::relabel(Policy::unexpectedValue(s.position, next), "end of input"));
  }
};

inline constexpr Eof eof{};

// ---------------------------------------------------------------------------------------------
// Repetitions

// Collectors: how a repetition keeps the values it reads.
struct IntoVector {
  template <class T>
  using Result = std::vector<T>;
  template <class T>
  static constexpr void add(std::vector<T>& xs, T&& x) {
    xs.push_back(std::move(x));
  }
};

struct Discard {
  template <class T>
  using Result = Unit;
  template <class T>
  static constexpr void add(Unit&, T&&) noexcept {}
};

// `many` (minimum 0) and `many1` (minimum 1): p as long as it succeeds, in a loop. The first
// p that ends in empty-error ends the repetition successfully (its error merged into the
// pending one); a consumed-error of p is the result; a required p that fails is the result.
template <class Collector, std::size_t minimum, Parser P>
struct Many {
  static_assert(minimum <= 1);
  using value_type = typename Collector::template Result<ValueOf<P>>;
  P p;

  template <class Policy>
  constexpr Reply<value_type, Policy> run(const State<Policy>& s) const {
    value_type values{};
    State<Policy> at = s;
    bool consumed = false;
    typename Policy::Error pending{};  // the last step's pending error, once a step has run
    for (;;) {
      auto r = p.run(at);
      if (r.ok()) {
        if (!r.consumed) raise(internal::manyOfEmptyMessage);
        Collector::add(values, std::move(*r.value));
        at = r.state;
        consumed = true;
        pending = std::move(r.error);
        continue;
      }
      if (r.consumed || (minimum == 1 && !consumed)) {
        return Reply<value_type, Policy>::failure(r.consumed, std::move(r.error));
      }
      auto end = Policy::merge(std::move(r.error), Policy::bare(at.position));
      if (consumed && !Policy::isBare(pending)) end = Policy::merge(std::move(pending), std::move(end));
      return Reply<value_type, Policy>::success(consumed, std::move(values), at, std::move(end));
    }
  }
};

template <class Collector = IntoVector, Parser P>
constexpr Many<Collector, 0, P> many(P p) {
  return {std::move(p)};
}

template <class Collector = IntoVector, Parser P>
constexpr Many<Collector, 1, P> many1(P p) {
  return {std::move(p)};
}

// Exactly n p in sequence (none when n <= 0), under sequencing's rules.
template <class Collector, Parser P>
struct Count {
  using value_type = typename Collector::template Result<ValueOf<P>>;
  std::int64_t n;
  P p;

  template <class Policy>
  constexpr Reply<value_type, Policy> run(const State<Policy>& s) const {
    value_type values{};
    State<Policy> at = s;
    bool consumed = false;
    auto pending = Policy::bare(s.position);
    for (std::int64_t i = 0; i < n; ++i) {
      auto r = p.run(at);
      if (!r.ok()) {
        return afterStep(consumed, std::move(pending),
                         Reply<value_type, Policy>::failure(r.consumed, std::move(r.error)));
      }
      Collector::add(values, std::move(*r.value));
      at = r.state;
      if (r.consumed || Policy::isBare(pending)) {
        pending = std::move(r.error);
      } else if (!Policy::isBare(r.error)) {
        pending = Policy::merge(std::move(pending), std::move(r.error));
      }
      consumed = consumed || r.consumed;
    }
    if (Policy::isBare(pending)) pending = Policy::bare(at.position);
    return Reply<value_type, Policy>::success(consumed, std::move(values), at, std::move(pending));
  }
};

template <class Collector = IntoVector, Parser P>
constexpr Count<Collector, P> count(std::int64_t n, P p) {
  return {n, std::move(p)};
}

}  // namespace platform::parser
