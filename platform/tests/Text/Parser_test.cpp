/*
 * Checks a parser combinator library by running small parsers on short inputs and comparing
 * outcome, value, remaining input and error report. `run` executes a parser with and without error
 * reporting, requires both to agree, and renders the result as strings, so parsers with different
 * value types share one form of comparison. `checkOutcomes` sends tables of cases through `run`,
 * and `errorAt` with the message helpers spells out expected reports. Tests that need raw
 * positions or views into the input call `parse` directly. The closing part builds a dotted octet
 * grammar from constexpr parsers and exercises it in static assertions and at run time.
 */
#include "platform/Text/Parser.hpp"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "testing/Errors.hpp"

namespace parser_test {

using namespace platform::parser;
using platform::Unit;

// ---------------------------------------------------------------------------------------------
// Running a parser under both error policies

std::string describe(char32_t c) {
  // Characters are rendered as UTF-8 so that expected values can be written as ordinary string
  // literals: U+00E9 compares equal to "é".
  std::string out;
  platform::appendUtf8(c, out);
  return out;
}
std::string describe(std::string_view s) { return std::string(s); }
std::string describe(Unit) { return "()"; }
template <class T>
std::string describe(const std::vector<T>& xs) {
  std::string out = "[";
  // A length above 1 means something already follows the bracket, so a comma is due. The digits 1,
  // 2, 3 give "[1,2,3]" and an empty vector gives "[]".
  for (const T& x : xs) out += (out.size() > 1 ? "," : "") + describe(x);
  return out + "]";
}

// What a run gives: the outcome; for ok outcomes the value described and the input left; the
// full error report.
struct Run {
  Outcome outcome;
  std::string value;
  std::string rest;
  // Filled for ok outcomes too: a successful parser can leave a pending error behind, and several
  // tests compare exactly that.
  ParseError error;
};

// Runs `p` under both policies, checks that they agree, and gives the full report's run.
template <Parser P>
Run run(const P& p, std::string_view input) {
  const auto full = parse<FullReport>(p, input);
  const auto none = parse<NoReport>(p, input);
  EXPECT_EQ(full.outcome(), none.outcome()) << "policies disagree on " << input;
  // Values exist only after success, so both results are checked before they are dereferenced. A
  // disagreement has been reported above by then and doesn't crash the test.
  if (full.ok() && none.ok()) {
    EXPECT_EQ(describe(*full.value), describe(*none.value)) << input;
    // Compares addresses, not text: both runs must stop at the same byte of the same input. Equal
    // text alone could hide a wrong stop in repetitive input.
    EXPECT_EQ(full.state.input.data(), none.state.input.data()) << input;
  }
  // Value and rest stay empty for errors, which matches the defaults in Case, so an error row
  // needs only its input and outcome.
  if (!full.ok()) return {full.outcome(), "", "", full.error};
  // The rest is copied into a string, so a Run doesn't depend on the input buffer staying alive.
  return {full.outcome(), describe(*full.value), std::string(full.state.input), full.error};
}

struct Case {
  std::string_view input;
  Outcome outcome;
  std::string value = "";  // ok outcomes only
  std::string rest = "";   // ok outcomes only
};

template <Parser P>
void checkOutcomes(const P& p, std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    // Adds the input to failure messages, since every row of a table fails at the same source
    // line.
    SCOPED_TRACE(std::string("input \"") + std::string(c.input) + "\"");
    const Run r = run(p, c.input);
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.value, c.value);
    EXPECT_EQ(r.rest, c.rest);
  }
}

// The first letter tells whether input was consumed, the rest whether the parser succeeded. The
// distinction drives choice: an alternative is tried after eerr but not after cerr.
constexpr Outcome cok = Outcome::consumedOk;
constexpr Outcome eok = Outcome::emptyOk;
constexpr Outcome cerr = Outcome::consumedError;
constexpr Outcome eerr = Outcome::emptyError;

// The text is stored as given, so callers write the quotes themselves: "\"x\"" stands for a found
// x, and an empty text is what the end of the input gives.
Message sysUnexpect(std::string text) { return {MessageKind::systemUnexpected, std::move(text)}; }
Message unexpect(std::string text) { return {MessageKind::unexpected, std::move(text)}; }
Message expect(std::string text) { return {MessageKind::expected, std::move(text)}; }
Message plain(std::string text) { return {MessageKind::message, std::move(text)}; }

