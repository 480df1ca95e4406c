/*
 * Declares a few small types and checks what is derived from their declarations: printing,
 * reading, equality, ordering, hashing, deep evaluation, generic traversal and the structural
 * representation. A Declaration specialisation lists a type's constructors and fields, and the
 * derived functions work from that list, so the declarations must come before the tests that use
 * them. Bag takes another path: it has a hand-written Data record, and the defaults build the
 * remaining operations on its fold. Expected values are mostly literal text, and two properties
 * run over random shapes.
 */
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/Reflection/Derive.hpp"

// ---- A small declared vocabulary: a record, a sum with an infix constructor, a parameterised
// type ----

namespace reflection_test::demo {

using namespace platform;

struct Point {
  Int x;
  Int y;
};

struct Circle {
  double radius;
};
struct Span {
  // A Maybe field puts a nested application to the right of the infix constructor, which brings
  // precedence into printing and reading.
  Int from;
  Maybe<Int> to;
};
struct Empty {};
// data Shape = Circle Double | Int :- Maybe Int | Empty   (infixr 5 :-)
struct Shape {
  // The position in this variant is what ordering and hashing go by: Circle 0, Span 1, Empty 2.
  // The Data descriptors count the same constructors from 1.
  std::variant<Circle, Span, Empty> cases;
};

// data Box a = Box { content :: a, extras :: Maybe [a], count :: Int }
template <class A>
struct Box {
  // The three fields cover three ways a parameter can occur: by itself here, inside other
  // containers in `extras`, and not at all in `count`.
  A content;
  Maybe<List<A>> extras;
  Int count;
};
// Names Box without its parameter. `arg` reads the declared type of `content`, the one field that
// is exactly `A`.
struct Box_ {
  template <class A>
  using apply = Box<A>;
  template <class FA>
  using arg = decltype(FA::content);
};

// An abstract type shown to generic code as `fromList` of its elements, with a hand-written
// record whose other slots come from the defaults.
struct Bag {
  std::vector<Int> items;
};

// A field that is computed on demand, to see deep evaluation reach it.
struct Later {
  Lazy<Int> value;
};

}  // namespace reflection_test::demo

template <class A>
struct platform::TagOfImpl<reflection_test::demo::Box<A>> {
  using type = reflection_test::demo::Box_;
};

template <>
struct platform::Declaration<reflection_test::demo::Point> {
  // No `instances` member is given, so Point gets the default set, among them the text forms,
  // hashing and Data used below.
  static constexpr TypeName type{"demo", "Demo.Geometry", "Point"};
  static constexpr auto constructors = std::tuple{record<reflection_test::demo::Point>(
      "Point", field("x", &reflection_test::demo::Point::x), field("y", &reflection_test::demo::Point::y))};
};

template <>
struct platform::Declaration<reflection_test::demo::Shape> {
  static constexpr TypeName type{"demo", "Demo.Geometry", "Shape"};
  static constexpr auto cases = &reflection_test::demo::Shape::cases;
  // The constructors follow the order of the variant's alternatives. The 5 given to `:-` decides
  // its parentheses: none at precedence 5, a pair at 6.
  static constexpr auto constructors = std::tuple{
      prefix<reflection_test::demo::Circle>("Circle", &reflection_test::demo::Circle::radius),
      infix<reflection_test::demo::Span>(":-", Associativity::Right, 5, &reflection_test::demo::Span::from,
                                         &reflection_test::demo::Span::to),
      prefix<reflection_test::demo::Empty>("Empty"),
  };
};

template <class A>
struct platform::Declaration<reflection_test::demo::Box<A>> {
  static constexpr TypeName type{"demo", "Demo.Box", "Box"};
  using Parameters = TypeList<A>;
  static constexpr auto constructors = std::tuple{record<reflection_test::demo::Box<A>>(
      "Box", field("content", &reflection_test::demo::Box<A>::content),
      field("extras", &reflection_test::demo::Box<A>::extras), field("count", &reflection_test::demo::Box<A>::count))};
};

template <>
struct platform::Declaration<reflection_test::demo::Later> {
  static constexpr TypeName type{"demo", "Demo.Later", "Later"};
  // Restricts the derivation to deep evaluation, so Later has no Show; a test below asserts this.
  static constexpr Instance instances = Instance::NFData;
  static constexpr auto constructors =
      std::tuple{prefix<reflection_test::demo::Later>("Later", &reflection_test::demo::Later::value)};
};

template <>
struct platform::Typeable<reflection_test::demo::Bag> {
  static TypeRep typeRep() { return TypeRep(TyCon("demo", "Demo.Bag", "Bag", 0)); }
};

