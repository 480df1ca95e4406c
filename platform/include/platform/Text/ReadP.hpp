// Parsers that give every way of reading a value from the front of a text.
//
// A `Parser<T, Env...>` is run on a text (and on its environment, if any) and returns the list
// of its parses: each a value and the text left after it, a view into the same input. An empty
// list is failure; several parses are alternatives for whoever runs the parser next. Two kinds
// are used:
//   `ReadP<T>`    = Parser<T>       runs on a text alone: `p(text)`;
//   `ReadPrec<T>` = Parser<T, int>  also takes the precedence of the surrounding context:
//                   `p(d, text)`, where 0 is the top level and 11 the argument of a constructor.
// Any callable `(text) -> Parses<T>` is a ReadP<T>, and any `(int, text) -> Parses<T>` a
// ReadPrec<T>, so the list-of-results readers of a record ("readsPrec") and parsers convert
// into each other by construction.
//
// Combinators (operator of the host's library → name here):
//   return / pfail        Parser::pure(x), Parser::fail()
//   >>= / fmap / >>       p.bind(k), p.map(f), p.then(q)
//   +++ (symmetric)       alt(p, q, …): every parse of p, then every parse of q, …
//   <++ (left-biased)     orElse(p, q): the parses of p, or those of q when p has none
//   get, look, satisfy, char, string, munch, munch1, skipSpaces        (readp::, ReadP)
//   lift, prec, step, reset                                            (readp::, ReadPrec)
// The functions live in `platform::readp`, since their short names (get, lift, reset …) are
// wanted elsewhere too.
// Characters are the code points of UTF-8 text; a malformed byte reads as U+FFFD.
//
// Parses come in the order the alternatives give them, depth first. `step`, `reset` and the
// reading helpers of Read.hpp run each level of nesting through `withStackRoom`, so a parse
// nests as deep as its input does (every level reads some input, or raises the precedence, so
// the depth is bounded by the input's length) whatever the thread's stack size, within memory.
// Readers written by hand reach nested values through them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/DeepRecursion.hpp"
#include "platform/Unit.hpp"
#include "platform/Text/Utf8.hpp"

namespace platform {

template <class T>
using Parses = std::vector<std::pair<T, std::string_view>>;

template <class T, class... Env>
class Parser {
 public:
  using value_type = T;
  using Function = std::function<Parses<T>(Env..., std::string_view)>;

  template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Parser> &&
             std::is_invocable_r_v<Parses<T>, const F&, Env..., std::string_view>)
  Parser(F run) : run_(std::move(run)) {}

  Parses<T> operator()(Env... env, std::string_view input) const { return run_(env..., input); }

  // The callable this parser runs when it was built from an F, else null: a library recognises
  // the parsers it built itself (to ask them for more than their parses).
  template <class F>
  const F* target() const noexcept {
    return run_.template target<F>();
  }

  // Succeeds once with x, reading nothing.
  static Parser pure(T x) {
    return Parser([x = std::move(x)](Env..., std::string_view s) { return Parses<T>{{x, s}}; });
  }

  static Parser fail() {
    return Parser([](Env..., std::string_view) { return Parses<T>{}; });
  }

  // For each parse x of this parser, the parses of `next(x)` on the rest.
  template <class K>
  std::invoke_result_t<const K&, const T&> bind(K next) const {
    using Next = std::invoke_result_t<const K&, const T&>;
    using U = typename Next::value_type;
    return Next([self = *this, next = std::move(next)](Env... env, std::string_view s) {
      Parses<U> out;
      for (const auto& [x, rest] : self(env..., s)) {
        for (auto& parse : next(x)(env..., rest)) out.push_back(std::move(parse));
      }
      return out;
    });
  }

  template <class F>
  Parser<std::decay_t<std::invoke_result_t<const F&, T>>, Env...> map(F f) const {
    using U = std::decay_t<std::invoke_result_t<const F&, T>>;
    return Parser<U, Env...>([self = *this, f = std::move(f)](Env... env, std::string_view s) {
      Parses<U> out;
      for (auto& [x, rest] : self(env..., s)) out.emplace_back(f(std::move(x)), rest);
      return out;
    });
  }

  // This parser, then `next` on each rest; the values of `next` are the result.
  template <class U>
  Parser<U, Env...> then(Parser<U, Env...> next) const {
    return bind([next = std::move(next)](const T&) { return next; });
  }

 private:
  Function run_;
};

template <class T>
using ReadP = Parser<T>;
template <class T>
using ReadPrec = Parser<T, int>;

// `+++`: every parse of each parser in turn.
template <class T, class... Env, class... More>
  requires(std::is_same_v<More, Parser<T, Env...>> && ...)