// The source name is empty because `run` parses without naming a source. Line and column count
// from 1.
ParseError errorAt(std::int64_t line, std::int64_t column, std::vector<Message> messages) {
  return {{"", line, column}, std::move(messages)};
}

constexpr bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
constexpr bool isHexDigit(char32_t c) { return isDigit(c) || (c >= U'a' && c <= U'f') || (c >= U'A' && c <= U'F'); }
// Declared constexpr, like the predicates above, because the grammar at the end is also evaluated
// in static assertions.
constexpr auto digit = satisfy(isDigit);
constexpr auto anyChar = satisfy([](char32_t) { return true; });

// ---------------------------------------------------------------------------------------------
// Characters and text

TEST(ParserCharacters, SatisfyTakesOneCodePoint) {
  checkOutcomes(digit, {
                           {"7", cok, "7", ""},
                           {"78", cok, "7", "8"},
                           {"x", eerr},
                           {"", eerr},
                       });
  checkOutcomes(satisfy([](char32_t c) { return c == U'é'; }), {{"é!", cok, "é", "!"}, {"e", eerr}});
  // A malformed byte reads alone as U+FFFD; a truncated sequence never reads past the end.
  const auto replacement = satisfy([](char32_t c) { return c == U'\uFFFD'; });
  // "\xC3" alone is a cut-off sequence and reads as one U+FFFD, with nothing left over. Followed
  // by "\xA9" it is a proper é, so the same predicate refuses it.
  checkOutcomes(replacement, {{"\xFFz", cok, "\uFFFD", "z"}, {"\xC3", cok, "\uFFFD", ""}, {"\xC3\xA9", eerr}});

  EXPECT_EQ(run(digit, "7").error, errorAt(1, 2, {}));  // bare, at the new position
  EXPECT_EQ(run(digit, "x").error, errorAt(1, 1, {sysUnexpect("\"x\"")}));
  EXPECT_EQ(run(digit, "\n").error, errorAt(1, 1, {sysUnexpect("\"\\n\"")}));
  // The end of the input is reported as an unexpected item with empty text, which sets it apart
  // from a real character, whose text has quotes.
  EXPECT_EQ(run(digit, "").error, errorAt(1, 1, {sysUnexpect("")}));
}

TEST(ParserCharacters, CharExpectsItselfAsAString) {
  checkOutcomes(char_(U'x'), {{"xy", cok, "x", "y"}, {"y", eerr}, {"", eerr}});
  EXPECT_EQ(run(char_(U'x'), "y").error, errorAt(1, 1, {sysUnexpect("\"y\""), expect("\"x\"")}));
  EXPECT_EQ(run(char_(U'x'), "").error, errorAt(1, 1, {sysUnexpect(""), expect("\"x\"")}));
  // Report texts are escaped like string literals: é appears as \233 and the expected quote as \"
  // inside its own quotes.
  EXPECT_EQ(run(char_(U'"'), "é").error, errorAt(1, 1, {sysUnexpect("\"\\233\""), expect("\"\\\"\"")}));
}

TEST(ParserCharacters, StringConsumesWhatItMatchedBeforeAMismatch) {
  // One matching colon is enough to count as consumed, so ":x" and ":" give cerr, while "x:" fails
  // on its first character and stays eerr. This decides later whether a choice may go on.
  checkOutcomes(string("::"), {
                                  {"::a", cok, "::", "a"},
                                  {"::", cok, "::", ""},
                                  {":x", cerr},
                                  {":", cerr},
                                  {"x:", eerr},
                                  {"", eerr},
                              });
  // The empty text matches anywhere, even at the end of the input, and counts as an empty success.
  checkOutcomes(string(""), {{"abc", eok, "", "abc"}, {"", eok, "", ""}});
  checkOutcomes(string("%25"), {{"%25e", cok, "%25", "e"}, {"%2x", cerr}, {"%x", cerr}, {"x", eerr}});
  // The error lies where the text began.
  EXPECT_EQ(run(string("::"), ":x").error, errorAt(1, 1, {sysUnexpect("\"x\""), expect("\"::\"")}));
  // Although one colon matched, the error is placed at column 1. On success the position does
  // move: "ab" ends at column 3.
  EXPECT_EQ(run(string("::"), ":").error, errorAt(1, 1, {sysUnexpect(""), expect("\"::\"")}));
  EXPECT_EQ(run(string("ab"), "ab").error, errorAt(1, 3, {}));
}