// The record supplies the fold, the unfold and the descriptors; the gmap functions used on Bag in
// the tests come from DataDefaults, which reaches these through the first template argument.
template <>
struct platform::Data<reflection_test::demo::Bag>
    : DataDefaults<Data<reflection_test::demo::Bag>, reflection_test::demo::Bag> {
  using Typeable = platform::Typeable<reflection_test::demo::Bag>;

  // The constructor that generic code sees: a Bag is presented as this function applied to one
  // list, and its vector is not shown.
  static reflection_test::demo::Bag fromList(const List<Int>& xs) { return reflection_test::demo::Bag{toVector(xs)}; }

  // `z` lifts the constructor function and `k` then applies it to the one field. The vector is
  // turned into a List first, so a query sees a single [Int] and not the separate numbers.
  template <class K, class Z>
  static auto gfoldl(K k, Z z, const reflection_test::demo::Bag& bag) {
    return k(z(curried<List<Int>>(fromList)), fromVector(bag.items));
  }
  // The mirror of the fold: there is no value to read, so `k` receives a Proxy that carries just
  // the field's type and must supply the list itself. The descriptor is ignored because there is
  // one constructor to build.
  template <class K, class Z>
  static auto gunfold(K k, Z z, const Constr&) {
    return k(z(curried<List<Int>>(fromList)), Proxy<List<Int>>{});
  }
  // Constructor indexes start at 1, so this is fromList, the single entry of the type below.
  static Constr toConstr(const reflection_test::demo::Bag& bag) { return dataTypeOf(bag).constr(1); }
  static const DataType& dataTypeOf(const reflection_test::demo::Bag&) {
    // Built on the first call and kept for the rest of the program, which keeps the returned
    // reference valid.
    static const DataType type = DataType::algebraic("Demo.Bag.Bag", {ConstrSpec{"fromList", {}, Fixity::Prefix}});
    return type;
  }
};

namespace reflection_test {

using namespace platform;

using demo::Box;
using demo::Point;
using demo::Shape;

Shape circle(double r) { return Shape{demo::Circle{r}}; }
Shape span(Int from, Maybe<Int> to) { return Shape{demo::Span{from, to}}; }
Shape empty() { return Shape{demo::Empty{}}; }

// `d` is the precedence of the surroundings: 0 is the outermost level and 11 that of a function's
// argument. showsPrec appends to `out`, so the text starts empty.
template <class T>
std::string showAt(int d, const T& x) {
  std::string out;
  showsPrec(d, x, out);
  return out;
}

// The name of a value's type, as a query over any field.
struct TypeName_ {
  // The call is a template, so one object can be applied to fields of different types, such as the
  // Int and the Maybe Int of a Span.
  template <class D>
  std::string operator()(const D& d) const {
    return typeOf(d).show();
  }
};

// ---- Type representations ----

TEST(ReflectionTypeRep, PrintsInTheHostsForm) {
  // Arguments made of several words get parentheses, as in Maybe's argument in Either Int (Maybe
  // Char), but brackets and tuples need none. A std::string counts as a list of characters. The
  // last rows show constructors with some or all of their arguments still to come.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {typeRep<Int>().show(), "Int"},
      {typeRep<Maybe<Int>>().show(), "Maybe Int"},
      {typeRep<Either<Int, Maybe<char32_t>>>().show(), "Either Int (Maybe Char)"},
      {typeRep<List<Int>>().show(), "[Int]"},
      {typeRep<std::string>().show(), "[Char]"},
      {typeRep<Maybe<List<Maybe<Int>>>>().show(), "Maybe [Maybe Int]"},
      {typeRep<std::pair<Int, char32_t>>().show(), "(Int,Char)"},
      {typeRep<std::tuple<Int, bool, Unit>>().show(), "(Int,Bool,())"},
      {typeRep<Box<Maybe<Int>>>().show(), "Box (Maybe Int)"},
      {typeRep<Either_<Int>>().show(), "Either Int"},
      {typeRep<Either_<>>().show(), "Either"},
      {typeRep<List_>().show(), "[]"},
      {typeRep<Pair_<Int>>().show(), "(,) Int"},
  };
  for (const auto& [shown, expected] : cases) EXPECT_EQ(shown, expected);
  std::string out;
  // At argument precedence an applied type is wrapped in parentheses, which the outermost form in
  // the table does not have.
  typeRep<Maybe<Int>>().showsPrec(11, out);
  EXPECT_EQ(out, "(Maybe Int)");
}

TEST(ReflectionTypeRep, EqualExactlyForTheSameTypeOrPartialApplication) {
  EXPECT_EQ(typeRep<std::string>(), typeRep<List<char32_t>>());
  EXPECT_NE(typeRep<Maybe<Int>>(), typeRep<Maybe<Integer>>());
  EXPECT_NE((typeRep<Either<Int, Int>>()), (typeRep<std::pair<Int, Int>>()));
  // Dropping arguments from the right turns Either Int Bool into Either Int and then into Either,
  // each equal to the representation of the matching tag.
  EXPECT_EQ((typeRep<Either<Int, bool>>().withoutLastArguments(1)), typeRep<Either_<Int>>());
  EXPECT_EQ((typeRep<Either<Int, bool>>().withoutLastArguments(2)), typeRep<Either_<>>());
  EXPECT_NE(typeRep<Either_<Int>>(), typeRep<Either_<bool>>());
  EXPECT_EQ(typeRep<Box<Int>>().tyCon().name(), "Box");
  EXPECT_EQ(typeRep<Box<Int>>().tyCon().module(), "Demo.Box");
  EXPECT_EQ(typeRep<Box<Int>>().tyCon().package(), "demo");
  EXPECT_EQ(typeRep<Box<Int>>().tyCon().arity(), 1);
  // Both calls break the match between a constructor and its arguments: Int has none to drop, and
  // takes none when one is offered.
  EXPECT_THROW(typeRep<Int>().withoutLastArguments(1), ErrorCall);
  EXPECT_THROW(TypeRep(typeRep<Int>().tyCon(), {typeRep<Int>()}), ErrorCall);
}

