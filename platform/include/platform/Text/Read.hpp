// Reading values back from the text their printers write.
//
// `Read<T>` is the reading record of T, with four slots:
//   readsPrec(d, text) -> Parses<T>        every way of reading a T from the front of `text`
//                                          in a context of precedence d
//   readList(text) -> Parses<List<T>>      a list "[x1, x2]" (blanks allowed), elements at 0
//   readPrec() -> ReadPrec<T>              the same as a precedence parser
//   readListPrec() -> ReadPrec<List<T>>
// Records derive from `ReadDefaults` and define `readPrec` or `readsPrec` (a record defining
// neither does not compile); the other slots follow. `IsRead<T>` says a record exists.
//
// `read<T>(text)` wants exactly one reading of the whole text (white space around it allowed):
// it throws ErrorCall "Prelude.read: no parse" or "Prelude.read: ambiguous parse";
// `readMaybe` and `readEither` report the same outcomes as values.
//
// The host's conventions, which the helpers below implement:
// - any value may stand in parentheses, inside which the precedence is 0 (`parens`); a
//   constructor with fields fails unparenthesised above precedence 10 (`readData`), a record
//   above 11 (`readRecord`); a constructor without fields never does.
// - a negative number reads unparenthesised only at precedence 6 or below: "-3" and "(-3)",
//   and "Just (-3)", but not "Just -3".
// - integers read from decimal, 0x hexadecimal and 0o octal literals and wrap to the width of
//   their type as the host's `fromInteger` does; floating-point numbers read from any number
//   literal (rounded to nearest, ties to even), "Infinity" and "NaN".
// - a string reads from a string literal or a list of character literals.
// Hostile input is bounded: `parens` accepts at most `maxRedundantParens` parentheses around
// one value, lists and digit runs are read by loops, and every level of nesting goes through
// `withStackRoom`, so values nest as deep as their text does. Within one parse the readings of a
// type at a position that starts with "(" are computed once and shared (`readPrecOf`), so runs
// of parentheses cost time polynomial in the input's length however the nested readers split
// them.
//
// Lifted forms: `Read1<Tag>` reads `Ap<Tag, A>` given an element parser `rp` and a list parser
// `rl` (`liftReadsPrec`, `liftReadList`, `liftReadPrec`, `liftReadListPrec`); `Read2<Tag2>`
// takes two pairs (`liftReadsPrec2` …). Their records derive from `Read1Defaults<Read1<Tag>>` /
// `Read2Defaults<Read2<Tag2>>` and define `liftReadPrec` or `liftReadsPrec` (resp. the `2` forms).
#pragma once

#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include <gmpxx.h>

#include "platform/Functors/Const.hpp"
#include "platform/Either.hpp"
#include "platform/Error.hpp"
#include "platform/Identity.hpp"
#include "platform/Int.hpp"
#include "platform/Integer.hpp"
#include "platform/Lazy.hpp"
#include "platform/Text/Lex.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "platform/Ordering.hpp"
#include "platform/Proxy.hpp"
#include "platform/Text/ReadP.hpp"
#include "platform/Tuple.hpp"
#include "platform/Unit.hpp"
#include "platform/detail/MachineInteger.hpp"
#include "platform/Text/detail/WrapperNames.hpp"

namespace platform {

template <class T>
struct Read;

template <class T>
concept IsRead = requires(int d, std::string_view s) {
  { Read<T>::readsPrec(d, s) } -> std::same_as<Parses<T>>;
};

// `s` after the white space at its front (the characters `readp::skipSpaces` skips).
std::string_view skipSpacesIn(std::string_view s);

namespace detail {

// Readings shared within one parse. Where parentheses run, nested readers try every split of the
// run between them (a pair inside a pair inside …, each level with optional parentheses), and
// the same type is read at the same position again and again: exponentially often in the
// nesting. The first `SharedReadings` on a thread opens a table for the text it is given, which
// lives until it ends; within it the readings of (type, precedence, position) are remembered and
// reused, which gives exactly what reading again would. Positions outside the table's text are
// not shared: a view into other memory may be a different text at the same address.
class SharedReadings {
 public:
  // `type` identifies the type read (the address of `readingsOf<T>`).
  SharedReadings(const void* type, int d, std::string_view s) noexcept;
  ~SharedReadings();
  SharedReadings(const SharedReadings&) = delete;
  SharedReadings& operator=(const SharedReadings&) = delete;

  // The remembered `Parses<T>` of this type, precedence and position, or null.
  const void* known() const noexcept { return known_; }
  void remember(std::shared_ptr<const void> parses);