// Matching compares decoded characters, not bytes. "a\xC3" against "a\xC3\xA9" agrees on a, then
// sets U+FFFD against é, so it fails after consuming even though all its bytes are a prefix of the
// input.
TEST(ParserCharacters, StringComparesCodePoints) {
  checkOutcomes(string("é"), {{"éa", cok, "é", "a"}, {"e", eerr}});
  // A text ending inside a sequence is U+FFFD there, which a completed sequence is not.
  checkOutcomes(string("a\xC3"), {{"a\xC3\xA9", cerr}, {"a\xC3", cok, "a\xC3", ""}, {"a\xC3z", cok, "a\xC3", "z"}});
  // An encoded U+FFFD matches a malformed byte, which reads as U+FFFD.
  checkOutcomes(string("\uFFFD"), {{"\xFFz", cok, "\xFF", "z"}});
}

TEST(ParserCharacters, MatchedTextIsAViewOfTheInput) {
  const std::string input = "abc::def";
  // many<Discard> keeps no characters, yet consumedText can return them, because it takes the
  // stretch of input between where the parser began and where it stopped.
  const auto text =
      parse(consumedText(then(many<Discard>(satisfy([](char32_t c) { return c != U':'; })), string("::"))), input);
  ASSERT_TRUE(text.ok());
  EXPECT_EQ(*text.value, "abc::");
  // Equal addresses show that the value points into the input instead of a copy, so the input must
  // outlive the result.
  EXPECT_EQ(text.value->data(), input.data());
  const auto matched = parse(then(string("abc"), string("::")), input);
  // then returns the second parser's value, which starts after the three bytes of "abc".
  EXPECT_EQ(matched.value->data(), input.data() + 3);
  checkOutcomes(consumedText(string("ab")), {{"abc", cok, "ab", "c"}, {"ax", cerr}});
}

// ---------------------------------------------------------------------------------------------
// Sequencing, apply, failure

TEST(ParserSequencing, OutcomesFollowTheFirstStepsConsumption) {
  // In "ax" the second parser fails without consuming, but the a before it was consumed, so the
  // whole sequence is a consumed error.
  checkOutcomes(then(char_(U'a'), char_(U'b')), {{"abc", cok, "b", "c"}, {"ax", cerr}, {"a", cerr}, {"x", eerr}});
  // pure consumes nothing, so here the second step alone decides between consumed and empty.
  checkOutcomes(then(pure(1), char_(U'b')), {{"b", cok, "b", ""}, {"x", eerr}});
  checkOutcomes(then(char_(U'a'), pure(U'z')), {{"a", cok, "z", ""}});
  checkOutcomes(then(pure(1), pure(U'z')), {{"x", eok, "z", "x"}});
  // A consumed first step with a bare pending error leaves the second step's error alone.
  EXPECT_EQ(run(then(char_(U'a'), char_(U'b')), "ax").error, errorAt(1, 2, {sysUnexpect("\"x\""), expect("\"b\"")}));
}

TEST(ParserSequencing, APendingErrorMergesIntoAnEmptyRest) {
  // On anything but a this succeeds with z, consumes nothing and leaves a pending error about the
  // missing a. That leftover is what the cases below watch being merged.
  const auto optionalA = option(U'z', char_(U'a'));
  // Empty first step, pending error not bare: merged into the second step's empty-error.
  EXPECT_EQ(run(then(optionalA, char_(U'b')), "c").error,
            errorAt(1, 1, {sysUnexpect("\"c\""), expect("\"a\""), sysUnexpect("\"c\""), expect("\"b\"")}));
  // Consumed first step whose pending error is not bare: the empty rest becomes consumed.
  const auto p = then(then(char_(U'x'), optionalA), char_(U'b'));
  checkOutcomes(p, {{"xc", cerr}, {"xb", cok, "b", ""}});
  // Both errors lie at column 2, after the x, so their messages are joined in order. The repeated
  // entry about "c" shows that duplicates are kept in the list.
  EXPECT_EQ(run(p, "xc").error,
            errorAt(1, 2, {sysUnexpect("\"c\""), expect("\"a\""), sysUnexpect("\"c\""), expect("\"b\"")}));
  // An ok rest carries the merged pending error too.
  EXPECT_EQ(run(then(optionalA, pure(0)), "c").error, errorAt(1, 1, {sysUnexpect("\"c\""), expect("\"a\"")}));
}