Parser<T, Env...> alt(Parser<T, Env...> first, More... more) {
  return Parser<T, Env...>([first = std::move(first), ... more = std::move(more)](Env... env, std::string_view s) {
    Parses<T> out = first(env..., s);
    auto add = [&](const Parser<T, Env...>& p) {
      for (auto& parse : p(env..., s)) out.push_back(std::move(parse));
    };
    (add(more), ...);
    return out;
  });
}

// `<++`: the parses of `first`; those of `second` only when `first` has none.
template <class T, class... Env>
Parser<T, Env...> orElse(Parser<T, Env...> first, Parser<T, Env...> second) {
  return Parser<T, Env...>([first = std::move(first), second = std::move(second)](Env... env, std::string_view s) {
    Parses<T> out = first(env..., s);
    return out.empty() ? second(env..., s) : out;
  });
}

// The length in bytes of the longest prefix of `s` whose characters all satisfy `pred`.
template <class Pred>
std::size_t spanOf(const Pred& pred, std::string_view s) {
  std::size_t n = 0;
  while (n < s.size()) {
    const DecodedChar c = decodeUtf8(s.substr(n));
    if (!pred(c.value)) break;
    n += c.length;
  }
  return n;
}

// ---------------------------------------------------------------------------------------------
// Character parsers

namespace readp {

// The next character.
ReadP<char32_t> get();
// The rest of the input, reading nothing.
ReadP<std::string_view> look();
// The next character, when it is `c`.
ReadP<char32_t> char_(char32_t c);
// The text `s` (UTF-8), when the input starts with it.
ReadP<std::string_view> string(std::string s);
// Skips white space (the host's: ASCII blanks, U+00A0 and the Unicode space separators).
ReadP<Unit> skipSpaces();

// True for the characters `skipSpaces` skips.
bool isSpace(char32_t c) noexcept;

// The next character, when `pred` holds for it.
template <class Pred>
ReadP<char32_t> satisfy(Pred pred) {
  return ReadP<char32_t>([pred = std::move(pred)](std::string_view s) {
    if (s.empty()) return Parses<char32_t>{};
    const DecodedChar c = decodeUtf8(s);
    if (!pred(c.value)) return Parses<char32_t>{};
    return Parses<char32_t>{{c.value, s.substr(c.length)}};
  });
}

// The longest prefix whose characters satisfy `pred`, possibly empty; always one parse.
template <class Pred>
ReadP<std::string_view> munch(Pred pred) {
  return ReadP<std::string_view>([pred = std::move(pred)](std::string_view s) {
    const std::size_t n = spanOf(pred, s);
    return Parses<std::string_view>{{s.substr(0, n), s.substr(n)}};
  });
}

// As `munch`, but fails unless at least one character satisfies `pred`.
template <class Pred>
ReadP<std::string_view> munch1(Pred pred) {
  return ReadP<std::string_view>([pred = std::move(pred)](std::string_view s) {
    const std::size_t n = spanOf(pred, s);
    if (n == 0) return Parses<std::string_view>{};
    return Parses<std::string_view>{{s.substr(0, n), s.substr(n)}};
  });
}

}  // namespace readp

// ---------------------------------------------------------------------------------------------
// Precedence parsers

// p run at precedence d one level deeper: on a fresh stack segment when this one runs low. A
// reader that reads its parts with another reader calls them through this, so that text nested
// as deep as memory allows is read without overflowing the stack.
template <class T>
Parses<T> runNested(const ReadPrec<T>& p, int d, std::string_view s) {
  return withStackRoom([&] { return p(d, s); });
}

namespace readp {

// A parser that ignores the precedence.
template <class T>
ReadPrec<T> lift(ReadP<T> p) {
  return ReadPrec<T>([p = std::move(p)](int, std::string_view s) { return p(s); });
}

// Fails when the context precedence exceeds n; otherwise runs p at precedence n.
template <class T>
ReadPrec<T> prec(int n, ReadPrec<T> p) {
  return ReadPrec<T>([n, p = std::move(p)](int d, std::string_view s) { return d <= n ? p(n, s) : Parses<T>{}; });
}

// Runs p one precedence level higher (an argument of what is being read).
template <class T>
ReadPrec<T> step(ReadPrec<T> p) {
  return ReadPrec<T>([p = std::move(p)](int d, std::string_view s) { return runNested(p, d + 1, s); });
}

// Runs p at precedence 0 (inside brackets of any kind).
template <class T>
ReadPrec<T> reset(ReadPrec<T> p) {
  return ReadPrec<T>([p = std::move(p)](int, std::string_view s) { return runNested(p, 0, s); });
}

// p run at precedence d, as a parser of the text alone.
template <class T>
ReadP<T> readPrecToS(ReadPrec<T> p, int d) {
  return ReadP<T>([p = std::move(p), d](std::string_view s) { return p(d, s); });
}

}  // namespace readp

}  // namespace platform
