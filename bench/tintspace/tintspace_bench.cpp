// 8-bit sRGB triples to L*a*b* relative to D65 at double precision: `sRGB24` then `cieLABView`
// (all three components used) against two peers over the same buffer:
// - one lcms2 transform from its built-in sRGB profile (TYPE_RGB_8) to a Lab v4 profile of the
//   D65 white point (TYPE_Lab_DBL). lcms2 goes through a D50 connection space, so its values
//   differ for saturated colours: only time is compared;
// - the formulas written out by hand: a table of the 256 decoded bytes, the published sRGB to
//   XYZ matrix, the D65 white and pow(t, 1/3), as a user would write them without a colour
//   library. Its values agree with ours within 0.02.
// Each iteration converts 10^6 random triples.
#include <benchmark/benchmark.h>
#include <lcms2.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "Data/Tintspace/CIE.hpp"
#include "Data/Tintspace/CIE/Illuminant.hpp"
#include "Data/Tintspace/SRGB.hpp"
#include "common/ratio.hpp"

namespace {

constexpr std::size_t colourCount = 1'000'000;

const std::vector<std::uint8_t>& triples() {
  static const std::vector<std::uint8_t> bytes = [] {
    std::vector<std::uint8_t> out(3 * colourCount);
    std::mt19937_64 random(31);
    for (auto& b : out) b = static_cast<std::uint8_t>(random());
    return out;
  }();
  return bytes;
}

void TintspaceSRGB24ToLab(benchmark::State& state) {
  const std::vector<std::uint8_t>& in = triples();
  std::vector<double> out(3 * colourCount);
  const auto d65 = Data::Tintspace::CIE::Illuminant::d65<double>();
  for (auto _ : state) {
    for (std::size_t i = 0; i < colourCount; ++i) {
      const auto colour = Data::Tintspace::SRGB::sRGB24<double>(in[3 * i], in[3 * i + 1], in[3 * i + 2]);
      const auto [l, a, b] = Data::Tintspace::CIE::cieLABView(d65, colour);
      out[3 * i] = l;
      out[3 * i + 1] = a;
      out[3 * i + 2] = b;
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * colourCount));
}

void Lcms2SRGB8ToLab(benchmark::State& state) {
  const std::vector<std::uint8_t>& in = triples();
  std::vector<double> out(3 * colourCount);
  cmsCIExyY d65White{0.31271, 0.32902, 1.0};
  cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  cmsHPROFILE lab = cmsCreateLab4Profile(&d65White);
  cmsHTRANSFORM transform = cmsCreateTransform(srgb, TYPE_RGB_8, lab, TYPE_Lab_DBL, INTENT_PERCEPTUAL, 0);
  for (auto _ : state) {
    cmsDoTransform(transform, in.data(), out.data(), static_cast<cmsUInt32Number>(colourCount));
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  cmsDeleteTransform(transform);
  cmsCloseProfile(lab);
  cmsCloseProfile(srgb);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * colourCount));
}

// The sRGB decoding of each byte value.
const std::array<double, 256>& decodedBytes() {
  static const std::array<double, 256> table = [] {
    std::array<double, 256> out{};
    for (std::size_t i = 0; i < out.size(); ++i) {
      const double v = static_cast<double>(i) / 255.0;
      out[i] = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    }
    return out;
  }();
  return table;
}

// The L*a*b* companding of t = X / Xn (and of Y and Z).
double labF(double t) {
  constexpr double epsilon = 216.0 / 24389.0;
  return t > epsilon ? std::pow(t, 1.0 / 3.0) : (841.0 / 108.0) * t + 4.0 / 29.0;
}

void HandSRGB8ToLab(benchmark::State& state) {
  const std::vector<std::uint8_t>& in = triples();
  std::vector<double> out(3 * colourCount);
  const std::array<double, 256>& decoded = decodedBytes();
  constexpr double xn = 0.95047, yn = 1.0, zn = 1.08883;
  for (auto _ : state) {
    for (std::size_t i = 0; i < colourCount; ++i) {
      const double r = decoded[in[3 * i]], g = decoded[in[3 * i + 1]], b = decoded[in[3 * i + 2]];
      const double x = 0.4124564 * r + 0.3575761 * g + 0.1804375 * b;
      const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
      const double z = 0.0193339 * r + 0.1191920 * g + 0.9503041 * b;
      const double fx = labF(x / xn), fy = labF(y / yn), fz = labF(z / zn);
      out[3 * i] = 116.0 * fy - 16.0;
      out[3 * i + 1] = 500.0 * (fx - fy);
      out[3 * i + 2] = 200.0 * (fy - fz);
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * colourCount));
}

BENCHMARK(TintspaceSRGB24ToLab)->Unit(benchmark::kMillisecond);
BENCHMARK(Lcms2SRGB8ToLab)->Unit(benchmark::kMillisecond);
BENCHMARK(HandSRGB8ToLab)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::runWithRatios(argc, argv, {{"TintspaceSRGB24ToLab", "Lcms2SRGB8ToLab"}, {"TintspaceSRGB24ToLab", "HandSRGB8ToLab"}});
}
