// The standard instances shared by duomorph's record-syntax wrappers (`Biff {runBiff = …}` …).
//
// A wrapper W is a struct with one member, its field, printed and read in record syntax. Its
// family of instances is written here once, parameterised by the constructor name, the field
// name and, for the lifted forms, the wrapper's structural map:
//
// - equality (`==` and `/=` are the field's own `==` and `/=`, through operators this header
//   gives) and ordering (`Ord<W>`: every slot the field's, `max`/`min` rewrapped);
// - printing: "K {r = " + the field at precedence 0 + "}", in parentheses from precedence 11;
//   `show` never parenthesises; lists in the platform's list form;
// - reading: the lexemes K "{" r "=" field "}" through the platform's lexer, the field at
//   precedence 0; bare up to precedence 11, in up to maxRedundantParens pairs of parentheses
//   (the platform's `parens`) at any;
// - the lifted forms `Eq2`, `Ord2`, `Show2`, `Read2` of the two-parameter tag from the
//   structural map, and `Eq1`, `Ord1`, `Show1`, `Read1` of the one-parameter tag as those with
//   the first parameter's own operation; the lifted printer parenthesises above 10 and the
//   lifted reader takes the bare form only at 10 or less (the same lexemes otherwise);
// - type representation, `Generic` and `Generic1` from the wrapper's `platform::Declaration`.
// `Foldable`, `Functor` and `Traversable` records are each wrapper's own, over the platform's
// defaults (`FoldableDefaults` gives the sixteen other folds from `foldMap`, with the four
// empty-structure texts; `FunctorDefaults` gives `<$`; `TraversableDefaults` the other three).
//
// Declaring a wrapper (Data/Duomorph/Biff.hpp is the worked example):
//
// 1. The type, one member, and its tags in the platform's style, from the bases of
//    Data/Duomorph/detail/WrapperTags.hpp: the two-parameter tag (`Biff_<P, F, G>`, a
//    `TwoParameterTag`, named by the type's `two_parameter_tag`) and the one-parameter tag with
//    the first parameter fixed (`Biff_<P, F, G, A>`, a `OneParameterTagOverTwo`).
// 2. `platform::Declaration<W>`: `type` (package "duomorph", the module, the type name),
//    `Parameters`, `newtype = true`, one `record<W>(K, field(r, &W::member))` constructor, and
//    `instances = familyInstances` (or `familyInstances | Instance::Generic1` where the wrapper
//    has `Generic1`). The names K and r and the field come from here.
// 3. `template <…> inline constexpr bool Data::Duomorph::detail::isRecordWrapper<W> = true;` and,
//    in the wrapper's namespace, `using Data::Duomorph::detail::operator==;` and
//    `using Data::Duomorph::detail::operator!=;` (found by argument-dependent lookup).
// 4. For the lifted forms, specialise `LiftedFields2<Tag2>` for the two-parameter tag: the
//    structural map from element operations to the field's, as the static members
//    `liftEq2(eqA, eqB, x, y)`, `liftCompare2(cmpA, cmpB, x, y)`,
//    `liftShowsPrec2(sp1, sl1, sp2, sl2, d, x, out)` and `liftReadPrec2<A, B>(rp1, rl1, rp2,
//    rl2)` on field values (x, y), and the four flags `eq`, `ord`, `show`, `read` saying whether
//    the requirements of each hold (the records exist only where they do). A wrapper whose
//    lifted forms have one parameter only specialises `LiftedFields1<Tag1>` for its
//    one-parameter tag the same way, with `liftEq`, `liftCompare`, `liftShowsPrec` and
//    `liftReadPrec` (Data/Duomorph/Join.hpp); a wrapper without lifted forms, or whose lifted
//    forms do not take the record form, specialises neither and writes its own records.
// A wrapper whose field type contains the wrapper itself (Data/Duomorph/Fix.hpp) is declared
// (step 2) but not marked (step 3): the family's records, constrained on the field's, would
// then constrain themselves. It writes its own records over `RecordOf`'s printer and reader.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/Reflection/Declaration.hpp"
#include "platform/Interfaces/Eq.hpp"
#include "platform/Interfaces/Eq1.hpp"
#include "platform/Reflection/Generic.hpp"
#include "platform/Interfaces/Ord.hpp"
#include "platform/Interfaces/Ord1.hpp"
#include "platform/Ordering.hpp"
#include "platform/Text/Read.hpp"
#include "platform/Text/Show.hpp"
#include "platform/Reflection/Typeable.hpp"

