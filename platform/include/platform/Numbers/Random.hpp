// Pseudo-random generation: pure generators, the `Random` and `Uniform` interfaces, and a
// stateful generator that keeps a pure one as its state.
//
// A pure generator is a value. Drawing from it gives a 64-bit word and the generator that
// follows, and leaves the value itself unchanged, so one generator value always gives the same
// word and the same next generator (concept `RandomGen`):
//   g.genWord64() -> std::pair<std::uint64_t, G>
//
// `SplitMix64(seed)` is the standard generator: a 64-bit counter advanced by the golden-ratio
// increment 0x9e3779b97f4a7c15 and scrambled by the SplitMix64 finaliser. It is fast and
// statistically good, and NOT cryptographic: its output reveals its state, so never use it for
// keys, tokens or anything an adversary must not predict.
//
// `Random<T>` is the record for drawing T from a pure generator. Slots, in order:
//   randomR(range, g) -> (T, G)   a value within the inclusive range (std::pair{lo, hi})
//   random(g)         -> (T, G)   a value over T's whole default range
//   randomRs(range, g) -> List<T> the endless list of randomR draws, each from the generator
//                                 the previous one left
//   randoms(g)        -> List<T>  the same for random
// A record defines `randomR` and `random`; `RandomDefaults` gives the two lists. The lists are
// unending: each element is drawn when the walk reaches its cell.
//
// A stateful generator draws in some monad, named by its member tag `Monad` (concept
// `StatefulGen`):
//   g.uniformWord64() -> Ap<G::Monad, std::uint64_t>
// `Uniform<T>::uniformM(g)` draws one T from it, in that monad. The generator must outlive the
// computations made from it.
//
// `StateGen<G>` is the stateful generator over a pure generator G: it holds G as its state, and
// each draw takes a word from the state and replaces the state by the generator that follows.
// Its draws are in `Identity_`, run as they are made. `runStateGen(g, f)` runs f against such a
// generator started at g and returns f's value with the final pure generator.
#pragma once

#include <concepts>
#include <cstdint>
#include <utility>

#include "platform/Hkt.hpp"
#include "platform/Identity.hpp"
#include "platform/Lazy.hpp"
#include "platform/Containers/List.hpp"
#include "platform/Interfaces/Monad.hpp"

namespace platform {

template <class G>
concept RandomGen = std::copy_constructible<G> && requires(const G& g) {
  { g.genWord64() } -> std::same_as<std::pair<std::uint64_t, G>>;
};

class SplitMix64 {
 public:
  static constexpr std::uint64_t goldenGamma = 0x9e3779b97f4a7c15ULL;

  explicit constexpr SplitMix64(std::uint64_t seed) noexcept : state_(seed) {}

  constexpr std::pair<std::uint64_t, SplitMix64> genWord64() const noexcept {
    const std::uint64_t next = state_ + goldenGamma;
    std::uint64_t z = next;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return {z ^ (z >> 31), SplitMix64(next)};
  }

  friend constexpr bool operator==(const SplitMix64&, const SplitMix64&) = default;

 private:
  std::uint64_t state_;
};

template <class T>
struct Random;

template <class T>
concept IsRandom = requires { sizeof(Random<T>); };

namespace detail {

// The endless list x0, x1, … where (x0, g1) = draw(g0), (x1, g2) = draw(g1), …
template <class T, class Draw, class G>
List<T> endlessDraws(Draw draw, const G& g) {
  auto [x, next] = draw(g);
  return List<T>::cons(std::move(x), Lazy<List<T>>::defer([draw, next = std::move(next)] {
                         return endlessDraws<T>(draw, next);
                       }));
}

}  // namespace detail

template <class Self, class T>
struct RandomDefaults {
  template <RandomGen G>
  static List<T> randomRs(std::pair<T, T> range, const G& g) {
    return detail::endlessDraws<T>([range](const G& from) { return Self::randomR(range, from); }, g);
  }

  template <RandomGen G>
  static List<T> randoms(const G& g) {
    return detail::endlessDraws<T>([](const G& from) { return Self::random(from); }, g);
  }
};

template <class G>
concept StatefulGen = requires(G& g) {
  typename G::Monad;
  { g.uniformWord64() } -> std::same_as<Ap<typename G::Monad, std::uint64_t>>;
};

template <class T>
struct Uniform;

template <class T>
concept IsUniform = requires { sizeof(Uniform<T>); };

template <RandomGen G>
class StateGen {
 public:
  using Monad = Identity_;

  explicit StateGen(G state) : state_(std::move(state)) {}

  Identity<std::uint64_t> uniformWord64() {
    auto [word, next] = state_.genWord64();
    state_ = std::move(next);
    return {word};
  }

  // The pure generator the next draw starts from.
  const G& state() const noexcept { return state_; }

 private:
  G state_;
};

// f(generator) for a stateful generator started at g; f returns an Identity. The result is f's
// value and the pure generator after f's draws.
template <RandomGen G, class F>
auto runStateGen(G g, F&& f) {
  StateGen<G> generator(std::move(g));
  auto result = std::forward<F>(f)(generator).runIdentity;
  return std::pair<decltype(result), G>(std::move(result), generator.state());
}

}  // namespace platform