TEST(ReflectionTypeRep, FingerprintsAre128BitFnv1a) {
  EXPECT_EQ(fingerprintBytes(""), (Fingerprint{0x6c62272e07bb0142u, 0x62b821756295c58du}));
  EXPECT_EQ(fingerprintBytes("a"), (Fingerprint{0xd228cb696f1a8cafu, 0x78912b704e4a8964u}));
  EXPECT_EQ(fingerprintBytes("foobar"), (Fingerprint{0x343e1662793c64bfu, 0x6f0d3597ba446f18u}));
  // The fingerprint covers package, module and name, each closed by a zero byte, so that "ab" and
  // "c" cannot run together into the same bytes as "a" and "bc". The explicit length 6 is needed
  // because a string built from the literal alone would stop at the first zero.
  EXPECT_EQ(TyCon("p", "M", "T", 0).fingerprint(), fingerprintBytes(std::string("p\0M\0T\0", 6)));
}

// ---- Declared types: text forms, equality, ordering, hashing, deep evaluation ----

TEST(ReflectionDerive, PrintsByTheHostsRules) {
  // A constructor with fields is wrapped at 11 but not at 10, even in record form. A negative
  // number is wrapped as an argument, as in Circle (-1.5), but stands bare after a field's equals
  // sign. The infix constructor is wrapped from 6 upwards, and Empty, having no fields, is not
  // wrapped even at 11.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {show(Point{1, -2}), "Point {x = 1, y = -2}"},
      {showAt(11, Point{1, 2}), "(Point {x = 1, y = 2})"},
      {showAt(10, Point{1, 2}), "Point {x = 1, y = 2}"},
      {show(circle(-1.5)), "Circle (-1.5)"},
      {showAt(11, circle(2)), "(Circle 2.0)"},
      {show(span(1, Just(Int(-2)))), "1 :- Just (-2)"},
      {showAt(5, span(1, Nothing)), "1 :- Nothing"},
      {showAt(6, span(1, Nothing)), "(1 :- Nothing)"},
      {showAt(11, empty()), "Empty"},
      {show(Box<std::string>{"a", Just(List<std::string>{"b"}), 3}),
       "Box {content = \"a\", extras = Just [\"b\"], count = 3}"},
  };
  for (const auto& [shown, expected] : cases) EXPECT_EQ(shown, expected);
}

TEST(ReflectionDerive, ReadsWhatItPrints) {
  // Blanks and extra parentheses around a value are accepted, and index 1 says that the infix
  // constructor was the one read.
  EXPECT_EQ(read<Shape>(" ( 3 :- Just 4 ) ").cases.index(), 1u);
  EXPECT_EQ(read<Point>("Point{x=3,y= -4}").y, -4);
  EXPECT_EQ(read<Box<Int>>("((Box {content = 1, extras = Nothing, count = 2}))").count, 2);
  EXPECT_TRUE(readMaybe<Maybe<Shape>>("Just (Circle 2.5)").has_value());
  EXPECT_TRUE(readMaybe<Maybe<Point>>("Just Point {x = 1, y = 2}").has_value());  // a record binds tighter
  // Each of these four has to fail: a field is missing, the record's fields are out of order, and
  // twice a compound value follows Just without its parentheses.
  EXPECT_FALSE(readMaybe<Shape>("Circle").has_value());
  EXPECT_FALSE(readMaybe<Point>("Point {y = 1, x = 2}").has_value());
  EXPECT_FALSE(readMaybe<Maybe<Shape>>("Just Circle 2.5").has_value());
  EXPECT_FALSE(readMaybe<Maybe<Shape>>("Just 1 :- Nothing").has_value());
  // Above its precedence an infix constructor reads only in parentheses.
  EXPECT_TRUE(Read<Shape>::readsPrec(5, "1 :- Nothing").size() == 1);
  EXPECT_TRUE(Read<Shape>::readsPrec(6, "1 :- Nothing").empty());
}

// Shapes of every constructor, with doubles that print exactly.
rc::Gen<Shape> shapes() {
  // Eighths are exact in binary and have at most three decimals, as 3 / 8.0 = 0.375, so reading
  // the text gives back the same double. The range reaches below zero to bring in the parentheses
  // of negative arguments.
  return rc::gen::oneOf(
      rc::gen::map(rc::gen::inRange(-1000, 1000), [](int n) { return circle(n / 8.0); }),
      rc::gen::map(rc::gen::tuple(rc::gen::arbitrary<Int>(), rc::gen::arbitrary<Int>(), rc::gen::arbitrary<bool>()),
                   [](const std::tuple<Int, Int, bool>& t) {
                     const auto& [from, to, present] = t;
                     // When `present` is false the drawn `to` is dropped and the span has Nothing
                     // on its right.
                     return span(from, present ? Just(to) : Nothing);
                   }),
      rc::gen::just(empty()));
}