namespace Data::Duomorph::detail {

// The instances a wrapper's declaration derives; the others are this header's.
inline constexpr platform::Instance familyInstances = platform::Instance::Typeable | platform::Instance::Generic;

template <class W>
inline constexpr bool isRecordWrapper = false;

template <class W>
concept RecordWrapper = isRecordWrapper<W> && platform::IsDeclared<W>;

// The constructor K, the field r and its value, read from the declaration. (Also for a declared
// wrapper whose records are its own, such as Fix, whose field type contains the wrapper.)
template <platform::IsDeclared W>
struct RecordOf {
  using Declared = platform::DeclaredType<W>;
  using Field = typename Declared::template FieldType<0, 0>;

  static constexpr std::string_view constructor = Declared::template constructor<0>().name;
  static constexpr std::string_view field = std::get<0>(Declared::template constructor<0>().fields).name;

  static const Field& get(const W& w) { return std::invoke(std::get<0>(Declared::template constructor<0>().fields).get, w); }
  static W wrap(Field x) { return W{std::move(x)}; }

  // "K {r = " + body + "}", in parentheses when `parenthesise`.
  template <class Body>
  static void show(bool parenthesise, std::string& out, Body&& body) {
    platform::showParen(parenthesise, out, [&] {
      out.append(constructor);
      out.append(" {");
      out.append(field);
      out.append(" = ");
      body();
      out.push_back('}');
    });
  }

  // The lexemes K "{" r "=" field "}", the field read by `fieldReader` at precedence 0, when
  // the context precedence is at most `bareUpTo`; in up to maxRedundantParens pairs of parentheses.
  static platform::ReadPrec<W> read(int bareUpTo, platform::ReadPrec<Field> fieldReader) {
    return platform::parens(platform::ReadPrec<W>([bareUpTo, fieldReader = std::move(fieldReader)](int d, std::string_view s) {
      platform::Parses<W> out;
      if (d > bareUpTo) return out;
      platform::Maybe<std::string_view> rest = platform::afterIdent(s, constructor);
      if (rest) rest = platform::afterPunc(*rest, "{");
      if (rest) rest = platform::afterIdent(*rest, field);
      if (rest) rest = platform::afterPunc(*rest, "=");
      if (!rest) return out;
      for (auto& [x, after] : platform::runNested(fieldReader, 0, *rest)) {
        if (const platform::Maybe<std::string_view> end = platform::afterPunc(after, "}")) {
          out.emplace_back(wrap(std::move(x)), *end);
        }
      }
      return out;
    }));
  }
};

template <RecordWrapper W>
using FieldOf = typename RecordOf<W>::Field;

// The constructor as a type ("'Biff"), of the wrapper's package and module.
template <platform::IsDeclared W>
const platform::TyCon& promotedConstructor() {
  static const platform::TyCon con = [] {
    constexpr platform::TypeName type = platform::Declaration<W>::type;
    return platform::promotedTyCon(std::string(type.package), std::string(type.module),
                                   std::string(RecordOf<W>::constructor), platform::Kind::type());
  }();
  return con;
}

// == and /= of the field.
template <RecordWrapper W>
  requires platform::IsEq<FieldOf<W>>
bool operator==(const W& x, const W& y) {
  return platform::Eq<FieldOf<W>>::eq(RecordOf<W>::get(x), RecordOf<W>::get(y));
}
template <RecordWrapper W>
  requires platform::IsEq<FieldOf<W>>
bool operator!=(const W& x, const W& y) {
  return platform::Eq<FieldOf<W>>::neq(RecordOf<W>::get(x), RecordOf<W>::get(y));
}

// The structural maps of the lifted forms; see the top of this header.
template <class Tag2>
struct LiftedFields2;
template <class Tag1>
struct LiftedFields1;

template <class Tag2, class Flag>
concept Lifts2 = requires { sizeof(LiftedFields2<Tag2>); } && Flag::template of<LiftedFields2<Tag2>>;
template <class Tag1, class Flag>
concept Lifts1 = requires { sizeof(LiftedFields1<Tag1>); } && Flag::template of<LiftedFields1<Tag1>>;

struct EqFlag {
  template <class L>
  static constexpr bool of = L::eq;
};
struct OrdFlag {
  template <class L>
  static constexpr bool of = L::ord;
};
struct ShowFlag {
  template <class L>
  static constexpr bool of = L::show;
};
struct ReadFlag {
  template <class L>
  static constexpr bool of = L::read;
};

// A one-parameter tag with its first parameter fixed, whose lifted forms are its two-parameter
// tag's with the fixed parameter's own operations.
template <class Tag1, class Flag>
concept FixesFirst = requires {
  typename Tag1::unfixed;
  typename Tag1::fixed;
} && Lifts2<typename Tag1::unfixed, Flag>;

}  // namespace Data::Duomorph::detail

namespace platform {

template <class W>
  requires(::Data::Duomorph::detail::RecordWrapper<W> && IsOrd<::Data::Duomorph::detail::FieldOf<W>>)
struct Ord<W> {
  using Record = ::Data::Duomorph::detail::RecordOf<W>;
  using Field = typename Record::Field;
  using Eq = platform::Eq<W>;

