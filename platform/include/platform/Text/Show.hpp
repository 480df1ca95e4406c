// Printing values as text in the host's notation.
//
// `Show<T>` is the printing record of T: `showsPrec(d, x, out)` appends the text of x to `out`
// as it must read inside a context of precedence d (0 = top level, 11 = argument of a
// constructor), `show(x)` is the text at precedence 0, and `showList(xs, out)` prints a list of
// T: "[" then the elements at precedence 0 separated by "," (no blanks) then "]"; characters
// override it to print a string literal. Records derive from `ShowDefaults` and define
// `showsPrec`; the concept `IsShow<T>` says a record exists.
//
// Printers append to one output string: nothing is allocated per call beyond that string's
// own growth. Printer arguments of the helpers and the lifted forms are callables, so a call
// through them is static:
//   an element printer `sp`:  (int d, const A& x, std::string& out) -> void
//   a list printer `sl`:      (const Range& xs, std::string& out) -> void, any range of A
//
// The rules the host prints by, which every record here follows:
// - a constructor with fields: its name, then each field after one blank at precedence 11;
//   parenthesised when the context precedence exceeds 10. A constructor without fields is its
//   bare name, never parenthesised.
// - a record: "C {f = x, g = y}", the fields at precedence 0; parenthesised from precedence 11.
// - negative numbers: parenthesised when the context precedence exceeds 6 ("Just (-3)").
// - infix constructors: `:|` and `%` by their fixities (5 and 7).
// - containers (sets, maps) as "fromList " and their element list, like a one-field constructor.
//
// Characters and strings use the host's escapes: printable ASCII as itself, `\\`, the quote
// of the literal escaped (`'\''`, `"\""`), `\a \b \f \n \r \t \v`, other control characters
// by name (`\NUL` … `\US`, `\DEL`), everything from U+0080 as a decimal escape (`\1234`), and
// `\&` where an escape would otherwise absorb the next character ("\1234\&5", "\SO\&H").
// `std::string` holds UTF-8; a byte that is not part of well-formed UTF-8 prints as U+FFFD
// (`\65533`).
//
// Floating-point numbers print the shortest digits that read back to the same value: fixed
// notation for 0.1 <= |x| < 10^7 ("0.1", "1234.5", "1.0"), otherwise "d.ddde<n>" ("1.0e-2",
// "1.0e7"), and "Infinity", "-Infinity", "NaN", "-0.0".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include <gmpxx.h>

#include "platform/Functors/Const.hpp"
#include "platform/Either.hpp"
#include "platform/Identity.hpp"
#include "platform/Lazy.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Maybe.hpp"
#include "platform/Containers/NonEmpty.hpp"
#include "platform/Ordering.hpp"
#include "platform/Proxy.hpp"
#include "platform/Tuple.hpp"
#include "platform/Unit.hpp"
#include "platform/detail/MachineInteger.hpp"
#include "platform/Text/detail/WrapperNames.hpp"

namespace platform {

// ---------------------------------------------------------------------------------------------
// The interfaces

template <class T>
struct Show;

template <class T>
concept IsShow = requires(int d, const T& x, std::string& out) { Show<T>::showsPrec(d, x, out); };

// Printing a prefix. While `showPrefix(n, x, out)` runs, `showStopped(out)` is true once `out`
// holds n characters of the text: a printer that can run without end (a list printer's loop,
// the printer of a recursive type at each layer) checks it before each element or layer and
// returns when it holds. So the first n characters of the text of an infinite value can be had.
// The bound concerns only the output string of the running `showPrefix` (text printed into
// another string first is not bounded). Recursive printers also go through `withStackRoom`
// (DeepRecursion.hpp), so that deep values print.
bool showStopped(const std::string& out) noexcept;

namespace detail {
// Makes `showStopped(out)` true once `out` holds `limit` characters, until destroyed.
class ShowBound {
 public:
  ShowBound(const std::string& out, std::size_t limit) noexcept;
  ShowBound(const ShowBound&) = delete;
  ShowBound& operator=(const ShowBound&) = delete;
  ~ShowBound();

