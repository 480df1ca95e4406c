// The text form of `These`: Show2, Show1, Show, Read, Read2 and Read1 (see Davu/Duvar.hpp).
#pragma once

#include "Davu/Duvar.hpp"
#include "platform/Text/Lex.hpp"
#include "platform/Text/Read.hpp"
#include "platform/Text/Show.hpp"

namespace platform {

// Prints and parses the constructor name followed by its parts. Printing goes through
// liftShowsPrec2, with the narrower records supplying the printers of known part types. Parsing
// has two separate routes, the combinators in Read and the token loop in Read2, so a change to the
// accepted text has to be made in both.
template <>
struct Show2<Davu::Duvar::These_<>> : Show2Defaults<Show2<Davu::Duvar::These_<>>> {
  // The list printers stay unnamed because no part is printed as a list here; they only complete
  // the interface.
  template <class SP1, class SL1, class SP2, class SL2, class A, class B>
  static void liftShowsPrec2(const SP1& sp1, const SL1&, const SP2& sp2, const SL2&, int d,
                             const Davu::Duvar::These<A, B>& t, std::string& out) {
    switch (t.index()) {
      case 0: showsUnaryWith(sp1, "This", d, t.here(), out); break;
      case 1: showsUnaryWith(sp2, "That", d, t.there(), out); break;
      default: showsBinaryWith(sp1, sp2, "These", d, t.here(), t.there(), out); break;
    }
  }
};

template <IsShow A>
struct Show1<Davu::Duvar::These_<A>> : Show1Defaults<Show1<Davu::Duvar::These_<A>>> {
  template <class SP, class SL, class B>
  static void liftShowsPrec(const SP& sp, const SL& sl, int d, const Davu::Duvar::These<A, B>& t, std::string& out) {
    Show2<Davu::Duvar::These_<>>::liftShowsPrec2(showsPrecOf<A>, showListOf<A>, sp, sl, d, t, out);
  }
};

template <class A, class B>
  requires IsShow<A> && IsShow<B>
struct Show<Davu::Duvar::These<A, B>> : LiftedShow<Davu::Duvar::These_<A>, B> {};

// The three constructors as alternatives of one parser, each failing unparenthesised above
// precedence 10, in up to maxRedundantParens pairs of parentheses.
template <class A, class B>
  requires IsRead<A> && IsRead<B>
struct Read<Davu::Duvar::These<A, B>> : ReadDefaults<Read<Davu::Duvar::These<A, B>>, Davu::Duvar::These<A, B>> {
  using T = Davu::Duvar::These<A, B>;
  // The part readers are A's and B's own; the precedence and parentheses are left to the
  // combinators.
  static ReadPrec<T> readPrec() {
    return readData(alt(readUnaryWith(readPrecOf<A>(), "This", [](A a) { return T::this_(std::move(a)); }),
                        readUnaryWith(readPrecOf<B>(), "That", [](B b) { return T::that(std::move(b)); }),
                        readBinaryWith(readPrecOf<A>(), readPrecOf<B>(), "These",
                                       [](A a, B b) { return T(std::move(a), std::move(b)); })));
  }
};

// One token, compared with "That", "These" and "This", then the parts at precedence 11; in
// parentheses, which are required above precedence 10.
template <>
struct Read2<Davu::Duvar::These_<>> : Read2Defaults<Read2<Davu::Duvar::These_<>>> {
  template <class A, class B>
  static Parses<Davu::Duvar::These<A, B>> liftReadsPrec2(ReadPrec<A> rp1, ReadP<List<A>>, ReadPrec<B> rp2,
                                                         ReadP<List<B>>, int d, std::string_view s) {
    using T = Davu::Duvar::These<A, B>;
    // The readers are moved into the closure but not out of it, so the parser can run more than
    // once.
    const ReadP<T> constructor([rp1 = std::move(rp1), rp2 = std::move(rp2)](std::string_view text) {
      Parses<T> out;
      for (const auto& [token, rest] : lex()(text)) {
        // Other token kinds are passed over, so a quoted "This" is not taken for the constructor.
        if (token.kind != Lexeme::Kind::Ident) continue;
        if (token.text == "That") {
          for (auto& [b, after] : runNested(rp2, 11, rest)) out.emplace_back(T::that(std::move(b)), after);
        } else if (token.text == "These") {
          for (auto& [a, middle] : runNested(rp1, 11, rest)) {
            // The left part is copied, not moved, since each reading of the right part needs it:
            // two left readings with three right ones each give six results.
            for (auto& [b, after] : runNested(rp2, 11, middle)) out.emplace_back(T(a, std::move(b)), after);
          }
        } else if (token.text == "This") {
          for (auto& [a, after] : runNested(rp1, 11, rest)) out.emplace_back(T::this_(std::move(a)), after);
        }
      }
      // Text that starts with no known constructor gives an empty list, meaning no reading.
      return out;
    });
    // For int parts, "This 1" reads at d = 10 but gives nothing at d = 11, where "(This 1)" is
    // needed.
    return readParen(d > 10, constructor)(s);
  }
};

template <IsRead A>
struct Read1<Davu::Duvar::These_<A>> : Read1Defaults<Read1<Davu::Duvar::These_<A>>> {
  template <class B>
  static Parses<Davu::Duvar::These<A, B>> liftReadsPrec(ReadPrec<B> rp, ReadP<List<B>> rl, int d, std::string_view s) {
    // A's list reader is fixed at precedence 0 to turn it into the ReadP that the parameter asks
    // for.
    return Read2<Davu::Duvar::These_<>>::liftReadsPrec2(readPrecOf<A>(), readp::readPrecToS(readListPrecOf<A>(), 0),
                                                        std::move(rp), std::move(rl), d, s);
  }
};

}  // namespace platform