  static Ordering compare(const W& x, const W& y) { return Ord<Field>::compare(Record::get(x), Record::get(y)); }
  static bool lt(const W& x, const W& y) { return Ord<Field>::lt(Record::get(x), Record::get(y)); }
  static bool le(const W& x, const W& y) { return Ord<Field>::le(Record::get(x), Record::get(y)); }
  static bool gt(const W& x, const W& y) { return Ord<Field>::gt(Record::get(x), Record::get(y)); }
  static bool ge(const W& x, const W& y) { return Ord<Field>::ge(Record::get(x), Record::get(y)); }
  static W max(const W& x, const W& y) { return Record::wrap(Ord<Field>::max(Record::get(x), Record::get(y))); }
  static W min(const W& x, const W& y) { return Record::wrap(Ord<Field>::min(Record::get(x), Record::get(y))); }
};

template <class W>
  requires(::Data::Duomorph::detail::RecordWrapper<W> && IsShow<::Data::Duomorph::detail::FieldOf<W>>)
struct Show<W> : ShowDefaults<Show<W>, W> {
  using Record = ::Data::Duomorph::detail::RecordOf<W>;
  static void showsPrec(int d, const W& w, std::string& out) {
    Record::show(d >= 11, out, [&] { Show<typename Record::Field>::showsPrec(0, Record::get(w), out); });
  }
};

template <class W>
  requires(::Data::Duomorph::detail::RecordWrapper<W> && IsRead<::Data::Duomorph::detail::FieldOf<W>>)
struct Read<W> : ReadDefaults<Read<W>, W> {
  using Record = ::Data::Duomorph::detail::RecordOf<W>;
  static ReadPrec<W> readPrec() { return Record::read(11, readPrecOf<typename Record::Field>()); }
};

// ---- Two-parameter lifted forms, from the structural map ----

template <class Tag2>
  requires ::Data::Duomorph::detail::Lifts2<Tag2, ::Data::Duomorph::detail::EqFlag>
struct Eq2<Tag2> {
  template <class A>
  using Eq1 = platform::Eq1<typename Tag2::template fixFirst<A>>;

  template <class F, class G, class X, class Y>
  static bool liftEq2(F f, G g, const X& x, const Y& y) {
    using namespace ::Data::Duomorph::detail;
    return LiftedFields2<Tag2>::liftEq2(f, g, RecordOf<X>::get(x), RecordOf<Y>::get(y));
  }
};

template <class Tag2>
  requires ::Data::Duomorph::detail::Lifts2<Tag2, ::Data::Duomorph::detail::OrdFlag>
struct Ord2<Tag2> {
  using Eq2 = platform::Eq2<Tag2>;
  template <class A>
  using Ord1 = platform::Ord1<typename Tag2::template fixFirst<A>>;

  template <class F, class G, class X, class Y>
  static Ordering liftCompare2(F f, G g, const X& x, const Y& y) {
    using namespace ::Data::Duomorph::detail;
    return LiftedFields2<Tag2>::liftCompare2(f, g, RecordOf<X>::get(x), RecordOf<Y>::get(y));
  }
};

// Parenthesised above precedence 10, the field printed at 0.
template <class Tag2>
  requires ::Data::Duomorph::detail::Lifts2<Tag2, ::Data::Duomorph::detail::ShowFlag>
struct Show2<Tag2> : Show2Defaults<Show2<Tag2>> {
  template <class SP1, class SL1, class SP2, class SL2, class W>
  static void liftShowsPrec2(const SP1& sp1, const SL1& sl1, const SP2& sp2, const SL2& sl2, int d, const W& w,
                             std::string& out) {
    using namespace ::Data::Duomorph::detail;
    RecordOf<W>::show(d > 10, out, [&] {
      LiftedFields2<Tag2>::liftShowsPrec2(sp1, sl1, sp2, sl2, 0, RecordOf<W>::get(w), out);
    });
  }
};

// Bare only at precedence 10 or less.
template <class Tag2>
  requires ::Data::Duomorph::detail::Lifts2<Tag2, ::Data::Duomorph::detail::ReadFlag>
struct Read2<Tag2> : Read2Defaults<Read2<Tag2>> {
  template <class A, class B>
  static ReadPrec<Ap<Tag2, A, B>> liftReadPrec2(ReadPrec<A> rp1, ReadPrec<List<A>> rl1, ReadPrec<B> rp2,
                                                ReadPrec<List<B>> rl2) {
    using namespace ::Data::Duomorph::detail;
    return RecordOf<Ap<Tag2, A, B>>::read(
        10, LiftedFields2<Tag2>::template liftReadPrec2<A, B>(std::move(rp1), std::move(rl1), std::move(rp2),
                                                              std::move(rl2)));
  }
};

// ---- One-parameter lifted forms ----
//
// From the two-parameter form with the fixed parameter's own operation, or from the wrapper's
// own one-parameter structural map.

template <class Tag1>
  requires ::Data::Duomorph::detail::FixesFirst<Tag1, ::Data::Duomorph::detail::EqFlag> &&
           IsEq<typename Tag1::fixed>
struct Eq1<Tag1> {
  template <class F, class X, class Y>
  static bool liftEq(F eq, const X& x, const Y& y) {
    return Eq2<typename Tag1::unfixed>::liftEq2(Eq<typename Tag1::fixed>::eq, std::move(eq), x, y);
  }
};

template <class Tag1>
  requires ::Data::Duomorph::detail::FixesFirst<Tag1, ::Data::Duomorph::detail::OrdFlag> &&
           IsOrd<typename Tag1::fixed>
struct Ord1<Tag1> {
  using Eq1 = platform::Eq1<Tag1>;