 private:
  friend bool platform::showStopped(const std::string& out) noexcept;
  const std::string* out_;
  std::size_t limit_;
  std::size_t counted_ = 0;     // bytes of out already counted
  std::size_t characters_ = 0;  // characters among them
  ShowBound* outer_;
};
// Cuts `text` (UTF-8) after `limit` characters.
void truncateCharacters(std::string& text, std::size_t limit) noexcept;
}  // namespace detail

// Appends `xs` as "[x1,x2,…]", each element printed by `showElement(x, out)`.
template <class F, class Range>
void showListWith(F&& showElement, const Range& xs, std::string& out) {
  out.push_back('[');
  bool first = true;
  for (const auto& x : xs) {
    if (showStopped(out)) return;
    if (!first) out.push_back(',');
    first = false;
    showElement(x, out);
  }
  out.push_back(']');
}

// `show` and `showList` from the record's `showsPrec`.
template <class Self, class T>
struct ShowDefaults {
  static std::string show(const T& x) {
    std::string out;
    Self::showsPrec(0, x, out);
    return out;
  }
  template <class Range>
  static void showList(const Range& xs, std::string& out) {
    showListWith([](const T& x, std::string& o) { Self::showsPrec(0, x, o); }, xs, out);
  }
};

// The element printer and list printer of T as callables, for the lifted forms.
template <class T>
struct ShowsPrecFn {
  void operator()(int d, const T& x, std::string& out) const { Show<T>::showsPrec(d, x, out); }
};
template <class T>
struct ShowListFn {
  template <class Range>
  void operator()(const Range& xs, std::string& out) const {
    Show<T>::showList(xs, out);
  }
};
template <class T>
inline constexpr ShowsPrecFn<T> showsPrecOf{};
template <class T>
inline constexpr ShowListFn<T> showListOf{};

template <IsShow T>
void showsPrec(int d, const T& x, std::string& out) {
  Show<T>::showsPrec(d, x, out);
}

template <IsShow T>
std::string show(const T& x) {
  return Show<T>::show(x);
}

// Appends the first `n` characters of the text of x at precedence d (all of it when shorter).
template <IsShow T>
void showPrefix(std::size_t n, int d, const T& x, std::string& out) {
  std::string text;
  {
    const detail::ShowBound bound(text, n);
    Show<T>::showsPrec(d, x, text);
  }
  detail::truncateCharacters(text, n);
  out.append(text);
}

// The first `n` characters of `show(x)`.
template <IsShow T>
std::string showPrefix(std::size_t n, const T& x) {
  std::string out;
  showPrefix(n, 0, x, out);
  return out;
}

// Printing of a type constructor given printers of its elements: `Show1<Tag>` has
// `liftShowsPrec(sp, sl, d, fa, out)` and `liftShowList(sp, sl, fas, out)`; `Show2<Tag2>` has
// `liftShowsPrec2(sp1, sl1, sp2, sl2, d, fab, out)` and `liftShowList2`. Records derive from
// the defaults below and define the first.
template <class Tag>
struct Show1;
template <class Tag2>
struct Show2;

template <class Tag>
concept IsShow1 = requires { sizeof(Show1<Tag>); };
template <class Tag2>
concept IsShow2 = requires { sizeof(Show2<Tag2>); };

template <class Self>
struct Show1Defaults {
  template <class SP, class SL, class Range>
  static void liftShowList(const SP& sp, const SL& sl, const Range& xs, std::string& out) {
    showListWith([&](const auto& x, std::string& o) { Self::liftShowsPrec(sp, sl, 0, x, o); }, xs, out);
  }
};

template <class Self>
struct Show2Defaults {
  template <class SP1, class SL1, class SP2, class SL2, class Range>
  static void liftShowList2(const SP1& sp1, const SL1& sl1, const SP2& sp2, const SL2& sl2, const Range& xs,
                            std::string& out) {
    auto showElement = [&](const auto& x, std::string& o) { Self::liftShowsPrec2(sp1, sl1, sp2, sl2, 0, x, o); };
    showListWith(showElement, xs, out);
  }
};

// The `Show` record of `Ap<Tag, A>` through `Show1<Tag>` with A's own printers.
template <class Tag, class A>
struct LiftedShow : ShowDefaults<LiftedShow<Tag, A>, Ap<Tag, A>> {
  static void showsPrec(int d, const Ap<Tag, A>& x, std::string& out) {
    Show1<Tag>::liftShowsPrec(showsPrecOf<A>, showListOf<A>, d, x, out);
  }
};

// ---------------------------------------------------------------------------------------------
// Helpers for writing printers

inline void showString(std::string_view s, std::string& out) { out.append(s); }
inline void showSpace(std::string& out) { out.push_back(' '); }
inline void showCommaSpace(std::string& out) { out.append(", "); }
// Appends one character, UTF-8 encoded.
void showChar(char32_t c, std::string& out);

// Appends the output of `body()` (which appends to `out`), in parentheses when `parenthesise`.
template <class Body>
void showParen(bool parenthesise, std::string& out, Body&& body) {
  if (parenthesise) out.push_back('(');
  body();
  if (parenthesise) out.push_back(')');
}

// "name x", x printed by `sp` at precedence 11; parenthesised when d > 10.
template <class SP, class A>
void showsUnaryWith(const SP& sp, std::string_view name, int d, const A& x, std::string& out) {
  showParen(d > 10, out, [&] {
    out.append(name);
    out.push_back(' ');
    sp(11, x, out);
  });
}

// "name x y", x and y printed by `sp1` and `sp2` at precedence 11; parenthesised when d > 10.
template <class SP1, class SP2, class A, class B>
void showsBinaryWith(const SP1& sp1, const SP2& sp2, std::string_view name, int d, const A& x, const B& y,
                     std::string& out) {
  showParen(d > 10, out, [&] {
    out.append(name);
    out.push_back(' ');
    sp1(11, x, out);
    out.push_back(' ');
    sp2(11, y, out);
  });
}

// One field of a record, "name = value" with the value at precedence 0. Made by `showField`
// (the value's own printer) or `showFieldWith` (a given element printer) as an argument of
// `showsRecord`: it refers to its name, printer and value, and lives as long as that call.
template <class SP, class A>
struct ShowField {
  std::string_view name;
  const SP& sp;
  const A& value;
  void write(std::string& out) const {
    out.append(name);
    out.append(" = ");
    sp(0, value, out);
  }
};

template <class A>
ShowField<ShowsPrecFn<A>, A> showField(std::string_view name, const A& value) {
  return {name, showsPrecOf<A>, value};
}
template <class SP, class A>
ShowField<SP, A> showFieldWith(std::string_view name, const SP& sp, const A& value) {
  return {name, sp, value};
}

// "C {f = x, g = y}"; parenthesised when d > 10.
template <class... Fields>
void showsRecord(int d, std::string_view constructor, std::string& out, const Fields&... fields) {
  showParen(d > 10, out, [&] {
    out.append(constructor);
    out.append(" {");
    bool first = true;
    auto writeField = [&](const auto& field) {
      if (!first) showCommaSpace(out);
      first = false;
      field.write(out);
    };
    (writeField(fields), ...);
    out.push_back('}');
  });
}

// ---------------------------------------------------------------------------------------------
// Printers of the primitive types, compiled in the library

// The decimal form of n at precedence d (a negative number in parentheses above 6), as `shows`
// writes the machine integers.
void showsSigned(int d, long long n, std::string& out);
void showsUnsigned(unsigned long long n, std::string& out);

namespace detail {
void showsInteger(int d, const mpz_class& n, std::string& out);
void showsDouble(int d, double x, std::string& out);
void showsFloat(int d, float x, std::string& out);
// `c` in a literal delimited by `quote`, followed in the literal by `next` (the closing quote
// at the end): the escapes described at the top of this header.
void showLitChar(char32_t c, char32_t next, char32_t quote, std::string& out);
}  // namespace detail

// The characters of a UTF-8 string as they appear between the quotes of a string literal.
void showLitString(std::string_view s, std::string& out);

// ---------------------------------------------------------------------------------------------
// Records of the platform's types

// Machine integers of every width.
template <detail::MachineInteger T>
struct Show<T> : ShowDefaults<Show<T>, T> {
  static void showsPrec(int d, T n, std::string& out) {
    if constexpr (std::is_signed_v<T>) {
      showsSigned(d, n, out);
    } else {
      showsUnsigned(n, out);
    }
  }
};

template <>
struct Show<mpz_class> : ShowDefaults<Show<mpz_class>, mpz_class> {
  static void showsPrec(int d, const mpz_class& n, std::string& out) { detail::showsInteger(d, n, out); }
};

// "n % d" at precedence 7, both parts at 8: "(-3) % 4".
template <>
struct Show<mpq_class> : ShowDefaults<Show<mpq_class>, mpq_class> {
  static void showsPrec(int d, const mpq_class& q, std::string& out);
};

template <>
struct Show<double> : ShowDefaults<Show<double>, double> {
  static void showsPrec(int d, double x, std::string& out) { detail::showsDouble(d, x, out); }
};

template <>
struct Show<float> : ShowDefaults<Show<float>, float> {
  static void showsPrec(int d, float x, std::string& out) { detail::showsFloat(d, x, out); }
};

template <>
struct Show<bool> : ShowDefaults<Show<bool>, bool> {
  static void showsPrec(int, bool b, std::string& out) { out.append(b ? "True" : "False"); }
};

template <>
struct Show<Unit> : ShowDefaults<Show<Unit>, Unit> {
  static void showsPrec(int, Unit, std::string& out) { out.append("()"); }
};

template <>
struct Show<Ordering> : ShowDefaults<Show<Ordering>, Ordering> {
  static void showsPrec(int, Ordering o, std::string& out) {
    out.append(o == Ordering::LT ? "LT" : o == Ordering::EQ ? "EQ" : "GT");
  }
};

// A character prints as a character literal; a list of characters as a string literal.
template <>
struct Show<char32_t> : ShowDefaults<Show<char32_t>, char32_t> {
  static void showsPrec(int, char32_t c, std::string& out) {
    out.push_back('\'');
    detail::showLitChar(c, U'\'', U'\'', out);
    out.push_back('\'');
  }
  template <class Range>
  static void showList(const Range& cs, std::string& out) {
    out.push_back('"');
    auto it = std::begin(cs);
    const auto end = std::end(cs);
    while (it != end) {
      if (showStopped(out)) return;
      const char32_t c = *it;
      ++it;
      detail::showLitChar(c, it == end ? U'"' : char32_t(*it), U'"', out);
    }
    out.push_back('"');
  }
};

// The host's String: UTF-8 text printed as a string literal.
template <>
struct Show<std::string> : ShowDefaults<Show<std::string>, std::string> {
  static void showsPrec(int, const std::string& s, std::string& out) {
    out.push_back('"');
    showLitString(s, out);
    out.push_back('"');
  }
};

// A deferred value prints as its value, which printing forces.
template <IsShow T>
struct Show<Lazy<T>> : ShowDefaults<Show<Lazy<T>>, Lazy<T>> {
  static void showsPrec(int d, const Lazy<T>& x, std::string& out) { Show<T>::showsPrec(d, x.force(), out); }
};

template <>
struct Show1<List_> : Show1Defaults<Show1<List_>> {
  template <class SP, class SL, class A>
  static void liftShowsPrec(const SP&, const SL& sl, int, const List<A>& xs, std::string& out) {
    sl(xs, out);
  }
};
template <IsShow A>
struct Show<List<A>> : LiftedShow<List_, A> {};

// "x :| [y,z]", infix at precedence 5, both sides at 6.
template <>
struct Show1<NonEmpty_> : Show1Defaults<Show1<NonEmpty_>> {
  template <class SP, class SL, class A>
  static void liftShowsPrec(const SP& sp, const SL& sl, int d, const NonEmpty<A>& xs, std::string& out) {
    showParen(d > 5, out, [&] {
      sp(6, xs.head, out);
      out.append(" :| ");
      sl(xs.tail, out);
    });
  }
};
template <IsShow A>
struct Show<NonEmpty<A>> : LiftedShow<NonEmpty_, A> {};

template <>
struct Show1<Maybe_> : Show1Defaults<Show1<Maybe_>> {
  template <class SP, class SL, class A>
  static void liftShowsPrec(const SP& sp, const SL&, int d, const Maybe<A>& m, std::string& out) {
    if (m) {
      showsUnaryWith(sp, "Just", d, *m, out);
    } else {
      out.append("Nothing");
    }
  }
};
template <IsShow A>
struct Show<Maybe<A>> : LiftedShow<Maybe_, A> {};

template <>
struct Show2<Either_<>> : Show2Defaults<Show2<Either_<>>> {
  template <class SP1, class SL1, class SP2, class SL2, class L, class R>
  static void liftShowsPrec2(const SP1& sp1, const SL1&, const SP2& sp2, const SL2&, int d, const Either<L, R>& e,
                             std::string& out) {
    if (e.isLeft()) {
      showsUnaryWith(sp1, "Left", d, e.fromLeft(), out);
    } else {
      showsUnaryWith(sp2, "Right", d, e.fromRight(), out);
    }
  }
};
template <IsShow L>
struct Show1<Either_<L>> : Show1Defaults<Show1<Either_<L>>> {
  template <class SP, class SL, class R>
  static void liftShowsPrec(const SP& sp, const SL& sl, int d, const Either<L, R>& e, std::string& out) {
    Show2<Either_<>>::liftShowsPrec2(showsPrecOf<L>, showListOf<L>, sp, sl, d, e, out);
  }
};
template <IsShow L, IsShow R>
struct Show<Either<L, R>> : LiftedShow<Either_<L>, R> {};

// "(x,y)", both at precedence 0.
template <>
struct Show2<Pair_<>> : Show2Defaults<Show2<Pair_<>>> {
  template <class SP1, class SL1, class SP2, class SL2, class A, class B>
  static void liftShowsPrec2(const SP1& sp1, const SL1&, const SP2& sp2, const SL2&, int, const std::pair<A, B>& p,
                             std::string& out) {
    out.push_back('(');
    sp1(0, p.first, out);
    out.push_back(',');
    sp2(0, p.second, out);
    out.push_back(')');
  }
};
template <IsShow A>
struct Show1<Pair_<A>> : Show1Defaults<Show1<Pair_<A>>> {
  template <class SP, class SL, class B>
  static void liftShowsPrec(const SP& sp, const SL& sl, int d, const std::pair<A, B>& p, std::string& out) {
    Show2<Pair_<>>::liftShowsPrec2(showsPrecOf<A>, showListOf<A>, sp, sl, d, p, out);
  }
};
template <IsShow A, IsShow B>
struct Show<std::pair<A, B>> : LiftedShow<Pair_<A>, B> {};

template <>
struct Show1<Identity_> : Show1Defaults<Show1<Identity_>> {
  template <class SP, class SL, class A>
  static void liftShowsPrec(const SP& sp, const SL&, int d, const Identity<A>& x, std::string& out) {
    showsUnaryWith(sp, "Identity", d, x.runIdentity, out);
  }
};
template <IsShow A>
struct Show<Identity<A>> : LiftedShow<Identity_, A> {};

template <IsShow A>
struct Show1<Const_<A>> : Show1Defaults<Show1<Const_<A>>> {
  template <class SP, class SL, class B>
  static void liftShowsPrec(const SP&, const SL&, int d, const Const<A, B>& x, std::string& out) {
    showsUnaryWith(showsPrecOf<A>, "Const", d, x.getConst, out);
  }
};
// `Const a b` prints whether or not b has a printer: it holds no b.
template <IsShow A, class B>
struct Show<Const<A, B>> : LiftedShow<Const_<A>, B> {};

template <>
struct Show1<Proxy_> : Show1Defaults<Show1<Proxy_>> {
  template <class SP, class SL, class A>
  static void liftShowsPrec(const SP&, const SL&, int, const Proxy<A>&, std::string& out) {
    out.append("Proxy");
  }
};
template <class A>
struct Show<Proxy<A>> : LiftedShow<Proxy_, A> {};

// Tuples of two to seven components, "(a,b,c)", each at precedence 0.
template <IsShow... A>
  requires(sizeof...(A) >= 2 && sizeof...(A) <= 7)
struct Show<std::tuple<A...>> : ShowDefaults<Show<std::tuple<A...>>, std::tuple<A...>> {
  static void showsPrec(int, const std::tuple<A...>& t, std::string& out) {
    out.push_back('(');
    std::apply(
        [&out](const A&... component) {
          bool first = true;
          auto write = [&](const auto& x) {
            if (!first) out.push_back(',');
            first = false;
            Show<std::remove_cvref_t<decltype(x)>>::showsPrec(0, x, out);
          };
          (write(component), ...);
        },
        t);
    out.push_back(')');
  }
};

// The monoid and semigroup wrappers in record syntax: "Sum {getSum = 1}".
template <detail::NamedWrapper W>
  requires IsShow<detail::WrapperField<W>>
struct Show<W> : ShowDefaults<Show<W>, W> {
  static void showsPrec(int d, const W& w, std::string& out) {
    constexpr detail::RecordNames names = detail::WrapperNames<W>::names;
    showsRecord(d, names.constructor, out, showField(names.field, detail::wrapperField(w)));
  }
};

}  // namespace platform
