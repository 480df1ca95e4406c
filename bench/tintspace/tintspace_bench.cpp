// 8-bit sRGB triples to L*a*b* relative to D65 at double precision: `sRGB24` then `cieLABView`
// (all three components used) against one lcms2 transform from its built-in sRGB profile
// (TYPE_RGB_8) to a Lab v4 profile of the D65 white point (TYPE_Lab_DBL) over the same buffer.
// lcms2 goes through a D50 connection space, so its values differ for saturated colours: only
// time is compared. Each iteration converts 10^6 random triples.
#include <benchmark/benchmark.h>
#include <lcms2.h>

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

BENCHMARK(TintspaceSRGB24ToLab)->Unit(benchmark::kMillisecond);
BENCHMARK(Lcms2SRGB8ToLab)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench::runWithRatios(argc, argv, {{"TintspaceSRGB24ToLab", "Lcms2SRGB8ToLab"}});
}
