// Formats: one value that both prints a type as text and reads it back.
//
// `Format<T>` (built as `Format<T>{formatShowM, formatReadP}`) holds
//   formatShowM: T → Maybe<std::string>   nothing when the format cannot print the value;
//   formatReadP: platform::ReadP<T>       every reading of a prefix of the input.
// The parser's two choices are ReadP's: `alt` (symmetric: the readings of both sides) and
// `orElse` (left-biased: the right side only when the left reads nothing).
//
// Interfaces over a format tag (`Format_` here), with the readable names of their operators:
//   IsoVariant<F>  (no record: the one operation)  isoMap(ab, ba, fa)
//   Productish<F>  IsoVariant; pUnit(); <**> product(fa, fb); **> productRight(fu, fa);
//                  <** productLeft(fa, fu). `ProductishDefaults` gives the last two through
//                  isoMap; `Format`'s record gives its own, which build no intermediate pair.
//   Summish<F>     IsoVariant; pVoid(); <++> sum(fa, fb) → F of Either<A, B> (A may equal B).
// `enumMap<F, T>(f)` maps a format of `Int` to one of an enumeration through its `Enum` record.
//
// Formats of this module: `literalFormat`, `specialCaseShowFormat`, `specialCaseFormat`,
// `optionalFormat`, `casesFormat` (prints by the first pair whose value equals; reads the pairs
// left-biased, so the first text that matches wins even when a later one is longer),
// `mapMFormat`, `filterFormat`, `clipFormat`; the sign formats `optionalSignFormat` and
// `mandatorySignFormat` (the multipliers 1, 0 and −1), and the number formats `integerFormat`
// and `decimalFormat` over a `SignOption` and an optional width of the whole part, printing with
// `showNumber` and `trimTrailing`. Their exact rules are stated at each declaration below.
//
// Reading numbers: a run of digits is a reading at every length, but a value is made (the digits
// read by the number type) only for readings that are used: the one whole reading `parseReader`
// keeps, or each reading that `isoMap`, `mapMFormat`, `filterFormat` or `clipFormat` hands to
// its function (running `formatReadP` directly makes every value). Products, sums and special
// cases pass readings on without making their values.
//
// Runners:
// - `formatShow(f, x)`: the text, or `ErrorCall` "formatShow: bad value" (with its call site)
//   when f cannot print x;
// - `formatParseM<Tag>(f, input)` = `parseReader<Tag>(f.formatReadP, input)`: the value of the one
//   reading that consumes the whole input, else `MonadFail<Tag>::fail` with "no parse of " or
//   "multiple parses of " followed by the input as a string literal.
#pragma once

#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Either.hpp"
#include "platform/Numbers/Enum.hpp"
#include "platform/Interfaces/Eq.hpp"
#include "platform/Hkt.hpp"
#include "platform/Int.hpp"
#include "platform/Lazy.hpp"
#include "platform/Maybe.hpp"
#include "platform/Interfaces/MonadFail.hpp"
#include "platform/Numbers/Numeric.hpp"
#include "platform/Interfaces/Ord.hpp"
#include "platform/Text/Read.hpp"
#include "platform/Text/ReadP.hpp"
#include "platform/Text/Show.hpp"
#include "platform/Unit.hpp"
#include "platform/Void.hpp"

