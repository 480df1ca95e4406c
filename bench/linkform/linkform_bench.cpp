// Each parse entry point against its Boost.URL peer (`parse_uri`, `parse_absolute_uri`,
// `parse_relative_ref`, `parse_uri_reference`), and each test (`isURI` …) against the peer's
// parse into a view, which checks the text without building anything.
//
// The texts: a short URI, one with a long query, one with an IPv6 host and a port, a relative
// reference and a URI with percent escapes. Each entry point reads them in its own form (the
// argument is the text's index): a URI needs a scheme (the relative reference is left out), an
// absolute URI drops its fragment, a relative reference its scheme ("//example.com/…").
//
// Our record owns its fields, so the like-for-like peer builds an owning `boost::urls::url`
// from the view; the view alone is the floor of what a parse can cost.
#include <benchmark/benchmark.h>

#include <boost/url/parse.hpp>
#include <boost/url/src.hpp>
#include <boost/url/url.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "Linkform.hpp"
#include "common/ratio.hpp"

namespace {

const std::vector<std::string>& references() {
  static const std::vector<std::string> texts = {
      "http://example.com/index.html",
      "https://www.example.org/search/results?q=uniform+resource+identifier&lang=en&page=3&sort=relevance"
      "&filter=recent&session=8f14e45fceea167a5a36dedd4bea2543#top",
      "http://user@[2001:db8:85a3::8a2e:370:7334]:8080/a/b/c?x=1",
      "../../images/photos/2024/summer/beach.jpg?size=large#view",
      "https://shop1.example.com/p/%C3%A9t%C3%A9?q=225",
  };
  return texts;
}

constexpr long relativeText = 3;

enum class Form { uri, absoluteURI, relativeReference, uriReference };

// Reference `index` in `form` (see above).
std::string textIn(Form form, long index) {
  std::string text = references()[static_cast<std::size_t>(index)];
  if (form == Form::absoluteURI) text = text.substr(0, text.find('#'));
  if (form == Form::relativeReference && index != relativeText) text = text.substr(text.find(':') + 1);
  return text;
}

void withScheme(benchmark::internal::Benchmark* b) {
  for (long i = 0; i < static_cast<long>(references().size()); ++i) {
    if (i != relativeText) b->Arg(i);
  }
}

void everyText(benchmark::internal::Benchmark* b) { b->DenseRange(0, static_cast<long>(references().size()) - 1); }

// Runs `read` on the benchmark's text in `form`; both sides first check that it reads the text.
template <class Read>
void measure(benchmark::State& state, Form form, Read read) {
  const std::string text = textIn(form, state.range(0));
  if (!read(text)) {
    state.SkipWithError("the text does not read in this form");
    return;
  }
  for (auto _ : state) {
    auto result = read(text);
    benchmark::DoNotOptimize(result);
  }
}

template <class Parse>
void measureOwning(benchmark::State& state, Form form, Parse parse) {
  measure(state, form, [parse](std::string_view text) -> bool {
    auto view = parse(text);
    if (!view) return false;
    boost::urls::url owned(*view);
    benchmark::DoNotOptimize(owned);
    return true;
  });
}

void ParseURI(benchmark::State& state) { measure(state, Form::uri, Linkform::parseURI); }
void ParseAbsoluteURI(benchmark::State& state) { measure(state, Form::absoluteURI, Linkform::parseAbsoluteURI); }
void ParseRelativeReference(benchmark::State& state) {
  measure(state, Form::relativeReference, Linkform::parseRelativeReference);
}
void ParseURIReference(benchmark::State& state) { measure(state, Form::uriReference, Linkform::parseURIReference); }

void BoostParseURI(benchmark::State& state) { measureOwning(state, Form::uri, boost::urls::parse_uri); }
void BoostParseAbsoluteURI(benchmark::State& state) {
  measureOwning(state, Form::absoluteURI, boost::urls::parse_absolute_uri);
}
void BoostParseRelativeRef(benchmark::State& state) {
  measureOwning(state, Form::relativeReference, boost::urls::parse_relative_ref);
}
void BoostParseURIReference(benchmark::State& state) {
  measureOwning(state, Form::uriReference, boost::urls::parse_uri_reference);
}

void IsURI(benchmark::State& state) { measure(state, Form::uri, Linkform::isURI); }
void IsAbsoluteURI(benchmark::State& state) { measure(state, Form::absoluteURI, Linkform::isAbsoluteURI); }
void IsRelativeReference(benchmark::State& state) {
  measure(state, Form::relativeReference, Linkform::isRelativeReference);
}
void IsURIReference(benchmark::State& state) { measure(state, Form::uriReference, Linkform::isURIReference); }

void BoostViewURI(benchmark::State& state) { measure(state, Form::uri, boost::urls::parse_uri); }
void BoostViewAbsoluteURI(benchmark::State& state) {
  measure(state, Form::absoluteURI, boost::urls::parse_absolute_uri);
}
void BoostViewRelativeRef(benchmark::State& state) {
  measure(state, Form::relativeReference, boost::urls::parse_relative_ref);
}
void BoostViewURIReference(benchmark::State& state) {
  measure(state, Form::uriReference, boost::urls::parse_uri_reference);
}

BENCHMARK(ParseURI)->Apply(withScheme);
BENCHMARK(BoostParseURI)->Apply(withScheme);
BENCHMARK(ParseAbsoluteURI)->Apply(withScheme);
BENCHMARK(BoostParseAbsoluteURI)->Apply(withScheme);
BENCHMARK(ParseRelativeReference)->Apply(everyText);
BENCHMARK(BoostParseRelativeRef)->Apply(everyText);
BENCHMARK(ParseURIReference)->Apply(everyText);
BENCHMARK(BoostParseURIReference)->Apply(everyText);
BENCHMARK(IsURI)->Apply(withScheme);
BENCHMARK(BoostViewURI)->Apply(withScheme);
BENCHMARK(IsAbsoluteURI)->Apply(withScheme);
BENCHMARK(BoostViewAbsoluteURI)->Apply(withScheme);
BENCHMARK(IsRelativeReference)->Apply(everyText);
BENCHMARK(BoostViewRelativeRef)->Apply(everyText);
BENCHMARK(IsURIReference)->Apply(everyText);
BENCHMARK(BoostViewURIReference)->Apply(everyText);

}  // namespace

int main(int argc, char** argv) {
  return bench::runWithRatios(argc, argv,
                              {{"ParseURI", "BoostParseURI"},
                               {"ParseAbsoluteURI", "BoostParseAbsoluteURI"},
                               {"ParseRelativeReference", "BoostParseRelativeRef"},
                               {"ParseURIReference", "BoostParseURIReference"},
                               {"ParseURIReference", "BoostViewURIReference"},
                               {"IsURI", "BoostViewURI"},
                               {"IsAbsoluteURI", "BoostViewAbsoluteURI"},
                               {"IsRelativeReference", "BoostViewRelativeRef"},
                               {"IsURIReference", "BoostViewURIReference"}});
}