 private:
  const void* type_;
  int precedence_;
  std::string_view at_;
  bool opensTable_;
  bool shared_;
  const void* known_ = nullptr;
};

// The buckets this thread's table holds: what the next closing of it zero-fills (for tests).
std::size_t sharedReadingsBuckets() noexcept;

// One object per type, whose address names the type in the table.
template <class T>
inline constexpr char readingsOf = 0;

template <class T>
Parses<T> sharedReadings(int d, std::string_view s) {
  SharedReadings shared(&readingsOf<T>, d, s);
  if (const void* known = shared.known()) return *static_cast<const Parses<T>*>(known);
  Parses<T> parses = Read<T>::readsPrec(d, s);
  shared.remember(std::make_shared<const Parses<T>>(parses));
  return parses;
}
}  // namespace detail

// A parser that runs T's record when it is run, not when it is made, so that the reader of a
// recursive type can refer to itself. At a "(" its readings are shared within the parse.
template <class T>
ReadPrec<T> readPrecOf() {
  return ReadPrec<T>([](int d, std::string_view s) {
    if constexpr (std::is_copy_constructible_v<T>) {
      if (skipSpacesIn(s).starts_with('(')) return detail::sharedReadings<T>(d, s);
    }
    return Read<T>::readsPrec(d, s);
  });
}
template <class T>
ReadPrec<List<T>> readListPrecOf() {
  return ReadPrec<List<T>>([](int d, std::string_view s) { return Read<T>::readListPrec()(d, s); });
}

// ---------------------------------------------------------------------------------------------
// Parentheses and lists

// The most parentheses `parens` accepts around one value.
inline constexpr std::size_t maxRedundantParens = 32;

namespace detail {
// The texts after 0, 1, 2, … opening parentheses at the front of s (each after white space),
// up to maxRedundantParens of them.
std::vector<std::string_view> openingParens(std::string_view s);
// The text after `count` closing parentheses (each after white space), if s starts with them.
Maybe<std::string_view> closingParens(std::string_view s, std::size_t count);
}  // namespace detail

// p, optionally in parentheses (up to maxRedundantParens pairs); inside them p runs at
// precedence 0.
template <class T>
ReadPrec<T> parens(ReadPrec<T> p) {
  return ReadPrec<T>([p = std::move(p)](int d, std::string_view s) {
    Parses<T> out;
    const std::vector<std::string_view> starts = detail::openingParens(s);
    for (std::size_t depth = 0; depth < starts.size(); ++depth) {
      Parses<T> inner = depth == 0 ? p(d, starts[0]) : runNested(p, 0, starts[depth]);
      for (auto& [x, rest] : inner) {
        if (const Maybe<std::string_view> after = detail::closingParens(rest, depth)) {
          out.emplace_back(std::move(x), *after);
        }
      }
    }
    return out;
  });
}

// p in exactly one pair of parentheses, at precedence 0.
template <class T>
ReadPrec<T> paren(ReadPrec<T> p) {
  return ReadPrec<T>([p = std::move(p)](int, std::string_view s) {
    Parses<T> out;
    s = skipSpacesIn(s);
    if (!s.starts_with('(')) return out;
    for (auto& [x, rest] : runNested(p, 0, s.substr(1))) {
      if (const Maybe<std::string_view> after = detail::closingParens(rest, 1)) out.emplace_back(std::move(x), *after);
    }
    return out;
  });
}

// The host's `readParen mandatory g`: the readings of g in up to maxRedundantParens pairs of
// parentheses, at least one pair when `mandatory`. Readings with fewer parentheses come first.
template <class T>
ReadP<T> readParen(bool mandatory, ReadP<T> g) {
  return ReadP<T>([mandatory, g = std::move(g)](std::string_view s) {
    Parses<T> out;
    const std::vector<std::string_view> starts = detail::openingParens(s);
    for (std::size_t depth = mandatory ? 1 : 0; depth < starts.size(); ++depth) {
      for (auto& [x, rest] : withStackRoom([&] { return g(starts[depth]); })) {
        if (const Maybe<std::string_view> after = detail::closingParens(rest, depth)) {
          out.emplace_back(std::move(x), *after);
        }
      }
    }
    return out;
  });
}

namespace detail {
// The elements and closing bracket of a list, after its opening bracket: every reading, as the
// host's list reader gives them, built by a loop over pending partial lists.
template <class T>
Parses<List<T>> readListBody(const ReadPrec<T>& element, std::string_view s) {
  struct Partial {
    std::vector<T> items;
    std::string_view rest;
  };
  Parses<List<T>> out;
  std::vector<Partial> pending;
  auto readElement = [&](std::vector<T> items, std::string_view at) {
    Parses<T> parses = runNested(element, 0, at);
    // Pushed in reverse so that the first parse is continued first.
    for (std::size_t i = parses.size(); i-- > 0;) {
      std::vector<T> extended = i == 0 ? std::move(items) : items;
      extended.push_back(std::move(parses[i].first));
      pending.push_back({std::move(extended), parses[i].second});
    }
  };
  const std::string_view first = skipSpacesIn(s);
  if (first.starts_with(']')) out.emplace_back(List<T>(), first.substr(1));
  readElement({}, s);
  while (!pending.empty()) {
    Partial partial = std::move(pending.back());
    pending.pop_back();
    const std::string_view next = skipSpacesIn(partial.rest);
    if (next.starts_with(']')) {
      out.emplace_back(fromVector(std::move(partial.items)), next.substr(1));
    } else if (next.starts_with(',')) {
      readElement(std::move(partial.items), next.substr(1));
    }
  }
  return out;
}
}  // namespace detail

// The host's list syntax "[x1, x2, …]" (also in parentheses), elements read by `element` at
// precedence 0; no trailing comma.
template <class T>
ReadPrec<List<T>> list(ReadPrec<T> element) {
  return parens(ReadPrec<List<T>>([element = std::move(element)](int, std::string_view s) {
    s = skipSpacesIn(s);
    if (!s.starts_with('[')) return Parses<List<T>>{};
    return detail::readListBody(element, s.substr(1));
  }));
}

// ---------------------------------------------------------------------------------------------
// The interfaces

namespace detail {
// Marks the default of a slot, so that a record can be checked for defining its own.
struct DefaultSlot {};
}  // namespace detail

template <class Self, class T>
struct ReadDefaults {
  template <class Slot = detail::DefaultSlot>
  static Parses<T> readsPrec(int d, std::string_view s) {
    static_assert(!requires { &Self::template readPrec<Slot>; }, "a Read record defines readPrec or readsPrec");
    return Self::readPrec()(d, s);
  }
  template <class Slot = detail::DefaultSlot>
  static ReadPrec<T> readPrec() {
    static_assert(!requires { &Self::template readsPrec<Slot>; }, "a Read record defines readPrec or readsPrec");
    return ReadPrec<T>([](int d, std::string_view s) { return Self::readsPrec(d, s); });
  }
  static Parses<List<T>> readList(std::string_view s) { return Self::readListPrec()(0, s); }
  static ReadPrec<List<T>> readListPrec() { return list(readPrecOf<T>()); }
};

template <class Tag>
struct Read1;
template <class Tag2>
struct Read2;

template <class Tag>
concept IsRead1 = requires { sizeof(Read1<Tag>); };
template <class Tag2>
concept IsRead2 = requires { sizeof(Read2<Tag2>); };

// Records derive from `Read1Defaults<Read1<Tag>>`.
template <class Self>
struct Read1Defaults;
template <class Tag>
struct Read1Defaults<Read1<Tag>> {
  using Self = Read1<Tag>;