TEST(ParserSequencing, BindApplyAndMapPassValues) {
  // The first digit is mapped to a function that waits for the second, and apply calls it with
  // that digit. "12" becomes the two-character string "12", which the outer map below turns into
  // "two".
  const auto pair =
      apply(map([](char32_t a) { return [a](char32_t b) { return describe(a) + describe(b); }; }, digit), digit);
  checkOutcomes(map([](std::string s) { return std::string_view(s.size() == 2 ? "two" : "?"); }, pair),
                {{"12x", cok, "two", "x"}, {"1x", cerr}, {"x", eerr}});

  // A continuation that chooses between parsers of different types.
  using Step = OneOf<Pure<char32_t>, Fail<char32_t>>;
  // A lambda has one return type, so both branches are wrapped in the OneOf alias. Without it, the
  // conditional would have two unrelated parser types.
  const auto nonZero = bind(digit, [](char32_t d) { return d == U'0' ? Step(fail<char32_t>("zero")) : Step(pure(d)); });
  // fail is an empty error by itself, but the digit before it was consumed, so "0" ends as cerr
  // and its error sits at column 2.
  checkOutcomes(nonZero, {{"5", cok, "5", ""}, {"0", cerr}, {"x", eerr}});
  EXPECT_EQ(run(nonZero, "0").error, errorAt(1, 2, {plain("zero")}));
}

TEST(ParserSequencing, FailGivesAnEmptyErrorWithAPlainMessage) {
  checkOutcomes(fail("boom"), {{"abc", eerr}, {"", eerr}});
  EXPECT_EQ(run(fail("boom"), "abc").error, errorAt(1, 1, {plain("boom")}));
  EXPECT_EQ(run(then(char_(U'a'), fail<int>("boom")), "ab").error, errorAt(1, 2, {plain("boom")}));
}

// ---------------------------------------------------------------------------------------------
// Choice, attempt, option, label, look-ahead

TEST(ParserChoice, TheNextAlternativeRunsOnlyAfterAnEmptyError) {
  checkOutcomes(char_(U'a') | char_(U'b'), {{"a", cok, "a", ""}, {"b", cok, "b", ""}, {"c", eerr}});
  // When both alternatives fail at the same place, the report keeps the messages of both, in the
  // order they were tried.
  EXPECT_EQ(run(char_(U'a') | char_(U'b'), "c").error,
            errorAt(1, 1, {sysUnexpect("\"c\""), expect("\"a\""), sysUnexpect("\"c\""), expect("\"b\"")}));
  // On "ac" the first string consumes the a before it fails, so the second one is not tried
  // although it would match. Wrapping the first in attempt, as below, is what makes it reachable.
  checkOutcomes(orElse(string("ab"), string("ac")), {{"ab", cok, "ab", ""}, {"ac", cerr}});
  // "ax" is still a consumed error: attempt covers only the first string, and the second one
  // consumes its own a before the mismatch.
  checkOutcomes(orElse(attempt(string("ab")), string("ac")), {{"ac", cok, "ac", ""}, {"ax", cerr}, {"x", eerr}});
  // A consumed outcome of the second alternative keeps its own error.
  EXPECT_EQ(run(char_(U'a') | then(char_(U'b'), char_(U'c')), "bx").error,
            errorAt(1, 2, {sysUnexpect("\"x\""), expect("\"c\"")}));
}

TEST(ParserChoice, AttemptTurnsAConsumedErrorIntoAnEmptyOne) {
  checkOutcomes(attempt(string("ab")), {{"abc", cok, "ab", "c"}, {"ax", eerr}, {"x", eerr}});
  checkOutcomes(attempt(pure(U'z')), {{"x", eok, "z", "x"}});
  // attempt changes only the kind of outcome. Position and messages are the same as without it.
  EXPECT_EQ(run(attempt(string("ab")), "ax").error, run(string("ab"), "ax").error);
}