namespace Data::Calendshim::FormatCore {

using platform::Either;
using platform::Int;
using platform::Maybe;
using platform::ReadP;
using platform::Unit;
using platform::Void;

template <class T>
struct Format {
  std::function<Maybe<std::string>(const T&)> formatShowM;
  ReadP<T> formatReadP;
};

struct Format_ {
  template <class T>
  using apply = Format<T>;
};

template <class T>
const std::function<Maybe<std::string>(const T&)>& formatShowM(const Format<T>& f) {
  return f.formatShowM;
}
template <class T>
const ReadP<T>& formatReadP(const Format<T>& f) {
  return f.formatReadP;
}

namespace detail {
// Readings whose values are made when first used.
template <class T>
using DeferredParses = std::vector<std::pair<platform::Lazy<T>, std::string_view>>;

// The callable inside the parser of a format whose values are costly to make (a number of many
// digits): run as a parser, it gives its readings with their values made; the operations that
// only pass values on (products, sums, special cases) ask it for `readings` instead and defer
// their own values too, and `parseReader` makes only the value of the one whole reading. So a
// digit run of n digits, read at every length, is converted once, not n times. The deferred
// values view the input: they are made, or dropped, before the parse returns.
template <class T>
struct DeferredReader {
  std::function<DeferredParses<T>(std::string_view)> readings;

  platform::Parses<T> operator()(std::string_view s) const {
    platform::Parses<T> out;
    for (const auto& [value, rest] : readings(s)) out.emplace_back(value.force(), rest);
    return out;
  }
};

template <class T>
const DeferredReader<T>* deferredReaderOf(const ReadP<T>& p) noexcept {
  return p.template target<DeferredReader<T>>();
}

template <class T>
bool defers(const ReadP<T>& p) noexcept {
  return deferredReaderOf(p) != nullptr;
}

// The readings of p with deferred values: its own when it defers, else its parses as they come.
template <class T>
DeferredParses<T> deferredReadings(const ReadP<T>& p, std::string_view s) {
  if (const DeferredReader<T>* deferred = deferredReaderOf(p)) return deferred->readings(s);
  DeferredParses<T> out;
  for (auto& [value, rest] : p(s)) out.emplace_back(platform::Lazy<T>(std::move(value)), rest);
  return out;
}

template <class T, class Readings>
ReadP<T> deferringParser(Readings readings) {
  return ReadP<T>(DeferredReader<T>{std::move(readings)});
}

// ra, then rb on each rest, deferring: each pair of readings gives `combine(a, b)`, a deferred
// value made of the two deferred values.
template <class C, class A, class B, class Combine>
ReadP<C> deferredSequence(ReadP<A> ra, ReadP<B> rb, Combine combine) {
  return deferringParser<C>([ra = std::move(ra), rb = std::move(rb), combine = std::move(combine)](std::string_view s) {
    DeferredParses<C> out;
    for (const auto& [a, rest] : deferredReadings(ra, s)) {
      for (const auto& [b, after] : deferredReadings(rb, rest)) out.emplace_back(combine(a, b), after);
    }
    return out;
  });
}

// The readings of ra, each as `left(a)`, then those of rb, each as `right(b)`, deferring.
template <class C, class A, class B, class Left, class Right>
ReadP<C> deferredChoice(ReadP<A> ra, ReadP<B> rb, Left left, Right right) {
  return deferringParser<C>([ra = std::move(ra), rb = std::move(rb), left = std::move(left),
                             right = std::move(right)](std::string_view s) {
    DeferredParses<C> out;
    for (const auto& [a, rest] : deferredReadings(ra, s)) out.emplace_back(left(a), rest);
    for (const auto& [b, rest] : deferredReadings(rb, s)) out.emplace_back(right(b), rest);
    return out;
  });
}

template <class T>
platform::Lazy<T> same(const platform::Lazy<T>& x) {
  return x;
}
}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Interfaces

template <class F>
struct IsoVariant;
template <class F>
struct Productish;
template <class F>
struct Summish;

template <class F, class A, class AB, class BA>
auto isoMap(AB ab, BA ba, const platform::Ap<F, A>& fa) {
  return IsoVariant<F>::template isoMap<A>(std::move(ab), std::move(ba), fa);
}

// `**>` and `<**` through isoMap and `<**>`.
template <class Self, class F>
struct ProductishDefaults {
  using IsoVariant = Calendshim::FormatCore::IsoVariant<F>;
  template <class A>
  static platform::Ap<F, A> productRight(const platform::Ap<F, Unit>& fu, const platform::Ap<F, A>& fa) {
    return IsoVariant::template isoMap<std::pair<Unit, A>>([](std::pair<Unit, A> p) { return std::move(p.second); },
                                                         [](const A& a) { return std::pair<Unit, A>(Unit{}, a); },
                                                         Self::product(fu, fa));
  }
  template <class A>
  static platform::Ap<F, A> productLeft(const platform::Ap<F, A>& fa, const platform::Ap<F, Unit>& fu) {
    return IsoVariant::template isoMap<std::pair<A, Unit>>([](std::pair<A, Unit> p) { return std::move(p.first); },
                                                         [](const A& a) { return std::pair<A, Unit>(a, Unit{}); },
                                                         Self::product(fa, fu));
  }
};

template <>
struct IsoVariant<Format_> {
  // Prints b as fa prints ba(b); reads as fa, each value mapped by ab.
  template <class A, class AB, class BA>
  static Format<std::decay_t<std::invoke_result_t<const AB&, A>>> isoMap(AB ab, BA ba, const Format<A>& fa) {
    using B = std::decay_t<std::invoke_result_t<const AB&, A>>;
    return Format<B>{[show = fa.formatShowM, ba = std::move(ba)](const B& b) { return show(ba(b)); },
                     fa.formatReadP.map(std::move(ab))};
  }
};

namespace detail {
// Two printed parts joined, or nothing when either is missing (the second is not asked when the
// first is).
inline Maybe<std::string> joined(Maybe<std::string> first, const std::function<Maybe<std::string>()>& second) {
  if (!first) return platform::Nothing;
  Maybe<std::string> rest = second();
  if (!rest) return platform::Nothing;
  return *first + *rest;
}
}  // namespace detail

template <>
struct Productish<Format_> {
  using IsoVariant = Calendshim::FormatCore::IsoVariant<Format_>;