  template <class A, class Slot = detail::DefaultSlot>
  static Parses<Ap<Tag, A>> liftReadsPrec(ReadPrec<A> rp, ReadP<List<A>> rl, int d, std::string_view s) {
    static_assert(!requires { &Self::template liftReadPrec<A, Slot>; },
                  "a Read1 record defines liftReadPrec or liftReadsPrec");
    return Self::liftReadPrec(std::move(rp), readp::lift(std::move(rl)))(d, s);
  }
  template <class A, class Slot = detail::DefaultSlot>
  static ReadPrec<Ap<Tag, A>> liftReadPrec(ReadPrec<A> rp, ReadPrec<List<A>> rl) {
    static_assert(!requires { &Self::template liftReadsPrec<A, Slot>; },
                  "a Read1 record defines liftReadPrec or liftReadsPrec");
    ReadP<List<A>> listReader = readp::readPrecToS(std::move(rl), 0);
    return ReadPrec<Ap<Tag, A>>([rp = std::move(rp), rl = std::move(listReader)](int d, std::string_view s) {
      return Self::liftReadsPrec(rp, rl, d, s);
    });
  }
  template <class A>
  static Parses<List<Ap<Tag, A>>> liftReadList(ReadPrec<A> rp, ReadP<List<A>> rl, std::string_view s) {
    return list(Self::liftReadPrec(std::move(rp), readp::lift(std::move(rl))))(0, s);
  }
  template <class A>
  static ReadPrec<List<Ap<Tag, A>>> liftReadListPrec(ReadPrec<A> rp, ReadPrec<List<A>> rl) {
    return list(Self::liftReadPrec(std::move(rp), std::move(rl)));
  }
};

// Records derive from `Read2Defaults<Read2<Tag2>>`.
template <class Self>
struct Read2Defaults;
template <class Tag2>
struct Read2Defaults<Read2<Tag2>> {
  using Self = Read2<Tag2>;