RC_GTEST_PROP(ReflectionDerive, ReadOfShowIsTheSameValue, ()) {
  const Shape x = *shapes();
  const Shape back = read<Shape>(show(x));
  RC_ASSERT(eq(back, x));
  RC_ASSERT(show(back) == show(x));
  // Inside Just the shape is printed as an argument, so this also covers the parenthesised forms
  // that the outermost print leaves out.
  RC_ASSERT(eq(read<Maybe<Shape>>(show(Just(x))).value(), x));
}

RC_GTEST_PROP(ReflectionDerive, OrderIsConstructorThenFieldsAndAgreesWithEquality, ()) {
  const Shape a = *shapes();
  const Shape b = *shapes();
  const auto position = [](const Shape& s) { return s.cases.index(); };
  const Ordering order = compare(a, b);
  RC_ASSERT((order == Ordering::EQ) == eq(a, b));
  // Swapping the operands must reverse the answer. Negating the number does that as long as LT and
  // GT lie equally far on either side of an EQ of zero.
  RC_ASSERT(compare(b, a) == static_cast<Ordering>(-static_cast<int>(order)));
  // Between different constructors the position alone decides, whatever the fields hold: a Circle
  // comes before any Span.
  if (position(a) != position(b)) RC_ASSERT((order == Ordering::LT) == (position(a) < position(b)));
  // The check goes one way only, as two different shapes may share a hash.
  if (eq(a, b)) RC_ASSERT(hash(a) == hash(b));
}

TEST(ReflectionDerive, HashMixesTheConstructorThenTheFields) {
  const Int salt = 42;
  // Spells out the mixing for a Span: its position 1, then the field 7, then Nothing, each result
  // being the salt of the next step. Another order would give another hash.
  const Int expected = hashWithSalt(hashWithSalt(hashWithSalt(salt, Int(1)), Int(7)), Maybe<Int>(Nothing));
  EXPECT_EQ(hashWithSalt(salt, span(7, Nothing)), expected);
  // A type with a single constructor mixes in no position, just its fields. Empty is the opposite
  // case: its position 2 and nothing else.
  EXPECT_EQ(hashWithSalt(salt, Point{1, 2}), hashWithSalt(hashWithSalt(salt, Int(1)), Int(2)));
  EXPECT_EQ(hashWithSalt(salt, empty()), hashWithSalt(salt, Int(2)));
  EXPECT_EQ(hash(Point{3, 4}), hashWithSalt(defaultSalt, Point{3, 4}));
}

TEST(ReflectionDerive, DeepEvaluationForcesEveryField) {
  int runs = 0;
  // Counts its own evaluations, so the check can tell a field that was reached once from one that
  // was skipped or run twice.
  demo::Later fine{defer([&runs] { return Int(++runs); })};
  rnf(fine);
  EXPECT_EQ(runs, 1);
  // An error waiting inside the field comes out of rnf, which shows that the field is really
  // evaluated and not merely passed over.
  demo::Later failing{defer([]() -> Int { raise("boom"); })};
  EXPECT_THROW(rnf(failing), ErrorCall);
  static_assert(!IsShow<demo::Later>, "a declaration derives only what it asks for");
}

// ---- Generic data ----