  // Prints the empty text; reads nothing and yields the unit value.
  static Format<Unit> pUnit() {
    return Format<Unit>{[](const Unit&) -> Maybe<std::string> { return std::string(); },
                        ReadP<Unit>::pure(Unit{})};
  }

  // `<**>`: a's text then b's; reads fa then fb, every combination of readings.
  template <class A, class B>
  static Format<std::pair<A, B>> product(const Format<A>& fa, const Format<B>& fb) {
    using P = std::pair<A, B>;
    auto show = [sa = fa.formatShowM, sb = fb.formatShowM](const P& p) {
      return detail::joined(sa(p.first), [&] { return sb(p.second); });
    };
    if (detail::defers(fa.formatReadP) || detail::defers(fb.formatReadP)) {
      return Format<P>{std::move(show), detail::deferredSequence<P>(fa.formatReadP, fb.formatReadP,
                                                                    [](const platform::Lazy<A>& a, const platform::Lazy<B>& b) {
                                                                      return platform::defer([a, b] { return P(a.force(), b.force()); });
                                                                    })};
    }
    return Format<P>{std::move(show), fa.formatReadP.bind([rb = fb.formatReadP](const A& a) {
                       return rb.map([a](B b) { return P(a, std::move(b)); });
                     })};
  }

  // `**>`: the unit's text then a's; reads fu then fa, yielding fa's value.
  template <class A>
  static Format<A> productRight(const Format<Unit>& fu, const Format<A>& fa) {
    auto show = [su = fu.formatShowM, sa = fa.formatShowM](const A& a) {
      return detail::joined(su(Unit{}), [&] { return sa(a); });
    };
    if (detail::defers(fu.formatReadP) || detail::defers(fa.formatReadP)) {
      return Format<A>{std::move(show), detail::deferredSequence<A>(fu.formatReadP, fa.formatReadP,
                                                                    [](const platform::Lazy<Unit>&, const platform::Lazy<A>& a) { return a; })};
    }
    return Format<A>{std::move(show), fu.formatReadP.then(fa.formatReadP)};
  }