TEST(ParserChoice, OptionFallsBackOnlyAfterAnEmptyError) {
  checkOutcomes(option(U'z', char_(U'a')), {{"ab", cok, "a", "b"}, {"b", eok, "z", "b"}, {"", eok, "z", ""}});
  // "ax" fails inside "ab" after consuming, so the default isn't used. Only "x", refused at its
  // first character, falls back to "-".
  checkOutcomes(option(std::string_view("-"), string("ab")), {{"ax", cerr}, {"x", eok, "-", "x"}});
  // The run succeeded, yet the reason for the fallback stays attached, so a later failure at this
  // place can still mention the a.
  EXPECT_EQ(run(option(U'z', char_(U'a')), "b").error, errorAt(1, 1, {sysUnexpect("\"b\""), expect("\"a\"")}));
}

TEST(ParserChoice, LabelReplacesExpectedMessagesOfEmptyOutcomesOnly) {
  const auto letterA = label(char_(U'a'), "letter a");
  checkOutcomes(letterA, {{"a", cok, "a", ""}, {"b", eerr}});
  // Only the expected text is exchanged for the label; what was actually found stays in the
  // report.
  EXPECT_EQ(run(letterA, "b").error, errorAt(1, 1, {sysUnexpect("\"b\""), expect("letter a")}));
  // Several expected messages become one.
  EXPECT_EQ(run(label(char_(U'a') | char_(U'b'), "a or b"), "c").error,
            errorAt(1, 1, {sysUnexpect("\"c\""), sysUnexpect("\"c\""), expect("a or b")}));
  // Consumed outcomes are untouched.
  EXPECT_EQ(run(label(string("ab"), "AB"), "ax").error, run(string("ab"), "ax").error);
  // After a consumed success the error is bare and stays so, with no trace of the label.
  EXPECT_EQ(run(label(digit, "digit"), "1").error, errorAt(1, 2, {}));
  // Empty-ok: relabelled when the pending error has messages, left bare otherwise.
  EXPECT_EQ(run(label(option(U'z', char_(U'a')), "opt"), "b").error,
            errorAt(1, 1, {sysUnexpect("\"b\""), expect("opt")}));
  // pure leaves no messages behind, so there is nothing to relabel and the label isn't added.
  EXPECT_EQ(run(label(pure(U'z'), "opt"), "b").error, errorAt(1, 1, {}));
}

TEST(ParserChoice, NotFollowedByNeverConsumes) {
  const auto noColon = notFollowedBy(char_(U':'));
  checkOutcomes(noColon, {{"x", eok, "()", "x"}, {"", eok, "()", ""}, {":", eerr}});
  // The parsed value is printed into the message. A character appears in single quotes here,
  // unlike the double quotes of the system messages.
  EXPECT_EQ(run(noColon, ":").error.messages, std::vector<Message>{unexpect("':'")});
  // A string value prints as a string literal; a half match counts as no match.
  const auto escape = consumedText(then(char_(U'%'), count<Discard>(2, satisfy(isHexDigit))));
  // On "%4" the inner parser consumes both characters before it fails, yet the whole input is
  // still left afterwards. "%41" is a full match and becomes an empty error, again without
  // consumption.
  checkOutcomes(notFollowedBy(escape), {{"%4", eok, "()", "%4"}, {"%zz", eok, "()", "%zz"}, {"%41", eerr}});
  EXPECT_EQ(run(notFollowedBy(escape), "%41").error.messages, std::vector<Message>{unexpect("\"%41\"")});
  // A match without consumption is no match.
  checkOutcomes(notFollowedBy(pure(U'z')), {{"x", eok, "()", "x"}});
}

TEST(ParserChoice, EofSucceedsOnlyAtTheEnd) {
  checkOutcomes(eof, {{"", eok, "()", ""}, {"a", eerr}});
  // The character found is given as an unexpected item and the end of the input as the expected
  // one, so reports at the end of a grammar name both.
  EXPECT_EQ(run(eof, "a").error, errorAt(1, 1, {unexpect("'a'"), expect("end of input")}));
  EXPECT_EQ(run(then(char_(U'a'), eof), "ab").error, errorAt(1, 2, {unexpect("'b'"), expect("end of input")}));
}

// ---------------------------------------------------------------------------------------------
// Repetitions

