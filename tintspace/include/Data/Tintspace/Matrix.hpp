// Data.Tintspace.Matrix: three-by-three matrices as lists of rows, and their products.
//
// A matrix is a vector of rows and a vector a plain `std::vector<T>`. `determinant` and
// `inverse` take exactly three rows of three values and otherwise throw
// `platform::PatternMatchFail` ("Data/Tintspace/Matrix:(35,1)-(36,41)|function determinant",
// "Data/Tintspace/Matrix:(29,1)-(34,21)|function inverse"), checked before any arithmetic;
// `mult` and `matrixMult` take any shapes, ragged ones included, and pair elements only as far
// as both sides reach. Arithmetic is T's own, in the written order (see Chan.hpp).
//
// Every entry is computed at the call (numbers are not deferred). For `inverse` this means the
// determinant is formed once, right after the shape check, and all nine quotients with it: a
// singular matrix of exact rationals therefore throws `ArithException` at the call rather than
// at the first entry read; for floating types the entries are infinities or NaNs.
//
// The library holds all four operations compiled for double, float and `Rational`.
#pragma once

#include <algorithm>
#include <cstddef>
#include <tuple>
#include <vector>

#include "Data/Tintspace/Chan.hpp"
#include "platform/Integer.hpp"
#include "platform/Numbers/Numeric.hpp"

namespace Data::Tintspace::Matrix {

template <class T>
using Vector = std::vector<T>;

// A list of rows.
template <class T>
using Matrix = std::vector<std::vector<T>>;

namespace detail {
[[noreturn]] void raiseDeterminantShape();
[[noreturn]] void raiseInverseShape();

template <class T>
bool isThreeByThree(const Matrix<T>& m) {
  return m.size() == 3 && m[0].size() == 3 && m[1].size() == 3 && m[2].size() == 3;
}

// (p × q) − (r × s).
template <platform::IsNum T>
T crossDifference(const T& p, const T& q, const T& r, const T& s) {
  using Num = platform::Num<T>;
  return Num::sub(Num::mul(p, q), Num::mul(r, s));
}

// (a × (e × i − f × h) − b × (d × i − f × g)) + c × (d × h − e × g) of a checked matrix.
template <platform::IsNum T>
T determinantOf(const Matrix<T>& m) {
  using Num = platform::Num<T>;
  const auto& [a, b, c] = std::tie(m[0][0], m[0][1], m[0][2]);
  const auto& [d, e, f] = std::tie(m[1][0], m[1][1], m[1][2]);
  const auto& [g, h, i] = std::tie(m[2][0], m[2][1], m[2][2]);
  return Num::add(Num::sub(Num::mul(a, crossDifference(e, i, f, h)), Num::mul(b, crossDifference(d, i, f, g))),
                  Num::mul(c, crossDifference(d, h, e, g)));
}
}  // namespace detail

// The list transpose: row k collects the k-th elements of the rows that have one, in order;
// as many rows as the longest row.
template <class T>
Matrix<T> transpose(const Matrix<T>& m) {
  std::size_t width = 0;
  for (const auto& row : m) width = std::max(width, row.size());
  Matrix<T> result(width);
  for (std::size_t k = 0; k < width; ++k) {
    for (const auto& row : m) {
      if (k < row.size()) result[k].push_back(row[k]);
    }
  }
  return result;
}

template <platform::IsNum T>
T determinant(const Matrix<T>& m) {
  if (!detail::isThreeByThree(m)) detail::raiseDeterminantShape();
  return detail::determinantOf(m);
}

// The inverse by cofactors over the determinant D: each entry (p × q − r × s) / D, negated
// after the division where the sign is negative.
template <platform::IsFractional T>
Matrix<T> inverse(const Matrix<T>& m) {
  if (!detail::isThreeByThree(m)) detail::raiseInverseShape();
  const T D = detail::determinantOf(m);
  const auto P = [&D](const T& p, const T& q, const T& r, const T& s) {
    return platform::Fractional<T>::divide(detail::crossDifference(p, q, r, s), D);
  };
  const auto N = [&P](const T& p, const T& q, const T& r, const T& s) { return platform::Num<T>::negate(P(p, q, r, s)); };
  const auto& [a, b, c] = std::tie(m[0][0], m[0][1], m[0][2]);
  const auto& [d, e, f] = std::tie(m[1][0], m[1][1], m[1][2]);
  const auto& [g, h, i] = std::tie(m[2][0], m[2][1], m[2][2]);
  return {{P(e, i, f, h), N(b, i, c, h), P(b, f, c, e)},
          {N(d, i, f, g), P(a, i, c, g), N(a, f, c, d)},
          {P(d, h, e, g), N(a, h, b, g), P(a, e, b, d)}};
}

// One element per row: ((0 + v1 × r1) + v2 × r2) + …, as far as both the vector and the row go.
template <platform::IsNum T>
Vector<T> mult(const Matrix<T>& m, const Vector<T>& v) {
  using Num = platform::Num<T>;
  Vector<T> result;
  result.reserve(m.size());
  for (const auto& row : m) {
    T sum = Chan::detail::integer<T>(0);
    const std::size_t n = std::min(v.size(), row.size());
    for (std::size_t k = 0; k < n; ++k) sum = Num::add(sum, Num::mul(v[k], row[k]));
    result.push_back(std::move(sum));
  }
  return result;
}

// a · b, column by column: `mult` a of each row of the transpose of b, transposed back.
template <platform::IsNum T>
Matrix<T> matrixMult(const Matrix<T>& a, const Matrix<T>& b) {
  Matrix<T> columns;
  for (const auto& column : transpose(b)) columns.push_back(mult(a, column));
  return transpose(columns);
}

#define TINTSPACE_MATRIX_INSTANCES(EXTERN, T)                                  \
  EXTERN template Matrix<T> transpose<T>(const Matrix<T>&);                    \
  EXTERN template T determinant<T>(const Matrix<T>&);                          \
  EXTERN template Matrix<T> inverse<T>(const Matrix<T>&);                      \
  EXTERN template Vector<T> mult<T>(const Matrix<T>&, const Vector<T>&);       \
  EXTERN template Matrix<T> matrixMult<T>(const Matrix<T>&, const Matrix<T>&);
TINTSPACE_MATRIX_INSTANCES(extern, double)
TINTSPACE_MATRIX_INSTANCES(extern, float)
TINTSPACE_MATRIX_INSTANCES(extern, platform::Rational)

}  // namespace Data::Tintspace::Matrix