  // `<**`: a's text then the unit's; reads fa then fu, yielding fa's value.
  template <class A>
  static Format<A> productLeft(const Format<A>& fa, const Format<Unit>& fu) {
    auto show = [sa = fa.formatShowM, su = fu.formatShowM](const A& a) {
      return detail::joined(sa(a), [&] { return su(Unit{}); });
    };
    if (detail::defers(fa.formatReadP) || detail::defers(fu.formatReadP)) {
      return Format<A>{std::move(show), detail::deferredSequence<A>(fa.formatReadP, fu.formatReadP,
                                                                    [](const platform::Lazy<A>& a, const platform::Lazy<Unit>&) { return a; })};
    }
    return Format<A>{std::move(show), fa.formatReadP.bind([ru = fu.formatReadP](const A& a) {
                       return ru.map([a](Unit) { return a; });
                     })};
  }
};

template <>
struct Summish<Format_> {
  using IsoVariant = Calendshim::FormatCore::IsoVariant<Format_>;

  // The format of the empty type: never prints (there is nothing to print), never reads.
  static Format<Void> pVoid() {
    return Format<Void>{[](const Void& v) -> Maybe<std::string> { return platform::absurd<Maybe<std::string>>(v); },
                        ReadP<Void>::fail()};
  }

  // `<++>`: a left value as fa prints it, a right one as fb; reads both, symmetrically.
  template <class A, class B>
  static Format<Either<A, B>> sum(const Format<A>& fa, const Format<B>& fb) {
    using E = Either<A, B>;
    auto show = [sa = fa.formatShowM, sb = fb.formatShowM](const E& e) {
      return e.isLeft() ? sa(e.fromLeft()) : sb(e.fromRight());
    };
    if (detail::defers(fa.formatReadP) || detail::defers(fb.formatReadP)) {
      return Format<E>{std::move(show),
                       detail::deferredChoice<E>(
                           fa.formatReadP, fb.formatReadP,
                           [](const platform::Lazy<A>& a) { return platform::defer([a] { return E(platform::Left(a.force())); }); },
                           [](const platform::Lazy<B>& b) { return platform::defer([b] { return E(platform::Right(b.force())); }); })};
    }
    return Format<E>{std::move(show), platform::alt(fa.formatReadP.map([](A a) -> E { return platform::Left(std::move(a)); }),
                                                    fb.formatReadP.map([](B b) -> E { return platform::Right(std::move(b)); }))};
  }
};

// The format operators under their readable names, for formats.
template <class A, class B>
Format<std::pair<A, B>> product(const Format<A>& fa, const Format<B>& fb) {
  return Productish<Format_>::product(fa, fb);
}
template <class A>
Format<A> productRight(const Format<Unit>& fu, const Format<A>& fa) {
  return Productish<Format_>::productRight(fu, fa);
}
template <class A>
Format<A> productLeft(const Format<A>& fa, const Format<Unit>& fu) {
  return Productish<Format_>::productLeft(fa, fu);
}
template <class A, class B>
Format<Either<A, B>> sum(const Format<A>& fa, const Format<B>& fb) {
  return Summish<Format_>::sum(fa, fb);
}
inline Format<Unit> pUnit() { return Productish<Format_>::pUnit(); }
inline Format<Void> pVoid() { return Summish<Format_>::pVoid(); }

// An enumeration through the format of its numbers: isoMap(toEnum, fromEnum).
template <class F, platform::IsEnum T>
platform::Ap<F, T> enumMap(const platform::Ap<F, Int>& f) {
  return IsoVariant<F>::template isoMap<Int>([](Int n) { return platform::Enum<T>::toEnum(n); },
                                             [](const T& x) { return platform::Enum<T>::fromEnum(x); }, f);
}

// ---------------------------------------------------------------------------------------------
// Formats

// Prints exactly `text` for the unit value; reads exactly `text`.
Format<Unit> literalFormat(std::string text);

// Prints `special.second` for a value equal to `special.first` (compared as eq(value, v)),
// other values as f does; reads as f.
template <class T>
Format<T> specialCaseShowFormat(std::pair<T, std::string> special, const Format<T>& f) {
  return Format<T>{[special, show = f.formatShowM](const T& x) -> Maybe<std::string> {
                     if (platform::Eq<T>::eq(x, special.first)) return special.second;
                     return show(x);
                   },
                   f.formatReadP};
}

// As specialCaseShowFormat, and reads `special.second` as `special.first` besides f's readings.
template <class T>
Format<T> specialCaseFormat(std::pair<T, std::string> special, const Format<T>& f) {
  ReadP<T> readSpecial = platform::readp::string(special.second).map([v = special.first](std::string_view) { return v; });
  Format<T> shown = specialCaseShowFormat(std::move(special), f);
  if (detail::defers(f.formatReadP)) {
    return Format<T>{std::move(shown.formatShowM),
                     detail::deferredChoice<T>(std::move(readSpecial), f.formatReadP, detail::same<T>, detail::same<T>)};
  }
  return Format<T>{std::move(shown.formatShowM), platform::alt(std::move(readSpecial), f.formatReadP)};
}

// v printed as the empty text and read from nothing, besides f's readings.
template <class T>
Format<T> optionalFormat(T v, const Format<T>& f) {
  return specialCaseFormat(std::pair<T, std::string>(std::move(v), std::string()), f);
}

namespace detail {
// Whether `input` starts with `text`, byte for byte (both UTF-8).
inline bool startsWith(std::string_view input, std::string_view text) { return input.substr(0, text.size()) == text; }
}  // namespace detail

// Prints a value by the first pair whose value equals it (nothing when none does); reads the
// first pair whose text the input starts with, trying later pairs only when it does not.
template <class T>
Format<T> casesFormat(std::vector<std::pair<T, std::string>> pairs) {
  auto shared = std::make_shared<const std::vector<std::pair<T, std::string>>>(std::move(pairs));
  return Format<T>{[shared](const T& x) -> Maybe<std::string> {
                     for (const auto& [value, text] : *shared) {
                       if (platform::Eq<T>::eq(x, value)) return text;
                     }
                     return platform::Nothing;
                   },
                   ReadP<T>([shared](std::string_view input) {
                     for (const auto& [value, text] : *shared) {
                       if (detail::startsWith(input, text)) return platform::Parses<T>{{value, input.substr(text.size())}};
                     }
                     return platform::Parses<T>{};
                   })};
}

// A format of B through a partial map each way: prints b as f prints bma(b) (nothing when bma
// gives nothing); reads f's readings that amb maps to a value, as that value.
template <class A, class AMB, class BMA>
auto mapMFormat(AMB amb, BMA bma, const Format<A>& f) {
  using B = typename std::decay_t<std::invoke_result_t<const AMB&, const A&>>::value_type;
  return Format<B>{[show = f.formatShowM, bma = std::move(bma)](const B& b) -> Maybe<std::string> {
                     Maybe<A> a = bma(b);
                     if (!a) return platform::Nothing;
                     return show(*a);
                   },
                   ReadP<B>([read = f.formatReadP, amb = std::move(amb)](std::string_view input) {
                     platform::Parses<B> out;
                     for (const auto& [a, rest] : read(input)) {
                       if (Maybe<B> b = amb(a)) out.emplace_back(std::move(*b), rest);
                     }
                     return out;
                   })};
}

// f restricted to the values that pass `test`, on both sides.
template <class T, class Test>
Format<T> filterFormat(Test test, const Format<T>& f) {
  auto keep = [test = std::move(test)](const T& x) -> Maybe<T> {
    if (test(x)) return x;
    return platform::Nothing;
  };
  return mapMFormat<T>(keep, keep, f);
}

// f restricted to lo ≤ x ≤ hi (lo tested first), on both sides.
template <class T>
Format<T> clipFormat(std::pair<T, T> bounds, const Format<T>& f) {
  return filterFormat(
      [bounds = std::move(bounds)](const T& x) {
        return platform::Ord<T>::ge(x, bounds.first) && platform::Ord<T>::le(x, bounds.second);
      },
      f);
}

// ---------------------------------------------------------------------------------------------
// Runners

namespace detail {
[[noreturn]] void raiseBadValue();
std::string parseMessage(bool none, std::string_view input);
}  // namespace detail

template <class T>
std::string formatShow(const Format<T>& f, const T& x) {
  Maybe<std::string> text = f.formatShowM(x);
  if (!text) detail::raiseBadValue();
  return std::move(*text);
}

// The one reading of p that consumes all of `input`, in the failing context Tag.
template <class Tag, class T>
  requires platform::IsMonadFail<Tag>
platform::Ap<Tag, T> parseReader(const ReadP<T>& p, std::string_view input) {
  const auto fail = [&](bool none) { return platform::MonadFail<Tag>::template fail<T>(detail::parseMessage(none, input)); };
  if (const detail::DeferredReader<T>* deferred = detail::deferredReaderOf(p)) {
    // Only the value of the one whole reading is made.
    Maybe<platform::Lazy<T>> only;
    int count = 0;
    for (auto& [value, rest] : deferred->readings(input)) {
      if (!rest.empty()) continue;
      if (++count > 1) break;
      only = std::move(value);
    }
    if (count == 1) return platform::Monad<Tag>::return_(T(only->force()));
    return fail(count == 0);
  }
  Maybe<T> only;
  int count = 0;
  for (auto& [value, rest] : p(input)) {
    if (!rest.empty()) continue;
    if (++count > 1) break;
    only = std::move(value);
  }
  if (count == 1) return platform::Monad<Tag>::return_(std::move(*only));
  return fail(count == 0);
}

template <class Tag, class T>
  requires platform::IsMonadFail<Tag>
platform::Ap<Tag, T> formatParseM(const Format<T>& f, std::string_view input) {
  return parseReader<Tag>(f.formatReadP, input);
}

// ---------------------------------------------------------------------------------------------
// Signs and numbers

enum class SignOption { NoSign, NegSign, PosNegSign };

template <class T>
concept IsNumberType = platform::IsShow<T> && platform::IsRead<T> && platform::IsNum<T>;

namespace detail {
template <platform::IsNum T>
T numberFrom(Int n) {
  return platform::Num<T>::fromInteger(platform::Integer(static_cast<long>(n)));
}
}  // namespace detail

// (1, "+"), (0, "+"), (−1, "-") as casesFormat: prints 1 and 0 as "+", reads "+" as 1.
template <platform::IsNum T>
Format<T> mandatorySignFormat() {
  return casesFormat<T>({{detail::numberFrom<T>(1), "+"}, {detail::numberFrom<T>(0), "+"}, {detail::numberFrom<T>(-1), "-"}});
}

// Prints 1 and 0 as the empty text and −1 as "-"; reads "+" as 1, "-" as −1 and, before any
// other character or at the end, 1 from nothing.
template <platform::IsNum T>
Format<T> optionalSignFormat() {
  Format<T> printer = casesFormat<T>({{detail::numberFrom<T>(1), ""},
                                      {detail::numberFrom<T>(1), "+"},
                                      {detail::numberFrom<T>(0), ""},
                                      {detail::numberFrom<T>(-1), "-"}});
  Format<T> reader = casesFormat<T>({{detail::numberFrom<T>(1), "+"}, {detail::numberFrom<T>(-1), "-"}, {detail::numberFrom<T>(1), ""}});
  return Format<T>{std::move(printer.formatShowM), std::move(reader.formatReadP)};
}

// Trailing "0"s removed, and a lone "." with them: ".500" → ".5", ".000" → "", "5." stays.
std::string trimTrailing(std::string text);

namespace detail {
// A printed number under a sign option and a width; nothing for a negative under NoSign.
Maybe<std::string> showNumberText(std::string text, SignOption sign, Maybe<Int> width);
// One reading of a number's text: its sign, its whole digits and its fraction digits (empty
// when no fraction was read), viewing the input.
struct NumberText {
  bool negative;
  std::string_view whole;
  std::string_view fraction;