TEST(ParserRepetition, ManyStopsAtTheFirstEmptyError) {
  checkOutcomes(many(digit), {{"123x", cok, "[1,2,3]", "x"}, {"x", eok, "[]", "x"}, {"", eok, "[]", ""}});
  // An item that breaks off after consuming fails the whole repetition: "ababa" ends in a
  // half-read "ab". In "abx" the x is refused at once, which simply ends the list.
  checkOutcomes(many(string("ab")), {{"abab", cok, "[ab,ab]", ""}, {"ababa", cerr}, {"abx", cok, "[ab]", "x"}});
  // Unlike many, at least one item is required, so an empty error from the first item is passed on
  // instead of giving an empty list.
  checkOutcomes(many1(digit), {{"12x", cok, "[1,2]", "x"}, {"x", eerr}, {"", eerr}});
  checkOutcomes(many1(string("ab")), {{"ax", cerr}, {"abax", cerr}});
  checkOutcomes(consumedText(many<Discard>(digit)), {{"12x", cok, "12", "x"}, {"x", eok, "", "x"}});
  // The empty error that ended the loop stays pending on the successful result, at column 3 where
  // the x stands.
  EXPECT_EQ(run(many(digit), "12x").error, errorAt(1, 3, {sysUnexpect("\"x\"")}));
  EXPECT_EQ(run(many1(digit), "x").error, errorAt(1, 1, {sysUnexpect("\"x\"")}));
}

// Such a parser would succeed forever at the same place, so the repetition raises instead of
// looping. This is an exception and not a parse error, so the grammar can't recover from it by
// choice.
TEST(ParserRepetition, ManyOfAParserThatConsumesNothingRaises) {
  const std::string message = "many: the repeated parser succeeded without consuming input";
  EXPECT_EQ(testing_support::errorText([] { parse(many(pure(1)), "abc"); }), message);
  // The first two digits are consumed normally. At the x, option succeeds with its default and
  // consumes nothing, and only that third step raises.
  EXPECT_EQ(testing_support::errorText([] { parse<FullReport>(many(option(U'z', digit)), "12x"); }), message);
  EXPECT_EQ(testing_support::errorText([] { parse(many1(string("")), ""); }), message);
  EXPECT_THROW(parse(many<Discard>(pure(1)), ""), platform::ErrorCall);
}

TEST(ParserRepetition, CountReadsExactlyN) {
  checkOutcomes(count(2, digit), {{"123", cok, "[1,2]", "3"}, {"1x", cerr}, {"x", eerr}});
  checkOutcomes(count(0, digit), {{"x", eok, "[]", "x"}});
  // A negative count behaves like zero: nothing is read and the result is an empty list.
  checkOutcomes(count(-3, digit), {{"1", eok, "[]", "1"}});
  // Steps without consumption are allowed here, unlike in many, because the number of rounds is
  // fixed and the loop ends anyway.
  checkOutcomes(count(2, pure(U'z')), {{"x", eok, "[z,z]", "x"}});
  EXPECT_EQ(run(count(2, digit), "1x").error, errorAt(1, 2, {sysUnexpect("\"x\"")}));
  // Pending errors of empty steps merge as sequencing does.
  EXPECT_EQ(run(count(2, option(U'z', char_(U'a'))), "b").error,
            errorAt(1, 1, {sysUnexpect("\"b\""), expect("\"a\""), sysUnexpect("\"b\""), expect("\"a\"")}));
  EXPECT_EQ(run(count(2, digit), "12").error, errorAt(1, 3, {}));
}

TEST(ParserRepetition, AMillionRepetitionsRunInALoop) {
  // One nested call per item would exhaust the stack at this length, so the input would crash an
  // implementation that recursed for each repetition.
  const std::string input(1'000'000, 'a');
  const auto many_ = parse(many(char_(U'a')), input);
  ASSERT_TRUE(many_.ok());
  EXPECT_EQ(many_.value->size(), 1'000'000u);
  const auto full = parse<FullReport>(consumedText(many<Discard>(char_(U'a'))), input);
  ASSERT_TRUE(full.ok());
  EXPECT_EQ(full.value->size(), 1'000'000u);
  // Columns start at 1, so a million one-column characters end at 1,000,001.
  EXPECT_EQ(full.state.position.column, 1'000'001);
  const auto counted = parse(count<Discard>(1'000'000, char_(U'a')), input);
  EXPECT_EQ(counted.outcome(), cok);
  EXPECT_TRUE(counted.state.input.empty());
}

