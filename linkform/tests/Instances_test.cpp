// Equality, ordering, generic representation, deep evaluation, generic data and lifting.
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "Linkform.hpp"
#include "Support.hpp"
#include "platform/TH/Lift.hpp"
#include "platform/TH/Ppr.hpp"
#include "testing/CountingQuote.hpp"

namespace linkform_test::instances_test {

using namespace Linkform;
using platform::Data;
using platform::Generic;
using platform::Int;
using platform::Ordering;

// Checks that the URI records compare, order, convert and lift by their stored text, field by
// field and in declaration order. The generic tests take one full reference apart, by products, by
// queries and by folds, and build it again to show that nothing is lost. The lifting tests compare
// the generated expressions with trees built by small helpers, which differ in whether text
// becomes one string literal or a list of characters.
TEST(Instances, EqualityAndOrderByStoredFields) {
  EXPECT_EQ(uriOf("s://h/p?q#f"), uriOf("s://h/p?q#f"));
  // Scheme case is not folded; equality looks at the text as stored.
  EXPECT_NE(uriOf("S://h/p"), uriOf("s://h/p"));
  EXPECT_TRUE(platform::eq(uriOf("a:b"), uriOf("a:b")));
  EXPECT_EQ(platform::compare(uriOf("S:x"), uriOf("s:x")), Ordering::LT);  // upper case first

  // An empty query before "?", an absent authority before an empty one.
  EXPECT_LT((URI{"", {}, "", "", ""}), (URI{"", {}, "", "?", ""}));
  EXPECT_LT((URI{"", {}, "", "", ""}), (URI{"", URIAuth{}, "", "", ""}));
  // The authority is compared before the path, so the larger path "z" on the left does not matter.
  EXPECT_LT((URI{"", {}, "z", "", ""}), (URI{"", URIAuth{}, "", "", ""}));
  // Code-point order: a proper prefix first, then characters by code point.
  EXPECT_LT((URI{"", {}, "ab", "", ""}), (URI{"", {}, "abc", "", ""}));
  // In UTF-8 this compares 0x7A with the lead byte 0xC3. Bytes compared as signed values would
  // come out the other way round.
  EXPECT_LT((URI{"", {}, "z", "", ""}), (URI{"", {}, "\u00e9", "", ""}));
  EXPECT_LT((URI{"", {}, "\u00ff", "", ""}), (URI{"", {}, "\U0001F600", "", ""}));
  // The first differing field decides: "a" before "b", although "z" comes after "a".
  EXPECT_LT((URIAuth{"a", "z", ""}), (URIAuth{"b", "a", ""}));
  for (const URI& u : {uriOf("a:b"), uriOf("//h"), uriOf("?"), uriOf("#")}) EXPECT_LE(nullURI, u);
  EXPECT_LE(nullURIAuth, (URIAuth{"", "", ":"}));
  EXPECT_EQ(platform::Ord<URI>::max(uriOf("a:"), uriOf("a:")), uriOf("a:"));
}

TEST(Instances, GenericRepresentationNestsFieldsInBalancedProducts) {
  const URI u = uriOf("s://u@h:1/p?q#f");
  // The two unM1 steps remove the layers for the type and its constructor. Five fields split into
  // two and three, and the three into one and two, which gives the paths used below. Each field
  // has one more metadata layer around its unK1.
  const auto fields = Generic<URI>::from(u).unM1.unM1;
  EXPECT_EQ(fields.left.left.unM1.unK1, "s:");
  EXPECT_EQ(fields.left.right.unM1.unK1, u.uriAuthority);
  EXPECT_EQ(fields.right.left.unM1.unK1, "/p");
  EXPECT_EQ(fields.right.right.left.unM1.unK1, "?q");
  EXPECT_EQ(fields.right.right.right.unM1.unK1, "#f");
  // Converting there and back must give an equal record.
  EXPECT_EQ(Generic<URI>::to(Generic<URI>::from(u)), u);

  // Three fields split into one and two, so the last two sit under right.
  const auto auth = Generic<URIAuth>::from(*u.uriAuthority).unM1.unM1;
  EXPECT_EQ(auth.left.unM1.unK1, "u@");
  EXPECT_EQ(auth.right.left.unM1.unK1, "h");
  EXPECT_EQ(auth.right.right.unM1.unK1, ":1");
  using Meta = decltype(Generic<URI>::from(u).unM1)::meta;
  EXPECT_EQ(Meta::conName, "URI");
  EXPECT_TRUE(Meta::conIsRecord);
  EXPECT_EQ(decltype(fields.left.right)::meta::selName, "uriAuthority");
  platform::rnf(u);
  platform::rnf(nullURIAuth);
}

// The type of each field, by name.
struct FieldType {
  template <class D>
  std::string operator()(const D&) const {
    // The fields hold either text or the optional authority, so everything that is not a string is
    // reported as the authority.
    if constexpr (std::is_same_v<D, std::string>) {
      return "text";
    } else {
      return "authority";
    }
  }
};

TEST(Instances, GenericData) {
  const URI u = uriOf("s://u@h:1/p?q#f");
  const platform::Constr uri = platform::toConstr(u);
  EXPECT_EQ(uri.name(), "URI");
  EXPECT_EQ(uri.fields(), (std::vector<std::string>{"uriScheme", "uriAuthority", "uriPath", "uriQuery", "uriFragment"}));
  // Constructor indexes start at 1, while the field indexes given to gmapQi below start at 0.
  EXPECT_EQ(uri.index(), 1);
  EXPECT_EQ(uri.fixity(), platform::Fixity::Prefix);
  EXPECT_EQ(platform::dataTypeOf(u).name(), "Linkform.URI");
  EXPECT_EQ(platform::dataTypeOf(u).constructors().size(), 1u);
  EXPECT_EQ(platform::dataTypeOf(nullURIAuth).name(), "Linkform.URIAuth");
  EXPECT_EQ(platform::toConstr(nullURIAuth).fields(), (std::vector<std::string>{"uriUserInfo", "uriRegName", "uriPort"}));
  const platform::TyCon& con = platform::typeRep<URI>().tyCon();
  EXPECT_EQ(con.package(), "linkform");
  EXPECT_EQ(con.module(), "Linkform");
  EXPECT_EQ(con.name(), "URI");
  EXPECT_EQ(platform::typeRep<URIAuth>().tyCon().name(), "URIAuth");
  EXPECT_TRUE(platform::typeRep<URI>().arguments().empty());

  EXPECT_EQ(Data<URI>::gmapQ(FieldType{}, u),
            (std::vector<std::string>{"text", "authority", "text", "text", "text"}));
  EXPECT_EQ(Data<URIAuth>::gmapQ(FieldType{}, nullURIAuth).size(), 3u);
  EXPECT_EQ(Data<URI>::gmapQi(1, FieldType{}, u), "authority");
  // Field 4 is the fragment; show adds the quotes around it.
  EXPECT_EQ(Data<URI>::gmapQi(4, [](const auto& d) { return platform::show(d); }, u), "\"#f\"");
  // Valid indexes are 0 to 4. One past the end and a negative index must both raise the same
  // error.
  for (Int outside : {Int(5), Int(-1)}) {
    try {
      Data<URI>::gmapQi(outside, FieldType{}, u);
      // Reached only when nothing was thrown; the index is printed to tell the two cases apart.
      ADD_FAILURE() << outside;
    } catch (const platform::ErrorCall& e) {
      EXPECT_STREQ(e.what(), "fromJust: Nothing");
    }
  }
  // The authority has three fields, so 3 is the first index outside.
  EXPECT_THROW(Data<URIAuth>::gmapQi(3, FieldType{}, nullURIAuth), platform::ErrorCall);

  // Rebuilding from five children in field order.
  std::vector<std::string> texts = {"s:", "/p", "?q", "#f"};
  // Counts text fields only. The authority comes from its own branch and does not advance it, so
  // four texts serve five children.
  std::size_t next = 0;
  const URI rebuilt = Data<URI>::gunfold(
      [&](auto build, auto proxy) {
        using D = typename decltype(proxy)::value_type;
        // The proxy carries the type of the next field, which selects the branch; each branch
        // passes one argument to the partly applied constructor.
        if constexpr (std::is_same_v<D, std::string>) {
          return std::move(build)(texts[next++]);
        } else {
          return std::move(build)(platform::Maybe<URIAuth>(URIAuth{"u@", "h", ":1"}));
        }
      },
      [](auto constructor) { return constructor; }, uri);
  EXPECT_EQ(rebuilt, u);
  // The function must return the type it was given. Only direct children are visited, so the texts
  // inside the authority stay without the "!".
  const URI upper = Data<URI>::gmapT(
      [](const auto& d) {
        if constexpr (std::is_same_v<std::decay_t<decltype(d)>, std::string>) {
          return d + "!";
        } else {
          return d;
        }
      },
      u);
  EXPECT_EQ(upper, (URI{"s:!", u.uriAuthority, "/p!", "?q!", "#f!"}));
}

// ---- Lifting ----

namespace th = platform::th;

th::Exp stringLiteral(const std::string& s) { return th::LitE{th::StringL{s}}; }

th::Exp characterList(const std::string& s) {
  std::vector<th::Exp> characters;
  for (std::size_t i = 0; i < s.size();) {
    const auto decoded = platform::decodeUtf8(std::string_view(s).substr(i));
    characters.push_back(th::LitE{th::CharL{decoded.value}});
    // Moves past the whole encoded character, so the next round starts on a lead byte.
    i += decoded.length;
  }
  return th::ListE{characters};
}

// The constructor applied, nested to the left.
th::Exp applied(const char* constructor, std::vector<th::Exp> arguments) {
  th::Exp e = th::ConE{th::mkNameG_d("linkform", "Linkform", constructor)};
  // Each round wraps the expression so far, so arguments a and b give ((C a) b).
  for (th::Exp& argument : arguments) e = th::AppE{e, argument};
  return e;
}

TEST(Instances, LiftAppliesTheConstructorToLiterals) {
  const URI u = uriOf("foo://u:pw@h:1/p?q#\u00e9");
  testing_support::CountingQuote quote;
  const th::Exp authority =
      th::AppE{th::ConE{th::justName()},
               applied("URIAuth", {stringLiteral("u:pw@"), stringLiteral("h"), stringLiteral(":1")})};
  // Untyped lifting turns each text into a single string literal.
  EXPECT_EQ(th::lift(u).run(quote), applied("URI", {stringLiteral("foo:"), authority, stringLiteral("/p"),
                                                     stringLiteral("?q"), stringLiteral("#\u00e9")}));
  // An absent authority becomes the bare constructor without arguments, and empty texts are still
  // written out.
  EXPECT_EQ(th::lift(nullURI).run(quote),
            applied("URI", {stringLiteral(""), th::ConE{th::nothingName()}, stringLiteral(""), stringLiteral(""),
                            stringLiteral("")}));
  EXPECT_EQ(th::pprint(th::lift(uriOf("foo://h/p")).run(quote)),
            "Linkform.URI \"foo:\" (platform.Maybe.Just (Linkform.URIAuth \"\" \"h\" \"\")) \"/p\" \"\" \"\"");

  // Typed lifting writes the texts of the outer record as character lists, but the nested
  // authority keeps string literals. The authority lifted by itself, checked next, does use
  // character lists.
  EXPECT_EQ(th::unTypeCode(th::liftTyped(u)).run(quote),
            applied("URI", {characterList("foo:"), authority, characterList("/p"), characterList("?q"),
                            characterList("#\u00e9")}));
  EXPECT_EQ(th::unTypeCode(th::liftTyped(*u.uriAuthority)).run(quote),
            applied("URIAuth", {characterList("u:pw@"), characterList("h"), characterList(":1")}));
  // None of the lifts above has moved the counter of the quoting context they ran in.
  EXPECT_EQ(quote.count, 0u);
}

}  // namespace linkform_test::instances_test