  // The digits as the number type reads them: "12" or "12.5".
  std::string literal() const;
};
// Calls `visit` with each reading of a sign by `sign`, the whole digits by `width` and, when
// `decimal`, a fraction, in order, and the rest of the input.
void forEachNumberText(SignOption sign, Maybe<Int> width, bool decimal, std::string_view input,
                       const std::function<void(const NumberText&, std::string_view)>& visit);

// Whether T reads number texts of this shape (whole digits or none, a fraction or none). A
// number type accepts or refuses a text of digits by its shape, not by its digits (an integer
// type refuses every fraction, no type reads a text without whole digits), so one text of each
// shape, read once, stands for all.
template <IsNumberType T>
bool readsShapeOf(const NumberText& text) {
  static const bool reads[2][2] = {
      {platform::readMaybe<T>("").has_value(), platform::readMaybe<T>(".0").has_value()},
      {platform::readMaybe<T>("0").has_value(), platform::readMaybe<T>("0.0").has_value()},
  };
  return reads[!text.whole.empty()][!text.fraction.empty()];
}

// The value of a number text. A text of a shape T reads that T still refuses raises the reading
// failure ("Prelude.read: no parse") when the value is used.
template <IsNumberType T>
T numberValue(const NumberText& text) {
  T value = platform::read<T>(text.literal());
  return text.negative ? platform::Num<T>::negate(value) : value;
}

// Every reading of the number texts whose shape T reads (the others are dropped, not made into
// values that fail when used), each value made only when used.
template <IsNumberType T>
ReadP<T> readNumber(SignOption sign, Maybe<Int> width, bool decimal) {
  return deferringParser<T>([sign, width, decimal](std::string_view input) {
    DeferredParses<T> out;
    forEachNumberText(sign, width, decimal, input, [&out](const NumberText& text, std::string_view rest) {
      if (readsShapeOf<T>(text)) out.emplace_back(platform::defer([text] { return numberValue<T>(text); }), rest);
    });
    return out;
  });
}
}  // namespace detail

// The value's printed form with its sign by `sign` ("-" for negatives except under NoSign,
// where a negative prints nothing; "+" for the others under PosNegSign) and its whole part
// padded with "0"s to `width`, its fraction without trailing zeros.
template <platform::IsShow T>
Maybe<std::string> showNumber(SignOption sign, Maybe<Int> width, const T& x) {
  return detail::showNumberText(platform::show(x), sign, width);
}

// Whole numbers: printed by showNumber; read as a sign by `sign` (NegSign: "-" or nothing;
// PosNegSign: "+" or "-"), then exactly `width` digits, or without a width every run of one or
// more digits as a reading of its own.
template <IsNumberType T>
Format<T> integerFormat(SignOption sign, Maybe<Int> width) {
  return Format<T>{[sign, width](const T& x) { return showNumber(sign, width, x); },
                   detail::readNumber<T>(sign, width, false)};
}

// As integerFormat, with a fraction: nothing, or "." or "," and one or more digits (every
// length a reading), read as "." and the digits.
template <IsNumberType T>
Format<T> decimalFormat(SignOption sign, Maybe<Int> width) {
  return Format<T>{[sign, width](const T& x) { return showNumber(sign, width, x); },
                   detail::readNumber<T>(sign, width, true)};
}

}  // namespace Data::Calendshim::FormatCore