// ---------------------------------------------------------------------------------------------
// Positions and merging

TEST(ParserPositions, AdvanceByLinesAndTabStops) {
  struct PositionCase {
    std::string_view input;
    std::int64_t line;
    std::int64_t column;
  };
  // A tab moves to the next column of the form 8k + 1. Seven characters lead to column 8 and the
  // tab to 9; eight lead to 9 and the tab to 17. A carriage return and a malformed byte each count
  // as one column.
  const PositionCase cases[] = {
      {"", 1, 1},      {"a", 1, 2},  {"\t", 1, 9},    {"abc\t", 1, 9},   {"1234567\t", 1, 9}, {"12345678\t", 1, 17},
      {"\t\t", 1, 17}, {"\n", 2, 1}, {"ab\nc", 2, 2}, {"a\n\tb", 2, 10}, {"é", 1, 2},         {"\r", 1, 2},
      {"\xFF", 1, 2},
  };
  for (const PositionCase& c : cases) {
    SCOPED_TRACE(std::string(c.input));
    const auto byChars = parse<FullReport>(many<Discard>(anyChar), c.input, "file");
    EXPECT_EQ(byChars.state.position.line, c.line);
    EXPECT_EQ(byChars.state.position.column, c.column);
    // The same text is read once character by character and once as a whole string, since both
    // ways of advancing must reach the same position.
    const auto byString = parse<FullReport>(string(c.input), c.input, "file");
    EXPECT_EQ(byString.state.position.line, c.line);
    EXPECT_EQ(byString.state.position.column, c.column);
    EXPECT_EQ(byString.error.position, (SourcePos{"file", c.line, c.column}));
  }
  const auto failed = parse<FullReport>(then(string("a\n\t"), char_(U'b')), "a\n\tc", "file");
  EXPECT_EQ(failed.error.position, (SourcePos{"file", 2, 9}));
}

TEST(ParserPositions, MergeErrorKeepsTheErrorFurtherOn) {
  const auto at = [](std::string name, std::int64_t line, std::int64_t column, std::vector<Message> messages) {
    return ParseError{{std::move(name), line, column}, std::move(messages)};
  };
  // The two lists differ in text and kind, so the merged result shows which side won, or in which
  // order both were joined.
  const std::vector<Message> m1 = {expect("one")};
  const std::vector<Message> m2 = {plain("two")};
  const std::vector<Message> both = {expect("one"), plain("two")};
  struct MergeCase {
    ParseError e1, e2, merged;
  };
  const MergeCase cases[] = {
      {at("", 1, 5, m1), at("", 1, 5, m2), at("", 1, 5, both)},  // same position: both, in order
      {at("", 1, 6, m1), at("", 1, 5, m2), at("", 1, 6, m1)},    // column
      {at("", 1, 5, m1), at("", 1, 6, m2), at("", 1, 6, m2)},
      {at("", 2, 1, m1), at("", 1, 9, m2), at("", 2, 1, m1)},     // line before column
      {at("b", 1, 1, m1), at("a", 9, 9, m2), at("b", 1, 1, m1)},  // name before line
      {at("", 9, 9, {}), at("", 1, 1, m2), at("", 1, 1, m2)},     // a bare error gives way
      {at("", 1, 1, m1), at("", 9, 9, {}), at("", 1, 1, m1)},
      {at("", 1, 2, {}), at("", 1, 3, {}), at("", 1, 3, {})},  // two bare errors: further on
      {at("", 1, 3, {}), at("", 1, 3, {}), at("", 1, 3, {})},
  };
  // With messages on both sides, name, line and column are compared in that order. A bare error
  // loses to one with messages even when it lies further on, as 9:9 against 1:1 shows.
  for (const MergeCase& c : cases) EXPECT_EQ(mergeError(c.e1, c.e2), c.merged);
}

// ---------------------------------------------------------------------------------------------
// A small grammar: dotted octets, as at run time and at compile time