  template <class F, class X, class Y>
  static Ordering liftCompare(F cmp, const X& x, const Y& y) {
    return Ord2<typename Tag1::unfixed>::liftCompare2(Ord<typename Tag1::fixed>::compare, std::move(cmp), x, y);
  }
};

template <class Tag1>
  requires ::Data::Duomorph::detail::FixesFirst<Tag1, ::Data::Duomorph::detail::ShowFlag> &&
           IsShow<typename Tag1::fixed>
struct Show1<Tag1> : Show1Defaults<Show1<Tag1>> {
  template <class SP, class SL, class W>
  static void liftShowsPrec(const SP& sp, const SL& sl, int d, const W& w, std::string& out) {
    using A = typename Tag1::fixed;
    Show2<typename Tag1::unfixed>::liftShowsPrec2(showsPrecOf<A>, showListOf<A>, sp, sl, d, w, out);
  }
};

template <class Tag1>
  requires ::Data::Duomorph::detail::FixesFirst<Tag1, ::Data::Duomorph::detail::ReadFlag> &&
           IsRead<typename Tag1::fixed>
struct Read1<Tag1> : Read1Defaults<Read1<Tag1>> {
  template <class B>
  static ReadPrec<Ap<Tag1, B>> liftReadPrec(ReadPrec<B> rp, ReadPrec<List<B>> rl) {
    using A = typename Tag1::fixed;
    return Read2<typename Tag1::unfixed>::liftReadPrec2(readPrecOf<A>(), readListPrecOf<A>(), std::move(rp),
                                                        std::move(rl));
  }
};

template <class Tag1>
  requires ::Data::Duomorph::detail::Lifts1<Tag1, ::Data::Duomorph::detail::EqFlag>
struct Eq1<Tag1> {
  template <class F, class X, class Y>
  static bool liftEq(F eq, const X& x, const Y& y) {
    using namespace ::Data::Duomorph::detail;
    return LiftedFields1<Tag1>::liftEq(eq, RecordOf<X>::get(x), RecordOf<Y>::get(y));
  }
};

template <class Tag1>
  requires ::Data::Duomorph::detail::Lifts1<Tag1, ::Data::Duomorph::detail::OrdFlag>
struct Ord1<Tag1> {
  using Eq1 = platform::Eq1<Tag1>;

  template <class F, class X, class Y>
  static Ordering liftCompare(F cmp, const X& x, const Y& y) {
    using namespace ::Data::Duomorph::detail;
    return LiftedFields1<Tag1>::liftCompare(cmp, RecordOf<X>::get(x), RecordOf<Y>::get(y));
  }
};

template <class Tag1>
  requires ::Data::Duomorph::detail::Lifts1<Tag1, ::Data::Duomorph::detail::ShowFlag>
struct Show1<Tag1> : Show1Defaults<Show1<Tag1>> {
  template <class SP, class SL, class W>
  static void liftShowsPrec(const SP& sp, const SL& sl, int d, const W& w, std::string& out) {
    using namespace ::Data::Duomorph::detail;
    RecordOf<W>::show(d > 10, out, [&] { LiftedFields1<Tag1>::liftShowsPrec(sp, sl, 0, RecordOf<W>::get(w), out); });
  }
};

template <class Tag1>
  requires ::Data::Duomorph::detail::Lifts1<Tag1, ::Data::Duomorph::detail::ReadFlag>
struct Read1<Tag1> : Read1Defaults<Read1<Tag1>> {
  template <class B>
  static ReadPrec<Ap<Tag1, B>> liftReadPrec(ReadPrec<B> rp, ReadPrec<List<B>> rl) {
    using namespace ::Data::Duomorph::detail;
    return RecordOf<Ap<Tag1, B>>::read(10, LiftedFields1<Tag1>::template liftReadPrec<B>(std::move(rp), std::move(rl)));
  }
};

}  // namespace platform