  template <class A, class B, class Slot = detail::DefaultSlot>
  static Parses<Ap<Tag2, A, B>> liftReadsPrec2(ReadPrec<A> rp1, ReadP<List<A>> rl1, ReadPrec<B> rp2,
                                               ReadP<List<B>> rl2, int d, std::string_view s) {
    static_assert(!requires { &Self::template liftReadPrec2<A, B, Slot>; },
                  "a Read2 record defines liftReadPrec2 or liftReadsPrec2");
    return Self::liftReadPrec2(std::move(rp1), readp::lift(std::move(rl1)), std::move(rp2),
                               readp::lift(std::move(rl2)))(d, s);
  }
  template <class A, class B, class Slot = detail::DefaultSlot>
  static ReadPrec<Ap<Tag2, A, B>> liftReadPrec2(ReadPrec<A> rp1, ReadPrec<List<A>> rl1, ReadPrec<B> rp2,
                                                ReadPrec<List<B>> rl2) {
    static_assert(!requires { &Self::template liftReadsPrec2<A, B, Slot>; },
                  "a Read2 record defines liftReadPrec2 or liftReadsPrec2");
    return ReadPrec<Ap<Tag2, A, B>>([rp1 = std::move(rp1), rl1 = readp::readPrecToS(std::move(rl1), 0),
                                     rp2 = std::move(rp2),
                                     rl2 = readp::readPrecToS(std::move(rl2), 0)](int d, std::string_view s) {
      return Self::liftReadsPrec2(rp1, rl1, rp2, rl2, d, s);
    });
  }
  template <class A, class B>
  static Parses<List<Ap<Tag2, A, B>>> liftReadList2(ReadPrec<A> rp1, ReadP<List<A>> rl1, ReadPrec<B> rp2,
                                                    ReadP<List<B>> rl2, std::string_view s) {
    return list(Self::liftReadPrec2(std::move(rp1), readp::lift(std::move(rl1)), std::move(rp2),
                                    readp::lift(std::move(rl2))))(0, s);
  }
  template <class A, class B>
  static ReadPrec<List<Ap<Tag2, A, B>>> liftReadListPrec2(ReadPrec<A> rp1, ReadPrec<List<A>> rl1, ReadPrec<B> rp2,
                                                          ReadPrec<List<B>> rl2) {
    return list(Self::liftReadPrec2(std::move(rp1), std::move(rl1), std::move(rp2), std::move(rl2)));
  }
};

// The `Read` record of `Ap<Tag, A>` through `Read1<Tag>` with A's own parsers.
template <class Tag, class A>
struct LiftedRead : ReadDefaults<LiftedRead<Tag, A>, Ap<Tag, A>> {
  static ReadPrec<Ap<Tag, A>> readPrec() { return Read1<Tag>::liftReadPrec(readPrecOf<A>(), readListPrecOf<A>()); }
};

// ---------------------------------------------------------------------------------------------
// Running a reader

template <IsRead T>
Parses<T> readsPrec(int d, std::string_view s) {
  return Read<T>::readsPrec(d, s);
}

template <IsRead T>
Parses<T> reads(std::string_view s) {
  return Read<T>::readsPrec(0, s);
}

namespace detail {
// "Prelude.read: no parse" or "Prelude.read: ambiguous parse".
const std::string& readFailureMessage(bool ambiguous);

// The value of the one parse whose rest is only white space; null when there is none or there
// are several (then `ambiguous` is set).
template <class T>
T* onlyWholeParse(Parses<T>& parses, bool& ambiguous) {
  T* whole = nullptr;
  for (auto& [x, rest] : parses) {
    if (!skipSpacesIn(rest).empty()) continue;
    if (whole) {
      ambiguous = true;
      return nullptr;
    }
    whole = &x;
  }
  return whole;
}
}  // namespace detail

// The one reading of the whole text (white space around it allowed), or the host's message
// for none or several.
template <IsRead T>
Either<std::string, T> readEither(std::string_view s) {
  Parses<T> parses = Read<T>::readsPrec(0, s);
  bool ambiguous = false;
  T* const whole = detail::onlyWholeParse(parses, ambiguous);
  if (!whole) return Left(detail::readFailureMessage(ambiguous));
  return Right(std::move(*whole));
}

template <IsRead T>
Maybe<T> readMaybe(std::string_view s) {
  Parses<T> parses = Read<T>::readsPrec(0, s);
  bool ambiguous = false;
  T* const whole = detail::onlyWholeParse(parses, ambiguous);
  if (!whole) return Nothing;
  return std::move(*whole);
}

// Throws ErrorCall "Prelude.read: no parse" or "Prelude.read: ambiguous parse".
template <IsRead T>
T read(std::string_view s) {
  Parses<T> parses = Read<T>::readsPrec(0, s);
  bool ambiguous = false;
  T* const whole = detail::onlyWholeParse(parses, ambiguous);
  if (!whole) raise(detail::readFailureMessage(ambiguous));
  return std::move(*whole);
}

// ---------------------------------------------------------------------------------------------
// Helpers for writing readers. Each is one parser over the tokens, not a chain of combinators:
// later libraries declare their readers with them, so they are kept cheap to compile and run.

// The text after the next token, when that token is the identifier `name` (the punctuation, the
// symbol `text`); white space before it is skipped. Nothing otherwise.
Maybe<std::string_view> afterIdent(std::string_view s, std::string_view name);
Maybe<std::string_view> afterPunc(std::string_view s, std::string_view text);
Maybe<std::string_view> afterSymbol(std::string_view s, std::string_view text);

namespace detail {

// Reads `parsers` in turn at precedence d, `separator` (punctuation) between them, and calls
// emit(values, rest) for each reading, values in a tuple.
template <class Emit, class... Done>
void readInTurn(std::string_view, std::string_view s, int, Emit& emit, std::tuple<Done...>& done) {
  emit(done, s);
}
template <class Emit, class... Done, class A, class... Rest>
void readInTurn(std::string_view separator, std::string_view s, int d, Emit& emit, std::tuple<Done...>& done,
                const ReadPrec<A>& first, const ReadPrec<Rest>&... rest) {
  if constexpr (sizeof...(Done) > 0) {
    const Maybe<std::string_view> after = afterPunc(s, separator);
    if (!after) return;
    s = *after;
  }
  for (auto& [x, next] : first(d, s)) {
    std::tuple<Done..., A> more = std::tuple_cat(done, std::tuple<A>(std::move(x)));
    readInTurn(separator, next, d, emit, more, rest...);
  }
}
}  // namespace detail

// The constructor `name` without fields, giving `value`; at any precedence.
template <class T>
ReadPrec<T> readNullary(std::string name, T value) {
  return ReadPrec<T>([name = std::move(name), value = std::move(value)](int, std::string_view s) {
    Parses<T> out;
    if (const Maybe<std::string_view> rest = afterIdent(s, name)) out.emplace_back(value, *rest);
    return out;
  });
}

// "name x", x read by rp one precedence level up (11 inside `readData`), giving cons(x).
template <class A, class Cons, class T = std::decay_t<std::invoke_result_t<const Cons&, A>>>
ReadPrec<T> readUnaryWith(ReadPrec<A> rp, std::string name, Cons cons) {
  return ReadPrec<T>([rp = std::move(rp), name = std::move(name), cons = std::move(cons)](int d, std::string_view s) {
    Parses<T> out;
    const Maybe<std::string_view> rest = afterIdent(s, name);
    if (!rest) return out;
    for (auto& [x, after] : runNested(rp, d + 1, *rest)) out.emplace_back(cons(std::move(x)), after);
    return out;
  });
}

// "name x y", x and y read by rp1 and rp2 one precedence level up (11 inside `readData`),
// giving cons(x, y).
template <class A, class B, class Cons, class T = std::decay_t<std::invoke_result_t<const Cons&, A, B>>>
ReadPrec<T> readBinaryWith(ReadPrec<A> rp1, ReadPrec<B> rp2, std::string name, Cons cons) {
  return ReadPrec<T>([rp1 = std::move(rp1), rp2 = std::move(rp2), name = std::move(name),
                      cons = std::move(cons)](int d, std::string_view s) {
    Parses<T> out;
    const Maybe<std::string_view> rest = afterIdent(s, name);
    if (!rest) return out;
    for (auto& [x, middle] : runNested(rp1, d + 1, *rest)) {
      for (auto& [y, after] : runNested(rp2, d + 1, middle)) out.emplace_back(cons(x, std::move(y)), after);
    }
    return out;
  });
}

// Prefix constructors with fields: optional parentheses, failing unparenthesised above
// precedence 10.
template <class T>
ReadPrec<T> readData(ReadPrec<T> p) {
  return parens(readp::prec(10, std::move(p)));
}

// A record field "name = x", x read by rp at precedence 0.
template <class A>
ReadPrec<A> readField(std::string name, ReadPrec<A> rp) {
  return ReadPrec<A>([name = std::move(name), rp = std::move(rp)](int, std::string_view s) {
    Maybe<std::string_view> rest = afterIdent(s, name);
    if (rest) rest = afterPunc(*rest, "=");
    return rest ? runNested(rp, 0, *rest) : Parses<A>{};
  });
}
template <IsRead A>
ReadPrec<A> readField(std::string name) {
  return readField(std::move(name), readPrecOf<A>());
}

// "C {f = x, g = y}" with the fields read by `readField` parsers in order, giving
// cons(x, y, …); optional parentheses, failing unparenthesised above precedence 11.
template <class Cons, class... A, class T = std::decay_t<std::invoke_result_t<const Cons&, A...>>>
ReadPrec<T> readRecord(std::string constructor, Cons cons, ReadPrec<A>... fields) {
  return parens(ReadPrec<T>([constructor = std::move(constructor), cons = std::move(cons),
                             ... fields = std::move(fields)](int d, std::string_view s) {
    Parses<T> out;
    Maybe<std::string_view> rest = d <= 11 ? afterIdent(s, constructor) : Nothing;
    if (rest) rest = afterPunc(*rest, "{");
    if (!rest) return out;
    auto emit = [&](std::tuple<A...>& xs, std::string_view r) {
      if (const Maybe<std::string_view> after = afterPunc(r, "}")) {
        out.emplace_back(std::apply(cons, std::move(xs)), *after);
      }
    };
    std::tuple<> none;
    detail::readInTurn(",", *rest, 11, emit, none, fields...);
    return out;
  }));
}

// ---------------------------------------------------------------------------------------------
// Readers of the primitive types, compiled in the library

namespace detail {
// An integer literal, negated after "-" (unparenthesised only at precedence 6 or below).
ReadPrec<mpz_class> readIntegerLiteral();
ReadPrec<double> readDoubleLiteral();
ReadPrec<float> readFloatLiteral();
// A number with `decimals` decimal places as an integer count of 10^-decimals: a decimal
// literal without exponent (further decimals cut off) or an integer literal of any base,
// negated after "-".
ReadPrec<mpz_class> readScaledLiteral(int decimals);
ReadPrec<char32_t> readCharLiteral();
// A string literal or a list of character literals, as UTF-8.
ReadPrec<std::string> readStringLiteral();
}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Records of the platform's types

// Machine integers of every width.
template <detail::MachineInteger T>
struct Read<T> : ReadDefaults<Read<T>, T> {
  static ReadPrec<T> readPrec() {
    return detail::readIntegerLiteral().map([](const mpz_class& n) { return static_cast<T>(integerToWord(n)); });
  }
};

template <>
struct Read<mpz_class> : ReadDefaults<Read<mpz_class>, mpz_class> {
  static ReadPrec<mpz_class> readPrec() { return detail::readIntegerLiteral(); }
};

// "n % d" at precedence 7, both parts at 8; a zero denominator is no parse.
template <>
struct Read<mpq_class> : ReadDefaults<Read<mpq_class>, mpq_class> {
  static ReadPrec<mpq_class> readPrec();
};

template <>
struct Read<double> : ReadDefaults<Read<double>, double> {
  static ReadPrec<double> readPrec() { return detail::readDoubleLiteral(); }
};

template <>
struct Read<float> : ReadDefaults<Read<float>, float> {
  static ReadPrec<float> readPrec() { return detail::readFloatLiteral(); }
};

template <>
struct Read<bool> : ReadDefaults<Read<bool>, bool> {
  static ReadPrec<bool> readPrec() { return parens(alt(readNullary("False", false), readNullary("True", true))); }
};

template <>
struct Read<Ordering> : ReadDefaults<Read<Ordering>, Ordering> {
  static ReadPrec<Ordering> readPrec() {
    return parens(
        alt(readNullary("LT", Ordering::LT), readNullary("EQ", Ordering::EQ), readNullary("GT", Ordering::GT)));
  }
};

template <>
struct Read<Unit> : ReadDefaults<Read<Unit>, Unit> {
  static ReadPrec<Unit> readPrec() { return parens(paren(ReadPrec<Unit>::pure(unit))); }
};

// A character literal; a list of characters is a string literal or a list of them.
template <>
struct Read<char32_t> : ReadDefaults<Read<char32_t>, char32_t> {
  static ReadPrec<char32_t> readPrec() { return detail::readCharLiteral(); }
  static ReadPrec<List<char32_t>> readListPrec();
};

// The host's String, as UTF-8.
template <>
struct Read<std::string> : ReadDefaults<Read<std::string>, std::string> {
  static ReadPrec<std::string> readPrec() { return detail::readStringLiteral(); }
};

// A deferred value reads as its value, evaluated.
template <IsRead T>
struct Read<Lazy<T>> : ReadDefaults<Read<Lazy<T>>, Lazy<T>> {
  static ReadPrec<Lazy<T>> readPrec() {
    return readPrecOf<T>().map([](T x) { return Lazy<T>(std::move(x)); });
  }
};

template <>
struct Read1<List_> : Read1Defaults<Read1<List_>> {
  template <class A>
  static ReadPrec<List<A>> liftReadPrec(ReadPrec<A>, ReadPrec<List<A>> rl) {
    return rl;
  }
};
template <IsRead A>
struct Read<List<A>> : LiftedRead<List_, A> {};

// "x :| [y, z]", infix at precedence 5, both sides at 6.
template <>
struct Read1<NonEmpty_> : Read1Defaults<Read1<NonEmpty_>> {
  template <class A>
  static ReadPrec<NonEmpty<A>> liftReadPrec(ReadPrec<A> rp, ReadPrec<List<A>> rl) {
    return parens(ReadPrec<NonEmpty<A>>([rp = std::move(rp), rl = std::move(rl)](int d, std::string_view s) {
      Parses<NonEmpty<A>> out;
      if (d > 5) return out;
      for (auto& [head, rest] : runNested(rp, 6, s)) {
        const Maybe<std::string_view> tail = afterSymbol(rest, ":|");
        if (!tail) continue;
        for (auto& [xs, after] : runNested(rl, 6, *tail)) {
          out.emplace_back(NonEmpty<A>{head, std::move(xs)}, after);
        }
      }
      return out;
    }));
  }
};
template <IsRead A>
struct Read<NonEmpty<A>> : LiftedRead<NonEmpty_, A> {};

template <>
struct Read1<Maybe_> : Read1Defaults<Read1<Maybe_>> {
  template <class A>
  static ReadPrec<Maybe<A>> liftReadPrec(ReadPrec<A> rp, ReadPrec<List<A>>) {
    ReadPrec<Maybe<A>> just = readUnaryWith(std::move(rp), "Just", [](A x) { return Maybe<A>(std::move(x)); });
    return parens(alt(readNullary("Nothing", Maybe<A>()), readp::prec(10, std::move(just))));
  }
};
template <IsRead A>
struct Read<Maybe<A>> : LiftedRead<Maybe_, A> {};

template <>
struct Read2<Either_<>> : Read2Defaults<Read2<Either_<>>> {
  template <class L, class R>
  static ReadPrec<Either<L, R>> liftReadPrec2(ReadPrec<L> rp1, ReadPrec<List<L>>, ReadPrec<R> rp2, ReadPrec<List<R>>) {
    return readData(alt(readUnaryWith(std::move(rp1), "Left", [](L x) { return Either<L, R>::left(std::move(x)); }),
                        readUnaryWith(std::move(rp2), "Right", [](R x) { return Either<L, R>::right(std::move(x)); })));
  }
};
template <IsRead L>
struct Read1<Either_<L>> : Read1Defaults<Read1<Either_<L>>> {
  template <class R>
  static ReadPrec<Either<L, R>> liftReadPrec(ReadPrec<R> rp, ReadPrec<List<R>> rl) {
    return Read2<Either_<>>::liftReadPrec2(readPrecOf<L>(), readListPrecOf<L>(), std::move(rp), std::move(rl));
  }
};
template <IsRead L, IsRead R>
struct Read<Either<L, R>> : LiftedRead<Either_<L>, R> {};

template <>
struct Read1<Identity_> : Read1Defaults<Read1<Identity_>> {
  template <class A>
  static ReadPrec<Identity<A>> liftReadPrec(ReadPrec<A> rp, ReadPrec<List<A>>) {
    return readData(readUnaryWith(std::move(rp), "Identity", [](A x) { return Identity<A>{std::move(x)}; }));
  }
};
template <IsRead A>
struct Read<Identity<A>> : LiftedRead<Identity_, A> {};

template <IsRead A>
struct Read1<Const_<A>> : Read1Defaults<Read1<Const_<A>>> {
  template <class B>
  static ReadPrec<Const<A, B>> liftReadPrec(ReadPrec<B>, ReadPrec<List<B>>) {
    return readData(readUnaryWith(readPrecOf<A>(), "Const", [](A x) { return Const<A, B>{std::move(x)}; }));
  }
};
// `Const a b` reads whether or not b has a reader: it holds no b.
template <IsRead A, class B>
struct Read<Const<A, B>> : ReadDefaults<Read<Const<A, B>>, Const<A, B>> {
  static ReadPrec<Const<A, B>> readPrec() {
    return Read1<Const_<A>>::liftReadPrec(ReadPrec<B>::fail(), ReadPrec<List<B>>::fail());
  }
};

template <>
struct Read1<Proxy_> : Read1Defaults<Read1<Proxy_>> {
  template <class A>
  static ReadPrec<Proxy<A>> liftReadPrec(ReadPrec<A>, ReadPrec<List<A>>) {
    return parens(readNullary("Proxy", Proxy<A>{}));
  }
};
template <class A>
struct Read<Proxy<A>> : ReadDefaults<Read<Proxy<A>>, Proxy<A>> {
  static ReadPrec<Proxy<A>> readPrec() {
    return Read1<Proxy_>::liftReadPrec(ReadPrec<A>::fail(), ReadPrec<List<A>>::fail());
  }
};

// "(x, y)", both at precedence 0.
template <>
struct Read2<Pair_<>> : Read2Defaults<Read2<Pair_<>>> {
  template <class A, class B>
  static ReadPrec<std::pair<A, B>> liftReadPrec2(ReadPrec<A> rp1, ReadPrec<List<A>>, ReadPrec<B> rp2,
                                                 ReadPrec<List<B>>) {
    using P = std::pair<A, B>;
    return parens(paren(ReadPrec<P>([rp1 = std::move(rp1), rp2 = std::move(rp2)](int d, std::string_view s) {
      Parses<P> out;
      auto emit = [&out](std::tuple<A, B>& t, std::string_view rest) {
        out.emplace_back(P(std::move(std::get<0>(t)), std::move(std::get<1>(t))), rest);
      };
      std::tuple<> none;
      detail::readInTurn(",", s, d, emit, none, rp1, rp2);
      return out;
    })));
  }
};
template <IsRead A>
struct Read1<Pair_<A>> : Read1Defaults<Read1<Pair_<A>>> {
  template <class B>
  static ReadPrec<std::pair<A, B>> liftReadPrec(ReadPrec<B> rp, ReadPrec<List<B>> rl) {
    return Read2<Pair_<>>::liftReadPrec2(readPrecOf<A>(), readListPrecOf<A>(), std::move(rp), std::move(rl));
  }
};
template <IsRead A, IsRead B>
struct Read<std::pair<A, B>> : LiftedRead<Pair_<A>, B> {};

// Tuples of two to seven components, "(a, b, c)", each at precedence 0.
template <IsRead... A>
  requires(sizeof...(A) >= 2 && sizeof...(A) <= 7)
struct Read<std::tuple<A...>> : ReadDefaults<Read<std::tuple<A...>>, std::tuple<A...>> {
  static ReadPrec<std::tuple<A...>> readPrec() {
    return parens(paren(ReadPrec<std::tuple<A...>>([](int d, std::string_view s) {
      Parses<std::tuple<A...>> out;
      auto emit = [&out](std::tuple<A...>& t, std::string_view rest) { out.emplace_back(std::move(t), rest); };
      std::tuple<> none;
      detail::readInTurn(",", s, d, emit, none, readPrecOf<A>()...);
      return out;
    })));
  }
};

// The monoid and semigroup wrappers in record syntax: "Sum {getSum = 1}".
template <detail::NamedWrapper W>
  requires IsRead<detail::WrapperField<W>>
struct Read<W> : ReadDefaults<Read<W>, W> {
  static ReadPrec<W> readPrec() {
    using Field = detail::WrapperField<W>;
    constexpr detail::RecordNames names = detail::WrapperNames<W>::names;
    return readRecord(std::string(names.constructor), [](Field x) { return W{std::move(x)}; },
                      readField<Field>(std::string(names.field)));
  }
};

}  // namespace platform