constexpr auto octet = bind(consumedText(many1<Discard>(digit)), [](std::string_view digits) {
  using Step = OneOf<Pure<std::string_view>, Fail<std::string_view>>;
  // Once the value passes 255 it stops growing, so a long run of digits can't overflow the int.
  // The largest possible value is 255 * 10 + 9 = 2559.
  int value = 0;
  for (char c : digits) value = value > 255 ? value : value * 10 + (c - '0');
  // The digits are returned as written, not as a number, so leading zeros survive and the
  // enclosing consumedText sees the original text.
  return value > 255 ? Step(fail<std::string_view>("Decimal octet value too large")) : Step(pure(digits));
});
// The number of octets isn't fixed: one is enough and more may follow. Each dot is consumed before
// its octet is read, so a dot without a valid octet after it is a consumed error.
constexpr auto dottedOctets = label(consumedText(then(octet, many<Discard>(then(char_(U'.'), octet)))), "octets");
// The text is kept while eof runs and handed back by pure, because eof itself yields only a unit
// value.
constexpr auto wholeDotted = bind(dottedOctets, [](std::string_view text) { return then(eof, pure(text)); });
// Each item may start with one space. attempt lets a bad octet list fall through to "x" as if
// nothing had been read, and no closing bracket is required.
constexpr auto listed = then(char_(U'['), many(then(option(U' ', char_(U' ')), attempt(dottedOctets) | string("x"))));

static_assert(parse(wholeDotted, "192.168.0.1").ok());
static_assert(*parse(wholeDotted, "10.0.0.255").value == "10.0.0.255");
// These evaluate the whole grammar at compile time, failures included. In "1.256" the first octet
// and the dot are consumed before 256 is refused, hence consumedError.
static_assert(parse(wholeDotted, "1.256").outcome() == Outcome::consumedError);
static_assert(parse(wholeDotted, "1.2.").outcome() == Outcome::consumedError);
static_assert(parse(wholeDotted, "x").outcome() == Outcome::emptyError);
static_assert(parse(many(digit), "123x").value->size() == 3);
static_assert(parse(listed, "[1.2 x 3").value->size() == 3);

RC_GTEST_PROP(ParserGrammar, ErrorPoliciesAgreeOnOutcomesValuesAndRemainingInput, ()) {
  // The alphabet favours what the grammars react to: digits near the 255 limit, dots, brackets and
  // spaces. Tabs, line breaks and a malformed byte are mixed in, since they affect positions or
  // decoding.
  const auto input = *rc::gen::container<std::string>(rc::gen::elementOf(std::string("0129.[ x\t\n\xFF")));
  const auto checkSame = [&](const auto& p) {
    const auto full = parse<FullReport>(p, input);
    const auto none = parse<NoReport>(p, input);
    // Values and remaining input are compared only after success, but the outcome must agree in
    // both cases, so leaving out reports can't change how a parser branches.
    RC_ASSERT(full.outcome() == none.outcome());
    if (full.ok()) {
      RC_ASSERT(describe(*full.value) == describe(*none.value));
      RC_ASSERT(full.state.input.data() == none.state.input.data());
    }
  };
  checkSame(wholeDotted);
  checkSame(listed);
  // "0." can break off after its first character, so this reaches consumed errors inside many, and
  // eof turns leftover input into a failure.
  checkSame(then(many(string("0.")), eof));
}

// In "1.300" the digits end at column 6, and the too-large failure is reported there rather than
// where the octet began. The empty unexpected text comes from the digit loop meeting the end of
// the input.
TEST(ParserGrammar, OctetErrorsCarryTheirMessage) {
  // The failure merges with the error pending after the digits, as sequencing does.
  EXPECT_EQ(run(wholeDotted, "1.300").error, errorAt(1, 6, {sysUnexpect(""), plain("Decimal octet value too large")}));
  // digit gives no expected message of its own, so the label is added to the report here rather
  // than put in place of another.
  EXPECT_EQ(run(wholeDotted, "x").error, errorAt(1, 1, {sysUnexpect("\"x\""), expect("octets")}));
  // In "[1.999" attempt hides the consumed digits, "x" doesn't match either, and the list ends
  // empty with the octets unread. In "[ y" the optional space was consumed before both
  // alternatives failed, so the whole list fails.
  checkOutcomes(listed, {{"[1.2 x", cok, "[1.2,x]", ""}, {"[1.999", cok, "[]", "1.999"}, {"[ y", cerr}});
}

}  // namespace parser_test
