/*
 * Compiles `hslsv` and the Show and Read code of RGB triples at double and float; the five results
 * of `hslsv` are lazy, so views such as `hslView` force only the parts they return.
 */
#include "Data/Tintspace/RGB.hpp"

namespace Data::Tintspace::RGB {
template std::tuple<platform::Lazy<double>, platform::Lazy<double>, platform::Lazy<double>, platform::Lazy<double>,
                    platform::Lazy<double>>
hslsv<double>(const RGB<double>&);
template std::tuple<platform::Lazy<float>, platform::Lazy<float>, platform::Lazy<float>, platform::Lazy<float>,
                    platform::Lazy<float>>
hslsv<float>(const RGB<float>&);
}  // namespace Data::Tintspace::RGB

namespace platform {
template struct Show<Data::Tintspace::RGB::RGB<double>>;
template struct Show<Data::Tintspace::RGB::RGB<float>>;
template struct Read<Data::Tintspace::RGB::RGB<double>>;
template struct Read<Data::Tintspace::RGB::RGB<float>>;
}  // namespace platform