TEST(ReflectionData, DescribesDeclaredTypesAndConstructors) {
  const DataType& type = dataTypeOf(empty());
  EXPECT_EQ(type.name(), "Demo.Geometry.Shape");
  ASSERT_TRUE(type.isAlgebraic());
  // Indexes run from 1 to this maximum, so `constr(2)` below is the Span constructor at variant
  // position 1.
  EXPECT_EQ(type.maxConstrIndex(), 3);
  std::vector<std::string> names;
  for (const Constr& c : type.constructors()) names.push_back(c.name());
  EXPECT_EQ(names, (std::vector<std::string>{"Circle", ":-", "Empty"}));

  const Constr spanConstr = toConstr(span(1, Nothing));
  EXPECT_EQ(spanConstr.index(), 2);
  EXPECT_EQ(spanConstr.fixity(), Fixity::Infix);
  // Span's members have C++ names, but its constructor is declared without field names, so none
  // are reported; Point, declared as a record, gives x and y.
  EXPECT_TRUE(spanConstr.fields().empty());
  EXPECT_EQ(spanConstr.dataType(), type);
  EXPECT_EQ(spanConstr, type.constr(2));
  EXPECT_NE(spanConstr, type.constr(3));

  const Constr pointConstr = toConstr(Point{1, 2});
  EXPECT_EQ(pointConstr.name(), "Point");
  EXPECT_EQ(pointConstr.fixity(), Fixity::Prefix);
  EXPECT_EQ(pointConstr.fields(), (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(pointConstr.index(), 1);
  EXPECT_NE(pointConstr, type.constr(1));  // same index, another type

  EXPECT_EQ(dataTypeOf(Just(Int(1))).name(), "platform.Maybe.Maybe");
  EXPECT_EQ(toConstr(List<Int>{1}).name(), ":");
  EXPECT_EQ(toConstr(std::pair<Int, Int>{1, 2}).name(), "(,)");
  EXPECT_EQ(toConstr(true).index(), 2);
}

TEST(ReflectionData, DescribesPrimitiveValues) {
  // For a primitive type each value acts as its own constructor: the name is the printed value and
  // the rep holds it exactly, 2.5 as the fraction 5/2.
  EXPECT_EQ(toConstr(Int(-5)).name(), "-5");
  EXPECT_EQ(toConstr(Int(-5)).rep(), ConstrRep(IntConstr{Integer(-5)}));
  EXPECT_EQ(toConstr(2.5).name(), "2.5");
  EXPECT_EQ(toConstr(2.5).rep(), ConstrRep(FloatConstr{Rational(5, 2)}));
  EXPECT_EQ(toConstr(U'x').name(), "'x'");
  EXPECT_EQ(dataTypeOf(Int(0)).representation(), DataType::Representation::Integral);
  EXPECT_THROW(dataTypeOf(Int(0)).constructors(), ErrorCall);
  try {
    // Primitives have no numbered constructors, so asking for the index must throw. FAIL on the
    // next line catches the case where it returns normally.
    toConstr(Int(3)).index();
    FAIL();
  } catch (const ErrorCall& e) {
    EXPECT_STREQ(e.what(), "constrIndex: platform.Int.Int is not an algebraic data type");
  }
  // Rebuilding from a primitive constructor, and refusing a foreign one.
  const auto rebuild = [](const Constr& c) {
    // A primitive has no fields, so neither callback has work to do: one hands back the
    // accumulator, the other the value. The result is then whatever the descriptor itself holds.
    return Data<Int>::gunfold([](auto acc, auto) { return acc; }, [](auto g) { return g; }, c);
  };
  EXPECT_EQ(rebuild(toConstr(Int(-77))), -77);
  try {
    // An Integer's 1 prints just like an Int's 1, yet its descriptor belongs to another type and
    // is refused.
    rebuild(toConstr(Integer(1)));
    FAIL();
  } catch (const ErrorCall& e) {
    EXPECT_STREQ(e.what(), "gunfold: constructor 1 is not of type platform.Int.Int");
  }
  const DataType abstractType = DataType::abstract("Demo.Opaque");
  // The fixity is deferred, so the constructor can be made and its name read without trouble; the
  // error comes out when the fixity is asked for.
  const Constr opaque = abstractType.abstractConstr("some value", {}, defer([]() -> Fixity { raise("fixity"); }));
  EXPECT_EQ(opaque.name(), "some value");
  EXPECT_THROW(opaque.fixity(), ErrorCall);
  EXPECT_THROW(opaque.index(), ErrorCall);
}

TEST(ReflectionData, MapsOverTheFieldsOfAValue) {
  // Multiplies an Int and returns anything else as it came. The choice is made at compile time
  // because the product would not compile for each field type, a Maybe for instance.
  const auto tenfold = [](const auto& d) {
    using D = std::decay_t<decltype(d)>;
    if constexpr (std::is_same_v<D, Int>) {
      return D(d * 10);
    } else {
      return d;
    }
  };
  const Point p = Data<Point>::gmapT(tenfold, Point{1, 2});
  EXPECT_EQ(p.x, 10);
  EXPECT_EQ(p.y, 20);
  // Mapping touches the immediate fields and goes no deeper: 3 becomes 30, but the 4 is inside a
  // Maybe, which is passed through whole.
  EXPECT_EQ(show(Data<Shape>::gmapT(tenfold, span(3, Just(Int(4))))), "30 :- Just 4");

  EXPECT_EQ(Data<Shape>::gmapQ(TypeName_{}, span(3, Nothing)), (std::vector<std::string>{"Int", "Maybe Int"}));
  EXPECT_TRUE(Data<Shape>::gmapQ(TypeName_{}, empty()).empty());
  const Box<char32_t> box{U'a', Nothing, 9};
  EXPECT_EQ(Data<Box<char32_t>>::gmapQ(TypeName_{}, box),
            (std::vector<std::string>{"Char", "Maybe [Char]", "Int"}));
  const auto join = [](std::string a, std::string b) { return "(" + a + " " + b + ")"; };
  // The joined text shows the nesting: from the left, "r" is combined with the first field and
  // that result with the next; from the right, "r" meets the last field first.
  EXPECT_EQ(Data<Box<char32_t>>::gmapQl(join, std::string("r"), TypeName_{}, box), "(((r Char) Maybe [Char]) Int)");
  EXPECT_EQ(Data<Box<char32_t>>::gmapQr(join, std::string("r"), TypeName_{}, box), "(Char (Maybe [Char] (Int r)))");
  // Field positions count from 0, unlike constructor indexes, so 1 is `extras`.
  EXPECT_EQ(Data<Box<char32_t>>::gmapQi(1, TypeName_{}, box), "Maybe [Char]");

  // The list of characters: a head character and the rest of the text.
  EXPECT_EQ(Data<std::string>::gmapQ([](const auto& d) { return show(d); }, std::string("\xC3\xA9t\xC3\xA9")),
            (std::vector<std::string>{"'\\233'", "\"t\\233\""}));
  // The bytes C3 A9 are one character, number 233, so the fields are characters and not bytes.
  // Mapping with the identity must put the same bytes back together.
  EXPECT_EQ(Data<std::string>::gmapT([](const auto& d) { return d; }, std::string("\xC3\xA9t")), "\xC3\xA9t");
}

TEST(ReflectionData, DefaultsFollowAHandWrittenFold) {
  const demo::Bag bag{{3, 1, 2}};
  // One answer for three numbers: the single field of a Bag is its whole list.
  EXPECT_EQ(Data<demo::Bag>::gmapQ(TypeName_{}, bag), (std::vector<std::string>{"[Int]"}));
  EXPECT_EQ(Data<demo::Bag>::gmapQi(0, TypeName_{}, bag), "[Int]");
  EXPECT_THROW(Data<demo::Bag>::gmapQi(1, TypeName_{}, bag), ErrorCall);
  // Acts on the list type alone, so its effect shows that the field was handed over as a List and
  // converted back to the vector.
  const auto reversed = [](const auto& d) {
    if constexpr (std::is_same_v<std::decay_t<decltype(d)>, List<Int>>) {
      return reverse(d);
    } else {
      return d;
    }
  };
  EXPECT_EQ(Data<demo::Bag>::gmapT(reversed, bag).items, (std::vector<Int>{2, 1, 3}));
  const auto sum = [](Int acc, Int n) { return acc + n; };
  const auto length = [](const auto& d) -> Int {
    if constexpr (std::is_same_v<std::decay_t<decltype(d)>, List<Int>>) {
      // Qualified because the lambda being defined is itself called `length`, and that name would
      // be found first.
      return platform::length(d);
    } else {
      return 0;
    }
  };
  // The query gives 3 for the single list field, and adding the starting 10 makes 13.
  EXPECT_EQ(Data<demo::Bag>::gmapQr(sum, Int(10), length, bag), 13);
  EXPECT_TRUE(Data<demo::Bag>::gmapMo([](const auto& d) { return Just(d); }, bag).has_value());
  // The callback is reached once, for the one field, and supplies {7, 8} whatever the original bag
  // held; the bag serves only to provide a descriptor.
  const demo::Bag unfolded = Data<demo::Bag>::gunfold(
      [](auto build, auto) { return std::move(build)(List<Int>{7, 8}); }, [](auto g) { return g; },
      toConstr(bag));
  EXPECT_EQ(unfolded.items, (std::vector<Int>{7, 8}));
}

TEST(ReflectionData, QueryOfAMissingFieldFailsWithTheAbsentValueError) {
  // A Span has fields 0 and 1, so these are an index below the range, the first one past it and
  // one further on.
  for (Int i : {Int(-1), Int(2), Int(3)}) {
    try {
      Data<Shape>::gmapQi(i, TypeName_{}, span(1, Nothing));
      FAIL() << i;
    } catch (const ErrorCall& e) {
      EXPECT_STREQ(e.what(), "fromJust: Nothing");
      // The whole text is compared, including the position it names, so a change to how that call
      // site is reported has to be repeated here.
      EXPECT_EQ(prettyCallStack(e.callStack()),
                "CallStack (from HasCallStack):\n  fromJust, called at platform/Data:369:51 in platform:platform.Data");
    }
  }
}

TEST(ReflectionData, UnfoldsAValueFromAConstructor) {
  // Each field is given by the caller in turn; the accumulated constructor takes them one by one.
  const auto unfold = [](const Constr& c) {
    // Shared by the Int and Maybe fields of one unfolding, so the numbers record the order in
    // which fields are asked for: a Span comes out as 1 :- Just 2.
    Int next = 0;
    return Data<Shape>::gunfold(
        [&next](auto build, auto field) {
          using D = typename decltype(field)::value_type;
          // The field argument carries a type and no value, so the type picks what to supply.
          // `build` is moved since each step uses up the constructor gathered so far.
          if constexpr (std::is_same_v<D, Int>) {
            return std::move(build)(++next);
          } else if constexpr (std::is_same_v<D, double>) {
            return std::move(build)(0.5);
          } else {
            // In Shape the one remaining field type is Span's Maybe Int, and D's constructor takes
            // the Just directly.
            return std::move(build)(D(Just(++next)));
          }
        },
        [](auto constructor) { return constructor; }, c);
  };
  const DataType& type = dataTypeOf(empty());
  EXPECT_EQ(show(unfold(type.constr(1))), "Circle 0.5");
  EXPECT_EQ(show(unfold(type.constr(2))), "1 :- Just 2");
  EXPECT_EQ(show(unfold(type.constr(3))), "Empty");
  // An index without a constructor builds the last one; a non-algebraic descriptor fails.
  EXPECT_EQ(show(unfold(dataTypeOf(Point{0, 0}).constr(1))), "Circle 0.5");
  EXPECT_THROW(unfold(toConstr(Int(1))), ErrorCall);
  // A type with one constructor does not look at the descriptor.
  const Point p = Data<Point>::gunfold([](auto build, auto) { return std::move(build)(Int(8)); },
                                       [](auto constructor) { return constructor; }, toConstr(Int(1)));
  // Point asks for two fields and gets 8 for each, 8 + 8 = 16, although the descriptor passed in
  // was that of an Int.
  EXPECT_EQ(p.x + p.y, 16);
}

TEST(ReflectionData, MapsEffectsOverTheFields) {
  // Refuses an Int of zero or less and accepts any other value, so success or failure depends on a
  // shape's direct Int fields.
  const auto positive = [](const auto& d) -> Maybe<std::decay_t<decltype(d)>> {
    if constexpr (std::is_same_v<std::decay_t<decltype(d)>, Int>) {
      if (d <= 0) return Nothing;
    }
    return d;
  };
  EXPECT_TRUE(Data<Point>::gmapM(positive, Point{1, 2}).has_value());
  // One refused field fails the whole value: x = 1 passes, but y = -2 leaves no Point.
  EXPECT_FALSE(Data<Point>::gmapM(positive, Point{1, -2}).has_value());

  // In the list monad: each field either changes (to its value plus 100) or stays.
  const auto alternatives = [](const auto& d) -> List<std::decay_t<decltype(d)>> {
    // An Int offers one changed value, and other types offer none, which counts as "cannot
    // change". Keeping the old value is added by gmapMp and gmapMo, not here.
    if constexpr (std::is_same_v<std::decay_t<decltype(d)>, Int>) {
      return {d + 100};
    } else {
      return {};
    }
  };
  // Point defines no operator==, so the results are compared as printed text.
  const auto shown = [](const List<Point>& ps) {
    std::vector<std::string> out;
    for (const Point& p : ps) out.push_back(show(p));
    return out;
  };
  // Two fields that may each change or stay give four combinations; gmapMp leaves out the one
  // where nothing changed. The changed value comes first, so 101, 102 leads.
  EXPECT_EQ(shown(Data<Point>::gmapMp(alternatives, Point{1, 2})),
            (std::vector<std::string>{"Point {x = 101, y = 102}", "Point {x = 101, y = 2}", "Point {x = 1, y = 102}"}));
  // gmapMo changes exactly one field, which removes the combination where both changed.
  EXPECT_EQ(shown(Data<Point>::gmapMo(alternatives, Point{1, 2})),
            (std::vector<std::string>{"Point {x = 101, y = 2}", "Point {x = 1, y = 102}"}));
  // Nothing changes: both fail.
  const auto never = [](const auto& d) -> Maybe<std::decay_t<decltype(d)>> { return Nothing; };
  EXPECT_FALSE(Data<Point>::gmapMp(never, Point{1, 2}).has_value());
  EXPECT_FALSE(Data<Point>::gmapMo(never, Point{1, 2}).has_value());
  // Empty has no field that could change, so it fails even with a function that would accept
  // values.
  EXPECT_FALSE(Data<Shape>::gmapMp(positive, empty()).has_value());
}

TEST(ReflectionData, CastsOnlyToItsOwnTypeConstructor) {
  const auto describe = [](auto parameter) { return typeRep<typename decltype(parameter)::value_type>().show(); };
  using B = Data<Box<Int>>;
  // The cast succeeds when the tag is the type's own constructor, and `describe` is then given the
  // parameter, here Int. Another tag, or a type without parameters such as Point, gives Nothing.
  EXPECT_EQ((B::dataCast1<demo::Box_, std::string>(describe)), Just(std::string("Int")));
  EXPECT_EQ((B::dataCast1<Maybe_, std::string>(describe)), Nothing);
  EXPECT_EQ((B::dataCast2<Either_<>, std::string>(describe)), Nothing);
  EXPECT_EQ((Data<Point>::dataCast1<demo::Box_, std::string>(describe)), Nothing);

  const auto describeBoth = [](auto first, auto second) {
    return typeRep<typename decltype(first)::value_type>().show() + "," +
           typeRep<typename decltype(second)::value_type>().show();
  };
  using E = Data<Either<Int, char32_t>>;
  // Both parameters are passed in their declared order, Int before Char. Pair_ also takes two, but
  // having the right number is not enough.
  EXPECT_EQ((E::dataCast2<Either_<>, std::string>(describeBoth)), Just(std::string("Int,Char")));
  EXPECT_EQ((E::dataCast2<Pair_<>, std::string>(describeBoth)), Nothing);
  EXPECT_EQ((E::dataCast1<Either_<Int>, std::string>(describe)), Nothing);  // two parameters
}

// ---- Generic representation ----

TEST(ReflectionGeneric, RepresentsConstructorsAsBalancedSums) {
  // Three constructors split into one on the left and two on the right, so Circle is L1, Span is
  // R1 then L1, and Empty is R1 then R1. The outer unM1 takes off the layer describing the type.
  const auto rCircle = Generic<Shape>::from(circle(1)).unM1;
  const auto rSpan = Generic<Shape>::from(span(1, Just(Int(2)))).unM1;
  const auto rEmpty = Generic<Shape>::from(empty()).unM1;
  EXPECT_TRUE(rCircle.isL1());
  // Checked with ASSERT because the lines below take these branches apart, which makes sense only
  // if the value is on that side.
  ASSERT_TRUE(rSpan.isR1() && rSpan.fromR1().isL1());
  ASSERT_TRUE(rEmpty.isR1() && rEmpty.fromR1().isR1());
  // Two more layers come off before the value: the constructor's, then the field's.
  EXPECT_EQ(rCircle.fromL1().unM1.unM1.unK1, 1.0);
  const auto& spanFields = rSpan.fromR1().fromL1();
  EXPECT_EQ(spanFields.unM1.left.unM1.unK1, 1);
  EXPECT_EQ(spanFields.unM1.right.unM1.unK1, Just(Int(2)));

  using SpanMeta = std::decay_t<decltype(spanFields)>::meta;
  EXPECT_EQ(SpanMeta::conName, ":-");
  // These come straight from the declaration of `:-`: infix, right-associative, precedence 5.
  EXPECT_EQ(SpanMeta::conFixity, (MetaFixity{true, Associativity::Right, 5}));
  EXPECT_FALSE(SpanMeta::conIsRecord);
  using TypeMeta = RepOf<Shape>::meta;
  EXPECT_EQ(TypeMeta::datatypeName, "Shape");
  EXPECT_EQ(TypeMeta::moduleName, "Demo.Geometry");
  EXPECT_EQ(TypeMeta::packageName, "demo");
  EXPECT_FALSE(TypeMeta::isNewtype);

  // One shape from each branch of the sum goes there and back, so a mix-up between branches would
  // show as an unequal value.
  for (const Shape& s : {circle(2), span(3, Nothing), empty()}) {
    EXPECT_TRUE(eq(Generic<Shape>::to(Generic<Shape>::from(s)), s));
  }
}

TEST(ReflectionGeneric, RepresentsFieldsAsBalancedProductsWithSelectors) {
  const Box<Int> box{1, Just(List<Int>{2, 3}), 4};
  const auto fields = Generic<Box<Int>>::from(box).unM1.unM1;
  // Three fields split as the constructors do: one on the left and a pair on the right, so
  // `extras` is right.left and `count` right.right.
  EXPECT_EQ(fields.left.unM1.unK1, 1);
  EXPECT_EQ(fields.right.left.unM1.unK1, box.extras);
  EXPECT_EQ(fields.right.right.unM1.unK1, 4);
  using ConMeta = decltype(Generic<Box<Int>>::from(box).unM1)::meta;
  EXPECT_TRUE(ConMeta::conIsRecord);
  using CountMeta = decltype(fields.right.right)::meta;
  EXPECT_EQ(CountMeta::selName, "count");
  EXPECT_EQ(CountMeta::selDecidedStrictness, DecidedStrictness::Lazy);
  EXPECT_EQ(decltype(Generic<Shape>::from(circle(1)).unM1.fromL1().unM1)::meta::selName, "");

  const Box<Int> back = Generic<Box<Int>>::to(Generic<Box<Int>>::from(box));
  // Box defines no operator==, so the two are compared by what they print.
  EXPECT_EQ(show(back), show(box));
}

TEST(ReflectionGeneric, ShowsWhereTheParameterOccurs) {
  // content :: a is the parameter, extras :: Maybe [a] a composition, count :: Int a constant.
  using Rep1 = Generic1<demo::Box_>::Rep1;
  const Box<Int> box{1, Just(List<Int>{2, 3}), 4};
  const Ap<Rep1, Int> rep = Generic1<demo::Box_>::from1(box);
  const auto& fields = rep.unM1.unM1;
  EXPECT_EQ(fields.left.unM1.unPar1, 1);
  // The arrow looks inside the outer Maybe, which holds a value in this box, and unRec1 then gives
  // the list.
  EXPECT_EQ(toVector(fields.right.left.unM1.unComp1->unRec1), (std::vector<Int>{2, 3}));
  EXPECT_EQ(fields.right.right.unM1.unK1, 4);

  // Mapping over the representation maps every occurrence of the parameter.
  const auto doubled = Functor<Rep1>::fmap([](Int n) { return std::to_string(2 * n); }, rep);
  EXPECT_EQ(show(Generic1<demo::Box_>::to1(doubled)),
            "Box {content = \"2\", extras = Just [\"4\",\"6\"], count = 4}");
  EXPECT_EQ(show(Generic1<demo::Box_>::to1(rep)), show(box));

  const auto just = Generic1<Maybe_>::from1(Just(Int(7)));
  // Just is the second constructor of Maybe and so sits on the right; the next line relies on that
  // when it opens the branch.
  ASSERT_TRUE(just.unM1.isR1());
  EXPECT_EQ(just.unM1.fromR1().unM1.unM1.unPar1, 7);
  EXPECT_EQ(Generic1<List_>::to1(Generic1<List_>::from1(List<Int>{5, 6})), (List<Int>{5, 6}));
}

}  // namespace reflection_test
