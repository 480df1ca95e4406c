// Parsing URI references against Boost.URL's `parse_uri_reference`: a short URI, one with a
// long query, one with an IPv6 host and a port, and a relative reference. Our record owns its
// fields, so the like-for-like peer also builds an owning `boost::urls::url` from the view; the
// view alone is the floor of what a parse can cost.
#include <benchmark/benchmark.h>

#include <boost/url/parse.hpp>
#include <boost/url/src.hpp>
#include <boost/url/url.hpp>

#include <string>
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
  };
  return texts;
}

void LinkformParse(benchmark::State& state) {
  const std::string& text = references()[static_cast<std::size_t>(state.range(0))];
  for (auto _ : state) {
    auto parsed = Linkform::parseURIReference(text);
    benchmark::DoNotOptimize(parsed);
  }
}

void BoostParseOwning(benchmark::State& state) {
  const std::string& text = references()[static_cast<std::size_t>(state.range(0))];
  for (auto _ : state) {
    auto view = boost::urls::parse_uri_reference(text);
    boost::urls::url owned(view.value());
    benchmark::DoNotOptimize(owned);
  }
}

void BoostParseView(benchmark::State& state) {
  const std::string& text = references()[static_cast<std::size_t>(state.range(0))];
  for (auto _ : state) {
    auto view = boost::urls::parse_uri_reference(text);
    benchmark::DoNotOptimize(view);
  }
}

BENCHMARK(LinkformParse)->DenseRange(0, 3);
BENCHMARK(BoostParseOwning)->DenseRange(0, 3);
BENCHMARK(BoostParseView)->DenseRange(0, 3);

}  // namespace

int main(int argc, char** argv) {
  return bench::runWithRatios(argc, argv,
                              {{"LinkformParse", "BoostParseOwning"}, {"LinkformParse", "BoostParseView"}});
}
